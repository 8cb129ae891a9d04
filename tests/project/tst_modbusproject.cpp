// Modbus master tables through a whole project, as a user meets them: made from the project
// tree's menu with the name dialog, the row editor and the command dialog, edited again by a
// double click on their item, saved and opened again, compiled into compile/modbusfile.bin,
// downloaded to the PLC simulator and uploaded back; then a table that an MBUS instruction uses
// is deleted from the tree and the compile refuses that instruction.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "SimUsbDevice.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "link/CreateDownloadFile.h"
#include "link/KelVoidUsb.h"
#include "link/QUSBThread.h"
#include "link/UpDownComm.h"
#include "link/UploadDecoders.h"
#include "settings/ModbusTableList.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

const QString kRoot = QStringLiteral("ModBus主站表格");

// The command dialog's fields as a user fills them.
struct Command
{
    int comboIndex;
    QString station, slave, length, master;
};

ScriptedPrompt::DialogDriver commandDriver(const Command &c)
{
    return [c](QDialog *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("nOrderCbx")), c.comboIndex);
        retype(child<QSpinBox>(dialog, QStringLiteral("nStation")), c.station);
        retype(child<QLineEdit>(dialog, QStringLiteral("nSlaverAddr")), c.slave);
        if (child<QLineEdit>(dialog, QStringLiteral("nLength"))->isEnabled())
            retype(child<QLineEdit>(dialog, QStringLiteral("nLength")), c.length);
        retype(child<QLineEdit>(dialog, QStringLiteral("sMasterAddr")), c.master);
        clickChild(dialog, QStringLiteral("OK"));
    };
}

// The row editor: Append once per command, then Close.
ScriptedPrompt::DialogDriver rowEditorDriver(int appends)
{
    return [appends](QDialog *dialog) {
        for (int i = 0; i < appends; ++i)
            clickChild(dialog, QStringLiteral("Append"));
        clickChild(dialog, QStringLiteral("Close"));
    };
}

ScriptedPrompt::DialogDriver nameDriver(const QString &name, const QString &comment)
{
    return [=](QDialog *dialog) {
        retype(child<QLineEdit>(dialog, QStringLiteral("sTableName")), name);
        auto *note = child<QPlainTextEdit>(dialog, QStringLiteral("sTableNote"));
        QTest::mouseClick(note->viewport(), Qt::LeftButton);
        typeText(note, comment);
        clickChild(dialog, QStringLiteral("OK"));
    };
}

QString render(const QVector<ModbusTable> &tables)
{
    QStringList out;
    for (const ModbusTable &t : tables) {
        QStringList commands;
        for (const ModbusCommand &c : t.commands)
            commands << QStringLiteral("%1 %2 %3 %4 %5").arg(c.station).arg(c.functionCode)
                            .arg(c.slaveAddress).arg(c.length).arg(c.masterElement);
        out << t.name + QLatin1Char('/') + t.comment + QLatin1Char(':') + commands.join(QStringLiteral("; "));
    }
    return out.join(QLatin1Char('\n'));
}

QString rung(const QString &output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

} // namespace

class TestModbusProject : public QObject
{
    Q_OBJECT

    RecordingHostLinkWriter m_host;
    mutable EditorFixture m_fix;
    QTemporaryDir m_dir;

    MainWindow *main() const { return m_fix.main(); }
    QTreeWidget *tree() const { return main()->projectTree; }

    QStringList tableItems() const
    {
        QStringList out;
        for (int i = 0; main()->modbusRootItem && i < main()->modbusRootItem->childCount(); ++i)
            out << main()->modbusRootItem->child(i)->text(0);
        return out;
    }

    QPoint pointOf(QTreeWidgetItem *item)
    {
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree()->scrollToItem(item);
        QCoreApplication::processEvents();
        return tree()->visualItemRect(item).center();
    }

    // A right click on the item choosing the menu entry.
    void menu(QTreeWidgetItem *item, const QString &entry)
    {
        m_fix.prompt.menuChoices << entry;
        const QPoint p = pointOf(item);
        QTest::mousePress(tree()->viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::RightButton, {}, p);
    }

    void doubleClick(QTreeWidgetItem *item)
    {
        const QPoint p = pointOf(item);
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
    }

    QByteArray compiledModbusFile() const
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("compile/modbusfile.bin")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The part downloaded to the simulator and uploaded back into modbusTables.
    void downloadAndUpload(const QByteArray &part)
    {
        InstantClock clock;
        Clock::install(&clock);
        PlcSimulator plc;
        SimUsbDevice device(plc);
        installUsbBackend(&device);
        QUSBThread::sharedState().reset();
        {
            QUSBThread link;
            DownloadList down;
            down.texts = {QStringLiteral("Modbus")};
            down.blocks = {part};
            down.codes = {0x7F};
            link.setDownloadList(down);
            link.setCommand(123);
            link.start();
            QVERIFY(link.wait(60000));
            QCOMPARE(plc.downloadedParts().value(0x7F), part);
            plc.offerDownloadsForUpload();

            modbusTables.clear();
            UploadList up;
            up.texts = {QStringLiteral("Modbus")};
            up.codes = {0x80};
            link.setUploadList(&up);
            link.setCommand(118);
            link.start();
            QVERIFY(link.wait(60000));
            QCOMPARE(up.blocks.size(), 1);
            QCOMPARE(decodeUploadedPart(0x80, up.blocks[0]), QString());
        }
        installUsbBackend(nullptr);
        Clock::install(nullptr);
    }

private slots:
    void initTestCase()
    {
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        setDataRoot(m_dir.path());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("compile")));
        UpDownComm::initDownloadPartNames();
        main()->resize(1400, 900);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }

    void cleanupTestCase()
    {
        main()->closeProjectData();
        setDataRoot(QString());
        HostLinkWriter::install(nullptr);
    }

    void tablesThroughAProject();
};

void TestModbusProject::tablesThroughAProject()
{
    ScriptedPrompt &prompt = m_fix.prompt;
    main()->createProject(QStringLiteral("泵房"));
    QVERIFY(main()->modbusRootItem);
    QCOMPARE(main()->modbusRootItem->text(0), kRoot);
    QVERIFY(modbusTables.isEmpty());
    // The main program sends through table 1 and table 0.
    const QString sep = QStringLiteral("\n\n");
    QVERIFY(setProgramText(main()->programLadders.at(0),
                           rung(QStringLiteral("MBUS:K1,K1,D10")) + sep + rung(QStringLiteral("MBUS:K1,K0,D20"))));

    // Two tables from the root's menu: name and comment, then the commands.
    const QList<Command> pumps = {{0, "1", "0", "8", "m0"}, {2, "2", "100", "10", "d100"},
                                  {5, "3", "7", "", "D200"}};
    const QList<Command> valves = {{7, "255", "65535", "4", "d50"}, {6, "0", "16", "16", "Y0"}};
    for (const auto &[name, comment, commands] :
         {std::tuple{QStringLiteral("泵站"), QStringLiteral("一号泵站"), pumps},
          std::tuple{QStringLiteral("valves"), QString(), valves}}) {
        prompt.drivers << nameDriver(name, comment) << rowEditorDriver(commands.size());
        for (const Command &c : commands)
            prompt.drivers << commandDriver(c);
        main()->setProjectSaved(true);
        menu(main()->modbusRootItem, QStringLiteral("添加表格"));
        QVERIFY(prompt.drivers.isEmpty());
        QVERIFY(!main()->isSaved);
    }
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(tableItems(), (QStringList{"泵站", "valves"}));

    // A double click on an item opens its row editor: one more command for the valves.
    prompt.drivers << rowEditorDriver(1) << commandDriver({1, "9", "3", "2", "x1"});
    doubleClick(main()->modbusRootItem->child(1));
    QVERIFY(prompt.drivers.isEmpty());
    QCOMPARE(prompt.dialogs.last().className, QStringLiteral("QModbusTableEditDlg"));
    const QString made = QStringLiteral("泵站/一号泵站:1 1 0 8 M0; 2 3 100 10 D100; 3 6 7 1 D200\n"
                                        "valves/:255 16 65535 4 D50; 0 15 16 16 Y0; 9 2 3 2 X1");
    QCOMPARE(render(modbusTables), made);

    // Saved and opened again: the tables and their tree items come back.
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("泵房.tvp"));
    QVERIFY(main()->saveProjectFile(file));
    main()->createProject(QStringLiteral("other"));
    QVERIFY(modbusTables.isEmpty());
    QVERIFY(tableItems().isEmpty());
    QVERIFY(main()->openProjectFile(file, true, false));
    QCOMPARE(render(modbusTables), made);
    QCOMPARE(tableItems(), (QStringList{"泵站", "valves"}));

    // Compiled: the download file holds the tables' part.
    QCOMPARE(main()->compileProject(), 0);
    const QByteArray part = CreateDownloadFile::buildModbusPart();
    QVERIFY(!part.isEmpty());
    QCOMPARE(compiledModbusFile(), part);

    // To the PLC and back: the PLC returns addresses, written back in the operand's own form.
    downloadAndUpload(part);
    QCOMPARE(render(modbusTables),
             QStringLiteral("泵站/一号泵站:1 1 0 8 M0; 2 3 100 10 D100; 3 6 7 1 D200\n"
                            "valves/:255 16 65535 4 D50; 0 15 16 16 Y000; 9 2 3 2 X001"));
    // The upload adds its tables' items to the tree; the project is opened again from its file.
    QVERIFY(main()->openProjectFile(file, true, false));
    QCOMPARE(tableItems(), (QStringList{"泵站", "valves"}));

    // The table the first MBUS uses goes; the compile now refuses that instruction.
    prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    menu(main()->modbusRootItem->child(1), QStringLiteral("删除表格"));
    QCOMPARE(tableItems(), QStringList{"泵站"});
    QCOMPARE(modbusTables.size(), 1);
    const QVector<GraphIOElemBase *> boxes = main()->collectElemsByCode(10400);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0]->operands().at(1).nAddr, -1);
    QCOMPARE(boxes[1]->operands().at(1).nAddr, 0);
    prompt.asked.clear();
    QCOMPARE(main()->compileProject(), 1);
    QVERIFY2(main()->compileMessage.startsWith(QStringLiteral("参数错误")),
             qPrintable(main()->compileMessage));
    QCOMPARE(prompt.asked.size(), 1);
    QVERIFY(prompt.asked[0].text.startsWith(QStringLiteral("参数错误")));
}

QTEST_MAIN(TestModbusProject)
#include "tst_modbusproject.moc"
