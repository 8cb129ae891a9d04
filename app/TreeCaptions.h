#pragma once
// Captions of the project tree's fixed items and of the instruction palette, in both languages.
//
// One table serves the tree builder, which looks the Chinese texts up in the main window's
// translation context with whatever translator is installed then, and the two caption passes
// of a language switch, which set one language's texts on an existing tree by position.
// A palette row's caption is its token followed by its description (" (...)"); the token is the
// same in both languages and is a key of MainWindow::orderMap, which is how a double click on a
// row finds its instruction.

#include <QString>

namespace TreeCaptions {

enum class Language { Chinese, English };

// The fixed items, in the order the tree builder creates them.
enum FixedItem : int {
    ProgramsItem,
    MainGroupItem,
    SubGroupItem,
    IntGroupItem,
    PidGroupItem,
    MacroRootItem,
    ElemBrowseItem,
    ElemInitItem,
    CommentTableItem,
    UseTableItem,
    VarTableItem,
    ModbusRootItem,
    OrderRootItem,
    FixedItemCount,
    ProjectItem = -1 // parent of the top groups; captioned by the project name, never here
};

struct FixedCaption
{
    const char *member;  // the main window's member that points at the item
    const char *chinese; // caption and translation source
    const char *english; // caption the English pass sets
    const char *icon;    // resource path, or nullptr for an item without an icon
    int parent;          // FixedItem of the parent, or ProjectItem
    bool expanded;       // expanded when the tree is built
};

struct PaletteCategory
{
    const char *member; // the main window's member that points at the category item
    const char *chinese;
    const char *english;
    const char *icon;
    int firstRow; // index of its first row in the palette order
    int rowCount;
};

struct PaletteRow
{
    const char *token;              // instruction name or ladder symbol
    const char *chineseDescription; // " (...)", starting with a blank
    const char *englishDescription;
    int category;
};

constexpr int PaletteCategoryCount = 17;
constexpr int PaletteRowCount = 161;

extern const char ProjectItemIcon[];
// Translation context and disambiguation of every text the tree builder looks up: the tree's
// words stay apart from the same words in the main window's menus ("软元件初始化").
extern const char TranslationContext[];
extern const char TreeDisambiguation[];

const FixedCaption &fixedCaption(FixedItem item);
const PaletteCategory &paletteCategory(int category); // 0..16, in palette order
const PaletteRow &paletteRow(int row);                // 0..160, in palette order

// The captions a language's caption pass sets.
QString caption(FixedItem item, Language language);
QString categoryCaption(int category, Language language);
QString rowCaption(int row, Language language);

// The captions of a tree built now: the Chinese texts looked up through the installed translator.
QString builtCaption(FixedItem item);
QString builtCategoryCaption(int category);
QString builtRowCaption(int row);

// The instruction token of a palette caption: the text before its first blank, with "-|" and
// "-(" read as "-| |-" and "-( )", the two tokens that hold a blank themselves.
QString paletteToken(const QString &caption);

} // namespace TreeCaptions
