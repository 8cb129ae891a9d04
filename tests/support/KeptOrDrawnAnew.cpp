/*
 * Builds two copies of the same programs from network texts and compiles them in two rounds. One
 * copy keeps its drawn networks; the other draws every network anew. Each round compares the
 * compile results, the global code image, the instruction list texts and the program stream bytes,
 * returning the first difference.
 */
#include "support/KeptOrDrawnAnew.h"

#include <QDataStream>
#include <QIODevice>
#include <QScopeGuard>

#include <memory>
#include <vector>

#include "ladder/CodeImage.h"
#include "ladder/LadderCompile.h"
#include "ladder/LadderStream.h"
#include "ladder/NetworkText.h"
#include "ladder/ProgramRegistry.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/ZelPLCLadder.h"
#include "support/InstructionText.h"

namespace ladder_test {

namespace {

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;

// Little-endian stream bytes of a program, compared byte for byte.
QByteArray streamOf(ZelPLCLadder *p)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << p;
    return b;
}

std::vector<ProgramPtr> programsOf(const QVector<ProgramTexts> &texts, QString *error)
{
    std::vector<ProgramPtr> programs;
    for (const ProgramTexts &t : texts) {
        programs.emplace_back(new ZelPLCLadder(nullptr, PLCPRG_TYPE_E(t.kind), t.number));
        // After a text fails, later programs are still created but left empty, and error keeps the
        // first fault.
        if (error->isEmpty())
            setProgramText(programs.back().get(), t.networks, error);
    }
    return programs;
}

QVector<ZelPLCLadder *> pointers(const std::vector<ProgramPtr> &programs)
{
    QVector<ZelPLCLadder *> list;
    for (const ProgramPtr &p : programs)
        list.append(p.get());
    return list;
}

} // namespace

QString keptDiffersFromDrawnAnew(const QVector<ProgramTexts> &programs)
{
    QString error;
    const std::vector<ProgramPtr> kept = programsOf(programs, &error);
    // The second copy is filled only if the first gave no error, because both calls share error.
    const std::vector<ProgramPtr> anew = programsOf(programs, &error);
    if (!error.isEmpty())
        return error;
    // Keeping is switched back on at every return.
    const auto keepAgain = qScopeGuard([] { setKeepDrawnNetworks(true); });
    // The second round compiles programs that were already compiled once.
    for (const char *round : {"first compile", "next compile"}) {
        setKeepDrawnNetworks(true);
        const int keptCode = compileLadders(pointers(kept)).code;
        // The next compile overwrites g_codeImage, so the kept copy's image is taken first.
        const stCodeImage keptImage = g_codeImage;
        setKeepDrawnNetworks(false);
        const int anewCode = compileLadders(pointers(anew)).code;
        const QString at = QString::fromLatin1(round);
        if (keptCode != int(SYNTAX_OK) || anewCode != int(SYNTAX_OK))
            return at + QStringLiteral(": compile results %1 and %2").arg(keptCode).arg(anewCode);
        if (!(keptImage == g_codeImage))
            return at + QStringLiteral(": code image");
        for (size_t i = 0; i < kept.size(); ++i) {
            const QString k = instructionListText(kept[i]->instructionList);
            const QString a = instructionListText(anew[i]->instructionList);
            if (k != a)
                return at + QStringLiteral(": program %1 list\n%2\nagainst\n%3").arg(i).arg(k, a);
            if (streamOf(kept[i].get()) != streamOf(anew[i].get()))
                return at + QStringLiteral(": program %1 stream bytes; kept\n%2\nanew\n%3")
                                .arg(i).arg(programText(kept[i].get()), programText(anew[i].get()));
        }
    }
    return QString();
}

QString keptDiffersFromDrawnAnew(const QStringList &networks)
{
    // One main program numbered as its kind's next, with its networks parted by blank lines.
    return keptDiffersFromDrawnAnew(
        {{PLCPRG_MAIN, PROGRAM_NUMBER_NEXT, networks.join(QStringLiteral("\n\n"))}});
}

} // namespace ladder_test
