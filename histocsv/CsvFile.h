#ifndef CSVFILE_H
#define CSVFILE_H

#include "CsvText.h"

#include <QSaveFile>
#include <QString>


// One CSV file on its way to disk: lines are gathered as UTF-8 bytes and written in blocks in
// the chosen encoding (UTF-8 bytes as they are unless a line is marked ill-formed); the file
// appears under its name only when it is committed whole.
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
    bool commit();
    void cancel();

private:
    bool writePending();

    QSaveFile file;
    bool utf8;
    CsvEncoder encoder;
    QByteArray pending;
    bool plain = true;  // pending holds well-formed UTF-8 only
};

#endif
