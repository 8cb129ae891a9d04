// ladderide: the ladder programming environment. The host program starts it with four
// arguments (mode, language, project name, HMI model) and drives it over standard input and
// output; standard output carries nothing but the host link.

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/ConsolePromptService.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "app/ProgramStart.h"
#include "common/HugePageHeap.h"
#include "common/PromptService.h"

namespace {

constexpr int kEndDrainMs = 60000;

QString argumentText(int argc, char **argv, int i)
{
    return i < argc ? QString::fromLocal8Bit(argv[i]) : QString();
}

// Sets the model and opens or creates the project of the command line. False when the user
// declined a new project after a failed open, or the name is no plain file name.
bool openStartProject(MainWindow &window, int argc, char **argv)
{
    const QString name = argumentText(argc, argv, 3);
    if (!name.isEmpty() && !MainWindow::isProjectName(name))
        return false;
    const QString path = projectPathOf(name);
    if (argc == 3) {
        window.openProjectFile(path, false, false);
        return true;
    }
    window.selectHmiModel(argumentText(argc, argv, 4));
    if (!QFileInfo::exists(path)) {
        window.createProject(name);
        return true;
    }
    if (window.openProjectFile(path, false, false))
        return true;
    const QMessageBox::StandardButton answer =
        showMessage(&window, QMessageBox::Information, QObject::tr("提示"),
                    QObject::tr("工程打开失败,是否新建工程？"),
                    QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    window.createProject(name);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const HeapReserve reserve = reserveHugePageHeap();
    qDebug().noquote() << heapReserveText(reserve);
    qDebug().noquote() << "argc:" << argc;
    for (int i = 0; i < argc; ++i)
        qDebug().noquote() << QStringLiteral("arg %1:").arg(i) << QString::fromLocal8Bit(argv[i]);
    if (argc <= 2)
        return 0;
    if (argc == 5 && argv[1][0] != '2')
        return runBatchMode(argc, argv);

    createTranslator();
    enterProgramDirectory(QString::fromLocal8Bit(argv[0]));
    qDebug() << "oapp start";
    QApplication app(argc, argv);
    qDebug() << "oapp end";
    QApplication::installTranslator(g_translator);
    std::srand(unsigned(std::time(nullptr)));

    // A scripted host run answers the boxes from the environment.
    bool scripted = false;
    const QStringList answers = ConsolePromptService::answersFromEnvironment(&scripted);
    std::unique_ptr<ConsolePromptService> prompts;
    if (scripted) {
        prompts = std::make_unique<ConsolePromptService>(answers);
        PromptService::install(prompts.get());
    }

    int result = 0;
    {
        auto window = std::make_unique<MainWindow>();
        if (!window->isComplete()) {
            PromptService::install(nullptr);
            return kExitNoAddressLibrary;
        }
        closeOnTerminationSignals(window.get());
        if (openStartProject(*window, argc, argv)) {
            window->showMaximized();
            window->setLanguageFromArg(QString::fromLocal8Bit(argv[2]).toInt());
            result = app.exec();
        } else {
            window->close(); // "ENDZEL" to the host
        }
        HostLinkWriter::current().drain(kEndDrainMs);
    }
    PromptService::install(nullptr);
    return result;
}
