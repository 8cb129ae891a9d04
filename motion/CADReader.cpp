/*
 * Owns the drawing's entities as raw pointers in m_entities and deletes them in the destructor.
 * Every add goes through append, which keeps only entities with finite values. The DXF reader
 * calls back into the add methods, and readCadEntities rebuilds the list from a record, chaining
 * each entity's start to the end of the one before.
 */
#include "motion/CADReader.h"

#include "common/StreamChecks.h"
#include "motion/DxfDrawingReader.h"

#include <QFile>

CADReader::~CADReader()
{
    qDeleteAll(m_entities);
}

void CADReader::append(std::unique_ptr<MyData> e)
{
    // Ownership passes to the list only when kept; a rejected entity is freed when e goes out of
    // scope.
    if (e->isFinite())
        m_entities.append(e.release());
}

void CADReader::addLine(const CadLine& line)
{
    append(std::make_unique<MyLineData>(line));
}

void CADReader::addArc(const CadArc& arc)
{
    append(std::make_unique<MyArcData>(arc));
}

void CADReader::addCircle(const CadCircle& circle)
{
    append(std::make_unique<MyCircleData>(circle));
}

void CADReader::addSpline(const CadSpline& spline)
{
    if (MySplineData::canTake(spline))
        append(std::make_unique<MySplineData>(spline));
}

bool CADReader::readDxfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A read error after a successful open fails before any parsing.
    if (file.error() != QFileDevice::NoError)
        return false;
    if (!readDxfBytes(bytes))
        return false;
    graphicNameFromPath(path);
    return true;
}

bool CADReader::readDxfBytes(const QByteArray& bytes)
{
    return readDxfDrawing(bytes, *this);
}

void CADReader::graphicNameFromPath(const QString& text)
{
    QString name = text;
    // Both separators are handled by turning every slash into a backslash first.
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.endsWith(QLatin1String(".dxf"), Qt::CaseSensitive))
        name.chop(4);
    m_name = name;
}

void CADReader::writeCadEntities(QDataStream& s) const
{
    // Floats go out in single precision; the reader sets the same before reading.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s << qint32(m_entities.size());
    for (const MyData* e : m_entities)
        e->write(s);
}

void CADReader::readCadEntities(QDataStream& s)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    qint32 count = 0;
    s >> count;
    // Every record takes at least its kind byte.
    if (!streamCanHold(s, count, 1))
        return;
    const MyData* before = nullptr;
    for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        std::unique_ptr<MyData> e = readCadEntity(s);
        // An entity that cannot be made is skipped and does not join the chain.
        if (!e)
            continue;
        if (before) {
            // The stored start is overwritten by the previous end, so the path stays continuous.
            e->startX = before->endX;
            e->startY = before->endY;
        }
        before = e.get();
        m_entities.append(e.release());
    }
}
