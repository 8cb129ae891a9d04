#pragma once
// The instruction entry "梯形图输入": a one-line window in which the user types an instruction
// for the cell under the canvas cursor, as a mnemonic with its operands ("ADD D0 D1 D2") or as
// a contact or coil symbol chosen in the combo box followed by its operand. While the user
// types it completes the mnemonic, shows the operand hints of the instruction in a popup and,
// with the comment option on, the comment of every typed operand. OK builds the element,
// checks its operands with the address library, puts it into the program (wires up to the
// output column), records the undo steps and moves the canvas cursor on. A new element always
// replaces the cell; the dialog never changes an existing one.
//
// Sources: QLDInputDlg.cpp (the window and its typing), QLDInputDlgPlace.cpp (building and
// placing the element).

#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QStringList>
#include <QVector>

#include <memory>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;
class QCompleter;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPaintrArea;
class QTimer;
class TLineEdit;
class TWidget;

namespace Ui {
class QLDInputDlg;
}

class QLDInputDlg : public QDialog
{
    Q_OBJECT
public:
    // parent: the canvas, also the canvas of the element OK makes. element: the cell the entry
    // starts from (its symbol and first operand are shown); replaced, when given, is the cell
    // OK replaces instead of element; key, when given, is the key press that opened the entry:
    // it becomes the line's first character. None of the three is owned; the key is copied.
    QLDInputDlg(GraphIOElemBase *element, QWidget *parent, QKeyEvent *key = nullptr,
                GraphIOElemBase *replaced = nullptr);
    ~QLDInputDlg() override;

    // Index of the blank-separated word of the line that holds the cursor.
    int cursorWordIndex() const;
    // The comment of the operand's address (kind and number); comment unchanged without one.
    void findComment(const stGraphIOElemVar &operand, QString &comment) const;

    // ---- building and placing (QLDInputDlgPlace.cpp) ----
    // Builds the element of the instruction name with the operand texts and puts it into the
    // program; false after a refusal, which has been shown.
    bool applyInstruction(const QString &name, const QStringList &operandTexts);
    // The element of the instruction with its operands accepted by the address library; null
    // after a refusal (shown). No operand texts: the element with its class's operands.
    GraphIOElemBase *createElement(quint32 code, const QString &name,
                                   const QStringList &operandTexts, int x, int y);
    // The comments typed for the element's operands go into the comment table rows that exist.
    void storeComments(const QVector<QString> &comments, GraphIOElemBase *element);

    // ---- vocabularies ----
    // The completion list (built once per run from the main window's instruction map).
    static QStringList keywordList();
    // A case-insensitive completer over the keyword list on the instruction line.
    void setupCompleter();
    // Reads the hint file of the data root once per run; warns when it is missing or
    // unreadable (and tries again at the next dialog).
    void readInstructionHints();

    // ---- parts, as the canvas and the tests reach them ----
    GraphIOElemBase *targetElement() const { return m_targetElement; }
    TLineEdit *eleEdit() const { return m_eleEdit; }
    QComboBox *comboBox() const;
    QGroupBox *commentBox() const { return m_commentBox; }
    QVector<QLineEdit *> addressFields() const { return m_addressFields; }
    QVector<QLineEdit *> commentFields() const { return m_commentFields; }
    TWidget *hintWidget() const { return m_hintWidget; }
    QCompleter *completer() const { return m_completer; }
    int initialHeight() const { return m_initialHeight; }

    // The text handling run again on the line as it is. Nothing calls it: a change of the
    // combo entry changes the mode of the next text change and refreshes nothing by itself.
    void on_comboxReg_currentIndexChanged(const QString &text);

signals:
    void drawUnit(GraphIOElemBase *element);

public slots:
    void on_eleEdit_textChanged(const QString &text);
    void on_ptn_help_clicked();
    void on_ptn_cancel_clicked();
    void on_ptn_ok_clicked();
    void on_setkeyevent();
    void on_cursorPositionChang(int oldPos, int newPos);

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    // Typed-mnemonic mode: combo entry 0; any other entry is symbol mode.
    bool symbolMode() const;
    // A warning box titled with the product name over the dialog.
    void warn(const QString &text);
    // The width of every address field: the longest operand of each operand's kind fits.
    int addressFieldWidth(const QVector<stGraphIOElemVar> &operands) const;
    // Pair i of the comment area placed and sized, its address field addressWidth wide; the
    // area and the dialog follow its row.
    void layoutFieldPair(int i, int addressWidth);
    // OK's placement loop: the element into the target cell, or wires up to a cell that takes
    // it; replacedBy maps each cell taken out to the cell that took its place. True when the
    // element was placed.
    bool placeElement(GraphIOElemBase *element, QPaintrArea *canvas,
                      QHash<GraphIOElemBase *, GraphIOElemBase *> &replacedBy);

    Ui::QLDInputDlg *ui = nullptr;
    GraphIOElemBase *m_targetElement = nullptr;
    QGroupBox *m_commentBox = nullptr;
    int m_initialHeight = 0;
    QVector<QLineEdit *> m_addressFields;
    QVector<QLineEdit *> m_commentFields;
    QCompleter *m_completer = nullptr;
    TLineEdit *m_eleEdit = nullptr;
    TWidget *m_hintWidget = nullptr;
    QTimer *m_keyTimer = nullptr;
    std::unique_ptr<QKeyEvent> m_pendingKey;
};
