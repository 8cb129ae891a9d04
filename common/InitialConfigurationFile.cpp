/*
 * Fills the global PLC error-message map and the withheld-motion opcode list from fixed tables,
 * and looks up a message by error number. Both builders are static and fill only an empty
 * container, so calls after the first leave the first result in place. The messages are translated
 * when the map is filled, so a language loaded afterwards does not reach the map.
 */
#include "common/InitialConfigurationFile.h"

namespace {
// One row of the error table: an error number and its source text, marked for translation under
// the InitialConfigurationFile context, which is the context tr() in this class looks up.
struct ErrorText { quint16 code; const char *text; };

// 64 rows, for numbers 0 to 45 and 50 to 67. Numbers 46 to 49 have no text, so plcErrorMessage()
// returns an empty string for them. Row order does not matter because the map sorts by number.
const ErrorText kErrorTexts[] = {
    {0, QT_TRANSLATE_NOOP("InitialConfigurationFile", "PLC正常运行")},
    {1, QT_TRANSLATE_NOOP("InitialConfigurationFile", "主程序操作码越界")},
    {2, QT_TRANSLATE_NOOP("InitialConfigurationFile", "主程序操作数个数越界")},
    {3, QT_TRANSLATE_NOOP("InitialConfigurationFile", "主程序操作数类型越界")},
    {4, QT_TRANSLATE_NOOP("InitialConfigurationFile", "主程序VZ地址越界")},
    {5, QT_TRANSLATE_NOOP("InitialConfigurationFile", "子程序操作码越界")},
    {6, QT_TRANSLATE_NOOP("InitialConfigurationFile", "子程序操作数个数越界")},
    {7, QT_TRANSLATE_NOOP("InitialConfigurationFile", "子程序操作数类型越界")},
    {8, QT_TRANSLATE_NOOP("InitialConfigurationFile", "子程序VZ地址越界")},
    {9, QT_TRANSLATE_NOOP("InitialConfigurationFile", "FOR嵌套层数超限")},
    {10, QT_TRANSLATE_NOOP("InitialConfigurationFile", "用户程序区越界")},
    {11, QT_TRANSLATE_NOOP("InitialConfigurationFile", "子程序调用层数超限")},
    {12, QT_TRANSLATE_NOOP("InitialConfigurationFile", "串口下载超时")},
    {13, QT_TRANSLATE_NOOP("InitialConfigurationFile", "USB下载超时")},
    {14, QT_TRANSLATE_NOOP("InitialConfigurationFile", "堆栈深度超限")},
    {15, QT_TRANSLATE_NOOP("InitialConfigurationFile", "用户程序为空")},
    {16, QT_TRANSLATE_NOOP("InitialConfigurationFile", "掉电保持区数据异常")},
    {17, QT_TRANSLATE_NOOP("InitialConfigurationFile", "SFC状态编号超限")},
    {18, QT_TRANSLATE_NOOP("InitialConfigurationFile", "SFC处理状态数超限")},
    {19, QT_TRANSLATE_NOOP("InitialConfigurationFile", "子程序编号超限")},
    {20, QT_TRANSLATE_NOOP("InitialConfigurationFile", "上升沿指令数量超限")},
    {21, QT_TRANSLATE_NOOP("InitialConfigurationFile", "下降沿指令数量超限")},
    {22, QT_TRANSLATE_NOOP("InitialConfigurationFile", "块传送数量超限")},
    {23, QT_TRANSLATE_NOOP("InitialConfigurationFile", "脉冲段落数超限")},
    {24, QT_TRANSLATE_NOOP("InitialConfigurationFile", "第一段最大脉冲频率小于默认起始频率")},
    {25, QT_TRANSLATE_NOOP("InitialConfigurationFile", "频率小于下限")},
    {26, QT_TRANSLATE_NOOP("InitialConfigurationFile", "单段脉冲数小于下限")},
    {27, QT_TRANSLATE_NOOP("InitialConfigurationFile", "加减速时间小于下限")},
    {28, QT_TRANSLATE_NOOP("InitialConfigurationFile", "参数不满足加减速要求")},
    {29, QT_TRANSLATE_NOOP("InitialConfigurationFile", "最后一段不满足加减速要求")},
    {30, QT_TRANSLATE_NOOP("InitialConfigurationFile", "FPGA加载固件超时")},
    {31, QT_TRANSLATE_NOOP("InitialConfigurationFile", "EPCS4校验ID错误")},
    {32, QT_TRANSLATE_NOOP("InitialConfigurationFile", "EPCS4擦除错误")},
    {33, QT_TRANSLATE_NOOP("InitialConfigurationFile", "EPCS4固件更新超时")},
    {34, QT_TRANSLATE_NOOP("InitialConfigurationFile", "EPCS4更新数据包错误")},
    {35, QT_TRANSLATE_NOOP("InitialConfigurationFile", "FPGA应答校验错误")},
    {36, QT_TRANSLATE_NOOP("InitialConfigurationFile", "插补参数错误")},
    {37, QT_TRANSLATE_NOOP("InitialConfigurationFile", "插补图元类型错误")},
    {38, QT_TRANSLATE_NOOP("InitialConfigurationFile", "插补速度错误(0或者过大)")},
    {39, QT_TRANSLATE_NOOP("InitialConfigurationFile", "终点坐标错误,移动量不能为零")},
    {40, QT_TRANSLATE_NOOP("InitialConfigurationFile", "圆弧插补半径错误")},
    {41, QT_TRANSLATE_NOOP("InitialConfigurationFile", "即将越界")},
    {42, QT_TRANSLATE_NOOP("InitialConfigurationFile", "不满足加减速合法性要求")},
    {43, QT_TRANSLATE_NOOP("InitialConfigurationFile", "圆弧弓高误差过大")},
    {44, QT_TRANSLATE_NOOP("InitialConfigurationFile", "超过最大脉冲频率")},
    {45, QT_TRANSLATE_NOOP("InitialConfigurationFile", "凸轮数据错误")},
    {50, QT_TRANSLATE_NOOP("InitialConfigurationFile", "梯形图程序超出容量限制")},
    {51, QT_TRANSLATE_NOOP("InitialConfigurationFile", "注释大小超出容量限制")},
    {52, QT_TRANSLATE_NOOP("InitialConfigurationFile", "软元件初始化表超出容量限制")},
    {53, QT_TRANSLATE_NOOP("InitialConfigurationFile", "配置大小超出容量限制")},
    {54, QT_TRANSLATE_NOOP("InitialConfigurationFile", "函数功能块超出容量限制")},
    {55, QT_TRANSLATE_NOOP("InitialConfigurationFile", "请重新下载梯形图")},
    {56, QT_TRANSLATE_NOOP("InitialConfigurationFile", "扩展模块应答错误")},
    {57, QT_TRANSLATE_NOOP("InitialConfigurationFile", "扩展模块参数错误")},
    {58, QT_TRANSLATE_NOOP("InitialConfigurationFile", "偏移地址越界或合成位数不合法")},
    {59, QT_TRANSLATE_NOOP("InitialConfigurationFile", "CAD图形导入用FLASH握手错误")},
    {60, QT_TRANSLATE_NOOP("InitialConfigurationFile", "加密错误")},
    {61, QT_TRANSLATE_NOOP("InitialConfigurationFile", "该型号软元件表需与梯形图同时下载")},
    {62, QT_TRANSLATE_NOOP("InitialConfigurationFile", "该型号注释表需与梯形图同时下载")},
    {63, QT_TRANSLATE_NOOP("InitialConfigurationFile", "高速计数器中断目标值设置不合理")},
    {64, QT_TRANSLATE_NOOP("InitialConfigurationFile", "CADflash读写错误")},
    {65, QT_TRANSLATE_NOOP("InitialConfigurationFile", "CADflash下载图形通信包错误")},
    {66, QT_TRANSLATE_NOOP("InitialConfigurationFile", "图形数据读取错误")},
    {67, QT_TRANSLATE_NOOP("InitialConfigurationFile", "样条插补错误")},
};

// Key-point pulse output; the only motion instruction withheld.
const qint32 kWithheldMotionOpcodes[] = {243};
} // namespace

// Each source text goes through tr() at the moment of the call, so the map holds the language that
// is loaded then.
void InitialConfigurationFile::initPlcErrorMessages()
{
    // Any entry counts as filled, so a map that already holds even one number is left unchanged.
    if (!g_plcErrorMessages.isEmpty())
        return;
    // A repeated code would keep its last text, since insert replaces. The table has no repeats.
    for (const ErrorText &e : kErrorTexts)
        g_plcErrorMessages.insert(e.code, tr(e.text));
}

// With its single table entry, the list ends up as {243}.
void InitialConfigurationFile::initMotionTypeList()
{
    // Only an empty list is filled, so later calls add no duplicates.
    if (!g_motionTypeList.isEmpty())
        return;
    for (qint32 op : kWithheldMotionOpcodes)
        g_motionTypeList.append(op);
}

// QMap::value returns a default QString for a missing number and, unlike operator[], inserts
// nothing. Before initPlcErrorMessages() runs, every number gives an empty text.
QString plcErrorMessage(quint16 code)
{
    return g_plcErrorMessages.value(code);
}
