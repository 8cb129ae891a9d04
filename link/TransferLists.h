#pragma once
// The lists a transfer hands to a link thread: three parallel vectors in send order.

#include <QByteArray>
#include <QString>
#include <QVector>

// Parts to download: a status text (shown just before the part goes out), the part as the
// download builders framed it (4-byte length in front) and its part code. Copied into the thread.
struct DownloadList
{
    QVector<QString> texts;
    QVector<QByteArray> blocks;
    QVector<quint8> codes;
};

// Parts to upload: the caller keeps the list alive until the upload has ended; the thread sizes
// `blocks` to the number of codes and fills block i with what arrived for code i.
struct UploadList
{
    QVector<QString> texts;
    QVector<QByteArray> blocks;
    QVector<quint8> codes;
};
