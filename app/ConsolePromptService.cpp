/*
 * Answers every prompt without a user. message() writes the box's title and text to standard
 * error, then answers with the next scripted answer if the box offers that button, or with
 * defaultAnswer() otherwise. The scripted answers given to the constructor are used up in order
 * across all boxes. The file choosers return empty results, and runDialog() writes the dialog's
 * title and rejects it without showing it.
 */
#include "app/ConsolePromptService.h"

#include <QDialog>
#include <QMetaEnum>

#include <cstdio>

namespace {

QMessageBox::StandardButton buttonByName(const QString &name)
{
    const QMetaObject &meta = QMessageBox::staticMetaObject;
    // The name is looked up among the keys of QMessageBox's StandardButtons enum, so only a key of
    // that enum gives a button and anything else gives NoButton.
    const QMetaEnum e = meta.enumerator(meta.indexOfEnumerator("StandardButtons"));
    bool ok = false;
    // Surrounding blanks are trimmed first, so " Yes" from the variable "No, Yes" still matches.
    const int value = e.keyToValue(name.trimmed().toLatin1().constData(), &ok);
    return ok ? QMessageBox::StandardButton(value) : QMessageBox::NoButton;
}

void writeLine(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    // The newline is added after encoding and the stream is flushed at once, so each box's line is
    // written out before the answer is returned.
    std::fflush(stderr);
}

} // namespace

ConsolePromptService::ConsolePromptService(const QStringList &answers) : m_answers(answers) {}

QStringList ConsolePromptService::answersFromEnvironment(bool *set)
{
    // An empty list comes back both when the variable is unset and when it is set to nothing or
    // only commas; *set tells the two apart.
    const bool present = qEnvironmentVariableIsSet("LADDER_PROMPT_ANSWERS");
    if (set)
        *set = present;
    if (!present)
        return {};
    // Empty items are skipped, so "Yes,,No" gives Yes and then No.
    return qEnvironmentVariable("LADDER_PROMPT_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
}

PromptAnswer ConsolePromptService::defaultAnswer(const PromptMessage &box)
{
    // The box's own default wins. Otherwise the lowest set flag is taken: Yes|No gives Yes,
    // because Yes is the lower flag.
    if (box.defaultButton != QMessageBox::NoButton)
        return PromptAnswer::standardButton(box.defaultButton);
    // Lowest first: Ok, Save, ..., Yes before No and Cancel.
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (box.standardButtons & bit)
            return PromptAnswer::standardButton(QMessageBox::StandardButton(bit));
    }
    // The first added button answers only when no standard button is set; a box with neither kind
    // gets Ok.
    if (!box.buttons.isEmpty())
        return PromptAnswer::addedButton(box, 0);
    return PromptAnswer::standardButton(QMessageBox::Ok);
}

PromptAnswer ConsolePromptService::message(QWidget *, const PromptMessage &box)
{
    writeLine(QStringLiteral("[%1] %2").arg(box.title, box.text));
    // A scripted answer goes to the next box that offers it; boxes before it take their
    // default. Names that are no button are dropped.
    while (!m_answers.isEmpty()) {
        const QMessageBox::StandardButton wanted = buttonByName(m_answers.first());
        if (wanted == QMessageBox::NoButton) {
            m_answers.removeFirst();
            continue;
        }
        if (box.standardButtons & wanted) {
            m_answers.removeFirst();
            return PromptAnswer::standardButton(wanted);
        }
        // A valid name that this box does not offer stays at the front for a later box, and this
        // box takes its default.
        break;
    }
    return defaultAnswer(box);
}

// None of the choosers asks or writes anything; each returns an empty result at once.
QString ConsolePromptService::openFileName(QWidget *, const QString &, const QString &,
                                           const QString &)
{
    return {};
}

QStringList ConsolePromptService::openFileNames(QWidget *, const QString &, const QString &,
                                                const QString &)
{
    return {};
}

QString ConsolePromptService::saveFileName(QWidget *, const QString &, const QString &,
                                           const QString &)
{
    return {};
}

QString ConsolePromptService::existingDirectory(QWidget *, const QString &, const QString &)
{
    return {};
}

int ConsolePromptService::runDialog(QDialog *dialog)
{
    // A null dialog writes nothing. In either case the dialog is never run, and Rejected is
    // returned.
    if (dialog)
        writeLine(QStringLiteral("[%1]").arg(dialog->windowTitle()));
    return QDialog::Rejected;
}
