#pragma once

#include <QString>

#include <optional>

namespace orvanta {
class Keychain;
}

// The sync from the command line, without a window:
//   orvanta --data-dir DIR --sync-setup URL USER [--password-file FILE]
//   orvanta --data-dir DIR --sync-now [--password-file FILE]
// The options are read where the app's other modes are read (CommandLine); this is the run.
namespace orvanta::sync {

struct SyncCommandOptions {
    // The private storage directory, absolute.
    QString dataDir;
    // --sync-now: sync once with the stored account (after storing one, with setupServer).
    bool now = false;
    // --sync-setup URL USER: the account to store; the user may be empty (refused).
    std::optional<QString> setupServer;
    QString setupUser;
    // --password-file FILE.
    std::optional<QString> passwordFile;
};

// Whether the arguments ask for a sync command (checked before any window system is needed).
bool isSyncCommand(int argc, char** argv);
// Runs it and returns the exit code: 0 only when it succeeded. Needs a QCoreApplication.
int runSyncCommand(Keychain& keychain, const SyncCommandOptions& options);

} // namespace orvanta::sync
