/*
 * Turns instruction names into the operand hint lines shown in the instruction entry, and writes
 * the hint file those lines come from. The file's lines are read into the global map (title first,
 * then one line per typed operand), and shownInstructionHints translates each line on the way out.
 * The document writer builds titles as name, two spaces and family, which is the same separator
 * shownHintLine splits on. Reading and writing must keep that layout in step.
 */
#include "editor/InstructionHints.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QObject>
#include <QXmlStreamWriter>

#include <memory>

#include "common/InstructionCodes.h"
#include "editor/TypedInstruction.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/PaintLabels.h"

QMap<QString, QStringList> g_instructionHints;

QStringList instructionHints(const QString &name)
{
    return g_instructionHints.value(name);
}

namespace {

// A label of the label table, without its colon, as the operand dialog translates it.
QString shownLabel(const QString &label)
{
    // Label-table keys carry a trailing colon, so the colon is added before the lookup and removed
    // from the result.
    const QByteArray withColon = (label + QLatin1Char(':')).toUtf8();
    QString shown = QCoreApplication::translate("QElemEditDlg", withColon.constData());
    if (shown.endsWith(QLatin1Char(':')))
        shown.chop(1);
    return shown;
}

QString shownHintLine(const QString &line, bool title)
{
    // QT_TRANSLATE_NOOP only marks the string for translation and yields the untranslated source.
    // That source is what the hint file holds, so it serves both for matching the line and for the
    // tr() call below.
    static const char *const numbered = QT_TRANSLATE_NOOP("QObject", "操作数%1");
    if (title) {
        // A title is split at the first double space: the name to its left stays as written, and
        // only the family text to its right is translated.
        const int gap = line.indexOf(QStringLiteral("  "));
        if (gap < 0)
            return line;
        const QString family = line.mid(gap + 2);
        const QString shown = family == QStringLiteral("触点指令")
            ? QObject::tr("触点指令")
            : QCoreApplication::translate("QElemEditDlg", family.toUtf8().constData());
        return line.left(gap + 2) + shown;
    }
    // The prefix is the pattern's text before "%". A line made of that prefix followed by digits,
    // for example the prefix then "2", gives number 2 and is re-rendered with tr(numbered).arg(2).
    // Any other operand line is treated as a label.
    const QString prefix = QString::fromUtf8(numbered).section(QLatin1Char('%'), 0, 0);
    bool isNumber = false;
    const int number = line.startsWith(prefix) ? line.mid(prefix.size()).toInt(&isNumber) : 0;
    if (isNumber)
        return QObject::tr(numbered).arg(number);
    return shownLabel(line);
}

} // namespace

QStringList shownInstructionHints(const QString &name)
{
    QStringList lines = instructionHints(name);
    for (int i = 0; i < lines.size(); ++i)
        lines[i] = shownHintLine(lines.at(i), i == 0);
    return lines;
}

QString instructionHintFileName()
{
    return QStringLiteral("ZelInstructionAddr.xml");
}

HintFileResult readInstructionHintFile(const QString &path, QMap<QString, QStringList> &hints)
{
    QFile file(path);
    // Existence is checked first so that a file that is absent (Missing) is told apart from one
    // that exists but cannot be opened (Unreadable).
    if (!file.exists())
        return HintFileResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return HintFileResult::Unreadable;
    const QByteArray content = file.readAll();
    file.close();

    QDomDocument document;
    if (!document.setContent(content))
        return HintFileResult::Read;
    const QDomNodeList entries = document.elementsByTagName(QStringLiteral("Instruction"));
    for (int i = 0; i < entries.size(); ++i) {
        const QDomElement entry = entries.at(i).toElement();
        QStringList lines;
        for (QDomNode child = entry.firstChild(); !child.isNull(); child = child.nextSibling())
            lines << (child.isElement() ? child.toElement().text() : QString());
        hints.insert(entry.attribute(QStringLiteral("Name")), lines);
    }
    return HintFileResult::Read;
}

namespace {

// The operand lines of a box: its labels without the colon, empty labels left out; operands
// beyond the labels are named by their kind of use.
QStringList operandLines(int code, int typed, QString *family)
{
    QStringList labels;
    paramLabels(labels, *family, code);
    QStringList lines;
    for (QString label : std::as_const(labels)) {
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        if (!label.isEmpty())
            lines << label;
    }
    // Operands that have no label are padded with "BIT" for contacts and coils, or with the
    // numbered pattern counted from 1. For example, with one label and three typed operands the
    // lines become the label, then numbered operands 2 and 3.
    const bool bitOperand = typeCodeOf(code) == ELEM_BITLOGICAL || typeCodeOf(code) == ELEM_COIL;
    while (lines.size() < typed) {
        lines << (bitOperand ? QStringLiteral("BIT")
                             : QObject::tr("操作数%1").arg(lines.size() + 1));
    }
    // When there are more labels than typed operands, the list is cut to the typed count.
    lines = lines.mid(0, typed);
    if (typeCodeOf(code) == ELEM_BITLOGICAL)
        *family = QObject::tr("触点指令");
    return lines;
}

} // namespace

QByteArray instructionHintsDocument()
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeComment(QStringLiteral(" Operand hints of the instruction entry: a title line, then"
                                    " one line per typed operand. "));
    xml.writeStartElement(QStringLiteral("Instructions"));
    const OrderMap &map = standardOrderMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QString &name = it.key();
        // Names that are empty or do not start with a letter are skipped, so only mnemonics get
        // entries.
        if (name.isEmpty() || !name.at(0).isLetter())
            continue; // contact and coil symbols are chosen, not typed
        std::unique_ptr<GraphIOElemBase> cell(
            createCellForCode(it.value(), name, 0, 0, nullptr));
        if (!cell)
            continue;
        // A throwaway cell is built only to learn how many variables the box has. The unique_ptr
        // deletes it at the end of each iteration.
        const int typed = typedOperandCount(it.value(), cell->elemVars.size());
        QString family;
        const QStringList lines = operandLines(it.value(), typed, &family);
        xml.writeStartElement(QStringLiteral("Instruction"));
        xml.writeAttribute(QStringLiteral("Name"), name);
        // The two spaces are the separator that shownHintLine looks for when it splits a title.
        xml.writeTextElement(QStringLiteral("Title"),
                             family.isEmpty() ? name : name + QStringLiteral("  ") + family);
        for (const QString &line : lines)
            xml.writeTextElement(QStringLiteral("Operand"), line);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
