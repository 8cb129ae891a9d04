// make_project_seeds: writes seed projects of fuzz_project_stream with the IDE's own project
// writer, and prints each one's line of the seed manifest (ProjectSeedManifest.h).
// Usage: make_project_seeds DIR [DXF...]   (run by make_project_seeds.sh, which also adds the
//                                          example)
// Writes into DIR:
//   rich.tvp       something in every section of the stream (support/RichProject.h), with the
//                  PLC parameters filled (passwords, retentive ranges, analog channels and
//                  expansion modules) and each DXF drawing given imported as a graphic besides;
//   large_cut.tvp  the generated project the compile benchmark measures (bench/app/
//                  make_large_project), cut small: a program of each kind at the first and the
//                  last number it may take, each of four generated networks;
//   graphic_records.txt  the rich project's imported graphics, each record as the project
//                  stream holds it ("<name>_le <hex>"), for tests/make_fuzz_seeds.py.
// libaddrcheck.so must lie beside the program.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include "ProjectSeedManifest.h"
#include "common/Clock.h"
#include "examples/HeadlessProject.h"
#include "ladder/NetworkText.h"
#include "motion/CADGraphPlaneSYS.h"
#include "settings/PlcSettings.h"
#include "support/NetworkGenerator.h"
#include "support/RichProject.h"

using namespace ladder_test;

namespace {

// A fixed clock for the run: the motion tables' identifiers come from the clock, and the seeds
// come out the same on every run.
struct FixedClock
{
    FixedClock() { Clock::install(&clock); }
    ~FixedClock() { Clock::install(nullptr); }
    InstantClock clock;
};

int fail(const QString &text)
{
    std::fprintf(stderr, "make_project_seeds: %s\n", qPrintable(text));
    return 1;
}

AnalogChannelSetting channel(int seed)
{
    AnalogChannelSetting c;
    c.enabled = 1;
    c.mode = quint8(seed % 3);
    c.digitalMax = quint16(4000 + seed);
    c.digitalMin = quint16(seed);
    c.sampling = quint8(seed % 4);
    c.dRegister = quint16(1000 + seed);
    return c;
}

// Every group of the parameter record away from its defaults.
void fillPlcSettings(PlcSettings &s)
{
    s.com1.station = 9;
    s.setUploadPassword(QStringLiteral("up12"));
    s.setDownloadPassword(QStringLiteral("dn34"));
    s.setMonitorPassword(QStringLiteral("mo56"));
    s.uploadPasswordEnabled = s.downloadPasswordEnabled = s.monitorPasswordEnabled = 1;
    s.filterEnabled = 1;
    s.filterTime = 20;
    s.keepMStart = 10;
    s.keepMLength = 20;
    s.keepDStart = 30;
    s.keepDLength = 40;
    s.keepOnDownload = 1;
    for (int i = 0; i < PlcSettings::kAnalogInputCount; ++i)
        s.analogInputs[i] = channel(i);
    for (int i = 0; i < PlcSettings::kAnalogOutputCount; ++i)
        s.analogOutputs[i] = channel(10 + i);
    s.expansionEnabled = 1;
    for (int k = 0; k < 2; ++k) {
        ExpansionModuleSetting &m = s.expansionModules[k];
        m.enabled = 1;
        m.moduleKind = quint8(2 + k);
        m.compensation = 1.5f;
        for (int j = 0; j < ExpansionModuleSetting::kChannelCount; ++j) {
            m.inputs[j] = channel(20 + j);
            m.outputs[j] = channel(30 + j);
        }
    }
}

bool makeLargeCut(MainWindow &w, QString *error)
{
    // The programs replace those of a new project, as an open replaces them.
    w.createProject(QStringLiteral("large"));
    w.closeProjectData();
    w.projectName = QStringLiteral("large");
    const QVector<int> kinds{PLCPRG_MAIN,      PLCPRG_SUBROUTINE, PLCPRG_SUBROUTINE, PLCPRG_INTERRUPT,
                             PLCPRG_INTERRUPT, PLCPRG_PID,        PLCPRG_PID};
    const QVector<QString> captions{"Main(OB0)",       "SBR_0(SBR0)",   "SBR_31(SBR31)", "INTR_0(INTR0)",
                                    "INTR_15(INTR15)", "PID_0(PID0)", "PID_9(PID9)"};
    if (!w.rebuildProgramItems(captions) || !w.openProgramWindows(int(kinds.size()), kinds, captions)) {
        *error = QStringLiteral("cannot make the programs");
        return false;
    }
    // The generator and options of the large project.
    GeneratorOptions options;
    options.maxRows = 3;
    options.maxDepth = 2;
    NetworkGenerator generator(2024, options);
    for (ZelPLCLadder *program : std::as_const(w.programLadders)) {
        if (!setProgramText(program, generator.program(4), error))
            return false;
    }
    w.rebuildCommentTables(); // the operands in use get their rows, as after an edit
    w.setProjectSaved(false);
    return true;
}

// Each imported graphic's record in the project stream's form, a "<name> <hex>" line each.
bool writeGraphicRecords(const QDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("graphic_records.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const CADGraphPlaneSYS *graphic : std::as_const(importedGraphics)) {
        QByteArray record;
        QDataStream s(&record, QIODevice::WriteOnly);
        s.setVersion(12);
        s.setByteOrder(QDataStream::LittleEndian);
        writeGraphicPlane(s, graphic);
        file.write(graphic->name().toUtf8() + "_le " + record.toHex() + '\n');
    }
    return file.error() == QFileDevice::NoError;
}

// Saves the open project as DIR/file and prints its manifest line.
bool save(MainWindow &w, const QDir &dir, const QString &file)
{
    const SeedDescription d = describeProject(w, g_fileVersion);
    if (!w.saveProjectFile(dir.filePath(file)))
        return false;
    std::printf("%s\n", qPrintable(manifestLine(file, d)));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return fail(QStringLiteral("usage: make_project_seeds DIR [DXF...]"));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const FixedClock fixedClock;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists())
        return fail(QStringLiteral("no folder %1").arg(dir.path()));
    QTemporaryDir root; // the data root of the window; the seeds go to DIR
    HeadlessProject project(root.path(), QStringLiteral("seed"));
    if (!root.isValid() || !project.error().isEmpty())
        return fail(project.error());
    MainWindow &w = project.window();
    QString error;

    if (!makeRichProject(&w, QStringLiteral("rich"), &error))
        return fail(QStringLiteral("rich: ") + error);
    fillPlcSettings(g_plcSettings);
    for (int i = 2; i < argc; ++i) {
        // As the graph import takes a drawing.
        auto *graphic = new CADGraphPlaneSYS;
        if (!graphic->reader.readDxfFile(QString::fromLocal8Bit(argv[i]))) {
            delete graphic;
            return fail(QStringLiteral("cannot read %1").arg(QString::fromLocal8Bit(argv[i])));
        }
        importedGraphics.append(graphic);
    }
    if (!save(w, dir, QStringLiteral("rich.tvp")) || !writeGraphicRecords(dir))
        return fail(QStringLiteral("cannot write rich.tvp"));

    if (!makeLargeCut(w, &error))
        return fail(QStringLiteral("large_cut: ") + error);
    if (!save(w, dir, QStringLiteral("large_cut.tvp")))
        return fail(QStringLiteral("cannot write large_cut.tvp"));
    return 0;
}
