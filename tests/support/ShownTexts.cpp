/*
 * Gathers, checks and measures the texts a window shows, for interface tests. shownTexts runs a
 * Collector walk from the window down, which records each non-blank text with a path of object
 * names and bracketed tags such as [tip] or [2,0]. KeptChinese::load turns a tab-separated list,
 * and for "*" rows the sources of a translation file's context, into regular expressions, which
 * accepts and refused then apply to those collected texts. textsTooWide works on its own over
 * every visible widget in the window, comparing the pixel width a text needs in the widget's font
 * with the room the widget or its style gives it. Small helpers strip rich text and mnemonic
 * ampersands so checked and measured texts are the plain characters.
 */
#include "support/ShownTexts.h"

#include "support/TranslationFile.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextStream>
#include <QToolBar>
#include <QTreeView>

#include <algorithm>

namespace ladder_test {

namespace {

// The object name when set, otherwise the class name, so an unnamed widget still gives a path step
// such as QLabel; siblings can therefore share a step.
QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// Rich text, or auto text that Qt guesses is rich, is reduced to its plain text through a document
// fragment, so tags and entities are neither reported nor measured; plain text passes unchanged.
QString plainOf(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// Gathers texts into a caller's vector; walk is the entry point and the other methods are its
// steps, each appending under a path built from the where it is given.
class Collector
{
public:
    explicit Collector(QVector<ShownText> &out) : m_out(out) {}

    void add(const QString &where, const QString &text)
    {
        // Texts that are empty or only white space are dropped, so every caller may pass a
        // property that is unset without checking it first.
        if (!text.trimmed().isEmpty())
            m_out.append({where, text});
    }

    void actions(const QString &where, const QList<QAction *> &list)
    {
        for (QAction *a : list) {
            // Separators carry no text and hidden actions are not shown, so neither they nor their
            // submenus are gathered.
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString here = where + QLatin1Char('/') + nameOf(a);
            add(here, a->text());
            // A tool tip is kept only when it differs from the text both as is and with its
            // ampersands removed, since an action with no tool tip of its own reports its text
            // that way; e.g. text "&Open" with tip "Open" adds nothing.
            if (a->toolTip() != a->text() && a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
                add(here + QStringLiteral("[tip]"), a->toolTip());
            add(here + QStringLiteral("[status]"), a->statusTip());
            // Submenus are followed by recursion with the action's path as their prefix, but only
            // while the submenu is enabled.
            if (QMenu *sub = a->menu(); sub && sub->isEnabled())
                actions(here, sub->actions());
        }
    }

    // Reads every row and column under parent straight from the model, so rows scrolled out of
    // view or folded in a tree are gathered too; cells are named as in "view[2,0]".
    void model(const QString &where, const QAbstractItemModel *m, const QModelIndex &parent)
    {
        for (int r = 0; r < m->rowCount(parent); ++r) {
            for (int c = 0; c < m->columnCount(parent); ++c) {
                const QModelIndex index = m->index(r, c, parent);
                const QString here = QStringLiteral("%1[%2,%3]").arg(where).arg(r).arg(c);
                add(here, index.data(Qt::DisplayRole).toString());
                add(here + QStringLiteral("[tip]"), index.data(Qt::ToolTipRole).toString());
            }
            // Children hang off the first column of a row; row 3 of the top level gives its
            // children the prefix "view/3", so one of their cells reads "view/3[0,1]".
            const QModelIndex first = m->index(r, 0, parent);
            if (m->hasChildren(first))
                model(where + QLatin1Char('/') + QString::number(r), m, first);
        }
    }

    // Only table and tree views have headers here; any other item view adds nothing. A table can
    // show both heads, a tree only the horizontal one, and a hidden header is skipped.
    void headers(const QString &where, const QAbstractItemView *view)
    {
        const QAbstractItemModel *m = view->model();
        if (!m)
            return;
        const auto *table = qobject_cast<const QTableView *>(view);
        const auto *tree = qobject_cast<const QTreeView *>(view);
        const bool horizontal = (table && !table->horizontalHeader()->isHidden())
                                || (tree && !tree->isHeaderHidden());
        const bool vertical = table && !table->verticalHeader()->isHidden();
        if (horizontal) {
            for (int c = 0; c < m->columnCount(); ++c)
                add(where + QStringLiteral("[head %1]").arg(c),
                    m->headerData(c, Qt::Horizontal).toString());
        }
        if (vertical) {
            for (int r = 0; r < m->rowCount(); ++r)
                add(where + QStringLiteral("[row head %1]").arg(r),
                    m->headerData(r, Qt::Vertical).toString());
        }
    }

    void widget(QWidget *w, const QString &where)
    {
        add(where + QStringLiteral("[tip]"), w->toolTip());
        add(where + QStringLiteral("[status]"), w->statusTip());
        // Only windows, docks and MDI subwindows draw their title, so the window title of any
        // other widget is not gathered.
        if (w->isWindow() || qobject_cast<QDockWidget *>(w) || qobject_cast<QMdiSubWindow *>(w))
            add(where + QStringLiteral("[title]"), w->windowTitle());
        // After the tips and title, the first cast that succeeds decides which one kind of text is
        // added; a widget of no listed kind gives only its tips and title.
        if (auto *label = qobject_cast<QLabel *>(w))
            add(where, plainOf(label->text(), label->textFormat()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(where, button->text());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            add(where, box->title());
        else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            add(where, edit->text());
            add(where + QStringLiteral("[placeholder]"), edit->placeholderText());
        } else if (auto *text = qobject_cast<QTextEdit *>(w))
            add(where, text->toPlainText());
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            add(where, plain->toPlainText());
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // Every entry of a combo box is gathered, not just the current one, with its index as
            // tag.
            for (int i = 0; i < combo->count(); ++i)
                add(where + QStringLiteral("[%1]").arg(i), combo->itemText(i));
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(where + QStringLiteral("[tab %1]").arg(i), tabs->tabText(i));
                add(where + QStringLiteral("[tab %1 tip]").arg(i), tabs->tabToolTip(i));
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // An item view gives its headers and then its model from its root index, so a view
            // rooted inside a model lists only that branch.
            headers(where, view);
            if (view->model())
                model(where, view->model(), view->rootIndex());
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            // Special value text replaces the number at the minimum; prefix and suffix are read
            // only for an integer spin box.
            add(where + QStringLiteral("[special]"), spin->specialValueText());
            if (auto *s = qobject_cast<QSpinBox *>(w)) {
                add(where + QStringLiteral("[prefix]"), s->prefix());
                add(where + QStringLiteral("[suffix]"), s->suffix());
            }
        } else if (auto *bar = qobject_cast<QStatusBar *>(w))
            add(where + QStringLiteral("[message]"), bar->currentMessage());
        else if (auto *menuBar = qobject_cast<QMenuBar *>(w))
            actions(where, menuBar->actions());
        else if (auto *toolBar = qobject_cast<QToolBar *>(w))
            add(where + QStringLiteral("[title]"), toolBar->windowTitle());
    }

    void walk(QWidget *w, QWidget *top, const QString &where)
    {
        // The top widget is always gathered, even when hidden; below it, widgets that are windows
        // of their own or not visible relative to top are cut off with their whole subtree.
        if (w != top && (w->isWindow() || !w->isVisibleTo(top)))
            return;
        widget(w, where);
        // Item views and combo boxes show their own parts; their viewports and line edits
        // hold nothing more.
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return;
        // Each child widget extends the path by its name, so a label in a group box reads
        // "MainWindow/box/QLabel"; children that are not widgets are passed over.
        for (QObject *child : w->children()) {
            if (auto *cw = qobject_cast<QWidget *>(child))
                walk(cw, top, where + QLatin1Char('/') + nameOf(cw));
        }
    }

private:
    // A reference to the caller's vector: a Collector must not outlive it, which shownTexts keeps
    // by using a temporary.
    QVector<ShownText> &m_out;
};

// Turns the two characters backslash and n, as the list file writes a line break, into a real
// newline; no other escape is read.
QString unescaped(QString text)
{
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

// A kept source as a pattern: %1.. stand for any text, a trailing "*" for any rest.
QRegularExpression patternOf(const QString &source)
{
    QString s = source;
    bool open = false;
    // A trailing star makes the pattern open-ended, but a source of just "*" keeps its star as
    // literal text.
    if (s.endsWith(QLatin1Char('*')) && s.size() > 1) {
        s.chop(1);
        open = true;
    }
    // Only a percent sign with one digit is a placeholder, so %10 splits as %1 followed by a
    // literal 0.
    static const QRegularExpression arg(QStringLiteral("%\\d"));
    QStringList pieces;
    for (const QString &piece : s.split(arg))
        pieces << QRegularExpression::escape(piece);
    // Literal pieces are escaped and joined by lazy wildcards, e.g. "Row %1 of %2" becomes the
    // escaped "Row ", " of " and "" joined by .*?, and an open source adds .* at the end;
    // DotMatchesEverything lets a wildcard span line breaks.
    QString pattern = pieces.join(QStringLiteral(".*?"));
    if (open)
        pattern += QStringLiteral(".*");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

// The sources of a translation file's context.
QStringList contextSources(const QString &file, const QString &context)
{
    QStringList sources;
    // Reads the whole translation file on each call; an unreadable file gives no entries, so the
    // list comes back empty just as for an unknown context.
    for (const TsEntry &e : readTranslationFile(file)) {
        if (e.context == context)
            sources << e.source;
    }
    return sources;
}

int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    // Width of the widest line, since multi-line text is drawn line under line; e.g. lines of 40
    // and 65 px give 65.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

QString withoutMnemonic(QString text)
{
    // A doubled ampersand stands for a literal one, so it is parked as \x01 while single mnemonic
    // marks are removed, then restored; "Save && &Quit" becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

bool inWindow(const QWidget *widget, const QWidget *window)
{
    // Climbs the parent chain and stops at the first window: reaching window first means widget
    // lies in it, while meeting another window, or widget being a different window, means it does
    // not.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == window)
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Three Unicode blocks count: CJK unified ideographs, CJK symbols and punctuation, and
        // half-width and full-width forms. Each UTF-16 unit is tested on its own.
        if ((u >= 0x4e00 && u <= 0x9fff) || (u >= 0x3000 && u <= 0x303f) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

QVector<ShownText> shownTexts(QWidget *window)
{
    QVector<ShownText> out;
    // The walk starts at and is bounded by window itself, whose name or class name heads every
    // path.
    Collector(out).walk(window, window, nameOf(window));
    return out;
}

bool KeptChinese::load(const QString &listFile, const QString &translationFile, QString *error)
{
    QFile f(listFile);
    // error is written without a null check, so a caller must pass a valid pointer.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read ") + listFile;
        return false;
    }
    QStringList sources;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines and lines starting with # are comments.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 4) {
            *error = QStringLiteral("not four fields: ") + line;
            return false;
        }
        // Rows are kept in file order and only the source field is unescaped. A row is appended
        // before a later line can fail, so a failed load can leave some rows and no patterns.
        const Row row{fields.at(0), fields.at(1), unescaped(fields.at(2)), fields.at(3)};
        m_rows.append(row);
        if (row.source == QLatin1String("*")) {
            // A "*" row stands for every source of its context, read from the translation file; a
            // context with no entries there is an error rather than a row that matches nothing.
            const QStringList all = contextSources(translationFile, row.context);
            if (all.isEmpty()) {
                *error = QStringLiteral("no texts of ") + row.context + QStringLiteral(" in ")
                         + translationFile;
                return false;
            }
            sources << all;
        } else {
            sources << row.source;
        }
    }
    // Longest first so a kept text is taken out before a shorter one inside it: with "Open file"
    // and "Open" kept, removing "Open" first would leave " file" and the longer one could no
    // longer match.
    std::sort(sources.begin(), sources.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // removeDuplicates keeps the first of equal sources, so the longest-first order holds.
    sources.removeDuplicates();
    for (const QString &s : std::as_const(sources))
        m_patterns.append(patternOf(s));
    return true;
}

bool KeptChinese::accepts(const QString &text) const
{
    // A text with no Chinese needs no kept text and is accepted at once.
    if (!hasChinese(text))
        return true;
    QString rest = text;
    // Patterns are taken out of the same remainder one after another, so several kept texts in one
    // string are removed together; the text is accepted as soon as no Chinese is left, and refused
    // only after all patterns.
    for (const QRegularExpression &p : m_patterns) {
        rest.remove(p);
        if (!hasChinese(rest))
            return true;
    }
    return false;
}

QStringList KeptChinese::refused(const QVector<ShownText> &shown) const
{
    QStringList out;
    for (const ShownText &t : shown) {
        if (!accepts(t.text))
            out << t.where + QStringLiteral(": ") + t.text;
    }
    return out;
}

QStringList textsTooWide(QWidget *window, const QSet<QString> &programTexts)
{
    QStringList out;
    // Adds a line only when the text needs more pixels than it has; equal widths fit.
    const auto report = [&](QWidget *w, const QString &text, int needed, int room) {
        if (needed > room)
            out << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                       .arg(nameOf(w), text)
                       .arg(needed)
                       .arg(room);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // findChildren reaches every descendant, so hidden ones and those in floating docks or
        // other windows are filtered out here.
        if (!w->isVisibleTo(window) || !inWindow(w, window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = plainOf(label->text(), label->textFormat());
            if (text.isEmpty() || label->hasScaledContents())
                continue;
            // The label's margin is taken off each side of its contents rectangle.
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                               -label->margin(), -label->margin());
            // A wrapping label grows downwards, so its text is laid out at the room's width with
            // the label's font and no document margin, and the resulting height is checked against
            // the room's height.
            if (label->wordWrap()) {
                QTextDocument doc;
                doc.setDefaultFont(label->font());
                doc.setDocumentMargin(0);
                doc.setPlainText(text);
                doc.setTextWidth(room.width());
                report(w, text, int(doc.size().height()), room.height());
            } else {
                // A single-line label has its width less a positive indent; e.g. 120 px with
                // indent 8 leaves 112 px for the widest line. A negative indent counts as none.
                report(w, text, textWidth(fm, text), room.width() - qMax(0, label->indent()));
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QString text = withoutMnemonic(button->text());
            if (text.isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            // Needed width is the text plus what the style draws beside it: indicator and spacing
            // for check and radio buttons; margin, two frame widths and an icon with a 4 px gap
            // for push buttons.
            int needed = textWidth(fm, text);
            if (qobject_cast<QCheckBox *>(w))
                needed += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, w)
                          + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, w);
            else if (qobject_cast<QRadioButton *>(w))
                needed += w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, w)
                          + w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, w);
            else if (qobject_cast<QPushButton *>(w))
                needed += w->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, w)
                          + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w)
                          + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            else
                continue; // tool buttons show their icon; the text is their tool tip
            // Buttons are compared with their full widget width.
            report(w, text, needed, w->width());
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            // A checkable group box adds its indicator and 4 px, and every title gets a fixed 12
            // px on top of its text width.
            const int indicator = box->isCheckable()
                ? w->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, w) + 4 : 0;
            report(w, box->title(), textWidth(fm, withoutMnemonic(box->title())) + indicator + 12,
                   w->width());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The shown item is cut short when the box is narrower than it.
            if (combo->isEditable())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // Items are measured against the style's edit field, the part of a closed combo box
            // that shows the current item, not the whole box.
            const QRect edit = w->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, w);
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
                // Every entry is checked, since any could become the current one; an icon adds its
                // width and 4 px, and 2 px more are allowed.
                report(w, text, textWidth(fm, text) + icon + 2, edit.width());
            }
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            // Cells and column heads elide a text wider than the column.
            const QAbstractItemModel *m = table->model();
            if (!m)
                continue;
            // Cells get the focus frame margin plus one on both sides; e.g. a 2 px margin gives 6
            // px of padding.
            const int pad = 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
            // Heads are measured in the header's font, which can differ from the table's.
            const QFontMetrics headFm(table->horizontalHeader()->font());
            for (int c = 0; c < m->columnCount(); ++c) {
                if (table->isColumnHidden(c))
                    continue;
                const int room = table->columnWidth(c);
                if (!table->horizontalHeader()->isHidden()) {
                    const QString head = m->headerData(c, Qt::Horizontal).toString();
                    // A head cut short with its whole text as its tool tip is accepted.
                    if (!head.isEmpty() && m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() != head)
                        report(w, head, textWidth(headFm, head) + pad + 4, room);
                }
                // Only top-level rows of the model are checked, each against its column's width.
                for (int r = 0; r < m->rowCount(); ++r) {
                    const QModelIndex index = m->index(r, c);
                    // A widget in a cell (a choice) must keep to its cell.
                    if (QWidget *inCell = table->indexWidget(index); inCell && !table->isRowHidden(r)
                        && inCell->isVisibleTo(window)) {
                        // The cell with the grid line beside it, which the widget may cover.
                        const QRect cell = table->visualRect(index).adjusted(0, 0, 1, 1);
                        // The widget's whole rectangle, in the same viewport coordinates as
                        // visualRect, must lie in the cell; a widget reaching past it is reported
                        // with its sizes.
                        if (!cell.contains(inCell->geometry()))
                            out << QStringLiteral("%1 in cell %2,%3: %4 px wide at x %5, the cell %6 px at x %7")
                                       .arg(nameOf(inCell)).arg(r).arg(c).arg(inCell->width())
                                       .arg(inCell->x()).arg(cell.width()).arg(cell.x());
                    }
                    const QString text = index.data().toString();
                    // A cell the user can edit holds the user's data (a comment of any length),
                    // which no column width can be made to hold, unless it shows a text of the
                    // program's own.
                    const bool editable = (index.flags() & Qt::ItemIsEditable)
                        && table->editTriggers() != QAbstractItemView::NoEditTriggers;
                    // Hidden rows, cells covered by a widget, empty cells, user data and cells
                    // whose tool tip holds the whole text are not measured.
                    if (table->isRowHidden(r) || table->indexWidget(index) || text.isEmpty()
                        || (editable && !programTexts.contains(text))
                        || index.data(Qt::ToolTipRole).toString() == text)
                        continue;
                    report(w, text, textWidth(fm, text) + pad, room);
                }
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A field the program fills and the user cannot change (an operand beside its
            // comment) shows its whole text: the line edit scrolls a text that, with its 1 px
            // cursor, is wider than the contents less the 2 px it keeps on either side. A text
            // cut short with its whole text as its tool tip is accepted.
            const QString text = edit->text();
            // Only read-only fields with a text are checked; password or otherwise masked fields
            // show no readable text.
            if (!edit->isReadOnly() || text.isEmpty() || edit->toolTip() == text
                || edit->echoMode() != QLineEdit::Normal)
                continue;
            QStyleOptionFrame option;
            option.initFrom(edit);
            // The frame width and state are set as for a read-only framed line edit, so the style
            // computes the contents rectangle from the same inputs; the line edit's own text
            // margins are then removed.
            option.lineWidth = edit->hasFrame()
                ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w) : 0;
            option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
            const QRect contents = w->style()->subElementRect(QStyle::SE_LineEditContents, &option, w)
                                       .marginsRemoved(edit->textMargins());
            report(w, text, fm.horizontalAdvance(text) + 1, contents.width() - 2 * 2);
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            // List entries are compared with the viewport's width, which leaves out the frame and
            // any shown scroll bar.
            const int room = list->viewport()->width();
            for (int i = 0; i < list->count(); ++i) {
                const QListWidgetItem *item = list->item(i);
                if (item->toolTip() == item->text())
                    continue; // cut short, whole as its tool tip
                const int icon = item->icon().isNull() ? 0 : list->iconSize().width() + 4;
                // An icon adds its width and 4 px, and a fixed 6 px more is added to every entry.
                report(w, item->text(), textWidth(fm, item->text()) + icon + 6, room);
            }
        }
    }
    return out;
}

QString sourcePath(const QString &path)
{
    // An unset variable gives an empty directory, which QDir takes as the current one, so the path
    // then resolves relative to where the test runs.
    return QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath(path);
}

} // namespace ladder_test
