/*
 * Gathers CSV lines as UTF-8 in pending, turns each block into the chosen encoding through
 * CsvBlockEncoder and writes it to a QSaveFile. Nothing shows under the file name until commit
 * flushes the rest; cancel drops everything.
 */
#include "CsvFile.h"

#include <QStringDecoder>
#include <QTextCodec>

CsvBlockEncoder::CsvBlockEncoder(const QString &codecName)
    : toUtf8(CsvEncoder::codecFor(codecName)->mibEnum() == 106),  // the IANA number of UTF-8
      encoder(codecName)
{
}

QByteArray CsvBlockEncoder::encode(const QByteArray &utf8, bool plain)
{
    if (toUtf8 && plain)
        return utf8;
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return encoder.encode(decoder.decode(utf8));
}

CsvFile::CsvFile(const QString &fileName, const QString &codecName)
    : file(fileName), encoder(codecName)
{
    // The extra quarter leaves room for lines appended past BlockSize before writeFullBlock writes
    // them.
    pending.reserve(BlockSize + BlockSize / 4);
}

bool CsvFile::open()
{
    return file.open(QIODevice::WriteOnly);
}

void CsvFile::appendText(const QString &text)
{
    pending.append(text.toUtf8());
}

bool CsvFile::writePending()
{
    if (pending.isEmpty())
        return true;
    bool written;
    {
        const QByteArray bytes = encoder.encode(pending, plain);  // may share pending's data
        written = file.write(bytes) == bytes.size();
    }
    pending.resize(0);  // keeps the block's room
    // The emptied block holds no ill-formed bytes until markIllFormed is called again.
    plain = true;
    return written;
}

bool CsvFile::writeEncoded(const QByteArray &bytes)
{
    // Gathered lines go out first, so the file keeps the lines' order.
    return writePending() && file.write(bytes) == bytes.size();
}

bool CsvFile::commit()
{
    return writePending() && file.commit();
}

void CsvFile::cancel()
{
    pending.clear();
    plain = true;
    file.cancelWriting();
}
