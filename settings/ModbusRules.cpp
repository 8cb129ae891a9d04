/*
 * Holds the eight Modbus function codes in one static table and checks what the user types for
 * commands and tables. The lookups map between combo index, code and texts by scanning that table.
 * checkModbusCommand turns the dialog fields into a command, stops at the first field refused and
 * reports that field with its warning. The warnings are returned as their untranslated source
 * texts, marked for extraction under the context named with each.
 */
#include "settings/ModbusRules.h"

#include <QCoreApplication>

#include "common/AddrCheckBinder.h"
#include "common/GraphIOElemVar.h"

namespace {

// Bit writes leave out X and word writes leave out AI. Those kinds appear only in the read lists,
// so a write code refuses them as its master element.
const QVector<qint32> kBitReadKinds{REG_X, REG_Y, REG_M, REG_S, REG_C, REG_T};
const QVector<qint32> kWordReadKinds{REG_AI, REG_AO, REG_D, REG_V, REG_Z, REG_CV, REG_TV};
const QVector<qint32> kBitWriteKinds{REG_Y, REG_M, REG_S, REG_C, REG_T};
const QVector<qint32> kWordWriteKinds{REG_AO, REG_D, REG_V, REG_Z, REG_CV, REG_TV};

// A whole decimal integer (optional sign) in 0..65535.
bool readUnsigned16(const QString& text, quint16* value)
{
    bool ok = false;
    // "70000" parses but exceeds 0xFFFF and fails, "-1" fails, and "+12" gives 12.
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0xFFFF)
        return false;
    *value = quint16(v);
    return true;
}

ModbusCommandCheck refused(ModbusEntryField field, const QString& message)
{
    ModbusCommandCheck check;
    check.field = field;
    check.message = message;
    return check;
}

} // namespace

const QVector<ModbusFunctionCode>& modbusFunctionCodes()
{
    // The table is built on the first call and kept until program exit, so the pointers
    // modbusFunctionCode returns into it stay valid.
    static const QVector<ModbusFunctionCode> codes{
        {0, 1, QStringLiteral("0x01 (读位)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "读线圈")), kBitReadKinds, false},
        {1, 2, QStringLiteral("0x02 (读位)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "读离散量输入")), kBitReadKinds, false},
        {2, 3, QStringLiteral("0x03 (读字)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "读保持寄存器")), kWordReadKinds, false},
        {3, 4, QStringLiteral("0x04 (读字)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "读输入寄存器")), kWordReadKinds, false},
        {4, 5, QStringLiteral("0x05 (写位)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "写单个线圈")), kBitWriteKinds, true},
        {5, 6, QStringLiteral("0x06 (写字)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "写单个寄存器")), kWordWriteKinds, true},
        {6, 15, QStringLiteral("0x0F (写多位)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "写多个线圈")), kBitWriteKinds, false},
        {7, 16, QStringLiteral("0x10 (写多字)"), QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "写多个寄存器")), kWordWriteKinds, false},
    };
    return codes;
}

const ModbusFunctionCode* modbusFunctionCode(int code)
{
    for (const ModbusFunctionCode& c : modbusFunctionCodes()) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

int modbusFunctionCodeOfIndex(int index)
{
    const QVector<ModbusFunctionCode>& codes = modbusFunctionCodes();
    return index >= 0 && index < codes.size() ? codes.at(index).code : -1;
}

int modbusIndexOfFunctionCode(int code)
{
    const ModbusFunctionCode* c = modbusFunctionCode(code);
    // Index 0 is the entry of code 1, so an unknown stored code selects the 0x01 item.
    return c ? c->comboIndex : 0;
}

QString modbusCommandText(int code)
{
    const ModbusFunctionCode* c = modbusFunctionCode(code);
    return c ? c->commandText : QStringLiteral("ERROR");
}

QString modbusKindWord(int code)
{
    switch (code) {
    case 1: case 2: case 5: case 15:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "位"));
    case 3: case 4: case 6: case 16:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "字"));
    default:
        return QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "字/位"));
    }
}

QString modbusKindMismatchText(int code, int kind)
{
    const ModbusFunctionCode* c = modbusFunctionCode(code);
    // A code outside the eight has no entry, so every kind mismatches and the answer is the kind
    // word "字/位".
    if (c && c->masterKinds.contains(kind))
        return QString();
    return modbusKindWord(code);
}

ModbusCommandCheck checkModbusCommand(const ModbusCommandEntry& entry)
{
    // An index outside 0..7 gives -1, which has no entry. The length is then read from its field,
    // and the kind check refuses the master element.
    const int code = modbusFunctionCodeOfIndex(entry.comboIndex);
    ModbusCommand command;

    if (!readUnsigned16(entry.slaveAddressText, &command.slaveAddress))
        return refused(ModbusEntryField::SlaveAddress, QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "从站地址输入有误！")));

    const ModbusFunctionCode* info = modbusFunctionCode(code);
    // Codes 5 and 6 ignore the length field whatever it holds, even text readUnsigned16 would
    // refuse.
    if (info && info->fixedLength)
        command.length = 1;
    else if (!readUnsigned16(entry.lengthText, &command.length))
        return refused(ModbusEntryField::Length, QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "数据长度输入有误！")));

    // The library upper-cases the text it is given, so it parses a copy.
    stGraphIOElemVar master;
    QString text = entry.masterElementText;
    // With no address library loaded, the master element is refused as unreadable.
    if (!g_pStrToAddr || !g_pStrToAddr(&master, &text, false))
        return refused(ModbusEntryField::MasterElement, QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "主站地址输入错误！")));

    // For example, code 3 with an X operand: kWordReadKinds lacks REG_X, so the kind word is "字"
    // and fills %1 of the warning.
    const QString word = modbusKindMismatchText(code, master.eRegType);
    if (!word.isEmpty()) {
        ModbusCommandCheck check = refused(ModbusEntryField::MasterElement,
                                           QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusElemDlg", "请输入%1类型寄存器！")).arg(word));
        check.kindWord = word;
        check.master = master;
        return check;
    }

    command.functionCode = quint8(code); // a code of the eight: any other has no master kinds
    // The spin-box value is clamped before narrowing, so 300 becomes 255 rather than wrapping to
    // 44.
    command.station = quint8(qBound(0, entry.station, 255));
    // This upper-cases the user's own text, not the copy the library parsed.
    command.masterElement = entry.masterElementText.toUpper();
    ModbusCommandCheck check;
    check.master = master;
    check.command = command;
    return check;
}

QString modbusCommandRoomText(const ModbusTable& table)
{
    // At 254 commands there is room for one more; at 255 the one-byte count is full.
    return table.commands.size() >= ModbusTable::kMaxCommands
        ? QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableEditDlg", "命令个数已达上限！"))
        : QString();
}

QString modbusTableEntryText(const QString& name, const QString& comment, const QString& currentName,
                             const QVector<ModbusTable>& tables)
{
    // The checks run in order: empty name, duplicate name, comment length. The first failure is
    // the only warning returned.
    if (name.isEmpty())
        return QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableAddDlg", "请输入表格名称！"));
    for (const ModbusTable& t : tables) {
        if (t.name == name && name != currentName)
            return QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableAddDlg", "表格名称已存在，请重新输入！"));
    }
    // The length counts the QString's UTF-16 units, so a character outside the Basic Multilingual
    // Plane counts as two.
    if (comment.size() > kModbusTableCommentMaxLength)
        return QString::fromUtf8(QT_TRANSLATE_NOOP("QModbusTableAddDlg", "注释输入超出限制！"));
    return QString();
}
