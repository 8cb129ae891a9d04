// histocsv as a user runs it, for timing the whole process: the program's form is built and
// shown, the database, the kind and the encoding are filled in, Generate is clicked, and the
// program ends when the export has. Any message the form would show is printed instead and
// makes the exit code 1.
//
//     histocsv_run DATABASE hisdata|hisalarm ANSI|UTF8|UNICODE [READERS]
//
// READERS sets the connections a big table is read over (the program's own choice without).
#include "KelvoidThread.h"
#include "Prompt.h"
#include "Widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

namespace {

// Prints what a message box would show; a question is answered No.
class PrintingPrompt : public Prompt
{
public:
    bool said = false;
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &,
                                        const QString &text, QMessageBox::StandardButtons) override
    {
        said = true;
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return QMessageBox::No;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "usage: histocsv_run DATABASE hisdata|hisalarm ANSI|UTF8|UNICODE [READERS]\n");
        return 2;
    }
    const int readers = args.size() == 5 ? args.at(4).toInt() : KelvoidThread::defaultReaders();
    PrintingPrompt prompt;
    Prompt::install(&prompt);
    int result;
    {
        Widget form;
        form.show();
        form.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(args.at(1));
        const bool alarms = args.at(2) == QLatin1String("hisalarm");
        form.findChild<QRadioButton *>(alarms ? QStringLiteral("radioButton_2") : QStringLiteral("radioButton"))
            ->click();
        form.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentText(args.at(3));
        QObject::connect(&form, &Widget::exportStarting, &app, [&app, readers](KelvoidThread *worker) {
            worker->setParallelReading(readers);
            // After the form's own handling of the end, which is connected first.
            QObject::connect(worker, &QThread::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        });
        QTimer::singleShot(0, &form, [&form, &app] {
            form.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
            if (!form.exportWorker())
                app.exit(1);
        });
        result = app.exec();
    }
    Prompt::install(nullptr);
    return result != 0 || prompt.said ? 1 : 0;
}
