#pragma once
// What the project writers share (examples/make_example_project, bench/app/make_large_project):
// a main window without a user, which writes DATA_ROOT/ladder/NAME.bin with the IDE's own
// project writer. Make it after the application. It takes DATA_ROOT as the data root, answers
// prompts on the console, drops the host link's messages, and puts all of it back when it goes.

#include <QDir>
#include <QString>

#include <cstdio>
#include <optional>

#include "app/ConsolePromptService.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/DataRoot.h"

class HeadlessProject
{
public:
    // Makes DATA_ROOT/ladder, the main window and its new project NAME (a plain file name; the
    // caller checks it); error() says what failed.
    HeadlessProject(const QString &root, const QString &name) : m_root(root), m_name(name)
    {
        if (!QDir().mkpath(root + QStringLiteral("/ladder"))) {
            m_error = QStringLiteral("cannot make %1/ladder").arg(root);
            return;
        }
        setDataRoot(root);
        PromptService::install(&m_prompts);
        HostLinkWriter::install(&m_host);
        m_window.emplace();
        if (!m_window->isComplete()) {
            m_error = QStringLiteral("libaddrcheck.so is missing beside the program");
            return;
        }
        m_window->createProject(name); // main program, subroutine, interrupt program
    }

    ~HeadlessProject()
    {
        if (m_window)
            m_window->setProjectSaved(true); // nothing left for the window's own last save
        m_window.reset();
        HostLinkWriter::install(nullptr);
        PromptService::install(nullptr);
    }

    HeadlessProject(const HeadlessProject &) = delete;
    HeadlessProject &operator=(const HeadlessProject &) = delete;

    // Empty while everything went.
    const QString &error() const { return m_error; }
    MainWindow &window() { return *m_window; }

    // Writes DATA_ROOT/ladder/NAME.bin and prints its path; false (error() set) when it cannot.
    bool save()
    {
        const QString path = m_root + QStringLiteral("/ladder/") + m_name + QStringLiteral(".bin");
        if (!m_window->saveProjectFile(path)) {
            m_error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

private:
    QString m_root;
    QString m_name;
    QString m_error;
    ConsolePromptService m_prompts;
    RecordingHostLinkWriter m_host; // no host here: its messages are dropped
    std::optional<MainWindow> m_window;
};
