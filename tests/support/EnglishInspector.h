#pragma once
// Looks at the IDE's windows as a user would, in the interface language of the run:
// LADDER_TEST_LANGUAGE=zh runs a suite in Chinese, any other value in English.
// In English every text a window shows must be English unless the list of texts kept Chinese
// names it, painted texts of the ladder canvas included, and a window that can be open when the
// language menu switches (one that is not modal) must follow a switch to Chinese and back. In
// both languages no label, button, choice or table cell of fixed text may be narrower than its
// text, on every page of a tab widget, no window is narrower than its title bar needs to show
// its title whole (or than its screen leaves room for), English window titles are in sentence
// case, and no text painted on the canvas may leave its box or
// reach the right rail. The suites run under each font set-up users have (the global data of
// addFontSetUps()), and CTest runs them once more at a scale of 125 %. One picture per window
// goes to artefacts/english/<font set-up>/ (or chinese/...).
// Failures are collected (one line each) so that a suite reports them all.

#include <QSet>
#include <QString>
#include <QStringList>

#include "support/ScriptedPrompt.h"
#include "support/ShownTexts.h"

class QWidget;

namespace ladder_test {

class EnglishInspector
{
public:
    // Whether a language switch can find the window open: a modal dialog blocks the language
    // menu; any other window can be open when the user switches.
    enum Kind { Modal, Modeless };

    // Reads the list of texts kept Chinese and the translation file; false with the reason.
    bool setUp(QString *error);

    // The font set-ups as global test data (call from initTestCase_data()): the default font
    // of a plain Debian desktop, DejaVu Sans at Qt's default size, and the CJK font; and,
    // from init(), the set-up of the row running: the application font, and the canvas fonts
    // a desktop of that font resolves the IDE's missing default fonts to.
    static void addFontSetUps();
    static void applyFontSetUp();

    // The checks of a window shown in the run's language.
    void window(QWidget *window, const QString &name, Kind kind = Modal);
    // The texts of the menus, boxes and choosers the prompt service was asked for since the
    // last call (they are taken out of prompt).
    void asked(ScriptedPrompt &prompt, const QString &name);
    // One text (a tool tip, a status message) shown at name.
    void text(const QString &text, const QString &name);
    // A picture of part of a widget (a canvas larger than its window shows), beside the
    // windows' pictures.
    void picture(QWidget *widget, const QRect &part, const QString &name);

    // The language of the run: true for Chinese.
    static bool chineseRun();
    // Switches the interface with the language menu's operation and lets the windows follow;
    // run() switches to the run's language.
    static void english();
    static void chinese();
    static void run();

    QStringList failures;
    QStringList inspected; // names of the windows looked at, in order

private:
    void widths(QWidget *window, const QString &name, const QString &language);
    void title(QWidget *window, const QString &name, const QString &language);
    void titleCase(const QString &title, const QString &name);
    void canvases(QWidget *window, const QString &name, const QString &language);
    void page(QWidget *window, const QString &name, const QString &language);

    KeptChinese m_kept;
    QSet<QString> m_programTexts; // sources and translations of the translation file
};

} // namespace ladder_test
