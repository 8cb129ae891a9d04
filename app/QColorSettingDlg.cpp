/*
 * A settings dialog that edits the global colours, fonts, auto-save, project-info and zoom
 * settings in place and repaints the current program after each pick. Each non-spontaneous show
 * fills the controls from the globals and takes a snapshot of them. reject() writes that snapshot
 * back. OK copies the swatches and boxes into the globals, restarts or stops the main window's
 * auto-save timer and applies the chosen zoom.
 */
#include "app/LanguageFollower.h"
#include "app/QColorSettingDlg.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QTimer>

#include <cmath>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "project/ProjectGlobals.h"
#include "ui_QColorSettingDlg.h"

namespace {

constexpr int kMinFontSize = 6;
constexpr int kZoomEntries = 10; // "60%" .. "150%" in steps of 10

// With no main window, only the global scale is set.
void applyZoom(float zoom)
{
    if (g_mainWindow)
        g_mainWindow->applyZoom(zoom);
    else
        setZoomScale(zoom);
}

} // namespace

QColorSettingDlg::QColorSettingDlg(QWidget *parent)
    : QDialog(parent), ui(new Ui_QColorSettingDlg)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setCloseButtonOnly(this);
    setFixedSize(size());
    setDialogBackground(this);
    ui->groupBox_6->hide();
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
}

QColorSettingDlg::~QColorSettingDlg()
{
    delete ui;
}

int QColorSettingDlg::zoomEntryIndex(float zoom)
{
    const double percent = double(zoom) * 100.0;
    // Picks the nearest list entry: 1.0 gives (100-60)/10 = 4, the "100%" entry. 1.23 rounds 6.3
    // to 6. Scales of 0.4 and 2.0 are clamped to 0 and 9.
    const int index = int(std::lround((percent - 60.0) / 10.0));
    return qBound(0, index, kZoomEntries - 1);
}

float QColorSettingDlg::zoomOfEntry(const QString &text)
{
    bool ok = false;
    // "125%" gives 1.25. Text with no number, or with zero or a negative number, falls back to
    // 1.0.
    const double percent = text.section(QLatin1Char('%'), 0, 0).toDouble(&ok);
    return ok && percent > 0 ? float(percent / 100.0) : 1.0f;
}

QColorSettingDlg::Snapshot QColorSettingDlg::current()
{
    Snapshot s;
    s.varColor = g_qclrElemVarClr;
    s.commentColor = g_qclrElemCommentClr;
    s.monitorColor = g_qclrMonitorDataClr;
    s.backgroundColor = g_qclrBackgroundClr;
    s.commentFont = g_qfontCommentFont;
    s.variableFont = g_qfontVariableFont;
    s.autoSaveMinutes = g_autoSaveMinutes;
    s.autoSave = g_autoSaveEnabled;
    s.showProjectInfo = g_bShowProjectInfo;
    s.commentEditing = g_bCommentEditing;
    s.zoom = g_zoomScale;
    return s;
}

void QColorSettingDlg::restore(const Snapshot &s)
{
    g_qclrElemVarClr = s.varColor;
    g_qclrElemCommentClr = s.commentColor;
    g_qclrMonitorDataClr = s.monitorColor;
    g_qclrBackgroundClr = s.backgroundColor;
    g_qfontCommentFont = s.commentFont;
    g_qfontVariableFont = s.variableFont;
    g_autoSaveMinutes = s.autoSaveMinutes;
    g_autoSaveEnabled = s.autoSave;
    g_bShowProjectInfo = s.showProjectInfo;
    g_bCommentEditing = s.commentEditing;
    applyZoom(s.zoom);
}

void QColorSettingDlg::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example restoring a minimised window.
    // Filling then would wipe the user's edits and take a new snapshot of globals that have
    // already changed.
    if (!event->spontaneous()) {
        fillControls();
        m_snapshot = current();
    }
    QDialog::showEvent(event);
}

void QColorSettingDlg::showColor(QPushButton *swatch, const QColor &color)
{
    // The colour is kept only in the style sheet; swatchColor reads it back from the palette.
    swatch->setStyleSheet(QStringLiteral("background:%1").arg(color.name()));
}

QColor QColorSettingDlg::swatchColor(const QPushButton *swatch)
{
    // The style sheet reaches the palette once the button is polished.
    const_cast<QPushButton *>(swatch)->ensurePolished();
    return swatch->palette().color(QPalette::Window);
}

void QColorSettingDlg::fillControls()
{
    showColor(ui->pushButton_2, g_qclrElemVarClr);
    showColor(ui->pushButton_5, g_qclrMonitorDataClr);
    showColor(ui->pushButton_3, g_qclrElemCommentClr);
    showColor(ui->btn_backColor, g_qclrBackgroundClr);
    // A size outside a box's list shows the list's nearest end; the font keeps its size.
    m_filling = true;
    // The index is the point size minus 6: a 10-point font selects index 4, and a 3-point font
    // selects index 0.
    ui->comboBox_2->setCurrentIndex(qBound(0, g_qfontVariableFont.pointSize() - kMinFontSize,
                                           ui->comboBox_2->count() - 1));
    ui->comboBox_4->setCurrentIndex(qBound(0, g_qfontCommentFont.pointSize() - kMinFontSize,
                                           ui->comboBox_4->count() - 1));
    showFamily(ui->fontComboBox, g_qfontVariableFont);
    showFamily(ui->fontComboBox_2, g_qfontCommentFont);
    m_filling = false;
    ui->checkBox->setChecked(g_bCommentEditing);
    ui->checkBox_3->setChecked(g_autoSaveEnabled);
    // setChecked does not emit clicked(), so the spin box's enabled state has to be set here by
    // hand.
    ui->spinBox->setEnabled(g_autoSaveEnabled);
    ui->spinBox->setValue(g_autoSaveMinutes);
    ui->bIsShowmessage->setChecked(g_bShowProjectInfo);
    // An exact entry is tried first: a scale of 1.2 gives "120%". A scale not in the list, such as
    // 1.23, falls back to the nearest entry.
    const QString entry = QString::number(double(g_zoomScale) * 100.0, 'g', 6) + QLatin1Char('%');
    const int index = ui->scalebox->findText(entry);
    ui->scalebox->setCurrentIndex(index >= 0 ? index : zoomEntryIndex(g_zoomScale));
}

void QColorSettingDlg::pickColor(QPushButton *swatch, QColor &target)
{
    // An invalid colour is taken as no choice, and the setting stays as it was.
    const QColor chosen = chooseColor(this, target);
    if (!chosen.isValid())
        return;
    showColor(swatch, chosen);
    // The global takes the colour back from the swatch's palette, so it matches what OK reads
    // later.
    target = swatchColor(swatch);
    MainWindow::repaintCurrentProgram();
}

void QColorSettingDlg::on_pushButton_2_clicked() { pickColor(ui->pushButton_2, g_qclrElemVarClr); }
void QColorSettingDlg::on_pushButton_5_clicked() { pickColor(ui->pushButton_5, g_qclrMonitorDataClr); }
void QColorSettingDlg::on_pushButton_3_clicked() { pickColor(ui->pushButton_3, g_qclrElemCommentClr); }
void QColorSettingDlg::on_btn_backColor_clicked() { pickColor(ui->btn_backColor, g_qclrBackgroundClr); }

void QColorSettingDlg::showFamily(QFontComboBox *box, const QFont &font)
{
    int index = box->findText(font.family());
    box->setToolTip(QString());
    if (index < 0) {
        // A family this machine does not have: the box shows the font the text is drawn in
        // and says so; the setting keeps its family until the user picks another.
        const QString used = QFontInfo(font).family();
        index = box->findText(used);
        box->setToolTip(tr("%1 未安装，使用 %2").arg(font.family(), used));
    }
    // If the substituted family is not listed either, the index is -1 and the box shows no entry.
    box->setCurrentIndex(index);
}

void QColorSettingDlg::setFamily(QFont &font, int index, bool variable)
{
    // Filling the box, or a family the box does not list, leaves the font alone.
    if (m_filling || index < 0)
        return;
    const QString family =
        variable ? ui->fontComboBox->itemText(index) : ui->fontComboBox_2->itemText(index);
    // The new QFont keeps only the family and the size; any other attributes of the old font are
    // dropped.
    QFont rebuilt(family);
    rebuilt.setPointSize(font.pointSize());
    font = rebuilt;
    MainWindow::repaintCurrentProgram();
}

void QColorSettingDlg::setSize(QFont &font, const QString &text)
{
    bool ok = false;
    const int size = text.toInt(&ok);
    // Size text that is not a positive whole number leaves the font unchanged.
    if (m_filling || !ok || size <= 0)
        return;
    QFont rebuilt(font.family());
    rebuilt.setPointSize(size);
    font = rebuilt;
    MainWindow::repaintCurrentProgram();
}

void QColorSettingDlg::on_fontComboBox_currentIndexChanged(int index)
{
    setFamily(g_qfontVariableFont, index, true);
}

void QColorSettingDlg::on_comboBox_2_currentIndexChanged(int index)
{
    setSize(g_qfontVariableFont, ui->comboBox_2->itemText(index));
}

void QColorSettingDlg::on_fontComboBox_2_currentIndexChanged(int index)
{
    setFamily(g_qfontCommentFont, index, false);
}

void QColorSettingDlg::on_comboBox_4_currentIndexChanged(int index)
{
    setSize(g_qfontCommentFont, ui->comboBox_4->itemText(index));
}

void QColorSettingDlg::on_checkBox_3_clicked(bool checked)
{
    ui->spinBox->setEnabled(checked);
}

void QColorSettingDlg::on_defaultPushButton_clicked()
{
    // The defaults go straight into the globals; Cancel still restores the snapshot taken when the
    // dialog was shown.
    g_qclrElemVarClr = QColor(0, 85, 225);
    g_qclrElemCommentClr = QColor(0, 128, 0);
    g_qclrMonitorDataClr = QColor(0, 255, 0);
    g_qclrBackgroundClr = QColor(Qt::white);
    QFont comment(QStringLiteral("System"));
    comment.setPointSize(12);
    g_qfontCommentFont = comment;
    QFont variable(QStringLiteral("宋体"));
    variable.setPointSize(10);
    g_qfontVariableFont = variable;
    g_bCommentEditing = true;
    g_autoSaveEnabled = false;
    g_autoSaveMinutes = 1;
    g_bShowProjectInfo = false;
    applyZoom(1.0f);
    // fillControls sets the boxes under m_filling, so the index slots do not rebuild the default
    // fonts again.
    fillControls();
    MainWindow::repaintCurrentProgram();
}

void QColorSettingDlg::on_okPushButton_clicked()
{
    // Colours are read back from the swatches, which already hold every pick.
    g_qclrElemVarClr = swatchColor(ui->pushButton_2);
    g_qclrMonitorDataClr = swatchColor(ui->pushButton_5);
    g_qclrElemCommentClr = swatchColor(ui->pushButton_3);
    g_qclrBackgroundClr = swatchColor(ui->btn_backColor);
    // Families and sizes are the fonts' own: a box changes them only when the user picks in
    // it (a missing family shown by the font drawn instead stays as it is set).
    const auto rebuilt = [](const QFont &font) {
        QFont f(font.family());
        f.setPointSize(font.pointSize());
        return f;
    };
    g_qfontCommentFont = rebuilt(g_qfontCommentFont);
    g_qfontVariableFont = rebuilt(g_qfontVariableFont);
    g_bCommentEditing = ui->checkBox->isChecked();
    QTimer *timer = g_mainWindow ? g_mainWindow->autoSaveTimer : nullptr;
    if (ui->checkBox_3->isChecked()) {
        g_autoSaveEnabled = true;
        g_autoSaveMinutes = ui->spinBox->value();
        ui->spinBox->setEnabled(true);
        if (timer) {
            timer->stop();
            // Minutes are converted to milliseconds: 5 minutes gives 300000 ms.
            timer->start(g_autoSaveMinutes * 60000);
        }
    } else {
        g_autoSaveEnabled = false;
        if (timer)
            timer->stop();
    }
    g_bShowProjectInfo = ui->bIsShowmessage->isChecked();
    // This is called on every OK, even when nothing was changed.
    if (g_mainWindow)
        g_mainWindow->setProjectSaved(false);
    // The zoom is applied last, from the box's text, so an entry such as "80%" becomes 0.8.
    applyZoom(zoomOfEntry(ui->scalebox->currentText()));
    accept();
}

void QColorSettingDlg::on_cancelPushButton_clicked()
{
    reject();
}

void QColorSettingDlg::reject()
{
    // Cancel, Escape and the close button all end up here. The snapshot undoes colour picks,
    // default resets and font changes made since the dialog was shown.
    restore(m_snapshot);
    QDialog::reject();
}
