#pragma once
// A host link that takes every message and sends nothing: for suites that drive the main
// window without a host program on the other end.

#include <QByteArray>

#include "app/HostLinkWriter.h"

namespace ladder_test {

class NullHost : public HostLinkWriter
{
public:
    void write(const QByteArray &) override {}
    bool drain(int) override { return true; }
};

} // namespace ladder_test
