/*
 * Test set-up for the ladder suites: maps missing font families, resets global display and model
 * state, binds the address library from the directory named by LADDER_BIN_DIR, and builds a main
 * program from network texts.
 */
#include "support/LadderFixture.h"

#include <QFont>

#include "common/AddrCheckBinder.h"
#include "common/CellMetrics.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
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

bool bindAddressLibrary(QString *error)
{
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    // When LADDER_BIN_DIR is unset no bind is tried, and the message reports 0 entry points bound.
    int bound = 0;
    if (!bin.isEmpty() && bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so"), &bound))
        return true;
    if (error)
        *error = QStringLiteral("libaddrcheck.so from \"%1\": %2 entry points bound").arg(bin).arg(bound);
    return false;
}

QString rowsText(const QStringList &rows)
{
    return rows.join(QLatin1Char('\n'));
}

std::unique_ptr<ZelPLCLadder> programOf(const QStringList &networks, QString *error)
{
    std::unique_ptr<ZelPLCLadder> p(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
    QString reason;
    // Networks are separated by a blank line. The program is returned even when its text is
    // refused; the reason goes to error if one is given, else to a warning.
    if (!setProgramText(p.get(), networks.join(QStringLiteral("\n\n")), &reason) && !error)
        qWarning("%s", qPrintable(reason));
    if (error)
        *error = reason;
    return p;
}

} // namespace ladder_test
