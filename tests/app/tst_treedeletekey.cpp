// The project tree's Delete key over a project made through the new-project dialog: a function
// block asked about and removed on Yes only, subroutines and interrupt programs handed to the
// program deletion, nothing for the other items, the flag, other keys, monitor mode and the
// English captions. The dialog's OK makes the project, closes the dialog and keeps the model.

#include "app/MainWindow.h"
#include "app/QNewProject.h"
#include "app/QTree.h"
#include "app/TreeCaptions.h"
#include "common/PlcModels.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "support/EditorFixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace ladder_test;

class tst_treedeletekey : public QObject
{
    Q_OBJECT

private:
    MainWindow *main() const { return m_fix.main(); }
    QTreeWidget *tree() const { return main()->projectTree; }

    // Fires the window's action named newProject when it has one, or else calls the slot directly.
    // Either way the dialog is read back from newProjectDialog. qobject_cast yields null for
    // anything that is not a QNewProject, and the callers' QVERIFY catches that.
    QNewProject *openNewProjectDialog()
    {
        auto *action = main()->findChild<QAction *>(QStringLiteral("newProject"));
        if (action)
            action->trigger();
        else
            main()->on_newProject_triggered();
        return qobject_cast<QNewProject *>(main()->newProjectDialog);
    }

    // A collapsed ancestor hides the item and leaves visualItemRect empty, so every parent is
    // expanded first. The item is then scrolled into view and events are processed, so the rect
    // comes from the laid-out view. A real press and release at its centre follows, the click that
    // deleteKey expects to set treeClicked.
    void press(QTreeWidgetItem *it)
    {
        for (QTreeWidgetItem *p = it->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree()->scrollToItem(it);
        QCoreApplication::processEvents();
        const QPoint p = tree()->visualItemRect(it).center();
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
    }

    // Matches column 0 exactly and returns the first hit, so duplicate captions give the earliest
    // child. A null group skips the loop, because the condition tests group before childCount.
    QTreeWidgetItem *child(QTreeWidgetItem *group, const QString &caption) const
    {
        for (int i = 0; group && i < group->childCount(); ++i)
            if (group->child(i)->text(0) == caption)
                return group->child(i);
        return nullptr;
    }

    // Captions in the order of the window's list, so comparing whole lists also checks that order
    // is kept.
    QStringList programs() const
    {
        QStringList out;
        for (const QTreeWidgetItem *i : main()->programItems)
            out << i->text(0);
        return out;
    }
    QStringList blocks() const
    {
        QStringList out;
        for (const QTreeWidgetItem *i : main()->macroItems)
            out << i->text(0);
        return out;
    }

    // Fixed keys map to the window's own items. value(0) gives null when there is no function
    // block. Any other key is looked up as a caption in the main, subroutine and interrupt groups,
    // in that order. For example, "SBR_0(SBR0)" misses the main group and is found among the
    // subroutines; a caption found nowhere yields null.
    QTreeWidgetItem *itemNamed(const QString &which) const
    {
        MainWindow *m = main();
        if (which == QLatin1String("block"))
            return m->macroItems.value(0);
        if (which == QLatin1String("project"))
            return m->projectItem;
        if (which == QLatin1String("programs group"))
            return m->programsItem;
        if (which == QLatin1String("sub group"))
            return m->subGroupItem;
        if (which == QLatin1String("block group"))
            return m->macroRootItem;
        // The only child of the PID group is the program that init adds through newPIDproSlot.
        if (which == QLatin1String("PID"))
            return m->pidGroupItem->child(0);
        if (which == QLatin1String("element tool"))
            return m->elemBrowseItem->child(0);
        return child(m->mainGroupItem, which) ? child(m->mainGroupItem, which)
            : child(m->subGroupItem, which)   ? child(m->subGroupItem, which)
                                              : child(m->intGroupItem, which);
    }

    // mutable lets the const helpers reach the fixture through main().
    mutable EditorFixture m_fix;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        // The window must be shown and exposed, since press clicks at on-screen rectangles of the
        // tree's viewport.
        main()->resize(1200, 800);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }

    // The project goes as the close command takes it, before the fixture's own clean-up.
    void cleanupTestCase()
    {
        // No answer is queued at this point, so the project is marked saved before the close
        // command runs.
        main()->isSaved = true;
        main()->on_closeProject_triggered();
        QVERIFY(!main()->projectItem);
        QVERIFY(main()->programWindows.isEmpty());
    }

    // Each case starts from a project the dialog made, with one function block and one PID
    // program added.
    void init()
    {
        // Starting from the default model means the comparison after OK shows the dialog's choice
        // was applied and not left over from the previous case.
        g_plcModelCode = PLC_MODEL_DEFAULT;
        m_fix.prompt.answers.clear();
        QNewProject *dialog = openNewProjectDialog();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QComboBox *models = dialog->findChild<QComboBox *>(QStringLiteral("sPLCModelIndex"));
        // findText gives -1 for a missing name, which clears the selection, and the model check
        // after OK would then fail.
        models->setCurrentIndex(models->findText(QStringLiteral("JMx_16MT_D")));
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::No); // don't save
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(g_plcModelCode, modelCodeFromName(QStringLiteral("JMx_16MT_D")));
        QVERIFY(main()->projectItem);
        QCOMPARE(main()->projectItem->text(0), QStringLiteral("工程项目"));
        // The function block and the PID program are added here; the two QCOMPAREs below confirm
        // there is exactly one of each.
        main()->newMarcoSlot();
        main()->newPIDproSlot();
        QCOMPARE(blocks().size(), 1);
        QCOMPARE(main()->pidGroupItem->childCount(), 1);
        // Records from setup are dropped, so each case counts only the questions its own key press
        // raised.
        m_fix.prompt.asked.clear();
        m_fix.prompt.parents.clear();
        m_fix.prompt.answers.clear();
    }
    void cleanup()
    {
        m_fix.prompt.answers.clear();
        // Monitor rows switch the edit mode and presses set the flag. Both are reset so the next
        // case starts in write mode, and its own press must set the flag again.
        g_editMode = EDITMODE_WRITE;
        main()->treeClicked = false;
    }

    void deleteKey_data();
    void deleteKey();
    void flagClear();
    void otherKeys_data();
    void otherKeys();
    void english();
    void modelKeptWhenNothingMade();
    void deleteAfterNewProject();
};

void tst_treedeletekey::deleteKey_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("monitor");
    QTest::addColumn<int>("answer");       // to the first question
    QTest::addColumn<QString>("question"); // "" none
    QTest::addColumn<bool>("askedByTree"); // the tree is the box's parent
    QTest::addColumn<bool>("removed");

    // An answer is queued on every row, even where no question is expected. Any answer left unused
    // is cleared in cleanup.
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const QString block = QStringLiteral("是否删除函数功能块?");
    QTest::newRow("function block, Yes") << "block" << false << yes << block << true << true;
    QTest::newRow("function block, No") << "block" << false << no << block << true << false;
    QTest::newRow("subroutine, Yes") << "SBR_0(SBR0)" << false << yes << "您确定删除程序 SBR_0(SBR0) ？" << false << true;
    QTest::newRow("subroutine, No") << "SBR_0(SBR0)" << false << no << "您确定删除程序 SBR_0(SBR0) ？" << false << false;
    QTest::newRow("interrupt, Yes") << "INTR_0(INTR0)" << false << yes << "您确定删除程序 INTR_0(INTR0) ？" << false << true;
    QTest::newRow("main program") << "Main(OB0)" << false << yes << "" << false << false;
    QTest::newRow("PID program") << "PID" << false << yes << "" << false << false;
    QTest::newRow("programs group") << "programs group" << false << yes << "" << false << false;
    QTest::newRow("subroutine group") << "sub group" << false << yes << "" << false << false;
    QTest::newRow("function-block group") << "block group" << false << yes << "" << false << false;
    QTest::newRow("project item") << "project" << false << yes << "" << false << false;
    QTest::newRow("element tool") << "element tool" << false << yes << "" << false << false;
    QTest::newRow("monitor: function block, No") << "block" << true << no << block << true << false;
    QTest::newRow("monitor: subroutine") << "SBR_0(SBR0)" << true << no << "您确定删除程序 SBR_0(SBR0) ？" << false << false;
}

// Selects the item by a real click, then optionally enters monitor mode. It queues one answer,
// presses Delete, checks the one question or its absence, and compares both lists against the
// expected ones.
void tst_treedeletekey::deleteKey()
{
    QFETCH(QString, item);
    QFETCH(bool, monitor);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, askedByTree);
    QFETCH(bool, removed);
    QTreeWidgetItem *it = itemNamed(item);
    QVERIFY(it);
    const QString caption = it->text(0);
    const QStringList programsBefore = programs();
    const QStringList blocksBefore = blocks();
    press(it);
    // Without the flag or the right current item, Delete would act on something other than the
    // row's item.
    QVERIFY(main()->treeClicked);
    QCOMPARE(tree()->currentItem(), it);
    if (monitor)
        g_editMode = EDITMODE_MONITOR;
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::StandardButton(answer));
    QTest::keyClick(tree(), Qt::Key_Delete);
    if (question.isEmpty()) {
        QVERIFY(m_fix.prompt.asked.isEmpty());
    } else {
        QCOMPARE(m_fix.prompt.asked.size(), 1); // no second question
        QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.at(0).text, question);
        QCOMPARE(m_fix.prompt.asked.at(0).icon, QMessageBox::Warning);
        QCOMPARE(m_fix.prompt.asked.at(0).standardButtons, QMessageBox::Yes | QMessageBox::No);
        // The parent is checked only on the function-block rows; program deletion's box is not
        // required to belong to the tree.
        if (askedByTree)
            QCOMPARE(m_fix.prompt.parents.at(0), static_cast<QWidget *>(tree()));
    }
    // Expected lists come from removing the item's caption. For "subroutine, Yes", programs lose
    // "SBR_0(SBR0)" while blocks stay as they were; on every other row both are expected
    // unchanged.
    QStringList programsAfter = programsBefore;
    QStringList blocksAfter = blocksBefore;
    if (removed) {
        programsAfter.removeAll(caption);
        blocksAfter.removeAll(caption);
        // Makes sure the caption was in one of the lists, or the expected lists would equal the
        // old ones and a failed removal would still pass.
        QVERIFY(programsAfter != programsBefore || blocksAfter != blocksBefore);
        QVERIFY(!main()->isSaved);
    }
    QCOMPARE(programs(), programsAfter);
    QCOMPARE(blocks(), blocksAfter);
}

// After a press on the canvas the flag is clear: Delete in the tree does nothing.
void tst_treedeletekey::flagClear()
{
    // The first function block is pressed, then the first program window is activated and its
    // canvas clicked at (120, 70).
    press(main()->macroItems.first());
    QVERIFY(main()->treeClicked);
    QLadderMain *window = main()->programWindows.first();
    main()->activeWind();
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, QPoint(120, 70));
    QVERIFY(!main()->treeClicked);
    QTest::keyClick(tree(), Qt::Key_Delete);
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QCOMPARE(blocks().size(), 1);
}

void tst_treedeletekey::otherKeys_data()
{
    // Keys are stored as int for the data column and cast back to Qt::Key in otherKeys.
    QTest::addColumn<int>("key");
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Home") << int(Qt::Key_Home);
    QTest::newRow("End") << int(Qt::Key_End);
    QTest::newRow("Left") << int(Qt::Key_Left);
    QTest::newRow("a letter") << int(Qt::Key_M);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
}

// Keys other than Delete are taken without effect: no navigation, no folding, no question.
void tst_treedeletekey::otherKeys()
{
    QFETCH(int, key);
    QTreeWidgetItem *it = child(main()->subGroupItem, QStringLiteral("SBR_0(SBR0)"));
    press(it);
    // Read after the press, because press expands the item's ancestors.
    const bool expanded = main()->subGroupItem->isExpanded();
    QTest::keyClick(tree(), Qt::Key(key));
    // Unchanged current item means Up, Down, Home, End and the letter did not move the selection;
    // unchanged expansion means Left did not fold the group.
    QCOMPARE(tree()->currentItem(), it);
    QCOMPARE(main()->subGroupItem->isExpanded(), expanded);
    QVERIFY(m_fix.prompt.asked.isEmpty());
}

// With the English captions the groups are still known.
void tst_treedeletekey::english()
{
    using namespace TreeCaptions;
    MainWindow *m = main();
    // Only the captions change; the items stay the same objects, which the window still holds.
    m->subGroupItem->setText(0, caption(SubGroupItem, Language::English));
    m->intGroupItem->setText(0, caption(IntGroupItem, Language::English));
    m->macroRootItem->setText(0, caption(MacroRootItem, Language::English));
    // Guards that the caption really changed, or the case would not test English captions at all.
    QVERIFY(m->macroRootItem->text(0) != QStringLiteral("函数功能块"));
    press(m->macroItems.first());
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    QTest::keyClick(tree(), Qt::Key_Delete);
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QVERIFY(blocks().isEmpty());
    press(child(m->intGroupItem, QStringLiteral("INTR_0(INTR0)")));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    QTest::keyClick(tree(), Qt::Key_Delete);
    // asked accumulates across both presses, hence two in all.
    QCOMPARE(m_fix.prompt.asked.size(), 2);
    QVERIFY(!programs().contains(QStringLiteral("INTR_0(INTR0)")));
}

// The save question answered with Cancel: no project is made, the dialog stays open and the
// open project keeps its model.
void tst_treedeletekey::modelKeptWhenNothingMade()
{
    const qint32 model = g_plcModelCode;
    QNewProject *dialog = openNewProjectDialog();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QComboBox *models = dialog->findChild<QComboBox *>(QStringLiteral("sPLCModelIndex"));
    models->setCurrentIndex(models->findText(QStringLiteral("JMx_64MR_A")));
    // With the open project unsaved, OK raises the save question, and Cancel is queued for it.
    main()->isSaved = false;
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Cancel);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    QVERIFY(!m_fix.prompt.asked.isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(g_plcModelCode, model);
    QCOMPARE(blocks().size(), 1);
    // Closed by hand, since Cancel left the dialog open and the next case's init opens it again.
    dialog->close();
}

// A cell clicked in the previous project leaves nothing behind that the next project's program
// deletion could trip over.
void tst_treedeletekey::deleteAfterNewProject()
{
    // The previous project's first program window is shown and clicked at (130, 70) before a new
    // project replaces it.
    QLadderMain *window = main()->programWindows.first();
    window->show();
    QTest::mouseClick(window->canvas(), Qt::LeftButton, {}, QPoint(130, 70));
    // The framework already ran init before this case; calling it again builds a second project
    // over the first.
    init(); // the next project, through the dialog
    press(child(main()->subGroupItem, QStringLiteral("SBR_0(SBR0)")));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    QTest::keyClick(tree(), Qt::Key_Delete);
    // One question only, because the second init cleared the records of the first.
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QVERIFY(!programs().contains(QStringLiteral("SBR_0(SBR0)")));
}

// Creates the application object that the widgets need and runs each private slot in turn.
QTEST_MAIN(tst_treedeletekey)
#include "tst_treedeletekey.moc"
