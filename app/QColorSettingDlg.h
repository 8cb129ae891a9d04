#pragma once
// The options dialog "系统设置": display colours and fonts of the ladder views (previewed live),
// the zoom, comment editing in edit mode, timed saving and the project-information flag.
// Each opening takes a snapshot; Cancel, Escape and the close button put it back.

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontComboBox;
class QPushButton;
class Ui_QColorSettingDlg;

class QColorSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QColorSettingDlg(QWidget *parent = nullptr);
    ~QColorSettingDlg() override;

    // Index of the zoom box entry for a zoom: the entry "<zoom x 100>%", else the nearest.
    static int zoomEntryIndex(float zoom);
    // The zoom an entry text such as "120%" stands for; 1.0 for a text that reads as none.
    static float zoomOfEntry(const QString &text);

public slots:
    // Cancel and every other way of leaving without OK: the snapshot comes back.
    void reject() override;

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_3_clicked();
    void on_btn_backColor_clicked();
    void on_fontComboBox_currentIndexChanged(int index);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_fontComboBox_2_currentIndexChanged(int index);
    void on_comboBox_4_currentIndexChanged(int index);
    void on_checkBox_3_clicked(bool checked);
    void on_defaultPushButton_clicked();
    void on_okPushButton_clicked();
    void on_cancelPushButton_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Snapshot
    {
        QColor varColor;
        QColor commentColor;
        QColor monitorColor;
        QColor backgroundColor;
        QFont commentFont;
        QFont variableFont;
        int autoSaveMinutes = 1;
        bool autoSave = false;
        bool showProjectInfo = false;
        bool commentEditing = true;
        float zoom = 1.0f;
    };
    static Snapshot current();
    static void restore(const Snapshot &values);

    void fillControls();
    // Colour pick of one swatch into its global.
    void pickColor(QPushButton *swatch, QColor &target);
    static void showColor(QPushButton *swatch, const QColor &color);
    static QColor swatchColor(const QPushButton *swatch);
    // Shows the font's family in box, or the family drawn in its place when it is missing.
    void showFamily(QFontComboBox *box, const QFont &font);
    void setFamily(QFont &font, int index, bool variable);
    void setSize(QFont &font, const QString &text);

    Ui_QColorSettingDlg *ui;
    Snapshot m_snapshot;
    bool m_filling = false;
};
