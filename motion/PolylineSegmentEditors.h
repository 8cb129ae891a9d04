#pragma once
// The two panels that edit one polyline segment: a straight line and a circular arc. Their
// hosts (the polyline dialog, the segment view, the line and arc dialogs) set the unit, fill
// the panel of the current segment, show the D registers of its fields while the data are
// mapped, and collect the checked values back into a record.

#include "motion/PolylineSegment.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class Ui_ZelPulseArcOfPolyline;
class Ui_ZelPulseLineOfPolyline;
class Ui_SegmentEditorCommon;

class ZelPulseLineOfPolyline : public QWidget
{
    Q_OBJECT
public:
    explicit ZelPulseLineOfPolyline(QWidget* parent = nullptr);
    ~ZelPulseLineOfPolyline() override;

    // Shows the record; number (1-based) titles the group "n. 直线", 0 keeps the title.
    void fillFromSegment(const stPolylineSegment& segment, int number);
    // Unit labels ("mm" or "pls", the speed with "/s"); constants are floats exactly for "mm".
    void setUnit(const QString& unit);
    // Captions with the D registers of each field counted from start + wordOffset, or plain.
    void showAddressLabels(const stGraphIOElemVar& start, int wordOffset, bool show);
    // Checks the fields and writes them into the record; false after the first refused field
    // (its text selected, one warning shown).
    bool collectSegment(stPolylineSegment& segment);

    int unitIsPulse = 0;

private:
    Ui_ZelPulseLineOfPolyline* ui;
};

class ZelPulseArcOfPolyline : public QWidget
{
    Q_OBJECT
public:
    explicit ZelPulseArcOfPolyline(QWidget* parent = nullptr);
    ~ZelPulseArcOfPolyline() override;

    void fillFromSegment(const stPolylineSegment& segment, int number);
    void setUnit(const QString& unit);
    void showAddressLabels(const stGraphIOElemVar& start, int wordOffset, bool show);
    bool collectSegment(stPolylineSegment& segment);

    int unitIsPulse = 0;
    quint8 loadedArcType = 0;

signals:
    // The change of the arc's D-register words (11 by radius, 13 through a middle point)
    // against the record last filled in: -2, 0 or +2.
    void CircleTypeChange(int delta);

private slots:
    void on_comboBox_3_currentIndexChanged(int index);

private:
    void useTwoPointLabels(bool on);

    Ui_ZelPulseArcOfPolyline* ui;
};

// Both panels' common steps, on the widgets the two forms share.
namespace segment_editor {
void fillCommon(Ui_SegmentEditorCommon& ui, const stPolylineSegment& segment);
void setUnitLabels(Ui_SegmentEditorCommon& ui, const QString& unit);
// One field: parsed into op with isFloat; refused unless it gives a D register or a K
// constant, with the text selected and the warning shown over host.
bool collectField(QWidget* host, QLineEdit* edit, stGraphIOElemVar& op, bool isFloat,
                  const QString& failure);
bool collectField(QWidget* host, QLineEdit* edit, stCompactOperand& op, bool isFloat,
                  const QString& failure);
// A caption: the (translated) base text, and with show "\n(" the registers ")".
void setAddressCaption(QLabel* label, const QString& base, const stGraphIOElemVar& start,
                       int wordOffset, std::initializer_list<int> words, bool show);
} // namespace segment_editor
