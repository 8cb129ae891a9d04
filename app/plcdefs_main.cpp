// plcdefs: prints the PLC definition tables of the programming environment and the memory
// configuration of every PLC model as read from config.ini.
//
//   plcdefs [--data-root DIR] [TABLE...]
//
// TABLE is one of: models memory versions flash kinds orders opcodes metrics errors notes motion
// (default: all). Exit code 0 when every model's configuration was read, 1 when one was not,
// 2 on a usage error.

#include "common/CellMetrics.h"
#include "common/DataRoot.h"
#include "common/GraphIOElemVar.h"
#include "common/InitialConfigurationFile.h"
#include "common/InstructionCodes.h"
#include "common/ModelMemoryConfig.h"
#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "common/SystemRegisterNotes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// All tables write to this one stream on standard output. main flushes it once at the end, and
// only the unknown-table message goes to standard error.
QTextStream out(stdout);

// Upper-case hexadecimal, zero-padded on the left to the given number of digits: hex(255, 3) turns
// "ff" into "FF" and then "0x0FF". A value that needs more digits is not cut, so hex(0x1234, 3)
// gives "0x1234".
QString hex(quint32 v, int digits)
{
    return QStringLiteral("0x") + QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

void heading(const QString &title)
{
    out << "\n== " << title << " ==\n";
}

void printModels()
{
    heading(QStringLiteral("PLC models"));
    // Each line prints the position in g_plcModelTable, the model code in decimal padded to 5, the
    // same code in hex, and the name, so position and code can be compared side by side.
    for (int i = 0; i < PLC_MODEL_COUNT; ++i)
        out << QStringLiteral("%1  %2  %3  %4\n")
                   .arg(i, 2).arg(g_plcModelTable[i].code, 5).arg(hex(quint32(g_plcModelTable[i].code), 3))
                   .arg(g_plcModelTable[i].name);
    out << "unknown name -> " << PLC_MODEL_UNKNOWN << ", start model " << g_plcModelCode << " ("
        << modelNameFromCode(g_plcModelCode) << ")\n";
}

bool printMemory()
{
    heading(QStringLiteral("Model memory configuration (%1)").arg(dataFilePath(QString::fromLatin1(modelConfigFileName()))));
    const char *const *keys = modelMemoryKeys();
    // An empty string padded to 14 blanks, the same width the model names get below through
    // arg(name, -14), so the key headers line up over their values.
    out << QStringLiteral("%1").arg(QString(), -14);
    for (int k = 0; k < MODEL_MEMORY_KEY_COUNT; ++k)
        out << ' ' << keys[k];
    out << '\n';
    bool allRead = true;
    for (const PlcModelEntry &model : g_plcModelTable) {
        ModelMemoryConfig c = {};
        // c starts zeroed. A model whose section cannot be read makes ok false, which keeps
        // allRead false for the rest of the loop while the remaining models are still printed.
        const bool ok = readModelMemoryConfig(model.code, &c);
        allRead = allRead && ok;
        out << QStringLiteral("%1").arg(model.name, -14);
        if (!ok) {
            out << " missing or incomplete section\n";
            continue;
        }
        // The first MODEL_MEMORY_KEY_COUNT - 1 values are read as consecutive quint16s beginning
        // at X_SIZE. They therefore print in the order of modelMemoryKeys() only as long as the
        // struct's fields after X_SIZE keep that order. The last key is EXPAND, printed on its own
        // as true or false.
        const quint16 *w = &c.X_SIZE;
        // Each value is right-aligned to the length of its own key, so a six-letter key over the
        // value 128 prints "   128" and every column stays under its header.
        for (int k = 0; k < MODEL_MEMORY_KEY_COUNT - 1; ++k)
            out << ' ' << QStringLiteral("%1").arg(w[k], int(qstrlen(keys[k])));
        out << ' ' << (c.EXPAND ? "true" : "false") << '\n';
    }
    return allRead;
}

void printVersions()
{
    heading(QStringLiteral("File-format versions"));
    for (const VersionEntry &v : g_versionTable)
        out << QStringLiteral("%1  %2\n").arg(v.number, 4).arg(v.text);
    out << "written version " << g_fileVersion << " (" << versionText(g_fileVersion) << ")\n";
}

void printFlash()
{
    heading(QStringLiteral("PLC flash layout"));
    for (int r = 0; r < 7; ++r) {
        // Regions 1 to 3 read the start and end pairs at indexes 0, 2 and 4. Regions 4 to 7 read
        // the pairs at 7, 9, 11 and 13 (r = 3 gives 7 + 2 * 0 = 7). Each size is end minus start.
        const int start = r < 3 ? 2 * r : 7 + 2 * (r - 3);
        out << QStringLiteral("region %1  %2 .. %3  %4 bytes\n")
                   .arg(r + 1).arg(hex(g_flashLayout[start], 8)).arg(hex(g_flashLayout[start + 1], 8))
                   .arg(g_flashLayout[start + 1] - g_flashLayout[start]);
    }
    out << "code base " << hex(g_flashLayout[FLASH_CODE_BASE], 8) << '\n';
}

void printKinds()
{
    heading(QStringLiteral("Operand kinds"));
    QList<QPair<qint32, QString>> kinds;
    for (auto it = g_mapElemType.cbegin(); it != g_mapElemType.cend(); ++it)
        kinds.append({it.value(), it.key()});
    // QPair compares its first member first, so the list comes out by numeric kind and, for kinds
    // that share a value, by name.
    std::sort(kinds.begin(), kinds.end());
    for (const auto &k : kinds)
        out << QStringLiteral("%1  %2\n").arg(k.second, -3).arg(k.first, 5);
    out << "none  " << int(REG_NONE) << '\n';
}

void printOrders(const OrderMap &orders)
{
    heading(QStringLiteral("Ladder instruction codes (%1 names)").arg(orders.size()));
    // Several names can map to one code, so the map is inverted into a multimap that groups them
    // under their code in ascending code order.
    QMultiMap<int, QString> byCode;
    for (auto it = orders.cbegin(); it != orders.cend(); ++it)
        byCode.insert(it.value(), it.key());
    for (int code : byCode.uniqueKeys()) {
        const InstructionCodeParts p = splitInstructionCode(code);
        // values() returns a code's names with the most recently inserted first. Sorting them
        // gives a stable alphabetical line instead.
        QStringList names = byCode.values(code);
        names.sort();
        out << QStringLiteral("%1  type %2").arg(code, 6).arg(p.typeCode, 3);
        // Only compare instructions get the operator and low part split out of the code. Every
        // other type prints just its type number.
        if (p.typeCode == ORDER_TYPE_COMPARE)
            out << QStringLiteral("  op %1 low %2").arg(p.compareOp).arg(p.low);
        out << "  " << names.join(QStringLiteral("  ")) << '\n';
    }
}

void printOpcodes()
{
    heading(QStringLiteral("Instruction-list opcodes (%1)").arg(g_mapOpcode.size()));
    // Every opcode in the closed range is listed, including those without a mnemonic, so gaps show
    // up as labelled lines instead of missing ones.
    for (int op = OPCODE_MIN; op <= OPCODE_MAX; ++op) {
        QString name = mnemonicFromOpcode(op);
        if (name.isEmpty())
            name = op == OPCODE_NETWORK_START ? QStringLiteral("(network start)")
                 : op == OPCODE_NETWORK_END   ? QStringLiteral("(network end)")
                                              : QStringLiteral("(no mnemonic)");
        out << QStringLiteral("%1  %2\n").arg(op, 3).arg(name);
    }
}

void printMetrics()
{
    heading(QStringLiteral("Cell metrics and display defaults"));
    const auto line = [](const char *what) {
        out << QStringLiteral("zoom %1 (%2): height %3 width %4 wide %5 comment row %6\n")
                   .arg(double(g_zoomScale)).arg(QLatin1String(what)).arg(g_rowHeight).arg(g_cellWidth)
                   .arg(g_wideCellWidth).arg(g_commentRowHeight);
    };
    line("start");
    // setZoomScale rewrites the cell globals, so each "set" line shows what that zoom produces.
    // The "start" line shows the values as initDisplayDefaults left them.
    for (float z : {0.9f, 1.0f, 1.5f}) {
        setZoomScale(z);
        line("set");
    }
    // Resets the scale to 1.0 so the globals are not left at the last value tried, 1.5.
    setZoomScale(1.0f);
    for (const auto &c : {qMakePair("g_qclrElemVarClr", g_qclrElemVarClr),
                          qMakePair("g_qclrElemCommentClr", g_qclrElemCommentClr),
                          qMakePair("g_qclrMonitorDataClr", g_qclrMonitorDataClr),
                          qMakePair("g_qclrBackgroundClr", g_qclrBackgroundClr)})
        out << c.first << " = RGB(" << c.second.red() << ", " << c.second.green() << ", "
            << c.second.blue() << ")\n";
    out << "g_qfontCommentFont = " << g_qfontCommentFont.family() << ' '
        << g_qfontCommentFont.pointSize() << "pt\n";
    out << "g_qfontVariableFont = " << g_qfontVariableFont.family() << ' '
        << g_qfontVariableFont.pointSize() << "pt\n";
}

void printErrors()
{
    heading(QStringLiteral("PLC error messages (D8176)"));
    for (auto it = g_plcErrorMessages.cbegin(); it != g_plcErrorMessages.cend(); ++it)
        out << QStringLiteral("%1  %2\n").arg(it.key(), 2).arg(it.value());
}

void printNotes()
{
    heading(QStringLiteral("System-register notes"));
    for (const ElemCommentGroup &group : g_systemRegNotes) {
        // Looks up the kind's letter in reverse in g_mapElemType. A kind with no entry gets QMap's
        // default-constructed key, so its rows print with the address alone.
        const QString letter = g_mapElemType.key(group.kind);
        for (const ElemCommentEntry &row : group.rows)
            out << letter << row.address << (row.is32Bit ? "  (32-bit)  " : "  ") << row.comment << '\n';
    }
}

void printMotion()
{
    // The motion list is filled here rather than among main's start-up calls, so it is built only
    // when this table is asked for.
    InitialConfigurationFile::initMotionTypeList();
    heading(QStringLiteral("Withheld motion instructions"));
    for (qint32 op : g_motionTypeList)
        out << op << "  " << mnemonicFromOpcode(op) << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plcdefs"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the PLC definition tables."));
    parser.addHelpOption();
    QCommandLineOption rootOption(QStringLiteral("data-root"),
                                  QStringLiteral("Folder holding config.ini (default: the program's folder)."),
                                  QStringLiteral("dir"));
    parser.addOption(rootOption);
    parser.addPositionalArgument(QStringLiteral("table"),
                                 QStringLiteral("models memory versions flash kinds orders opcodes "
                                                "metrics errors notes motion (default: all)"));
    parser.process(app);

    const QStringList all = {"models", "memory", "versions", "flash", "kinds", "orders",
                             "opcodes", "metrics", "errors", "notes", "motion"};
    // Names are checked before anything is read, so a bad name exits with 2 without loading any
    // table. Repeated names are kept, and each repeat prints its table again.
    QStringList tables = parser.positionalArguments();
    for (const QString &t : tables)
        if (!all.contains(t)) {
            QTextStream(stderr) << "plcdefs: unknown table \"" << t << "\"\n";
            return 2;
        }
    if (tables.isEmpty())
        tables = all;
    // The data root is set before any table is built or read, so every later lookup uses it.
    if (parser.isSet(rootOption))
        setDataRoot(parser.value(rootOption));

    // The tables in the order the main window builds them at start-up.
    initDisplayDefaults();
    InitialConfigurationFile::initPlcErrorMessages();
    InitialConfigurationFile::initSystemRegisterNotes();
    OrderMap orders;
    initOrderMap(orders);
    initElemTypeMap();
    buildOpcodeMap();

    bool ok = true;
    for (const QString &t : tables) {
        // Tables print in the order they are named on the command line. Writing ok = printMemory()
        // && ok still calls printMemory when ok is already false, which ok && printMemory() would
        // skip.
        if (t == "models") printModels();
        else if (t == "memory") ok = printMemory() && ok;
        else if (t == "versions") printVersions();
        else if (t == "flash") printFlash();
        else if (t == "kinds") printKinds();
        else if (t == "orders") printOrders(orders);
        else if (t == "opcodes") printOpcodes();
        else if (t == "metrics") printMetrics();
        else if (t == "errors") printErrors();
        else if (t == "notes") printNotes();
        else if (t == "motion") printMotion();
    }
    out.flush();
    // 1 when the memory table could not read some model's configuration, 0 otherwise, including
    // when that table was not asked for.
    return ok ? 0 : 1;
}
