/*
 * Collects a new project's PLC model and, when the box is ticked, its name and folder, then
 * announces them with okBtnClicked. The model list comes from modelNameList and opens on a
 * preferred entry when the list has it. The OK step checks the name only for a ticked box;
 * otherwise it hands over a default name and an empty folder. The global model code is set before
 * the signal and put back afterwards if the dialog is still visible. A receiver that creates the
 * project must therefore close the dialog for the new model to stay.
 */
#include "app/QNewProject.h"

#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "ui_QNewProject.h"

#include <QDir>
#include <QKeyEvent>
#include <QPalette>

namespace {
// Matched by exact, case-sensitive text; if the list lacks it, the combo keeps whatever entry it
// already shows.
const char *const kPreferredModel = "JMx_32MT_A";
} // namespace

QNewProject::QNewProject(QWidget *parent) : QWidget(parent), ui(new Ui_QNewProject)
{
    ui->setupUi(this);
    // The home folder stands where the drive root would on Windows.
    ui->sProjectPath->setText(folderText(QDir::homePath()));
    ui->sProjectPath->setReadOnly(true);
    // Light blue window background; autoFillBackground makes the widget paint it itself.
    QPalette look = palette();
    look.setBrush(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    setPalette(look);
    setAutoFillBackground(true);
    // Starts with the name, folder and browse controls disabled, as for a clear box.
    on_checkBox_clicked(false);
    ui->sPLCModelIndex->addItems(modelNameList());
    const int preferred = ui->sPLCModelIndex->findText(QLatin1String(kPreferredModel),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (preferred >= 0)
        ui->sPLCModelIndex->setCurrentIndex(preferred);
    connect(ui->okBtn, &QPushButton::clicked, this, &QNewProject::clickedOkBtn);
}

QNewProject::~QNewProject()
{
    delete ui;
}

QString QNewProject::forbiddenNameCharacters()
{
    // Checked one character at a time against the name, so any single occurrence of one of these
    // is enough to refuse it.
    return QStringLiteral("*?:<|>\"\\/");
}

QString QNewProject::folderText(const QString &chosen)
{
    // Example: "/home/me" becomes "/home/me/", while "/home/me/" is left as it is, so at most one
    // slash is ever added.
    QString folder = QDir::fromNativeSeparators(chosen);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void QNewProject::on_checkBox_clicked(bool checked)
{
    ui->sProjectPath->setEnabled(checked);
    ui->sProjectName->setEnabled(checked);
    ui->viewButton->setEnabled(checked);
}

void QNewProject::on_viewButton_clicked()
{
    // An empty result leaves both the field and browsedPath unchanged.
    const QString chosen =
        PromptService::current()->existingDirectory(this, QString(), QStringLiteral("/home"));
    if (chosen.isEmpty())
        return;
    browsedPath = folderText(chosen);
    ui->sProjectPath->setText(browsedPath);
}

void QNewProject::clickedOkBtn()
{
    if (ui->checkBox->isChecked()) {
        projectName = ui->sProjectName->text();
        projectPath = ui->sProjectPath->text();
        const QString forbidden = forbiddenNameCharacters();
        // The forbidden-character test runs before the emptiness test, so a bad name warns with
        // the dialog as parent.
        for (const QChar c : std::as_const(projectName)) {
            if (forbidden.contains(c)) {
                showMessage(this, QMessageBox::Warning, tr("警告"),
                            tr("文件名不能包含下列任意字符：*?:<>\"|\\/"), QMessageBox::Ok);
                return;
            }
        }
        // The folder field is read-only, so it holds either the home folder set at start or the
        // last folder browsed to.
        if (projectName.isEmpty() || projectPath.isEmpty()) {
            showMessage(nullptr, QMessageBox::Warning, tr("警告"), tr("文件名称和存储路径不能为空"),
                        QMessageBox::Ok);
            return;
        }
    } else {
        // For a clear box the translated default name and an empty folder pass without any check.
        projectName = tr("工程项目");
        projectPath.clear();
    }
    // The chosen model counts only once the main window made the project (it then closes
    // the dialog); otherwise the open project keeps its own.
    const qint32 previousModel = g_plcModelCode;
    g_plcModelCode = modelCodeFromName(ui->sPLCModelIndex->currentText());
    emit okBtnClicked(projectName, projectPath);
    // Example: with code 5 open and a model of code 7 chosen, the global stays 7 if a receiver
    // closed the dialog during the signal, and returns to 5 otherwise.
    if (isVisible())
        g_plcModelCode = previousModel;
}

void QNewProject::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad Enter both run the OK step. The base handler is never called, so no
    // key goes on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        clickedOkBtn();
}
