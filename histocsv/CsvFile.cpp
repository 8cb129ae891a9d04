#include "CsvFile.h"

#include <QStringDecoder>
#include <QTextCodec>


namespace {

// Decodes UTF-8 as the text of one block: a byte-order mark at its start stays a character,
// ill-formed bytes become replacement characters.
QString decodeBlock(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

CsvFile::CsvFile(const QString &fileName, const QString &codecName)
    : file(fileName),
      utf8(CsvEncoder::codecFor(codecName)->mibEnum() == 106),  // the IANA number of UTF-8
      encoder(codecName)
{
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
    if (utf8 && plain) {
        written = file.write(pending) == pending.size();
    } else {
        const QByteArray bytes = encoder.encode(decodeBlock(pending));
        written = file.write(bytes) == bytes.size();
    }
    pending.resize(0);  // keeps the block's room
    plain = true;
    return written;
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
