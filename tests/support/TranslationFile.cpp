/*
 * Reads a Qt Linguist translation file into one TsEntry per message, carrying its context, source,
 * comment, English translation, counted forms and whether the translation is finished.
 * readTranslationFile streams the XML once, remembering the last context name and filling an entry
 * between a message's start and end tags; elementText gathers an element's text, including control
 * characters written as byte elements. An unreadable file yields no entries.
 */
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
        // Byte elements are empty, so their end tags are passed over and the first other end tag
        // closes the element; e.g. value "xd" drops its x and parses d as hex 13, a carriage
        // return.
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
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A context's name comes before its messages, so every message takes the last name
            // read.
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                entry = TsEntry();
                entry.context = context;
                // Counted messages hold numerusform children instead of plain text.
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("source")) {
                entry.source = elementText(xml);
            } else if (xml.name() == QLatin1String("comment")) {
                entry.comment = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // Any type attribute, such as unfinished, marks the translation as not done.
                const bool unfinished = xml.attributes().hasAttribute(QLatin1String("type"));
                if (numerus) {
                    // A counted text holds one form per number class, each in its element.
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("numerusform"))
                            entry.forms << elementText(xml);
                        else
                            xml.skipCurrentElement();
                    }
                    // The first form stands for the English text; a counted text with no forms
                    // gives an empty string.
                    entry.english = entry.forms.value(0);
                } else {
                    entry.english = elementText(xml);
                }
                // An empty translation counts as unfinished even without a type.
                entry.finished = !unfinished && !entry.english.isEmpty();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // An entry is stored only at its message's end tag, after source, comment and
            // translation are read.
            entries.append(entry);
        }
    }
    return entries;
}

} // namespace ladder_test
