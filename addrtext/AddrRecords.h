// Records shared by the HMI design host and the address text libraries.
//
// Both records cross the C exports of libaddrstep.so, libalarmaddr.so and libanalogtext.so by
// value or by pointer. Their member order is the contract: a host compiles against this header
// with the same Qt 6 the libraries are built with (QString members make byte offsets depend on
// the Qt build, so offsets are not part of the contract).
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#define ADDRTEXT_EXPORT __attribute__((visibility("default")))

// One operand address as the host keeps it.
struct ADDR_RECORD
{
    quint8 kind = 0;              // 0: address of the panel itself; 1..3: PLC of connection 1..3
    quint8 extraBytes[3] = {0, 0, 0}; // host data, carried unchanged
    QString addressText;          // full address text, e.g. "1:D100"
    QString numberText;           // number part as typed, e.g. "100", "100.05", "1:20"
    QString registerName;         // register part, e.g. "D", "LW_BIT", "DBW"
    qint32 extraWord = 0;         // host data, carried unchanged
};

// The host's record of one PLC connection. The libraries read vendorName only.
struct CONNECTION_RECORD
{
    quint8 bytes[12] = {};
    quint16 words[5] = {};
    quint32 dword = 0;
    QString text1;
    QString vendorName;           // PLC maker as the host names it, e.g. "SIEMENS"
    QString text3;
    QString text4;
    QString text5;
    QString text6;
    QString text7;
    QStringList list1;
    QStringList list2;
};
