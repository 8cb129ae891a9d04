#pragma once
// Initial values of a window of D registers, downloaded with the program.

#include <QByteArray>
#include <QtGlobal>

struct ElemInitData
{
    static constexpr int kRegisterLimit = 8000; // start + count never exceeds this

    quint16 reserved1 = 0;    // two words of the record that are never stored
    quint16 reserved2 = 0;
    quint16 startAddress = 0; // first register Dn of the window, 0..7999
    quint16 wordCount = 0;    // registers in the window, 0..8000
    // Image of the D registers counted from D0, low byte first. It may end before the window
    // (missing bytes read as 0) or reach beyond it; moving the window keeps every byte.
    QByteArray values;

    // The window limits: start <= 7999, count <= 8000, start + count <= 8000.
    static bool isValidWindow(int start, int count)
    {
        return start >= 0 && start < kRegisterLimit && count >= 0 && count <= kRegisterLimit
            && start + count <= kRegisterLimit;
    }
};
