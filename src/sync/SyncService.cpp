/*
 * Connects the sync engine to the application: it decides when to sync, supplies account and
 * password, and tells the screens the result. File watchers and a settle timer turn writes to the
 * data files into a call of syncNow, which starts the engine on a worker thread. The future
 * watcher brings the outcome back to this object, where it is stored, saved for the next start and
 * signalled. m_running allows one run at a time and guards the options, which the worker reads
 * without a lock. m_seen holds the sizes and times of the data files last accounted for, so that
 * the sync's own writes do not start another.
 */
#include "sync/SyncService.h"

#include "data/RecordStore.h"
#include "data/RowText.h"
#include "platform/Keychain.h"
#include "sync/WebDavClient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanta::sync {

SyncService::SyncService(RecordStore& store, Keychain& keychain, QObject* parent)
    : QObject(parent), m_store(store), m_keychain(keychain)
{
    m_options.dataDir = store.dataDir();
    m_options.clock = &store.clock();
    loadStatus();
    // A sync interrupted by the end of the app is finished before any screen writes.
    QString error;
    // The error is dropped because each sync begins with the same recovery and reports it if it
    // fails again.
    recoverInterruptedSync(store.dataDir(), &error);
    // Single shot, and each start() begins the wait anew, so a burst of writes leads to one sync
    // after the last of them.
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        QString reason;
        syncNow(&reason);
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SyncService::changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SyncService::changed);
    // With this object as the context, the handler runs on its thread and not on the worker, so
    // the members need no lock.
    connect(&m_future, &QFutureWatcher<SyncOutcome>::finished, this, [this] {
        m_last = m_future.result();
        // Cleared before the signals below, so that a slot that asks whether a sync is running
        // gets the right answer and may start one.
        m_running = false;
        m_lastAttemptMs = m_last.finishedMs;
        m_lastAttemptOk = m_last.ok;
        m_lastAttemptSummary = m_last.summary();
        if (m_last.ok)
            m_lastSuccessMs = m_last.finishedMs;
        saveStatus();
        if (m_last.ok)
            m_seen = dataFilesNow();
        emit busyChanged();
        emit finished(m_last.ok, m_last.summary());
        if (m_last.localChanged)
            emit dataChanged();
        if (m_again) {
            m_again = false;
            if (dataFilesNow() != m_seen) {
                m_settle.start();
                emit settling();
            }
        }
    });
}

// Without a status file the members keep their initial values; a time that is absent or not a
// number reads as 0.
void SyncService::loadStatus()
{
    if (!QFileInfo::exists(m_store.pathOf(StatusFile)))
        return;
    const QString row = m_store.ReadDataFile(StatusFile);
    m_lastSuccessMs = rowtext::getValString(u"LastSuccess", row).toLongLong();
    m_lastAttemptMs = rowtext::getValString(u"LastAttempt", row).toLongLong();
    m_lastAttemptOk = rowtext::getValString(u"LastAttemptOk", row) == u"1";
    m_lastAttemptSummary = rowtext::getValString(u"LastOutcome", row);
}

// The four values go through a single arg call, which replaces all the places in one pass. With
// chained calls, a "%1" inside the outcome's text could be taken for a place to fill.
void SyncService::saveStatus()
{
    // The outcome's text is a free text: encoded as every stored value is.
    const QString row = QStringLiteral("<row><LastSuccess==%1><LastAttempt==%2><LastAttemptOk==%3>"
                                       "<LastOutcome==%4></row>")
                            .arg(QString::number(m_lastSuccessMs), QString::number(m_lastAttemptMs),
                                 m_lastAttemptOk ? QStringLiteral("1") : QStringLiteral("0"),
                                 rowtext::encodeValue(m_lastAttemptSummary));
    m_store.rewriteFile(StatusFile, row);
}

// The worker uses the engine through a plain pointer, so it has to be done before the members are
// destroyed. The run is not aborted here, so this can block until it ends by itself.
SyncService::~SyncService()
{
    m_future.waitForFinished();
}

std::optional<SyncAccount> SyncService::account() const
{
    QString error;
    return SyncAccount::load(m_store, &error);
}

bool SyncService::passwordKnown() const
{
    const auto current = account();
    if (!current)
        return false;
    QString reason;
    return current->password(m_keychain, m_sessionPassword, &reason).has_value();
}

// Only a bad address, a missing user name or a failed save of the account is an error. A keychain
// that refuses the password still gives true, with the explanation in note.
bool SyncService::setUp(const QUrl& server, const QString& user, const QString& password,
                        QString* error, QString* note)
{
    if (const QString problem = WebDavClient::addressProblem(server); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    if (user.isEmpty()) {
        *error = QCoreApplication::translate("orvanta::sync", "the user name is missing");
        return false;
    }
    SyncAccount fresh;
    fresh.server = server;
    fresh.user = user;
    // Read before the save below replaces the old account. The accepted certificate is kept only
    // for the same address; another server has to be accepted anew.
    if (const auto old = account(); old && old->server == server)
        fresh.fingerprint = old->fingerprint;
    if (!fresh.save(m_store, error))
        return false;
    m_sessionPassword.clear();
    // An empty password leaves the keychain as it is, so an entry already stored there is not
    // overwritten.
    if (!password.isEmpty()) {
        QString keychainError;
        if (!fresh.storePassword(m_keychain, password, &keychainError)) {
            // The password is kept in memory instead, so syncs work until the app ends.
            m_sessionPassword = password;
            *note = keychainError +
                    QCoreApplication::translate("orvanta::sync",
                                                "; the password is asked for at each start");
        }
    }
    return true;
}

bool SyncService::stopSyncing(QString* error)
{
    // A running sync ends within a second, also while it waits for the server.
    if (m_engine && m_running)
        m_engine->abort();
    // Waits before anything is taken away: the worker still uses the engine that is reset below.
    m_future.waitForFinished();
    // The keychain entry is found through the account, so it has to go before the account is
    // forgotten. A failure to delete it does not stop the rest.
    if (const auto current = account()) {
        QString ignored;
        m_keychain.deletePassword(current->keychainKey(), &ignored);
    }
    m_sessionPassword.clear();
    m_engine.reset();
    return SyncAccount::forget(m_store, error);
}

// Only the saved account changes here; the next syncNow loads it again and hands the fingerprint
// to the engine.
bool SyncService::acceptFingerprint(const QString& fingerprint, QString* error)
{
    auto current = account();
    if (!current) {
        *error = QCoreApplication::translate("orvanta::sync", "no sync account");
        return false;
    }
    current->fingerprint = fingerprint;
    return current->save(m_store, error);
}

// True means that a sync was started or is already running, not that it succeeded; the result
// comes with the finished signal. False means none could start, and reason says why.
bool SyncService::syncNow(QString* reason)
{
    if (m_running) {
        m_again = true;
        return true;
    }
    const auto current = account();
    if (!current) {
        *reason = QCoreApplication::translate("orvanta::sync", "no sync account");
        return false;
    }
    const auto password = current->password(m_keychain, m_sessionPassword, reason);
    if (!password)
        return false;
    // Account and password are taken afresh for each sync, so changes made by setUp or
    // acceptFingerprint count from the next one.
    m_options.account = *current;
    m_options.password = *password;
    // The engine is kept between syncs because it remembers the data files as its last commit left
    // them. Its options may be replaced here because no run is using them.
    if (!m_engine)
        m_engine = std::make_unique<SyncEngine>(m_options);
    else
        m_engine->options() = m_options;
    // Set before the worker starts and before the signal, so a slot that calls syncNow again
    // cannot start a second run.
    m_running = true;
    emit busyChanged();
    SyncEngine* engine = m_engine.get();
    m_future.setFuture(QtConcurrent::run([engine] { return engine->run(); }));
    return true;
}

void SyncService::start()
{
    // The directory is watched as well as the files, because a data file that does not exist yet
    // cannot be watched; changed adds it once it appears.
    m_watcher.addPath(m_store.dataDir());
    for (const QString& name :
         {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile})
        m_watcher.addPath(m_store.pathOf(name));
    m_seen = dataFilesNow();
    // The first sync waits for the event loop, so start returns before the keychain is asked for
    // the password.
    if (account())
        QTimer::singleShot(0, this, [this] {
            QString reason;
            syncNow(&reason);
        });
}

// One pair of size and modification time for each file, in a fixed order so that two lists can be
// compared. A missing file gives -1 and -1, which keeps it apart from an empty one of size 0.
QList<std::pair<qint64, qint64>> SyncService::dataFilesNow() const
{
    QList<std::pair<qint64, qint64>> files;
    for (const QString& name :
         {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
        const QFileInfo info(m_store.pathOf(name));
        files.append({info.exists() ? info.size() : -1,
                      info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1});
    }
    return files;
}

void SyncService::changed()
{
    // Renames replace the files: watch the new ones.
    for (const QString& name :
         {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
        if (!m_watcher.files().contains(m_store.pathOf(name)))
            m_watcher.addPath(m_store.pathOf(name));
    }
    if (m_running) {
        m_again = true;
        return;
    }
    if (dataFilesNow() == m_seen)
        return; // the sync's own files, or its own merge
    // Without an account or a password the sync could not start, so neither the timer nor the
    // signal is set off.
    if (account() && passwordKnown()) {
        m_settle.start();
        emit settling();
    }
}

} // namespace orvanta::sync
