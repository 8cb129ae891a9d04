#pragma once
// The application of a fuzz target whose inputs reach text measuring (the comment rows of
// networks and programs). It ends as the process exits, but before Qt's per-thread font cache
// that the first measurement makes: exit's handlers run in the reverse order of their
// registration. Ended after the cache, the cache's engines and fontconfig's state would be
// reported as leaks of whatever input ran last.
#include <QGuiApplication>

#include <cstdlib>

#include "ladder/CommentWrap.h"

namespace fuzz_support {

inline QGuiApplication *&guiApplication()
{
    static QGuiApplication *application = nullptr;
    return application;
}

inline void endGuiApplication()
{
    delete guiApplication();
    guiApplication() = nullptr;
}

// Call once from LLVMFuzzerInitialize, before anything else that needs the application.
inline void startGuiApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    guiApplication() = new QGuiApplication(*argc, *argv);
    commentLineHeight(); // makes the font cache
    std::atexit(endGuiApplication);
}

} // namespace fuzz_support
