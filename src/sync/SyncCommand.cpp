/*
 * Runs a sync, or stores the account for one, from the command line and reports on stdout and
 * stderr. The password file is read first, so a refused file ends the run before anything is
 * stored. A setup then saves the account and, when asked to sync too, goes on to load it back like
 * a plain sync, which hands account and password to SyncEngine.
 */
#include "sync/SyncCommand.h"

#include "data/RecordStore.h"
#include "platform/Keychain.h"
#include "sync/SyncAccount.h"
#include "sync/SyncEngine.h"
#include "sync/WebDavClient.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvanta::sync {

namespace {

int failWith(const QString& message)
{
    std::fprintf(stderr, "orvanta: %s\n", qPrintable(message));
    return 1;
}

// The password of a file that only its owner can read; empty with the reason otherwise.
QString readPasswordFile(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW refuses a symbolic link as the last part of the path, and O_NONBLOCK keeps the
    // open from waiting for a writer when the path is a named pipe.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = QStringLiteral("cannot read the password file %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    struct stat info {};
    QString password;
    // The checks use the open descriptor, not the path, so they hold for the very file that is
    // read below. Any bit for group or others refuses it: 0640 & 0077 leaves 0040, while 0600
    // leaves 0.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = QStringLiteral("the password file %1 is no regular file").arg(path);
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || info.st_uid != ::geteuid()) {
        *error = QStringLiteral("the password file %1 can be read by others than its owner; "
                                "refused (chmod 600 it)")
                     .arg(path);
    } else if (info.st_size > 4096) {
        *error = QStringLiteral("the password file %1 is too large").arg(path);
    } else {
        // A QFile opened on a descriptor does not close it by default; the close() below does, on
        // each path.
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly)) {
            password = QString::fromUtf8(file.readAll());
            // Line ends at the end are no part of the password; spaces are kept.
            while (password.endsWith(u'\n') || password.endsWith(u'\r'))
                password.chop(1);
        }
        if (password.isEmpty())
            *error = QStringLiteral("the password file %1 is empty").arg(path);
    }
    ::close(fd);
    return password;
}

} // namespace

bool isSyncCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sync-now") == 0 || std::strcmp(argv[i], "--sync-setup") == 0)
            return true;
    }
    return false;
}

int runSyncCommand(Keychain& keychain, const SyncCommandOptions& options)
{
    RecordStore store(options.dataDir);

    QString password;
    QString error;
    if (options.passwordFile) {
        password = readPasswordFile(*options.passwordFile, &error);
        if (password.isEmpty())
            return failWith(error);
    }

    if (options.setupServer) {
        SyncAccount account;
        account.server = QUrl(*options.setupServer, QUrl::StrictMode);
        account.user = options.setupUser;
        if (account.user.isEmpty())
            return failWith(QStringLiteral("--sync-setup takes URL USER"));
        if (const QString problem = WebDavClient::addressProblem(account.server);
            !problem.isEmpty())
            return failWith(problem);
        if (!QDir().mkpath(store.dataDir()) || !account.save(store, &error))
            return failWith(error);
        std::printf("sync account stored: %s at %s\n", qPrintable(account.user),
                    qPrintable(account.server.toString()));
        // A keychain that refuses does not fail the setup: the account is stored already, and the
        // password still serves a sync in this same run.
        if (!password.isEmpty()) {
            if (account.storePassword(keychain, password, &error))
                std::printf("password stored in the keychain\n");
            else
                std::printf("password not stored (%s); pass --password-file at each sync\n",
                            qPrintable(error));
        }
        if (!options.now)
            return 0;
    }

    // Nullopt with an empty error means that there is no account.
    const auto account = SyncAccount::load(store, &error);
    if (!account)
        return failWith(
            error.isEmpty()
                ? QStringLiteral("no sync account: set one up with --sync-setup URL USER")
                : error);
    const auto known = account->password(keychain, password, &error);
    if (!known)
        return failWith(error + QStringLiteral("; pass --password-file FILE"));
    SyncEngine::Options run;
    run.dataDir = store.dataDir();
    run.account = *account;
    run.password = *known;
    SyncEngine engine(run);
    const SyncOutcome outcome = engine.run();
    std::printf("%s\n", qPrintable(outcome.summary()));
    // The setup stores no fingerprint, so a certificate cannot be accepted from here.
    if (!outcome.fingerprint.isEmpty())
        std::printf("accept the server's certificate in the app's settings to sync with it\n");
    return outcome.ok ? 0 : 1;
}

} // namespace orvanta::sync
