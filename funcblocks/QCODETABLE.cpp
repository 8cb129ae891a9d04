#include "funcblocks/QCODETABLE.h"

QCODETABLE::QCODETABLE(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("元件变量表"));
}
