#ifndef CSVFILE_H
#define CSVFILE_H

#include "CsvText.h"

#include <QSaveFile>
#include <QString>

// Turns blocks of whole UTF-8 CSV lines into the file's encoding: well-formed UTF-8 stays as
// it is; other blocks are decoded (ill-formed bytes become U+FFFD, a byte-order mark at the
// start stays a character) and encoded.
class CsvBlockEncoder
{
public:
    explicit CsvBlockEncoder(const QString &codecName);
    // plain: the block is known to be well-formed UTF-8.
    QByteArray encode(const QByteArray &utf8, bool plain);

private:
    bool toUtf8;
    CsvEncoder encoder;
};

// One CSV file on its way to disk: lines are gathered as UTF-8 bytes and written in blocks in
// the chosen encoding; the file appears under its name only when it is committed whole.
class CsvFile
{
public:
    static constexpr qsizetype BlockSize = 256 * 1024;

    CsvFile(const QString &fileName, const QString &codecName);

    bool open();
    // Where the lines go, as UTF-8; lines holding ill-formed bytes must be marked.
    QByteArray &lines() { return pending; }
    void markIllFormed() { plain = false; }
    void appendText(const QString &text);
    // Writes the gathered lines once they fill a block; false when the file cannot be written.
    bool writeFullBlock() { return pending.size() < BlockSize || writePending(); }
    // Writes the gathered lines, then bytes already in the file's encoding.
    bool writeEncoded(const QByteArray &bytes);
    bool commit();
    void cancel();

private:
    bool writePending();

    QSaveFile file;
    CsvBlockEncoder encoder;
    QByteArray pending;
    bool plain = true;  // pending holds well-formed UTF-8 only
};

#endif
