// Cell records: exact bytes in both byte orders, the write -> read round trip of every class
// through the real address library, and damaged records.

#include <QtTest>

#include <memory>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/InstructionCodes.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellStream.h"
#include "ladder/OperandText.h"
#include "support/ReadRecordingBuffer.h"

namespace {

using CellPtr = std::unique_ptr<GraphIOElemBase>;

QByteArray writeCell(GraphIOElemBase *cell, QDataStream::ByteOrder order)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out.setByteOrder(order);
    out << cell;
    return bytes;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Operand as the editor makes it: parsed by the library, width set by the caller.
stGraphIOElemVar parsed(const QString &text, int code, int index, quint32 width = 2)
{
    stGraphIOElemVar op;
    QString t = text, err;
    g_pStrToAddr2(&op, &t, &err, quint32(code), index, false, &g_varTable);
    op.nWidth = width;
    return op;
}

} // namespace

// Test fixture for cell records. QtTest runs initTestCase once, then each private slot in
// declaration order, with cleanup after each one. The reader relies on the window, program and
// current cell held here, so their state is shared across all test functions.
class tst_cellstream : public QObject
{
    Q_OBJECT

private slots:
    // Binds the address library and builds a main window with one current program. Its current
    // cell has position id 3002, and every test that reads cells depends on this.
    void initTestCase();
    // Undoes what single tests change: readerNeedsCurrentCell detaches the program and the current
    // cell, and variableNames fills the variable table.
    void cleanup();

    void bytesOfSmallCells();
    void nullCellWritesNothing();
    void roundTripEveryClass();
    void readerNeedsCurrentCell();
    void unknownTypesAreConsumed();
    void rejectedOperandTexts();
    void variableNames();
    void truncatedStreams();
    void hugeCounts_data();
    void hugeCounts();
    void extremeFieldValues_data();
    void extremeFieldValues();

private:
    // Reads records until the data ends or the stream fails. It keeps a null entry for each record
    // that gave no cell. The caller owns the returned cells.
    QList<GraphIOElemBase *> readAll(const QByteArray &bytes, QDataStream::ByteOrder order,
                                     QDataStream::Status *status = nullptr);

    std::unique_ptr<MainWindow> m_main;
    // The program whose canvas every read cell is placed on, whatever canvas it was written with.
    std::unique_ptr<QLadderMain> m_program;
    // The canvas's current cell. Its position id is added to each stored id on read, so an id of 4
    // comes back as 3006.
    std::unique_ptr<NullElem> m_current;
};

void tst_cellstream::initTestCase()
{
    // The directory holding libaddrcheck.so; without it no operand can be parsed, so the whole run
    // stops here.
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    int bound = 0;
    QVERIFY2(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so"), &bound),
             qPrintable(QStringLiteral("bound %1").arg(bound)));
    QVERIFY(g_pStrToAddr2);

    m_main.reset(new MainWindow);
    // Constructing the window makes it the global main window that cell creation and reading look
    // up.
    QCOMPARE(g_mainWindow, m_main.get());
    // The window's table maps each instruction name or palette symbol to its code; the compare
    // below uses the entry for "W<>".
    QCOMPARE(m_main->orderMap.size(), 196); // every instruction name and palette symbol
    QCOMPARE(m_main->orderMap.value(QStringLiteral("W<>")), 65737);
    m_program.reset(new QLadderMain(PLCPRG_MAIN));
    m_program->setCaption(QStringLiteral("Main(OB0)"));
    m_main->makeProgramCurrent(m_program.get());
    m_current.reset(new NullElem(QString(), 0, 0, m_program->canvas()));
    m_current->positionId = 3002;
    m_program->canvas()->setCurrentElement(m_current.get());
}

void tst_cellstream::cleanup()
{
    // Clears the global variable table so a name added by one test cannot resolve operands in the
    // next.
    g_varTable.clear();
    // Re-attaches the program, because readerNeedsCurrentCell sets the window's current program to
    // null.
    m_main->makeProgramCurrent(m_program.get());
    m_program->canvas()->setCurrentElement(m_current.get());
}

QList<GraphIOElemBase *> tst_cellstream::readAll(const QByteArray &bytes,
                                                 QDataStream::ByteOrder order,
                                                 QDataStream::Status *status)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(order);
    QList<GraphIOElemBase *> cells;
    // Stops at the first failed read, so a damaged record ends the list instead of being followed
    // by cells read from misaligned bytes.
    while (!in.atEnd() && in.status() == QDataStream::Ok) {
        GraphIOElemBase *c = nullptr;
        in >> c;
        // Appends even a null result, so callers can tell a skipped or broken record from the end
        // of the data.
        cells << c;
    }
    if (status)
        *status = in.status();
    return cells;
}

void tst_cellstream::bytesOfSmallCells()
{
    BitLogical ld(QStringLiteral("LD"), 10, 20, nullptr, 51);
    // Width 1 marks a bit operand. The library stores "X0" so that its text is written as "X000".
    ld.setOperands({parsed(QStringLiteral("X0"), 51, 0, 1)});
    ld.column = 2;
    // Little-endian layout: type 1, code 51, name as byte length 4 plus UTF-16 "LD", position
    // 10,20, position id 0, column 2, two link bools, operand count 1. Each operand is then
    // written as width 1, byte length 8 and text "X000".
    QCOMPARE(writeCell(&ld, QDataStream::LittleEndian),
             hex("01000000 33000000 04000000 4C004400 0A000000 14000000 00000000 02000000"
                 "00 00 01000000 01000000 08000000 5800300030003000"));
    // The same record big-endian. Every integer is reversed, and so is each UTF-16 unit of the
    // strings.
    QCOMPARE(writeCell(&ld, QDataStream::BigEndian),
             hex("00000001 00000033 00000004 004C0044 0000000A 00000014 00000000 00000002"
                 "00 00 00000001 00000001 00000008 0058003000300030"));

    // A compare contact carries its mode as a third leading integer; links are two bools.
    CompareElem cmp(QStringLiteral("W<>"), 0, 0, nullptr, 201, 1);
    BitLogical below(QString(), 0, 0, nullptr, 51);
    // Having a cell below sets the first link bool to true (01 in the bytes); the pointer itself
    // is never written.
    cmp.downElem = &below;
    // 1003 is written as EB030000, with no offset; the current cell's id is added only when
    // reading.
    cmp.positionId = 1003;
    cmp.setOperands({parsed(QStringLiteral("D1"), 201, 1), parsed(QStringLiteral("K5"), 201, 2)});
    // Type 4, code 201, then mode 1 before the name. After the links come two operands, each
    // written as width 2 plus its text ("D1", then "K5").
    QCOMPARE(writeCell(&cmp, QDataStream::LittleEndian),
             hex("04000000 C9000000 01000000 06000000 57003C003E00 00000000 00000000"
                 "EB030000 00000000 01 00 02000000 02000000 04000000 44003100"
                 "02000000 04000000 4B003500"));

    // A wire: no operands, so an i32 0 and an empty string close the record.
    HLineElem wire(QString(), 5, 6, nullptr);
    QCOMPARE(writeCell(&wire, QDataStream::LittleEndian),
             hex("02000000 00000000 00000000 05000000 06000000 00000000 00000000"
                 "00 00 00000000 00000000 00000000"));
}

void tst_cellstream::nullCellWritesNothing()
{
    // A null pointer produces an empty array, so writers can stream empty grid positions without a
    // marker.
    QCOMPARE(writeCell(nullptr, QDataStream::LittleEndian), QByteArray());
}

void tst_cellstream::roundTripEveryClass()
{
    QSet<int> types;
    const OrderMap &map = standardOrderMap();
    // Every instruction code is written and read in both byte orders, so each class's record is
    // checked for each layout.
    for (auto order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            CellPtr src(createCellForCode(it.value(), it.key(), 7, 8, nullptr));
            QVERIFY(src);
            // Give every operand that is not preset a real address: words D, bits M.
            QVector<stGraphIOElemVar> ops = src->operands();
            const int n = ops.size();
            for (int i = 0; i < n; ++i) {
                // K operands are already set by the created cell and keep their value.
                if (ops[i].eRegType == REG_K)
                    continue;
                const QString text = ops[i].nWidth == 1 ? QStringLiteral("M%1").arg(10 + i)
                                                        : QStringLiteral("D%1").arg(100 + 2 * i);
                // The library wants its own operand index, which addrcheckOperandIndex derives
                // from position and count. A text that fails to parse comes back as REG_NONE,
                // which the next check reports with the instruction name.
                stGraphIOElemVar p = parsed(text, src->code(), addrcheckOperandIndex(i, n));
                QVERIFY2(p.eRegType != REG_NONE, qPrintable(it.key() + QLatin1Char(' ') + text));
                // The width the cell asked for is kept over the one the parser left.
                p.nWidth = ops[i].nWidth;
                ops[i] = p;
            }
            src->setOperands(ops);
            src->positionId = 4;
            // The column is picked from the type number so a nonzero column is carried in every
            // record.
            src->column = src->elemType() < 128 ? 3 : 9;
            types << src->elemType();

            const QByteArray bytes = writeCell(src.get(), order);
            QDataStream::Status status;
            QList<GraphIOElemBase *> back = readAll(bytes, order, &status);
            QCOMPARE(status, QDataStream::Ok);
            QCOMPARE(back.size(), 1);
            CellPtr c(back.first());
            QVERIFY(c);
            // The reader must build the same concrete class that wrote the record.
            QCOMPARE(typeid(*c), typeid(*src));
            QCOMPARE(c->code(), src->code());
            QCOMPARE(c->name, src->name);
            QCOMPARE(c->posX, 7);
            QCOMPARE(c->posY, 8);
            // The written cell had no canvas; the read one gets the current program's canvas.
            QCOMPARE(c->canvas, m_program->canvas());
            // 3002 is the current cell's id, added to the stored 4.
            QCOMPARE(c->positionId, 3002 + 4);
            QCOMPARE(c->column, src->column);
            if (auto *cmp = dynamic_cast<CompareElem *>(c.get()))
                QCOMPARE(cmp->compareMode, static_cast<CompareElem *>(src.get())->compareMode);
            QCOMPARE(c->elemVars.size(), src->elemVars.size());
            for (int i = 0; i < n; ++i) {
                const stGraphIOElemVar &a = c->elemVars[i], &b = src->elemVars[i];
                QCOMPARE(operandText(a), operandText(b));
                QCOMPARE(a.eRegType, b.eRegType);
                QCOMPARE(a.nAddr, b.nAddr);
                QCOMPARE(a.nWidth, b.nWidth);
                QCOMPARE(a.bFloat, b.bFloat);
                QCOMPARE(a.bUnsigned, b.bUnsigned);
            }
            // The read cell writes the same record again (position id aside).
            c->positionId = src->positionId;
            QCOMPARE(writeCell(c.get(), order), bytes);
        }
    }
    // The distinct element types across all codes, counted once per type even though both byte
    // orders run.
    QCOMPARE(types.size(), 20); // every class reached by an instruction code

    // Wires and empty cells as well; the down-link bool is restored for the caller.
    HLineElem wire(QString(), 1, 2, nullptr);
    BitLogical below(QString(), 0, 0, nullptr, 51);
    wire.downElem = &below;
    NullElem empty(QString(), 3, 4, nullptr);
    QByteArray bytes = writeCell(&wire, QDataStream::LittleEndian)
        + writeCell(&empty, QDataStream::LittleEndian);
    QList<GraphIOElemBase *> back = readAll(bytes, QDataStream::LittleEndian);
    QCOMPARE(back.size(), 2);
    CellPtr w(back[0]), e(back[1]);
    QVERIFY(dynamic_cast<HLineElem *>(w.get()) && dynamic_cast<NullElem *>(e.get()));
    // The link bool survives but the target does not, so whoever loads a grid must reconnect the
    // cells.
    QVERIFY(w->downLinked && !e->downLinked);
    QVERIFY(w->name.isEmpty() && w->elemVars.isEmpty());
    QVERIFY(!w->downElem); // links are the caller's
}

void tst_cellstream::readerNeedsCurrentCell()
{
    BitLogical ld(QStringLiteral("LD"), 0, 0, nullptr, 51);
    const QByteArray bytes = writeCell(&ld, QDataStream::LittleEndian);

    // With no current cell the read cannot start.
    m_program->canvas()->setCurrentElement(nullptr);
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    // Preset to a live cell to show that the reader overwrites the pointer with null rather than
    // leaving it.
    GraphIOElemBase *c = &ld;
    in >> c;
    QVERIFY(!c);
    // The position 0 shows the record is left untouched for a later attempt.
    QCOMPARE(in.device()->pos(), qint64(0)); // nothing read

    // Current cell restored but the program detached: the read still returns null without
    // consuming bytes. cleanup re-attaches the program.
    m_main->currentProgram = nullptr;
    m_program->canvas()->setCurrentElement(m_current.get());
    in >> c;
    QVERIFY(!c);
    QCOMPARE(in.device()->pos(), qint64(0));
}

void tst_cellstream::unknownTypesAreConsumed()
{
    // Records of type 63 and 214 (never written as cells) in front of a real one.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // Each hand-built record follows the writer's field order: type, code, name, position,
        // position id, column, two links, count 2, then width and text per operand.
        for (qint32 type : {63, 214}) {
            out << type << qint32(0) << QStringLiteral("x") << QPoint(1, 1) << qint32(0)
                << qint32(0) << false << false << qint32(2)
                << qint32(2) << QStringLiteral("D0") << qint32(2) << QStringLiteral("D1");
        }
    }
    BitLogical ld(QStringLiteral("LD"), 0, 0, nullptr, 51);
    ld.setOperands({parsed(QStringLiteral("X1"), 51, 0)});
    bytes += writeCell(&ld, QDataStream::LittleEndian);
    QDataStream::Status status;
    QList<GraphIOElemBase *> back = readAll(bytes, QDataStream::LittleEndian, &status);
    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(back.size(), 3);
    // Each unknown type gives a null entry, but its whole record is skipped, which is why the
    // third record still parses and the status stays Ok.
    QVERIFY(!back[0] && !back[1]);
    CellPtr c(back[2]);
    QVERIFY(c);
    // The reader re-parses the stored text, which comes back in the library's form "X001".
    QCOMPARE(operandText(c->elemVars[0]), QStringLiteral("X001"));
}

void tst_cellstream::rejectedOperandTexts()
{
    // A box whose second operand was never entered: empty text, kind none, stored width.
    MoveInput mov(QStringLiteral("MVBLK"), 0, 0, nullptr, 9904);
    // MVBLK starts with three operands, and the middle one is left as created.
    QVector<stGraphIOElemVar> ops = mov.operands();
    // Library indexes differ from positions: the first operand parses as index 1, the third as
    // index 0.
    ops[0] = parsed(QStringLiteral("D0"), 9904, 1);
    ops[2] = parsed(QStringLiteral("K3"), 9904, 0);
    mov.setOperands(ops);
    QList<GraphIOElemBase *> back = readAll(writeCell(&mov, QDataStream::LittleEndian),
                                            QDataStream::LittleEndian);
    QCOMPARE(back.size(), 1);
    CellPtr c(back.first());
    QCOMPARE(c->elemVars.size(), 3);
    // The missing operand is kept in place as kind none. This keeps the count at 3 and the third
    // operand's position intact.
    QCOMPARE(c->elemVars[1].eRegType, REG_NONE);
    QCOMPARE(c->elemVars[1].nWidth, 2u);
    QCOMPARE(operandText(c->elemVars[0]), QStringLiteral("D0"));
    QCOMPARE(operandText(c->elemVars[2]), QStringLiteral("K3"));
}

void tst_cellstream::variableNames()
{
    VarTableEntry row;
    row.name = QStringLiteral("speed");
    row.address = QStringLiteral("D20");
    g_varTable << row;
    MoveInput mov(QStringLiteral("MOV"), 0, 0, nullptr, 9901);
    // "speed" parses only because the table row maps it to D20.
    mov.setOperands({parsed(QStringLiteral("speed"), 9901, 1), parsed(QStringLiteral("D30"), 9901, 2)});
    QCOMPARE(operandText(mov.elemVars[0]), QStringLiteral("speed"));
    const QByteArray bytes = writeCell(&mov, QDataStream::LittleEndian);

    QList<GraphIOElemBase *> back = readAll(bytes, QDataStream::LittleEndian);
    CellPtr c(back.first());
    // The record stores the name, and reading resolves it through the table again to register D,
    // address 20.
    QCOMPARE(c->elemVars[0].strVarName, QStringLiteral("speed"));
    QCOMPARE(c->elemVars[0].eRegType, REG_D);
    QCOMPARE(c->elemVars[0].nAddr, 20);

    // The name left the table: the operand comes back unparsed, with its stored width.
    g_varTable.clear();
    back = readAll(bytes, QDataStream::LittleEndian);
    CellPtr d(back.first());
    QCOMPARE(d->elemVars.size(), 2);
    // The record is still accepted: the unresolved operand keeps its slot and its stored width 2,
    // and the next operand parses normally.
    QCOMPARE(d->elemVars[0].eRegType, REG_NONE);
    QCOMPARE(d->elemVars[0].nWidth, 2u);
    QCOMPARE(operandText(d->elemVars[1]), QStringLiteral("D30"));
}

void tst_cellstream::truncatedStreams()
{
    CompareElem cmp(QStringLiteral("D>="), 0, 0, nullptr, 202, 2);
    cmp.setOperands({parsed(QStringLiteral("D10"), 202, 1), parsed(QStringLiteral("K70000"), 202, 2)});
    PIDElem pid(QStringLiteral("PID"), 0, 0, nullptr, 10450);
    HLineElem wire(QString(), 0, 0, nullptr);
    for (auto order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        // Three records whose full cells hold 2 operands, the PID's own operand count and none.
        const QByteArray whole = writeCell(&cmp, order) + writeCell(&pid, order)
            + writeCell(&wire, order);
        const QList<GraphIOElemBase *> all = readAll(whole, order);
        // The reference read only shows that the whole data gives three cells; they are freed at
        // once.
        qDeleteAll(all);
        QCOMPARE(all.size(), 3);
        // Every prefix from empty up to one byte short is read, so a cut falls inside each field
        // of each record.
        for (int cut = 0; cut < whole.size(); ++cut) {
            QDataStream::Status status;
            QList<GraphIOElemBase *> back = readAll(whole.left(cut), order, &status);
            // Every cell handed back is whole; a cut record gives none and ends reading.
            QVERIFY(back.size() <= 3);
            // A trailing null means a cut record, and that must leave the stream in an error
            // state.
            if (!back.isEmpty() && !back.last())
                QVERIFY(status != QDataStream::Ok);
            for (GraphIOElemBase *c : back)
                QVERIFY(!c || c->elemVars.size() == 2 || c->elemVars.size() == 6 || c->elemVars.isEmpty());
            qDeleteAll(back);
        }
    }
}

void tst_cellstream::hugeCounts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Builds only a record header, with no operand bodies after the count. When withName is false,
    // a bare length is written with no characters after it. Any body a reader tries to fetch is
    // therefore missing.
    auto record = [](qint32 type, qint32 n, quint32 nameLength, bool withName) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << type << qint32(10001);
        if (withName)
            out << QStringLiteral("ADD");
        else
            out << nameLength;
        out << QPoint(0, 0) << qint32(0) << qint32(9) << false << false << n;
        return b;
    };
    QTest::newRow("operand count 2^31-1") << record(200, 0x7fffffff, 0, true);
    QTest::newRow("negative operand count") << record(200, -5, 0, true);
    // A count just above what the reader accepts, with nothing behind it.
    QTest::newRow("operand count 65") << record(200, 65, 0, true);
    QTest::newRow("name length 2^31-2") << record(200, 3, 0x7ffffffe, false);
    QTest::newRow("name length 0xFFFFFFF0") << record(1, 1, 0xfffffff0u, false);
}

void tst_cellstream::hugeCounts()
{
    QFETCH(QByteArray, bytes);
    QDataStream::Status status;
    QList<GraphIOElemBase *> back = readAll(bytes, QDataStream::LittleEndian, &status);
    QCOMPARE(back.size(), 1);
    // The damaged count or length gives one null entry and a failed stream instead of a cell.
    QVERIFY(!back.first());
    QVERIFY(status != QDataStream::Ok);

    // Nothing is read (or allocated) by a damaged count or length.
    ReadRecordingBuffer device(bytes);
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::LittleEndian);
    GraphIOElemBase *cell = nullptr;
    in >> cell;
    QVERIFY(!cell);
    // No single request may exceed the input. Trusting a count of 2^31-1 or a name length near 4
    // GiB would ask for far more.
    QVERIFY2(device.largestRead() <= bytes.size(), qPrintable(QString::number(device.largestRead())));
}

void tst_cellstream::extremeFieldValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("positionId");
    // Codes and ids at both ends of the 32-bit range, spread over box, coil, contact and compare
    // types.
    QTest::newRow("box, lowest code, highest id") << 210 << int(0x80000000) << 0x7fffffff;
    QTest::newRow("box, highest code") << 196 << 0x7fffffff << 0;
    QTest::newRow("coil, lowest code") << 193 << int(0x80000000) << 0;
    QTest::newRow("contact, highest code") << 1 << 0x7fffffff << 0;
    QTest::newRow("compare, lowest code") << 4 << int(0x80000000) << int(0x80000000);
}

// Whatever a damaged record stores as code or position id, the cell it gives is usable: its
// position id wraps like the 32-bit sum and it answers "no opcode" for a code of no family.
void tst_cellstream::extremeFieldValues()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(int, positionId);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // Hand-built record in writer order. A compare needs the extra mode field after the code,
        // here the lowest value.
        out << qint32(type) << qint32(code);
        if (type == ELEM_COMPARE)
            out << qint32(0x80000000);
        // Extreme coordinates, an empty operand list and the closing integer 0 and string of a
        // record with no operands.
        out << QString() << QPoint(0x7fffffff, int(0x80000000)) << qint32(positionId) << qint32(9)
            << false << false << qint32(0) << qint32(0) << QString();
    }
    QDataStream::Status status;
    QList<GraphIOElemBase *> back = readAll(bytes, QDataStream::LittleEndian, &status);
    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(back.size(), 1);
    CellPtr c(back.first());
    QVERIFY(c);
    QCOMPARE(c->elemType(), type);
    QCOMPARE(c->code(), code);
    // The id is added as unsigned and wraps: 0x7fffffff + 3002 becomes -2147480647, and 0x80000000
    // + 3002 becomes -2147480646.
    QCOMPARE(c->positionId, qint32(quint32(3002) + quint32(positionId)));
    for (int position = 0; position <= 3; ++position)
        QCOMPARE(c->ilCode(position), IL_NONE);
}

// Supplies main, which creates the Qt application object before initTestCase builds the window.
QTEST_MAIN(tst_cellstream)
#include "tst_cellstream.moc"
