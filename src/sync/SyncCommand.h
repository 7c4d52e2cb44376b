#pragma once

namespace orvanta {
class Keychain;
}

// The sync from the command line, without a window:
//   orvanta --data-dir DIR --sync-setup URL USER [--password-file FILE]
//   orvanta --data-dir DIR --sync-now [--password-file FILE]
namespace orvanta::sync {

// Whether the arguments ask for a sync command (checked before any window system is needed).
bool isSyncCommand(int argc, char** argv);
// Runs it and returns the exit code: 0 only when it succeeded. Needs a QCoreApplication.
int runSyncCommand(Keychain& keychain);

} // namespace orvanta::sync
