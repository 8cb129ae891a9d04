#include "funcblocks/CompileThread.h"

#include "common/Clock.h"
#include "funcblocks/MacroBuildFiles.h"
#include "funcblocks/MacroBuildSteps.h"
#include "funcblocks/MacroToolRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QWaitCondition>

namespace {

// The build folder serves one build at a time: held from before a build empties it until the
// receivers of its end signal have read it (or at once when the build ends without that signal).
class BuildFolderGuard
{
public:
    bool acquire(const std::atomic_bool &stop)
    {
        QMutexLocker lock(&m_mutex);
        while (m_held && !stop)
            m_free.wait(&m_mutex);
        if (stop)
            return false;
        m_held = true;
        return true;
    }

    void release()
    {
        QMutexLocker lock(&m_mutex);
        m_held = false;
        m_free.wakeAll();
    }

    // Lets waiters look at their stop flags.
    void wake()
    {
        QMutexLocker lock(&m_mutex);
        m_free.wakeAll();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_free;
    bool m_held = false;
};

BuildFolderGuard &buildFolderGuard()
{
    static BuildFolderGuard guard;
    return guard;
}

void removeFilesOf(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

// Every build object alive (made, started, stopped and destroyed in the GUI thread), the number
// of runs under way, and whether the program is ending; the lock lets any thread stop them all.
struct BuildRegistry
{
    QMutex lock;
    QWaitCondition idle;
    QList<CompileThread *> live;
    int running = 0;
    bool ending = false;
};

BuildRegistry &buildRegistry()
{
    static BuildRegistry registry;
    return registry;
}

// Counts one run from its start to its very end (the build folder emptied or handed on).
class RunningBuild
{
public:
    RunningBuild()
    {
        QMutexLocker hold(&buildRegistry().lock);
        ++buildRegistry().running;
    }
    ~RunningBuild()
    {
        QMutexLocker hold(&buildRegistry().lock);
        --buildRegistry().running;
        buildRegistry().idle.wakeAll();
    }
};

} // namespace

CompileThread::CompileThread(QObject *parent) : QThread(parent)
{
    QMutexLocker hold(&buildRegistry().lock);
    buildRegistry().live.append(this);
}

CompileThread::~CompileThread()
{
    {
        QMutexLocker hold(&buildRegistry().lock);
        buildRegistry().live.removeOne(this);
    }
    if (isRunning())
        stopBuild();
}

void CompileThread::stopAll()
{
    QList<CompileThread *> threads;
    {
        QMutexLocker hold(&buildRegistry().lock);
        threads = buildRegistry().live;
    }
    for (CompileThread *thread : threads) {
        if (thread->isRunning())
            thread->stopBuild();
    }
}

bool CompileThread::stopAllWithin(int ms)
{
    BuildRegistry &registry = buildRegistry();
    QMutexLocker hold(&registry.lock);
    registry.ending = true;
    for (CompileThread *thread : qAsConst(registry.live))
        thread->m_stop = true;
    buildFolderGuard().wake();
    const QDeadlineTimer deadline(ms);
    while (registry.running > 0) {
        if (!registry.idle.wait(&registry.lock, deadline))
            break;
    }
    return registry.running == 0;
}

void CompileThread::startBuild()
{
    if (isRunning())
        return;
    m_input = takeMacroBuildInput();
    m_hasInput = true;
    {
        QMutexLocker hold(&buildRegistry().lock);
        m_stop = buildRegistry().ending;
    }
    start();
}

void CompileThread::stopBuild()
{
    m_stop = true;
    buildFolderGuard().wake();
    wait();
}

void CompileThread::releaseWhenDone()
{
    setParent(nullptr);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    if (!isRunning())
        delete this;  // also drops a deletion the end may just have queued
}

QString CompileThread::failedText()
{
    return tr("编译失败!");
}

void CompileThread::run()
{
    const RunningBuild counted;
    if (!m_hasInput) {  // started without startBuild: there is nothing to build
        emit signalMessage(failedText());
        return;
    }
    m_hasInput = false;
    if (refuseBadNames() || !buildFolderGuard().acquire(m_stop))
        return;

    const QString imagePath = macroImagePath(m_input.dataRoot, m_input.projectName);
    if (m_input.projectName.contains(QLatin1Char(' ')))
        emit signalMessage(tr("警告：工程名包含空格,可能会导致函数功能块编译出错"));
    clearMacroTempDir();
    QFile::remove(imagePath);

    writePlcHeader();
    clockSleep(1);
    writeLinkerScript();
    clockSleep(1);
    writeMacroSources();
    clockSleep(1);
    const bool scriptWritten = writeMakeBatch();
    clockSleep(1);
    if (scriptWritten)
        runMakeBatch();
    clockSleep(1);

    if (m_stop) {
        QFile::remove(imagePath);
        clearMacroTempDir();
        buildFolderGuard().release();
        return;
    }

    const QVector<MacroBuildBlock> &blocks = m_input.blocks;
    for (int i = 0; i < blocks.size(); ++i) {
        for (int j = i + 1; j < blocks.size(); ++j) {
            if (blocks.at(i).itemText == blocks.at(j).itemText) {
                emit signalMessage(tr("有函数重名,请修改函数名称!"));
                emit signalMessage(failedText());
                buildFolderGuard().release();
                return;
            }
        }
    }

    // Both calls are queued to the GUI thread: the flags before the end signal's receivers, the
    // emptying of the build folder after them.
    QObject *gui = QCoreApplication::instance();
    QMetaObject::invokeMethod(gui, [built = m_input.blocks] {
        if (MacroBuildSource *source = MacroBuildSource::current())
            source->macrosBuilt(built);
    }, Qt::QueuedConnection);
    emit signalResultoutput();
    const QString folder = macroBuildFolder(m_input.dataRoot);
    QMetaObject::invokeMethod(gui, [folder] {
        removeFilesOf(folder);
        buildFolderGuard().release();
    }, Qt::QueuedConnection);
}

// A block name that is no C identifier, or a project name that is more than one file-name
// component, never reaches a file name or a command line: the build ends before it writes
// anything.
bool CompileThread::refuseBadNames()
{
    QString bad;
    bool refused = !isFileNameComponent(macroImageBaseName(m_input.projectName));
    if (refused)
        bad = m_input.projectName;
    for (int i = 0; !refused && i < m_input.blocks.size(); ++i) {
        bad = blockNameFromTitle(m_input.blocks.at(i).tabTitle);
        refused = !isCIdentifier(bad);
    }
    if (!refused)
        return false;
    emit signalMessage(tr("函数名称无效: ") + bad);
    emit signalMessage(failedText());
    return true;
}

int CompileThread::writePlcHeader()
{
    return writeMacroBuildFile(macroBuildFolder(m_input.dataRoot) + QStringLiteral("/plc.h"),
                               plcHeaderFileText())
        ? 0 : -1;
}

int CompileThread::writeLinkerScript()
{
    return writeMacroBuildFile(macroBuildFolder(m_input.dataRoot) + QStringLiteral("/plc.ld"),
                               linkerScriptFileText(m_input.layout))
        ? 0 : -1;
}

// The block files, then plc.c; writing stops at the first file that cannot be written.
void CompileThread::writeMacroSources()
{
    const QString folder = macroBuildFolder(m_input.dataRoot) + QLatin1Char('/');
    QVector<MacroBlock> blocks;
    for (const MacroBuildBlock &b : qAsConst(m_input.blocks)) {
        const MacroBlock block{blockNameFromTitle(b.tabTitle), b.source};
        if (!writeMacroBuildFile(folder + block.name + QStringLiteral(".c"),
                                 blockFileText(block.source)))
            return;
        blocks << block;
    }
    writeMacroBuildFile(folder + QStringLiteral("plc.c"), plcSourceFileText(blocks));
}

MacroBuildPlan CompileThread::buildPlan() const
{
    QStringList names;
    for (const MacroBuildBlock &b : m_input.blocks)
        names << blockNameFromTitle(b.tabTitle);
    return macroBuildPlan(m_input.dataRoot, names, macroImageBaseName(m_input.projectName));
}

bool CompileThread::writeMakeBatch()
{
    return writeMacroBuildFile(macroBuildFolder(m_input.dataRoot) + QStringLiteral("/make.bat"),
                               buildPlan().makeBatText());
}

bool CompileThread::runMakeBatch()
{
    const bool ran = MacroToolRunner(m_input.toolFolder, m_stop).run(buildPlan());
    clockSleep(10);
    return ran;
}

void CompileThread::clearMacroTempDir()
{
    removeFilesOf(macroBuildFolder(m_input.dataRoot));
}
