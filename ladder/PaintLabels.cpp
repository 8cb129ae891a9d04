/*
 * Maps instruction codes to the family titles and ordered operand labels shown in function boxes
 * and in the operand dialog. paramLabels takes the low 16 bits of a code and divides them by 50 to
 * pick a family. It translates the family title in the dialog's context, then builds the labels
 * from untranslated literals or from two helper switches. Only labels that pass through translated
 * with the "canvas" disambiguation get the short canvas forms: the pulse-output family and code
 * 10552. Titles are always looked up without a disambiguation. The LadderPaint helpers need no
 * translation: box labels by operand count, a timer's time base and a program name cut from a
 * window caption.
 */
#include "ladder/PaintLabels.h"

#include <QCoreApplication>

namespace {

// Turns UTF-8 literals into QStrings without translation, for register-style labels such as "IN:"
// that every language shows alike; the order and count of the literals are kept.
QStringList plain(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The family titles and the translated labels are the operand dialog's texts: the canvas, the
// dialog and the instruction entry's hints all look them up in its translation context. The
// canvas asks for its labels with the disambiguation "canvas": a box has room for short ones.
const char kLabelContext[] = "QElemEditDlg";
// Passed as the disambiguation only when paramLabels is called for the canvas; a dialog call
// passes nullptr and gets the plain dialog entry.
const char kCanvas[] = "canvas";

// Single lookup in the dialog's context. Callers must pass texts marked with QT_TRANSLATE_NOOP in
// the same context so the translation tools collect them.
QString translated(const char *text, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate(kLabelContext, text, disambiguation);
}

// List form keeps every position, empty strings included, so a caller that lays out operand lines
// by index sees the same number of entries it asked for.
QStringList translated(std::initializer_list<const char *> texts, const char *disambiguation = nullptr)
{
    QStringList out;
    for (const char *t : texts)
        out << translated(t, disambiguation);
    return out;
}

// The box labels the canvas shows in short, where the translation tools find them.
[[maybe_unused]] const char *const kCanvasLabels[][2] = {
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出频率(HZ):", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出脉冲Y:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "占空比(%):", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出脉冲数:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "脉冲参数地址:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "加减速时间(ms):", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "方向Y:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "爬行速度:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "回归速度:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "近点信号X:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "NPS:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "PLS:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "脉冲输出数:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出频率:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出方向Y:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "起始地址:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "平面编号:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "线段数量:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "图形名称:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出脉冲:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "输出方向:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "点数:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "计数器:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "模式选择:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "触发方式:", "canvas"),
    QT_TRANSLATE_NOOP3("QElemEditDlg", "目标值:", "canvas"),
};

// Labels of the pulse-output family, chosen by the low code. Codes grouped in one case share one
// list, e.g. 10501 and 10510. d is forwarded to every lookup here, so on the canvas these labels
// take their short forms. Any other code gives an empty list.
QStringList pulseOutputLabels(int code, const char *d)
{
    switch (code) {
    case 10501: case 10510:
        // The trailing empty entry makes this a three-line list, with a blank third operand line.
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "输出频率(HZ):"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:"), ""}, d);
    case 10502: case 10511:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "输出频率(HZ):"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "占空比(%):"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:")}, d);
    case 10503: case 10512:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "输出频率(HZ):"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲数:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:")}, d);
    case 10504: case 10513:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "脉冲参数地址:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "加减速时间(ms):"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:")}, d);
    case 10505: case 10514: case 10521: case 10522:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "脉冲参数地址:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "加减速时间(ms):"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "方向Y:")}, d);
    case 10506: case 10507:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:")}, d);
    case 10508: case 10509:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "爬行速度:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "回归速度:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "近点信号X:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:")}, d);
    case 10517: case 10518: case 10519: case 10520:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "脉冲输出数:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出频率:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出方向Y:")}, d);
    case 10523: case 10524: case 10527:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "起始地址:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出方向Y:")}, d);
    case 10526:
        // "NPS:" and "PLS:" are the near-point input and the pulse output ZRN names in words:
        // the English names them alike.
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "爬行速度:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "回归速度:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "NPS:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "PLS:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出方向Y:")}, d);
    case 10528: case 10530: case 10531: case 10534: case 10535: case 10536:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "平面编号:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "起始地址:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "线段数量:")}, d);
    case 10532:
        // "S:" also goes through translation, so a translator can change it; it is not among the
        // canvas short forms listed above.
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "图形名称:"), "S:"}, d);
    case 10533:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "平面编号:")}, d);
    case 10537:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "起始地址:")}, d);
    case 10538: case 10540:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "起始地址:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出方向:")}, d);
    case 10539:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "爬行速度:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "回归速度:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出脉冲Y:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "输出方向Y:")}, d);
    case 10541:
        return translated({QT_TRANSLATE_NOOP("QElemEditDlg", "平面编号:"),
                           QT_TRANSLATE_NOOP("QElemEditDlg", "点数:")}, d);
    default:
        return {};
    }
}

// Untranslated labels of the auxiliary-function family, keyed by the full low code. An unlisted
// code in 10600..10649 gives an empty list.
QStringList assistLabels(int code)
{
    switch (code) {
    case 10601: case 10603: case 10610: case 10611: case 10615: case 10616:
        return plain({"IN:", "OUT:"});
    case 10602:
        return plain({"B:", "E:", "P"});
    case 10604: case 10605: case 10606:
        return plain({"IN1:", "IN2:", "OUT:"});
    case 10607: case 10608: case 10609:
        return plain({"S1:", "S2:", "S3:", "D:"});
    case 10612: case 10613: case 10614:
        return plain({"OUT1:", "OUT2:"});
    case 10617:
        return plain({"S:", "N1:", "N2:", "D:", "N3"});
    case 10618: case 10619:
        return plain({"S:", "D:", "N:"});
    default:
        return {};
    }
}

} // namespace

// labels is cleared before the switch, so a family without labels always ends with none. title is
// written only in a listed family. Example: code 0x12345 has low 9029, family 180, which is not
// listed, so title keeps its old value.
void paramLabels(QStringList &labels, QString &title, int code, LabelUse use)
{
    const char *d = use == LabelUse::Canvas ? kCanvas : nullptr;
    labels.clear();
    // The high 16 bits are ignored: 0x10000 | 9653 and 9653 give the same result.
    const int low = code & 0xFFFF;
    // Each family spans 50 codes. Example: 9653 / 50 = 193, so 9650..9699 are the coil family.
    switch (low / 50) {
    case 4:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "比较指令"));
        labels = plain({"IN1:", "IN2:", ""});
        break;
    case 193:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "输出线圈"));
        // Within the coil family only 9653..9656 carry operands; the other coils get the title and
        // no labels.
        if (low >= 9653 && low <= 9656)
            labels = plain({"BIT:", "N:", ""});
        break;
    case 196:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "转换指令"));
        labels = plain({"IN:", "OUT:", ""});
        break;
    case 197:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "逻辑运算"));
        labels = (low == 9851 || low == 9852) ? plain({"IN:", "OUT:"})
                                              : plain({"IN1:", "IN2:", "OUT:"});
        break;
    case 198:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "传送指令"));
        labels = (low == 9904 || low == 9905) ? plain({"S:", "D:", "N:"}) : plain({"S:", "D:"});
        break;
    case 199:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "浮点数计算"));
        labels = ((low >= 9951 && low <= 9954) || low == 9962) ? plain({"IN1:", "IN2:", "OUT:"})
                                              : plain({"IN:", "OUT:"});
        break;
    case 200:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "整数计算"));
        labels = (low >= 10011 && low <= 10016) ? plain({"IN:", "OUT:"})
                                                : plain({"IN1:", "IN2:", "OUT:"});
        break;
    case 201:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "定时器"));
        labels = plain({"T:", "SV:", ""});
        break;
    case 202:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "计数器"));
        labels = plain({"C:", "SV:", ""});
        break;
    case 204:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "程序控制"));
        // Family 204 is 10200..10249. The leading empty entries put the single operand on the
        // third line; other codes in the family get the title only.
        switch (low) {
        case 10201: labels = plain({"", "", "CNT:"}); break;
        case 10203: labels = plain({"", "", "LBL:"}); break;
        case 10204: case 10208: labels = plain({"", "", "L:"}); break;
        case 10207: labels = plain({"ID:", "N:", "TIME:"}); break;
        case 10210: labels = plain({"", "", "S:"}); break;
        default: break;
        }
        break;
    case 205:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "移位指令"));
        labels = (low == 10259 || low == 10260) ? plain({"S:", "D:", "N1:", "N2:"})
                                                : plain({"S:", "N:", "D:"});
        break;
    case 206:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "中断指令"));
        labels = plain({"INT:", "", "EVNT:"});
        break;
    case 207:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "实时时钟"));
        labels = plain({"", "", "T:"});
        break;
    // Family 210 (10500..10549) takes its labels from pulseOutputLabels with the canvas
    // disambiguation d.
    case 210:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "输出线圈"));
        labels = pulseOutputLabels(low, d);
        break;
    case 211:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "高速指令"));
        // 10551 looks up "C:" and "SV:" without d, then appends an empty third entry to match the
        // three-line timer and counter layout.
        if (low == 10551)
            labels = translated({"C:", "SV:"}) << QString();
        else if (low == 10552)
            labels = translated({QT_TRANSLATE_NOOP("QElemEditDlg", "计数器:"),
                                 QT_TRANSLATE_NOOP("QElemEditDlg", "模式选择:"),
                                 QT_TRANSLATE_NOOP("QElemEditDlg", "触发方式:"),
                                 QT_TRANSLATE_NOOP("QElemEditDlg", "目标值:")}, d);
        else if (low == 10553)
            labels = plain({"C:", "Nodes:"});
        break;
    case 212:
        title = translated(QT_TRANSLATE_NOOP("QElemEditDlg", "辅助功能指令"));
        labels = assistLabels(low);
        break;
    default:
        break;
    }
}

namespace LadderPaint {

// The list depends mainly on operandCount; the code only picks a variant. Example: code 10613 with
// 2 operands gives "O1:", "O2:", and any other code gives "I:", "O:". Counts 4 and 5 ignore the
// code.
QStringList assistBoxLabels(int code, int operandCount)
{
    const int low = code & 0xFFFF;
    switch (operandCount) {
    case 2:
        if (low >= 10612 && low <= 10614)
            return plain({"O1:", "O2:"});
        return plain({"I:", "O:"});
    case 3:
        if (low == 10602)
            return plain({"B:", "E:", "P:"});
        if (low == 10618 || low == 10619)
            return plain({"S:", "D:", "N:"});
        return plain({"I1:", "I2:", "O:"});
    case 4:
        return plain({"S1:", "S2:", "S3:", "D:"});
    case 5:
        return plain({"S:", "N1:", "N2:", "D:", "N3:"});
    default:
        return {};
    }
}

// Thresholds apply in order: 0..199 gives 100ms, 200..249 gives 10ms, 250..255 gives 1ms. Example:
// 249 gives "10ms", 250 gives "1ms", 256 gives an empty string. A negative number falls in the
// first range.
QString timerTimeBase(int timerNumber)
{
    if (timerNumber < 200)
        return QStringLiteral("100ms");
    if (timerNumber < 250)
        return QStringLiteral("10ms");
    if (timerNumber <= 255)
        return QStringLiteral("1ms");
    return QString();
}

// Cuts at the last '(', so "Main(a)(b)" becomes "Main(a)". A caption without '(' comes back whole.
// Nothing is trimmed, so "Main (x)" keeps its trailing space.
QString programNameOfCaption(const QString &caption)
{
    const int cut = int(caption.lastIndexOf(QLatin1Char('(')));
    return cut < 0 ? caption : caption.left(cut);
}

} // namespace LadderPaint
