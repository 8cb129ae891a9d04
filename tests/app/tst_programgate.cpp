// The program gate of the main window on an open project: a program protected by its
// password is never made current, shown or edited, whichever path asks for it (its tab, its
// tree item, a compile that fails inside it, the network insertion and replace of the main
// window, a lock set while it is shown); and a compile error is shown where it is: its
// program's tab current, the cursor on the faulty cell and the cell scrolled into view, also
// in another program than the one shown and below the visible rows. Pictures in
// artefacts/app/.

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

#include "TestArtefacts.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "support/MainWindowDriver.h"

using namespace ladder_test;

namespace {

const QString kRung = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
// A network whose lone contact drives nothing: the rule check refuses it.
const QString kLone = QStringLiteral("LD:X001 . . . . . . . . .");
const QString kProtection = QStringLiteral("该程序有密码保护，请先到程序属性页面解锁之后再操作！");
const QString kOpenCircuit = QStringLiteral("开路错误或混连错误,不能转换光标处内容！");

// count rungs, with the lone contact as network `lone` (-1: none).
QString program(int count, int lone = -1)
{
    QStringList nets;
    for (int i = 0; i < count; ++i)
        nets << (i == lone ? kLone : kRung);
    return nets.join(QStringLiteral("\n\n"));
}

} // namespace

class TestProgramGate : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;
    RecordingHostLinkWriter m_host;

    MainWindow *main() const { return m_fix.main(); }
    QLadderMain *win(int i) const { return main()->programWindows.value(i); }
    QString textOf(int i) const { return programText(win(i)->canvas()->ladder()); }
    QAction *action(const char *name) const { return main()->findChild<QAction *>(QLatin1String(name)); }

    void open(const QStringList &texts)
    {
        QString error;
        QVERIFY2(m_fix.openProject(texts, &error), qPrintable(error));
        m_fix.prompt.asked.clear();
        m_host.clear();
    }
    // A password set in the program's properties, as the tree's "属性" opens them.
    void lock(int i)
    {
        main()->selectedProgramCaption = win(i)->caption();
        m_fix.prompt.drivers << [](QDialog *d) {
            auto *box = child<QAbstractButton>(d, QStringLiteral("bPassword"));
            QVERIFY(box); // its indicator: the text may be narrower than the box
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            retype(child<QLineEdit>(d, QStringLiteral("sPassWord1")), QStringLiteral("1234"));
            retype(child<QLineEdit>(d, QStringLiteral("sPassword2")), QStringLiteral("1234"));
            QVERIFY(clickChild(d, QStringLiteral("okButton")));
        };
        main()->setProperty();
        QVERIFY(win(i)->canvas()->ladder()->info.passwordSet);
    }
    void clickTab(int i)
    {
        QTabBar *bar = main()->programTab->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    }
    void doubleClickItem(const QString &caption)
    {
        QTreeWidget *tree = main()->projectTree;
        QTreeWidgetItem *item = nullptr;
        for (QTreeWidgetItem *it : std::as_const(main()->programItems))
            item = it->text(0) == caption ? it : item;
        QVERIFY(item);
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(item);
        QCoreApplication::processEvents();
        const QPoint p = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, p);
    }
    QString lastText() const
    {
        return m_fix.prompt.asked.isEmpty() ? QString() : m_fix.prompt.asked.constLast().text;
    }
    // The protected program is neither current nor shown, and its text is as it was.
    void verifyLocked(int i, const QString &text)
    {
        QVERIFY(main()->currentProgram != win(i));
        QVERIFY(!win(i)->isVisible());
        QCOMPARE(textOf(i), text);
    }

private slots:
    void initTestCase()
    {
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanupTestCase()
    {
        m_fix.reset();
        HostLinkWriter::install(nullptr);
    }
    void cleanup() { m_fix.reset(); }

    // SBR_0, locked while one of its networks holds a lone contact: F4 fails inside it, says so
    // and then that the program is protected; the main program stays current. A click on
    // SBR_0's tab shows nothing, and neither the network insertion nor replace all touch it.
    void failedCompileInProtectedProgram()
    {
        open({program(2), program(2, 1)});
        lock(1);
        const QString locked = textOf(1);
        m_fix.prompt.asked.clear();
        pressShortcut(main(), action("action_ChangeToOrder"));
        QVERIFY(!main()->conversionOk);
        QCOMPARE(m_fix.prompt.askedTexts(), (QStringList{kOpenCircuit, kProtection}));
        QVERIFY(main()->currentProgram == win(0));
        QCOMPARE(main()->programTab->currentWidget(), static_cast<QWidget *>(win(0)));
        verifyLocked(1, locked);

        clickTab(1);
        QCOMPARE(lastText(), kProtection);
        verifyLocked(1, locked);
        clickToolButton(main(), action("action_NetWorkInsert"));
        verifyLocked(1, locked);
        main()->currentProgram->canvas()->replaceAll(0, false, false, QStringLiteral("X1"),
                                                     QStringLiteral("X11"), QStringLiteral("1"),
                                                     QString());
        verifyLocked(1, locked);
        QVERIFY(writePngArtefact(main()->grab().toImage(),
                                 artefactDir(QStringLiteral("app")) + "/gate_protected_compile.png"));
    }

    void pathsRefuseProtectedProgram_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shownBefore"); // SBR_0 shown when it is locked
        QTest::newRow("tab") << "tab" << false;
        QTest::newRow("tree") << "tree" << false;
        QTest::newRow("locked while shown") << "" << true;
        QTest::newRow("tab of the program locked while shown") << "tab" << true;
    }

    // Each path gives the protection warning and leaves SBR_0 hidden, not current, unchanged.
    void pathsRefuseProtectedProgram()
    {
        QFETCH(QString, path);
        QFETCH(bool, shownBefore);
        open({program(2), program(2)});
        if (shownBefore) {
            clickTab(1);
            QVERIFY(main()->currentProgram == win(1));
        }
        lock(1);
        const QString locked = textOf(1);
        QCOMPARE(m_fix.prompt.askedTexts(), shownBefore ? QStringList{kProtection} : QStringList());
        QCOMPARE(main()->undoStack->count(), 0);
        m_fix.prompt.asked.clear();
        if (path == "tab") {
            clickTab(0);
            clickTab(1);
        } else if (path == "tree") {
            doubleClickItem(win(1)->caption());
        }
        if (!path.isEmpty())
            QCOMPARE(m_fix.prompt.askedTexts(), QStringList{kProtection});
        verifyLocked(1, locked);
        clickToolButton(main(), action("action_NetWorkInsert"));
        verifyLocked(1, locked);
    }

    void compileErrorShown_data()
    {
        QTest::addColumn<QString>("mainText");
        QTest::addColumn<QString>("subText");
        QTest::addColumn<int>("failing");     // program
        QTest::addColumn<int>("network");     // of the faulty cell
        QTest::addColumn<bool>("fromHost");   // "ZEL3" instead of F4
        QTest::newRow("another program") << program(2) << program(3, 2) << 1 << 2 << false;
        QTest::newRow("below the visible rows") << program(14, 12) << program(1) << 0 << 12 << false;
        QTest::newRow("host compile, another program") << program(2) << program(13, 11) << 1 << 11 << true;
    }

    // The failing program's tab is current, its cursor on the faulty cell, and the cell in view.
    void compileErrorShown()
    {
        QFETCH(QString, mainText);
        QFETCH(QString, subText);
        QFETCH(int, failing);
        QFETCH(int, network);
        QFETCH(bool, fromHost);
        open({mainText, subText});
        if (fromHost) {
            main()->readdataOfServer(QByteArray("ZEL3"));
            QCOMPARE(m_host.messages(), QList<QByteArray>{QByteArray("ZEL5")});
            QCOMPARE(m_fix.prompt.askedTexts(), QStringList{kOpenCircuit}); // the host's box
        } else {
            pressShortcut(main(), action("action_ChangeToOrder"));
            QCOMPARE(m_fix.prompt.askedTexts(), QStringList{kOpenCircuit});
        }
        QVERIFY(!main()->conversionOk);
        QLadderMain *w = win(failing);
        QCOMPARE(main()->programTab->currentWidget(), static_cast<QWidget *>(w));
        QVERIFY(main()->currentProgram == w);
        QVERIFY(w->isVisible());
        QPaintrArea *canvas = w->canvas();
        GraphIOElemBase *cell = canvas->currentElement();
        QVERIFY(cell);
        QCOMPARE(cell, g_errorElem);
        QCOMPARE(cell->positionId / 1000, network);
        const QRect place(cell->posX, cell->posY, int(g_cellWidth), int(g_cellHeight));
        const QRect viewport = canvas->visibleRegion().boundingRect();
        QVERIFY2(viewport.contains(place.center()),
                 qPrintable(QStringLiteral("cell at %1,%2 out of the view from y %3 to %4")
                                .arg(place.x()).arg(place.y()).arg(viewport.top())
                                .arg(viewport.bottom())));
        QVERIFY(writePngArtefact(main()->grab().toImage(),
                                 artefactDir(QStringLiteral("app")) + "/compile_error_"
                                     + QString::fromLatin1(QTest::currentDataTag())
                                           .replace(QLatin1Char(' '), QLatin1Char('_'))
                                           .remove(QLatin1Char(','))
                                     + ".png"));
    }
};

QTEST_MAIN(TestProgramGate)
#include "tst_programgate.moc"
