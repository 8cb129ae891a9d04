/*
 * Takes host command blocks apart, decodes the host's texts, derives a project name from a host
 * path, and shapes what a debug line shows of a block or message.
 */
#include "app/HostCommand.h"

#include <QStringList>
#include <QTextCodec>

namespace {

constexpr int kCodeSize = 4;
constexpr int kLengthSize = 4;

// The length field at `at`: exactly four decimal digits, else 0.
int fieldLength(const QByteArray &block, int at)
{
    // A negative offset, or fewer than four bytes left, gives 0 just as a malformed length does.
    if (at < 0 || block.size() - at < kLengthSize)
        return 0;
    int value = 0;
    for (int i = 0; i < kLengthSize; ++i) {
        const char c = block.at(at + i);
        if (c < '0' || c > '9')
            return 0;
        // For example, "0012" gives 12.
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

HostCommand parseHostCommand(const QByteArray &block)
{
    const int nul = block.indexOf('\0');
    const QByteArray bytes = nul < 0 ? block : block.left(nul);

    HostCommand command;
    command.code = bytes.left(kCodeSize);
    // For "ZEL10003abc0002de", the code is "ZEL1" and the first length is 3, so first is "abc"
    // from byte 8. The second length is read at byte 11 as 2, so second is "de".
    const int firstLength = fieldLength(bytes, kCodeSize);
    const int firstAt = kCodeSize + kLengthSize;
    // mid() stops at the end, so a first length past the block takes what is left; the second
    // length then lies beyond the block and reads 0, which leaves second empty.
    command.first = bytes.mid(firstAt, firstLength);
    const int secondLengthAt = firstAt + firstLength;
    command.second = bytes.mid(secondLengthAt + kLengthSize, fieldLength(bytes, secondLengthAt));
    return command;
}

QString hostText(const QByteArray &bytes)
{
    // The codec is looked up only once. Where no GBK codec exists, the local 8-bit encoding is
    // used instead.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    return gbk ? gbk->toUnicode(bytes) : QString::fromLocal8Bit(bytes);
}

QString projectNameFromHostPath(const QString &path)
{
    // Paths come from Windows hosts and from this system: either separator ends a folder.
    const qsizetype cut =
        qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString last = path.mid(cut + 1);
    // "C:\proj\Line.prj" gives "Line". A path ending in a separator gives an empty name.
    return last.size() < 4 ? last : last.left(last.size() - 4);
}

QString hostLogText(const QByteArray &bytes)
{
    const QByteArray closed(HostCode::Closed);
    // The close message is six bytes, longer than a code, so it is matched whole before the
    // four-byte cut.
    const QByteArray code = bytes.startsWith(closed) ? closed : bytes.left(kCodeSize);
    QString shown;
    for (const char c : code) {
        const auto u = static_cast<unsigned char>(c);
        // Quotes and backslashes are escaped as well, so the shown code cannot end the quoted text
        // early; a NUL, for example, shows as \x00.
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\')
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return QStringLiteral("\"%1\" (%2 bytes)").arg(shown).arg(bytes.size());
}
