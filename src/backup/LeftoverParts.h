#pragma once

#include <QtGlobal>

namespace orvanta::backup {

// Removes the hidden temporary files (".Orvanta-backup-*.part") that a killed backup left in
// a folder, those at least minAgeSeconds old: one being written now is younger.
void removeBackupParts(int dirFd, qint64 nowSeconds, qint64 minAgeSeconds);

} // namespace orvanta::backup
