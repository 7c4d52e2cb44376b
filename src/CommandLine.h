#pragma once

namespace orvanta {

class RecordStore;

// The modes of the executable that run without a window, and what every start does first.
namespace commandline {

// Whether the arguments ask for a mode without a window (and without a display): a backup
// (--backup OUTDIR), a restore (--restore FILE), a sync (--sync-now, --sync-setup URL USER) or
// the reminder check (--remind).
bool wantsCommand(int argc, char** argv);
// Runs that mode and returns the process's exit code; it makes its own QCoreApplication.
int runCommand(int argc, char** argv);

// What every start does before anything reads the data, in this order: a restore that a kill
// interrupted is finished, then the store's own repairs (recoverAtStart).
void recoverData(RecordStore& store);

} // namespace commandline

} // namespace orvanta
