#pragma once
// The config.ini of a test data root: one section per PLC model with its memory sizes and
// retentive areas, as the model memory reader and the simulator's project check read them.

#include <QDir>
#include <QList>
#include <QSaveFile>
#include <QString>

#include "common/PlcModels.h"

namespace ladder_test {

// The retentive areas (first and last address) and the D area size written for every model.
struct ModelAreas
{
    int mBegin = 500, mEnd = 999;
    int dBegin = 4000, dEnd = 6031;
    int sBegin = 600, sEnd = 999;
    int cBegin = 100, cEnd = 199;
    int dSize = 8192;
};

inline bool writeModelConfig(const QString &dir, const QList<int> &modelCodes,
                             const ModelAreas &a = ModelAreas())
{
    QString text;
    for (int code : modelCodes) {
        text += QStringLiteral(
            "[%1]\nX_SIZE=128\nY_SIZE=128\nM_SIZE=8192\nS_SIZE=1024\nD_SIZE=%2\nC_SIZE=256\n"
            "T_SIZE=256\nAI_SIZE=8\nAO_SIZE=4\nMKPT_BEG=%3\nMKPT_END=%4\nDKPT_BEG=%5\nDKPT_END=%6\n"
            "SKPT_BEG=%7\nSKPT_END=%8\nC16KPT_BEG=%9\nC16KPT_END=%10\nC32KPT_BEG=220\n"
            "C32KPT_END=255\nCPUID=0\nEXPAND=true\n")
            .arg(modelNameFromCode(code)).arg(a.dSize).arg(a.mBegin).arg(a.mEnd)
            .arg(a.dBegin).arg(a.dEnd).arg(a.sBegin).arg(a.sEnd).arg(a.cBegin).arg(a.cEnd);
    }
    QSaveFile file(QDir(dir).filePath(QStringLiteral("config.ini")));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0 && file.commit();
}

} // namespace ladder_test
