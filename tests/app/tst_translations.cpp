// The translations compiled into the program: the English one, the empty Chinese one and Qt's
// own Chinese texts, loaded the way a language switch loads them into its one translator.

#include <QtTest>

#include <QFile>
#include <QTranslator>

class tst_translations : public QObject
{
    Q_OBJECT

private slots:
    void resourcesLoad()
    {
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm"), QString(), QString(), QString()));
        QVERIFY(!t.isEmpty());
        QCOMPARE(t.language(), QStringLiteral("en_US"));

        // A load replaces what the translator held: the Chinese file leaves it empty.
        QVERIFY(t.load(QStringLiteral(":/language/language/Ch.qm"), QString(), QString(), QString()));
        QVERIFY(t.isEmpty());
        QCOMPARE(t.translate("MainWindow", "就绪"), QString());

        // Qt's texts are found under the name without ".qm", the suffix the translator adds.
        QVERIFY(QFile::exists(QStringLiteral(":/qt_zh_CN.qm")));
        QVERIFY(t.load(QStringLiteral(":/qt_zh_CN")));
        QCOMPARE(t.translate("QPlatformTheme", "OK"), QStringLiteral("确定"));
        QCOMPARE(t.translate("MainWindow", "就绪"), QString());
    }

    void english_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("disambiguation");
        QTest::addColumn<QString>("english"); // empty: no entry, the Chinese text stays
        QTest::newRow("menu") << "工程(&F)" << "" << "Project(&F)";
        QTest::newRow("action") << "新建工程(&N)..." << "" << "New Project(&N)...";
        QTest::newRow("status tip") << "新建工程" << "" << "New Project";
        QTest::newRow("own status tip") << "PLC读取" << "" << "PLC Rread";
        QTest::newRow("tool bar") << "梯形图工具栏" << "" << "Ladder Diagram Toolbar";
        QTest::newRow("undo") << "撤销" << "" << "Undo";
        QTest::newRow("redo tip") << "恢复撤销操作" << "" << "Recovery undo operation";
        QTest::newRow("ready") << "就绪" << "" << "Be ready";
        QTest::newRow("instruction list") << "指令表" << "" << "Instruction list";
        QTest::newRow("bad caption") << "程序名称错误！无法生成树形目录！" << "" << "The name of the program error!";
        QTest::newRow("menu entry") << "软元件初始化" << "" << "Element initialization";
        QTest::newRow("tree item") << "软元件初始化" << "project tree" << "Device initialize";
        QTest::newRow("palette root") << "指令" << "project tree" << "Instruction";
        QTest::newRow("category") << "中断指令" << "project tree" << "Interrupt instruction";
        // Texts that have no English.
        QTest::newRow("title") << "TORVANE Developer" << "" << "";
        QTest::newRow("cut") << "剪切(&X)" << "" << "";
        QTest::newRow("paste") << "粘贴(&V)" << "" << "";
        QTest::newRow("project window") << "工程管理窗口" << "" << "";
        QTest::newRow("pulse menu") << "脉冲配置(&P)" << "" << "";
        QTest::newRow("extension modules") << "查看扩展模块" << "" << "";
        QTest::newRow("interrupt group") << "中断子程序" << "project tree" << "";
        QTest::newRow("pid group") << "PID子程序" << "project tree" << "";
        QTest::newRow("variable table") << "元件变量表" << "project tree" << "";
        QTest::newRow("pulse category") << "脉冲输出指令" << "project tree" << "";
        QTest::newRow("description") << " (常开)" << "project tree" << "";
    }

    void english()
    {
        QFETCH(QString, source);
        QFETCH(QString, disambiguation);
        QFETCH(QString, english);
        QTranslator t;
        QVERIFY(t.load(QStringLiteral(":/language/language/En.qm")));
        QCoreApplication::installTranslator(&t);
        const QByteArray src = source.toUtf8();
        const QByteArray dis = disambiguation.toUtf8();
        const QString shown = QCoreApplication::translate("MainWindow", src.constData(),
                                                          dis.isEmpty() ? nullptr : dis.constData());
        QCoreApplication::removeTranslator(&t);
        QCOMPARE(shown, english.isEmpty() ? source : english);
    }
};

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
