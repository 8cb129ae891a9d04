/*
 * Builds, once per run, the fixed notes for the D and M system registers into g_systemRegNotes.
 * Each table entry is a run of addresses that share one translatable text. buildRows expands every
 * run into one ElemCommentEntry per address, fills any %1 marker with a number for that row, and
 * flags the two-register D values. initSystemRegisterNotes appends the D group, then the M group,
 * and clears their use counts.
 */
#include "common/SystemRegisterNotes.h"

#include "common/GraphIOElemVar.h"
#include "common/InitialConfigurationFile.h"

namespace {

// A run of consecutive addresses sharing one note. With a "%1" in the text, the marker is
// replaced by first + offset of the row, written in the given base.
struct NoteRun
{
    quint16 address;
    // This is the number of rows produced, so the last address is address + (count - 1) * step.
    quint16 count;
    const char *text;
    int first;       // number for the first row's %1
    int base;        // 8 or 10
    quint16 step;    // address step between rows
};

// For example, {8060, 16, ..., 0, 8, 1} gives addresses 8060 to 8075, with %1 running from 0 to 17
// in base 8, so the ninth row reads 10.
const NoteRun kDNotes[] = {
    {5952, 16, QT_TRANSLATE_NOOP("QObject", "系统使用寄存器(readonly)"), 0, 10, 1},
    {8060, 16, QT_TRANSLATE_NOOP("QObject", "X%1滤波时间(0~32767ms)"), 0, 8, 1},
    {8076, 4, QT_TRANSLATE_NOOP("QObject", "Y%1原点回归加减速时间"), 0, 10, 1},
    {8092, 4, QT_TRANSLATE_NOOP("QObject", "Y%1绝对,相对定位指令的加减速时间"), 0, 10, 1},
    {8108, 4, QT_TRANSLATE_NOOP("QObject", "Y%1出错脉冲段编号(用于多段脉冲-readonly)"), 0, 10, 1},
    {8124, 4, QT_TRANSLATE_NOOP("QObject", "Y%1当前段脉冲(用于多段脉冲-readonly)"), 0, 10, 1},
    {8140, 4, QT_TRANSLATE_NOOP("QObject", "Y%1的32位脉冲累积计数"), 0, 10, 2},
    {8173, 2, QT_TRANSLATE_NOOP("QObject", "中断定时器%1设定值,设定值范围1~32767ms"), 0, 10, 1},
    {8175, 1, QT_TRANSLATE_NOOP("QObject", "扫描周期(readonly)"), 0, 10, 1},
    {8176, 1, QT_TRANSLATE_NOOP("QObject", "ERROR状态错误编号(readonly)"), 0, 10, 1},
    {8177, 1, QT_TRANSLATE_NOOP("QObject", "越界操作码编号(readonly)"), 0, 10, 1},
};

// Runs may share one text with different first numbers: 8051 and 8052 get %1 of 1 and 2, while
// 8054 gets 4, so the marker follows first and not the address.
const NoteRun kMNotes[] = {
    {7488, 16, QT_TRANSLATE_NOOP("QObject", "系统使用寄存器(readonly)"), 0, 10, 1},
    {8051, 2, QT_TRANSLATE_NOOP("QObject", "高速计数器C25%1倍频设置(1-四倍频,0-一倍频)"), 1, 10, 1},
    {8054, 1, QT_TRANSLATE_NOOP("QObject", "高速计数器C25%1倍频设置(1-四倍频,0-一倍频)"), 4, 10, 1},
    {8070, 4, QT_TRANSLATE_NOOP("QObject", "Y%1是否忽略错误,继续发送脉冲,默认忽略为0;停止脉冲输出为1"), 0, 10, 1},
    {8086, 4, QT_TRANSLATE_NOOP("QObject", "Y%1检查每段用户设置脉冲个数和频率是否正确(readonly)"), 0, 10, 1},
    {8102, 4, QT_TRANSLATE_NOOP("QObject", "Y%1脉冲方向,正方向为1(readonly)"), 0, 10, 1},
    {8118, 4, QT_TRANSLATE_NOOP("QObject", "Y%1脉冲累积溢出标记,溢出为1(readonly)"), 0, 10, 1},
    {8134, 4, QT_TRANSLATE_NOOP("QObject", "Y%1脉冲正在输出(readonly)"), 0, 10, 1},
    {8150, 1, QT_TRANSLATE_NOOP("QObject", "第一个扫描周期接通,接通一个扫描周期(readonly)"), 0, 10, 1},
    {8151, 1, QT_TRANSLATE_NOOP("QObject", "程序运行时闭合(readonly)"), 0, 10, 1},
    {8152, 1, QT_TRANSLATE_NOOP("QObject", "程序运行时断开(readonly)"), 0, 10, 1},
    {8153, 1, QT_TRANSLATE_NOOP("QObject", "RTC电池电压低(readonly)"), 0, 10, 1},
    {8154, 1, QT_TRANSLATE_NOOP("QObject", "DC24V故障(readonly)"), 0, 10, 1},
    {8155, 1, QT_TRANSLATE_NOOP("QObject", "IO配置错误(readonly)"), 0, 10, 1},
    {8156, 1, QT_TRANSLATE_NOOP("QObject", "PLC硬件错误(readonly)"), 0, 10, 1},
    {8157, 1, QT_TRANSLATE_NOOP("QObject", "输出刷新错误(readonly)"), 0, 10, 1},
    {8158, 1, QT_TRANSLATE_NOOP("QObject", "10ms时钟脉冲输出(readonly)"), 0, 10, 1},
    {8159, 1, QT_TRANSLATE_NOOP("QObject", "100ms时钟脉冲输出(readonly)"), 0, 10, 1},
    {8160, 1, QT_TRANSLATE_NOOP("QObject", "1sec时钟脉冲输出(readonly)"), 0, 10, 1},
    {8161, 1, QT_TRANSLATE_NOOP("QObject", "1min时钟脉冲输出(readonly)"), 0, 10, 1},
    {8162, 1, QT_TRANSLATE_NOOP("QObject", "非锁存区内存全部清除"), 0, 10, 1},
    {8163, 1, QT_TRANSLATE_NOOP("QObject", "锁存区内存全部清除"), 0, 10, 1},
    {8164, 1, QT_TRANSLATE_NOOP("QObject", "所有输出禁止"), 0, 10, 1},
    {8165, 1, QT_TRANSLATE_NOOP("QObject", "位移动指令方向指示(readonly)"), 0, 10, 1},
    {8166, 1, QT_TRANSLATE_NOOP("QObject", "移位指令溢出位(readonly)"), 0, 10, 1},
    {8167, 1, QT_TRANSLATE_NOOP("QObject", "移位指令零标志(readonly)"), 0, 10, 1},
    {8168, 1, QT_TRANSLATE_NOOP("QObject", "BCD转换错误标记(readonly)"), 0, 10, 1},
    {8169, 1, QT_TRANSLATE_NOOP("QObject", "运算结果溢出(readonly)"), 0, 10, 1},
    {8170, 1, QT_TRANSLATE_NOOP("QObject", "运算负结果(readonly)"), 0, 10, 1},
    {8171, 1, QT_TRANSLATE_NOOP("QObject", "运算结果为零(readonly)"), 0, 10, 1},
    {8172, 1, QT_TRANSLATE_NOOP("QObject", "除数为零(readonly)"), 0, 10, 1},
    {8173, 1, QT_TRANSLATE_NOOP("QObject", "偏移地址越界(readonly)"), 0, 10, 1},
    {8174, 1, QT_TRANSLATE_NOOP("QObject", "错误状态(readonly)"), 0, 10, 1},
    {8175, 1, QT_TRANSLATE_NOOP("QObject", "运行状态(readonly)"), 0, 10, 1},
    {8176, 1, QT_TRANSLATE_NOOP("QObject", "COM0正在发送(readonly)"), 0, 10, 1},
    {8177, 1, QT_TRANSLATE_NOOP("QObject", "COM1正在发送(readonly)"), 0, 10, 1},
    {8178, 1, QT_TRANSLATE_NOOP("QObject", "COM0正在接收(readonly)"), 0, 10, 1},
    {8179, 1, QT_TRANSLATE_NOOP("QObject", "COM1正在接收(readonly)"), 0, 10, 1},
    {8180, 1, QT_TRANSLATE_NOOP("QObject", "COM0发送完成"), 0, 10, 1},
    {8181, 1, QT_TRANSLATE_NOOP("QObject", "COM1发送完成"), 0, 10, 1},
    {8182, 1, QT_TRANSLATE_NOOP("QObject", "COM0接收完成"), 0, 10, 1},
    {8183, 1, QT_TRANSLATE_NOOP("QObject", "COM1接收完成"), 0, 10, 1},
};

// D8140..D8146 hold 32-bit values spanning two registers.
bool is32BitNote(qint32 kind, quint16 address)
{
    // Only even D addresses from 8140 to 8146 qualify, which matches the step-2 run at 8140 whose
    // four rows are 8140, 8142, 8144 and 8146; no M row is flagged.
    return kind == REG_D && address >= 8140 && address <= 8146 && (address % 2) == 0;
}

template <size_t N>
QVector<ElemCommentEntry> buildRows(qint32 kind, const NoteRun (&runs)[N])
{
    // Rows come out in table order, and each run comes out in ascending address.
    QVector<ElemCommentEntry> rows;
    for (const NoteRun &run : runs) {
        // Each text is translated once per run under the "QObject" context that the tables were
        // marked with, and because the notes are built only once, the language active at the first
        // call is the one kept.
        const QString text = QObject::tr(run.text);
        for (quint16 i = 0; i < run.count; ++i) {
            ElemCommentEntry row;
            // With step 2 and i = 3, the row lands at the run's address + 6.
            row.address = quint16(run.address + i * run.step);
            // Every row built here carries systemNote 1.
            row.systemNote = 1;
            row.is32Bit = is32BitNote(kind, row.address) ? 1 : 0;
            // arg is called only when the marker is present, so texts without one are kept exactly
            // as they are.
            row.comment = text.contains(QLatin1String("%1"))
                    ? text.arg(QString::number(run.first + i, run.base))
                    : text;
            rows.append(row);
        }
    }
    return rows;
}

} // namespace

void InitialConfigurationFile::initSystemRegisterNotes()
{
    if (!g_systemRegNotes.isEmpty())
        return; // built once per run: every main window made in the process shares them
    // D rows form the first group and M rows the second.
    g_systemRegNotes.append(ElemCommentGroup{REG_D, buildRows(REG_D, kDNotes)});
    g_systemRegNotes.append(ElemCommentGroup{REG_M, buildRows(REG_M, kMNotes)});
    // The notes count no uses of their own.
    for (ElemCommentGroup &group : g_systemRegNotes)
        for (ElemCommentEntry &row : group.rows)
            row.useCount = 0;
}
