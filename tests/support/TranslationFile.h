#pragma once
// The messages of a translation file (.ts) as the translation tools write it.

#include <QString>
#include <QStringList>
#include <QVector>

namespace ladder_test {

// One message of a translation file.
struct TsEntry
{
    QString context;
    QString source;
    QString comment;   // the disambiguation
    QString english;   // the translation's text (its first form), empty when there is none
    QStringList forms; // a counted text's forms (singular, plural); empty for the others
    bool finished = false;

    QString key() const { return context + QLatin1Char('|') + comment + QLatin1Char('|') + source; }
};

// Every message of the file, in its order; none when it cannot be read. The control
// characters the tools write as <byte value="xd"/> are put back into the texts.
QVector<TsEntry> readTranslationFile(const QString &file);

} // namespace ladder_test
