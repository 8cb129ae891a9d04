#pragma once
// The host program's side of the link over standard input and output: the codes of its
// commands and of the IDE's messages, and the layout of one command block.
//
// A command block is what one read of standard input returned (at most 1024 bytes, cut before
// its first NUL): four code bytes, a length of four decimal digits, that many bytes of a first
// field, a second length and a second field. Bytes after the fields are ignored. Messages to the
// host are a code, optionally followed at once by a payload, with no length and no delimiter.

#include <QByteArray>
#include <QString>

// Fixed ASCII texts of the link; never translated.
namespace HostCode {
// Commands (host to IDE).
inline constexpr char OpenProject[] = "ZEL1";   // path, HMI model name
inline constexpr char HandOver[] = "ZEL2";      // hand the project over; also the reply after it
inline constexpr char Compile[] = "ZEL3";
inline constexpr char SetModel[] = "ZEL6";      // HMI model name
inline constexpr char NewProject[] = "ZEL7";    // project name
inline constexpr char CloseProject[] = "ZEL8";
// Messages (IDE to host).
inline constexpr char CompileDone[] = "ZEL4";
inline constexpr char CompileFailed[] = "ZEL5";
inline constexpr char Modified[] = "ZEL9";      // the project went from saved to modified
inline constexpr char OpenFailed[] = "ZELB";    // batch mode could not open the project
inline constexpr char ProjectStream[] = "ZELC"; // followed at once by the project stream
inline constexpr char Closed[] = "ENDZEL";      // the main window closes
} // namespace HostCode

// One command block taken apart. The fields are raw bytes; hostText() and QString::fromLatin1
// turn them into texts as each command needs.
struct HostCommand
{
    QByteArray code;   // the first four bytes, fewer when the block is shorter
    QByteArray first;  // first field
    QByteArray second; // second field
};

// Longest block one read hands over; a longer host write arrives as several blocks.
inline constexpr int kHostBlockSize = 1024;

// Takes a block apart. The block ends before its first NUL. A length that is not exactly four
// decimal digits (a sign, a blank, too few bytes left) counts as 0; a field whose length reaches
// past the end of the block takes the bytes up to the end.
HostCommand parseHostCommand(const QByteArray &block);

// A path or project name sent by the host: text in the host's 8-bit code page (GBK).
QString hostText(const QByteArray &bytes);

// The project name a host path names: its last part (after the last "\" or "/"), less its last
// four characters (the extension); a part of fewer than four characters is kept whole. The
// caller still checks that the result is one file-name component.
QString projectNameFromHostPath(const QString &path);

// What a debug line may show of a block or message: its code (printable bytes kept, others as
// \xNN) and its length, never its payload, which can hold the project's passwords.
QString hostLogText(const QByteArray &bytes);
