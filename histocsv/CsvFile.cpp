#include "CsvFile.h"

#include <QStringDecoder>
#include <QTextCodec>

#include <cstring>

namespace {

// Decodes UTF-8 as the text of one block: a byte-order mark at its start stays a character,
// ill-formed bytes become replacement characters.
QString decodeBlock(const std::string &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

} // namespace

bool isPlainUtf8(const char *bytes, size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    const unsigned char *end = p + length;
    while (p < end) {
        // Eight ASCII bytes at a time.
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned int lowest;  // of the second byte
        unsigned int highest;
        if (b >= 0xc2 && b <= 0xdf) {
            more = 1, lowest = 0x80, highest = 0xbf;
        } else if (b >= 0xe0 && b <= 0xef) {
            more = 2;
            lowest = b == 0xe0 ? 0xa0 : 0x80;   // no overlong forms
            highest = b == 0xed ? 0x9f : 0xbf;  // no surrogates
        } else if (b >= 0xf0 && b <= 0xf4) {
            more = 3;
            lowest = b == 0xf0 ? 0x90 : 0x80;
            highest = b == 0xf4 ? 0x8f : 0xbf;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more || p[1] < lowest || p[1] > highest)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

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
    const QByteArray bytes = text.toUtf8();
    pending.append(bytes.constData(), size_t(bytes.size()));
}

bool CsvFile::writePending()
{
    if (pending.empty())
        return true;
    bool written;
    if (utf8 && isPlainUtf8(pending.data(), pending.size())) {
        written = file.write(pending.data(), qint64(pending.size())) == qint64(pending.size());
    } else {
        const QByteArray bytes = encoder.encode(decodeBlock(pending));
        written = file.write(bytes) == bytes.size();
    }
    pending.clear();
    return written;
}

bool CsvFile::commit()
{
    return writePending() && file.commit();
}

void CsvFile::cancel()
{
    pending.clear();
    file.cancelWriting();
}
