/*
 * Holds the fixed texts of the project tree: its fixed items with their parents and icons, the
 * instruction categories and one row per instruction, each in Chinese and English. One group of
 * accessors picks a language straight from the tables. The built variants instead pass the Chinese
 * text through Qt's translation lookup, under the context and disambiguation defined here, so
 * their result depends on the installed translator. paletteToken maps a row caption back to its
 * instruction token. Every index accessor expects an index inside its table.
 */
#include "app/TreeCaptions.h"

#include <QCoreApplication>

namespace TreeCaptions {

// Icon of the project root; the root has no row in kFixed, where it appears only as the parent
// ProjectItem.
const char ProjectItemIcon[] = ":/tree/treeicon/工程项目.ico";
// Context for every built-caption lookup. It matches the first argument of the QT_TRANSLATE_NOOP3
// pairs below, which is how the translation tools file those captions where lookUp searches.
const char TranslationContext[] = "MainWindow";
// Disambiguation text passed with each lookup; it matches the third argument of the registered
// pairs.
const char TreeDisambiguation[] = "project tree";

namespace {

// Indexed directly by FixedItem, so position i belongs to enum value i. Each row holds a name, the
// Chinese and English captions, an icon path (null for the three element tables), the parent item
// and a flag set only on the function-block and instruction roots. Every parent that is a fixed
// item comes earlier in the table than its children.
const FixedCaption kFixed[FixedItemCount] = {
    {"programsItem", "程序", "Program", ":/tree/treeicon/程序.ico", ProjectItem, false},
    {"mainGroupItem", "主程序", "Main", ":/tree/treeicon/主程序.ico", ProgramsItem, false},
    {"subGroupItem", "子程序", "Subroutine", ":/tree/treeicon/子程序.ico", ProgramsItem, false},
    {"intGroupItem", "中断子程序", "Interrupt program", ":/tree/treeicon/中断子程序.ico", ProgramsItem, false},
    {"pidGroupItem", "PID子程序", "PID Subroutine", ":/tree/treeicon/PID子程序.ico", ProgramsItem, false},
    {"macroRootItem", "函数功能块", "Function block", ":/tree/treeicon/函数功能块.ico", ProjectItem, true},
    {"elemBrowseItem", "元件浏览", "Element Explorer", ":/tree/treeicon/元件注释.ico", ProjectItem, false},
    {"elemInitItem", "软元件初始化", "Element Initialization", ":/tree/treeicon/软元件初始化.ico", ProjectItem, false},
    {"commentTableItem", "元件注释表", "Element Comments", nullptr, ElemBrowseItem, false},
    {"useTableItem", "元件使用表", "Element Use List", nullptr, ElemBrowseItem, false},
    {"varTableItem", "元件变量表", "Variable Table", nullptr, ElemBrowseItem, false},
    {"modbusRootItem", "ModBus主站表格", "Modbus master table", ":/tree/treeicon/modbus.ico", ProjectItem, false},
    {"orderRootItem", "指令", "Instructions", ":/tree/treeicon/指令.ico", ProjectItem, true},
};

// Indexed by the category number that kRows carries in its last column. The two numbers are each
// category's first row in kRows and its row count: each start is the previous start plus its count
// (0+17=17, 17+18=35, 35+7=42 and so on). The last block, 142 plus 19, ends at 161, the number of
// rows listed.
const PaletteCategory kCategories[PaletteCategoryCount] = {
    {"orderBitLogicItem", "位逻辑", "Bit logic", ":/tree/treeicon/位逻辑.ico", 0, 17},
    {"orderCompareItem", "比较", "Comparison", ":/tree/treeicon/比较.ico", 17, 18},
    {"orderConvertItem", "转换", "Conversion", ":/tree/treeicon/转换.ico", 35, 7},
    {"orderLogicItem", "逻辑运算", "Logic operation", ":/tree/treeicon/逻辑运算.ico", 42, 8},
    {"orderMoveItem", "传送", "Move", ":/tree/treeicon/传送.ico", 50, 5},
    {"orderFloatItem", "浮点数计算", "Floating-point arithmetic", ":/tree/treeicon/浮点数计算.ico", 55, 12},
    {"orderIntegerItem", "整数计算", "Integer arithmetic", ":/tree/treeicon/整数计算.ico", 67, 18},
    {"orderTimerItem", "定时器", "Timer", ":/tree/treeicon/定时器.ico", 85, 3},
    {"orderCounterItem", "计数器", "Counter", ":/tree/treeicon/计数器.ico", 88, 3},
    {"orderProgramControlItem", "程序控制", "Program control", ":/tree/treeicon/程序控制.ico", 91, 9},
    {"orderShiftItem", "移位指令", "Shift and rotate", ":/tree/treeicon/移位指令.ico", 100, 10},
    {"orderInterruptItem", "中断指令", "Interrupt", ":/tree/treeicon/中断指令.ico", 110, 4},
    {"orderClockItem", "实时时钟", "Real-time clock", ":/tree/treeicon/实时时钟.ico", 114, 2},
    {"orderCommItem", "通信指令", "Communication", ":/tree/treeicon/通讯指令.ico", 116, 3},
    {"orderPulseItem", "脉冲输出指令", "Pulse output", ":/tree/treeicon/脉冲输出.ico", 119, 22},
    {"orderHighSpeedCounterItem", "高速计数指令", "High-speed counter", ":/tree/treeicon/高速计数指令.ico", 141, 1},
    {"orderAuxiliaryItem", "辅助功能指令", "Auxiliary functions", ":/tree/treeicon/辅助功能指令.ico", 142, 19},
};

// Rows in palette order, category by category.
const PaletteRow kRows[PaletteRowCount] = {
    // Bit logic
    {"-| |-", " (常开)", " (Normally open contact)", 0},
    {"-|||-", " (立即常开)", " (Immediate normally open contact)", 0},
    {"-|/|-", " (常闭)", " (Normally closed contact)", 0},
    {"-|/||-", " (立即常闭)", " (Immediate normally closed contact)", 0},
    {"-|↑|-", " (上升沿脉冲)", " (Rising edge contact)", 0},
    {"-|↓|-", " (下降沿脉冲)", " (Falling edge contact)", 0},
    {"-↑-", " (结果上升沿)", " (Rising edge of the result)", 0},
    {"-↓-", " (结果下降沿)", " (Falling edge of the result)", 0},
    {"-/-", " (运算结果取反)", " (Invert the result)", 0},
    {"-( )", " (普通输出线圈)", " (Output coil)", 0},
    {"-(|)", " (立即输出线圈)", " (Immediate output coil)", 0},
    {"-(S)", " (置位输出线圈)", " (Set coil)", 0},
    {"-(SI)", " (立即置位输出线圈)", " (Immediate set coil)", 0},
    {"-(R)", " (复位输出线圈)", " (Reset coil)", 0},
    {"-(RI)", " (立即复位输出线圈)", " (Immediate reset coil)", 0},
    {"ALT", " (连续交替输出)", " (Alternate output, every scan)", 0},
    {"ALTP", " (脉冲交替输出)", " (Alternate output, on the rising edge)", 0},
    // Comparison
    {"W=", " (字比较等于)", " (Word compare equal)", 1},
    {"W<>", " (字比较不等于)", " (Word compare not equal)", 1},
    {"W>=", " (字比较大于等于)", " (Word compare greater than or equal)", 1},
    {"W<=", " (字比较小于等于)", " (Word compare less than or equal)", 1},
    {"W>", " (字比较大于)", " (Word compare greater than)", 1},
    {"W<", " (字比较小于)", " (Word compare less than)", 1},
    {"D=", " (双字比较等于)", " (Double word compare equal)", 1},
    {"D<>", " (双字比较不等于)", " (Double word compare not equal)", 1},
    {"D>=", " (双字比较大于等于)", " (Double word compare greater than or equal)", 1},
    {"D<=", " (双字比较小于等于)", " (Double word compare less than or equal)", 1},
    {"D>", " (双字比较大于)", " (Double word compare greater than)", 1},
    {"D<", " (双字比较小于)", " (Double word compare less than)", 1},
    {"F=", " (实数比较等于)", " (Float compare equal)", 1},
    {"F<>", " (实数比较不等于)", " (Float compare not equal)", 1},
    {"F>=", " (实数比较大于等于)", " (Float compare greater than or equal)", 1},
    {"F<=", " (实数比较小于等于)", " (Float compare less than or equal)", 1},
    {"F>", " (实数比较大于)", " (Float compare greater than)", 1},
    {"F<", " (实数比较小于)", " (Float compare less than)", 1},
    // Conversion
    {"WTOD", " (字转换为双字)", " (Word to double word)", 2},
    {"DTOW", " (双字转换为字)", " (Double word to word)", 2},
    {"DTOF", " (双字转换为实数)", " (Double word to float)", 2},
    {"BIN", " (BCD码转换为整数)", " (BCD to integer)", 2},
    {"BCD", " (整数转换为BCD)", " (Integer to BCD)", 2},
    {"ROUND", " (取整)", " (Round a float to an integer)", 2},
    {"TRUNC", " (截位)", " (Truncate a float to an integer)", 2},
    // Logic operation
    {"INVW", " (字取反)", " (Word NOT)", 3},
    {"INVD", " (双字取反)", " (Double word NOT)", 3},
    {"ANDW", " (字相与)", " (Word AND)", 3},
    {"ANDD", " (双字与)", " (Double word AND)", 3},
    {"ORW", " (字相或)", " (Word OR)", 3},
    {"ORD", " (双字或)", " (Double word OR)", 3},
    {"XORW", " (字异或)", " (Word XOR)", 3},
    {"XORD", " (双字异或)", " (Double word XOR)", 3},
    // Move
    {"MOV", " (移动字)", " (Move word)", 4},
    {"MOVD", " (移动双字)", " (Move double word)", 4},
    {"MOVF", " (移动实数)", " (Move float)", 4},
    {"MVBLK", " (成块移动字)", " (Block move, words)", 4},
    {"MVDBLK", " (成块移动双字)", " (Block move, double words)", 4},
    // Floating-point arithmetic
    {"ADDF", " (浮点数加)", " (Float add)", 5},
    {"SUBF", " (浮点数减)", " (Float subtract)", 5},
    {"MULF", " (浮点数乘)", " (Float multiply)", 5},
    {"DIVF", " (浮点数除)", " (Float divide)", 5},
    {"SQRT", " (平方根)", " (Square root)", 5},
    {"SIN", " (正弦)", " (Sine)", 5},
    {"COS", " (余弦)", " (Cosine)", 5},
    {"TAN", " (正切)", " (Tangent)", 5},
    {"LN", " (自然对数)", " (Natural logarithm)", 5},
    {"EXP", " (自然指数)", " (Natural exponential)", 5},
    {"ABSF", " (浮点数绝对值)", " (Float absolute value)", 5},
    {"MEANF", " (浮点数平均值)", " (Float average)", 5},
    // Integer arithmetic
    {"ADD", " (16位整数加)", " (16-bit add)", 6},
    {"ADDD", " (32位整数加)", " (32-bit add)", 6},
    {"SUB", " (16位整数减)", " (16-bit subtract)", 6},
    {"SUBD", " (32位整数减)", " (32-bit subtract)", 6},
    {"MUL", " (相乘)", " (Multiply)", 6},
    {"MULW", " (16位乘)", " (16-bit multiply)", 6},
    {"MULD", " (32位乘)", " (32-bit multiply)", 6},
    {"DIV", " (相除)", " (Divide)", 6},
    {"DIVW", " (16位除)", " (16-bit divide)", 6},
    {"DIVD", " (32位除)", " (32-bit divide)", 6},
    {"INC", " (16位加1)", " (16-bit increment)", 6},
    {"INCD", " (32位加1)", " (32-bit increment)", 6},
    {"DEC", " (16位减1)", " (16-bit decrement)", 6},
    {"DECD", " (32位减1)", " (32-bit decrement)", 6},
    {"ABS", " (16位绝对值)", " (16-bit absolute value)", 6},
    {"ABSD", " (32位绝对值)", " (32-bit absolute value)", 6},
    {"MEAN", " (16位平均值)", " (16-bit average)", 6},
    {"MEAND", " (32位平均值)", " (32-bit average)", 6},
    // Timer
    {"TON", " (接通延时定时器)", " (On-delay timer)", 7},
    {"TONR", " (接通延时保护定时器)", " (Retentive on-delay timer)", 7},
    {"TOF", " (断开延时定时器)", " (Off-delay timer)", 7},
    // Counter
    {"CTU", " (加计数器)", " (Up counter)", 8},
    {"CTD", " (减计数器)", " (Down counter)", 8},
    {"CTUD", " (加减计数器)", " (Up/down counter)", 8},
    // Program control
    {"FOR", " (循环开始)", " (Start of a FOR loop)", 9},
    {"NEXT", " (跟FOR指令配对)", " (End of a FOR loop)", 9},
    {"JMP", " (跳转到标号)", " (Jump to label)", 9},
    {"LBL", " (跳转标号)", " (Label)", 9},
    {"CALL", " (子程序调用)", " (Call a subroutine)", 9},
    {"CALLM", " (函数功能块调用)", " (Call a function block)", 9},
    {"STL", " (顺序状态开始)", " (Step start)", 9},
    {"STLE", " (顺序状态结束)", " (Step end)", 9},
    {"ST", " (顺序状态转移)", " (Step transition)", 9},
    // Shift and rotate
    {"SHL", " (字左移)", " (Shift word left)", 10},
    {"SHLD", " (双字左移)", " (Shift double word left)", 10},
    {"SHR", " (字右移)", " (Shift word right)", 10},
    {"SHRD", " (双字右移)", " (Shift double word right)", 10},
    {"SHLB", " (位左移)", " (Shift bits left)", 10},
    {"SHRB", " (位右移)", " (Shift bits right)", 10},
    {"ROL", " (字循环左移)", " (Rotate word left)", 10},
    {"ROLD", " (双字循环左移)", " (Rotate double word left)", 10},
    {"ROR", " (字循环右移)", " (Rotate word right)", 10},
    {"RORD", " (双字循环右移)", " (Rotate double word right)", 10},
    // Interrupt
    {"ATCH", " (中断绑定)", " (Attach an interrupt)", 11},
    {"DTCH", " (中断解除绑定)", " (Detach an interrupt)", 11},
    {"EI", " (允许中断)", " (Enable interrupts)", 11},
    {"DI", " (禁止中断)", " (Disable interrupts)", 11},
    // Real-time clock
    {"TRD", " (读实时时钟)", " (Read real-time clock)", 12},
    {"TWR", " (写实时时钟)", " (Write real-time clock)", 12},
    // Communication
    {"MBUS", " (调用Modbus主站通信指令)", " (Modbus master communication)", 13},
    {"SEND", " (自由口发送指令)", " (Free-port send)", 13},
    {"REV", " (自由口接收指令)", " (Free-port receive)", 13},
    // Pulse output
    {"PLSF", " (16位可变频率脉冲输出)", " (16-bit variable frequency pulse output)", 14},
    {"DPLSF", " (32位可变频率脉冲输出)", " (32-bit variable frequency pulse output)", 14},
    {"PWM", " (16位脉宽调制输出)", " (16-bit pulse width modulation)", 14},
    {"DPWM", " (32位脉宽调制输出)", " (32-bit pulse width modulation)", 14},
    {"PLSY", " (16位脉冲输出)", " (16-bit pulse output)", 14},
    {"DPLSY", " (32位脉冲输出)", " (32-bit pulse output)", 14},
    {"PLSR", " (16位带加减速脉冲输出)", " (16-bit pulse output with acceleration and deceleration)", 14},
    {"DPLSR", " (32位带加减速脉冲输出)", " (32-bit pulse output with acceleration and deceleration)", 14},
    {"PLSRD", " (16位带方向加减速脉冲输出)", " (16-bit pulse output with direction, acceleration and deceleration)", 14},
    {"DPLSRD", " (32位带方向加减速脉冲输出)", " (32-bit pulse output with direction, acceleration and deceleration)", 14},
    {"PLSNEXT", " (跳转下一段脉冲)", " (Go to the next pulse segment)", 14},
    {"PLSSTOP", " (停止脉冲)", " (Stop the pulse output)", 14},
    {"ZRN", " (16位回归原点)", " (16-bit return to origin)", 14},
    {"DZRN", " (32位回归原点)", " (32-bit return to origin)", 14},
    {"DZRND", " (32位带方向回归原点)", " (32-bit return to origin with direction)", 14},
    {"PTO", " (32位相对位置多段脉冲控制)", " (32-bit multi-segment pulse output, relative position)", 14},
    {"DRVI", " (16位相对位置控制)", " (16-bit relative positioning)", 14},
    {"DDRVI", " (32位相对位置控制)", " (32-bit relative positioning)", 14},
    {"DRVA", " (16位绝对位置控制)", " (16-bit absolute positioning)", 14},
    {"DDRVA", " (32位绝对位置控制)", " (32-bit absolute positioning)", 14},
    {"PLSA", " (16位绝对位置带加减速多段脉冲输出)", " (16-bit multi-segment pulse output, absolute position, with acceleration and deceleration)", 14},
    {"DPLSA", " (32位绝对位置带加减速多段脉冲输出)", " (32-bit multi-segment pulse output, absolute position, with acceleration and deceleration)", 14},
    // High-speed counter
    {"HCNT", " (高速计数)", " (High-speed counter)", 15},
    // Auxiliary functions
    {"LOG", " (以10为底的对数运算)", " (Base-10 logarithm)", 16},
    {"POW", " (计算x的y次幂)", " (X to the power of Y)", 16},
    {"FACT", " (计算n的阶乘)", " (Factorial of N)", 16},
    {"CMP", " (单字比较)", " (Word compare)", 16},
    {"CMPD", " (双字比较)", " (Double word compare)", 16},
    {"CMPF", " (实数比较)", " (Float compare)", 16},
    {"ZCP", " (单字区间比较)", " (Word zone compare)", 16},
    {"ZCPD", " (双字区间比较)", " (Double word zone compare)", 16},
    {"ZCPF", " (实数区间比较)", " (Float zone compare)", 16},
    {"NEG", " (单字取负)", " (Word negate)", 16},
    {"NEGD", " (双字取负)", " (Double word negate)", 16},
    {"XCH", " (单字交换)", " (Word exchange)", 16},
    {"XCHD", " (双字交换)", " (Double word exchange)", 16},
    {"XCHF", " (实数交换)", " (Float exchange)", 16},
    {"CML", " (单字取反传送)", " (Word complement move)", 16},
    {"CMLD", " (双字取反传送)", " (Double word complement move)", 16},
    {"SMOV", " (移位传送指令)", " (Digit shift move)", 16},
    {"FMOV", " (单字多点传送指令)", " (Word fill move)", 16},
    {"FMOVD", " (双字多点传送指令)", " (Double word fill move)", 16},
};

// The captions of a newly built tree that the English translation covers, where the
// translation tools find them (the builder looks up every caption of the tables above; the
// interrupt, PID and variable-table groups, the last three categories and the row
// descriptions have no English there and keep their Chinese until a language switch).
[[maybe_unused]] const char *const kBuiltCaptionsWithEnglish[][2] = {
    QT_TRANSLATE_NOOP3("MainWindow", "程序", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "主程序", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "子程序", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "函数功能块", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "元件浏览", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "元件注释表", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "元件使用表", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "软元件初始化", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "ModBus主站表格", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "指令", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "位逻辑", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "比较", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "转换", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "逻辑运算", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "传送", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "浮点数计算", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "整数计算", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "定时器", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "计数器", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "程序控制", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "移位指令", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "中断指令", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "实时时钟", "project tree"),
    QT_TRANSLATE_NOOP3("MainWindow", "通信指令", "project tree"),
};

// The Chinese text is the source key. When no translation matches, Qt returns that same text, so a
// built caption falls back to Chinese rather than coming out empty.
QString lookUp(const char *source)
{
    return QCoreApplication::translate(TranslationContext, source, TreeDisambiguation);
}

} // namespace

const FixedCaption &fixedCaption(FixedItem item)
{
    // Checked only by Q_ASSERT, so callers must keep item within 0 to FixedItemCount-1; builds
    // without assertions index the table directly.
    Q_ASSERT(item >= 0 && item < FixedItemCount);
    return kFixed[item];
}

const PaletteCategory &paletteCategory(int category)
{
    // Same precondition for categories: 0 to PaletteCategoryCount-1, enforced only where
    // assertions are compiled in.
    Q_ASSERT(category >= 0 && category < PaletteCategoryCount);
    return kCategories[category];
}

const PaletteRow &paletteRow(int row)
{
    // Same precondition for rows: 0 to PaletteRowCount-1.
    Q_ASSERT(row >= 0 && row < PaletteRowCount);
    return kRows[row];
}

// Picks a column straight from the table, and no translator is consulted. Any value other than
// English yields Chinese.
QString caption(FixedItem item, Language language)
{
    const FixedCaption &c = fixedCaption(item);
    // fromUtf8 because the table literals carry Chinese text and must be decoded as UTF-8.
    return QString::fromUtf8(language == Language::English ? c.english : c.chinese);
}

// Same language rule as caption, applied to a category.
QString categoryCaption(int category, Language language)
{
    const PaletteCategory &c = paletteCategory(category);
    return QString::fromUtf8(language == Language::English ? c.english : c.chinese);
}

// Token plus description. Each description starts with a space, so row 50 gives "MOV (移动字)" in
// Chinese and "MOV (Move word)" in English.
QString rowCaption(int row, Language language)
{
    const PaletteRow &r = paletteRow(row);
    return QString::fromUtf8(r.token)
         + QString::fromUtf8(language == Language::English ? r.englishDescription
                                                            : r.chineseDescription);
}

// The caption for a tree as built: the Chinese text goes through lookUp, so the result follows the
// installed translator rather than a Language argument.
QString builtCaption(FixedItem item)
{
    return lookUp(fixedCaption(item).chinese);
}

// Category counterpart of builtCaption; category 0, for example, looks up "位逻辑".
QString builtCategoryCaption(int category)
{
    return lookUp(paletteCategory(category).chinese);
}

QString builtRowCaption(int row)
{
    const PaletteRow &r = paletteRow(row);
    // Only the arrow symbols and the descriptions are translatable; the other tokens are
    // instruction names and stay as they are.
    const QString token = QString::fromUtf8(r.token);
    // U+2191 and U+2193 are the up and down arrows. Only four rows contain them: "-|↑|-", "-|↓|-",
    // "-↑-" and "-↓-".
    const bool arrow = token.contains(QChar(0x2191)) || token.contains(QChar(0x2193));
    // Example: row 0 gives "-| |-" followed by the looked-up " (常开)". Row 4 looks up "-|↑|-" as
    // well, so a translation may replace that token's arrow too.
    return (arrow ? lookUp(r.token) : token) + lookUp(r.chineseDescription);
}

// Recovers the instruction token from a row caption in either language by taking the text before
// the first space.
QString paletteToken(const QString &caption)
{
    const QString first = caption.section(QLatin1Char(' '), 0, 0);
    // The two tokens that contain a space are cut by the split: "-| |-" to "-|" and "-( )" to
    // "-(". Both are restored whole, so "-( ) (普通输出线圈)" yields "-( )".
    if (first == QLatin1String("-|"))
        return QStringLiteral("-| |-");
    if (first == QLatin1String("-("))
        return QStringLiteral("-( )");
    // Any other first word is the token itself, so "MOVD (Move double word)" gives "MOVD"; a
    // caption with no space comes back whole.
    return first;
}

} // namespace TreeCaptions
