/*
 * A dialog for picking one ready-made library function. It fills its combo box with listTexts, but
 * only when the library's three function pointers are all present. Each row change shows that
 * row's declaration from the g_pFunDec list and the source file g_pFunNamePath names for the same
 * index, and keeps that path in sourcePath. OK then runs insertLibraryFunction. It raises
 * g_libraryBlockPending, adds a tree item through addLibraryTreeItem, reads the kept source and
 * hands it to the main window's macro editor. Any refusal along the way removes the item again and
 * lowers the flag.
 */
#include "funcblocks/QLibFunDlg.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCodec>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QMacroEdit.h"

namespace {

// Opens a library source in text mode (CR LF read as LF); null when it does not open.
bool readSource(const QString &path, QString *text)
{
    // An empty path returns false before any open is tried. Text mode turns CR LF into LF, so the
    // text carries no carriage returns.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *text = QLibFunDlg::decodeSource(file.readAll());
    return true;
}

// Light blue window colour; autofill makes the widget actually paint its palette's Window role.
void setBackground(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// Fixed geometry for a fixed-size dialog. The object names must match the slot names, because the
// constructor wires them with connectSlotsByName.
void Ui_QLibFunDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QLibFunDlg"));
    dialog->resize(463, 457);
    label = new QLabel(QLibFunDlg::tr("函数名称："), dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(12, 16, 141, 16);
    label_2 = new QLabel(QLibFunDlg::tr("函数声明："), dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(12, 40, 141, 16);
    comboBox = new QComboBox(dialog);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setGeometry(160, 10, 291, 22);
    lineEdit = new QLineEdit(dialog);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setGeometry(160, 35, 290, 20);
    lineEdit->setReadOnly(true);
    textEdit = new QTextEdit(dialog);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(12, 61, 441, 351);
    textEdit->setReadOnly(true);
    pushButton = new QPushButton(QLibFunDlg::tr("确定"), dialog);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(12, 424, 75, 23);
    pushButton_2 = new QPushButton(QLibFunDlg::tr("取消"), dialog);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    pushButton_2->setGeometry(370, 424, 75, 23);
    dialog->setWindowTitle(QLibFunDlg::tr("库函数"));
}

// QT_TR_NOOP only marks the texts for extraction; tr translates them here at run time. Their order
// must match the library's, since the combo row is passed unchanged as the index into both the
// declaration list and g_pFunNamePath.
QStringList QLibFunDlg::listTexts()
{
    // GBK-encoded in the original sources; here they are the same characters.
    static const char *const texts[] = {
        QT_TR_NOOP("CACI(圆面积的计算[整数])"),
        QT_TR_NOOP("RPCI(圆周长的计算[整数])"),
        QT_TR_NOOP("CRCC(CRC校验生成)"),
        QT_TR_NOOP("DDO(输入数据从大到小排序)"),
        QT_TR_NOOP("DSL(输入数据从小到大排序 )"),
        QT_TR_NOOP("CACF(圆面积的计算[浮点数])"),
        QT_TR_NOOP("RPCF(圆周长的计算[浮点数])"),
        QT_TR_NOOP("PCI(求幂运算[整数])"),
        QT_TR_NOOP("NL10(自然对数(以10为底数))"),
        QT_TR_NOOP("NLO(自然对数(以e为底数))"),
        QT_TR_NOOP("ASSH(已知三角形的两直角边求斜边)"),
        QT_TR_NOOP("FAAS(已知三角形一直角边和斜边求另一直角边)"),
        QT_TR_NOOP("QFI(二次函数[整数])"),
        QT_TR_NOOP("DSF32(多个32位数据求和)"),
        QT_TR_NOOP("MULI(多个数据的乘积[整数])"),
        QT_TR_NOOP("LFI(线性函数(整数))"),
        QT_TR_NOOP("PCF(求幂运算[浮点数])"),
        QT_TR_NOOP("FAC(阶乘求法)"),
        QT_TR_NOOP("ITF(反三角函数)"),
        QT_TR_NOOP("QEF(一元二次方程[浮点数])"),
        QT_TR_NOOP("SUMI16(多个16位数据求和)"),
        QT_TR_NOOP("MULF(多个数据的乘积[浮点数])"),
        QT_TR_NOOP("EIOF(一元一次方程[浮点数])"),
    };
    QStringList list;
    for (const char *text : texts)
        list << tr(text);
    return list;
}

QString QLibFunDlg::decodeSource(const QByteArray &bytes)
{
    // Everything after the first zero byte is dropped, so "ab\0cd" decodes as "ab". A block with
    // no zero byte is decoded whole. Without a GBK codec the bytes are read as Latin-1.
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    return gbk ? gbk->toUnicode(text) : QString::fromLatin1(text);
}

// The slots are wired by object name. When any library pointer is null the combo stays empty, its
// current index stays -1, and addLibraryTreeItem then refuses.
QLibFunDlg::QLibFunDlg(QWidget *parent) : QDialog(parent), ui(new Ui_QLibFunDlg)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setBackground(this);
    if (g_pFunName && g_pFunDec && g_pFunNamePath) {
        nameList = listTexts();
        // declList comes from the library and is indexed by the same row as nameList.
        declList = g_pFunDec();
        for (const QString &text : std::as_const(nameList))
            ui->comboBox->addItem(text); // the first one shows row 0
    }
}

QLibFunDlg::~QLibFunDlg()
{
    delete ui;
}

void QLibFunDlg::on_comboBox_currentIndexChanged(int index)
{
    // Index -1 arrives when the combo is emptied.
    if (index < 0 || !g_pFunNamePath)
        return;
    // value() yields an empty string for a row past the end of declList.
    ui->lineEdit->setText(declList.value(index));
    // The path is stored before the read. If the file does not open, sourcePath still changes
    // while the text box keeps its previous text.
    sourcePath = g_pFunNamePath(quint32(index));
    QString text;
    if (readSource(sourcePath, &text))
        ui->textEdit->setPlainText(text);
}

void QLibFunDlg::on_pushButton_clicked()
{
    // The dialog closes as accepted whether or not the block was added.
    insertLibraryFunction();
    accept();
}

void QLibFunDlg::on_pushButton_2_clicked()
{
    reject();
}

bool QLibFunDlg::addLibraryTreeItem()
{
    MainWindow *main = g_mainWindow;
    // Refused with no main window, no macro root item, or no chosen row.
    if (!main || !main->macroRootItem || ui->comboBox->currentIndex() < 0)
        return false;
    // Opened from the editor window the tree may have no current item: the counter stays.
    const QTreeWidgetItem *current = main->projectTree ? main->projectTree->currentItem() : nullptr;
    // A current item with no children sets macroCounter back to 0.
    if (current && current->childCount() == 0)
        main->macroCounter = 0;
    const QString name = ui->comboBox->currentText();
    // Duplicate names are compared exactly and case-sensitively against column 0 of every existing
    // block item.
    for (const QTreeWidgetItem *item : std::as_const(main->macroItems)) {
        if (item->text(0) == name)
            return false;
    }
    // The new item is appended both under the root and at the end of macroItems.
    // insertLibraryFunction relies on that when it calls takeLast.
    auto *item = new QTreeWidgetItem(QStringList(name));
    main->macroRootItem->addChild(item);
    main->macroItems.append(item);
    return true;
}

void QLibFunDlg::insertLibraryFunction()
{
    MainWindow *main = g_mainWindow;
    // Raised before the tree item is added and lowered on every return path below.
    g_libraryBlockPending = true;
    if (!addLibraryTreeItem()) {
        g_libraryBlockPending = false;
        return;
    }
    QString code;
    if (!readSource(sourcePath, &code)) {
        // Undoes addLibraryTreeItem: the last entry of macroItems is the item it just appended.
        QTreeWidgetItem *item = main->macroItems.takeLast();
        main->macroRootItem->removeChild(item);
        delete item;
        g_libraryBlockPending = false;
        return;
    }
    // The window must exist before addCodeTab can place the library source in it.
    main->openMacroEditWindow();
    main->addMacroCodeTab(code); // read-only editor, isLibrary 1; clears the flag
    g_libraryBlockPending = false;
    // The window is shown and the project marked unsaved only when the editor window exists.
    if (main->macroEditWindow) {
        main->macroEditWindow->show();
        main->setProjectSaved(false);
    }
}
