#pragma once
// What the pulse-output monitor offers for each pulse-output instruction (codes 10500 to
// 10549): which of its three groups show, their labels, the operand each field serves and the
// range of a 16-bit value.

#include <QString>

struct PulseOutputRow
{
    // Fields of the row, in the order they are written.
    enum Field { Rate, Scale, Second };

    bool showRate = false;     // groupBox with `label` and `nOutRate`
    bool showScale = false;    // groupBox_2 with `nScale`
    bool showSecond = false;   // groupBox_3 with `label_3` and `nOutRate_2`
    QString rateLabel;         // replaces `label`; empty: the form's text stays
    QString secondLabel;       // replaces `label_3`
    int rateOperand = -1;      // 0-based operand index of each field; -1 none
    int scaleOperand = -1;
    int secondOperand = -1;
    bool unsignedRange = true; // a 16-bit value within 0 to 65535, else -32768 to 32767
    bool startAddress = false; // the field stays empty and editable even for a constant
    bool noParameters = false; // only the prompt shows; nothing can be written
};

// The row of an instruction code; codes without parameters (and any other code) give the
// no-parameter row.
PulseOutputRow pulseOutputRow(int code);
