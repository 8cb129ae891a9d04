/*
 * Storage for the project-wide compiled image declared in CodeImage.h.
 */
#include "ladder/CodeImage.h"

stCodeImage g_codeImage;
