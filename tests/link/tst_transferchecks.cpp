// What decides whether and what a download sends: the firmware each instruction and operand
// form needs, the models per instruction, the memory layouts by HMI model and CPU id, the
// support check of a code image, and the download list within the size limits.
#include <QtEndian>
#include <QtTest>

#include "TransferFixture.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "common/OpcodeMap.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadList.h"
#include "link/DownloadSupport.h"
#include "link/InstructVersions.h"

using namespace transfer_fixture;

// Registered so that QFETCH can carry these types through the data columns.
Q_DECLARE_METATYPE(stCodeOperand)
Q_DECLARE_METATYPE(stCodeInstr)
Q_DECLARE_METATYPE(DownloadChoices)

namespace {

stCodeOperand x(int octalNumberAsDecimal) // X given as its octal digits: x(1000) is X1000
{
    // The digits are read as octal. For example, x(177) gives n = 127, the last low X, at
    // 0x22010000 + 508. x(1000) gives n = 512, at 0x220C3A80 + 2048 = 0x220C4280. Octal 200 to 777
    // get an all-ones address.
    const quint32 n = quint32(QString::number(octalNumberAsDecimal).toUInt(nullptr, 8));
    return codeOp(0x23, n < 128 ? 0x22010000 + 4 * n : n >= 512 ? 0x220C3A80 + 4 * n : 0xFFFFFFFF);
}

stCodeOperand y(int octal)
{
    // Unlike x, this has no gap: every n of 128 or more uses the high base. y(1000) gives
    // 0x220C4A80 + 0x800.
    const quint32 n = quint32(QString::number(octal).toUInt(nullptr, 8));
    return codeOp(0x24, n < 128 ? 0x22010800 + 4 * n : 0x220C4A80 + 4 * n);
}

// Turns the codes into a QList so they compare directly against the codes column.
QList<quint8> codesOf(const DownloadList &l) { return QList<quint8>(l.codes.begin(), l.codes.end()); }

DownloadChoices choose(bool program, bool comments, bool registers, bool configuration)
{
    // The field order is program, comments, registers, configuration, matching DownloadChoices.
    return {program, comments, registers, configuration};
}

} // namespace

class TestTransferChecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void instructionFirmware_data();
    void instructionFirmware();
    void modelLists_data();
    void modelLists();
    void operandRules_data();
    void operandRules();
    void memoryLayouts_data();
    void memoryLayouts();
    void instructionSupport_data();
    void instructionSupport();
    void imageSupportOrder();
    void downloadList_data();
    void downloadList();
    void sizeLimits_data();
    void sizeLimits();

private:
    // Serves as the data root; initTestCase creates macro/bin inside it for function-block images.
    QTemporaryDir m_root;
    TestProject *m_project = nullptr;
};

void TestTransferChecks::initTestCase()
{
    // On failure, the message shows the library path that was tried.
    QVERIFY2(bindAddrcheckLibrary(), qPrintable(addrcheckLibraryPath()));
    buildOpcodeMap();
    setDataRoot(m_root.path());
    QVERIFY(QDir().mkpath(m_root.filePath("macro/bin")));
}

void TestTransferChecks::init()
{
    // Transfer records are reset both before and after each test, and each test gets its own
    // TestProject.
    resetTransferRecords();
    m_project = new TestProject;
}

void TestTransferChecks::cleanup()
{
    delete m_project;
    resetTransferRecords();
}

void TestTransferChecks::instructionFirmware_data()
{
    QTest::addColumn<int>("opcode");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<uint>("firmware");
    QTest::newRow("0") << 0 << true << 0u;
    QTest::newRow("214 earlier instructions") << 214 << true << 0u;
    QTest::newRow("215 SEND") << 215 << true << 0x577u;
    QTest::newRow("216 REV") << 216 << true << 0x577u;
    QTest::newRow("217 STL") << 217 << true << 0x966u;
    QTest::newRow("223 no mnemonic") << 223 << true << 0x966u;
    QTest::newRow("229 PAUSE") << 229 << true << 0x966u;
    QTest::newRow("230 POLYLINEI") << 230 << true << 0x1026u;
    QTest::newRow("232 ARCI") << 232 << true << 0x1026u;
    QTest::newRow("233 HMIBLOCK") << 233 << true << 0x1028u;
    QTest::newRow("234 ABS") << 234 << true << 0x1033u;
    QTest::newRow("240 FOLLOW") << 240 << true << 0x1033u;
    QTest::newRow("241 ZRNR") << 241 << true << 0x1105u;
    QTest::newRow("242 EPLSR") << 242 << true << 0x1105u;
    // KEYPF needs less firmware than ZRNR although its opcode is higher, so requirements do not
    // rise with the opcode.
    QTest::newRow("243 KEYPF below ZRNR") << 243 << true << 0x1052u;
    // Opcode 244 is absent, so value() returns 0 for it.
    QTest::newRow("244 none") << 244 << false << 0u;
}

void TestTransferChecks::instructionFirmware()
{
    QFETCH(int, opcode);
    QFETCH(bool, listed);
    QFETCH(uint, firmware);
    InstructVersions::initInstructVersions();
    InstructVersions::initInstructVersions(); // a second fill changes nothing
    // 244 entries, opcodes 0 to 243, even after the second fill. A refill neither appends nor
    // duplicates.
    QCOMPARE(InstructVersions::minFirmware.size(), 244);
    QCOMPARE(InstructVersions::minFirmware.contains(opcode), listed);
    QCOMPARE(InstructVersions::minFirmware.value(opcode), quint32(firmware));
}

void TestTransferChecks::modelLists_data()
{
    QTest::addColumn<int>("opcode");
    QTest::addColumn<QVector<int>>("models");
    // The vector is compared exactly, so the order of the models matters as well as the set.
    const QVector<int> hcnt = {0, 1, 3, 2, 257, 256, 259, 258, 512, 513, 515, 514};
    QTest::newRow("173 HCNT") << 173 << hcnt;
    // An empty vector means the instruction is allowed on any model.
    QTest::newRow("221 TBL: any") << 221 << QVector<int>();
    QTest::newRow("222 POLYLINEF") << 222 << QVector<int>{516};
    QTest::newRow("233 HMIBLOCK") << 233 << QVector<int>{516};
    QTest::newRow("234 ABS: any") << 234 << QVector<int>();
    QTest::newRow("172: any") << 172 << QVector<int>();
}

void TestTransferChecks::modelLists()
{
    QFETCH(int, opcode);
    QFETCH(QVector<int>, models);
    QCOMPARE(InstructVersions::supportedModels(opcode), models);
    // The graphics model list does not depend on the opcode.
    QCOMPARE(InstructVersions::graphicsModels(), QVector<int>{516});
}

void TestTransferChecks::operandRules_data()
{
    QTest::addColumn<stCodeOperand>("operand");
    QTest::addColumn<uint>("addressFirmware");
    QTest::addColumn<uint>("bitGroupFirmware");
    QTest::newRow("X0") << x(0) << 0u << 0u;
    QTest::newRow("X177, the last low X") << x(177) << 0u << 0u;
    QTest::newRow("X1000") << x(1000) << 0x1027u << 0u;
    QTest::newRow("Y1000") << y(1000) << 0x1027u << 0u;
    QTest::newRow("Y7") << y(7) << 0u << 0u;
    QTest::newRow("M at an X-high address is no X") << codeOp(0x25, 0x220C4280) << 0u << 0u;
    QTest::newRow("D indexed by V0") << codeOp(0x49, 0x20001900, 0x20005900) << 0u << 0u;
    // A nonzero third field, whether the 4 of K4M0, a 1 or an index word, makes the operand a bit
    // group needing 0x1025.
    QTest::newRow("K4M0") << codeOp(0x25, 0x22012000, 4) << 0u << 0x1025u;
    QTest::newRow("index word 1") << codeOp(0x25, 0x22012000, 1) << 0u << 0x1025u;
    QTest::newRow("index word 0x200058FF") << codeOp(0x25, 0x22012000, 0x200058FF) << 0u << 0x1025u;
    // Both rules apply here. At 0x1024 the address rule is the one reported, because it is checked
    // first.
    QTest::newRow("X1000 in a bit group") << codeOp(0x23, 0x220C4280, 8) << 0x1027u << 0x1025u;
}

void TestTransferChecks::operandRules()
{
    QFETCH(stCodeOperand, operand);
    QFETCH(uint, addressFirmware);
    QFETCH(uint, bitGroupFirmware);
    QCOMPARE(InstructVersions::operandAddressFirmware(operand), quint32(addressFirmware));
    QCOMPARE(InstructVersions::bitGroupFirmware(operand), quint32(bitGroupFirmware));
    // The address rule is looked at first; a firmware of exactly the requirement passes.
    const int expected = addressFirmware ? SUPPORT_OPERAND_ADDRESS : bitGroupFirmware ? SUPPORT_BIT_GROUP : SUPPORT_OK;
    QCOMPARE(checkOperandFirmware(operand, 0x1024), expected);
    // Firmware equal to the larger requirement passes. Rows with no requirement pass at firmware
    // 0.
    QCOMPARE(checkOperandFirmware(operand, qMax(addressFirmware, bitGroupFirmware)), int(SUPPORT_OK));
}

// Steps "model:<name>=<returns>" and "cpu:<id>=<returns>", then the layout in force.
void TestTransferChecks::memoryLayouts_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QVector<uint>>("layout"); // code base, program, comment, flash, RAM, RAM length
    const QVector<uint> start = {0x0801A804, 114688, 38912, 0x08069010, 0x2000F400, 0xC00};
    const QVector<uint> b = {0x08030804, 112640, 81920, 0x08069010, 0x2000F400, 0xC00};
    const QVector<uint> cpu2 = {0x08060004, 120832, 81920, 0x0807E010, 0x2001DA94, 9580};
    const QVector<uint> cpu3 = {0x08060004, 219136, 81920, 0x08096010, 0x20028800, 30720};
    QTest::newRow("program start") << "" << start;
    // setModel returns false when the model is already current, and the layout stays as it is.
    QTest::newRow("HMK101 at start changes nothing") << "model:HMK101=0" << start;
    QTest::newRow("HMK202, twice") << "model:HMK202=1;model:HMK202=0" << b;
    // Reaching HMK101 by a change gives a program limit of 77824, not the 114688 in force at
    // program start.
    QTest::newRow("HMK101 after HMK102") << "model:HMK102=1;model:HMK101=1"
                                         << QVector<uint>{0x0801A804, 77824, 38912, 0x08069010, 0x2000F400, 0xC00};
    // The unknown name is still taken as the current model, and its first setting reports a
    // change, but the HMK202 layout stays.
    QTest::newRow("unknown model keeps the layout") << "model:HMK202=1;model:hmk203=1;model:hmk203=0" << b;
    QTest::newRow("CPU 0 at start") << "cpu:0=0" << start;
    QTest::newRow("CPU 3") << "cpu:3=1" << cpu3;
    QTest::newRow("CPU 3 then 0") << "cpu:3=1;cpu:0=1" << start;
    // CPU 1 reports a change once, yet the CPU 2 layout stays in force.
    QTest::newRow("CPU 1 remembered, no layout") << "cpu:2=1;cpu:1=1;cpu:1=0" << cpu2;
    QTest::newRow("HMK102 then CPU 2") << "model:HMK102=1;cpu:2=1" << cpu2;
    QTest::newRow("CPU 2 then HMK203") << "cpu:2=1;model:HMK203=1" << b;
    // cpu:3 again reports no change even after a model switch, so the model's layout remains.
    QTest::newRow("keys independent") << "cpu:3=1;model:HMK202=1;cpu:3=0" << b;
}

void TestTransferChecks::memoryLayouts()
{
    QFETCH(QString, steps);
    QFETCH(QVector<uint>, layout);
    // Every row expects to begin with HMK101 as the current model.
    QCOMPARE(EquipmentModel::currentModel, QString("HMK101"));
    for (const QString &step : steps.split(';', Qt::SkipEmptyParts)) {
        // Each step splits into kind, key and expected return, for example "cpu", "3", "1".
        const QStringList p = step.split(QRegularExpression("[:=]"));
        const bool changed = p[0] == "model" ? EquipmentModel::setModel(p[1])
                                             : EquipmentModel::selectByCpuId(p[1].toUInt());
        QVERIFY2(changed == (p[2] == "1"), qPrintable(step));
        // After each step, the current model or CPU id equals the key, whether or not the call
        // reported a change.
        QCOMPARE(p[0] == "model" ? EquipmentModel::currentModel : QString::number(EquipmentModel::currentCpuId), p[1]);
    }
    const QVector<uint> now = {g_flashLayout[FLASH_CODE_BASE], g_programSizeLimit, g_commentSizeLimit,
                               g_macroFlashOrigin, g_macroRamOrigin, g_macroRamLength};
    QCOMPARE(now, layout);
    // The R4 start is always 4 below the code base; for example, 0x0801A804 gives 0x0801A800.
    QCOMPARE(g_flashLayout[FLASH_R4_START], layout[0] - 4);
    // The macro limit is 8176 in every layout.
    QCOMPARE(g_macroSizeLimit, 8176u);
}

void TestTransferChecks::instructionSupport_data()
{
    QTest::addColumn<stCodeInstr>("instruction");
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");
    // Results 2 and 3 name the instruction refused for firmware or for model. Results 1 and 4 come
    // from the operand rules and leave the name empty.
    QTest::newRow("LD X0, old PLC") << instr(1, {x(0)}) << 0u << 3 << 0 << "";
    QTest::newRow("SEND below 0x577") << instr(215) << 0x576u << 3 << 2 << "SEND";
    QTest::newRow("SEND at 0x577") << instr(215) << 0x577u << 3 << 0 << "";
    // Opcode 223 is refused for firmware, but it has no mnemonic, so the name stays empty.
    QTest::newRow("223 needs 0x966, no name") << instr(223) << 0x965u << 516 << 2 << "";
    QTest::newRow("KEYPF at 0x1052") << instr(243) << 0x1052u << 3 << 0 << "";
    QTest::newRow("ZRNR at 0x1052") << instr(241) << 0x1052u << 3 << 2 << "ZRNR";
    QTest::newRow("HCNT on 516") << instr(173) << 0x2000u << 516 << 3 << "HCNT";
    QTest::newRow("HCNT on 2560") << instr(173) << 0x2000u << 2560 << 3 << "HCNT";
    QTest::newRow("HCNT on 2816") << instr(173) << 0x2000u << 2816 << 3 << "HCNT";
    QTest::newRow("HCNT on 514") << instr(173) << 0x2000u << 514 << 0 << "";
    QTest::newRow("POLYLINEF on 3") << instr(222) << 0x2000u << 3 << 3 << "POLYLINEF";
    QTest::newRow("POLYLINEF on 516") << instr(222) << 0x2000u << 516 << 0 << "";
    // Model 3 would refuse POLYLINEF with 3; the firmware result 2 shows firmware is checked
    // first.
    QTest::newRow("firmware before model") << instr(222) << 0x900u << 3 << 2 << "POLYLINEF";
    QTest::newRow("OUT Y1000 at 0x1026") << instr(3, {y(1000)}) << 0x1026u << 3 << 1 << "";
    QTest::newRow("MOV K4M0 at 0x1024") << instr(100, {codeOp(0x25, 0x22012000, 4), codeOp(0x49, 0x20001900)}) << 0x1024u << 3 << 4 << "";
    // K4M0 comes before Y1000, and its bit-group result 4 wins over the address result 1 that
    // Y1000 would give.
    QTest::newRow("operands in order") << instr(100, {codeOp(0x25, 0x22012000, 4), y(1000)}) << 0x1020u << 3 << 4 << "";
}

void TestTransferChecks::instructionSupport()
{
    QFETCH(stCodeInstr, instruction);
    QFETCH(uint, firmware);
    QFETCH(int, model);
    QFETCH(int, result);
    QFETCH(QString, name);
    // The model code is a global, read by checkInstructionSupport.
    g_plcModelCode = model;
    QString said;
    QCOMPARE(checkInstructionSupport(instruction, firmware, said), result);
    QCOMPARE(said, name);
}

void TestTransferChecks::imageSupportOrder()
{
    stCodeImage image = codeImage();
    QString name;
    // A clean image passes even at firmware 0.
    QCOMPARE(checkCodeImageSupport(image, 0, name), int(SUPPORT_OK));
    // A subprogram's instruction is found though the main program is clean; of two, the first.
    image.vecSubCode[0].vecCode.append(instr(216));
    image.vecSubCode[0].vecCode.append(instr(215));
    QCOMPARE(checkCodeImageSupport(image, 0x500, name), int(SUPPORT_INSTRUCTION_FIRMWARE));
    QCOMPARE(name, QString("REV"));
    // ZRNR in the main program is reported while REV is still in the subprogram, so the main
    // program is checked first.
    image.vecMainCode.append(instr(241));
    QCOMPARE(checkCodeImageSupport(image, 0x500, name), int(SUPPORT_INSTRUCTION_FIRMWARE));
    QCOMPARE(name, QString("ZRNR"));
    // Graphics on a model without them: refused before any instruction.
    setGraphics();
    name.clear();
    QCOMPARE(checkCodeImageSupport(image, 0x500, name), int(SUPPORT_GRAPHICS_MODEL));
    QVERIFY(name.isEmpty());
    // On model 516, graphics are allowed and the instruction check runs again.
    g_plcModelCode = 516;
    QCOMPARE(checkCodeImageSupport(image, 0x500, name), int(SUPPORT_INSTRUCTION_FIRMWARE));
}

void TestTransferChecks::downloadList_data()
{
    QTest::addColumn<DownloadChoices>("choices");
    QTest::addColumn<QString>("project"); // what the project has beyond a program
    QTest::addColumn<QList<quint8>>("codes");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("notice");
    const DownloadChoices all = choose(true, true, true, true);
    // Even a bare project sends 0x7F, and the order is fixed: 0x7B, 0x7F, 0x7E, 0x7C, 0x7D.
    QTest::newRow("all, bare project") << all << "" << QList<quint8>{0x7B, 0x7F, 0x7E, 0x7C, 0x7D} << 0 << "" << "";
    // The pulse, pulse-import and function-block parts go between 0x7F and 0x7E.
    QTest::newRow("all, everything") << all << "modbus pulse graphics blocks"
                                     << QList<quint8>{0x7B, 0x7F, 0x86, 0x87, 0x82, 0x7E, 0x7C, 0x7D} << 0 << "" << "";
    // Only the configuration part is sent, even though the project has Modbus and pulse tables.
    QTest::newRow("configuration only") << choose(false, false, false, true) << "modbus pulse" << QList<quint8>{0x7D} << 0 << "" << "";
    QTest::newRow("nothing chosen") << choose(false, false, false, false) << "" << QList<quint8>{} << 0 << "" << "";
    QTest::newRow("comments and registers") << choose(false, true, true, false) << "blocks" << QList<quint8>{0x7E, 0x7C} << 0 << "" << "";
    // The row's text contains "modbus", so the tables are set first and then spoiled. The Modbus
    // part is then left out with a notice rather than a refusal.
    QTest::newRow("Modbus part not built: left out, said")
        << choose(true, false, false, false) << "badmodbus" << QList<quint8>{0x7B} << 0 << ""
        << QString::fromUtf8("Modbus表格\"主站1\"第1条命令的主站元件\"DX\"无效");
    // "nofile" contains "file", so a block record is added and its image is written and then
    // removed. The refusal keeps the parts already listed, 0x7B and 0x7F.
    QTest::newRow("function-block image missing") << all << "modbus nofile" << QList<quint8>{0x7B, 0x7F} << int(DownloadListResult::FunctionBlocks)
                                                  << QString::fromUtf8("宏指令文件未找到，请重新编译宏指令") << "";
    // An 8173-byte image is refused, while the 100-byte images of the other rows pass.
    QTest::newRow("function-block image too large") << all << "bigfile" << QList<quint8>{0x7B, 0x7F} << int(DownloadListResult::FunctionBlocks)
                                                    << QString::fromUtf8("函数功能块大小超限") << "";
}

void TestTransferChecks::downloadList()
{
    QFETCH(DownloadChoices, choices);
    QFETCH(QString, project);
    QFETCH(QList<quint8>, codes);
    QFETCH(int, refusal);
    QFETCH(QString, message);
    QFETCH(QString, notice);
    g_codeImage = codeImage();
    setComments(*m_project);
    m_project->name = "demo";
    m_project->elemInit = elemInit(0, 4, QByteArray(8, 'v'));
    if (project.contains("modbus"))
        setModbusTables();
    if (project.contains("badmodbus"))
        modbusTables[0].commands[0].masterElement = "DX";
    if (project.contains("pulse"))
        setPulseTables();
    if (project.contains("graphics"))
        setGraphics();
    // The image is looked up under macro/bin and named after the project, demo.
    if (project.contains("blocks") || project.contains("file")) {
        g_functionBlocks.append(FunctionBlockRecord());
        QFile image(m_root.filePath("macro/bin/demo.bin"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        image.write(QByteArray(project.contains("bigfile") ? 8173 : 100, 'm'));
        if (project.contains("nofile"))
            image.remove();
    }
    DownloadList list;
    const DownloadListResult r = buildDownloadList(choices, list, nullptr);
    QCOMPARE(int(r.refusal), refusal);
    QCOMPARE(r.ok(), refusal == 0);
    QCOMPARE(r.message, message);
    QCOMPARE(r.notice, notice);
    QCOMPARE(codesOf(list), codes);
    // texts, codes and blocks are parallel lists of equal length.
    QCOMPARE(list.texts.size(), list.codes.size());
    QCOMPARE(list.blocks.size(), list.codes.size());
    // Every block is the part of its builder, framed.
    for (int i = 0; i < list.codes.size(); ++i)
        QCOMPARE(qFromLittleEndian<quint32>(list.blocks[i].constData()), quint32(list.blocks[i].size()));
    // The progress text expected for each part code.
    const QMap<quint8, QString> texts = {
        {0x7B, "正在下载指令文件……"}, {0x7F, "正在下载表格配置文件……"}, {0x86, "正在下载脉冲配置表格……"},
        {0x87, "正在下载脉冲导入文件……"}, {0x82, "正在下载宏指令文件……"}, {0x7E, "正在下载注释文件……"},
        {0x7C, "正在下载软元件初始化信息……"}, {0x7D, "正在下载配置文件……"}};
    for (int i = 0; i < list.codes.size(); ++i)
        QCOMPARE(list.texts[i], texts[list.codes[i]]);
    // The blocks are compared against their builders only when all four base parts are present.
    if (codes.contains(0x7B) && codes.contains(0x7E) && codes.contains(0x7C) && codes.contains(0x7D)) {
        QCOMPARE(list.blocks[codes.indexOf(0x7B)], CreateDownloadFile::buildCodePart());
        QCOMPARE(list.blocks[codes.indexOf(0x7E)], CreateDownloadFile::buildCommentPart());
        QCOMPARE(list.blocks[codes.indexOf(0x7C)], CreateDownloadFile::buildElemInitPart());
        QCOMPARE(list.blocks[codes.indexOf(0x7D)], CreateDownloadFile::buildConfigPart());
    }
    if (codes.contains(0x86))
        QCOMPARE(list.blocks[codes.indexOf(0x86)], buildPulseTablePart());
}

// The program group and the comment part against their limits: reaching the limit refuses.
void TestTransferChecks::sizeLimits_data()
{
    QTest::addColumn<int>("programSlack"); // limit - size of the program group
    QTest::addColumn<int>("commentSlack");
    QTest::addColumn<int>("refusal");
    QTest::newRow("program group one byte below") << 1 << 1 << 0;
    QTest::newRow("program group at the limit") << 0 << 1 << int(DownloadListResult::ProgramSize);
    QTest::newRow("program group over the limit") << -1 << 100 << int(DownloadListResult::ProgramSize);
    QTest::newRow("comment part at the limit") << 1 << 0 << int(DownloadListResult::CommentSize);
}

void TestTransferChecks::sizeLimits()
{
    QFETCH(int, programSlack);
    QFETCH(int, commentSlack);
    QFETCH(int, refusal);
    g_codeImage = codeImage();
    setComments(*m_project);
    setModbusTables();
    setPulseTables();
    setGraphics();
    // The program group is the code, Modbus, pulse-table and graphics parts together; the comment
    // part is checked alone against its own limit.
    const int group = int(CreateDownloadFile::buildCodePart().size() + CreateDownloadFile::buildModbusPart().size()
                          + buildPulseTablePart().size() + buildGraphicsPart().size());
    g_programSizeLimit = quint32(group + programSlack);
    g_commentSizeLimit = quint32(CreateDownloadFile::buildCommentPart().size() + commentSlack);
    DownloadList list;
    // Only program and comments are chosen, so registers and configuration play no part in the
    // limits.
    const DownloadListResult r = buildDownloadList(choose(true, true, false, false), list, nullptr);
    QCOMPARE(int(r.refusal), refusal);
    const QMap<int, QString> messages = {{0, ""}, {int(DownloadListResult::ProgramSize), "用户程序大小超出限制！"},
                                         {int(DownloadListResult::CommentSize), "注释文件大小超出限制！"}};
    QCOMPARE(r.message, messages[refusal]);
    if (refusal == 0)
        QCOMPARE(codesOf(list), (QList<quint8>{0x7B, 0x7F, 0x86, 0x87, 0x7E}));
}

QTEST_GUILESS_MAIN(TestTransferChecks)
#include "tst_transferchecks.moc"
