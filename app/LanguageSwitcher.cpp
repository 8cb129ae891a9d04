#include "app/LanguageSwitcher.h"

#include <QAction>
#include <QApplication>
#include <QTranslator>
#include <QTreeWidgetItem>

#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "app/ProgramStart.h"
#include "app/TreeCaptions.h"

namespace {

void captionTrees(TreeCaptions::Language language)
{
    using namespace TreeCaptions;
    MainWindow *w = g_mainWindow;
    if (!w)
        return;
    QTreeWidgetItem *fixed[] = {w->programsItem,    w->mainGroupItem,    w->subGroupItem,
                                w->intGroupItem,    w->pidGroupItem,     w->macroRootItem,
                                w->elemBrowseItem,  w->elemInitItem,     w->commentTableItem,
                                w->useTableItem,    w->varTableItem,     w->modbusRootItem,
                                w->orderRootItem};
    static_assert(sizeof(fixed) / sizeof(fixed[0]) == FixedItemCount);
    for (int i = 0; i < FixedItemCount; ++i) {
        if (fixed[i])
            fixed[i]->setText(0, caption(FixedItem(i), language));
    }
    const QVector<QTreeWidgetItem **> categories = w->paletteCategoryMembers();
    for (int c = 0; c < PaletteCategoryCount; ++c) {
        QTreeWidgetItem *item = *categories.at(c);
        if (!item)
            continue;
        item->setText(0, categoryCaption(c, language));
        const PaletteCategory &category = paletteCategory(c);
        for (int i = 0; i < category.rowCount && i < item->childCount(); ++i)
            item->child(i)->setText(0, rowCaption(category.firstRow + i, language));
    }
}

} // namespace

void LanguageSwitcher::switchToEnglish()
{
    createTranslator();
    [[maybe_unused]] const bool loaded =
        g_translator->load(QStringLiteral(":/language/language/En.qm"), QString(), QString(), QString());
    install();
    retranslateWindow();
    if (g_mainWindow && g_mainWindow->projectItem)
        captionTreesEnglish();
    rebuildUndoActions();
    retranslateOpenWindows();
}

void LanguageSwitcher::switchToChinese()
{
    createTranslator();
    // The second load replaces the first: only Qt's own Chinese texts remain, and the
    // program's texts show in their Chinese source form.
    [[maybe_unused]] bool loaded =
        g_translator->load(QStringLiteral(":/language/language/Ch.qm"), QString(), QString(), QString());
    loaded = g_translator->load(QStringLiteral(":/qt_zh_CN"));
    install();
    retranslateWindow();
    if (g_mainWindow && g_mainWindow->projectItem)
        captionTreesChinese();
    rebuildUndoActions();
    retranslateOpenWindows();
}

void LanguageSwitcher::captionTreesEnglish()
{
    captionTrees(TreeCaptions::Language::English);
}

void LanguageSwitcher::captionTreesChinese()
{
    captionTrees(TreeCaptions::Language::Chinese);
}

void LanguageSwitcher::rebuildUndoActions()
{
    MainWindow *w = g_mainWindow;
    if (!w)
        return;
    delete w->redoAction;
    delete w->undoAction;
    w->redoAction = nullptr;
    w->undoAction = nullptr;
    w->setupUndoActions();
}

void LanguageSwitcher::install()
{
    // Installed once: installing it again would put it on the application's list twice.
    QApplication::removeTranslator(g_translator);
    QApplication::installTranslator(g_translator);
}

void LanguageSwitcher::retranslateOpenWindows()
{
    // The application hands the language change to every window as a posted event; the
    // windows follow before the switch returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void LanguageSwitcher::retranslateWindow()
{
    // The form's title comes back alone: the project is not put after it again.
    if (g_mainWindow)
        g_mainWindow->ui->retranslateUi(g_mainWindow);
}
