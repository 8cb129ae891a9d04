// The caption table of the project tree and the instruction palette: sizes, the captions of both
// languages, the token contract with the instruction map, the captions a tree built under each
// translation shows, and the pictures the table names.

#include <QtTest>

#include <QImage>
#include <QSet>
#include <QTranslator>

#include "app/TreeCaptions.h"
#include "common/InstructionCodes.h"

using namespace TreeCaptions;

// Registers FixedItem as a metatype, which QTest::addColumn<FixedItem> and QFETCH need;
// fixedItems_data and builtInEnglish_data carry the item itself in a column.
Q_DECLARE_METATYPE(TreeCaptions::FixedItem)

namespace {

// Decodes a UTF-8 C string from the caption table, so that tokens, members and icon paths can be
// compared with the QString columns, including the Chinese ones and the arrow tokens.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Linear search over every palette row for the first row whose token equals the given one; -1 when
// no row has it. For example, "-| |-" gives 0, because the bit logic category starts at row 0 with
// that token.
int rowIndex(const QString &token)
{
    for (int i = 0; i < PaletteRowCount; ++i)
        if (u(paletteRow(i).token) == token)
            return i;
    return -1;
}

} // namespace

// Each data function feeds the test of the same name, which QTest runs once per row; test
// functions without a data function run once.
class tst_treecaptions : public QObject
{
    Q_OBJECT

private slots:
    // One row per fixed tree item; parent is stored as an int so that it can be compared with the
    // table's parent field, and expanded is true only for the function block and instruction
    // roots.
    void fixedItems_data()
    {
        QTest::addColumn<FixedItem>("item");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("parent");
        QTest::addColumn<bool>("expanded");
        // In the order the tree builder creates them.
        QTest::newRow("programs") << ProgramsItem << "programsItem" << "程序" << "Program" << ":/tree/treeicon/程序.ico" << int(ProjectItem) << false;
        QTest::newRow("main") << MainGroupItem << "mainGroupItem" << "主程序" << "Main" << ":/tree/treeicon/主程序.ico" << int(ProgramsItem) << false;
        QTest::newRow("sub") << SubGroupItem << "subGroupItem" << "子程序" << "Subroutine" << ":/tree/treeicon/子程序.ico" << int(ProgramsItem) << false;
        QTest::newRow("int") << IntGroupItem << "intGroupItem" << "中断子程序" << "Interrupt program" << ":/tree/treeicon/中断子程序.ico" << int(ProgramsItem) << false;
        QTest::newRow("pid") << PidGroupItem << "pidGroupItem" << "PID子程序" << "PID Subroutine" << ":/tree/treeicon/PID子程序.ico" << int(ProgramsItem) << false;
        QTest::newRow("macro") << MacroRootItem << "macroRootItem" << "函数功能块" << "Function block" << ":/tree/treeicon/函数功能块.ico" << int(ProjectItem) << true;
        // The explorer item's icon file has a different name from its caption, so an icon path
        // cannot be derived from the caption.
        QTest::newRow("browse") << ElemBrowseItem << "elemBrowseItem" << "元件浏览" << "Element Explorer" << ":/tree/treeicon/元件注释.ico" << int(ProjectItem) << false;
        QTest::newRow("init") << ElemInitItem << "elemInitItem" << "软元件初始化" << "Element Initialization" << ":/tree/treeicon/软元件初始化.ico" << int(ProjectItem) << false;
        // The three table items under the element explorer have no icon: an empty column, and
        // fixedItems skips the image check for them.
        QTest::newRow("comments") << CommentTableItem << "commentTableItem" << "元件注释表" << "Element Comments" << "" << int(ElemBrowseItem) << false;
        QTest::newRow("uses") << UseTableItem << "useTableItem" << "元件使用表" << "Element Use List" << "" << int(ElemBrowseItem) << false;
        QTest::newRow("variables") << VarTableItem << "varTableItem" << "元件变量表" << "Variable Table" << "" << int(ElemBrowseItem) << false;
        QTest::newRow("modbus") << ModbusRootItem << "modbusRootItem" << "ModBus主站表格" << "Modbus master table" << ":/tree/treeicon/modbus.ico" << int(ProjectItem) << false;
        QTest::newRow("palette") << OrderRootItem << "orderRootItem" << "指令" << "Instructions" << ":/tree/treeicon/指令.ico" << int(ProjectItem) << true;
    }

    void fixedItems()
    {
        QFETCH(FixedItem, item);
        QFETCH(QString, member);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(QString, icon);
        QFETCH(int, parent);
        QFETCH(bool, expanded);

        // Checked in every row, so adding a fixed item without adding its data row fails here,
        // because the data above has exactly thirteen rows.
        QCOMPARE(int(FixedItemCount), 13);
        const FixedCaption &c = fixedCaption(item);
        QCOMPARE(u(c.member), member);
        QCOMPARE(caption(item, Language::Chinese), chinese);
        QCOMPARE(caption(item, Language::English), english);
        QCOMPARE(u(c.icon), icon);
        // Loading the resource as an image proves that the picture exists and decodes; an empty
        // path would always give a null image, so that case is skipped.
        if (!icon.isEmpty())
            QVERIFY2(!QImage(icon).isNull(), qPrintable(icon));
        // A parent refers to another fixed item by its enum value, for example the four program
        // groups point to ProgramsItem.
        QCOMPARE(c.parent, parent);
        QCOMPARE(c.expanded, expanded);
        // With no translator installed a built tree carries the Chinese captions, so the
        // Chinese pass over a fresh tree changes nothing.
        QCOMPARE(builtCaption(item), chinese);
    }

    void categories_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("tokens");
        // Category indexes run from 0 to 16 in palette order, and each token list gives that
        // category's rows in the order they appear.
        QTest::newRow("bit logic") << 0 << "orderBitLogicItem" << "位逻辑" << "Bit logic" << ":/tree/treeicon/位逻辑.ico"
            << QStringList{"-| |-", "-|||-", "-|/|-", "-|/||-", "-|↑|-", "-|↓|-", "-↑-", "-↓-", "-/-", "-( )", "-(|)", "-(S)", "-(SI)", "-(R)", "-(RI)", "ALT", "ALTP"};
        QTest::newRow("compare") << 1 << "orderCompareItem" << "比较" << "Comparison" << ":/tree/treeicon/比较.ico"
            << QStringList{"W=", "W<>", "W>=", "W<=", "W>", "W<", "D=", "D<>", "D>=", "D<=", "D>", "D<", "F=", "F<>", "F>=", "F<=", "F>", "F<"};
        QTest::newRow("convert") << 2 << "orderConvertItem" << "转换" << "Conversion" << ":/tree/treeicon/转换.ico"
            << QStringList{"WTOD", "DTOW", "DTOF", "BIN", "BCD", "ROUND", "TRUNC"};
        QTest::newRow("logic") << 3 << "orderLogicItem" << "逻辑运算" << "Logic operation" << ":/tree/treeicon/逻辑运算.ico"
            << QStringList{"INVW", "INVD", "ANDW", "ANDD", "ORW", "ORD", "XORW", "XORD"};
        QTest::newRow("move") << 4 << "orderMoveItem" << "传送" << "Move" << ":/tree/treeicon/传送.ico"
            << QStringList{"MOV", "MOVD", "MOVF", "MVBLK", "MVDBLK"};
        QTest::newRow("float") << 5 << "orderFloatItem" << "浮点数计算" << "Floating-point arithmetic" << ":/tree/treeicon/浮点数计算.ico"
            << QStringList{"ADDF", "SUBF", "MULF", "DIVF", "SQRT", "SIN", "COS", "TAN", "LN", "EXP", "ABSF", "MEANF"};
        QTest::newRow("integer") << 6 << "orderIntegerItem" << "整数计算" << "Integer arithmetic" << ":/tree/treeicon/整数计算.ico"
            << QStringList{"ADD", "ADDD", "SUB", "SUBD", "MUL", "MULW", "MULD", "DIV", "DIVW", "DIVD", "INC", "INCD", "DEC", "DECD", "ABS", "ABSD", "MEAN", "MEAND"};
        QTest::newRow("timer") << 7 << "orderTimerItem" << "定时器" << "Timer" << ":/tree/treeicon/定时器.ico"
            << QStringList{"TON", "TONR", "TOF"};
        QTest::newRow("counter") << 8 << "orderCounterItem" << "计数器" << "Counter" << ":/tree/treeicon/计数器.ico"
            << QStringList{"CTU", "CTD", "CTUD"};
        QTest::newRow("control") << 9 << "orderProgramControlItem" << "程序控制" << "Program control" << ":/tree/treeicon/程序控制.ico"
            << QStringList{"FOR", "NEXT", "JMP", "LBL", "CALL", "CALLM", "STL", "STLE", "ST"};
        QTest::newRow("shift") << 10 << "orderShiftItem" << "移位指令" << "Shift and rotate" << ":/tree/treeicon/移位指令.ico"
            << QStringList{"SHL", "SHLD", "SHR", "SHRD", "SHLB", "SHRB", "ROL", "ROLD", "ROR", "RORD"};
        QTest::newRow("interrupt") << 11 << "orderInterruptItem" << "中断指令" << "Interrupt" << ":/tree/treeicon/中断指令.ico"
            << QStringList{"ATCH", "DTCH", "EI", "DI"};
        QTest::newRow("clock") << 12 << "orderClockItem" << "实时时钟" << "Real-time clock" << ":/tree/treeicon/实时时钟.ico"
            << QStringList{"TRD", "TWR"};
        // The icon names of these two differ from their captions.
        QTest::newRow("comm") << 13 << "orderCommItem" << "通信指令" << "Communication" << ":/tree/treeicon/通讯指令.ico"
            << QStringList{"MBUS", "SEND", "REV"};
        QTest::newRow("pulse") << 14 << "orderPulseItem" << "脉冲输出指令" << "Pulse output" << ":/tree/treeicon/脉冲输出.ico"
            << QStringList{"PLSF", "DPLSF", "PWM", "DPWM", "PLSY", "DPLSY", "PLSR", "DPLSR", "PLSRD", "DPLSRD", "PLSNEXT", "PLSSTOP", "ZRN", "DZRN", "DZRND", "PTO", "DRVI", "DDRVI", "DRVA", "DDRVA", "PLSA", "DPLSA"};
        QTest::newRow("high-speed") << 15 << "orderHighSpeedCounterItem" << "高速计数指令" << "High-speed counter" << ":/tree/treeicon/高速计数指令.ico"
            << QStringList{"HCNT"};
        QTest::newRow("auxiliary") << 16 << "orderAuxiliaryItem" << "辅助功能指令" << "Auxiliary functions" << ":/tree/treeicon/辅助功能指令.ico"
            << QStringList{"LOG", "POW", "FACT", "CMP", "CMPD", "CMPF", "ZCP", "ZCPD", "ZCPF", "NEG", "NEGD", "XCH", "XCHD", "XCHF", "CML", "CMLD", "SMOV", "FMOV", "FMOVD"};
    }

    void categories()
    {
        QFETCH(int, category);
        QFETCH(QString, member);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(QString, icon);
        QFETCH(QStringList, tokens);

        // The category's member name, captions in both languages, built caption, icon and row
        // range are all checked against one data row.
        const PaletteCategory &c = paletteCategory(category);
        QCOMPARE(u(c.member), member);
        QCOMPARE(categoryCaption(category, Language::Chinese), chinese);
        QCOMPARE(categoryCaption(category, Language::English), english);
        QCOMPARE(builtCategoryCaption(category), chinese);
        QCOMPARE(u(c.icon), icon);
        QVERIFY2(!QImage(icon).isNull(), qPrintable(icon));
        // Rows run in palette order, one category after the other.
        const int first = category == 0 ? 0
                                         : paletteCategory(category - 1).firstRow + paletteCategory(category - 1).rowCount;
        // Categories must be contiguous: compare (category 1) must start at row 17, because bit
        // logic starts at 0 and lists 17 tokens.
        QCOMPARE(c.firstRow, first);
        QStringList rows;
        for (int i = c.firstRow; i < c.firstRow + c.rowCount; ++i) {
            // Every row in the range must name this category back, so a row moved between
            // categories fails here as well as in the token list.
            QCOMPARE(paletteRow(i).category, category);
            rows << u(paletteRow(i).token);
        }
        QCOMPARE(rows, tokens);
        // The last category's range has to end exactly at PaletteRowCount; together with
        // contiguity, this leaves no row outside a category. With the lists above, the rows add up
        // to 161.
        if (category == PaletteCategoryCount - 1)
            QCOMPARE(c.firstRow + c.rowCount, PaletteRowCount);
    }

    // The captions a double click turns into an instruction: token, one blank, a description in
    // ASCII round brackets; the same token and instruction code in both languages.
    void rowsAndInstructionMap()
    {
        // The map from instruction names to instruction codes; every palette token has to be one
        // of its keys.
        const OrderMap &map = standardOrderMap();
        QSet<QString> tokens;
        for (int i = 0; i < PaletteRowCount; ++i) {
            const PaletteRow &r = paletteRow(i);
            const QString token = u(r.token);
            // A token missing from the map could not become an instruction, and a duplicate token
            // would make rowIndex and the lookup by caption ambiguous.
            QVERIFY2(map.contains(token), qPrintable(token));
            QVERIFY2(!tokens.contains(token), qPrintable(token));
            tokens.insert(token);
            // Only the open contact and the output coil may contain a blank, so any other token
            // with a blank fails here, even though the caption still splits back into its token.
            QCOMPARE(token.contains(QLatin1Char(' ')), token == "-| |-" || token == "-( )");
            for (Language language : {Language::Chinese, Language::English}) {
                const QString caption = rowCaption(i, language);
                // The description is everything after the token: "W>= (Word compare greater than
                // or equal)" leaves " (Word compare greater than or equal)".
                const QString description = caption.mid(token.size());
                QVERIFY2(description.startsWith(" (") && description.endsWith(")"), qPrintable(caption));
                // Exactly one opening bracket, so no description may contain brackets of its own,
                // in either language.
                QCOMPARE(description.count(QLatin1Char('(')), 1);
                QCOMPARE(TreeCaptions::paletteToken(caption), token);
                // The instruction code reached from the caption must equal the token's own code,
                // in both languages.
                QCOMPARE(map.value(TreeCaptions::paletteToken(caption)), map.value(token));
            }
            // No translator is installed here, so a built row shows the Chinese caption unchanged.
            QCOMPARE(builtRowCaption(i), rowCaption(i, Language::Chinese));
        }
        // Equal only if all tokens were distinct, as the duplicate check above already requires.
        QCOMPARE(tokens.size(), PaletteRowCount);

        // The names of the map that have no row of their own.
        QStringList rest;
        // Collects the map keys that have no palette row; a new map entry without a row must be
        // added to the expected list.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (!tokens.contains(it.key()))
                rest << it.key();
        rest.sort();
        QStringList expected{"LD", "LDIM", "LDI", "LDIIM", "LDP", "LDF", "MEP", "MEF", "INV", "OUT",
                             "OUTIM", "SET", "SETIM", "RST", "RSTIM", "PID", "TBL", "POLYLINEF",
                             "LINEF", "ARCF", "POLYLINEI", "LINEI", "ARCI", "BLOCK", "HMIBLOCK",
                             "PTOA", "PSTOP", "FOLLOW", "ZRNR", "EPLSR", "KEYPF", "TEST", "EHCNT",
                             "CAM", "PAUSE"};
        // Both lists are sorted, so the comparison ignores the order in which the map iterates and
        // the order in which the list is written.
        expected.sort();
        QCOMPARE(rest, expected);
    }

    // Compare rows: width word, "比较"/" compare ", operator word, for W, D and F in turn.
    void compareRows()
    {
        const char *letters[] = {"W", "D", "F"};
        const char *widthsZh[] = {"字", "双字", "实数"};
        const char *widthsEn[] = {"Word", "Double word", "Float"};
        const char *ops[] = {"=", "<>", ">=", "<=", ">", "<"};
        const char *opsZh[] = {"等于", "不等于", "大于等于", "小于等于", "大于", "小于"};
        const char *opsEn[] = {"equal", "not equal", "greater than or equal", "less than or equal",
                               "greater than", "less than"};
        // The compare category is index 1 and its eighteen rows are laid out width by width, six
        // operators each.
        const int first = paletteCategory(1).firstRow;
        for (int w = 0; w < 3; ++w)
            for (int o = 0; o < 6; ++o) {
                // Row offset is width times six plus operator: D>= is w 1, o 2, so row first+8,
                // with Chinese "D>= (双字比较大于等于)" and English "D>= (Double word compare greater than
                // or equal)".
                const int row = first + w * 6 + o;
                const QString token = u(letters[w]) + u(ops[o]);
                QCOMPARE(rowCaption(row, Language::Chinese), token + " (" + u(widthsZh[w]) + "比较" + u(opsZh[o]) + ")");
                QCOMPARE(rowCaption(row, Language::English), token + " (" + u(widthsEn[w]) + " compare " + u(opsEn[o]) + ")");
            }
    }

    // Rows whose descriptions are fixed word for word.
    void givenRows_data()
    {
        // The data tag is the row's token, which givenRows turns into a row index; an empty
        // English column leaves that language unchecked.
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("-| |-") << "-| |- (常开)" << "-| |- (Normally open contact)";
        QTest::newRow("-|/||-") << "-|/||- (立即常闭)" << "-|/||- (Immediate normally closed contact)";
        QTest::newRow("-↓-") << "-↓- (结果下降沿)" << "-↓- (Falling edge of the result)";
        QTest::newRow("-( )") << "-( ) (普通输出线圈)" << "-( ) (Output coil)";
        QTest::newRow("-(SI)") << "-(SI) (立即置位输出线圈)" << "-(SI) (Immediate set coil)";
        QTest::newRow("ALTP") << "ALTP (脉冲交替输出)" << "ALTP (Alternate output, on the rising edge)";
        QTest::newRow("W>=") << "W>= (字比较大于等于)" << "W>= (Word compare greater than or equal)";
        QTest::newRow("BIN") << "BIN (BCD码转换为整数)" << "BIN (BCD to integer)";
        QTest::newRow("TRUNC") << "TRUNC (截位)" << "TRUNC (Truncate a float to an integer)";
        QTest::newRow("ORD") << "ORD (双字或)" << "ORD (Double word OR)";
        QTest::newRow("MVBLK") << "MVBLK (成块移动字)" << "MVBLK (Block move, words)";
        QTest::newRow("MEANF") << "MEANF (浮点数平均值)" << "MEANF (Float average)";
        QTest::newRow("ADDD") << "ADDD (32位整数加)" << "ADDD (32-bit add)";
        QTest::newRow("DIV") << "DIV (相除)" << "DIV (Divide)";
        QTest::newRow("TONR") << "TONR (接通延时保护定时器)" << "TONR (Retentive on-delay timer)";
        QTest::newRow("NEXT") << "NEXT (跟FOR指令配对)" << "NEXT (End of a FOR loop)";
        QTest::newRow("CALLM") << "CALLM (函数功能块调用)" << "CALLM (Call a function block)";
        QTest::newRow("STLE") << "STLE (顺序状态结束)" << "STLE (Step end)";
        QTest::newRow("SHRB") << "SHRB (位右移)" << "SHRB (Shift bits right)";
        QTest::newRow("ATCH") << "ATCH (中断绑定)" << "ATCH (Attach an interrupt)";
        QTest::newRow("TWR") << "TWR (写实时时钟)" << "TWR (Write real-time clock)";
        QTest::newRow("MBUS") << "MBUS (调用Modbus主站通信指令)" << "MBUS (Modbus master communication)";
        QTest::newRow("PTO") << "PTO (32位相对位置多段脉冲控制)" << "PTO (32-bit multi-segment pulse output, relative position)";
        // Only the Chinese caption of this row is pinned; any English passes as long as
        // rowsAndInstructionMap accepts its shape.
        QTest::newRow("PLSA") << "PLSA (16位绝对位置带加减速多段脉冲输出)" << QString();
        QTest::newRow("HCNT") << "HCNT (高速计数)" << "HCNT (High-speed counter)";
        QTest::newRow("LOG") << "LOG (以10为底的对数运算)" << "LOG (Base-10 logarithm)";
        QTest::newRow("CMP") << "CMP (单字比较)" << QString();
        QTest::newRow("FMOV") << "FMOV (单字多点传送指令)" << "FMOV (Word fill move)";
    }

    void givenRows()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        // A tag that names no token gives -1 and fails the next check instead of reading a wrong
        // row.
        const int row = rowIndex(u(QTest::currentDataTag()));
        QVERIFY(row >= 0);
        QCOMPARE(rowCaption(row, Language::Chinese), chinese);
        // The rows with an empty English column, PLSA and CMP, stop after the Chinese check.
        if (!english.isEmpty())
            QCOMPARE(rowCaption(row, Language::English), english);
    }

    void tokenOfCaption_data()
    {
        // A caption without a blank, such as a category name, gives itself back; a leading blank
        // or an empty caption gives an empty token.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("token");
        QTest::newRow("contact") << "-| |- (Normally open contact)" << "-| |-";
        QTest::newRow("coil") << "-( ) (普通输出线圈)" << "-( )";
        QTest::newRow("compare") << "W<> (Word compare not equal)" << "W<>";
        QTest::newRow("arrow") << "-|↑|- (上升沿脉冲)" << "-|↑|-";
        QTest::newRow("category") << "比较" << "比较";
        QTest::newRow("leading blank") << " MOV" << "";
        QTest::newRow("empty") << "" << "";
    }

    void tokenOfCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, token);
        QCOMPARE(TreeCaptions::paletteToken(caption), token);
    }

    // A tree built while the English translation is installed: the captions it has English for,
    // the others in Chinese; descriptions and tokens never change.
    void builtInEnglish_data()
    {
        // The interrupt group, PID group and variable table stay Chinese, the same three that the
        // translation file leaves untranslated.
        QTest::addColumn<FixedItem>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("programs") << ProgramsItem << "Program";
        QTest::newRow("main") << MainGroupItem << "Main";
        QTest::newRow("sub") << SubGroupItem << "Subroutine";
        QTest::newRow("int") << IntGroupItem << "中断子程序";
        QTest::newRow("pid") << PidGroupItem << "PID子程序";
        QTest::newRow("macro") << MacroRootItem << "Function block";
        QTest::newRow("browse") << ElemBrowseItem << "Element Explorer";
        QTest::newRow("init") << ElemInitItem << "Element Initialization";
        QTest::newRow("comments") << CommentTableItem << "Element Comments";
        QTest::newRow("uses") << UseTableItem << "Element Use List";
        QTest::newRow("variables") << VarTableItem << "元件变量表";
        QTest::newRow("modbus") << ModbusRootItem << "Modbus master table";
        QTest::newRow("palette") << OrderRootItem << "Instructions";
    }

    void builtInEnglish()
    {
        QFETCH(FixedItem, item);
        QFETCH(QString, shown);
        // The translator is removed before any comparison, because a failing QCOMPARE returns at
        // once and would otherwise leave it installed for the rows that follow.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
        QCoreApplication::installTranslator(&english);
        const QString built = builtCaption(item);
        QStringList categories, rows;
        for (int c = 0; c < PaletteCategoryCount; ++c)
            categories << builtCategoryCaption(c);
        for (int r = 0; r < PaletteRowCount; ++r)
            rows << builtRowCaption(r);
        QCoreApplication::removeTranslator(&english);

        QCOMPARE(built, shown);
        // The last three categories have no English and keep their Chinese captions; the other
        // fourteen are translated.
        QCOMPARE(categories,
                 QStringList({"Bit logic", "Comparison", "Conversion", "Logic operation", "Move",
                              "Floating-point arithmetic", "Integer arithmetic", "Timer", "Counter",
                              "Program control", "Shift and rotate", "Interrupt", "Real-time clock",
                              "Communication", "脉冲输出指令", "高速计数指令", "辅助功能指令"}));
        // Rows are never translated: even under English each built row equals its Chinese caption,
        // so tokens and descriptions stay as the instruction map expects.
        for (int r = 0; r < PaletteRowCount; ++r)
            QCOMPARE(rows.at(r), rowCaption(r, Language::Chinese));
    }
};

QTEST_MAIN(tst_treecaptions)
#include "tst_treecaptions.moc"
