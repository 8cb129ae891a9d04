// The whole motion set on its way through a project's life: a project holding every motion-table
// kind (plane systems 1 and 3 among them), two imported graphics and the instructions using them
// is saved, opened and saved again; compiled (unused tables pruned, plane systems kept);
// downloaded over USB to the PLC simulator as model 516 and uploaded into a fresh project; and
// downloaded again from there. On a PLC whose firmware predates ZRNR and KEYPF the plane systems
// travel in their short layout.
#include <QtTest>

#include "LinkTestHelpers.h"
#include "SimUsbDevice.h"
#include "TransferFixture.h"
#include "common/AddrCheckBinder.h"
#include "common/CellMetrics.h"
#include "common/Clock.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderCompile.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "link/DownloadList.h"
#include "link/DownloadSupport.h"
#include "link/InstructVersions.h"
#include "link/KelVoidUsb.h"
#include "link/QUSBThread.h"
#include "link/UploadDecoders.h"
#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineSegment.h"
#include "motion/PolylineTable.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"
#include "project/ProjectPulseTables.h"
#include "project/ProjectStream.h"
#include "support/LadderFixture.h"
#include "support/MotionFixture.h"

#include <cstring>
#include <memory>

using namespace ladder_test;

namespace {

constexpr int kGraphicsModel = 516;

// Records written in the project form (whatever the transfer gates), by id; plane systems too.
QMap<int, QByteArray> projectFormRecords()
{
    const bool transfer = g_transferMode;
    g_transferMode = false;
    QMap<int, QByteArray> records = transfer_fixture::pulseTableRecords();
    g_transferMode = transfer;
    return records;
}

QByteArray saveProject(ZelPLCLadder *program)
{
    ProjectWriteView view;
    view.caption = QStringLiteral("motion");
    view.programs = {{QStringLiteral("Main(OB0)"), QStringLiteral("Main(OB0)"), 0, program}};
    return projectStreamBytes(view);
}

// The fields of a plane system that its short layout keeps.
struct PlaneShortFields
{
    quint8 plane, unit, isUse, dealType;
    qint16 reserved;
    stPlaneAxis x, y;
};

PlaneShortFields shortFieldsOf(const ZelPulseTableDataOfPlaneSYS *t)
{
    return {t->plane, t->unit, t->isUse, t->dealType, t->reserved, *t->xAxis(), *t->yAxis()};
}

// Outputs keep their kinds; the four numbers come back as K constants.
void verifyShortAxis(const stPlaneAxis &back, const stPlaneAxis &sent)
{
    QCOMPARE(back.pulseOut.eRegType, sent.pulseOut.eRegType);
    QCOMPARE(back.pulseOut.nAddr, sent.pulseOut.nAddr);
    QCOMPARE(back.dirOut.eRegType, sent.dirOut.eRegType);
    QCOMPARE(back.dirOut.nAddr, sent.dirOut.nAddr);
    for (const auto field : {&stPlaneAxis::equivalent, &stPlaneAxis::limitPositive, &stPlaneAxis::limitReverse,
                             &stPlaneAxis::gap}) {
        QCOMPARE((back.*field).eRegType, REG_K);
        QCOMPARE((back.*field).nAddr, (sent.*field).nAddr);
    }
}

// An uploaded project rebuilds its main program from the code image, as the main window does.
class UploadedProject : public TestProject
{
public:
    void rebuildFromUpload() override
    {
        TestProject::rebuildFromUpload();
        stUploadedProgram record;
        record.kind = PLCPRG_MAIN;
        decodeMainProgram(&record);
        program.reset(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
        program->instructionList = record.instructions;
        program->rebuildFromInstructionList();
    }

    std::unique_ptr<ZelPLCLadder> program;
};

} // namespace

class TestMotionTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void projectSurvivesSaveAndOpen();
    void keyPointInstructionIsWithheld();
    void throughThePlc_data();
    void throughThePlc();

private:
    // The project of every table kind; the program holds the instructions of the types given.
    void makeProject(const QList<int> &instructionTypes);
    // Saves, empties everything and opens the saved bytes into a fresh program.
    QByteArray saveAndReopen();
    // Probes the simulator as the transfer dialogs do first: the firmware and the model it reports.
    int probe();
    QStringList run(int command);

    InstantClock m_clock;
    TestProject *m_project = nullptr;
    std::unique_ptr<ZelPLCLadder> m_program;
    std::unique_ptr<PlcSimulator> m_plc;
    std::unique_ptr<SimUsbDevice> m_device;
    std::unique_ptr<QUSBThread> m_thread;
    SignalLog m_log;
};

void TestMotionTransfer::initTestCase()
{
    QVERIFY2(bindAddrcheckLibrary(), qPrintable(addrcheckLibraryPath()));
    UpDownComm::initDownloadPartNames();
    InstructVersions::initInstructVersions();
    initDisplayDefaults(); // the fonts the project stream carries
}

void TestMotionTransfer::init()
{
    Clock::install(&m_clock);
    resetTransferRecords();
    m_project = new TestProject;
    g_plcModelCode = kGraphicsModel;
    m_plc = std::make_unique<PlcSimulator>();
    m_plc->model = kGraphicsModel;
    m_device = std::make_unique<SimUsbDevice>(*m_plc);
    installUsbBackend(m_device.get());
    QUSBThread::sharedState().reset();
    m_thread = std::make_unique<QUSBThread>();
}

void TestMotionTransfer::cleanup()
{
    m_thread.reset();
    installUsbBackend(nullptr);
    m_device.reset();
    m_plc.reset();
    m_program.reset();
    delete m_project;
    m_project = nullptr;
    resetTransferRecords();
    Clock::install(nullptr);
}

void TestMotionTransfer::makeProject(const QList<int> &instructionTypes)
{
    const QMap<int, QString> instructions = makeMotionTables();
    QCOMPARE(pulseTableIdMap.size(), 13); // every kind, two plane systems and one table no instruction names
    makeImportedGraphics();
    QString error;
    m_program = programOf(motionNetworks(instructions, instructionTypes), &error);
    QVERIFY2(m_program, qPrintable(error));
}

QByteArray TestMotionTransfer::saveAndReopen()
{
    const QByteArray saved = saveProject(m_program.get());
    [&] {
        QVERIFY(!saved.isEmpty());
        m_program.reset();
        clearPulseTables();
        clearPlaneSystems();
        releaseImportedGraphics();
        g_plcModelCode = PLC_MODEL_DEFAULT;

        ProjectStreamData data;
        QCOMPARE(readProjectStream(saved, data), ProjectReadResult::Ok);
        QCOMPARE(data.programs.size(), 1);
        g_plcModelCode = data.modelCode;
        m_program.reset(data.takeProgram(0));
        m_program->enterRegistry();
        registerProjectPulseTables(data.takeMotionTables(), nullptr);
        importedGraphics.append(data.takeGraphics());
    }();
    return saved;
}

int TestMotionTransfer::probe()
{
    int model = -1;
    const auto connection = connect(m_thread.get(), &QUSBThread::existPassWord, this, [&model](const QByteArray &a) {
        if (a.size() >= 9)
            model = quint8(a.at(7)) | quint8(a.at(8)) << 8;
    }, Qt::DirectConnection);
    const QStringList log = run(1);
    disconnect(connection);
    if (!log.contains(QStringLiteral("message:success")))
        qWarning() << log;
    return model;
}

QStringList TestMotionTransfer::run(int command)
{
    return runRecorded(m_log, *m_thread, command);
}

void TestMotionTransfer::projectSurvivesSaveAndOpen()
{
    makeProject({PULSE_TABLE_TBL, PULSE_TABLE_POLYLINE, PULSE_TABLE_POLYLINE_I, PULSE_TABLE_LINE,
                 PULSE_TABLE_LINE_I, PULSE_TABLE_CIRCLE, PULSE_TABLE_CIRCLE_I, PULSE_TABLE_CAM, PULSE_TABLE_ZRNR,
                 PULSE_TABLE_KEYPF});
    const QMap<int, QByteArray> tables = projectFormRecords();
    const QList<QByteArray> graphics = transfer_fixture::graphicRecords();
    const QString program = programText(m_program.get());
    QCOMPARE(tables.size(), 13);

    const QByteArray first = saveAndReopen();
    QCOMPARE(projectFormRecords(), tables);
    QCOMPARE(transfer_fixture::graphicRecords(), graphics);
    QCOMPARE(programText(m_program.get()), program);
    QCOMPARE(planeSystemMap.keys(), (QList<int>{1, 3}));
    QCOMPARE(saveProject(m_program.get()), first);
}

void TestMotionTransfer::throughThePlc_data()
{
    QTest::addColumn<quint16>("firmware");
    QTest::addColumn<QList<int>>("instructions");
    QTest::addColumn<bool>("shortPlanes");
    const QList<int> older = {PULSE_TABLE_TBL, PULSE_TABLE_POLYLINE, PULSE_TABLE_POLYLINE_I, PULSE_TABLE_LINE,
                              PULSE_TABLE_LINE_I, PULSE_TABLE_CIRCLE, PULSE_TABLE_CIRCLE_I, PULSE_TABLE_CAM};
    // KEYPF is withheld (the rule check refuses it, see keyPointInstructionIsWithheld): its
    // table goes with the compile like any table no instruction names.
    QTest::newRow("0x1105, with ZRNR") << quint16(0x1105) << (older + QList<int>{PULSE_TABLE_ZRNR}) << false;
    QTest::newRow("0x1026, without ZRNR") << quint16(0x1026) << older << true;
}

// The rule check refuses the key-point instruction as one the PLC models do not support; the
// failed compile leaves every table where it was.
void TestMotionTransfer::keyPointInstructionIsWithheld()
{
    makeProject({PULSE_TABLE_TBL, PULSE_TABLE_ZRNR, PULSE_TABLE_KEYPF});
    const QMap<int, QByteArray> tables = projectFormRecords();
    const LadderCompileResult compiled = compileLadders({m_program.get()});
    QCOMPARE(compiled.code, int(SYNTAX_UNSUPPORTED));
    QCOMPARE(g_errorElem ? g_errorElem->code() : 0, 10541);
    QCOMPARE(projectFormRecords(), tables);
}

void TestMotionTransfer::throughThePlc()
{
    QFETCH(quint16, firmware);
    QFETCH(QList<int>, instructions);
    QFETCH(bool, shortPlanes);
    makeProject(instructions);
    saveAndReopen();

    // The compile keeps the tables the instructions name and the plane systems.
    const LadderCompileResult compiled = compileLadders({m_program.get()});
    QCOMPARE(compiled.code, 0);
    prunePulseTables(compiled.tableIds);
    QCOMPARE(pulseTableIdMap.size(), instructions.size() + 2);
    QCOMPARE(planeSystemMap.keys(), (QList<int>{1, 3}));
    for (const ZelPulseTableDataOfPlaneSYS *plane : std::as_const(planeSystemMap))
        QCOMPARE(pulseTableIdMap.value(plane->id), plane);

    m_plc->firmware = firmware;
    QCOMPARE(probe(), kGraphicsModel);
    QCOMPARE(plcFirmwareVersion(), quint32(firmware));
    QString name;
    QCOMPARE(checkCodeImageSupport(g_codeImage, plcFirmwareVersion(), name), int(SUPPORT_OK));

    const QMap<int, QByteArray> tables = projectFormRecords();
    const QList<QByteArray> graphics = transfer_fixture::graphicRecords();
    QMap<int, PlaneShortFields> planes;
    for (const ZelPulseTableDataOfPlaneSYS *plane : std::as_const(planeSystemMap))
        planes.insert(plane->id, shortFieldsOf(plane));

    g_transferMode = true;
    DownloadList down;
    QVERIFY(buildDownloadList({true, false, false, false}, down, nullptr).ok());
    QCOMPARE(QList<quint8>(down.codes.begin(), down.codes.end()), (QList<quint8>{0x7B, 0x7F, 0x86, 0x87}));
    m_thread->setDownloadList(down);
    QStringList sent = run(123);
    QCOMPARE(sent.mid(sent.size() - 2), (QStringList{"message:DS", "finished:1"}));
    const QMap<quint8, QByteArray> firstParts = m_plc->downloadedParts();
    QCOMPARE(firstParts.keys(), (QList<quint8>{0x7B, 0x7F, 0x86, 0x87}));
    m_plc->offerDownloadsForUpload();

    // A fresh project takes what the PLC holds, as the upload dialog lists it for this PLC.
    m_program.reset();
    delete m_project;
    resetTransferRecords();
    auto *uploaded = new UploadedProject;
    m_project = uploaded;
    g_plcModelCode = kGraphicsModel;
    QCOMPARE(probe(), kGraphicsModel);
    g_transferMode = true;
    UploadList up;
    up.codes = {0x76, 0x80, 0x73, 0x74};
    up.texts = QVector<QString>(up.codes.size(), QStringLiteral("part"));
    m_thread->setUploadList(&up);
    QCOMPARE(run(118).last(), QString("finished:1"));
    for (int i = 0; i < up.codes.size(); ++i) {
        QCOMPARE(decodeUploadedPart(up.codes[i], up.blocks.value(i)), QString());
    }
    QCOMPARE(transfer_fixture::graphicRecords(), graphics);
    QCOMPARE(planeSystemMap.keys(), (QList<int>{1, 3}));
    if (!shortPlanes) {
        QCOMPARE(projectFormRecords(), tables);
    } else {
        QMap<int, QByteArray> others = projectFormRecords();
        QMap<int, QByteArray> expected = tables;
        for (const ZelPulseTableDataOfPlaneSYS *plane : std::as_const(planeSystemMap)) {
            QVERIFY(planes.contains(plane->id));
            const PlaneShortFields sentFields = planes.value(plane->id);
            QCOMPARE(plane->plane, sentFields.plane);
            QCOMPARE(plane->unit, sentFields.unit);
            QCOMPARE(plane->isUse, sentFields.isUse);
            QCOMPARE(plane->dealType, sentFields.dealType);
            QCOMPARE(plane->reserved, sentFields.reserved);
            verifyShortAxis(*plane->xAxis(), sentFields.x);
            verifyShortAxis(*plane->yAxis(), sentFields.y);
            QCOMPARE(plane->isHMIShow, quint8(0));
            QCOMPARE(plane->showAddr.eRegType, REG_D);
            QCOMPARE(plane->showAddr.nAddr, 0);
            others.remove(plane->id);
            expected.remove(plane->id);
        }
        QCOMPARE(others, expected);
    }

    // The uploaded project, compiled again, sends the same parts again.
    QVERIFY(uploaded->program);
    const LadderCompileResult again = compileLadders({uploaded->program.get()});
    QCOMPARE(again.code, 0);
    prunePulseTables(again.tableIds);
    QCOMPARE(pulseTableIdMap.size(), instructions.size() + 2);
    m_plc->clearLog();
    DownloadList second;
    QVERIFY(buildDownloadList({true, false, false, false}, second, nullptr).ok());
    m_thread->setDownloadList(second);
    sent = run(123);
    QCOMPARE(sent.mid(sent.size() - 2), (QStringList{"message:DS", "finished:1"}));
    const QMap<quint8, QByteArray> secondParts = m_plc->downloadedParts();
    QCOMPARE(secondParts.keys(), firstParts.keys());
    for (quint8 code : firstParts.keys())
        QVERIFY2(secondParts.value(code) == firstParts.value(code), qPrintable(QString::number(code, 16)));
}

QTEST_MAIN(TestMotionTransfer)
#include "tst_motiontransfer.moc"
