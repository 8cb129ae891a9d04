#include "support/EnglishInspector.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "TestArtefacts.h"
#include "app/LanguageSwitcher.h"
#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QPaintrArea.h"
#include "support/PaintedTexts.h"
#include "support/TranslationFile.h"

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

// Every source and translation of the translation file: the program's own texts.
QSet<QString> translationTexts(const QString &file)
{
    QSet<QString> texts;
    for (const TsEntry &e : readTranslationFile(file)) {
        for (const QString &text : {e.source, e.english}) {
            if (!text.isEmpty())
                texts.insert(text);
        }
    }
    return texts;
}

// The folder of the pictures of the font set-up and scale running.
QString s_setUp = QStringLiteral("default");

QString setUpFolder()
{
    QString folder = s_setUp;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (scale > 0 && !qFuzzyCompare(scale, 1.0))
        folder += QStringLiteral("-%1pc").arg(qRound(scale * 100));
    return folder;
}

// The words of an English title that break its sentence case: after the first word, one with
// a capital first letter that is neither written in capitals (PLC, MAIN) nor a name. The
// product's name and what follows it (the main window's project path) and a user's name in
// brackets ("[table]") are not the program's words.
QStringList titleCaseWords(QString title)
{
    static const QString product = QStringLiteral("TORVANE Developer");
    const int at = int(title.indexOf(product));
    if (at >= 0)
        title.truncate(at + int(product.size()));
    static const QRegularExpression bracketed(QStringLiteral("\\[[^\\]]*\\]"));
    title.remove(bracketed);
    static const QStringList names{QStringLiteral("TORVANE"), QStringLiteral("Developer"),
                                   QStringLiteral("Modbus"), QStringLiteral("ModBus")};
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList out;
    bool first = true;
    for (auto it = word.globalMatch(title); it.hasNext();) {
        const QString w = it.next().captured();
        if (!first && w.at(0).isUpper() && w != w.toUpper() && !names.contains(w))
            out << w;
        first = false;
    }
    return out;
}

} // namespace

bool EnglishInspector::setUp(QString *error)
{
    const QString translations = sourcePath(QStringLiteral("app/language/En.ts"));
    m_programTexts = translationTexts(translations);
    return m_kept.load(sourcePath(QStringLiteral("tests/data/translations/kept_chinese.tsv")),
                       translations, error);
}

void EnglishInspector::addFontSetUps()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("canvasFamily");
    QTest::addColumn<QString>("folder");
    // A plain Debian desktop: Qt's default font is "Sans Serif" at 9 points, which fontconfig
    // gives as DejaVu Sans; the canvas's Windows families fall back to it too.
    QTest::newRow("desktop font") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans")
                                  << QStringLiteral("dejavu-sans");
    // A Chinese desktop: the CJK font for the interface and the canvas.
    QTest::newRow("CJK font") << QStringLiteral("WenQuanYi Micro Hei")
                              << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("wqy-microhei");
}

void EnglishInspector::applyFontSetUp()
{
    QFETCH_GLOBAL(QString, family);
    QFETCH_GLOBAL(QString, canvasFamily);
    QFETCH_GLOBAL(QString, folder);
    QApplication::setFont(QFont(family, 9));
    // The display defaults' sizes in the font the desktop resolves their families to.
    initDisplayDefaults();
    g_qfontVariableFont.setFamily(canvasFamily);
    s_setUp = folder;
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
    for (const QString &line : textsTooWide(window, m_programTexts))
        failures << QStringLiteral("%1 (%2, too narrow): %3").arg(name, language, line);
}

// A title bar shows the title in a bold font about a fifth larger than the interface's, after
// the window icon and before the buttons (at least the close button): a window narrower than
// that has its title cut short by the desktop ("Modbus ma… mmunication").
void EnglishInspector::title(QWidget *window, const QString &name, const QString &language)
{
    const QString title = window->windowTitle().remove(QStringLiteral("[*]"));
    if (!window->isWindow() || title.isEmpty())
        return;
    titleCase(title, name);
    if (window->isMaximized())
        return;
    QFont font = window->font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.2);
    else
        font.setPixelSize(font.pixelSize() * 6 / 5);
    const Qt::WindowFlags flags = window->windowFlags();
    int buttons = 0;
    for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint})
        buttons += (flags & hint) ? 1 : 0;
    int needed = QFontMetrics(font).horizontalAdvance(title) + 16 + 24 + 24 * qMax(1, buttons);
    // No wider than its screen leaves room for: the window manager elides the rest.
    if (const QScreen *screen = window->screen()) {
        const int frame = window->frameGeometry().width() - window->width();
        needed = qMin(needed, screen->availableGeometry().width() - frame);
    }
    if (window->width() < needed)
        failures << QStringLiteral("%1 (%2, title cut): \"%3\" needs %4 px, the window is %5")
                        .arg(name, language, title)
                        .arg(needed)
                        .arg(window->width());
}

void EnglishInspector::canvases(QWidget *window, const QString &name, const QString &language)
{
    for (QPaintrArea *canvas : window->findChildren<QPaintrArea *>()) {
        if (!canvas->isVisibleTo(window))
            continue;
        const PaintedWidget painted = paintedBy(canvas);
        if (!chineseRun()) {
            for (const PaintedText &t : painted.texts) {
                if (!m_kept.accepts(t.text))
                    failures << name + QStringLiteral(" (canvas, English): ") + t.text;
            }
        }
        QStringList misplaced = paintedOutOfRoom(painted, QPaintrArea::rightRailX());
        misplaced << paintedAcrossBars(painted);
        for (const QString &line : std::as_const(misplaced))
            failures << QStringLiteral("%1 (canvas, %2): %3").arg(name, language, line);
    }
}

void EnglishInspector::picture(QWidget *widget, const QRect &part, const QString &name)
{
    const QString folder = (chineseRun() ? QStringLiteral("chinese/") : QStringLiteral("english/"))
                         + setUpFolder();
    const QString file = QDir(artefactDir(folder)).filePath(name + QStringLiteral(".png"));
    if (!writePngArtefact(widget->grab(part).toImage(), file))
        failures << name + QStringLiteral(": picture not written");
}

// The checks of what the window shows now, with its picture.
void EnglishInspector::page(QWidget *window, const QString &name, const QString &language)
{
    picture(window, window->rect(), name);
    if (!chineseRun()) {
        for (const QString &line : m_kept.refused(shownTexts(window)))
            failures << name + QStringLiteral(" (English): ") + line;
    }
    widths(window, name, language);
    title(window, name, language);
    canvases(window, name, language);
}

void EnglishInspector::window(QWidget *window, const QString &name, Kind kind)
{
    inspected << name;
    QPointer<QWidget> guard(window);
    settle();
    const QString language = chineseRun() ? QStringLiteral("Chinese") : QStringLiteral("English");
    page(window, name, language);
    // The other pages of its tab widgets, as a user turns to them.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(window) || !inWindow(tabs, window))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            settle();
            page(window, QStringLiteral("%1 (tab %2)").arg(name).arg(i), language);
        }
        tabs->setCurrentIndex(shown);
        settle();
    }
    if (chineseRun() || kind == Modal)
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
        titleCase(box.title, name + QStringLiteral(" box title"));
        text(box.text, name + QStringLiteral(" box"));
        for (const PromptButton &button : box.buttons)
            text(button.text, name + QStringLiteral(" box button"));
    }
    for (const ScriptedPrompt::ChooserAsk &chooser : std::as_const(prompt.choosersAsked)) {
        text(chooser.caption, name + QStringLiteral(" chooser"));
        titleCase(chooser.caption, name + QStringLiteral(" chooser"));
    }
    prompt.menus.clear();
    prompt.asked.clear();
    prompt.choosersAsked.clear();
}

// Window titles, the titles of message boxes and the captions of file choosers are in
// sentence case in English.
void EnglishInspector::titleCase(const QString &title, const QString &name)
{
    if (chineseRun())
        return;
    const QStringList words = titleCaseWords(title);
    if (!words.isEmpty())
        failures << QStringLiteral("%1 (title case): \"%2\" (%3)").arg(name, title, words.join(QStringLiteral(", ")));
}

void EnglishInspector::text(const QString &text, const QString &name)
{
    if (!chineseRun() && !m_kept.accepts(text))
        failures << name + QStringLiteral(": ") + text;
}

} // namespace ladder_test
