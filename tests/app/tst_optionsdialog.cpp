// The options dialog opened by the main window's command: live colour and font preview with
// the colours chosen through the prompt service, Cancel and the defaults, OK with timed
// saving, the zoom entries both ways, sizes outside the lists, two openings in a row, and the
// dialog's picture in artefacts/app/.

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/QColorSettingDlg.h"
#include "common/CellMetrics.h"
#include "project/ProjectGlobals.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

class TestOptionsDialog : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    MainWindow *main() const { return m_fix.main(); }
    QColorSettingDlg *open()
    {
        main()->on_option_triggered();
        QColorSettingDlg *dialog = main()->optionsDlg;
        if (dialog && !QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        return dialog;
    }
    template <class T>
    T *field(const char *name) const
    {
        return main()->optionsDlg->findChild<T *>(QLatin1String(name));
    }
    // A click on the tab of that page, as the user turns to it.
    void showPage(int index)
    {
        auto *tabs = field<QTabWidget>("tabWidget");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        QCOMPARE(tabs->currentIndex(), index);
    }
    QColor swatch(const char *name) const
    {
        QPushButton *b = field<QPushButton>(name);
        b->ensurePolished();
        return b->palette().color(QPalette::Window);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        main()->createProject(QStringLiteral("P"));
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
    void cleanupTestCase() { main()->closeProjectData(); }
    void cleanup()
    {
        if (main()->optionsDlg)
            main()->optionsDlg->hide();
        initDisplayDefaults();
        main()->applyZoom(1.0f);
        g_autoSaveEnabled = false;
        g_autoSaveMinutes = 1;
        main()->autoSaveTimer->stop();
        m_fix.prompt.colors.clear();
    }

    void formAndPicture()
    {
        QColorSettingDlg *d = open();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("系统设置"));
        QCOMPARE(d->size(), QSize(511, 376));
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        QCOMPARE(field<QComboBox>("comboBox_2")->count(), 15);
        QCOMPARE(field<QComboBox>("comboBox_4")->count(), 11);
        QCOMPARE(field<QComboBox>("scalebox")->count(), 10);
        QVERIFY(!field<QWidget>("groupBox_6")->isVisible());
        QCOMPARE(swatch("pushButton_2"), g_qclrElemVarClr);
        QVERIFY(!writePicture(d, QStringLiteral("app"), QStringLiteral("options_dialog")).isEmpty());
        main()->on_option_triggered();
        QCOMPARE(main()->findChildren<QColorSettingDlg *>().size(), 1);
    }

    // A picked colour is in use at once; Cancel gives the old one back.
    void previewThenCancel()
    {
        const QColor old = g_qclrBackgroundClr;
        QVERIFY(open());
        m_fix.prompt.colors = {QColor(255, 255, 200)};
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("btn_backColor")));
        QCOMPARE(m_fix.prompt.colorsAsked.last(), old);
        QCOMPARE(g_qclrBackgroundClr, QColor(255, 255, 200));
        QCOMPARE(swatch("btn_backColor"), QColor(255, 255, 200));
        // A cancelled colour dialog changes nothing.
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("pushButton_3")));
        QCOMPARE(g_qclrElemCommentClr, QColor(0, 128, 0));
        main()->isSaved = true;
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("cancelPushButton")));
        QVERIFY(!main()->optionsDlg->isVisible());
        QCOMPARE(g_qclrBackgroundClr, old);
        QVERIFY(main()->isSaved);
    }

    // "默认值" then Cancel: every setting as at opening, the zoom too.
    void defaultsThenCancel()
    {
        main()->applyZoom(1.2f);
        g_qfontVariableFont.setPointSize(14);
        g_bCommentEditing = false;
        const QFont comment = g_qfontCommentFont;
        QVERIFY(open());
        QCOMPARE(field<QComboBox>("scalebox")->currentText(), QStringLiteral("120%"));
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("defaultPushButton")));
        QCOMPARE(g_zoomScale, 1.0f);
        QCOMPARE(int(g_cellWidth), 102);
        QCOMPARE(g_qfontCommentFont.pointSize(), 12);
        QCOMPARE(g_qfontVariableFont.pointSize(), 10);
        QCOMPARE(g_qclrElemVarClr, QColor(0, 85, 225));
        QVERIFY(g_bCommentEditing);
        QCOMPARE(field<QComboBox>("scalebox")->currentText(), QStringLiteral("100%"));
        main()->optionsDlg->close(); // the close button acts as Cancel
        QCOMPARE(g_zoomScale, 1.2f);
        QCOMPARE(int(g_cellWidth), 122);
        QCOMPARE(g_qfontVariableFont.pointSize(), 14);
        QCOMPARE(g_qfontCommentFont.family(), comment.family());
        QCOMPARE(g_qfontCommentFont.pointSize(), comment.pointSize());
        QVERIFY(!g_bCommentEditing);
        g_bCommentEditing = true;
    }

    // OK with timed saving on and 5 minutes restarts the timer with 300 000 ms; off stops it.
    void okWithTimedSaving()
    {
        QVERIFY(open());
        showPage(1);
        QSpinBox *minutes = field<QSpinBox>("spinBox");
        QVERIFY(!minutes->isEnabled());
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("checkBox_3")));
        QVERIFY(minutes->isEnabled());
        retype(minutes, QStringLiteral("5"));
        main()->isSaved = true;
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QVERIFY(!main()->optionsDlg->isVisible());
        QVERIFY(g_autoSaveEnabled);
        QCOMPARE(g_autoSaveMinutes, 5);
        QVERIFY(main()->autoSaveTimer->isActive());
        QCOMPARE(main()->autoSaveTimer->interval(), 300000);
        QVERIFY(!main()->isSaved);

        QVERIFY(open());
        QVERIFY(field<QSpinBox>("spinBox")->isEnabled());
        QCOMPARE(field<QSpinBox>("spinBox")->value(), 5);
        showPage(1);
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("checkBox_3")));
        main()->isSaved = true;
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QVERIFY(!g_autoSaveEnabled);
        QVERIFY(!main()->autoSaveTimer->isActive());
        QVERIFY(!main()->isSaved); // every OK marks the project
    }

    void zoomEntries_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1.2") << 1.2f << QStringLiteral("120%");
        QTest::newRow("1.1") << 1.1f << QStringLiteral("110%");
        QTest::newRow("0.6") << 0.6f << QStringLiteral("60%");
        QTest::newRow("between entries: nearest") << 1.04f << QStringLiteral("100%");
        QTest::newRow("below the list: first") << 0.3f << QStringLiteral("60%");
        QTest::newRow("above the list: last") << 3.0f << QStringLiteral("150%");
    }
    // The zoom shows its entry (or the nearest); OK with it unchanged never applies 0.
    void zoomEntries()
    {
        QFETCH(float, zoom);
        QFETCH(QString, shown);
        main()->applyZoom(zoom);
        QVERIFY(open());
        QCOMPARE(field<QComboBox>("scalebox")->currentText(), shown);
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QCOMPARE(g_zoomScale, float(shown.chopped(1).toDouble() / 100.0));
    }

    // Choosing "70%" and OK applies 0.7.
    void chooseZoom()
    {
        QVERIFY(open());
        QVERIFY(pickItem(field<QComboBox>("scalebox"), 1));
        QCOMPARE(g_zoomScale, 1.0f); // the zoom waits for OK
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QCOMPARE(g_zoomScale, 0.7f);
        QCOMPARE(int(g_cellWidth), 71);
        QCOMPARE(QColorSettingDlg::zoomOfEntry(QStringLiteral("%")), 1.0f);
    }

    // The default families ("宋体", "Consolas") are Windows fonts this machine lacks: each box
    // shows the font the canvas draws in instead and says so in its tool tip; OK keeps the
    // set families, and only a pick changes one.
    void missingFamilies()
    {
        QCOMPARE(g_qfontVariableFont.family(), QStringLiteral("宋体"));
        QCOMPARE(g_qfontCommentFont.family(), QStringLiteral("Consolas"));
        QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("宋体")));
        QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("Consolas")));
        QVERIFY(open());
        auto *variable = field<QFontComboBox>("fontComboBox");
        auto *comment = field<QFontComboBox>("fontComboBox_2");
        QCOMPARE(variable->currentText(), QStringLiteral("WenQuanYi Micro Hei")); // pinned stand-in
        QCOMPARE(comment->currentText(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(variable->toolTip(), QStringLiteral("宋体 未安装，使用 WenQuanYi Micro Hei"));
        QCOMPARE(comment->toolTip(), QStringLiteral("Consolas 未安装，使用 DejaVu Sans Mono"));
        QCOMPARE(g_qfontVariableFont.family(), QStringLiteral("宋体"));
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QCOMPARE(g_qfontVariableFont.family(), QStringLiteral("宋体"));
        QCOMPARE(g_qfontCommentFont.family(), QStringLiteral("Consolas"));
        QCOMPARE(g_qfontVariableFont.pointSize(), 10);

        QVERIFY(open());
        variable->setCurrentIndex(variable->findText(QStringLiteral("DejaVu Sans"))); // a pick
        QCOMPARE(variable->currentText(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(g_qfontVariableFont.family(), QStringLiteral("DejaVu Sans")); // previewed
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QCOMPARE(g_qfontVariableFont.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(g_qfontVariableFont.pointSize(), 10);
        QCOMPARE(g_qfontCommentFont.family(), QStringLiteral("Consolas"));
        QVERIFY(open());
        QCOMPARE(variable->toolTip(), QString()); // an installed family needs no word
    }

    // A size outside the list shows the list's end; the font keeps its size until one is picked.
    void fontSizeOutsideList()
    {
        g_qfontVariableFont.setPointSize(30);
        g_qfontCommentFont.setPointSize(4);
        QVERIFY(open());
        QCOMPARE(field<QComboBox>("comboBox_2")->currentText(), QStringLiteral("20"));
        QCOMPARE(field<QComboBox>("comboBox_4")->currentText(), QStringLiteral("6"));
        QCOMPARE(g_qfontVariableFont.pointSize(), 30);
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QCOMPARE(g_qfontVariableFont.pointSize(), 30);
        QCOMPARE(g_qfontCommentFont.pointSize(), 4);
        // A picked size is previewed at once.
        QVERIFY(open());
        QVERIFY(pickItem(field<QComboBox>("comboBox_2"), 2));
        QCOMPARE(g_qfontVariableFont.pointSize(), 8);
    }

    // Two openings with OK between: the second shows what the first accepted, and its Cancel
    // returns to that.
    void twoOpenings()
    {
        QVERIFY(open());
        m_fix.prompt.colors = {QColor(200, 0, 0)};
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("pushButton_2")));
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("okPushButton")));
        QCOMPARE(g_qclrElemVarClr, QColor(200, 0, 0));
        QVERIFY(open());
        QCOMPARE(swatch("pushButton_2"), QColor(200, 0, 0));
        m_fix.prompt.colors = {QColor(0, 0, 200)};
        QVERIFY(clickChild(main()->optionsDlg, QStringLiteral("pushButton_2")));
        QCOMPARE(g_qclrElemVarClr, QColor(0, 0, 200));
        QTest::keyClick(main()->optionsDlg, Qt::Key_Escape);
        QCOMPARE(g_qclrElemVarClr, QColor(200, 0, 0));
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
