// The graphic import dialog as the main window keeps and runs it: importing DXF drawings,
// the table's operand checks, deleting a graphic (BLOCK instructions renumbered by the main
// window), the converted-graphic export read back field by field, and the plane a closed
// dialog forgets. Dialogs are worked with clicks and keys offscreen; pictures go to
// artefacts/motion/.
#include "app/HelpTopic.h"
#include "app/HostLinkWriter.h"
#include "app/ProgramLauncher.h"
#include "common/DataRoot.h"
#include "app/MainWindow.h"
#include "ladder/GraphIOElemBase.h"
#include "link/UpDownComm.h"
#include "motion/CADGraphPlaneSYS.h"
#include "motion/ConvertedGraphicFile.h"
#include "motion/GraphImport.h"
#include "motion/ImportedGraphics.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

#include "motion_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

using namespace ladder_test;

namespace {

QTableWidget* tableOf(QDialog* d) { return child<QTableWidget>(d, QStringLiteral("tableWidget")); }

QString cellText(QDialog* d, int row, int column)
{
    const QTableWidgetItem* item = tableOf(d)->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

QComboBox* planeCell(QDialog* d, int row)
{
    return qobject_cast<QComboBox*>(tableOf(d)->cellWidget(row, 1));
}

void selectRow(QDialog* d, int row)
{
    clickCell(tableOf(d), tableOf(d)->model()->index(row, 0));
}

// A graphic of one line from the origin, named name.
CADGraphPlaneSYS* graphicNamed(const QString& name, float length = 10)
{
    auto* g = new CADGraphPlaneSYS;
    g->reader.addLine({0, 0, length, 0});
    g->reader.graphicNameFromPath(name);
    return g;
}

QString rung(const QString& output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The graphic record as the graphics part carries it (little-endian stream, version 12).
QByteArray recordOf(const CADGraphPlaneSYS* g)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    UpDownComm::prepareStream(s);
    writeGraphicPlane(s, g);
    return bytes;
}

} // namespace

class tst_graphimport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void emptyProject();
    void importDrawings();
    void operandChecks_data();
    void operandChecks();
    void errorInALaterRowStoresNothing();
    void deleteRenumbersBlocks();
    void exportFile();
    void exportOverwriteAndFailure();
    void closedDialogForgetsPlane();
    void projectCloseDiscardsDialog();
    void help();

private:
    // Runs the main window's graphic import command with the driver working the dialog.
    int runImport(const std::function<void(QDialog*)>& driver);
    // Drives the export folder dialog: types the folder and presses OK.
    static ScriptedPrompt::DialogDriver folderDialog(const QString& folder);

    RecordingHostLinkWriter m_host;
    EditorFixture m_fix;
    QTemporaryDir m_dir;
};

void tst_graphimport::initTestCase()
{
    HostLinkWriter::install(&m_host);
    QString error;
    QVERIFY2(m_fix.setUp(&error), qPrintable(error));
}

void tst_graphimport::cleanupTestCase()
{
    releaseImportedGraphics();
    HostLinkWriter::install(nullptr);
}

void tst_graphimport::init()
{
    m_fix.main()->setProjectSaved(true);
    lastDxfFilePath.clear();
}

void tst_graphimport::cleanup()
{
    releaseImportedGraphics(); // discards the kept dialog too
    QVERIFY(!m_fix.main()->graphImportDlg);
    m_fix.reset();
}

int tst_graphimport::runImport(const std::function<void(QDialog*)>& driver)
{
    m_fix.prompt.drivers.prepend(driver); // dialogs it opens take the drivers queued already
    const int before = m_fix.prompt.dialogs.size();
    m_fix.main()->on_action_GraphImport_triggered();
    return m_fix.prompt.dialogs.size() > before ? m_fix.prompt.dialogs.last().result : -1;
}

ScriptedPrompt::DialogDriver tst_graphimport::folderDialog(const QString& folder)
{
    return [folder](QDialog* d) {
        retype(child<QLineEdit>(d, QStringLiteral("lineEdit")), folder);
        QVERIFY(clickChild(d, QStringLiteral("pushButton_2")));
    };
}

// No graphics: an empty table, total 0; export and delete do nothing; OK accepts at once and
// the project counts as modified.
void tst_graphimport::emptyProject()
{
    const int result = runImport([](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("图形导入"));
        QCOMPARE(d->size(), QSize(830, 377));
        QCOMPARE(tableOf(d)->rowCount(), 0);
        QCOMPARE(tableOf(d)->columnCount(), 7);
        QCOMPARE(tableOf(d)->horizontalHeaderItem(4)->text(), QStringLiteral("速度(mm/s)"));
        QCOMPARE(child<QLabel>(d, "label")->text(), QStringLiteral("0"));
        QVERIFY(clickChild(d, "btn_export"));
        QVERIFY(clickChild(d, "btn_delete"));
        QVERIFY(clickChild(d, "btn_OK"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QVERIFY(m_fix.prompt.dialogs.size() == 1);
    QVERIFY(!m_fix.main()->isSaved);
}

// A drawing becomes a row: its name, its path's line count (with the joining lines) and its
// record size; a cancelled chooser empties the remembered path; a file that is no drawing is
// refused; the same file twice gives two rows of one name.
void tst_graphimport::importDrawings()
{
    const QString square = motion_test::drawingPath("square.dxf");
    m_fix.prompt.chosen = {{square}, {}, {motion_test::drawingPath("notes.dxf")}, {square}};
    const int result = runImport([&](QDialog* d) {
        QVERIFY(clickChild(d, "btn_import"));
        QCOMPARE(lastDxfFilePath, square);
        QCOMPARE(tableOf(d)->rowCount(), 1);
        QVERIFY(clickChild(d, "btn_import")); // cancelled
        QVERIFY(lastDxfFilePath.isEmpty());
        QCOMPARE(tableOf(d)->rowCount(), 1);
        QVERIFY(clickChild(d, "btn_import")); // not a drawing
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("打开文件失败"));
        QCOMPARE(m_fix.prompt.asked.last().icon, QMessageBox::Warning);
        QCOMPARE(m_fix.prompt.parents.last(), static_cast<QWidget*>(d));
        QCOMPARE(importedGraphics.size(), 1);
        QVERIFY(clickChild(d, "btn_import")); // the same drawing again
        QCOMPARE(tableOf(d)->rowCount(), 2);
        writePicture(d, QStringLiteral("motion"), QStringLiteral("graph_import_two_rows"));
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(importedGraphics.size(), 2); // an import stays whatever the outcome
    QCOMPARE(m_fix.prompt.choosersAsked.at(0).caption, QStringLiteral("打开文件"));
    QCOMPARE(m_fix.prompt.choosersAsked.at(0).filter, QStringLiteral("*.dxf"));
    QVERIFY(m_fix.prompt.choosersAsked.at(0).dir.isEmpty());
    QCOMPARE(m_fix.prompt.choosersAsked.at(3).dir, motion_test::drawingPath("notes.dxf"));
    QVERIFY(m_fix.main()->isSaved); // rejected: not marked

    // Reopened, the kept dialog shows the same rows; the cells hold the graphics' values.
    runImport([](QDialog* d) {
        const qsizetype size = importedGraphics.at(0)->recordBytes().size();
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(cellText(d, row, 0), QStringLiteral("square"));
            QCOMPARE(cellText(d, row, 2),
                     QString::number(importedGraphics.at(row)->reader.entities().size()));
            QCOMPARE(cellText(d, row, 3), QString::number(size));
            QCOMPARE(cellText(d, row, 4), QStringLiteral("K0"));
            QCOMPARE(cellText(d, row, 5), QStringLiteral("K0"));
            QVERIFY(planeCell(d, row));
            QCOMPARE(planeCell(d, row)->currentText(), QStringLiteral("1号平面系统"));
            QVERIFY(!(tableOf(d)->item(row, 3)->flags() & Qt::ItemIsEditable));
            QVERIFY(tableOf(d)->item(row, 4)->flags() & Qt::ItemIsEditable);
        }
        QCOMPARE(importedGraphics.at(0)->reader.entities().size(), 5); // origin line + 4 sides
        QCOMPARE(child<QLabel>(d, "label")->text(), QString::number(2 * size));
    });
}

void tst_graphimport::operandChecks_data()
{
    QTest::addColumn<QStringList>("texts"); // speed, acceleration, deceleration
    QTest::addColumn<QString>("refusal");
    QTest::newRow("registers") << QStringList{"D100", "d2", "K30"} << "";
    QTest::newRow("fractional speed") << QStringList{"K12.5", "K5", "K6"} << "";
    QTest::newRow("fractional acceleration")
        << QStringList{"K12", "K1.5", "K6"} << "加速时间设置错误,只能为D,K寄存器";
    QTest::newRow("M acceleration") << QStringList{"K12", "M0", "K6"}
                                    << "加速时间设置错误,只能为D,K寄存器";
    QTest::newRow("M speed") << QStringList{"M0", "K1", "K1"} << "速度设置错误,只能为D,K寄存器";
    QTest::newRow("empty deceleration") << QStringList{"K1", "K1", ""}
                                        << "减速时间设置错误,只能为D,K寄存器";
    QTest::newRow("H speed") << QStringList{"H10", "K1", "K1"} << "速度设置错误,只能为D,K寄存器";
}

// Typed into the cells and confirmed with OK: stored whole (a K speed as a float constant) and
// accepted, or refused with the field's message, the row selected and nothing stored.
void tst_graphimport::operandChecks()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, refusal);
    importedGraphics = {graphicNamed("a.dxf")};
    const int result = runImport([&](QDialog* d) {
        for (int i = 0; i < 3; ++i)
            QVERIFY(typeIntoCell(tableOf(d), tableOf(d)->model()->index(0, 4 + i), texts.at(i)));
        QVERIFY(clickChild(d, "btn_OK"));
        if (!refusal.isEmpty()) {
            QCOMPARE(m_fix.prompt.asked.size(), 1);
            QCOMPARE(m_fix.prompt.asked.first().text, refusal);
            QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("警告"));
            QCOMPARE(tableOf(d)->selectionModel()->selectedRows().size(), 1);
        }
    });
    const CADGraphPlaneSYS* g = importedGraphics.first();
    if (!refusal.isEmpty()) {
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(g->speed.nAddr, 0);
        QCOMPARE(g->acceleration.eRegType, REG_K);
        QCOMPARE(g->acceleration.nAddr, 0);
        return;
    }
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QVERIFY(g->speed.bFloat);
    if (texts.first() == "K12.5") {
        QCOMPARE(g->speed.eRegType, REG_K);
        float value;
        std::memcpy(&value, &g->speed.nAddr, 4);
        QCOMPARE(value, 12.5f);
        QCOMPARE(g->acceleration.nAddr, 5);
        QVERIFY(!g->acceleration.bFloat);
    } else {
        QCOMPARE(g->speed.eRegType, REG_D);
        QCOMPARE(g->speed.nAddr, 100);
        QCOMPARE(g->acceleration.eRegType, REG_D);
        QCOMPARE(g->acceleration.nAddr, 2);
        QCOMPARE(g->deceleration.nAddr, 30);
    }
    // The cells keep the texts as typed.
    runImport([&](QDialog* d) { QCOMPARE(cellText(d, 0, 5), texts.at(1)); });
}

void tst_graphimport::errorInALaterRowStoresNothing()
{
    importedGraphics = {graphicNamed("a"), graphicNamed("b"), graphicNamed("c")};
    runImport([&](QDialog* d) {
        QVERIFY(typeIntoCell(tableOf(d), tableOf(d)->model()->index(0, 4), "D10"));
        QVERIFY(typeIntoCell(tableOf(d), tableOf(d)->model()->index(1, 5), "K7"));
        QVERIFY(typeIntoCell(tableOf(d), tableOf(d)->model()->index(2, 6), "X0"));
        QVERIFY(pickItem(planeCell(d, 0), 3));
        QVERIFY(clickChild(d, "btn_OK"));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("减速时间设置错误,只能为D,K寄存器"));
        QCOMPARE(tableOf(d)->currentRow(), 2);
    });
    QCOMPARE(importedGraphics.at(0)->speed.eRegType, REG_K);
    QCOMPARE(importedGraphics.at(1)->acceleration.nAddr, 0);
    QCOMPARE(importedGraphics.at(0)->plane, qint16(1));
}

// Deleting graphic 2 of 0..4: BLOCK references 3 and 4 become 2 and 3, the reference to 2
// becomes -1, 0 and 1 stay; the project is modified even though the dialog was cancelled.
void tst_graphimport::deleteRenumbersBlocks()
{
    const QString sep = QStringLiteral("\n\n");
    QStringList rungs;
    for (int k : {0, 1, 2, 3, 4, 2})
        rungs << rung(QStringLiteral("BLOCK:K%1,M%2").arg(k).arg(k));
    QString error;
    QVERIFY2(m_fix.openProgram(PLCPRG_MAIN, rungs.join(sep), QSize(1200, 900), &error),
             qPrintable(error));
    for (int i = 0; i < 5; ++i)
        importedGraphics.append(graphicNamed(QStringLiteral("g%1").arg(i), float(10 + i)));
    CADGraphPlaneSYS* third = importedGraphics.at(2);
    QPointer<QComboBox> thirdCombo;
    QSignalSpy* spy = nullptr;
    runImport([&](QDialog* d) {
        spy = new QSignalSpy(d, SIGNAL(GraphDelete(int)));
        thirdCombo = planeCell(d, 2);
        QVERIFY(thirdCombo && thirdCombo->parent());
        QCOMPARE(thirdCombo.data(), third->planeCombo());
        selectRow(d, 2);
        QVERIFY(clickChild(d, "btn_delete"));
        QCOMPARE(tableOf(d)->rowCount(), 4);
        QCOMPARE(cellText(d, 2, 0), QStringLiteral("g3"));
        QCOMPARE(child<QLabel>(d, "label")->text(),
                 QString::number(4 * importedGraphics.first()->recordBytes().size()));
    });
    QCOMPARE(spy->count(), 1);
    QCOMPARE(spy->first().first().toInt(), 2);
    delete spy;
    QTRY_VERIFY(!thirdCombo); // went with its row
    QCOMPARE(importedGraphics.size(), 4);
    QCOMPARE(importedGraphics.at(2)->name(), QStringLiteral("g3"));
    QList<int> refs;
    for (GraphIOElemBase* b : m_fix.main()->collectElemsByCode(10532))
        refs << b->operands().at(0).nAddr;
    QCOMPARE(refs, (QList<int>{0, 1, -1, 2, 3, -1}));
    QVERIFY(!m_fix.main()->isSaved);
}

// The export writes <folder>/<name>.tvd: u32 N, the scrambled graphics part holding the one
// graphic (its record exactly as the graphics part carries it), then marker 1 and a PNG of
// the preview. The plane chosen before the export is stored by it.
void tst_graphimport::exportFile()
{
    const QString folder = m_dir.filePath("export");
    QVERIFY(QDir().mkpath(folder));
    m_fix.prompt.chosen = {{motion_test::drawingPath("slot.dxf")}};
    m_fix.prompt.drivers.append(folderDialog(folder));
    runImport([&](QDialog* d) {
        QVERIFY(clickChild(d, "btn_import"));
        QVERIFY(typeIntoCell(tableOf(d), tableOf(d)->model()->index(0, 4), "K25.5"));
        QVERIFY(pickItem(planeCell(d, 0), 2));
        selectRow(d, 0);
        QVERIFY(clickChild(d, "btn_export"));
        writePicture(d, QStringLiteral("motion"), QStringLiteral("graph_import_exported"));
    }); // closed without OK
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QCOMPARE(m_fix.prompt.dialogs.at(0).className, QStringLiteral("QExportDlg")); // ends first
    CADGraphPlaneSYS* g = importedGraphics.first();
    QCOMPARE(g->plane, qint16(3));
    QCOMPARE(m_fix.main()->lastExportFolder, folder);

    const QByteArray file = fileBytes(QDir(folder).filePath("slot.tvd"));
    QVERIFY(file.size() > 100);
    QDataStream s(file);
    UpDownComm::prepareStream(s);
    QByteArray block;
    s >> block;
    QVERIFY(!block.isEmpty());
    quint32 fileN = 0;
    std::memcpy(&fileN, file.constData(), 4);
    UpDownComm::unscrambleBytes(block, UpDownComm::kGraphicsScrambleKey);
    QDataStream b(block);
    UpDownComm::prepareStream(b);
    quint32 blockN = 0;
    qint32 count = 0;
    b >> blockN >> count;
    QCOMPARE(quint32(qFromLittleEndian<quint32>(file.constData())), fileN);
    QCOMPARE(blockN, fileN);
    QCOMPARE(blockN, quint32(block.size()));
    QCOMPARE(count, 1);
    QCOMPARE(block.mid(8), recordOf(g));
    // Decoded field by field: the graphic reads back equal.
    CADGraphPlaneSYS back;
    readGraphicPlane(b, &back);
    QCOMPARE(b.status(), QDataStream::Ok);
    QVERIFY(b.atEnd());
    QCOMPARE(back.name(), QStringLiteral("slot"));
    QCOMPARE(back.plane, qint16(3));
    QCOMPARE(back.speed.nAddr, g->speed.nAddr);
    QCOMPARE(back.reader.entities().size(), g->reader.entities().size());
    QCOMPARE(recordOf(&back), recordOf(g));

    qint32 marker = 0;
    s >> marker;
    QCOMPARE(marker, 1);
    const QByteArray png = file.mid(int(s.device()->pos()));
    QImage picture;
    QVERIFY(picture.loadFromData(png, "PNG"));
    QCOMPARE(picture.size(), g->previewImage().size());
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             g->previewImage().convertToFormat(QImage::Format_RGB32));
    motion_test::savePicture(picture, QStringLiteral("tvd_preview_slot"));
    // pngcheck (scripts/install-deps.sh) checks the PNG's chunks and their CRCs.
    const QString pngcheck = QStandardPaths::findExecutable("pngcheck");
    QVERIFY2(!pngcheck.isEmpty(), "pngcheck is not installed");
    QFile out(m_dir.filePath("slot.png"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(png);
    out.close();
    QCOMPARE(QProcess::execute(pngcheck, {"-q", out.fileName()}), 0);
}

// Exporting onto an existing file asks first: Cancel keeps the file, OK replaces it. A file
// that cannot be written is reported in the "读取文件" box (no parent) and changes nothing.
void tst_graphimport::exportOverwriteAndFailure()
{
    const QString folder = m_dir.filePath("again");
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath("a.tvd");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old file");
    }
    QVERIFY(QDir().mkpath(QDir(folder).filePath("b.tvd"))); // in the way of b's file
    importedGraphics = {graphicNamed("a.dxf"), graphicNamed("b.dxf")};
    for (int i = 0; i < 3; ++i)
        m_fix.prompt.drivers.append(folderDialog(folder));
    m_fix.prompt.answers = {PromptAnswer::standardButton(QMessageBox::Cancel),
                            PromptAnswer::standardButton(QMessageBox::Ok),
                            PromptAnswer::standardButton(QMessageBox::Ok)};
    runImport([&](QDialog* d) {
        selectRow(d, 0);
        QVERIFY(clickChild(d, "btn_export"));
        QCOMPARE(fileBytes(target), QByteArray("old file"));
        QVERIFY(clickChild(d, "btn_export"));
        QVERIFY(fileBytes(target) != QByteArray("old file"));
        selectRow(d, 1);
        QVERIFY(clickChild(d, "btn_export"));
    });
    const QList<PromptMessage>& asked = m_fix.prompt.asked;
    QCOMPARE(asked.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(asked.at(i).title, QStringLiteral("导出文件"));
        QCOMPARE(asked.at(i).text, QStringLiteral("文件已经存在，是否要覆盖"));
        QCOMPARE(asked.at(i).standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
    }
    QCOMPARE(asked.at(3).title, QStringLiteral("读取文件"));
    QVERIFY(asked.at(3).text.startsWith(QStringLiteral("无法读取文件")
                                        + QDir(folder).filePath("b.tvd") + ":\n"));
    QVERIFY(!m_fix.prompt.parents.at(3));
    QVERIFY(QFileInfo(QDir(folder).filePath("b.tvd")).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"a.tvd"}); // no temporary left

    // The writer itself: a failed write keeps the old file and says why.
    QString why;
    QVERIFY(!writeConvertedGraphicFile(QDir(folder).filePath("b.tvd"), "x", &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(!writeConvertedGraphicFile(folder + QStringLiteral("/c") + QChar(0) + ".tvd", "x", &why));
}

// A plane chosen and then the dialog closed without OK or export: shown again, the row shows
// the stored plane. A plane outside 1 to 5 shows no entry and is stored as 0 by OK.
void tst_graphimport::closedDialogForgetsPlane()
{
    importedGraphics = {graphicNamed("a"), graphicNamed("b")};
    importedGraphics.at(1)->setPlane(7);
    runImport([](QDialog* d) {
        QCOMPARE(planeCell(d, 1)->currentIndex(), -1);
        QVERIFY(pickItem(planeCell(d, 0), 4));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(importedGraphics.at(0)->plane, qint16(1));
    const int result = runImport([](QDialog* d) {
        QCOMPARE(planeCell(d, 0)->currentIndex(), 0);
        QVERIFY(clickChild(d, "btn_OK"));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(importedGraphics.at(1)->plane, qint16(0));
}

// The project close (and the graphics upload) empties the list through
// releaseImportedGraphics: the kept dialog goes, and the next use builds a new one.
void tst_graphimport::projectCloseDiscardsDialog()
{
    importedGraphics = {graphicNamed("a")};
    runImport([](QDialog*) {});
    QPointer<GraphImport> first = m_fix.main()->graphImportDlg;
    QVERIFY(first);
    releaseImportedGraphics();
    QVERIFY(!first);
    QVERIFY(importedGraphics.isEmpty());
    importedGraphics = {graphicNamed("x"), graphicNamed("y")};
    runImport([](QDialog* d) { QCOMPARE(tableOf(d)->rowCount(), 2); });
    QVERIFY(m_fix.main()->graphImportDlg != first);
}

// The help button opens the topic "::/BLOCK.htm" of the help file.
void tst_graphimport::help()
{
    RecordingLauncher launcher;
    ProgramLauncher::install(&launcher);
    setDataRoot(m_dir.path());
    {
        QFile chm(m_dir.filePath("Kelvoid5.0.chm"));
        QVERIFY(chm.open(QIODevice::WriteOnly));
    }
    runImport([](QDialog* d) { QVERIFY(clickChild(d, "btn_help")); });
    const HelpViewerCommand want =
        helpViewerCommand(installedHelpViewer(), helpFilePath(), QStringLiteral("::/BLOCK.htm"));
    setDataRoot(QString());
    ProgramLauncher::install(nullptr);
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QCOMPARE(launcher.starts.size(), 1);
    QCOMPARE(launcher.starts.first().program, want.program);
    QCOMPARE(launcher.starts.first().arguments, want.arguments);
}

QTEST_MAIN(tst_graphimport)
#include "tst_graphimport.moc"
