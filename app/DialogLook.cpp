#include "app/DialogLook.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QWidget>
#include <QWindowStateChangeEvent>

void setDialogBackground(QWidget *dialog)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

void setCloseButtonOnly(QWidget *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint);
}

void tipWholeTexts(QTableWidget *table, std::initializer_list<int> columns)
{
    table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    for (int c = 0; c < table->columnCount(); ++c) {
        if (QTableWidgetItem *head = table->horizontalHeaderItem(c))
            head->setToolTip(head->text());
    }
    for (int c : columns) {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (QTableWidgetItem *item = table->item(r, c))
                item->setToolTip(item->text());
        }
    }
}

void fitColumns(QTableView *table, std::initializer_list<int> columns)
{
    const QAbstractItemModel *model = table->model();
    if (!model)
        return;
    // The room the style takes around a head's and a cell's text.
    const QFontMetrics heads(table->horizontalHeader()->font());
    const QFontMetrics cells(table->font());
    for (int c : columns) {
        int width = heads.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 12;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            width = qMax(width, cells.horizontalAdvance(index.data().toString()) + 10);
            if (const QWidget *inCell = table->indexWidget(index))
                width = qMax(width, inCell->sizeHint().width());
        }
        table->setColumnWidth(c, width);
    }
}

int lineEditWidthFor(const QLineEdit *edit, const QString &text)
{
    // The frame the style puts around the contents, as it paints the box.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, 200, qMax(edit->height(), 20));
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int frame = option.rect.width() - contents.width();

    // The line edit keeps 2 px on either side of its text, scrolls when the text and the
    // 1 px cursor do not fit, and lets a glyph's right bearing reach past the advance.
    const QFontMetrics fm(edit->font());
    const int textRoom = fm.horizontalAdvance(text) + 1 + qMax(0, -fm.minRightBearing());
    const QMargins margins = edit->textMargins();
    return textRoom + 2 * 2 + margins.left() + margins.right() + frame;
}

namespace {

// Desktops set title bars in a bold font about a fifth larger than the interface font.
QFont titleBarFont(const QWidget *window)
{
    QFont font = window->font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.25);
    else
        font.setPixelSize(qRound(font.pixelSize() * 1.25));
    return font;
}

// The buttons a title bar shows for the window's flags.
int titleBarButtons(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint))
        return qobject_cast<const QDialog *>(window) || window->windowType() == Qt::Dialog ? 2 : 3;
    int buttons = 0;
    for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        buttons += (flags & hint) ? 1 : 0;
    return buttons;
}

bool hasTitleBar(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && !window->windowTitle().isEmpty()
        && (type == Qt::Window || type == Qt::Dialog)
        && !(window->windowFlags() & Qt::FramelessWindowHint);
}

// The room a window may take on its screen: the screen's available area less the frame the
// window manager puts around the window. Null when the window has no screen yet.
QRect roomOnScreen(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QRect();
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    return screen->availableGeometry().marginsRemoved(
        QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                 frame.right() - inner.right(), frame.bottom() - inner.bottom()));
}

class TitleKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize) {
            // The normal geometry a window restored from maximized or full screen gets back
            // (the window system may give it before or after the change of state).
            if (m_restored.isEmpty() || !takeRestored(watched))
                return false;
            if (auto *window = qobject_cast<QWidget *>(watched); window->isVisible())
                widen(window);
            return false;
        }
        if (type != QEvent::Show && type != QEvent::WindowTitleChange
            && type != QEvent::WindowStateChange)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !hasTitleBar(window) || (type != QEvent::Show && !window->isVisible()))
            return false;
        if (type == QEvent::WindowStateChange) {
            const auto *change = static_cast<QWindowStateChangeEvent *>(event);
            if (!(change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                return false;
            markRestored(window);
        }
        widen(window);
        return false;
    }

private:
    // Windows restored from maximized or full screen, until their next resize.
    QHash<QObject *, QMetaObject::Connection> m_restored;

    void markRestored(QWidget *window)
    {
        if (!m_restored.contains(window))
            m_restored.insert(window, connect(window, &QObject::destroyed, this,
                                              [this, window] { m_restored.remove(window); }));
    }

    bool takeRestored(QObject *window)
    {
        const auto it = m_restored.constFind(window);
        if (it == m_restored.cend())
            return false;
        disconnect(*it);
        m_restored.erase(it);
        return true;
    }

    static void widen(QWidget *window)
    {
        if (window->isMaximized() || window->isFullScreen() || window->isMinimized())
            return;
        // Never wider than the screen: where the title does not fit even then, the window
        // manager elides it.
        const QRect room = roomOnScreen(window);
        int needed = titleBarWidthFor(window);
        if (room.isValid())
            needed = qMin(needed, room.width());
        if (window->width() >= needed)
            return;
        // A window of fixed size stays fixed, at the new width.
        const bool fixed = window->minimumWidth() == window->maximumWidth();
        window->setMaximumWidth(qMax(window->maximumWidth(), needed));
        if (fixed)
            window->setMinimumWidth(needed);
        // Where it would reach past the screen's right, moved left onto it in the same step
        // (the window system answers a resize and a move apart); else only resized, and
        // placed where the window manager or the window's owner places it.
        const QRect now = window->geometry();
        const int left = room.isValid() ? qBound(room.left(), now.left(), room.right() + 1 - needed)
                                        : now.left();
        if (left == now.left())
            window->resize(needed, now.height());
        else
            window->setGeometry(left, now.top(), needed, now.height());
    }
};

} // namespace

int titleBarWidthFor(const QWidget *window)
{
    const QFontMetrics fm(titleBarFont(window));
    constexpr int kPadding = 2 * 12; // on either end of the bar
    constexpr int kIcon = 16 + 8;
    constexpr int kButton = 30;
    const QString title = QString(window->windowTitle()).remove(QStringLiteral("[*]"));
    return fm.horizontalAdvance(title) + kPadding + kIcon
         + kButton * titleBarButtons(window);
}

void keepWindowTitlesWhole()
{
    static QPointer<TitleKeeper> keeper;
    if (keeper || !qApp)
        return;
    keeper = new TitleKeeper(qApp);
    qApp->installEventFilter(keeper);
}
