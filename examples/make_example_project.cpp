// make_example_project: writes the shipped example project with the IDE's own project writer.
// Usage: make_example_project SCRIPT DATA_ROOT NAME (--help tells the script's form)
// Reads the program texts and the C function blocks of SCRIPT (see conveyor.ladder and
// README.md beside it) and writes the project as DATA_ROOT/ladder/NAME.bin, where the IDE's
// batch mode finds it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <QTreeWidgetItem>

#include <cstdio>

#include "examples/HeadlessProject.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// "[block NAME]": the C source of the function block NAME, CALLM calls them from K1 in order.
const QString kBlockSection = QStringLiteral("block ");

const char kUsage[] = "usage: make_example_project SCRIPT DATA_ROOT NAME";

const char kHelp[] =
    "Writes the project of SCRIPT as DATA_ROOT/ladder/NAME.bin with the IDE's own project\n"
    "writer (a new project: main program, subroutine number 10, interrupt program number 100),\n"
    "where `ladderide 1 0 NAME MODEL` with LADDER_DATA_ROOT=DATA_ROOT compiles it.\n"
    "libaddrcheck.so must lie beside this program.\n"
    "\n"
    "SCRIPT, in UTF-8:\n"
    "  [main] / [subroutine] / [interrupt]   the networks of that program follow\n"
    "  [block NAME]    a C function block NAME, its source as it stands (CALLM K1 calls\n"
    "                  the first block, K2 the second, ...)\n"
    "  # ...           a comment line (outside blocks)\n"
    "Networks are separated by blank lines; each line is one row of ten cells, separated by\n"
    "blanks:\n"
    "  .               empty cell\n"
    "  -               wire\n"
    "  NAME:OPERANDS   an instruction by its mnemonic, operands separated by \",\"\n"
    "                  (LD:X000, OUT:Y000, TON:TV0,K100, CALL:K10, MEP without operands)\n"
    "  |               in front of a cell: a vertical link down to the cell below\n"
    "e.g.\n"
    "  LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
    "  LD:Y000 .         . . . . . . . .\n";

int fail(const QString &text)
{
    std::fprintf(stderr, "make_example_project: %s\n", qPrintable(text));
    return 1;
}

// The program texts of the script by section name, comments dropped; `order` lists the
// sections as they come.
bool readScript(const QString &path, QMap<QString, QString> *sections, QStringList *order,
                QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QString section;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // A function block's C text keeps its lines as they stand.
        if (line.startsWith(QLatin1Char('#')) && !section.startsWith(kBlockSection))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            order->append(section);
            continue;
        }
        if (!section.isEmpty())
            (*sections)[section] += line + QLatin1Char('\n');
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2
        && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
        std::printf("%s\n\n%s", kUsage, kHelp);
        return 0;
    }
    if (argc != 4)
        return fail(QString::fromLatin1(kUsage) + QStringLiteral(" (--help for the script's form)"));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString script = QString::fromLocal8Bit(argv[1]);
    const QString root = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QString name = QString::fromLocal8Bit(argv[3]);
    if (!MainWindow::isProjectName(name))
        return fail(QStringLiteral("the project name must be a plain file name"));
    QMap<QString, QString> sections;
    QStringList sectionOrder;
    QString error;
    if (!readScript(script, &sections, &sectionOrder, &error))
        return fail(error);
    HeadlessProject project(root, name);
    if (!project.error().isEmpty())
        return fail(project.error());
    MainWindow &window = project.window();
    int status = 0;
    const QStringList order = {QStringLiteral("main"), QStringLiteral("subroutine"),
                               QStringLiteral("interrupt")};
    for (int i = 0; i < order.size() && status == 0; ++i) {
        const QString text = sections.value(order.at(i)).trimmed();
        if (text.isEmpty())
            continue;
        if (i >= window.programLadders.size()
            || !setProgramText(window.programLadders.at(i), text, &error))
            status = fail(QStringLiteral("[%1]: %2").arg(order.at(i), error));
    }
    for (const QString &section : std::as_const(sectionOrder)) {
        if (status != 0 || !section.startsWith(kBlockSection))
            continue;
        // As "导入" adds a block: its tree item, then its editor, record and tab.
        auto *item = new QTreeWidgetItem(QStringList(section.mid(kBlockSection.size())));
        if (window.macroRootItem)
            window.macroRootItem->addChild(item);
        window.macroItems.append(item);
        window.openMacroEditWindow();
        window.addMacroCodeTab(sections.value(section).trimmed() + QLatin1Char('\n'));
    }
    if (status == 0 && !project.save())
        status = fail(project.error());
    return status;
}
