// The DXF drawing conversion and the PLC setting window's close.

#include "app/MainWindow.h"

#include <QFileInfo>
#include <QImage>

#include "app/QPLCSetting.h"
#include "common/PromptService.h"
#include "motion/CADGraphPlaneSYS.h"
#include "motion/ConvertedGraphicFile.h"

void MainWindow::PLCSettingClose()
{
    if (plcSettingWindow)
        plcSettingWindow->deleteLater(); // it may be the one emitting
    plcSettingWindow = nullptr;
}

void MainWindow::on_action_GraphTransform_triggered()
{
    lastDxfPath = PromptService::current()->openFileName(this, tr("转换文件"), lastDxfPath,
                                                         tr("*.dxf"));
    if (lastDxfPath.isEmpty())
        return;
    // The graphic stays outside the project and goes with the command.
    CADGraphPlaneSYS graphic;
    if (!graphic.reader.readDxfFile(lastDxfPath)) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("打开文件失败"), QMessageBox::Ok);
        return;
    }
    // The picture shows the drawing's own entities, before the path adds its joining lines.
    bool rendered = false;
    const QImage preview = graphic.previewImage(&rendered);
    if (!rendered) {
        showMessage(this, QMessageBox::Warning, QObject::tr("导出文件"), QObject::tr("图形生成失败"),
                    QMessageBox::Ok);
        return;
    }
    const QString target = convertedGraphicPath(lastDxfPath);
    if (QFileInfo::exists(target)
        && showMessage(this, QMessageBox::Warning, QObject::tr("导出文件"),
                       QObject::tr("文件已经存在，是否要覆盖"),
                       QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return;
    graphic.buildPath();
    QString error;
    if (!writeConvertedGraphicFile(target, convertedGraphicBytes(&graphic, preview), &error))
        showMessage(nullptr, QMessageBox::Warning, QObject::tr("读取文件"),
                    QObject::tr("无法读取文件%1:\n%2.").arg(target, error), QMessageBox::Ok);
}
