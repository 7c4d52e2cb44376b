// The merge: the changes read from the other devices applied to the state, never a note
// without its photo.

#include "sync/SyncRun.h"

#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace orvanta::sync {

namespace {

QString durationText(qint64 ms)
{
    if (ms >= 3600LL * 1000 * 48) {
        const int days = int(ms / (3600LL * 1000 * 24));
        return QCoreApplication::translate("orvanta::sync", "%n days", nullptr, days);
    }
    if (ms >= 3600LL * 1000)
        return QCoreApplication::translate("orvanta::sync", "%1 h").arg(ms / (3600LL * 1000));
    return QCoreApplication::translate("orvanta::sync", "%1 min").arg(ms / 60000);
}

} // namespace

namespace {

// Whether the photo file name lies here as the change names it: any file under the name when
// the change tells no check (a batch of the first format), else only the very file.
bool photoHere(const SyncRun& run, const QString& name, const PhotoCheck& check)
{
    const QString path = run.store.pathOf(name);
    if (!QFileInfo::exists(path))
        return false;
    return !check.known() || photoCheckOf(path, run.davOptions.maxResponseBytes) == check;
}

const PhotoCheck& checkOf(const Change& change, const QString& name)
{
    return name.endsWith(QStringLiteral("_Small.jpg")) ? change.small : change.photo;
}

} // namespace

void prefetchPhotos(SyncRun& run, const QList<Change>& changes)
{
    QStringList names;
    QList<PhotoCheck> checks;
    QSet<QString> seen;
    for (const Change& change : changes) {
        const QString base = photoOfChange(change);
        if (base.isEmpty())
            continue;
        for (const QString& name : photoFilesOf(base)) {
            if (seen.contains(name) || run.fetched.contains(name) ||
                photoHere(run, name, checkOf(change, name)))
                continue;
            seen.insert(name);
            names.append(name);
            checks.append(checkOf(change, name));
        }
    }
    QList<SyncRun::Fetched> results(names.size());
    const RecordStore& store = run.store;
    runParallel(
        run.davOptions, int(names.size()),
        [&](WebDavClient& client, int i) {
            SyncRun::Fetched& got = results[i];
            got.result =
                downloadPhoto(client, photosFolder() + names.at(i), store.pathOf(names.at(i)),
                              checks.at(i), &got.jpeg, &got.damaged, &got.error);
        },
        *run.dav);
    for (qsizetype i = 0; i < names.size(); ++i) {
        run.fetched.insert(names.at(i), results.at(i));
        // One that no change takes after all (its sync ends first, its note is gone by then)
        // is looked at by the commit as any photo of a change read.
        if (QFileInfo::exists(store.pathOf(names.at(i))))
            run.photosOfChanges.append(names.at(i));
    }
}

void considerPhotosOf(SyncRun& run, const QString& base)
{
    if (photoBaseNameOf(base).isEmpty())
        return;
    for (const QString& name : photoFilesOf(base)) {
        if (QFileInfo::exists(run.store.pathOf(name)))
            run.photosOfChanges.append(name);
    }
}

PhotoState fetchPhotos(SyncRun& run, const Change& change)
{
    const QString base = photoOfChange(change);
    if (base.isEmpty())
        return PhotoState::Ready;
    SyncOutcome* out = run.out;
    // A photo counts once, as the person sees it, though it comes as two files.
    bool fetched = false;
    for (const QString& photoName : photoFilesOf(base)) {
        const PhotoCheck& check = checkOf(change, photoName);
        auto ahead = run.fetched.find(photoName);
        const bool fetchedNow = ahead != run.fetched.end() && ahead->result.ok() && ahead->jpeg &&
                                !ahead->damaged && ahead->error.isEmpty();
        // Perhaps fetched by a sync that was interrupted before its note was kept. One that is
        // not the photo the change names (a part that an earlier version kept of a cut
        // download) is fetched again.
        if (!fetchedNow && ahead == run.fetched.end() && photoHere(run, photoName, check)) {
            run.photosOfChanges.append(photoName);
            continue;
        }
        if (ahead == run.fetched.end()) {
            SyncRun::Fetched got;
            got.result =
                downloadPhoto(*run.dav, photosFolder() + photoName, run.store.pathOf(photoName),
                              check, &got.jpeg, &got.damaged, &got.error);
            ahead = run.fetched.insert(photoName, got);
        }
        const SyncRun::Fetched got = *ahead;
        run.fetched.erase(ahead);
        const DavResult& r = got.result;
        if (!got.error.isEmpty()) {
            run.fail(got.error);
            return PhotoState::Failed;
        }
        // A photo refused (no JPEG, too large) is waited for as one that is not there yet: its
        // note is held back for a day, then taken without it. One that is not the file the
        // change names (cut short, or a part of a cut upload) is fetched again at the next
        // sync.
        const bool damaged = r.ok() && got.damaged;
        const bool refused =
            r.failure == DavFailure::TooLarge || (r.ok() && (damaged || !got.jpeg));
        if (refused)
            out->warnings.append(
                damaged ? QCoreApplication::translate(
                              "orvanta::sync",
                              "the photo %1 came damaged; it is fetched again at the next sync")
                              .arg(photoName)
                : r.ok() ? QCoreApplication::translate("orvanta::sync",
                                                       "refused the photo %1: it is no JPEG")
                               .arg(photoName)
                         : QCoreApplication::translate("orvanta::sync", "refused the photo %1: %2")
                               .arg(photoName, r.reason));
        const bool absent = refused || r.failure == DavFailure::FolderMissing;
        if (absent && run.now - change.stamp.ms > SyncEngine::PhotoWaitMs) {
            out->warnings.append(
                QCoreApplication::translate("orvanta::sync", "the photo %1 never arrived")
                    .arg(photoName));
            continue;
        }
        if (r.failure == DavFailure::FolderMissing)
            out->warnings.append(
                QCoreApplication::translate("orvanta::sync", "waiting for the photo %1")
                    .arg(photoName));
        if (absent)
            return PhotoState::Waiting;
        if (!r.ok()) {
            run.failDav(r);
            return PhotoState::Failed;
        }
        run.photosOfChanges.append(photoName);
        run.photosFetched.insert(photoName, QFileInfo(run.store.pathOf(photoName)).size());
        fetched = true;
    }
    if (fetched)
        ++out->photosReceived;
    return PhotoState::Ready;
}

bool mergeHeldNotes(SyncRun& run)
{
    SyncState& state = run.state;
    run.counts.pending = &run.pending;
    // Taken now if the photos came, dropped when the note was deleted since.
    QList<Change> held;
    for (Change& change : std::exchange(state.held, {})) {
        const RecordState* known = state.find(change.kind, change.id);
        // Its photo, if a part of it came, goes with it at the commit.
        if (known && known->deleted && known->deletedSeen >= change.stamp)
            considerPhotosOf(run, change.id);
        else
            held.append(std::move(change));
    }
    prefetchPhotos(run, held);
    for (const Change& change : held) {
        const PhotoState photo = fetchPhotos(run, change);
        if (photo == PhotoState::Failed)
            return false;
        if (photo == PhotoState::Waiting)
            state.held.append(change);
        else
            state.apply(change, &run.counts);
    }
    return true;
}

bool mergeChanges(SyncRun& run, const QString& other, const QList<Change>& changes)
{
    Q_UNUSED(other);
    SyncState& state = run.state;
    run.counts.pending = &run.pending;
    // Never a note without its photo: a note whose photo has not arrived is held back, and
    // taken once it has (or after a day without it).
    prefetchPhotos(run, changes);
    for (const Change& change : changes) {
        run.newestRead = std::max(run.newestRead, change.stamp);
        // The photo a sync that ended early fetched for a note deleted since: no note names
        // it, the commit removes it.
        if (change.kind == RecordKind::Note && change.deleted)
            considerPhotosOf(run, change.id);
        // A stamp of counter 0 was read off its device's own clock; a later counter follows a
        // stamp that device had seen, so a device with a right clock that synced with one
        // ahead stamps ahead too, by no fault of its own. A snapshot carries the stamps of
        // other devices under their own names.
        if (change.stamp.counter == 0 && change.stamp.ms > run.now + SyncEngine::WarnAheadMs &&
            !change.stamp.device.isEmpty() && change.stamp.device != state.device) {
            qint64& ahead = run.clocksAhead[change.stamp.device];
            ahead = std::max(ahead, change.stamp.ms - run.now);
        }
        const PhotoState photo = fetchPhotos(run, change);
        if (photo == PhotoState::Failed)
            return false;
        if (photo == PhotoState::Waiting) {
            state.held.append(change);
            continue;
        }
        state.apply(change, &run.counts);
    }
    return true;
}

void endBatch(SyncRun& run, const QString& other, const BatchHeader& header, qsizetype changeCount)
{
    SyncState& state = run.state;
    state.clock.witness(std::exchange(run.newestRead, {}));
    state.read.insert(other, header.number);
    // A snapshot holds what it covers: those batches need not be read.
    if (header.snapshot) {
        for (auto c = header.covers.cbegin(); c != header.covers.cend(); ++c) {
            if (c.key() != state.device && c.key() != other &&
                state.read.value(c.key(), 0) < c.value())
                state.read.insert(c.key(), c.value());
        }
    }
    ++run.out->batchesReceived;
    run.out->changesReceived += int(changeCount);
}

void warnOfClocksAhead(SyncRun& run)
{
    for (auto it = run.clocksAhead.cbegin(); it != run.clocksAhead.cend(); ++it)
        run.out->warnings.append(
            QCoreApplication::translate("orvanta::sync", "the clock of device %1 runs %2 ahead")
                .arg(it.key(), durationText(it.value())));
}

void countRestored(SyncRun& run, const SyncState& beforeMerge)
{
    const SyncState& state = run.state;
    run.out->conflicts = run.counts.conflicts;
    // Only a change taken can bring a record back.
    if (run.counts.applied == 0)
        return;
    // Only a record changed, or one whose children changed, can come back.
    for (RecordKind kind : AllKinds) {
        for (const QString& id : state.touchedRows(kind)) {
            const RecordState* before = beforeMerge.find(kind, id);
            if (before && before->deleted && !beforeMerge.living(kind, id) &&
                state.living(kind, id))
                ++run.out->restored;
        }
    }
}

} // namespace orvanta::sync
