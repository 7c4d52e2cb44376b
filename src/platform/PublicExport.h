#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// The one safe write of a new file into the public documents folder (an exported photo, a
// calendar file), which is not trusted: no link is followed there (the app's folder itself
// included), no file that exists is replaced (the next free name is taken) and no file is
// left that is not whole: the bytes are written and synced unnamed and only then named.
namespace orvanta::publicexport {

// The file's name at a try: 0 first, then 1, 2, ... while a name is taken.
using NameFor = std::function<QString(int attempt)>;

// What an export wrote: the file's absolute path, or none and why.
struct ExportResult {
    QString path;
    QString error;
};

// Writes bytes as a new file into documentsDir/folderName; folderNotOwnText is the reason
// given when that folder is a link or no folder.
ExportResult writeNewFile(const QString& documentsDir, const QString& folderName,
                          const NameFor& nameFor, QByteArrayView bytes,
                          const QString& folderNotOwnText);

} // namespace orvanta::publicexport
