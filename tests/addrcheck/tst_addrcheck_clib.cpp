// The ready-made function blocks shipped as C_Lib/<NAME>.c: each builds alone with the ARM
// cross toolchain the way a user's block is built and fits the function-block image; compiled
// for this machine against the same header (with W and B arrays of a small harness), each
// computes what the library list says, and no input makes one leave its registers, touch a bit
// other than B[0] or run into undefined behaviour (the suite runs under the sanitizers).

#include "ArmBuild.h"
#include "addrcheck/AddrCheckExports.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

// The library compiled for this machine (tests/addrcheck/clib_host/plc.h: WORD is a pointer
// to 16-bit registers, BIT to 32-bit bit cells).
extern "C" {
// Every host-compiled block takes W as the array of 16-bit registers and B as the array of 32-bit
// bit cells; call() and the exhaustive loops pass arrays of exactly these element types.
typedef void (*LibFn)(volatile short *W, volatile int *B);
// The 23 blocks are declared here with the host widths; layouts() pairs each one with its register
// layout, and sources_data() checks that the library list also has 23 rows.
void CACI(volatile short *, volatile int *);
void RPCI(volatile short *, volatile int *);
void CRCC(volatile short *, volatile int *);
void DDO(volatile short *, volatile int *);
void DSL(volatile short *, volatile int *);
void CACF(volatile short *, volatile int *);
void RPCF(volatile short *, volatile int *);
void PCI(volatile short *, volatile int *);
void NL10(volatile short *, volatile int *);
void NLO(volatile short *, volatile int *);
void ASSH(volatile short *, volatile int *);
void FAAS(volatile short *, volatile int *);
void QFI(volatile short *, volatile int *);
void DSF32(volatile short *, volatile int *);
void MULI(volatile short *, volatile int *);
void LFI(volatile short *, volatile int *);
void PCF(volatile short *, volatile int *);
void FAC(volatile short *, volatile int *);
void ITF(volatile short *, volatile int *);
void QEF(volatile short *, volatile int *);
void SUMI16(volatile short *, volatile int *);
void MULF(volatile short *, volatile int *);
void EIOF(volatile short *, volatile int *);
}

namespace {

// How a Cell sits in the registers: I16 takes one word, while I32 and F32 take two words, low half
// first, as words() and word32() lay them out.
enum Kind { I16, I32, F32 };

// One value of a register image: a 16-bit or 32-bit integer or a float (two registers, low
// half first). tol is the relative tolerance of an expected float; 0 compares the bits.
struct Cell
{
    // Decides how many registers the cell takes and how value is turned into bits.
    Kind kind = I16;
    // Held as a double for all three kinds; I32 goes through qint64 before narrowing, so i32min
    // and i32max pass through unchanged.
    double value = 0;
    // A relative bound: approx(pi) accepts any float within 1e-6 * pi of pi, while 0 makes
    // difference() compare the exact bits.
    double tol = 0;
};
using Image = QList<Cell>;

// Shorthands for the data rows; each one gives the tolerance 0, so integer cells and plain f32
// cells are compared exactly.
Cell i16(int v) { return {I16, double(v), 0}; }
// Takes qint64 so that rows can pass -2^31 and 2^31-1 without narrowing at the call site.
Cell i32(qint64 v) { return {I32, double(v), 0}; }
// f32(1e-40, 1e-4) shows why the second argument exists: a subnormal result carries fewer
// significant bits, so its tolerance is wider than approx() allows.
Cell f32(double v, double tol = 0) { return {F32, v, tol}; }
// A float result of a series or Newton steps: within a few units in the last place.
Cell approx(double v) { return f32(v, 1e-6); }

// The largest finite float, kept as a double; f32(kFltMax) converts back to the same float, so
// saturated rows match it bit for bit.
const double kFltMax = FLT_MAX;

// Where a function keeps its values: words used without counted values, and for the functions
// whose W[0] is a count, the words each counted value takes (from offset first on). outputs
// lists the result cells.
struct Layout
{
    // Row tag and lookup key; layoutOf() compares it with the test's name column.
    const char *name;
    // The host-compiled function that call() runs.
    LibFn fn;
    // The number of registers the block uses before any counted values; anyInputIsSafe() sizes the
    // array as words + count * perValue.
    int words;
    int perValue; // 0: W[0] is no count
    // Start register and kind of each result; anyInputIsSafe() lets only these registers (and the
    // next one for 32-bit kinds) change, and requires F32 results to be finite and not -0.
    QList<QPair<int, Kind>> outputs;
};

// The layouts follow the data rows. For example, QEF has 11 words: a, b and c as floats in
// W[0..5], two float roots at W[6] and W[8], and the root count at W[10]. CRCC has 2 words plus
// one per value: the count in W[0], the CRC in W[1] and the data from W[2] on.
const QList<Layout> &layouts()
{
    // A function-local static is built once, on first use, so the pointers that layoutOf() returns
    // stay valid for the whole run.
    static const QList<Layout> list = {
        {"CACI", CACI, 3, 0, {{1, I32}}},
        {"RPCI", RPCI, 3, 0, {{1, I32}}},
        {"CRCC", CRCC, 2, 1, {{1, I16}}},
        {"DDO", DDO, 1, 1, {}},
        {"DSL", DSL, 1, 1, {}},
        {"CACF", CACF, 4, 0, {{2, F32}}},
        {"RPCF", RPCF, 4, 0, {{2, F32}}},
        {"PCI", PCI, 4, 0, {{2, I32}}},
        {"NL10", NL10, 4, 0, {{2, F32}}},
        {"NLO", NLO, 4, 0, {{2, F32}}},
        {"ASSH", ASSH, 6, 0, {{4, F32}}},
        {"FAAS", FAAS, 6, 0, {{4, F32}}},
        {"QFI", QFI, 6, 0, {{4, I32}}},
        {"DSF32", DSF32, 3, 2, {{1, I32}}},
        {"MULI", MULI, 3, 1, {{1, I32}}},
        {"LFI", LFI, 5, 0, {{3, I32}}},
        {"PCF", PCF, 6, 0, {{4, F32}}},
        {"FAC", FAC, 3, 0, {{1, I32}}},
        {"ITF", ITF, 5, 0, {{3, F32}}},
        {"QEF", QEF, 11, 0, {{6, F32}, {8, F32}, {10, I16}}},
        {"SUMI16", SUMI16, 3, 1, {{1, I32}}},
        {"MULF", MULF, 3, 2, {{1, F32}}},
        {"EIOF", EIOF, 6, 0, {{4, F32}}},
    };
    // Returned by reference, so no copy is made and element addresses stay stable.
    return list;
}

// A linear search over the 23 names; returns nullptr when no name matches, for example when the
// name capture in libraryRows() came out empty.
const Layout *layoutOf(const QString &name)
{
    for (const Layout &l : layouts())
        if (name == QLatin1String(l.name))
            return &l;
    // computes() checks for this null with QVERIFY before it calls the block.
    return nullptr;
}

// memcpy copies the four IEEE bytes without going through a type-punned pointer, which would break
// strict aliasing.
quint32 floatBits(float f)
{
    quint32 u;
    // The static_assert in hostHeaderIsTheBuildHeader() pins sizeof(float) at 4, which this copy
    // relies on.
    std::memcpy(&u, &f, 4);
    return u;
}

// The inverse of floatBits(): bitsFloat(floatBits(f)) gives the same bits back, NaN payloads
// included.
float bitsFloat(quint32 u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Turns an expected or input image into registers. For example, i32(-1) becomes 0xFFFF, 0xFFFF,
// and f32(1), whose bits are 0x3F800000, becomes 0x0000 then 0x3F80.
QList<quint16> words(const Image &image)
{
    QList<quint16> w;
    for (const Cell &c : image) {
        quint32 u = 0;
        if (c.kind == I16) {
            // Goes through qint16 so that negative values such as i16(-32768) become 0x8000; the
            // row values stay inside the 16-bit range.
            w << quint16(qint16(c.value));
            continue;
        }
        // I32 narrows through qint64, because converting a double straight to a 32-bit integer
        // would have no defined result for 2^31. F32 rounds the double to the nearest float, so
        // f32(0.1) holds the float nearest to 0.1.
        u = c.kind == I32 ? quint32(qint32(qint64(c.value))) : floatBits(float(c.value));
        // Low half first, matching word32() and the order in which the blocks read two-register
        // values.
        w << quint16(u & 0xFFFF) << quint16(u >> 16);
    }
    return w;
}

// Four bit cells are given to each call, so a write to B[1], B[2] or B[3] shows up as a change
// from kUntouchedBit.
constexpr int kBits = 4;
// The value 5 is neither 0 nor 1, so computes() can also see whether a block wrote B[0] at all.
constexpr int kUntouchedBit = 5; // what B[1..] hold before a call, and B[0] too

// Calls fn on heap arrays of exactly the given size, so that the address sanitizer reports any
// access past them. Returns the registers afterwards; *b receives the bits.
QList<quint16> call(LibFn fn, const QList<quint16> &in, QList<int> *b)
{
    // The arrays are allocated on the heap at exactly in.size() elements, so even a one-element
    // overrun hits the address sanitizer's redzone.
    std::unique_ptr<short[]> w(new short[size_t(in.size())]);
    std::unique_ptr<int[]> bits(new int[kBits]);
    for (int i = 0; i < in.size(); ++i)
        w[size_t(i)] = short(in.at(i));
    // Every cell is filled before the call; the test then compares B[1..3] against this value to
    // detect writes.
    for (int i = 0; i < kBits; ++i)
        bits[size_t(i)] = kUntouchedBit;
    // The block reads and writes the arrays in place; no length is passed to it, so its bounds
    // come only from W[0] and its own layout.
    fn(w.get(), bits.get());
    QList<quint16> out;
    for (int i = 0; i < in.size(); ++i)
        out << quint16(w[size_t(i)]);
    // Cleared first, so the caller's list ends up holding exactly kBits entries.
    b->clear();
    for (int i = 0; i < kBits; ++i)
        *b << bits[size_t(i)];
    return out;
}

// Joins two registers, low half first: with w[i] = 0x0000 and w[i+1] = 0x3F80 it gives 0x3F800000,
// the bits of 1.0f. It needs i + 1 < w.size().
quint32 word32(const QList<quint16> &w, int i)
{
    return quint32(w.at(i)) | (quint32(w.at(i + 1)) << 16);
}

// Compares registers against an expected image; a text naming the first difference, or empty.
QString difference(const QList<quint16> &w, const Image &expected)
{
    // A register cursor that moves one step for I16 cells and two for the others, in step with
    // words(). Input cells are part of the expected image too, so a block that alters its inputs
    // fails here.
    int at = 0;
    for (const Cell &c : expected) {
        if (c.kind == I16) {
            // Compared as qint16, so i16(-1) matches a register holding 0xFFFF.
            if (qint16(w.at(at)) != qint16(c.value))
                return QStringLiteral("W[%1] = %2, expected %3").arg(at).arg(qint16(w.at(at))).arg(c.value);
            ++at;
            continue;
        }
        // I32 and F32 cells are both read as 32 bits first and then interpreted by kind.
        const quint32 u = word32(w, at);
        if (c.kind == I32) {
            if (qint32(u) != qint32(qint64(c.value)))
                return QStringLiteral("W[%1..] = %2, expected %3").arg(at).arg(qint32(u)).arg(qint64(c.value));
        } else {
            const float got = bitsFloat(u);
            // With tol 0 the bits must match exactly, which lets rows check a NaN input left as it
            // was (NaN != NaN as numbers), tell +0 from -0 as in "EIOF zero not -0", and match
            // FLT_MAX saturation exactly. With a nonzero tol the check is relative, so an expected
            // 0 still needs an exact 0.
            const bool same = c.tol == 0 ? u == floatBits(float(c.value))
                                         : std::fabs(double(got) - c.value) <= c.tol * std::fabs(c.value);
            if (!same)
                return QStringLiteral("W[%1..] = %2 (bits %3), expected %4")
                    .arg(at).arg(double(got), 0, 'g', 9).arg(u, 8, 16, QLatin1Char('0')).arg(c.value, 0, 'g', 9);
        }
        // A 32-bit cell takes two registers.
        at += 2;
    }
    // Registers beyond the last expected cell are not checked here.
    return QString();
}

QString clibDir()
{
    // Uses LADDER_BIN_DIR if it is set and the current directory otherwise, then the C_Lib folder
    // inside it.
    return QDir(qEnvironmentVariable("LADDER_BIN_DIR", QDir::currentPath())).filePath(QStringLiteral("C_Lib"));
}

// The library's rows: function name and the shipped source's path.
QList<QPair<QString, QString>> libraryRows()
{
    // Row i pairs the i-th library declaration with the file name of the i-th library path, so the
    // two lists must be in the same order.
    QList<QPair<QString, QString>> rows;
    const QStringList decl = funDec();
    // Anchored at both ends: only an exact "void NAME( WORD W , BIT B )" yields a name, and any
    // other declaration gives an empty capture. Making it static compiles the pattern only once.
    static const QRegularExpression name(QStringLiteral("^void (\\w+)\\( WORD W , BIT B \\)$"));
    for (int i = 0; i < decl.size(); ++i)
        rows << qMakePair(name.match(decl.at(i)).captured(1),
                          QDir(clibDir()).filePath(QFileInfo(funNamePath(quint32(i))).fileName()));
    return rows;
}

QString requireTool(const QString &name)
{
    // ArmBuild::tool() returns an empty string when no arm-none-eabi tool of that name is on the
    // PATH.
    const QString path = ArmBuild::tool(name);
    // qFatal ends the whole test run, so a machine without the toolchain fails instead of
    // reporting the ARM rows as passed.
    if (path.isEmpty())
        qFatal("arm-none-eabi-%s is missing: scripts/install-deps.sh installs the ARM toolchain",
               qPrintable(name));
    return path;
}

// Steps for the random tests; for example, LADDER_CLIB_STEPS=200000 makes a longer run.
int envSteps(int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("LADDER_CLIB_STEPS", &ok);
    // A value that is not a number, zero or negative falls back to the default, for example 20000
    // for the float comparison.
    return ok && n > 0 ? n : fallback;
}

} // namespace

// Registers Image with the meta-type system, which is needed for addColumn<Image> and
// QFETCH(Image, ...) in computes().
Q_DECLARE_METATYPE(Image)

class TestCLib : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in declaration order; each slot ending in _data fills the
    // rows for the slot of the same name without the suffix.
    void hostHeaderIsTheBuildHeader();
    void sources_data();
    void sources();
    // The ARM build runs over the same name and path rows as the source checks.
    void armBuildFits_data() { sources_data(); }
    void armBuildFits();
    void allBlocksInOneProgram();
    void computes_data();
    void computes();
    void circleIntegersForEveryRadius();
    void integerPowerForSmallExponents();
    void floatResultsAgreeWithHostMath_data();
    void floatResultsAgreeWithHostMath();
    void anyInputIsSafe_data();
    void anyInputIsSafe();
};

// The harness compiles the library against a copy of the build's header that differs only in
// the bit cell type: 32-bit "long" on the PLC is "int" on this 64-bit machine.
void TestCLib::hostHeaderIsTheBuildHeader()
{
    // LADDER_SOURCE_FALLBACK is a compile-time string macro used when the environment does not
    // name the source tree.
    const QString source = qEnvironmentVariable("LADDER_SOURCE_DIR", QStringLiteral(LADDER_SOURCE_FALLBACK));
    QString host = QString::fromLatin1(
        ArmBuild::readFile(source + QStringLiteral("/tests/addrcheck/clib_host/plc.h")));
    // The host copy must keep this exact line, CRLF ending included; if it does not, the replace
    // below would do nothing and the comparison would report a larger difference.
    QVERIFY(host.contains(QStringLiteral("typedef volatile signed int*      BIT;\r\n")));
    // After swapping int for long, with the spacing adjusted so the column width stays the same,
    // the text must equal what the build generates; any other change to the host header fails the
    // QCOMPARE.
    host.replace(QStringLiteral("typedef volatile signed int*      BIT;"),
                 QStringLiteral("typedef volatile signed long*     BIT;"));
    QCOMPARE(host, creat_H_file());
    // Checked at compile time: 16-bit registers, 32-bit bit cells and 32-bit floats, as the
    // harness assumes when it packs words.
    static_assert(sizeof(int) == 4 && sizeof(short) == 2 && sizeof(float) == 4, "PLC widths");
}

void TestCLib::sources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // One row per library declaration, named by the function and pointing at its shipped source.
    const auto rows = libraryRows();
    // Must be 23, the same number of blocks as layouts() lists.
    QCOMPARE(rows.size(), 23);
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

// Each shipped source is ASCII, carries the library's declaration of its function as its
// header, says what W and B hold, and has a layout in this harness.
void TestCLib::sources()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    const QByteArray text = ArmBuild::readFile(path);
    QVERIFY2(!text.isEmpty(), qPrintable(path));
    // Every byte must be below 0x80 and none may be NUL.
    QVERIFY(std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80 && c != 0; }));
    // Splitting at '\n' leaves any '\r' at the end of the lines, so the count below only finds a
    // declaration that is the whole line with nothing after it.
    const QList<QByteArray> lines = text.split('\n');
    // Exactly one such line, so a second definition or a differently spaced header fails.
    QCOMPARE(lines.count(QStringLiteral("void %1( WORD W , BIT B )").arg(name).toLatin1()), 1);
    // The file must begin with a comment that opens with the function's name and a colon.
    QVERIFY(text.startsWith(QStringLiteral("/* %1: ").arg(name).toLatin1()));
    // The header comment must describe both the registers, starting at W[0, and the bit B[0].
    QVERIFY(text.contains(" * W[0") && text.contains(" * B[0]"));
    // Every shipped block must also be known to the harness, or computes() and anyInputIsSafe()
    // could not call it.
    QVERIFY(layoutOf(name));
}

// Each source alone, built as the function-block build builds a user's block: compiled on its
// own, then inside the generated program, linked with the build's script and copied out as a
// raw image that fits the function-block area with its 4-byte length. No warning, no RAM, and
// the image's first word is the entry point.
void TestCLib::armBuildFits()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    const QString gcc = requireTool(QStringLiteral("gcc"));
    const QString objcopy = requireTool(QStringLiteral("objcopy"));
    const QString nm = requireTool(QStringLiteral("nm"));
    const QString size = requireTool(QStringLiteral("size"));

    // Fixes the macro address at 0 before creat_ld_file() writes the linker script, so every row
    // generates its script with the same setting.
    setmacroaddress(0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString d = dir.path();
    const QByteArray source = ArmBuild::readFile(path);
    // The header the build generates, not the host copy; BIT uses the long cell type here.
    QVERIFY(ArmBuild::writeFile(d + "/plc.h", creat_H_file().toLatin1()));
    QVERIFY(ArmBuild::writeFile(d + "/plc.ld", creat_ld_file().toLatin1()));
    // The block on its own, with the include line put in front, for the separate compile.
    QVERIFY(ArmBuild::writeFile(d + "/" + name + ".c", "#include \"plc.h\"\r\n" + source));
    // The generated program holding this block alone, so it becomes fun_buffer[1] after nop.
    QVERIFY(ArmBuild::writeFile(d + "/plc.c", ArmBuild::macroProgram({{name.toLatin1(), source}})));

    QString out;
    // Each run() call overwrites out, so the check that follows sees only this compiler's
    // messages; -Wall together with the empty-output check turns any warning into a failure.
    QVERIFY2(ArmBuild::run(d, gcc, {"-c", "-Wall", "-fpic", name + ".c", "-mcpu=cortex-m3", "-mthumb",
                                    "-o" + name + ".o", "-lm"}, &out), qPrintable(out));
    QVERIFY2(out.isEmpty(), qPrintable(out));
    // A full link with the build's script and no start files; entry_main does its own copying of
    // .data and clearing of .bss.
    QVERIFY2(ArmBuild::run(d, gcc, {"-mcpu=cortex-m3", "-mthumb", "plc.c", "-Os", "-Wall", "-nostartfiles",
                                    "-T", "plc.ld", "-o", "plc.out", "-lm"}, &out), qPrintable(out));
    QVERIFY2(out.isEmpty(), qPrintable(out));
    // A raw binary with no headers, which is the image that has to fit the function-block area.
    QVERIFY2(ArmBuild::run(d, objcopy, {"-Obinary", "plc.out", "P.bin"}, &out), qPrintable(out));

    const QByteArray image = ArmBuild::readFile(d + "/P.bin");
    // The image plus its 4-byte length must fit in 0x1FF0 bytes: 8172 bytes gives 8176, which
    // fits, while 8173 does not.
    QVERIFY2(image.size() + 4 <= 0x1FF0, qPrintable(QString::number(image.size())));
    QVERIFY2(ArmBuild::run(d, size, {"-A", "plc.out"}, &out), qPrintable(out));
    // Matches the .data and .bss lines of "size -A" together with their decimal sizes; the
    // multiline option lets ^ match at the start of each line.
    static const QRegularExpression ramSection(QStringLiteral("^\\.(data|bss)\\s+([0-9]+)"),
                                               QRegularExpression::MultilineOption);
    for (auto it = ramSection.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // Every such section must have size 0: the block may use no static RAM.
        QVERIFY2(m.captured(2) == QLatin1String("0"), qPrintable(out));
    }
    QVERIFY2(ArmBuild::run(d, nm, {"plc.out"}, &out), qPrintable(out));
    // The symbol line of nm: eight hex digits, T for a global text symbol, then the name; the
    // address is captured for comparison with the image.
    const QRegularExpressionMatch entry =
        QRegularExpression(QStringLiteral("(^|\\n)([0-9a-f]{8}) T entry_main\\n")).match(out);
    QVERIFY2(entry.hasMatch(), qPrintable(out));
    // The block's function must also be a global text symbol in the linked program.
    QVERIFY(QRegularExpression(QStringLiteral("(^|\\n)[0-9a-f]{8} T %1\\n").arg(name)).match(out).hasMatch());
    quint32 first = 0;
    // The first four bytes of the image are read in host byte order.
    std::memcpy(&first, image.constData(), 4);
    // The vector table comes first in the image, and a Thumb function pointer has bit 0 set: with
    // entry_main at 0x00000040 the first word must be 0x00000041.
    QCOMPARE(first, entry.captured(2).toUInt(nullptr, 16) | 1u); // Thumb code
}

// A project may add several library blocks: all 23 in one program compile without a clash of
// their helper names (the program holds every block's source).
void TestCLib::allBlocksInOneProgram()
{
    const QString gcc = requireTool(QStringLiteral("gcc"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every library block paired with its source, in library order, so the generated fun_buffer
    // lists all 23.
    QList<QPair<QByteArray, QByteArray>> blocks;
    for (const auto &row : libraryRows())
        blocks << qMakePair(row.first.toLatin1(), ArmBuild::readFile(row.second));
    QVERIFY(ArmBuild::writeFile(dir.path() + "/plc.h", creat_H_file().toLatin1()));
    QVERIFY(ArmBuild::writeFile(dir.path() + "/plc.c", ArmBuild::macroProgram(blocks)));
    QString out;
    // Compile only (-c): a duplicate helper name between two sources shows up as a compiler error
    // or warning, and any output at all fails.
    QVERIFY2(ArmBuild::run(dir.path(), gcc, {"-c", "-mcpu=cortex-m3", "-mthumb", "plc.c", "-Os", "-Wall",
                                             "-o", "plc.o"}, &out), qPrintable(out));
    QVERIFY2(out.isEmpty(), qPrintable(out));
}

void TestCLib::computes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Image>("in");
    QTest::addColumn<Image>("out");
    QTest::addColumn<int>("error"); // B[0] afterwards

    // Values for the rows: NaN, infinity and the 32-bit extremes, with i32min built as -i32max -
    // 1.
    const double pi = M_PI;
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const qint64 i32max = 2147483647, i32min = -i32max - 1;
    // Each row gives a tag, the block name, the full register image before and after the call, and
    // the expected B[0].
    auto row = [](const char *tag, const char *name, const Image &in, const Image &out, int error) {
        QTest::newRow(tag) << QString::fromLatin1(name) << in << out << error;
    };

    // Circle, integer: rounded to the nearest; a negative radius is refused; overflow saturates.
    row("CACI 0", "CACI", {i16(0), i32(-1)}, {i16(0), i32(0)}, 0);
    // The result registers start at -1, so a block that never writes them fails. pi * 1 = 3.14
    // rounds to 3.
    row("CACI 1", "CACI", {i16(1), i32(-1)}, {i16(1), i32(3)}, 0);
    // pi * 100^2 = 31415.9, which rounds to 31416.
    row("CACI 100", "CACI", {i16(100), i32(-1)}, {i16(100), i32(31416)}, 0);
    row("CACI largest", "CACI", {i16(26145), i32(-1)}, {i16(26145), i32(2147470294)}, 0);
    // 26146^2 * pi is about 2147634600, more than 2^31-1, so the result saturates and B[0] is set;
    // 26145 is the last radius that fits.
    row("CACI overflow", "CACI", {i16(26146), i32(-1)}, {i16(26146), i32(i32max)}, 1);
    row("CACI negative", "CACI", {i16(-1), i32(-1)}, {i16(-1), i32(0)}, 1);
    // 2 * pi * 10 = 62.83, which rounds to 63.
    row("RPCI 10", "RPCI", {i16(10), i32(-1)}, {i16(10), i32(63)}, 0);
    // 2 * pi * 32767 is about 205881.4, so the largest radius gives 205881 with no error.
    row("RPCI 32767", "RPCI", {i16(32767), i32(-1)}, {i16(32767), i32(205881)}, 0);
    row("RPCI negative", "RPCI", {i16(-32768), i32(-1)}, {i16(-32768), i32(0)}, 1);

    // CRC-16 of Modbus RTU: the catalogue check value and a read request of its standard.
    Image digits = {i16(9), i16(0)}, digitsOut = {i16(9), i16(0x4B37)};
    for (char c : QByteArray("123456789")) {
        digits << i16(0x7700 | c); // high halves are ignored
        digitsOut << i16(0x7700 | c);
    }
    // W[0] counts the bytes, W[1] receives the CRC, and the data sits in W[2..10], one byte per
    // register.
    row("CRCC check value", "CRCC", digits, digitsOut, 0);
    // The bytes 01 03 00 00 00 01 give the CRC 0x0A84.
    row("CRCC read request", "CRCC", {i16(6), i16(0), i16(1), i16(3), i16(0), i16(0), i16(0), i16(1)},
        {i16(6), i16(0x0A84), i16(1), i16(3), i16(0), i16(0), i16(0), i16(1)}, 0);
    // With no bytes the CRC keeps its start value 0xFFFF, which is i16(-1).
    row("CRCC empty", "CRCC", {i16(0), i16(0)}, {i16(0), i16(-1)}, 0);
    row("CRCC negative count", "CRCC", {i16(-1), i16(5)}, {i16(-1), i16(0)}, 1);
    // The count limit is 256; at 257 the block writes 0 and sets the error bit.
    row("CRCC count too large", "CRCC", {i16(257), i16(5)}, {i16(257), i16(0)}, 1);

    // Sorting in place; a refused count leaves the values alone.
    row("DSL", "DSL", {i16(6), i16(3), i16(-1), i16(32767), i16(-32768), i16(0), i16(3), i16(99)},
        {i16(6), i16(-32768), i16(-1), i16(0), i16(3), i16(3), i16(32767), i16(99)}, 0);
    // The same values sorted descending.
    row("DDO", "DDO", {i16(6), i16(3), i16(-1), i16(32767), i16(-32768), i16(0), i16(3), i16(99)},
        {i16(6), i16(32767), i16(3), i16(3), i16(0), i16(-1), i16(-32768), i16(99)}, 0);
    row("DSL one", "DSL", {i16(1), i16(-7)}, {i16(1), i16(-7)}, 0);
    row("DDO none", "DDO", {i16(0), i16(4), i16(5)}, {i16(0), i16(4), i16(5)}, 0);
    row("DSL negative count", "DSL", {i16(-2), i16(2), i16(1)}, {i16(-2), i16(2), i16(1)}, 1);
    row("DDO count too large", "DDO", {i16(300), i16(1), i16(2)}, {i16(300), i16(1), i16(2)}, 1);

    // Circle, float: overflow saturates, negative and non-finite radii are refused.
    row("CACF 1", "CACF", {f32(1), f32(-1)}, {f32(1), approx(pi)}, 0);
    row("CACF 2", "CACF", {f32(2), f32(-1)}, {f32(2), approx(4 * pi)}, 0);
    row("CACF 0", "CACF", {f32(0), f32(-1)}, {f32(0), f32(0)}, 0);
    // (1e19)^2 * pi is about 3.14e38, which is still below FLT_MAX (about 3.4e38).
    row("CACF 1e19", "CACF", {f32(1e19), f32(-1)}, {f32(1e19), approx(pi * 1e38)}, 0);
    // pi * 1e40 passes the float range, so the result is FLT_MAX and B[0] is set.
    row("CACF overflow", "CACF", {f32(1e20), f32(-1)}, {f32(1e20), f32(kFltMax)}, 1);
    row("CACF negative", "CACF", {f32(-1), f32(-1)}, {f32(-1), f32(0)}, 1);
    // A NaN input must come back with the same bits, and the result is 0 with the error set.
    row("CACF NaN", "CACF", {f32(nan), f32(-1)}, {f32(nan), f32(0)}, 1);
    row("CACF infinity", "CACF", {f32(inf), f32(-1)}, {f32(inf), f32(0)}, 1);
    row("RPCF 1", "RPCF", {f32(1), f32(-1)}, {f32(1), approx(2 * pi)}, 0);
    // A radius of -0 is accepted and gives +0, not -0, with no error.
    row("RPCF -0", "RPCF", {f32(-0.0), f32(-1)}, {f32(-0.0), f32(0)}, 0);
    // 2 * pi * 6e37 is about 3.77e38, more than FLT_MAX.
    row("RPCF overflow", "RPCF", {f32(6e37), f32(-1)}, {f32(6e37), f32(kFltMax)}, 1);

    // Integer power: saturation on either side, -2^31 itself fits, negative exponents refused.
    row("PCI 2^10", "PCI", {i16(2), i16(10), i32(-1)}, {i16(2), i16(10), i32(1024)}, 0);
    row("PCI -3^3", "PCI", {i16(-3), i16(3), i32(-1)}, {i16(-3), i16(3), i32(-27)}, 0);
    row("PCI 0^0", "PCI", {i16(0), i16(0), i32(-1)}, {i16(0), i16(0), i32(1)}, 0);
    row("PCI 0^5", "PCI", {i16(0), i16(5), i32(-1)}, {i16(0), i16(5), i32(0)}, 0);
    row("PCI -1^32767", "PCI", {i16(-1), i16(32767), i32(-1)}, {i16(-1), i16(32767), i32(-1)}, 0);
    // (-2)^31 = -2147483648, which is exactly i32min and so fits without error.
    row("PCI -2^31", "PCI", {i16(-2), i16(31), i32(-1)}, {i16(-2), i16(31), i32(i32min)}, 0);
    row("PCI 2^31", "PCI", {i16(2), i16(31), i32(-1)}, {i16(2), i16(31), i32(i32max)}, 1);
    // (-2)^32 is positive and too large, so it saturates to i32max.
    row("PCI -2^32", "PCI", {i16(-2), i16(32), i32(-1)}, {i16(-2), i16(32), i32(i32max)}, 1);
    // (-32768)^3 is about -3.5e13, which saturates to i32min.
    row("PCI -32768^3", "PCI", {i16(-32768), i16(3), i32(-1)}, {i16(-32768), i16(3), i32(i32min)}, 1);
    row("PCI 2^32767", "PCI", {i16(2), i16(32767), i32(-1)}, {i16(2), i16(32767), i32(i32max)}, 1);
    row("PCI 10^9", "PCI", {i16(10), i16(9), i32(-1)}, {i16(10), i16(9), i32(1000000000)}, 0);
    row("PCI negative exponent", "PCI", {i16(1), i16(-1), i32(-1)}, {i16(1), i16(-1), i32(0)}, 1);

    // Logarithms over the whole float range, subnormals included; x <= 0 refused.
    row("NL10 1000", "NL10", {f32(1000), f32(-1)}, {f32(1000), approx(3)}, 0);
    row("NL10 1", "NL10", {f32(1), f32(-1)}, {f32(1), f32(0)}, 0);
    row("NL10 0.001", "NL10", {f32(0.001), f32(-1)}, {f32(0.001), approx(-3)}, 0);
    row("NL10 2", "NL10", {f32(2), f32(-1)}, {f32(2), approx(std::log10(2.0))}, 0);
    // 1.4e-45 rounds to the least subnormal, 2^-149, and -149 * log10(2) is about -44.853.
    row("NL10 least subnormal", "NL10", {f32(1.4e-45), f32(-1)}, {f32(1.4e-45), approx(-44.853469353933)}, 0);
    // log10(FLT_MAX) is about 38.53.
    row("NL10 largest", "NL10", {f32(kFltMax), f32(-1)}, {f32(kFltMax), approx(38.531839419103626)}, 0);
    row("NL10 0", "NL10", {f32(0), f32(-1)}, {f32(0), f32(0)}, 1);
    row("NL10 negative", "NL10", {f32(-10), f32(-1)}, {f32(-10), f32(0)}, 1);
    row("NLO e", "NLO", {f32(M_E), f32(-1)}, {f32(M_E), approx(1)}, 0);
    row("NLO 1", "NLO", {f32(1), f32(-1)}, {f32(1), f32(0)}, 0);
    row("NLO 0.5", "NLO", {f32(0.5), f32(-1)}, {f32(0.5), approx(-M_LN2)}, 0);
    row("NLO least subnormal", "NLO", {f32(1.4e-45), f32(-1)}, {f32(1.4e-45), approx(-103.27892990343184)}, 0);
    row("NLO largest", "NLO", {f32(kFltMax), f32(-1)}, {f32(kFltMax), approx(88.72283905206835)}, 0);
    // -0 counts as x <= 0 and is refused.
    row("NLO -0", "NLO", {f32(-0.0), f32(-1)}, {f32(-0.0), f32(0)}, 1);
    row("NLO infinity", "NLO", {f32(inf), f32(-1)}, {f32(inf), f32(0)}, 1);

    // Right triangles, scaled so that neither huge nor tiny legs lose the result.
    row("ASSH 3 4", "ASSH", {f32(3), f32(4), f32(-1)}, {f32(3), f32(4), f32(5)}, 0);
    row("ASSH 0 0", "ASSH", {f32(0), f32(0), f32(-1)}, {f32(0), f32(0), f32(0)}, 0);
    row("ASSH 0 7", "ASSH", {f32(0), f32(7), f32(-1)}, {f32(0), f32(7), f32(7)}, 0);
    row("ASSH 1e30", "ASSH", {f32(1e30), f32(1e30), f32(-1)}, {f32(1e30), f32(1e30), approx(M_SQRT2 * 1e30)}, 0);
    // The expected value comes from the float-rounded subnormal inputs, and the tolerance of 1e-5
    // allows for their fewer significant bits.
    row("ASSH subnormal", "ASSH", {f32(1e-40), f32(1e-40), f32(-1)},
        {f32(1e-40), f32(1e-40), f32(1.4142059399196446e-40, 1e-5)}, 0);
    // sqrt(2) * 3e38 is about 4.24e38, more than FLT_MAX.
    row("ASSH overflow", "ASSH", {f32(3e38), f32(3e38), f32(-1)}, {f32(3e38), f32(3e38), f32(kFltMax)}, 1);
    row("ASSH negative", "ASSH", {f32(-1), f32(2), f32(-1)}, {f32(-1), f32(2), f32(0)}, 1);
    // The other leg from a leg and the hypotenuse: sqrt(13^2 - 5^2) = 12.
    row("FAAS 5 13", "FAAS", {f32(5), f32(13), f32(-1)}, {f32(5), f32(13), f32(12)}, 0);
    row("FAAS 0 7", "FAAS", {f32(0), f32(7), f32(-1)}, {f32(0), f32(7), f32(7)}, 0);
    row("FAAS 7 7", "FAAS", {f32(7), f32(7), f32(-1)}, {f32(7), f32(7), f32(0)}, 0);
    // Squaring 3.4e38 in float would overflow; the expected value comes from the float-rounded
    // inputs.
    row("FAAS huge", "FAAS", {f32(3e38), f32(3.4e38), f32(-1)},
        {f32(3e38), f32(3.4e38), approx(1.5999998879984788e38)}, 0);
    // A leg longer than the hypotenuse has no real result and is refused.
    row("FAAS leg above hypotenuse", "FAAS", {f32(8), f32(7), f32(-1)}, {f32(8), f32(7), f32(0)}, 1);
    row("FAAS negative", "FAAS", {f32(-1), f32(7), f32(-1)}, {f32(-1), f32(7), f32(0)}, 1);

    // Quadratic and linear functions, integer.
    row("QFI", "QFI", {i16(1000), i16(2), i16(-3), i16(7), i32(-1)},
        {i16(1000), i16(2), i16(-3), i16(7), i32(1997007)}, 0);
    // 32767 * (-32768)^2 is about 3.5e13, which saturates to i32max.
    row("QFI overflow", "QFI", {i16(-32768), i16(32767), i16(0), i16(0), i32(-1)},
        {i16(-32768), i16(32767), i16(0), i16(0), i32(i32max)}, 1);
    // -32768 * 2^30 is about -3.5e13 and dominates the sum, which saturates to i32min.
    row("QFI underflow", "QFI", {i16(-32768), i16(-32768), i16(-32768), i16(-32768), i32(-1)},
        {i16(-32768), i16(-32768), i16(-32768), i16(-32768), i32(i32min)}, 1);
    // Layout: x, a, b in W[0..2]; the result a * x + b = 2 * 3 + 1 = 7.
    row("LFI", "LFI", {i16(3), i16(2), i16(1), i32(-1)}, {i16(3), i16(2), i16(1), i32(7)}, 0);
    // (-32768)(-32768) + 32767 = 1073774591, the largest value possible, which fits in 32 bits.
    row("LFI largest", "LFI", {i16(-32768), i16(-32768), i16(32767), i32(-1)},
        {i16(-32768), i16(-32768), i16(32767), i32(1073774591)}, 0);
    // 32767 * (-32768) - 32768 = -1073741824, the smallest value possible.
    row("LFI smallest", "LFI", {i16(32767), i16(-32768), i16(-32768), i32(-1)},
        {i16(32767), i16(-32768), i16(-32768), i32(-1073741824)}, 0);

    // Sums: exact on the way, saturated at the end; counts bounded.
    row("DSF32 back in range", "DSF32", {i16(3), i32(-1), i32(i32max), i32(1), i32(-5)},
        {i16(3), i32(2147483643), i32(i32max), i32(1), i32(-5)}, 0);
    row("DSF32 overflow", "DSF32", {i16(2), i32(-1), i32(i32max), i32(1)},
        {i16(2), i32(i32max), i32(i32max), i32(1)}, 1);
    row("DSF32 underflow", "DSF32", {i16(2), i32(-1), i32(i32min), i32(-1)},
        {i16(2), i32(i32min), i32(i32min), i32(-1)}, 1);
    row("DSF32 none", "DSF32", {i16(0), i32(-1)}, {i16(0), i32(0)}, 0);
    // A count of 257 is refused and the result is 0; no values follow in the image.
    row("DSF32 count too large", "DSF32", {i16(257), i32(-1)}, {i16(257), i32(0)}, 1);
    // 256 * 32767 = 8388352, which fits: 256 is the largest count accepted.
    Image many = {i16(256), i32(-1)}, manyOut = {i16(256), i32(256 * 32767)};
    for (int i = 0; i < 256; ++i) {
        many << i16(32767);
        manyOut << i16(32767);
    }
    row("SUMI16 256 largest", "SUMI16", many, manyOut, 0);
    // -5 + 7 - 32768 = -32766; the 16-bit values start at W[3], after the 32-bit result.
    row("SUMI16", "SUMI16", {i16(3), i32(-1), i16(-5), i16(7), i16(-32768)},
        {i16(3), i32(-32766), i16(-5), i16(7), i16(-32768)}, 0);
    row("SUMI16 none", "SUMI16", {i16(0), i32(-1)}, {i16(0), i32(0)}, 0);
    row("SUMI16 negative count", "SUMI16", {i16(-3), i32(-1)}, {i16(-3), i32(0)}, 1);

    // Products: empty is 1, a zero wins over an overflow, -2^31 fits.
    row("MULI", "MULI", {i16(3), i32(-1), i16(2), i16(3), i16(-4)}, {i16(3), i32(-24), i16(2), i16(3), i16(-4)}, 0);
    // The empty product is 1.
    row("MULI none", "MULI", {i16(0), i32(-1)}, {i16(0), i32(1)}, 0);
    // (-32768)^2 * (-2) = -2^31, which is i32min exactly.
    row("MULI -2^31", "MULI", {i16(3), i32(-1), i16(-32768), i16(-32768), i16(-2)},
        {i16(3), i32(i32min), i16(-32768), i16(-32768), i16(-2)}, 0);
    // With 2 as the last factor the product is +2^31, which saturates.
    row("MULI 2^31", "MULI", {i16(3), i32(-1), i16(-32768), i16(-32768), i16(2)},
        {i16(3), i32(i32max), i16(-32768), i16(-32768), i16(2)}, 1);
    // A zero factor after three factors of 1000 gives 0 and no error.
    row("MULI overflow then 0", "MULI", {i16(4), i32(-1), i16(1000), i16(1000), i16(1000), i16(0)},
        {i16(4), i32(0), i16(1000), i16(1000), i16(1000), i16(0)}, 0);
    row("MULI count too large", "MULI", {i16(257), i32(-1)}, {i16(257), i32(0)}, 1);
    // Layout: the count in W[0], the float result in W[1..2], two registers per value; 2 * 3.5 *
    // (-1) = -7.
    row("MULF", "MULF", {i16(3), f32(-1), f32(2), f32(3.5), f32(-1)}, {i16(3), f32(-7), f32(2), f32(3.5), f32(-1)}, 0);
    row("MULF none", "MULF", {i16(0), f32(-1)}, {i16(0), f32(1)}, 0);
    // The running product reaches 1e60, beyond the float range, but ends at 1e30, so there is no
    // error.
    row("MULF over and back", "MULF", {i16(3), f32(-1), f32(1e30), f32(1e30), f32(1e-30)},
        {i16(3), approx(1e30), f32(1e30), f32(1e30), f32(1e-30)}, 0);
    row("MULF under and back", "MULF", {i16(3), f32(-1), f32(1e-30), f32(1e-30), f32(1e30)},
        {i16(3), approx(1e-30), f32(1e-30), f32(1e-30), f32(1e30)}, 0);
    // 1e-40 is subnormal, hence the wider tolerance.
    row("MULF subnormal", "MULF", {i16(2), f32(-1), f32(1e-20), f32(1e-20)},
        {i16(2), f32(1e-40, 1e-4), f32(1e-20), f32(1e-20)}, 0);
    // -1e60 saturates to -FLT_MAX, keeping the sign.
    row("MULF overflow", "MULF", {i16(2), f32(-1), f32(-1e30), f32(1e30)},
        {i16(2), f32(-kFltMax), f32(-1e30), f32(1e30)}, 1);
    row("MULF 0 and overflow", "MULF", {i16(3), f32(-1), f32(0), f32(1e30), f32(1e30)},
        {i16(3), f32(0), f32(0), f32(1e30), f32(1e30)}, 0);
    // infinity times 0 is refused, with the result 0.
    row("MULF infinity", "MULF", {i16(2), f32(-1), f32(inf), f32(0)}, {i16(2), f32(0), f32(inf), f32(0)}, 1);

    // Float power: small whole powers exact, signs of whole powers, no real power refused.
    row("PCF 2^10", "PCF", {f32(2), f32(10), f32(-1)}, {f32(2), f32(10), f32(1024)}, 0);
    row("PCF 10^3", "PCF", {f32(10), f32(3), f32(-1)}, {f32(10), f32(3), f32(1000)}, 0);
    row("PCF 2^-2", "PCF", {f32(2), f32(-2), f32(-1)}, {f32(2), f32(-2), f32(0.25)}, 0);
    row("PCF -2^3", "PCF", {f32(-2), f32(3), f32(-1)}, {f32(-2), f32(3), f32(-8)}, 0);
    row("PCF 2^0.5", "PCF", {f32(2), f32(0.5), f32(-1)}, {f32(2), f32(0.5), approx(M_SQRT2)}, 0);
    row("PCF 4^-0.5", "PCF", {f32(4), f32(-0.5), f32(-1)}, {f32(4), f32(-0.5), approx(0.5)}, 0);
    row("PCF 0^0", "PCF", {f32(0), f32(0), f32(-1)}, {f32(0), f32(0), f32(1)}, 0);
    row("PCF 0^2", "PCF", {f32(0), f32(2), f32(-1)}, {f32(0), f32(2), f32(0)}, 0);
    // 10^38 is below FLT_MAX, but 1e38 is not exactly representable, hence the tolerance of 1e-5.
    row("PCF 10^38", "PCF", {f32(10), f32(38), f32(-1)}, {f32(10), f32(38), f32(1e38, 1e-5)}, 0);
    row("PCF 10^39", "PCF", {f32(10), f32(39), f32(-1)}, {f32(10), f32(39), f32(kFltMax)}, 1);
    // 39 is odd, so (-10)^39 saturates to -FLT_MAX.
    row("PCF -10^39", "PCF", {f32(-10), f32(39), f32(-1)}, {f32(-10), f32(39), f32(-kFltMax)}, 1);
    // Every float of 2^24 or more is an even integer, so (-2)^1e30 is positive and saturates to
    // +FLT_MAX.
    row("PCF -2^1e30", "PCF", {f32(-2), f32(1e30), f32(-1)}, {f32(-2), f32(1e30), f32(kFltMax)}, 1);
    // 16777215 = 2^24 - 1 is exactly representable and odd, so the result is -1.
    row("PCF -1^16777215", "PCF", {f32(-1), f32(16777215), f32(-1)}, {f32(-1), f32(16777215), f32(-1)}, 0);
    // 0.5^200 is about 6e-61, which underflows to 0 without error.
    row("PCF 0.5^200", "PCF", {f32(0.5), f32(200), f32(-1)}, {f32(0.5), f32(200), f32(0)}, 0);
    // 2^-149 is the least subnormal and must be exact.
    row("PCF 2^-149", "PCF", {f32(2), f32(-149), f32(-1)}, {f32(2), f32(-149), f32(std::ldexp(1.0, -149))}, 0);
    // (1e-20)^-2 = 1e40, which overflows.
    row("PCF 1e-20^-2", "PCF", {f32(1e-20), f32(-2), f32(-1)}, {f32(1e-20), f32(-2), f32(kFltMax)}, 1);
    // A negative base with a non-whole exponent has no real power and is refused.
    row("PCF -8^(1/3)", "PCF", {f32(-8), f32(1.0 / 3), f32(-1)}, {f32(-8), f32(1.0 / 3), f32(0)}, 1);
    row("PCF 0^-1", "PCF", {f32(0), f32(-1), f32(-1)}, {f32(0), f32(-1), f32(0)}, 1);
    row("PCF NaN", "PCF", {f32(nan), f32(1), f32(-1)}, {f32(nan), f32(1), f32(0)}, 1);
    row("PCF 1^infinity", "PCF", {f32(1), f32(inf), f32(-1)}, {f32(1), f32(inf), f32(0)}, 1);

    // Factorial.
    row("FAC 0", "FAC", {i16(0), i32(-1)}, {i16(0), i32(1)}, 0);
    row("FAC 5", "FAC", {i16(5), i32(-1)}, {i16(5), i32(120)}, 0);
    // 12! = 479001600 fits in 32 bits, while 13! = 6227020800 does not.
    row("FAC 12", "FAC", {i16(12), i32(-1)}, {i16(12), i32(479001600)}, 0);
    row("FAC 13", "FAC", {i16(13), i32(-1)}, {i16(13), i32(i32max)}, 1);
    row("FAC negative", "FAC", {i16(-1), i32(-1)}, {i16(-1), i32(0)}, 1);

    // Inverse trigonometric functions in radians, ends of the domain included.
    row("ITF asin 1", "ITF", {i16(0), f32(1), f32(-1)}, {i16(0), f32(1), approx(pi / 2)}, 0);
    row("ITF asin -1", "ITF", {i16(0), f32(-1), f32(-1)}, {i16(0), f32(-1), approx(-pi / 2)}, 0);
    row("ITF asin 0.5", "ITF", {i16(0), f32(0.5), f32(-1)}, {i16(0), f32(0.5), approx(pi / 6)}, 0);
    row("ITF asin tiny", "ITF", {i16(0), f32(1e-30), f32(-1)}, {i16(0), f32(1e-30), approx(1e-30)}, 0);
    row("ITF acos 1", "ITF", {i16(1), f32(1), f32(-1)}, {i16(1), f32(1), f32(0)}, 0);
    row("ITF acos -1", "ITF", {i16(1), f32(-1), f32(-1)}, {i16(1), f32(-1), approx(pi)}, 0);
    row("ITF acos 0", "ITF", {i16(1), f32(0), f32(-1)}, {i16(1), f32(0), approx(pi / 2)}, 0);
    row("ITF acos 0.5", "ITF", {i16(1), f32(0.5), f32(-1)}, {i16(1), f32(0.5), approx(pi / 3)}, 0);
    row("ITF atan 1", "ITF", {i16(2), f32(1), f32(-1)}, {i16(2), f32(1), approx(pi / 4)}, 0);
    row("ITF atan -1e30", "ITF", {i16(2), f32(-1e30), f32(-1)}, {i16(2), f32(-1e30), approx(-pi / 2)}, 0);
    row("ITF atan 0", "ITF", {i16(2), f32(0), f32(-1)}, {i16(2), f32(0), f32(0)}, 0);
    // 1.0000001 rounds to the float just above 1, which is outside the domain of asin.
    row("ITF asin outside", "ITF", {i16(0), f32(1.0000001), f32(-1)}, {i16(0), f32(1.0000001), f32(0)}, 1);
    // Selectors outside 0..2 are refused.
    row("ITF unknown function", "ITF", {i16(3), f32(0.5), f32(-1)}, {i16(3), f32(0.5), f32(0)}, 1);
    row("ITF negative function", "ITF", {i16(-1), f32(0.5), f32(-1)}, {i16(-1), f32(0.5), f32(0)}, 1);
    row("ITF NaN", "ITF", {i16(2), f32(nan), f32(-1)}, {i16(2), f32(nan), f32(0)}, 1);

    // Quadratic equation: larger root first, the small root of a wide pair kept exact, complex
    // roots counted 0, a = 0 refused, a root past the float range saturated.
    auto qef = [&](const char *tag, double a, double b, double c, const Cell &x1, const Cell &x2, int n, int error) {
        row(tag, "QEF", {f32(a), f32(b), f32(c), f32(-1), f32(-1), i16(-1)},
            {f32(a), f32(b), f32(c), x1, x2, i16(n)}, error);
    };
    // x^2 - 3x + 2 has the roots 2 and 1, the larger one first.
    qef("QEF two roots", 1, -3, 2, f32(2), f32(1), 2, 0);
    qef("QEF double root", 1, -2, 1, f32(1), f32(1), 1, 0);
    // With no real roots, both root registers are 0 and the count is 0.
    qef("QEF complex", 1, 0, 1, f32(0), f32(0), 0, 0);
    qef("QEF symmetric", 2, 0, -8, f32(2), f32(-2), 2, 0);
    // x^2 = 0 is a double root, so the count is 1.
    qef("QEF zero roots", 1, 0, 0, f32(0), f32(0), 1, 0);
    qef("QEF wide pair", 1, -1e20, 1, approx(1e20), approx(1e-20), 2, 0);
    // 1e-30 x^2 + x + 1 has roots near -1 and -1e30; -1 is the larger and comes first.
    qef("QEF tiny a", 1e-30, 1, 1, approx(-1), approx(-1e30), 2, 0);
    // 1e-40 x^2 + 1e10 x has the roots 0 and -1e50; the second saturates to -FLT_MAX with the
    // error set, and the count is still 2.
    qef("QEF root past range", 1e-40, 1e10, 0, f32(0), f32(-kFltMax), 2, 1);
    qef("QEF not quadratic", 0, 1, 1, f32(0), f32(0), 0, 1);
    qef("QEF infinity", 1, inf, 1, f32(0), f32(0), 0, 1);

    // Linear equation.
    row("EIOF", "EIOF", {f32(2), f32(-4), f32(-1)}, {f32(2), f32(-4), f32(2)}, 0);
    row("EIOF quarter", "EIOF", {f32(4), f32(1), f32(-1)}, {f32(4), f32(1), f32(-0.25)}, 0);
    // -0 / 1 gives -0, but the bitwise compare expects +0.
    row("EIOF zero not -0", "EIOF", {f32(1), f32(0), f32(-1)}, {f32(1), f32(0), f32(0)}, 0);
    row("EIOF a = 0", "EIOF", {f32(0), f32(5), f32(-1)}, {f32(0), f32(5), f32(0)}, 1);
    // -1e30 / 1e-30 = -1e60, which saturates to -FLT_MAX.
    row("EIOF overflow", "EIOF", {f32(1e-30), f32(1e30), f32(-1)}, {f32(1e-30), f32(1e30), f32(-kFltMax)}, 1);
}

void TestCLib::computes()
{
    QFETCH(QString, name);
    QFETCH(Image, in);
    QFETCH(Image, out);
    QFETCH(int, error);
    const Layout *layout = layoutOf(name);
    // A row naming a block without a layout fails here instead of dereferencing null.
    QVERIFY(layout);
    QList<int> b;
    // Runs the block on heap arrays sized exactly to the input image.
    const QList<quint16> w = call(layout->fn, words(in), &b);
    const QString diff = difference(w, out);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // B[0] must hold the row's error and the other three cells must still hold 5.
    QCOMPARE(b, (QList<int>{error, kUntouchedBit, kUntouchedBit, kUntouchedBit}));
}

// Every 16-bit radius against a long double reference. (The exhaustive loops call on stack
// arrays, which the address sanitizer guards as well.)
void TestCLib::circleIntegersForEveryRadius()
{
    for (int r = -32768; r <= 32767; ++r) {
        // The reference uses a long double pi, rounded and capped at 2^31-1, and 0 for negative
        // radii.
        const long double area = r < 0 ? 0 : std::min(std::round(3.141592653589793238462643L * r * r), 2147483647.0L);
        const long double circumference = r < 0 ? 0 : std::round(6.283185307179586476925287L * r);
        // Stack arrays of exactly three registers and one bit cell: the radius, then the result's
        // low and high halves.
        short w[3] = {short(r), 0, 0};
        int b[1] = {kUntouchedBit};
        CACI(w, b);
        const qint32 gotArea = qint32(quint16(w[1]) | (quint32(quint16(w[2])) << 16));
        // The error must be set exactly for negative radii and for radii above 26145, the last one
        // whose area fits.
        QVERIFY2(gotArea == qint64(area) && b[0] == (r < 0 || r > 26145),
                 qPrintable(QStringLiteral("CACI %1: %2").arg(r).arg(gotArea)));
        // The result registers are cleared so that RPCI cannot pass by leaving the CACI area in
        // place.
        w[1] = w[2] = 0;
        RPCI(w, b);
        const qint32 gotCircumference = qint32(quint16(w[1]) | (quint32(quint16(w[2])) << 16));
        // RPCI never saturates for 16-bit radii, so only negative radii set the error.
        QVERIFY2(gotCircumference == qint64(circumference) && b[0] == (r < 0),
                 qPrintable(QStringLiteral("RPCI %1: %2").arg(r).arg(gotCircumference)));
    }
}

// Every base with exponents up to 34 (past 2^31 from 2^31 on) against repeated 128-bit
// multiplication.
void TestCLib::integerPowerForSmallExponents()
{
    for (int x = -32768; x <= 32767; ++x) {
        // A 128-bit product holds even 32768^34 before the cut-off at 2^40 below stops its growth.
        __int128 p = 1;
        for (int n = 0; n <= 34; ++n) {
            // once past 2^40 the power stays out of range; only its sign still changes
            if (n > 0 && p >= -(__int128(1) << 40) && p <= (__int128(1) << 40))
                p *= x;
            else if (n > 0 && x < 0)
                p = -p;
            // Out of the 32-bit range on either side.
            const bool over = p > 2147483647 || p < -__int128(2147483648LL);
            // A saturated result takes the sign of the true power: x = 2, n = 31 gives 2147483647
            // with the error set, while x = -2, n = 31 gives exactly -2147483648 with no error.
            const qint64 expected = !over ? qint64(p) : p > 0 ? 2147483647 : -2147483648LL;
            // Base, exponent, and the result's low and high halves, cleared beforehand.
            short w[4] = {short(x), short(n), 0, 0};
            int b[1] = {kUntouchedBit};
            PCI(w, b);
            const qint32 got = qint32(quint16(w[2]) | (quint32(quint16(w[3])) << 16));
            // QFAIL stops at the first mismatch, so a failing run reports a single base and
            // exponent.
            if (got != expected || b[0] != int(over))
                QFAIL(qPrintable(QStringLiteral("PCI %1^%2: %3").arg(x).arg(n).arg(got)));
        }
    }
}

void TestCLib::floatResultsAgreeWithHostMath_data()
{
    QTest::addColumn<QString>("name");
    // The eleven blocks with float results.
    for (const char *name : {"CACF", "RPCF", "NL10", "NLO", "ASSH", "FAAS", "PCF", "ITF", "QEF", "MULF", "EIOF"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Random finite inputs spread over the float range, each result against the host's long
// double math: within a few units in the last place (the power within the rounding of
// y * ln x), saturated with the error bit exactly when the true result passes the range.
void TestCLib::floatResultsAgreeWithHostMath()
{
    QFETCH(QString, name);
    const Layout *layout = layoutOf(name);
    // Seeded from the name, so each row draws the same inputs on every run; for example, "PCF"
    // gives 0xC11B + 3 * 131 + 'P'.
    QRandomGenerator rng(0xC11B + name.size() * 131 + name.at(0).unicode());
    // log-uniform magnitude over [2^lo, 2^hi], random sign when sign is set
    auto number = [&](int lo, int hi, bool sign) {
        // generateDouble() lies in [0, 1), so the mantissa is in [1, 2) and the magnitude in
        // [2^lo, 2^(hi+1)); lo = -140 reaches the subnormal range.
        const double v = std::ldexp(1.0 + rng.generateDouble(), lo + int(rng.bounded(hi - lo + 1)));
        return float(sign && rng.bounded(2) ? -v : v);
    };
    const int steps = envSteps(20000);
    for (int step = 0; step < steps; ++step) {
        QList<quint16> in;
        long double ref = 0, ref2 = 0;
        // Most blocks have one float input in W[0..1], so their result starts at W[2].
        int at = 2;            // first result register
        // A relative tolerance; the branches below tighten it or widen it.
        long double tol = 8 * FLT_EPSILON;
        // Stays -1 for every block but QEF, which then skips the root count check.
        int roots = -1;
        auto put = [&](float f) {
            const quint32 u = floatBits(f);
            in << quint16(u & 0xFFFF) << quint16(u >> 16);
        };
        if (name == "CACF" || name == "RPCF") {
            // Radii up to 2^71 make pi * r^2 pass FLT_MAX (about 2^128), so the saturation case is
            // exercised as well.
            const float r = number(-140, 70, false);
            put(r);
            // The result registers start at 0.
            put(0);
            ref = name == "CACF" ? 3.141592653589793238L * r * r : 6.283185307179586477L * r;
        } else if (name == "NL10" || name == "NLO") {
            // From the least subnormal up to the largest binade.
            const float x = number(-149, 127, false);
            put(x);
            put(0);
            ref = name == "NLO" ? std::log((long double)x) : std::log10((long double)x);
            tol = 4 * FLT_EPSILON;
        } else if (name == "ASSH" || name == "FAAS") {
            float a = number(-140, 127, false), c = number(-140, 127, false);
            // FAAS needs the leg to be no longer than the hypotenuse, so the larger value goes
            // second.
            if (name == "FAAS" && a > c)
                std::swap(a, c);
            put(a);
            put(c);
            put(0);
            ref = name == "ASSH" ? std::hypot((long double)a, (long double)c)
                                 : std::sqrt(((long double)c - a) * ((long double)c + a));
            at = 4;
        } else if (name == "PCF") {
            // One step in three uses a whole exponent in [-64, 64]; only then may the base be
            // negative, since other powers of a negative base are refused.
            const bool whole = rng.bounded(3) == 0;
            const float x = number(-60, 60, whole);
            const float y = whole ? float(int(rng.bounded(129)) - 64) : number(-8, 5, true);
            put(x);
            put(y);
            put(0);
            ref = std::pow((long double)x, (long double)y);
            // the rounding of y * ln x moves the power by up to that much
            tol = 4 * FLT_EPSILON * (1 + std::fabs(y * std::log(std::fabs((long double)x))));
            at = 4;
        } else if (name == "ITF") {
            const short kind = short(rng.bounded(3));
            // asin and acos take x in [-1, 1); atan takes magnitudes from 2^-30 to 2^31.
            const float x = kind == 2 ? number(-30, 30, true) : float(rng.generateDouble() * 2 - 1);
            in << quint16(kind);
            put(x);
            put(0);
            ref = kind == 0 ? std::asin((long double)x) : kind == 1 ? std::acos((long double)x) : std::atan((long double)x);
            at = 3;
        } else if (name == "QEF") {
            const float a = number(-20, 20, true), b = number(-20, 20, true), c = number(-20, 20, true);
            put(a);
            put(b);
            put(c);
            // The zeroed words fill the roots and count up to QEF's 11 registers.
            for (int i = 0; i < 5; ++i)
                in << 0;
            // The discriminant in long double decides the expected count: 2, 1 or 0.
            const long double d = (long double)b * b - 4.0L * a * c;
            roots = d > 0 ? 2 : d == 0 ? 1 : 0;
            if (roots > 0) {
                // q adds terms of the same sign, so q / a and c / q avoid cancellation; max and
                // min put the larger root first.
                const long double s = std::sqrt(d), q = -0.5L * (b + (b < 0 ? -s : s));
                ref = std::max(q / a, c / q);
                ref2 = std::min(q / a, c / q);
            }
            at = 6;
        } else if (name == "MULF") {
            // Between 0 and 5 factors; the count word is followed by the two zeroed result
            // registers.
            const int n = int(rng.bounded(6));
            in << quint16(n) << 0 << 0;
            // The empty product is 1, matching the "MULF none" row.
            ref = 1;
            for (int i = 0; i < n; ++i) {
                const float f = number(-60, 60, true);
                put(f);
                ref *= f;
            }
            at = 1;
        } else if (name == "EIOF") {
            const float a = number(-60, 60, true), b = number(-60, 60, true);
            put(a);
            put(b);
            put(0);
            ref = -(long double)b / a;
            // A single division, so one rounding step is enough.
            tol = FLT_EPSILON;
            at = 4;
        }
        QList<int> bits;
        const QList<quint16> w = call(layout->fn, in, &bits);
        const auto check = [&](long double expected, int pos) -> QString {
            const float got = bitsFloat(word32(w, pos));
            // Past FLT_MAX by more than the tolerance: saturation and the error bit are required.
            const bool over = std::fabs(expected) > FLT_MAX * (1 + tol);
            // Within the tolerance of FLT_MAX on either side, so either a rounded finite value or
            // saturation is accepted.
            const bool edge = std::fabs(expected) > FLT_MAX * (1 - tol);
            if (edge && !over)
                return QString(); // within rounding of the largest float either answer is right
            if (over)
                return got == (expected > 0 ? FLT_MAX : -FLT_MAX) && bits.at(0) == 1 ? QString()
                                                                                     : QStringLiteral("no saturation");
            if (bits.at(0) != 0)
                return QStringLiteral("error bit set");
            // results in the subnormal range keep fewer digits
            const long double allowed = tol * std::fabs(expected) + std::ldexp(1.0L, -149);
            return std::fabs(got - expected) <= allowed ? QString() : QStringLiteral("off");
        };
        QString problem;
        // For QEF the count in W[10] must match first; then the larger root at W[6] and the
        // smaller at W[8] are checked in turn.
        if (roots >= 0) {
            if (qint16(w.at(10)) != roots)
                problem = QStringLiteral("root count %1").arg(qint16(w.at(10)));
            else if (roots > 0) {
                problem = check(ref, 6);
                if (problem.isEmpty())
                    problem = check(ref2, 8);
            }
        } else {
            problem = check(ref, at);
        }
        if (!problem.isEmpty()) {
            QStringList hex;
            for (quint16 v : in)
                hex << QString::number(v, 16);
            // The input words in hex identify the failing step; the value printed as "got" is read
            // from the at register, so for QEF it is the larger root.
            QFAIL(qPrintable(QStringLiteral("%1 [%2]: %3; got %4, expected %5")
                                 .arg(name, hex.join(' '), problem)
                                 .arg(double(bitsFloat(word32(w, at))), 0, 'g', 9)
                                 .arg(double(ref), 0, 'g', 9)));
        }
    }
}

void TestCLib::anyInputIsSafe_data()
{
    QTest::addColumn<QString>("name");
    // Every layout, counted blocks and sorting blocks included.
    for (const Layout &l : layouts())
        QTest::newRow(l.name) << QString::fromLatin1(l.name);
}

// Registers drawn at random, with many of the special patterns (0, -1, the extremes, the
// halves of infinity, NaN, 1.0 and the smallest normal float), on arrays of exactly the size
// the count in W[0] asks for: no access past them, no undefined behaviour, B[0] only and 0 or
// 1, no register but the results touched, float results finite and never -0, and sorted
// values a sorted permutation of the input.
void TestCLib::anyInputIsSafe()
{
    QFETCH(QString, name);
    const Layout *layout = layoutOf(name);
    // Words likely to form edge cases: 0, -1, the 16-bit extremes, and high halves of float bit
    // patterns such as those of infinity, NaN and 1.0.
    static const quint16 special[] = {0, 1, 0xFFFF, 0x8000, 0x7FFF, 0x7F80, 0xFF80, 0x7FC0,
                                      0x3F80, 0xBF80, 0x0080, 0x7F7F};
    // Seeded from the name, so the steps repeat from run to run.
    QRandomGenerator rng(0x5AFE + name.size() * 31 + name.at(0).unicode());
    // Half of the words are uniformly random and half come from the special list.
    auto word = [&]() {
        return rng.bounded(2) ? quint16(rng.bounded(65536)) : special[rng.bounded(int(std::size(special)))];
    };
    const bool sorts = name == "DDO" || name == "DSL";
    const int steps = envSteps(2000);
    for (int step = 0; step < steps; ++step) {
        // Starts at the block's fixed words; counted values are added below.
        int size = layout->words;
        QList<quint16> in;
        in << word();
        if (layout->perValue) {
            // mostly small counts, sometimes the limits and beyond
            const int pick = int(rng.bounded(10));
            // Sixty percent of counts are small (0 to 8), twenty percent lie near the 256 limit
            // (250 to 259), and twenty percent are any 16-bit value, often negative or huge.
            const int n = pick < 6 ? int(rng.bounded(9)) : pick < 8 ? 250 + int(rng.bounded(10)) : int(qint16(word()));
            in[0] = quint16(n);
            // The array grows only for counts of 0 to 256. For example, MULF with n = 3 takes 3 +
            // 3 * 2 = 9 words, while n = 257 leaves 3 words, so a block that reads values for a
            // refused count runs past the array.
            if (n >= 0 && n <= 256)
                size += n * layout->perValue;
        }
        // The remaining registers are filled with random and special words.
        while (in.size() < size)
            in << word();
        QList<int> b;
        const QList<quint16> w = call(layout->fn, in, &b);
        const QString where = QStringLiteral("%1 step %2").arg(name).arg(step);
        // The error bit must be 0 or 1.
        QVERIFY2(b.at(0) == 0 || b.at(0) == 1, qPrintable(where));
        // B[1..3] must still hold 5.
        QVERIFY2(b.mid(1) == QList<int>(kBits - 1, kUntouchedBit), qPrintable(where));
        // Marks the registers a block may change; every other register must come back unchanged.
        QList<bool> result(size, false);
        for (const auto &o : layout->outputs) {
            result[o.first] = true;
            if (o.second != I16)
                result[o.first + 1] = true;
            if (o.second == F32) {
                const quint32 u = word32(w, o.first);
                // An all-ones exponent means infinity or NaN, and 0x80000000 is -0; both are
                // rejected in float results.
                QVERIFY2((u & 0x7F800000u) != 0x7F800000u && u != 0x80000000u, qPrintable(where));
            }
        }
        if (sorts) {
            QList<qint16> before, after;
            // The values after the count, as signed 16-bit numbers.
            for (int i = 1; i < size; ++i) {
                before << qint16(in.at(i));
                after << qint16(w.at(i));
            }
            // After a refusal the values must stay in their order; otherwise they must be the
            // input sorted, ascending for DSL and descending for DDO.
            if (b.at(0) == 0) {
                std::sort(before.begin(), before.end());
                if (name == "DDO")
                    std::reverse(before.begin(), before.end());
            }
            // The count register must be unchanged as well.
            QVERIFY2(after == before && w.at(0) == in.at(0), qPrintable(where));
            // Sorting blocks change every value, so the per-register check below does not apply to
            // them.
            continue;
        }
        for (int i = 0; i < size; ++i)
            QVERIFY2(result.at(i) || w.at(i) == in.at(i), qPrintable(where + QStringLiteral(" W[%1]").arg(i)));
        if (name == "QEF")
            QVERIFY2(qint16(w.at(10)) >= 0 && qint16(w.at(10)) <= 2, qPrintable(where));
    }
}

// Creates a QCoreApplication without a GUI and runs the TestCLib slots.
QTEST_GUILESS_MAIN(TestCLib)
#include "tst_addrcheck_clib.moc"
