#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// same directory, which is synced, renamed over the target, and the directory synced; after a
// crash the target holds either its old or its new content, never a mixture.
namespace orvanta::safefile {

// Reads the whole file into out. A missing file gives true and an empty out; false (with the
// reason in error) means the file exists but could not be read.
bool readAll(const QString& path, QByteArray* out, QString* error);

// Replaces the file's content by bytes, creating the directory and the file when missing.
bool writeAll(const QString& path, QByteArrayView bytes, QString* error);
// The same with the content given as pieces written one after another, so that a rewrite
// can hand over unchanged rows where they lie instead of copying them first.
bool writeAll(const QString& path, const QList<QByteArrayView>& pieces, QString* error);

// Temporary files of writeAll look like "<name>.tmp-XXXXXXXX" (eight hex digits).
bool isTemporaryName(const QString& fileName);

// Removes the temporary files that an interrupted writeAll left in dir; returns how many.
int removeTemporaries(const QString& dir);

} // namespace orvanta::safefile
