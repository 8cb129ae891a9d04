#pragma once
// The rename dialog of the function block selected in the project tree: a name field that
// takes letters, digits, "-", "." and ":". OK renames the block in its record, tree item, tab
// and in the function header and name lines of its source.

#include <QDialog>

class QLineEdit;

class QMacroRename : public QDialog
{
    Q_OBJECT
public:
    explicit QMacroRename(QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }

private slots:
    void onOk();

private:
    QLineEdit *m_name = nullptr;
};

// The source with every header line naming newName and every other line that holds oldName
// after its first character cut after its first ":" and given newName; each line ends with a
// line feed.
QString renameMacroSource(const QString &source, const QString &oldName, const QString &newName);
