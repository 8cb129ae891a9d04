#include "support/LadderFixture.h"

#include <QFont>

#include "app/AddrCheckBinder.h"
#include "common/CellMetrics.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"

namespace ladder_test {

void pinFonts()
{
    const QString cjk = QStringLiteral("WenQuanYi Micro Hei");
    QFont::insertSubstitution(QStringLiteral("宋体"), cjk);
    QFont::insertSubstitution(QStringLiteral("楷体"), cjk);
    QFont::insertSubstitution(QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(QStringLiteral("system"), QStringLiteral("DejaVu Sans"));
}

void resetLadderState()
{
    pinFonts();
    initDisplayDefaults();
    setZoomScale(1.0f);
    resetLadderGlobals();
}

void setNetworkCount(ZelPLCLadder *program, int count)
{
    while (program->networkCount < count && program->appendNetwork()) {
    }
    while (program->networkCount > count) {
        LadNetworkNode *last = program->networks().last();
        if (!program->removeNetwork(last))
            break;
        delete last;
    }
}

bool bindAddressLibrary(QString *error)
{
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    int bound = 0;
    if (!bin.isEmpty() && bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so"), &bound))
        return true;
    if (error)
        *error = QStringLiteral("libaddrcheck.so from \"%1\": %2 entry points bound").arg(bin).arg(bound);
    return false;
}

} // namespace ladder_test
