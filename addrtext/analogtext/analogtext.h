// Public interface of libanalogtext.so: address texts of the host's analog-alarm table.
#pragma once

#include "AddrRecords.h"

#include <QAbstractItemModel>
#include <QMap>
#include <QVector>

// Writes the address of every group of four rows as the vertical header text of the group's
// first row (and "" to the other three), starting at *record and stepping by the data format
// that rowFormats holds for each group (key: first row + 1).
extern "C" ADDRTEXT_EXPORT void Settext1(QAbstractItemModel* model, QVector<CONNECTION_RECORD>* connections,
                                         ADDR_RECORD* record, QMap<int, int>* rowFormats, int rowCount);

using Settext1Function = void (*)(QAbstractItemModel*, QVector<CONNECTION_RECORD>*, ADDR_RECORD*,
                                  QMap<int, int>*, int);

class ADDRTEXT_EXPORT AnalogText
{
public:
    AnalogText();
};
