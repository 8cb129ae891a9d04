/*
 * Keeps a graphic's plane-system choice and writes and reads its stream record. The plane field
 * holds the choice; the selector, made on first use, mirrors it through selectEntry, and m_entry
 * stands in while no selector exists. writeRecordFields writes everything after the length and is
 * shared by recordBytes and writeGraphicPlane, which differ only in the length they write. A
 * recombination state change clears pathBuilt, so the next recordBytes builds the path again.
 */
#include "motion/CADGraphPlaneSYS.h"

#include "common/CompactOperand.h"

#include <QComboBox>
#include <QIODevice>

namespace {

// Entries of the plane selector; planes 1 to 5 map to entries 0 to 4.
constexpr int kPlaneSystems = 5;

// Fields 2 to 8 of the record: everything after the length.
void writeRecordFields(QDataStream& s, const CADGraphPlaneSYS& g)
{
    const QString& name = g.name();
    QByteArray units;
    units.reserve(name.size() * 2);
    for (const QChar c : name) {
        units.append(char(c.unicode() >> 8)); // high byte first in every stream
        units.append(char(c.unicode() & 0xFF));
    }
    // The count is in bytes, twice the character count.
    s << quint16(units.size());
    s.writeRawData(units.constData(), int(units.size()));
    s << g.plane;
    writeCompactOperand(s, g.speed);
    writeCompactOperand(s, g.acceleration);
    writeCompactOperand(s, g.deceleration);
    g.reader.writeCadEntities(s);
}

} // namespace

CADGraphPlaneSYS::CADGraphPlaneSYS(QObject* parent) : QObject(parent)
{
    // Only speed is marked as a float constant; acceleration and deceleration are plain constants.
    speed.eRegType = REG_K;
    speed.bFloat = true;
    acceleration.eRegType = REG_K;
    deceleration.eRegType = REG_K;
}

CADGraphPlaneSYS::~CADGraphPlaneSYS()
{
    // A selector given a parent belongs to that parent; QPointer turns null once the selector is
    // deleted elsewhere.
    if (m_planeCombo && !m_planeCombo->parent())
        delete m_planeCombo;
}

QComboBox* CADGraphPlaneSYS::planeCombo()
{
    if (!m_planeCombo) {
        m_planeCombo = new QComboBox;
        // Items are added empty and named in retranslatePlaneCombo, so the texts live in one
        // place.
        for (int i = 0; i < kPlaneSystems; ++i)
            m_planeCombo->addItem(QString());
        retranslatePlaneCombo();
        // The entry chosen before the selector existed is shown.
        m_planeCombo->setCurrentIndex(m_entry);
    }
    return m_planeCombo;
}

void CADGraphPlaneSYS::retranslatePlaneCombo()
{
    if (!m_planeCombo)
        return;
    for (int i = 0; i < kPlaneSystems && i < m_planeCombo->count(); ++i)
        m_planeCombo->setItemText(i, tr("%1号平面系统").arg(i + 1));
}

void CADGraphPlaneSYS::selectEntry(int index)
{
    // Any index outside 0 to 4 becomes -1, which leaves the selector with no selection.
    m_entry = index >= 0 && index < kPlaneSystems ? index : -1;
    if (m_planeCombo)
        m_planeCombo->setCurrentIndex(m_entry);
}

QImage CADGraphPlaneSYS::previewImage(bool* ok)
{
    return reader.previewImage(ok);
}

void CADGraphPlaneSYS::showPlane()
{
    selectEntry(plane - 1);
}

void CADGraphPlaneSYS::setPlane(quint16 p)
{
    plane = qint16(p);
    selectEntry(plane - 1);
}

void CADGraphPlaneSYS::planeFromCombo()
{
    // Without a selector the stored entry is used; a cleared selection gives -1 and so plane 0.
    const int entry = m_planeCombo ? m_planeCombo->currentIndex() : m_entry;
    plane = qint16(entry + 1);
}

void CADGraphPlaneSYS::buildPath()
{
    if (pathBuilt)
        return;
    reader.buildEntityPath();
    pathBuilt = true;
}

QByteArray CADGraphPlaneSYS::recordBytes()
{
    buildPath();
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s << qint32(121);
    writeRecordFields(s, *this);
    return bytes;
}

void CADGraphPlaneSYS::on_isRecombinationStateChange(int)
{
    pathBuilt = false;
    emit messageThisComboBoxChange(this);
}

void writeGraphicPlane(QDataStream& s, const CADGraphPlaneSYS* graphic)
{
    QByteArray fields;
    QDataStream f(&fields, QIODevice::WriteOnly);
    f.setByteOrder(s.byteOrder());
    f.setVersion(s.version());
    writeRecordFields(f, *graphic);
    // The length counts its own 4 bytes: 60 bytes of fields give 64.
    s << qint32(fields.size() + 4);
    s.writeRawData(fields.constData(), int(fields.size()));
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void readGraphicPlane(QDataStream& s, CADGraphPlaneSYS* graphic)
{
    qint32 length = 0; // not relied on
    quint16 nameBytes = 0;
    s >> length >> nameBytes;
    // Example: a count of 7 reads 6 bytes, three characters.
    QByteArray units(nameBytes / 2 * 2, '\0'); // an odd last byte is not read
    s.readRawData(units.data(), int(units.size()));
    QString name(units.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        name[i] = QChar(quint16(quint8(units[2 * i]) << 8 | quint8(units[2 * i + 1])));
    // The stored name passes through graphicNameFromPath, so a path part or trailing .dxf in it is
    // stripped.
    graphic->reader.graphicNameFromPath(name);

    qint16 plane = 0;
    s >> plane;
    // setPlane also moves the selector to the plane's entry.
    graphic->setPlane(quint16(plane));
    readCompactOperand(s, graphic->speed);
    readCompactOperand(s, graphic->acceleration);
    readCompactOperand(s, graphic->deceleration);
    graphic->reader.readCadEntities(s);
}
