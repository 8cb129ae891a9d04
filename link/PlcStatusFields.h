#pragma once
// The three PLC status texts of the main window's status bar, made from the fixed head of
// every monitor list: D8175 scan time (0.1 ms units), M8175 run state, D8176 error code. Value
// bytes arrive high byte first.

#include <QMap>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

struct PlcStatusTexts
{
    QString scanTime;
    QString runState;
    QString error;
};

// "<0.1ms" for 0, else the value / 10 with up to 6 significant digits and "ms".
QString scanTimeText(quint16 tenthsOfMs);
// The texts `values` give; a text whose entry is missing, of another operand, too short or
// (run state) neither 0 nor 1 keeps its value in `last`. Fewer than three values: `last`.
PlcStatusTexts plcStatusTexts(const QVector<stGraphIOElemVar> &values, const PlcStatusTexts &last,
                              const QMap<quint16, QString> &errorMessages);
// The write that clears the PLC's error register: D8176, two zero bytes.
stGraphIOElemVar plcErrorClearWrite();
