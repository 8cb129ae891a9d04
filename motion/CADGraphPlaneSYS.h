#pragma once
// One imported graphic of the project: the entities of a drawing (its reader, which also holds
// the graphic's name), the plane system the PLC draws it in, and the speed, acceleration and
// deceleration operands of the drawing motion. Its record is the one stream form of a graphic
// (project file, graphics download part, converted-graphic file).

#include "common/GraphIOElemVar.h"
#include "motion/CADReader.h"

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QObject>
#include <QPointer>

class QComboBox;

class CADGraphPlaneSYS : public QObject
{
    Q_OBJECT

public:
    explicit CADGraphPlaneSYS(QObject* parent = nullptr);
    // Deletes its plane selector unless a table took it (the table then owns it).
    ~CADGraphPlaneSYS() override;

    CADReader reader;
    bool pathBuilt = false;
    qint16 plane = 1; // plane system 1 to 5
    stGraphIOElemVar speed;
    stGraphIOElemVar acceleration;
    stGraphIOElemVar deceleration;

    const QString& name() const { return reader.name(); }

    // The selector "1号平面系统" to "5号平面系统", made without a parent on first use (so
    // graphics read from streams need no widgets); it shows entry plane - 1.
    QComboBox* planeCombo();
    // The plane selector's entries in the language now installed; the choice stays.
    void retranslatePlaneCombo();

    QImage previewImage(bool* ok = nullptr);
    // Selects entry plane - 1 (none when the plane lies outside 1 to 5).
    void showPlane();
    void setPlane(quint16 plane);
    // Takes the plane from the selector: its selected entry + 1.
    void planeFromCombo();
    // Builds the entity path the first time only.
    void buildPath();
    // The record as writeGraphicPlane writes it after building the path, big-endian, with the
    // placeholder 121 in its length field; its size is the record's length.
    QByteArray recordBytes();

signals:
    void messageThisComboBoxChange(CADGraphPlaneSYS* graphic);

public slots:
    // Asks for the path to be built again and tells who listens.
    void on_isRecombinationStateChange(int);

private:
    void selectEntry(int index);

    QPointer<QComboBox> m_planeCombo;
    int m_entry = 0; // the selector's entry while it does not exist yet
};

// The graphic record: i32 length (counting itself), the name as UTF-16 units high byte first
// behind its 16-bit byte count, i16 plane, the three operands (16-bit kind, i32 number) and
// the entity list. Writing does not build the path; the stream is left at single precision.
void writeGraphicPlane(QDataStream& s, const CADGraphPlaneSYS* graphic);
// Reads a record into a new graphic (as constructed). The length is not checked; a short
// stream leaves zeros and a damaged count marks the stream corrupt.
void readGraphicPlane(QDataStream& s, CADGraphPlaneSYS* graphic);
