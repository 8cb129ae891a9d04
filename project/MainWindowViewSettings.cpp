// The view settings file "default.ini" and the recent-project list of the project menu.

#include <QAction>
#include <QDir>
#include <QSettings>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/DataRoot.h"

namespace {

// At most five recent projects are kept in the list and shown in the menu.
constexpr int kRecentFiles = 5;

// The recent list lives in its own per-user QSettings store, apart from default.ini, so it is kept
// whatever the view settings file holds.
QSettings recentSettings()
{
    return QSettings(QStringLiteral("ziDav"), QStringLiteral("files"));
}

// Paired by index with kColours: key i is read into and written from colour i, and the loops over
// four entries rely on both arrays having four.
const char *const kColourKeys[] = {"Path/g_qclrElemVarClr", "Path/g_qclrElemCommentClr",
                                   "Path/g_qclrMonitorDataClr", "Path/g_qclrBackgroundClr"};

QColor *const kColours[] = {&g_qclrElemVarClr, &g_qclrElemCommentClr, &g_qclrMonitorDataClr,
                            &g_qclrBackgroundClr};

QString viewSettingsPath()
{
    return dataFilePath(QStringLiteral("default.ini"));
}

// One form for paths that differ only in their separators.
QString samePathKey(const QString &path)
{
    // For example "C:\\p\\..\\a.tvp" becomes "C:/a.tvp", so two spellings of one file compare
    // equal.
    return QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

} // namespace

void MainWindow::loadViewSettings()
{
    QSettings ini(viewSettingsPath(), QSettings::IniFormat);
    const QString folder = ini.value(QStringLiteral("Path/FilePath")).toString();
    // An empty or missing folder keeps the current lastFolder.
    if (!folder.isEmpty())
        lastFolder = folder;
    // A missing key reads as 0, which fails the range check below, so the zoom stays as it is.
    const float zoom = ini.value(QStringLiteral("Path/zoomscale")).toFloat();
    for (int i = 0; i < 4; ++i) {
        // The current colour is the default, so a missing key sets the colour to its own name and
        // leaves it unchanged.
        const QVariant value = ini.value(QLatin1String(kColourKeys[i]), *kColours[i]);
        // Stored colours come back through their name; a hand-written name works too.
        const QString name = value.canConvert<QColor>() && value.typeId() == QMetaType::QColor
            ? value.value<QColor>().name()
            : value.toString();
        kColours[i]->setNamedColor(name);
    }
    // Each font falls back to its current family and size, so a missing key keeps that part
    // unchanged.
    const auto loadFont = [&ini](const QString &key, QFont *font) {
        const QString family = ini.value(key + QStringLiteral(".family"), font->family()).toString();
        const int size = ini.value(key + QStringLiteral(".pointSize"), font->pointSize()).toInt();
        *font = QFont(family, size);
    };
    loadFont(QStringLiteral("Path/g_qfontCommentFont"), &g_qfontCommentFont);
    loadFont(QStringLiteral("Path/g_qfontVariableFont"), &g_qfontVariableFont);
    // Only values strictly inside the range are applied: 1.2 is applied, while 0.5 or 1.6 leave
    // the zoom as it is.
    if (zoom > 0.5f && zoom < 1.6f)
        applyZoom(zoom);
}

void MainWindow::writeViewSettings()
{
    QSettings ini(viewSettingsPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Path/FilePath"), lastFolder);
    // Stored as a float so that loadViewSettings reads it back with toFloat.
    ini.setValue(QStringLiteral("Path/zoomscale"), QVariant::fromValue<float>(g_zoomScale));
    for (int i = 0; i < 4; ++i)
        ini.setValue(QLatin1String(kColourKeys[i]), *kColours[i]);
    ini.setValue(QStringLiteral("Path/g_qfontCommentFont.family"), g_qfontCommentFont.family());
    ini.setValue(QStringLiteral("Path/g_qfontCommentFont.pointSize"),
                 g_qfontCommentFont.pointSize());
    ini.setValue(QStringLiteral("Path/g_qfontVariableFont.family"), g_qfontVariableFont.family());
    ini.setValue(QStringLiteral("Path/g_qfontVariableFont.pointSize"),
                 g_qfontVariableFont.pointSize());
    ini.sync();
}

void MainWindow::addRecentFile(const QString &path)
{
    // The extension test ignores case: "a.tvp" passes, "a.tvp.bak" fails, and a path without a dot
    // is compared whole.
    if (path.split(QLatin1Char('.')).last().toUpper() != QLatin1String("TVP"))
        return;
    QSettings settings = recentSettings();
    QStringList files = settings.value(QStringLiteral("recentFileList")).toStringList();
    // Removing any equal entry before prepending moves a reopened project to the front instead of
    // listing it twice; only exact string matches are removed here.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles)
        files.removeLast();
    settings.setValue(QStringLiteral("recentFileList"), files);
    updateRecentFiles();
}

void MainWindow::updateRecentFiles()
{
    const QStringList files =
        recentSettings().value(QStringLiteral("recentFileList")).toStringList();
    QStringList shown;
    QStringList keys;
    for (const QString &path : files) {
        // Shown: absolute paths of project files, each once.
        const QString key = samePathKey(path);
        if (!QDir::isAbsolutePath(key) || !key.section(QLatin1Char('/'), -1).contains(QLatin1Char('.'))
            || key.split(QLatin1Char('.')).last().toUpper() != QLatin1String("TVP")
            || keys.contains(key))
            continue;
        keys.append(key);
        shown.append(path);
    }
    // The shown entries fill the first actions in order, and every action after them is hidden and
    // cleared.
    for (int j = 0; j < recentFileActions.size(); ++j) {
        QAction *action = recentFileActions.at(j);
        if (j < shown.size() && j < kRecentFiles) {
            // The leading "&n" gives each entry its position number as a keyboard mnemonic, for
            // example "&1 C:\\p\\a.tvp".
            action->setText(tr("&%1 %2").arg(j + 1).arg(QDir::toNativeSeparators(shown.at(j))));
            // The data keeps the path as it was stored, not the cleaned key.
            action->setData(shown.at(j));
            action->setVisible(true);
        } else {
            action->setText(QString());
            action->setVisible(false);
        }
    }
}
