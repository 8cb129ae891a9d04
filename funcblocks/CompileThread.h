#pragma once
// One build of the project's C function blocks per run: the generated sources, linker script
// and make.bat in <data root>/macro/temp, the ARM toolchain run on them, and the image
// <data root>/macro/bin/<project name without blanks>.bin. The image's existence afterwards is
// the build's success.
//
// Three owners start builds (the editor window, the project compile, the download dialog), each
// with an object of its own; their builds share one folder, so one guard serialises them. The
// input is copied in the GUI thread by startBuild(); the compiled flags are set by a call queued
// to the GUI thread before the end signal, and the build folder is emptied after the end signal's
// receivers have run. The run itself never waits for the GUI thread.

#include "funcblocks/MacroBuildInput.h"
#include "funcblocks/MacroBuildSteps.h"

#include <QThread>
#include <atomic>

class CompileThread : public QThread
{
    Q_OBJECT
public:
    explicit CompileThread(QObject *parent = nullptr);
    // Stops a build still running (see stopBuild) before the object goes.
    ~CompileThread() override;

    // GUI thread: copies the input (takeMacroBuildInput) and starts the run; does nothing while
    // this object's build runs.
    void startBuild();
    // GUI thread: ends a running build now (closing the project or the program): the tool is
    // killed, no image is left, no end signal is sent, the flags stay; returns once the thread
    // has ended.
    void stopBuild();
    // GUI thread: for an owner that goes away (the editor window closes): the build may end,
    // then the object leaves through the event loop; deleted at once when nothing runs.
    void releaseWhenDone();
    // GUI thread: stops the running build of every owner (closing the project or the program).
    static void stopAll();
    // Any thread (the program ending on a signal while the GUI thread may be busy): every build
    // stops as stopBuild() stops it, and none starts from now on; waits until no run is under
    // way, `ms` at most. False when one still runs then.
    static bool stopAllWithin(int ms);
    // The message that ends a failed build, in the language now installed.
    static QString failedText();

signals:
    void signalMessage(const QString &text);  // a line for the compile-message list
    void signalMsgClear();                    // never sent; the editor window connects it
    void signalResultoutput();                // the build has run; error.txt is still there

protected:
    void run() override;

private:
    bool refuseBadNames();
    MacroBuildPlan buildPlan() const;
    int writePlcHeader();
    int writeLinkerScript();
    void writeMacroSources();
    bool writeMakeBatch();
    bool runMakeBatch();
    void clearMacroTempDir();

    MacroBuildInput m_input;
    bool m_hasInput = false;
    std::atomic_bool m_stop{false};
};
