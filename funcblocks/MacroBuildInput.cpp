/*
 * Turns the editor window's widgets into plain copies for a build, and marks the editors
 * afterwards. collectMacroBuildBlocks reads the item, tab and editor lists by index, and
 * takeMacroBuildInput takes the blocks from the installed source and adds the layout and paths.
 * setEditorsCompiledAfterBuild compares the editors with what was built. The remaining helpers
 * check names and place files under the data root.
 */
#include "funcblocks/MacroBuildInput.h"

#include "common/DataRoot.h"
#include "funcblocks/CodeEditor.h"

#include <QDir>
#include <QSettings>
#include <QTabWidget>
#include <QTreeWidgetItem>

namespace {
// Holds the single installed source. install replaces it and does not take ownership.
MacroBuildSource *g_source = nullptr;
} // namespace

MacroBuildSource::~MacroBuildSource()
{
    // The pointer is cleared only if this object is still the installed source, so destroying a
    // source that was already replaced leaves the current one in place.
    if (g_source == this)
        g_source = nullptr;
}

MacroBuildSource *MacroBuildSource::current()
{
    return g_source;
}

void MacroBuildSource::install(MacroBuildSource *source)
{
    g_source = source;
}

QVector<MacroBuildBlock> collectMacroBuildBlocks(const QVector<QTreeWidgetItem *> &items,
                                                 const QTabWidget *tabs,
                                                 const QVector<CodeEditor *> &editors)
{
    QVector<MacroBuildBlock> blocks;
    blocks.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        MacroBuildBlock block;
        block.itemText = items.at(i) ? items.at(i)->text(0) : QString();
        // The lists grow together; a missing tab or editor builds the item's name, empty.
        block.tabTitle = tabs && i < tabs->count() ? tabs->tabText(i) : block.itemText;
        // With no editor at i, the block's source stays empty.
        if (i < editors.size() && editors.at(i))
            block.source = editors.at(i)->toPlainText();
        blocks.append(block);
    }
    return blocks;
}

void setEditorsCompiledAfterBuild(const QVector<CodeEditor *> &editors,
                                  const QVector<MacroBuildBlock> &built)
{
    for (int i = 0; i < editors.size(); ++i) {
        CodeEditor *editor = editors.at(i);
        // An editor whose text changed since collection keeps its flag. A flag that is already 1
        // is never cleared here, and editors beyond the built list are left alone.
        if (editor && i < built.size() && editor->toPlainText() == built.at(i).source)
            editor->compiled = 1;
    }
}

MacroBuildInput takeMacroBuildInput()
{
    MacroBuildInput input;
    // With no source installed the name and blocks stay empty, but the layout and paths are still
    // filled in.
    if (MacroBuildSource *source = MacroBuildSource::current()) {
        input.projectName = source->projectName();
        input.blocks = source->blocks();
    }
    input.layout = MacroMemoryLayout::current();
    input.dataRoot = QDir(dataRoot()).absolutePath();
    input.toolFolder = macroToolFolderSetting(input.dataRoot);
    return input;
}

QString blockNameFromTitle(const QString &tabTitle)
{
    // A title without "(" is returned whole, and one that starts with "(" gives an empty name.
    return tabTitle.section(QLatin1Char('('), 0, 0);
}

bool isCIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // "_a1" passes, "1a" fails at index 0 and "a-b" fails at '-'. Letters outside ASCII fail
        // as well.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

bool isFileNameComponent(const QString &name)
{
    // "a.b" passes, and "a/b", "a\\b" and ".." fail.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QString macroImageBaseName(const QString &projectName)
{
    // Only spaces are removed: "My Project" becomes "MyProject", while tabs stay in the name.
    return QString(projectName).remove(QLatin1Char(' '));
}

QString macroImagePath(const QString &dataRoot, const QString &projectName)
{
    return dataRoot + QStringLiteral("/macro/bin/") + macroImageBaseName(projectName)
        + QStringLiteral(".bin");
}

QString macroBuildFolder(const QString &dataRoot)
{
    return dataRoot + QStringLiteral("/macro/temp");
}

QString macroToolFolderSetting(const QString &dataRoot)
{
    const QSettings ini(QDir(dataRoot).filePath(QStringLiteral("default.ini")),
                        QSettings::IniFormat);
    const QString folder = ini.value(QStringLiteral("Macro/toolchainDir")).toString().trimmed();
    // The value is trimmed, so a blank setting counts as unset. absoluteFilePath keeps an absolute
    // folder as it is and resolves a relative one under the data root.
    return folder.isEmpty() ? folder : QDir(dataRoot).absoluteFilePath(folder);
}
