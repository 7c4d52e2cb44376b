#pragma once

#include "sync/SyncAccount.h"
#include "sync/SyncEngine.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <memory>

namespace orvanta {
class Keychain;
class RecordStore;
} // namespace orvanta

namespace orvanta::sync {

// The sync beside the screens: after the first frame, a few seconds after the data files
// change (coalesced), and on request; each sync runs on a worker thread. The password comes
// from the keychain, or for this run only from the person when there is no keychain.
class SyncService : public QObject {
    Q_OBJECT
public:
    static constexpr int SettleMs = 3000;

    SyncService(RecordStore& store, Keychain& keychain, QObject* parent = nullptr);
    ~SyncService() override;

    std::optional<SyncAccount> account() const;
    bool busy() const { return m_running; }
    // The last sync's outcome; finishedMs 0 before the first.
    const SyncOutcome& lastOutcome() const { return m_last; }
    bool passwordKnown() const;
    // The last sync that succeeded, and the last one tried with its outcome: kept apart, and
    // kept across a restart in StatusFile; 0 before any.
    static inline const QString StatusFile = QStringLiteral("SyncStatus.dat");
    qint64 lastSuccessMs() const { return m_lastSuccessMs; }
    qint64 lastAttemptMs() const { return m_lastAttemptMs; }
    bool lastAttemptOk() const { return m_lastAttemptOk; }
    QString lastAttemptSummary() const { return m_lastAttemptSummary; }

    // Stores the account; the password goes into the keychain, or is kept for this run of
    // the app only when there is none (the reason in *note).
    bool setUp(const QUrl& server, const QString& user, const QString& password, QString* error,
               QString* note);
    // Forgets the account, its password and accepted certificate; the data stay.
    bool stopSyncing(QString* error);
    bool acceptFingerprint(const QString& fingerprint, QString* error);
    // For this run of the app only (no keychain).
    void setSessionPassword(const QString& password) { m_sessionPassword = password; }

    // Starts a sync now unless one runs; false with the reason when it cannot start.
    bool syncNow(QString* reason);
    // Watches the data files and syncs once after the first frame.
    void start();

    // Test hooks: the engine's timeouts.
    SyncEngine::Options& engineOptions() { return m_options; }

signals:
    void busyChanged();
    void finished(bool ok, const QString& summary);
    // A sync wrote the data files: the screens read them again.
    void dataChanged();
    // The data files changed: a sync follows once they have been still for SettleMs.
    void settling();

private:
    void changed();
    // Size and time of each data file: what the sync's own writes leave is no change.
    QList<std::pair<qint64, qint64>> dataFilesNow() const;
    void loadStatus();
    void saveStatus();

    RecordStore& m_store;
    Keychain& m_keychain;
    SyncEngine::Options m_options;
    std::unique_ptr<SyncEngine> m_engine;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QFutureWatcher<SyncOutcome> m_future;
    SyncOutcome m_last;
    QString m_sessionPassword;
    bool m_running = false;
    bool m_again = false;
    QList<std::pair<qint64, qint64>> m_seen;
    qint64 m_lastSuccessMs = 0;
    qint64 m_lastAttemptMs = 0;
    bool m_lastAttemptOk = false;
    QString m_lastAttemptSummary;
};

} // namespace orvanta::sync
