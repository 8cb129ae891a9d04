#pragma once
// The folder the program's data files are looked up in (config.ini, default.ini, ladder/,
// compile/, C_Lib/ ...). The program's own directory by default; tests point it elsewhere.

#include <QString>

QString dataRoot();
void setDataRoot(const QString &dir);   // an empty text restores the default
QString dataFilePath(const QString &relativePath);
