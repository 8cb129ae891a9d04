#ifndef CSVFILE_H
#define CSVFILE_H

#include "CsvText.h"

#include <QSaveFile>
#include <QString>

#include <string>

// One CSV file on its way to disk: lines are gathered as UTF-8 bytes and written in blocks in
// the chosen encoding (UTF-8 bytes as they are when they are well-formed); the file appears
// under its name only when it is committed whole.
class CsvFile
{
public:
    static constexpr size_t BlockSize = 256 * 1024;

    CsvFile(const QString &fileName, const QString &codecName);

    bool open();
    // Where the lines go, as UTF-8.
    std::string &lines() { return pending; }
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
    std::string pending;
};

// Whether bytes are well-formed UTF-8 that decoding and encoding again would leave as they are.
bool isPlainUtf8(const char *bytes, size_t length);

#endif
