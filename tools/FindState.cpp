/*
 * Holds the one definition of g_orderFound, which starts false.
 */
#include "tools/FindState.h"

bool g_orderFound = false;
