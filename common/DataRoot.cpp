/*
 * Resolves data file paths against one root: a text set by setDataRoot() wins, else the
 * application's directory once a QCoreApplication exists, else the working directory.
 */
#include "common/DataRoot.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideRoot()
{
    static QString root;
    return root;
}
} // namespace

QString dataRoot()
{
    if (!overrideRoot().isEmpty())
        return overrideRoot();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setDataRoot(const QString &dir)
{
    overrideRoot() = dir;
}

QString dataFilePath(const QString &relativePath)
{
    return QDir(dataRoot()).filePath(relativePath);
}
