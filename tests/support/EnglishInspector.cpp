#include "support/EnglishInspector.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>

#include "TestArtefacts.h"
#include "app/LanguageSwitcher.h"
#include "app/MainWindow.h"

namespace ladder_test {

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QStringList textsOf(QWidget *window)
{
    QStringList texts;
    for (const ShownText &t : shownTexts(window))
        texts << t.text;
    return texts;
}

} // namespace

bool EnglishInspector::setUp(QString *error)
{
    return m_kept.load(sourcePath(QStringLiteral("tests/data/translations/kept_chinese.tsv")),
                       sourcePath(QStringLiteral("app/language/En.ts")), error);
}

bool EnglishInspector::chineseRun()
{
    return qEnvironmentVariable("LADDER_TEST_LANGUAGE") == QLatin1String("zh");
}

// As the language menu leaves it: the language's check mark set, the switch made.
void EnglishInspector::english()
{
    if (g_mainWindow)
        g_mainWindow->setLanguageFromArg(1);
    else
        LanguageSwitcher().switchToEnglish();
    settle();
}

void EnglishInspector::chinese()
{
    if (g_mainWindow)
        g_mainWindow->setLanguageFromArg(0);
    else
        LanguageSwitcher().switchToChinese();
    settle();
}

void EnglishInspector::run()
{
    if (chineseRun())
        chinese();
    else
        english();
}

void EnglishInspector::widths(QWidget *window, const QString &name, const QString &language)
{
    for (const QString &line : textsTooWide(window))
        failures << QStringLiteral("%1 (%2, too narrow): %3").arg(name, language, line);
}

void EnglishInspector::window(QWidget *window, const QString &name, Kind kind)
{
    inspected << name;
    QPointer<QWidget> guard(window);
    settle();
    const QString folder = chineseRun() ? QStringLiteral("chinese") : QStringLiteral("english");
    const QString file = QDir(artefactDir(folder)).filePath(name + QStringLiteral(".png"));
    if (!writePngArtefact(window->grab().toImage(), file))
        failures << name + QStringLiteral(": picture not written");
    if (chineseRun()) {
        widths(window, name, QStringLiteral("Chinese"));
        return;
    }
    for (const QString &line : m_kept.refused(shownTexts(window)))
        failures << name + QStringLiteral(" (English): ") + line;
    widths(window, name, QStringLiteral("English"));
    if (kind == Modal)
        return;

    // Switched while it is open: Chinese, then English again. A window that shows nothing
    // but what it showed before the switch does not follow the language.
    const QStringList before = textsOf(window);
    chinese();
    if (!guard) {
        failures << name + QStringLiteral(": closed by the switch");
        english();
        return;
    }
    if (textsOf(window) == before && !before.isEmpty())
        failures << name + QStringLiteral(": does not follow a language switch");
    widths(window, name, QStringLiteral("Chinese"));
    english();
    if (!guard)
        return;
    for (const QString &line : m_kept.refused(shownTexts(window)))
        failures << name + QStringLiteral(" (after a switch): ") + line;
}

void EnglishInspector::asked(ScriptedPrompt &prompt, const QString &name)
{
    for (const ScriptedPrompt::MenuRun &menu : std::as_const(prompt.menus)) {
        for (const auto &entry : menu.entries)
            text(entry.first, name + QStringLiteral(" menu"));
    }
    for (const PromptMessage &box : std::as_const(prompt.asked)) {
        text(box.title, name + QStringLiteral(" box title"));
        text(box.text, name + QStringLiteral(" box"));
        for (const PromptButton &button : box.buttons)
            text(button.text, name + QStringLiteral(" box button"));
    }
    for (const ScriptedPrompt::ChooserAsk &chooser : std::as_const(prompt.choosersAsked))
        text(chooser.caption, name + QStringLiteral(" chooser"));
    prompt.menus.clear();
    prompt.asked.clear();
    prompt.choosersAsked.clear();
}

void EnglishInspector::text(const QString &text, const QString &name)
{
    if (!chineseRun() && !m_kept.accepts(text))
        failures << name + QStringLiteral(": ") + text;
}

} // namespace ladder_test
