#pragma once
// What a function-block build reads of the open project, copied in the GUI thread when the
// build starts, so that texts edited while it runs are not built and the build thread never
// touches a widget.

#include "funcblocks/MacroBuildFiles.h"

#include <QString>
#include <QVector>

class CodeEditor;
class QTabWidget;
class QTreeWidgetItem;

// Block k (index k - 1) of the block lists: its tab title, its editor's text and the text of
// its project-tree item.
struct MacroBuildBlock
{
    QString tabTitle;
    QString source;
    QString itemText;
};

struct MacroBuildInput
{
    QString projectName;
    QVector<MacroBuildBlock> blocks;
    MacroMemoryLayout layout;
    QString dataRoot;     // the program directory; macro/temp and macro/bin lie under it
    QString toolFolder;   // folder of the arm-none-eabi tools; empty: found on PATH
};

// The open project as the build sees it. The main window implements it and installs itself;
// every call comes in the GUI thread.
class MacroBuildSource
{
public:
    virtual ~MacroBuildSource();

    virtual QString projectName() const = 0;
    // One entry per project-tree item of the function blocks, in block order.
    virtual QVector<MacroBuildBlock> blocks() const = 0;
    // A build of these blocks has run: the compiled flag of every code editor becomes 1, except
    // where the text was edited while the build ran (it was not built, so the flag stays 0).
    virtual void macrosBuilt(const QVector<MacroBuildBlock> &built) = 0;

    static MacroBuildSource *current();
    static void install(MacroBuildSource *source);  // not owned; null removes it
};

// The block lists of the editor window as a build reads them: the number of blocks is the number
// of tree items; the name comes from tab i and the source from editor i.
QVector<MacroBuildBlock> collectMacroBuildBlocks(const QVector<QTreeWidgetItem *> &items,
                                                 const QTabWidget *tabs,
                                                 const QVector<CodeEditor *> &editors);
// The flags after a build of `built`: 1 for every editor whose text is the one built.
void setEditorsCompiledAfterBuild(const QVector<CodeEditor *> &editors,
                                  const QVector<MacroBuildBlock> &built);

// The input of a build now: the installed source, the layout in force, the data root and the
// tool folder setting.
MacroBuildInput takeMacroBuildInput();

// The block's function name: its tab title up to the first "(" ("CACI(圆面积的计算[整数])" is
// CACI).
QString blockNameFromTitle(const QString &tabTitle);
// [A-Za-z_][A-Za-z0-9_]*: the only names that reach a file name or a command.
bool isCIdentifier(const QString &name);
// A name that stays one file-name component: not empty, no separator, no NUL, not . or ..
bool isFileNameComponent(const QString &name);

// The image's base name: the project name with every blank removed.
QString macroImageBaseName(const QString &projectName);
// <data root>/macro/bin/<base name>.bin
QString macroImagePath(const QString &dataRoot, const QString &projectName);
// <data root>/macro/temp
QString macroBuildFolder(const QString &dataRoot);

// The folder of the arm-none-eabi tools named by the setting "Macro/toolchainDir" of the data
// root's default.ini (a relative folder lies under the data root); empty when unset (the tools
// are then looked up on PATH).
QString macroToolFolderSetting(const QString &dataRoot);
