/*
 * Runs one sync of a data directory from start to end and reports how it went. run checks the
 * server address, lets runOnce try up to four times while it asks for a retry, and updates the
 * calendar copy after a success. runOnce builds one SyncRun and passes it through the phases in a
 * fixed order: recovery, state, local changes, sending, merging, commit, then the upkeep after it.
 * Between runs the engine keeps the device identifier, the stats and hashes of the data files at
 * its last commit, and when it last published how far it has read.
 */
#include "sync/SyncEngine.h"

#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/SafeFile.h"
#include "sync/CalendarCopy.h"
#include "sync/SyncRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace orvanta::sync {

// The two change counts are shown even at zero, the other parts only when there is something to
// tell. Untranslated, 3 changes sent, none received and 2 photos sent give "Synced: sent 3
// changes, received 0 changes, photos 2 sent, 0 received"; warnings follow in brackets.
QString SyncOutcome::summary() const
{
    if (!ok)
        return QCoreApplication::translate("orvanta::sync", "Sync failed: %1").arg(reason);
    QStringList parts;
    parts.append(
        QCoreApplication::translate("orvanta::sync", "sent %n changes", nullptr, changesSent));
    parts.append(QCoreApplication::translate("orvanta::sync", "received %n changes", nullptr,
                                             changesReceived));
    if (photosSent || photosReceived)
        parts.append(QCoreApplication::translate("orvanta::sync", "photos %1 sent, %2 received")
                         .arg(photosSent)
                         .arg(photosReceived));
    if (conflicts)
        parts.append(QCoreApplication::translate("orvanta::sync", "%n conflicts resolved", nullptr,
                                                 conflicts));
    if (restored)
        parts.append(QCoreApplication::translate(
            "orvanta::sync", "%n deleted records restored by later edits", nullptr, restored));
    if (refilled)
        parts.append(QCoreApplication::translate(
            "orvanta::sync", "the server's copy was filled again from this device"));
    if (!madeFolder.isEmpty())
        parts.append(
            QCoreApplication::translate("orvanta::sync", "made the missing folder %1 on the server")
                .arg(madeFolder));
    QString text =
        QCoreApplication::translate("orvanta::sync", "Synced: ") + parts.join(QStringLiteral(", "));
    if (!warnings.isEmpty())
        text += QStringLiteral(" (") + warnings.join(QStringLiteral("; ")) + u')';
    return text;
}

SyncEngine::SyncEngine(Options options) : m_options(std::move(options)) {}

QString SyncEngine::device() const
{
    return m_device;
}

// The stop flag is not set here, because it belongs to the engine and not to its options; run and
// runOnce add it to what they get back.
WebDavClient::Options SyncEngine::davOptionsOf(const Options& options)
{
    WebDavClient::Options davOptions;
    davOptions.base = options.account.server;
    davOptions.user = options.account.user;
    davOptions.password = options.password;
    davOptions.acceptedFingerprint = options.account.fingerprint;
    davOptions.timeoutMs = options.timeoutMs;
    davOptions.attempts = options.attempts;
    davOptions.backoffMs = options.backoffMs;
    davOptions.floorBytesPerSecond = options.floorBytesPerSecond;
    davOptions.floorWindowMs = options.floorWindowMs;
    return davOptions;
}

SyncOutcome SyncEngine::run()
{
    SyncOutcome outcome;
    // Checked first, so that a bad address ends the sync before any data file or state is read.
    const QString problem = WebDavClient::addressProblem(m_options.account.server);
    if (problem.isEmpty()) {
        // A screen's write between reading the files and writing the merge starts it again.
        for (int attempt = 0; attempt < 4; ++attempt) {
            // Each attempt starts with an empty outcome, or the counts of an abandoned attempt
            // would be added to those of the next.
            outcome = SyncOutcome{};
            bool retry = false;
            runOnce(&outcome, &retry);
            if (!retry)
                break;
        }
    } else {
        outcome.reason = problem;
    }
    const Clock& clock = Clock::orSystem(m_options.clock);
    // The calendar copy for subscribing calendar apps, once the sync itself has succeeded.
    if (outcome.ok && !m_stop &&
        !(m_options.interrupt && m_options.interrupt(QStringLiteral("calendar")))) {
        WebDavClient::Options davOptions = davOptionsOf(m_options);
        davOptions.stop = &m_stop;
        WebDavClient dav(davOptions);
        RecordStore store(m_options.dataDir, &clock);
        // A calendar copy that fails adds a warning only: the records are already committed, so
        // the outcome stays ok.
        if (const QString warning =
                updateCalendarCopy(dav, store, m_options.account.server.toString());
            !warning.isEmpty())
            outcome.warnings.append(warning);
    }
    // Cleared at the end and not at the start, so that an abort arriving before the worker gets
    // going is not wiped out.
    m_stop = false;
    outcome.finishedMs = clock.nowMs();
    return outcome;
}

bool SyncEngine::runOnce(SyncOutcome* out, bool* retry)
{
    const Clock& clock = Clock::orSystem(m_options.clock);
    // SyncRun holds a reference to m_options, not a copy, so the options must not be changed while
    // a run is going.
    SyncRun run(m_options, clock, out);
    // Must come before the state is loaded and the files are compared with it, since an
    // interrupted commit can leave the two out of step.
    if (!recoverInterruptedSync(m_options.dataDir, &run.error))
        return run.fail(run.error);
    if (!loadState(run))
        return false;
    run.now = clock.nowMs();
    // What this engine's last commit left, trusted once: a sync that does not reach its
    // commit leaves nothing to trust.
    for (RecordKind kind : AllKinds) {
        // Taking the values also clears the members, so a retry within the same run() finds them
        // unknown and cannot rely on stats from before the screen's write.
        run.knownStats[int(kind)] = std::exchange(m_fileStats[int(kind)], FileStat{});
        run.knownHashes[int(kind)] = std::exchange(m_fileHashes[int(kind)], QByteArray());
    }

    if (!findLocalChanges(run))
        return false;

    run.davOptions = davOptionsOf(m_options);
    run.davOptions.stop = &m_stop;
    // Made only now, so a run that fails on local work never sets up a connection; countBytes
    // allows for the missing client.
    run.dav = std::make_unique<WebDavClient>(run.davOptions);

    run.readAtStart = run.state.read;
    // The order matters: photos go up before the batches whose notes name them, so another device
    // that reads a batch can find its photos. The first phase to return false skips the rest.
    if (!readServerFolders(run) || !sendPhotos(run) || !sendBatches(run))
        return false;
    // The records in memory as they were before the merge (the database still holds the rest
    // so until the commit).
    const SyncState beforeMerge = run.state;
    if (!mergeHeldNotes(run) || !readOtherDevices(run))
        return false;
    countRestored(run, beforeMerge);
    warnOfClocksAhead(run);
    if (!commitSync(run, retry))
        return false;
    for (RecordKind kind : AllKinds) {
        m_fileStats[int(kind)] = run.localStats[int(kind)];
        m_fileHashes[int(kind)] = run.state.fileHashes[int(kind)];
    }
    // The commit is already done here, so a failure to publish does not fail the sync; the old
    // time then stays and the next sync judges by it.
    run.publishedAtMs = m_readsPublishedMs;
    if (publishReads(run))
        m_readsPublishedMs = run.publishedAtMs;
    compactHistory(run);
    // Counted last, so that the traffic of publishing and of compacting the history is included.
    run.countBytes();
    out->ok = true;
    return true;
}

bool SyncEngine::loadState(SyncRun& run)
{
    if (!run.database.open(run.store.pathOf(SyncDatabase::FileName), &run.error))
        return run.fail(run.error);
    QString readError;
    // The error is looked at before the answer: a failed query must not pass for an empty
    // database, or this device would go on to take over old files or get a new identifier.
    const bool held = run.database.holdsState(&readError);
    if (!readError.isEmpty())
        return run.fail(readError);
    if (!held) {
        if (!takeOverStateFiles(run))
            return false;
    } else {
        // The state is a view over the database: its bookkeeping read now, each record when
        // the sync needs it. Nothing of it is kept between syncs.
        auto loaded = run.database.loadView(&run.error);
        if (!loaded)
            return run.fail(run.error);
        run.state = std::move(*loaded);
    }
    m_device = run.state.device;
    return true;
}

bool SyncEngine::takeOverStateFiles(SyncRun& run)
{
    // The files an earlier version kept the state in are taken over once, and removed only
    // after the database holds them.
    const QString recentPath = run.store.pathOf(SyncState::RecentFileName);
    const QString wholePath = run.store.pathOf(SyncState::FileName);
    QByteArray whole;
    QByteArray recent;
    if (!safefile::readAll(wholePath, &whole, &run.error) ||
        !safefile::readAll(recentPath, &recent, &run.error))
        return run.fail(run.error);
    // With nothing in either file there is no earlier state, so the directory starts as a new
    // device with its own identifier.
    if (whole.isEmpty() && recent.isEmpty()) {
        run.state = SyncState{};
        run.state.device = newDeviceId();
        run.database.attach(run.state);
        return true;
    }
    {
        auto parsed = SyncState::parseFiles(whole, recent, &run.error);
        if (!parsed)
            return run.fail(QCoreApplication::translate("orvanta::sync", "%1 cannot be read: %2")
                                .arg(SyncState::FileName, run.error));
        // The records come from the files and not from the database, so all are marked as changed
        // to have the save write them. The enclosing block frees this parsed copy before the view
        // is loaded below.
        parsed->markAllChanged();
        if (!run.database.save(*parsed, &run.error))
            return run.fail(run.error);
    }
    for (const QString& path : {wholePath, recentPath}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return run.fail(QCoreApplication::translate("orvanta::sync", "Could not remove %1")
                                .arg(QFileInfo(path).fileName()));
    }
    auto loaded = run.database.loadView(&run.error);
    if (!loaded)
        return run.fail(run.error);
    run.state = std::move(*loaded);
    return true;
}

} // namespace orvanta::sync
