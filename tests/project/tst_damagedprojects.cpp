// Damaged project streams through the host's open ("ZEL1"). A rich project (programs of three
// kinds with comments and protection, a variable, operand comments, initial values, Modbus and
// function-block tables, a monitor table, a motion table of every kind and imported graphics)
// is saved; then each count, length and type of its stream is set in turn to 2^31 - 1, -1, 0
// and a type no reader knows, and the stream is cut at every section and record boundary. Each
// damaged stream that is still whole opens; every other one is refused and leaves the open
// project byte for byte as it was (its stream written before and after the open); none of them
// may crash the open (the sanitizer build). Which damages leave a stream whole is stated per
// field: a text may become null or empty, a record of a type no reader knows is stepped over.

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "app/MainWindow.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableReader.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectStream.h"
#include "support/EditorFixture.h"
#include "support/RichProject.h"

using namespace ladder_test;

namespace {

// A field of the stream to damage.
struct Field
{
    QString name;
    qint64 offset = 0;
    int width = 4; // 1, 2 or 4 bytes
    bool type = false; // also given a type no reader knows
    // The values with which the stream is still whole and opens; every other one is refused.
    QVector<qint64> sound = {};
};

const QVector<qint64> kDamages{0x7FFFFFFF, -1, 0};
const QVector<qint64> kTypeDamages{0x7FFFFFFF, -1, 0, 999};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

quint32 u32At(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16At(const QByteArray &b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Bytes of a QString whose byte count stands at `at` (a null string has none).
qint64 stringBytes(const QByteArray &b, qint64 at)
{
    const quint32 n = u32At(b, at);
    return n == 0xFFFFFFFFu ? 0 : qint64(n);
}

// The values a text's byte count at `at` may take with the stream still whole: an empty text
// may become null and back; any other loses its bytes to the fields after it.
QVector<qint64> soundTextCounts(const QByteArray &b, qint64 at)
{
    return stringBytes(b, at) == 0 ? QVector<qint64>{-1, 0} : QVector<qint64>();
}

// The stream with the field set to `value` (its low bytes for narrower fields).
QByteArray damaged(QByteArray bytes, qint64 offset, int width, qint64 value)
{
    char field[4];
    qToLittleEndian<quint32>(quint32(value), field);
    bytes.replace(int(offset), width, QByteArray(field, width));
    return bytes;
}

// Offset of the list count of a motion-table record from the record's start (its length and
// type code first), for the kinds that hold a list; -1 for the others.
qint64 motionListCountOffset(qint16 type)
{
    constexpr qint64 head = 4 + 2 + 4; // record length, type code, id
    constexpr qint64 operand = 6;      // a compact operand: kind and number
    switch (type) {
    case PULSE_TABLE_TBL: return head + 3 * operand + 2;
    case PULSE_TABLE_POLYLINE:
    case PULSE_TABLE_POLYLINE_I: return head + 1 + 1 + operand + 1;
    case PULSE_TABLE_LINE:
    case PULSE_TABLE_CIRCLE:
    case PULSE_TABLE_LINE_I:
    case PULSE_TABLE_CIRCLE_I: return head + 1 + 1;
    case PULSE_TABLE_CAM: return head + 4 + 4 + operand + 1 + operand;
    case PULSE_TABLE_KEYPF: return head + 1 + 3 * operand;
    default: return -1;
    }
}

QByteArray tableRecord(ZelPulseTableData *table)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(12);
    s.setByteOrder(QDataStream::LittleEndian);
    writePulseTable(s, table);
    return bytes;
}

} // namespace

class TestDamagedProjects : public QObject
{
    Q_OBJECT

private:
    MainWindow *w() const { return m_fix.main(); }

    QByteArray projectBytes() const
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(12);
        s.setByteOrder(QDataStream::LittleEndian);
        w()->writeProjectStream(s);
        return bytes;
    }

    // The host's open of the file; true when the file's project is open afterwards.
    bool hostOpen(const QString &path)
    {
        const QByteArray file = path.toLocal8Bit();
        w()->runHostCommand(QByteArray("ZEL1") + QByteArray::number(file.size()).rightJustified(4, '0')
                            + file + QByteArray("0006HMK102"));
        return w()->projectPath == QFileInfo(path).canonicalFilePath();
    }

    // Every field to damage, found from the section offsets of the staged stream and the
    // record forms of the sections.
    QVector<Field> fieldsOf(const QByteArray &b)
    {
        ProjectStreamData data;
        if (readProjectStream(b, data) != ProjectReadResult::Ok)
            return {};
        const auto section = [&data](int n) { return data.sectionOffsets.at(n - 1); };
        QVector<Field> f;
        f.append({QStringLiteral("program count"), section(5)});
        f.append({QStringLiteral("first caption"), section(6)});
        qint64 at = section(7);
        for (int i = 0; i < data.programs.size(); ++i) {
            const qint64 caption = stringBytes(b, at + 8);
            f.append({QStringLiteral("networks of program %1").arg(i), at});
            f.append({QStringLiteral("kind of program %1").arg(i), at + 12 + caption, 4, true,
                      {PLCPRG_MAIN}});
            at += 16 + caption;
        }
        f.append({QStringLiteral("variable count"), section(10)});
        f.append({QStringLiteral("first variable name"), section(10) + 4});
        at = section(11);
        f.append({QStringLiteral("rows of the first network"), at});
        f.append({QStringLiteral("type of the first cell"), at + 4, 4, true});
        const qint64 name = at + 12;
        f.append({QStringLiteral("name of the first cell"), name});
        const qint64 operands = name + 4 + stringBytes(b, name) + 8 + 4 + 4 + 2;
        f.append({QStringLiteral("operands of the first cell"), operands, 4, false, {0}});
        f.append({QStringLiteral("first operand text"), operands + 8});
        at = section(12);
        f.append({QStringLiteral("program comment"), at, 4, false, soundTextCounts(b, at)});
        const qint64 networkComment = at + 4 + stringBytes(b, at) + 4;
        f.append({QStringLiteral("first network comment"), networkComment, 4, false,
                  soundTextCounts(b, networkComment)});
        at = section(13);
        f.append({QStringLiteral("operand comment lists"), at});
        f.append({QStringLiteral("rows of the first list"), at + 4});
        f.append({QStringLiteral("first operand comment"), at + 12, 4, false,
                  soundTextCounts(b, at + 12)});
        f.append({QStringLiteral("initial value bytes"), section(14) + 4});
        f.append({QStringLiteral("first password"), section(16) + 1, 4, false,
                  soundTextCounts(b, section(16) + 1)});
        at = section(19);
        f.append({QStringLiteral("Modbus table count"), at, 1});
        const qint64 comment = at + 1 + 4 + stringBytes(b, at + 1);
        f.append({QStringLiteral("Modbus table name"), at + 1});
        f.append({QStringLiteral("Modbus command count"), comment + 4 + stringBytes(b, comment), 1});
        at = section(20);
        f.append({QStringLiteral("function-block count"), at});
        const qint64 source = at + 12 + 4 + stringBytes(b, at + 12);
        f.append({QStringLiteral("function-block source"), source});
        f.append({QStringLiteral("function-block variables"), source + 4 + stringBytes(b, source)});
        at = section(22);
        f.append({QStringLiteral("monitor table count"), at});
        f.append({QStringLiteral("monitor rows"), at + 4});
        f.append({QStringLiteral("monitor table name"), at + 8});
        at = section(24);
        f.append({QStringLiteral("motion table count"), at});
        at += 4;
        for (ZelPulseTableData *table : std::as_const(pulseTableIdMap)) {
            const QString kind = QString::number(table->typeCode);
            // A record of a type no reader knows is stepped over by its length; a plane
            // system is stepped over by its layout, whatever length of a record it states.
            const bool plane = table->typeCode == PULSE_TABLE_PLANE;
            f.append({QStringLiteral("length of motion table %1").arg(kind), at, 4, false,
                      plane ? QVector<qint64>{0x7FFFFFFF} : QVector<qint64>()});
            f.append({QStringLiteral("type of motion table %1").arg(kind), at + 4, 2, true,
                      plane ? QVector<qint64>() : kTypeDamages});
            const qint64 list = motionListCountOffset(table->typeCode);
            if (list > 0) {
                // The field must hold the table's list: a misplaced one would damage nothing.
                const quint32 count = u32At(b, at + list);
                if (count == 0 || count > 16)
                    qWarning("motion table %d: no list count at %lld", table->typeCode, list);
                else
                    f.append({QStringLiteral("list of motion table %1").arg(kind), at + list});
            }
            at += tableRecord(table).size();
        }
        at = section(25);
        f.append({QStringLiteral("graphic count"), at, 4, false, {0}});
        at += 4;
        for (int g = 0; g < importedGraphics.size(); ++g) {
            const qint64 nameBytes = u16At(b, at + 4);
            // A graphic is read by its contents: its length is not looked at, and what the
            // last one leaves unread ends the stream.
            const bool last = g == importedGraphics.size() - 1;
            f.append({QStringLiteral("length of graphic %1").arg(g), at, 4, false, kDamages});
            f.append({QStringLiteral("name of graphic %1").arg(g), at + 4, 2});
            f.append({QStringLiteral("entities of graphic %1").arg(g), at + 6 + nameBytes + 2 + 18,
                      4, false, last ? QVector<qint64>{0} : QVector<qint64>()});
            at += u32At(b, at);
        }
        return f;
    }

    // Where the stream may be cut: every section start and every motion-table and graphic
    // record start, and one byte short of the end.
    QVector<qint64> boundariesOf(const QByteArray &b)
    {
        ProjectStreamData data;
        if (readProjectStream(b, data) != ProjectReadResult::Ok)
            return {};
        QVector<qint64> cuts;
        for (qint64 offset : std::as_const(data.sectionOffsets)) {
            if (offset > 0)
                cuts.append(offset);
        }
        qint64 at = data.sectionOffsets.at(23) + 4;
        for (ZelPulseTableData *table : std::as_const(pulseTableIdMap)) {
            cuts.append(at);
            at += tableRecord(table).size();
        }
        at = data.sectionOffsets.at(24) + 4;
        for (int g = 0; g < importedGraphics.size(); ++g) {
            cuts.append(at);
            at += u32At(b, at);
        }
        cuts.append(b.size() - 1);
        return cuts;
    }

    // The rich project open as its file gives it.
    void openPristine()
    {
        if (!m_intact) {
            QVERIFY(hostOpen(m_pristinePath));
            QCOMPARE(projectBytes(), m_pristine);
            m_intact = true;
        }
    }

    // Opens the damaged stream through the host: a whole one opens, any other is refused and
    // the project stays as it was.
    void openDamaged(const QByteArray &bytes, bool whole)
    {
        openPristine();
        const QString path = m_dir.filePath(QStringLiteral("damaged.bin"));
        QVERIFY(writeBytes(path, bytes));
        const QByteArray before = projectBytes();
        const bool opened = hostOpen(path);
        if (opened)
            m_intact = false;
        QCOMPARE(opened, whole);
        if (!opened) {
            QCOMPARE(projectBytes(), before);
            QCOMPARE(w()->projectName, QStringLiteral("rich"));
        }
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        QVERIFY2(makeRichProject(w(), QStringLiteral("rich"), &error), qPrintable(error));
        m_pristinePath = m_dir.filePath(QStringLiteral("rich.bin"));
        QVERIFY(w()->saveProjectFile(m_pristinePath));
        m_pristine = readAll(m_pristinePath);
        QVERIFY(hostOpen(m_pristinePath));
        QCOMPARE(projectBytes(), m_pristine);
        QCOMPARE(pulseTableIdMap.size(), 13); // every kind, two plane systems, one unused table
        QCOMPARE(importedGraphics.size(), 2);
    }

    void cleanupTestCase() { w()->closeProjectData(); }

    void damagedField_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("whole");
        const QVector<Field> fields = fieldsOf(m_pristine);
        QVERIFY(fields.size() > 60);
        for (const Field &f : fields) {
            for (qint64 v : f.type ? kTypeDamages : kDamages) {
                const bool unchanged = damaged(m_pristine, f.offset, f.width, v) == m_pristine;
                QTest::addRow("%s = %lld", qPrintable(f.name), v)
                    << f.offset << f.width << v << (unchanged || f.sound.contains(v));
            }
        }
    }

    void damagedField()
    {
        QFETCH(qint64, offset);
        QFETCH(int, width);
        QFETCH(qint64, value);
        QFETCH(bool, whole);
        openDamaged(damaged(m_pristine, offset, width, value), whole);
    }

    void cutStream_data()
    {
        QTest::addColumn<qint64>("size");
        const QVector<qint64> cuts = boundariesOf(m_pristine);
        QVERIFY(cuts.size() > 35);
        for (qint64 cut : cuts)
            QTest::addRow("%lld bytes", cut) << cut;
    }

    // A stream cut short is never whole: each is refused with the project intact.
    void cutStream()
    {
        QFETCH(qint64, size);
        openPristine();
        const QString path = m_dir.filePath(QStringLiteral("cut.bin"));
        QVERIFY(writeBytes(path, m_pristine.left(int(size))));
        const QByteArray before = projectBytes();
        QVERIFY(!hostOpen(path));
        QCOMPARE(projectBytes(), before);
    }

private:
    EditorFixture m_fix;
    QTemporaryDir m_dir;
    QString m_pristinePath;
    QByteArray m_pristine;
    bool m_intact = true;
};

QTEST_MAIN(TestDamagedProjects)
#include "tst_damagedprojects.moc"
