/*
 * Hosts four pages in one box and shows the page whose list row is current. Every page shares the
 * record by reference. savedSettings, a copy taken when the dialog is built, lets reject put back
 * whatever the pages wrote. OK saves the pages in list order and stops at the first one that
 * refuses.
 */
#include "settings/QParameterSetting.h"

#include "app/HelpTopic.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "project/ProjectModified.h"
#include "settings/QANALOGSETTING.h"
#include "settings/QCOMMUNICATIONSETTING.h"
#include "settings/QFILTERINGSETTING.h"
#include "settings/QKEEPSETTING.h"
#include "ui_QParameterSetting.h"

QParameterSetting::QParameterSetting(QWidget *parent, PlcSettings &settings)
    : QDialog(parent), savedSettings(settings), ui(new Ui::QParameterSetting),
      m_settings(settings)
{
    ui->setupUi(this);
    setFixedSize(688, 514);
    QPalette background = palette();
    background.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    setPalette(background);
    buildPages();
    // The first row, matching the only page buildPages leaves visible.
    ui->listWidget->setCurrentRow(0);
    onLanguageChange(this, [this] {
        ui->retranslateUi(this);
        const QStringList names = pageNames();
        for (int i = 0; i < names.size() && i < ui->listWidget->count(); ++i)
            ui->listWidget->item(i)->setText(names.at(i));
        const QListWidgetItem *current = ui->listWidget->currentItem();
        ui->groupBox_9->setTitle(current ? current->text() : QString());
    });
}

QStringList QParameterSetting::pageNames()
{
    return {tr("通信参数设置"), tr("滤波设置"), tr("保持区设置"), tr("模拟量设置")};
}

QParameterSetting::~QParameterSetting()
{
    delete ui;
}

void QParameterSetting::buildPages()
{
    ui->listWidget->clear();
    pages.clear();
    communicationPage = new QCOMMUNICATIONSETTING(ui->groupBox_9, m_settings);
    filterPage = new QFILTERINGSETTING(ui->groupBox_9, m_settings);
    keepPage = new QKEEPSETTING(ui->groupBox_9, m_settings);
    analogPage = new QANALOGSETTING(ui->groupBox_9, m_settings);
    pages << communicationPage << filterPage << keepPage << analogPage;
    // Each page at the top of the box, above the box's closing spacer.
    for (QWidget *page : std::as_const(pages)) {
        // count() - 1 puts each page in front of the last layout item, the closing spacer.
        ui->pageLayout->insertWidget(ui->pageLayout->count() - 1, page);
        page->setVisible(page == communicationPage);
    }
    ui->listWidget->addItems(pageNames());
}

void QParameterSetting::on_listWidget_currentRowChanged(int row)
{
    for (QWidget *page : std::as_const(pages))
        page->hide();
    // All pages are hidden first, so at most one shows, and a row of -1 leaves none.
    if (row >= 0 && row < pages.size())
        pages.at(row)->show();
    const QListWidgetItem *current = ui->listWidget->currentItem();
    ui->groupBox_9->setTitle(current ? current->text() : QString());
}

void QParameterSetting::on_ptn_over_clicked()
{
    // Pages saved before a refusing one keep their writes; the dialog then shows that page.
    int refused = -1;
    // A refusing page's index is also its list row, so setCurrentRow(refused) brings that page up.
    if (!communicationPage->saveSettings())
        refused = 0;
    else if (!filterPage->saveSettings())
        refused = 1;
    else if (!keepPage->saveSettings())
        refused = 2;
    else if (!analogPage->saveSettings())
        refused = 3;
    if (refused >= 0) {
        ui->listWidget->setCurrentRow(refused);
        return;
    }
    accept();
}

void QParameterSetting::on_ptn_cancel_clicked()
{
    reject();
}

void QParameterSetting::reject()
{
    // The whole record, so the direct writes of every page, defaults included, are undone.
    m_settings = savedSettings;
    QDialog::reject();
}

void QParameterSetting::on_ptn_help_clicked()
{
    openHelpTopic(QStringLiteral("::/PlcParameterSetting.htm"), this);
}

int runPlcParameterDialog(QWidget *parent)
{
    // The dialog works on g_plcSettings, the constructor's default record.
    QParameterSetting dialog(parent);
    return runDialog(&dialog);
}

void editPlcParameters(QWidget *parent)
{
    runPlcParameterDialog(parent);
    // Runs whatever the result, even after Cancel.
    markProjectModified();
}
