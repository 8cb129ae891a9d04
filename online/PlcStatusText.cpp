/*
 * Classifies a link thread's answer text for the PLC status dialog. The order of the tests decides
 * the row.
 */
#include "online/PlcStatusText.h"

#include <QCoreApplication>

namespace {

PlcStatusAnswer labelled(PlcStatusAnswer::Row row, const QString &label)
{
    PlcStatusAnswer a;
    a.row = row;
    a.setsLabel = true;
    a.label = label;
    return a;
}

} // namespace

PlcStatusAnswer classifyPlcStatusText(const QString &text)
{
    // "WORK" is never translated, while the stand-alone STOP test and the success test use
    // translated words.
    const QString work = QStringLiteral("WORK");
    const QString stop = QCoreApplication::translate("QPLCStatusChangeDlg", "STOP");
    const QString success = QCoreApplication::translate("QPLCStatusChangeDlg", "success");

    // An empty text gives row Empty with no label change.
    PlcStatusAnswer nothing;
    if (text.isEmpty())
        return nothing;
    // Tested first because such a text also contains "WORK" and would otherwise read as Run: "STOP
    // WORK" gives SwitchAtStop.
    if (text.contains(QStringLiteral("STOP")) && text.contains(work))
        return labelled(PlcStatusAnswer::SwitchAtStop,
                        QCoreApplication::translate("QPLCStatusChangeDlg",
                                                    "拨码开关处于OFF,无法置位"));
    if (text.contains(work))
        return labelled(PlcStatusAnswer::Run, QStringLiteral("RUN"));
    if (text.contains(stop))
        return labelled(PlcStatusAnswer::Stop, QStringLiteral("STOP"));
    // Success needs the whole text to be equal; any other text falls through to Failure.
    if (text == success) {
        nothing.row = PlcStatusAnswer::Success;
        return nothing;
    }
    return labelled(PlcStatusAnswer::Failure, QString());
}
