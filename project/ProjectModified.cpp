/*
 * Keeps one process-wide handler in a function-local static; installing one replaces the last, and
 * marking calls it only when it is set.
 */
#include "project/ProjectModified.h"

namespace {

std::function<void()> &modifiedHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void setProjectModifiedHandler(std::function<void()> handler)
{
    modifiedHandler() = std::move(handler);
}

void markProjectModified()
{
    if (modifiedHandler())
        modifiedHandler()();
}
