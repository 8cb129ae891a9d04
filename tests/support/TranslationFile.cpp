#include "support/TranslationFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace ladder_test {

namespace {

// The text of the element the reader is on, with the control characters the translation
// tools write as <byte value="xd"/> put back.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toUShort(nullptr, 16));
        else if (xml.isEndElement() && xml.name() != QLatin1String("byte"))
            break;
    }
    return text;
}

} // namespace

QVector<TsEntry> readTranslationFile(const QString &file)
{
    QVector<TsEntry> entries;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&f);
    QString context;
    TsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                entry = TsEntry();
                entry.context = context;
            } else if (xml.name() == QLatin1String("source")) {
                entry.source = elementText(xml);
            } else if (xml.name() == QLatin1String("comment")) {
                entry.comment = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
                entry.english = elementText(xml);
                entry.finished = !unfinished && !entry.english.isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace ladder_test
