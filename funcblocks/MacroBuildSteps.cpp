/*
 * Lays out a build's toolchain calls as data. StepBuilder keeps each word twice: once as make.bat
 * shows it, with the data root in double quotes and the program as an .exe under
 * macro/compiler/bin, and once as the runner passes it. macroBuildPlan chains builders into the
 * per-block compiles, the plc.c build, the relink and objcopy, and makeBatText joins each step's
 * script words into one line.
 */
#include "funcblocks/MacroBuildSteps.h"

namespace {

// Builds one step word by word. A path word is the data root in double quotes with a tail, as
// the script writes it ("-o" may stand glued before it); its argument is the same without the
// quotes.
class StepBuilder
{
public:
    StepBuilder(const QString &dataRoot, const QString &tool) : m_root(dataRoot)
    {
        m_step.tool = tool;
        // The script shows a Windows program path, while tool keeps the bare name that the runner
        // looks up. arguments never holds the program.
        m_step.scriptWords << QStringLiteral("\"%1\"/macro/compiler/bin/%2.exe").arg(m_root, tool);
    }

    StepBuilder &word(const QString &text)
    {
        m_step.scriptWords << text;
        m_step.arguments << text;
        return *this;
    }

    StepBuilder &path(const QString &tail, const QString &glued = QString())
    {
        // With root "/d", tail "/macro/temp/A.o" and glued "-o", the script word is
        // -o"/d"/macro/temp/A.o and the argument is -o/d/macro/temp/A.o.
        m_step.scriptWords << glued + QLatin1Char('"') + m_root + QLatin1Char('"') + tail;
        m_step.arguments << glued + m_root + tail;
        return *this;
    }

    StepBuilder &errorsToFile()
    {
        m_step.errorsToFile = true;
        return *this;
    }

    MacroBuildStep step() const { return m_step; }

private:
    QString m_root;
    MacroBuildStep m_step;
};

// The leading slash joins the data root and the trailing one joins the file name.
const QString kTemp = QStringLiteral("/macro/temp/");

} // namespace

QString MacroBuildPlan::makeBatText() const
{
    // With root "/d" this word reads "/d"/macro/temp/error.txt, the same file as plan.errorFile.
    const QString errorWord = QStringLiteral("\"%1\"%2error.txt").arg(dataRoot, kTemp);
    QString text;
    for (int i = 0; i < steps.size(); ++i) {
        const MacroBuildStep &step = steps.at(i);
        text += step.scriptWords.join(QLatin1Char(' '));
        if (step.errorsToFile)
            text += QStringLiteral(" 2>> ") + errorWord;
        // Lines are separated by CR LF and the last ends in LF. A plan with no steps gives an
        // empty text.
        text += i + 1 < steps.size() ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    return text;
}

MacroBuildPlan macroBuildPlan(const QString &dataRoot, const QStringList &blockNames,
                              const QString &imageBaseName)
{
    MacroBuildPlan plan;
    plan.dataRoot = dataRoot;
    plan.errorFile = dataRoot + kTemp + QStringLiteral("error.txt");
    const QString gcc = QStringLiteral("arm-none-eabi-gcc");

    // One compile per name, in the order given, with no error redirection.
    for (const QString &name : blockNames)
        plan.steps << StepBuilder(dataRoot, gcc)
                          .word(QStringLiteral("-c"))
                          .word(QStringLiteral("-Wall"))
                          .word(QStringLiteral("-fpic"))
                          .path(kTemp + name + QStringLiteral(".c"))
                          .word(QStringLiteral("-mcpu=cortex-m3"))
                          .word(QStringLiteral("-mthumb"))
                          .path(kTemp + name + QStringLiteral(".o"), QStringLiteral("-o"))
                          .word(QStringLiteral("-lm"))
                          .step();

    // Compiles and links plc.c in one call against plc.ld, without start files, and the linked
    // result is named plc.o. Only this step and the relink set errorsToFile.
    plan.steps << StepBuilder(dataRoot, gcc)
                      .word(QStringLiteral("-mcpu=cortex-m3"))
                      .word(QStringLiteral("-mthumb"))
                      .path(kTemp + QStringLiteral("plc.c"))
                      .word(QStringLiteral("-Os"))
                      .word(QStringLiteral("-Wall"))
                      .word(QStringLiteral("-nostartfiles"))
                      .word(QStringLiteral("-T"))
                      .path(kTemp + QStringLiteral("plc.ld"))
                      .word(QStringLiteral("-o"))
                      .path(kTemp + QStringLiteral("plc.o"))
                      .word(QStringLiteral("-lm"))
                      .errorsToFile()
                      .step();

    // plc.o is already linked by the script; binutils refuses an executable as link input, so
    // the relink step takes plc.o as plc.out (make.bat keeps the line as its record).
    MacroBuildStep relink = StepBuilder(dataRoot, QStringLiteral("arm-none-eabi-ld"))
                                .word(QStringLiteral("-T"))
                                .path(kTemp + QStringLiteral("plc.ld"))
                                .word(QStringLiteral("-o"))
                                .path(kTemp + QStringLiteral("plc.out"))
                                .path(kTemp + QStringLiteral("plc.o"))
                                .errorsToFile()
                                .step();
    // The runner copies plc.o to plc.out for this step instead of starting ld, while its script
    // words stay for make.bat.
    relink.kind = MacroBuildStep::TakeInputAsOutput;
    relink.input = dataRoot + kTemp + QStringLiteral("plc.o");
    relink.output = dataRoot + kTemp + QStringLiteral("plc.out");
    plan.steps << relink;

    // Writes the raw binary image to macro/bin under the base name, the same path that
    // macroImagePath builds.
    plan.steps << StepBuilder(dataRoot, QStringLiteral("arm-none-eabi-objcopy"))
                      .word(QStringLiteral("-Obinary"))
                      .path(kTemp + QStringLiteral("plc.out"))
                      .path(QStringLiteral("/macro/bin/") + imageBaseName + QStringLiteral(".bin"))
                      .step();
    return plan;
}
