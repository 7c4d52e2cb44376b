#pragma once

#include "sync/SyncCommand.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvanta {

class Keychain;
class RecordStore;

// The modes of the executable that run without a window, and what every start does first.
namespace commandline {

// Whether the arguments ask for a mode without a window (and without a display): a backup
// (--backup OUTDIR), a restore (--restore FILE), a sync (--sync-now, --sync-setup URL USER) or
// the reminder check (--remind).
bool wantsCommand(int argc, char** argv);
// Runs that mode and returns the process's exit code; it makes its own QCoreApplication.
int runCommand(int argc, char** argv);

// The sync mode's options (--data-dir, --sync-now, --sync-setup URL USER, --password-file;
// --documents-dir is taken and left unused, so that one command line serves every mode); none,
// with the parser's reason, when the arguments cannot be read.
std::optional<sync::SyncCommandOptions> syncOptions(const QStringList& arguments, QString* error);
// The sync mode over the application's arguments with this keychain; its exit code. Needs a
// QCoreApplication.
int runSync(Keychain& keychain);

// What every start does before anything reads the data, in this order: a restore that a kill
// interrupted is finished, then the store's own repairs (recoverAtStart).
void recoverData(RecordStore& store);

} // namespace commandline

} // namespace orvanta
