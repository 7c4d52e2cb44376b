/*
 * Merges stamped field edits and deletions of projects, tasks and notes, and turns the result into
 * data files and state files. A data file is read into rows, diffRecords compares them with the
 * state and emits stamped changes, and apply merges changes field by field, the newer stamp
 * winning. Living records, with the deleted parents they keep, are then written as rows by
 * patchedFile or materialize. With a source set, the records in memory are only a part, loaded on
 * demand by find, so even const calls can add to them and move what an earlier pointer named.
 * Failed loads leave their first error in m_loadError.
 */
#include "sync/SyncState.h"

#include "data/Records.h"
#include "data/RowText.h"
#include "data/Sha256.h"
#include "sync/SyncDatabase.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>

namespace orvanta::sync {

namespace {

// "<digits>.jpg" or "<digits>_Small.jpg": the only names a photo file has.
bool isPhotoFileName(QStringView name)
{
    if (!name.endsWith(u".jpg"))
        return false;
    name.chop(4);
    // The suffixes come off from the right, so "12_Small.jpg" becomes "12_Small" and then "12",
    // and what is left must be a record identifier.
    if (name.endsWith(u"_Small"))
        name.chop(6);
    return isRecordId(name);
}

// The position of a value in this list is its field index. The same index is used in changes, in
// RecordState::fields and in rowFromValues, so the order of fieldNames must agree with that of
// fieldsOf.
template <typename Record> QList<QString> valuesOf(const Record& record)
{
    QList<QString> values;
    const QList<QStringView>& names = Record::fieldNames();
    values.reserve(names.size());
    for (QStringView name : names)
        values.append(record.field(name));
    return values;
}

QList<QString> valuesFromRow(RecordKind kind, QStringView row)
{
    // The switch has no default, so that a compiler can warn when a kind is added; until it is
    // handled, a new kind would be read as a note.
    switch (kind) {
    case RecordKind::Project:
        return valuesOf(ProjectRecord::fromRow(row));
    case RecordKind::Task:
        return valuesOf(TaskRecord::fromRow(row));
    case RecordKind::Note:
        break;
    }
    return valuesOf(NoteRecord::fromRow(row));
}

template <typename Record> QString rowFromValues(const QList<FieldState>& fields)
{
    Record record;
    const QList<QStringView>& names = Record::fieldNames();
    // Stops at the shorter of the two lists: a record with fewer field states than names leaves
    // the remaining fields as a new Record has them.
    for (qsizetype i = 0; i < names.size() && i < fields.size(); ++i)
        record.setField(names.at(i), fields.at(i).value);
    return record.toRow();
}

QString rowOf(RecordKind kind, const QList<FieldState>& fields)
{
    switch (kind) {
    case RecordKind::Project:
        return rowFromValues<ProjectRecord>(fields);
    case RecordKind::Task:
        return rowFromValues<TaskRecord>(fields);
    case RecordKind::Note:
        break;
    }
    return rowFromValues<NoteRecord>(fields);
}

// The field of a task or note that names the record it belongs to; -1 for a project.
int parentFieldOf(RecordKind kind)
{
    // Both positions are looked up once, on the first call, and serve every record after that.
    static const int task = int(fieldsOf(RecordKind::Task).indexOf(u"Main_Task_ID"));
    static const int note = int(fieldsOf(RecordKind::Note).indexOf(u"Task_ID"));
    switch (kind) {
    case RecordKind::Project:
        return -1;
    case RecordKind::Task:
        return task;
    case RecordKind::Note:
        break;
    }
    return note;
}

// Has a meaning for tasks and notes only; a project gets Project back, so callers rule projects
// out first.
RecordKind parentKindOf(RecordKind kind)
{
    return kind == RecordKind::Note ? RecordKind::Task : RecordKind::Project;
}

// Empty for a project, and also for a record known only by its deletion, which has no fields to
// read a parent from.
QString parentOf(RecordKind kind, const RecordState& record)
{
    const int field = parentFieldOf(kind);
    if (field < 0 || record.fields.size() <= field)
        return {};
    return record.fields.at(field).value;
}

// These names are written by appendHeader and matched by parse. Renaming one makes parse skip that
// field in state files already on disk.
constexpr QStringView DeviceField = u"Device";
constexpr QStringView ClockField = u"Clock";
constexpr QStringView NextField = u"Next";
constexpr QStringView ReadField = u"Read";
constexpr QStringView SentField = u"Sent";
constexpr QStringView SendingField = u"Sending";
// The rows after this one are the held-back notes.
constexpr QStringView HeldMark = u"<row><Held==1></row>\n";

} // namespace

// A record without stamped fields gives the default stamp. Deletions are left out, because alive
// compares this result with the stamp a deletion had seen.
Stamp RecordState::newest() const
{
    Stamp best;
    for (const FieldState& f : fields) {
        if (f.stamp > best)
            best = f.stamp;
    }
    return best;
}

// An edit outlives a deletion whose maker had not seen it. With deletedSeen 50, a field stamped 60
// keeps the record alive even if the deletion itself was stamped 70; with newest at 50 it is dead.
// A record without fields is a deletion that came before its record, and there is nothing to show.
bool RecordState::alive() const
{
    if (fields.isEmpty())
        return false;
    return !deleted || newest() > deletedSeen;
}

// The find comes first for its side effect: it brings a stored record into memory, so that
// operator[] does not create an empty one that hides it. The reference holds only until the next
// insertion into the same hash.
RecordState* SyncState::touch(RecordKind kind, const QString& id)
{
    if (find(kind, id))
        return &m_records[int(kind)][id];
    return &m_records[int(kind)][id];
}

// Looks in memory, then in the source, and keeps what it loads. The pointer can dangle after
// another find of the same kind, since inserting may move the hash's contents, so callers copy the
// record before searching on. Null means unknown or failed to load; m_loadError tells the two
// apart, and holds the first failure only.
const RecordState* SyncState::find(RecordKind kind, const QString& id) const
{
    QHash<QString, RecordState>& records = m_records[int(kind)];
    const auto it = records.find(id);
    if (it != records.end())
        return &it.value();
    if (!m_source)
        return nullptr;
    RecordState loaded;
    bool found = false;
    QString error;
    if (!m_source->loadRecord(kind, id, &loaded, &found, &error)) {
        if (m_loadError.isEmpty())
            m_loadError = error;
        return nullptr;
    }
    if (!found)
        return nullptr;
    // The loaded record enters the child index under its stored parent; apply later removes
    // exactly this pair when a change moves the record to another parent.
    const QString parent = parentOf(kind, loaded);
    if (!parent.isEmpty())
        m_childrenInMemory[int(kind)].insert(parent, id);
    return &records.insert(id, std::move(loaded)).value();
}

// Each field keeps its newest stamp, so changes may arrive in any order, and a field change
// applied twice alters nothing the second time.
void SyncState::apply(const Change& change, MergeCounts* counts)
{
    // The caches of this kind go stale here. m_keptValid is shared by all kinds, because a change
    // to a note can decide whether a task, and through it a project, is kept.
    m_changed[int(change.kind)].insert(change.id);
    m_rowsTouched[int(change.kind)].insert(change.id);
    m_rowsTouchedSinceSave[int(change.kind)].insert(change.id);
    m_fileValid[int(change.kind)] = false;
    m_rowsValid[int(change.kind)] = false;
    m_keptValid = false;
    RecordState& record = *touch(change.kind, change.id);
    // Must be read before the merge, which may overwrite the very field that names the parent.
    const QString parentBefore = parentOf(change.kind, record);
    // The new fields carry default stamps, so that a stamped value wins over them. A deletion of
    // an unknown record leaves the list empty on purpose: no field values are known.
    if (record.fields.isEmpty() && !change.deleted)
        record.fields.resize(fieldsOf(change.kind).size());
    bool altered = false;
    bool lost = false;
    if (change.deleted) {
        // Of two deletions the one that had seen more wins, and deletedAt only breaks a tie. A
        // deletion with seen 50 made at 60 replaces one with seen 40 made at 90, and from then on
        // an edit stamped 45 no longer keeps the record alive.
        const bool later = !record.deleted || change.seen > record.deletedSeen ||
                           (change.seen == record.deletedSeen && change.stamp > record.deletedAt);
        if (later) {
            record.deleted = true;
            record.deletedSeen = change.seen;
            record.deletedAt = change.stamp;
            altered = true;
        } else {
            lost = true;
        }
    } else {
        for (const auto& [index, value] : change.fields) {
            FieldState& field = record.fields[index];
            // Counted before the value is overwritten and whichever side wins: a conflict is a
            // field with a pending change here that meets a different value under a different
            // stamp.
            if (counts && counts->pending && !counts->pending->isEmpty() && field.value != value &&
                change.stamp != field.stamp &&
                counts->pending->contains(change.kind, change.id, index))
                ++counts->conflicts;
            if (change.stamp > field.stamp) {
                field.value = value;
                field.stamp = change.stamp;
                altered = true;
            } else if (change.stamp < field.stamp) {
                lost = true;
            }
        }
    }
    if (change.kind != RecordKind::Project) {
        // The record it belongs to, before and after: either one's keeping may change.
        const QString parentAfter = parentOf(change.kind, record);
        // Two sets are kept because they are cleared at different times: forgetChanged empties the
        // one since the last save and leaves the other.
        for (QSet<QString>* parents : {&m_rowsTouched[int(parentKindOf(change.kind))],
                                       &m_rowsTouchedSinceSave[int(parentKindOf(change.kind))]}) {
            if (!parentBefore.isEmpty())
                parents->insert(parentBefore);
            if (!parentAfter.isEmpty())
                parents->insert(parentAfter);
        }
        // The child index is kept only with a source. Without one, all records are in memory and
        // keptBy walks them instead.
        if (parentBefore != parentAfter && m_source) {
            QMultiHash<QString, QString>& index = m_childrenInMemory[int(change.kind)];
            if (!parentBefore.isEmpty())
                index.remove(parentBefore, change.id);
            if (!parentAfter.isEmpty())
                index.insert(parentAfter, change.id);
        }
    }
    if (record.fields.isEmpty() && !record.deleted)
        m_records[int(change.kind)].remove(change.id);
    // A change that wins one field and loses another counts as applied, not as superseded.
    if (counts) {
        if (altered)
            ++counts->applied;
        else if (lost)
            ++counts->superseded;
    }
}

// Finds the deleted parents that must stay because a living child names them. It walks m_records
// alone, so its answer is complete only without a source; with one, living asks keptByChildren.
// The set for notes stays empty, since nothing belongs to a note.
const QSet<QString>& SyncState::keptBy(RecordKind kind) const
{
    if (!m_keptValid) {
        for (QSet<QString>& kept : m_kept)
            kept.clear();
        // Only a parent whose fields are known (its identifier among them) can be kept.
        auto keep = [this](RecordKind parentKind, const QString& parent) {
            const QHash<QString, RecordState>& parents = m_records[int(parentKind)];
            const auto it = parents.constFind(parent);
            if (it == parents.cend() || it.value().alive())
                return;
            const QList<FieldState>& fields = it.value().fields;
            if (fields.size() > idFieldOf(parentKind) &&
                fields.at(idFieldOf(parentKind)).value == parent)
                m_kept[int(parentKind)].insert(parent);
        };
        // Notes come before tasks: a deleted task kept by a note must already be in its set when
        // the next loop asks whether that task keeps its project.
        const int noteTask = int(fieldsOf(RecordKind::Note).indexOf(u"Task_ID"));
        for (const RecordState& note : m_records[int(RecordKind::Note)]) {
            if (note.alive())
                keep(RecordKind::Task, note.fields.at(noteTask).value);
        }
        const int taskProject = int(fieldsOf(RecordKind::Task).indexOf(u"Main_Task_ID"));
        const QHash<QString, RecordState>& tasks = m_records[int(RecordKind::Task)];
        for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
            if (it.value().alive() || m_kept[int(RecordKind::Task)].contains(it.key()))
                keep(RecordKind::Project, it.value().fields.at(taskProject).value);
        }
        m_keptValid = true;
    }
    return m_kept[int(kind)];
}

bool SyncState::living(RecordKind kind, const QString& id) const
{
    // Without a source everything is in memory and the kept sets answer at once. The alive test
    // stands first, so those sets are built only when a dead record is met.
    if (!m_source) {
        const QHash<QString, RecordState>& records = m_records[int(kind)];
        const auto it = records.constFind(id);
        return it != records.cend() && (it.value().alive() || keptBy(kind).contains(id));
    }
    const RecordState* record = find(kind, id);
    if (!record)
        return false;
    if (record->alive())
        return true;
    const RecordState copy = *record; // a later find may move it
    return keptByChildren(kind, id, copy);
}

// The rule of keptBy, asked of one record: a deleted task is kept by a living note that names
// it, a deleted project by a living or kept task, and only when its own fields are known.
bool SyncState::keptByChildren(RecordKind kind, const QString& id, const RecordState& record) const
{
    if (kind == RecordKind::Note)
        return false;
    // The record must hold its own identifier as a field. Otherwise its row could not be written
    // under that identifier, and keeping it would give a broken row.
    const int idField = idFieldOf(kind);
    if (record.fields.size() <= idField || record.fields.at(idField).value != id)
        return false;
    const RecordKind childKind = kind == RecordKind::Project ? RecordKind::Task : RecordKind::Note;
    for (const QString& childId : childrenOf(childKind, id)) {
        const RecordState* child = find(childKind, childId);
        // The candidates may be out of date, as the database still lists a child under its old
        // parent after a move in memory. The child's current parent field decides.
        if (!child || parentOf(childKind, *child) != id)
            continue;
        if (child->alive())
            return true;
        // Goes one level deeper at most: a project asks its tasks, a task asks its notes, and
        // notes keep nothing.
        if (childKind == RecordKind::Task) {
            const RecordState copy = *child;
            if (keptByChildren(childKind, childId, copy))
                return true;
        }
    }
    return false;
}

// Joins the in-memory index with what the database has stored. The result can name children that
// have since moved away, so callers check each one's parent again. If the database fails, the
// children in memory are still returned and the error is kept.
QStringList SyncState::childrenOf(RecordKind childKind, const QString& parent) const
{
    QSet<QString> ids;
    const QList<QString> inMemory = m_childrenInMemory[int(childKind)].values(parent);
    ids.unite(QSet<QString>(inMemory.cbegin(), inMemory.cend()));
    if (m_source) {
        QStringList stored;
        QString error;
        if (!m_source->childrenOf(childKind, parent, &stored, &error) && m_loadError.isEmpty())
            m_loadError = error;
        ids.unite(QSet<QString>(stored.cbegin(), stored.cend()));
    }
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end(), idLess);
    return sorted;
}

QStringList SyncState::notesWithOwnPhoto() const
{
    const int attachment = int(fieldsOf(RecordKind::Note).indexOf(u"Attachment"));
    QSet<QString> candidates;
    if (m_source) {
        QStringList stored;
        QString error;
        if (!m_source->notesWithOwnPhoto(&stored, &error) && m_loadError.isEmpty())
            m_loadError = error;
        candidates.unite(QSet<QString>(stored.cbegin(), stored.cend()));
    }
    // Every note in memory is a candidate too, since its attachment may be newer than the stored
    // one. The identifiers are gathered before the next loop because find may insert into this
    // same hash.
    const QHash<QString, RecordState>& notes = m_records[int(RecordKind::Note)];
    for (auto it = notes.cbegin(); it != notes.cend(); ++it)
        candidates.insert(it.key());
    QStringList ids;
    for (const QString& id : std::as_const(candidates)) {
        const RecordState* note = find(RecordKind::Note, id);
        // Checks the current state again, which drops a stored candidate that was deleted in
        // memory or whose attachment now names another photo.
        if (note && note->alive() && note->fields.size() > attachment &&
            photoBaseNameOf(note->fields.at(attachment).value) == id)
            ids.append(id);
    }
    std::sort(ids.begin(), ids.end(), idLess);
    return ids;
}

QSet<QString> SyncState::touchedRows(RecordKind kind, bool sinceSave) const
{
    QSet<QString> rows = sinceSave ? m_rowsTouchedSinceSave[int(kind)] : m_rowsTouched[int(kind)];
    if (kind == RecordKind::Project) {
        // A task whose keeping changed may change its project's.
        for (const QString& task : touchedRows(RecordKind::Task, sinceSave)) {
            if (const RecordState* record = find(RecordKind::Task, task)) {
                const QString project = parentOf(RecordKind::Task, *record);
                if (!project.isEmpty())
                    rows.insert(project);
            }
        }
    }
    rows.remove(QString());
    return rows;
}

// Reaches the records in memory only; with a source, stored records that were not loaded stay
// unmarked.
void SyncState::markAllRowsTouched()
{
    for (RecordKind kind : AllKinds) {
        for (auto it = m_records[int(kind)].cbegin(); it != m_records[int(kind)].cend(); ++it) {
            m_rowsTouched[int(kind)].insert(it.key());
            m_rowsTouchedSinceSave[int(kind)].insert(it.key());
        }
    }
}

QByteArray SyncState::rowText(RecordKind kind, const QString& id) const
{
    // An empty result means that the record has no row in the file, and patchedFile leaves it out.
    // The pointer is fetched after living, which may load records and move it.
    if (!living(kind, id))
        return {};
    const RecordState* record = find(kind, id);
    return record ? rowOf(kind, record->fields).toUtf8() : QByteArray();
}

// Replaces only the given rows and copies the others byte for byte from the local file. With
// relayout the rows are also sorted and separated anew when none is given; otherwise an empty set
// returns the file untouched.
QByteArray SyncState::patchedFile(RecordKind kind, const QByteArray& local,
                                  const QSet<QString>& rows, bool relayout) const
{
    if (rows.isEmpty() && !relayout)
        return local;
    // Each row kept from the file, or a record whose row is written anew (row null), by
    // identifier; a new row is made only as it is written, never all of them first.
    struct Entry {
        QString id;
        QByteArrayView row;
    };
    QList<Entry> entries;
    if (!rowtext::bytesHoldNoRows(local)) {
        const rowtext::FieldFinder idOf(fieldsOf(kind).at(idFieldOf(kind)));
        rowtext::forEachRow(local, [&](QByteArrayView row) {
            QString id = QString::fromUtf8(idOf.rawValue(row));
            // A row about to be rewritten is skipped here and added again below, so each given
            // identifier appears once, whether or not the file had it.
            if (!rows.contains(id))
                entries.append(Entry{std::move(id), row});
        });
    }
    for (const QString& id : rows)
        entries.append(Entry{id, {}});
    // Stable, so that rows whose identifiers compare equal keep their order from the file.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return idLess(a.id, b.id); });
    const QByteArray separator = rowtext::Separator.toUtf8();
    QByteArray text;
    text.reserve(local.size() + 64 * 1024);
    for (const Entry& entry : std::as_const(entries)) {
        // A null view marks a row to be made from the state. Rows taken from the file point into
        // local, so theirs are not null.
        if (entry.row.isNull()) {
            const QByteArray row = rowText(kind, entry.id);
            if (row.isEmpty())
                continue;
            text += row;
        } else {
            text += entry.row;
        }
        text += separator;
    }
    return text;
}

// Writes the whole file of one kind from memory. It needs every record there, hence the assertion
// that no source is set.
QByteArray SyncState::materialize(RecordKind kind) const
{
    Q_ASSERT(!m_source);
    const QSet<QString>& kept = keptBy(kind);
    // The kept set is compared as well, because a child's change does not reset this kind's flag.
    // When the last living note of deleted task 5 is deleted, only the note file is marked stale,
    // yet task 5 must leave the task file.
    if (m_fileValid[int(kind)] && m_fileKept[int(kind)] == kept)
        return m_files[int(kind)];
    const QHash<QString, RecordState>& records = m_records[int(kind)];
    QList<QString> ids;
    ids.reserve(records.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (it.value().alive() || kept.contains(it.key()))
            ids.append(it.key());
    }
    std::sort(ids.begin(), ids.end(), idLess);
    QString text;
    text.reserve(ids.size() * 180);
    for (const QString& id : ids) {
        text += rowOf(kind, records.value(id).fields);
        text += rowtext::Separator;
    }
    m_files[int(kind)] = text.toUtf8();
    m_fileValid[int(kind)] = true;
    m_fileKept[int(kind)] = kept;
    return m_files[int(kind)];
}

// Marks the records in memory as unsaved, which also makes dropSavedRecords hold on to them.
void SyncState::markAllChanged()
{
    for (RecordKind kind : AllKinds) {
        for (auto it = m_records[int(kind)].cbegin(); it != m_records[int(kind)].cend(); ++it)
            m_changed[int(kind)].insert(it.key());
    }
    markAllRowsTouched();
}

// To be called once the changes are stored: dropSavedRecords erases whatever m_changed does not
// name, so forgetting too early would let unsaved records go.
void SyncState::forgetChanged()
{
    for (QSet<QString>& changed : m_changed)
        changed.clear();
    for (QSet<QString>& rows : m_rowsTouchedSinceSave)
        rows.clear();
}

void SyncState::dropSavedRecords()
{
    // Without a source memory is the only copy, so nothing may be dropped.
    if (!m_source)
        return;
    for (RecordKind kind : AllKinds) {
        QHash<QString, RecordState>& records = m_records[int(kind)];
        const QSet<QString>& changed = m_changed[int(kind)];
        for (auto it = records.begin(); it != records.end();) {
            if (changed.contains(it.key()))
                ++it;
            else
                it = records.erase(it);
        }
        // Erasing alone does not give the hash's memory back. Pointers from an earlier find are no
        // longer valid after this.
        records.squeeze();
        // The children of the records left in memory; the database answers for the others.
        QMultiHash<QString, QString>& children = m_childrenInMemory[int(kind)];
        children.clear();
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            const QString parent = parentOf(kind, it.value());
            if (!parent.isEmpty())
                children.insert(parent, it.key());
        }
    }
}

// Holds all changes in memory at once and leaves out the held ones; forEachSnapshotPiece passes
// both on in pieces.
QList<Change> SyncState::allChanges() const
{
    QList<Change> changes;
    for (RecordKind kind : AllKinds)
        changes += changesOf(kind);
    return changes;
}

namespace {

// A record as changes: one per distinct stamp, in stamp order, then its deletion.
void appendChangesOf(RecordKind kind, const QString& id, const RecordState& record,
                     QList<Change>* changes)
{
    // Fields that share a stamp travel together. Stamps 10, 20, 10 on fields 0, 1, 2 give two
    // changes: 10 with fields 0 and 2, then 20 with field 1. Fields without a stamp were never set
    // and are skipped.
    QList<Stamp> stamps;
    for (const FieldState& f : record.fields) {
        if (!f.stamp.isNull() && !stamps.contains(f.stamp))
            stamps.append(f.stamp);
    }
    std::sort(stamps.begin(), stamps.end());
    for (const Stamp& stamp : stamps) {
        Change change{kind, id, stamp, false, {}, {}};
        for (qsizetype i = 0; i < record.fields.size(); ++i) {
            if (record.fields.at(i).stamp == stamp)
                change.fields.append({int(i), record.fields.at(i).value});
        }
        changes->append(std::move(change));
    }
    // The deletion carries both of its stamps, so that apply can rebuild deletedAt and deletedSeen
    // as they were.
    if (record.deleted)
        changes->append(Change{kind, id, record.deletedAt, true, record.deletedSeen, {}});
}

} // namespace

// The chunk counts records, not changes, so a piece never splits a record but can hold more
// changes than the chunk. The callback may take the list's contents, as the list is cleared after
// each call. Nothing is passed when there is nothing to tell.
void SyncState::forEachSnapshotPiece(const std::function<void(QList<Change>&)>& f,
                                     qsizetype chunk) const
{
    QList<Change> piece;
    qsizetype records = 0;
    auto add = [&](RecordKind kind, const QString& id, const RecordState& record) {
        appendChangesOf(kind, id, record, &piece);
        if (++records >= chunk) {
            f(piece);
            piece.clear();
            records = 0;
        }
    };
    for (RecordKind kind : AllKinds) {
        const QHash<QString, RecordState>& inMemory = m_records[int(kind)];
        if (m_source) {
            QString error;
            const bool read = m_source->forEachRecord(
                kind,
                [&](const QString& id, const RecordState& record) {
                    // A record in memory may be newer than its stored row, so the stored one is
                    // passed over and the one in memory is added below.
                    if (!inMemory.contains(id))
                        add(kind, id, record);
                },
                &error);
            // Pieces given out before a failed read are not taken back. The caller learns that the
            // snapshot is incomplete from m_loadError alone.
            if (!read && m_loadError.isEmpty())
                m_loadError = error;
        }
        QList<QString> ids = inMemory.keys();
        std::sort(ids.begin(), ids.end(), idLess);
        for (const QString& id : std::as_const(ids))
            add(kind, id, inMemory.value(id));
    }
    // The held changes join the last piece, and are passed alone if the records ended exactly on a
    // full chunk.
    piece += held;
    if (!piece.isEmpty())
        f(piece);
}

QList<Change> SyncState::changesOf(RecordKind kind) const
{
    QList<Change> changes;
    const QHash<QString, RecordState>& records = m_records[int(kind)];
    // The records only the database holds, as it gives them (by identifier), then those in
    // memory.
    if (m_source) {
        QString error;
        const bool read = m_source->forEachRecord(
            kind,
            [&](const QString& id, const RecordState& record) {
                if (!records.contains(id))
                    appendChangesOf(kind, id, record, &changes);
            },
            &error);
        if (!read && m_loadError.isEmpty())
            m_loadError = error;
    }
    // Sorted because a hash has no fixed order; equal states then give equal rows.
    QList<QString> ids = records.keys();
    std::sort(ids.begin(), ids.end(), idLess);
    for (const QString& id : ids)
        appendChangesOf(kind, id, records.value(id), &changes);
    return changes;
}

// Carries the full header as well, so that parse can read this file alone and parseFiles can take
// the newest counts from it.
QByteArray SyncState::serializeRecent() const
{
    QString out;
    appendHeader(out);
    for (const Change& change : m_recent)
        appendChangeRow(out, change);
    if (!held.isEmpty()) {
        out += HeldMark;
        for (const Change& change : held)
            appendChangeRow(out, change);
    }
    return out.toUtf8();
}

// Either file may be missing: the recent one alone makes a state, and when both are there its
// changes are applied over the whole one. A malformed file fails the reading rather than being
// skipped.
std::optional<SyncState> SyncState::parseFiles(QByteArrayView whole, QByteArrayView recent,
                                               QString* error)
{
    std::optional<SyncState> state;
    if (!whole.isEmpty()) {
        state = parse(whole, error);
        if (!state)
            return std::nullopt;
        // parse puts all changes it reads into m_recent. Without this call, serializeRecent would
        // repeat the whole file's contents.
        state->clearRecent();
    }
    if (!recent.isEmpty()) {
        auto later = parse(recent, error);
        if (!later)
            return std::nullopt;
        if (!state) {
            state = std::move(later);
        } else {
            if (later->device != state->device) {
                *error = QCoreApplication::translate("orvanta::sync",
                                                     "its two files name different devices");
                return std::nullopt;
            }
            // The later file's header holds; the larger of each count is kept, so that a
            // fold interrupted between the two files never goes back.
            state->nextBatch = std::max(state->nextBatch, later->nextBatch);
            // A device missing from the first file counts as 0 there. With 7 in the whole file and
            // 9 in the recent one the result is 9; after an interrupted fold with 12 and 9 it
            // stays 12.
            for (auto it = later->read.cbegin(); it != later->read.cend(); ++it)
                state->read.insert(it.key(), std::max(state->read.value(it.key()), it.value()));
            state->clock.witness(Stamp{later->clock.ms(), later->clock.counter(), {}});
            state->sent.insert(later->sent);
            // These two are replaced, not joined, since the recent file writes its full lists each
            // time. Joining would bring back entries that have been removed since.
            state->sending = later->sending;
            state->held = later->held;
            // Harmless if a fold had already moved these changes into the whole file: an equal
            // stamp alters nothing.
            for (const Change& change : later->m_recent)
                state->apply(change);
        }
    }
    if (!state) {
        *error = QCoreApplication::translate("orvanta::sync", "it is empty");
        return std::nullopt;
    }
    // What was read is written again with the next recent file until the next fold.
    return state;
}

// Writes the state's counters as one row ending in a newline, the place where parse parts the
// header from the body. Lists are written as pairs such as "12:4096", joined by commas.
void SyncState::appendHeader(QString& out) const
{
    out += rowtext::RowStart;
    rowtext::appendField(out, DeviceField, device);
    rowtext::appendField(out, ClockField, Stamp{clock.ms(), clock.counter(), device}.toText());
    rowtext::appendField(out, NextField, QString::number(nextBatch));
    QStringList reads;
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        reads.append(it.key() + u':' + QString::number(it.value()));
    // Sorted so that the same counts always give the same text.
    reads.sort();
    rowtext::appendField(out, ReadField, reads.join(u','));
    QStringList sizes;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        sizes.append(QString::number(it.key()) + u':' + QString::number(it.value()));
    rowtext::appendField(out, SentField, sizes.join(u','));
    QStringList photos(sending.cbegin(), sending.cend());
    photos.sort();
    rowtext::appendField(out, SendingField, photos.join(u','));
    out += rowtext::RowEnd;
    out += u'\n';
}

QByteArray SyncState::serialize() const
{
    QString out;
    appendHeader(out);
    for (RecordKind kind : AllKinds) {
        // Only kinds changed since the last call are written anew, as apply resets the flag for
        // its kind. The header and the held changes are made each time.
        if (!m_rowsValid[int(kind)]) {
            QString rows;
            for (const Change& change : changesOf(kind))
                appendChangeRow(rows, change);
            m_rows[int(kind)] = std::move(rows);
            m_rowsValid[int(kind)] = true;
        }
        out += m_rows[int(kind)];
    }
    if (!held.isEmpty()) {
        out += HeldMark;
        for (const Change& change : held)
            appendChangeRow(out, change);
    }
    return out.toUtf8();
}

std::optional<SyncState> SyncState::parse(QByteArrayView bytes, QString* error)
{
    const qsizetype firstLine = bytes.indexOf('\n');
    // Without a newline the whole input is the header and the body is empty.
    const QByteArrayView headBytes = firstLine < 0 ? bytes : bytes.first(firstLine);
    const QString head = QString::fromUtf8(headBytes);
    QList<std::pair<QStringView, QStringView>> fields;
    if (!splitRow(head, &fields)) {
        *error = QCoreApplication::translate("orvanta::sync", "its first row is malformed");
        return std::nullopt;
    }
    SyncState state;
    // Unknown names are ignored, and a missing field leaves its default. Only the device is
    // required, which is checked after the loop.
    for (const auto& [name, value] : fields) {
        if (name == DeviceField) {
            state.device = value.toString();
        } else if (name == ClockField) {
            const auto stamp = Stamp::fromText(value);
            if (stamp)
                state.clock = HybridClock(stamp->ms, stamp->counter);
        } else if (name == NextField) {
            // Text that is no number reads as 0 and is raised to 1, the lowest batch number.
            state.nextBatch = std::max<qint64>(1, value.toLongLong());
        } else if (name == ReadField && !value.isEmpty()) {
            for (QStringView part : value.split(u',')) {
                const qsizetype colon = part.indexOf(u':');
                if (colon > 0)
                    state.read.insert(part.first(colon).toString(),
                                      part.sliced(colon + 1).toLongLong());
            }
        } else if (name == SentField && !value.isEmpty()) {
            for (QStringView part : value.split(u',')) {
                const qsizetype colon = part.indexOf(u':');
                bool numberOk = false;
                bool sizeOk = false;
                const qint64 number =
                    part.first(std::max<qsizetype>(colon, 0)).toLongLong(&numberOk);
                // Without a colon this slices from 0 and the number part is empty, so neither call
                // leaves the text; the test below then drops the entry.
                const qint64 size = part.sliced(colon + 1).toLongLong(&sizeOk);
                // A size that cannot be read is not known: the batch is checked on the server.
                if (colon > 0 && numberOk && sizeOk && number > 0 && size >= 0)
                    state.sent.insert(number, size);
            }
        } else if (name == SendingField && !value.isEmpty()) {
            for (QStringView part : value.split(u',')) {
                if (isPhotoFileName(part))
                    state.sending.insert(part.toString());
            }
        }
    }
    // Checked before the identifier is placed into the batch header built below, where a malformed
    // one would spoil the row.
    if (!isDeviceId(state.device)) {
        *error = QCoreApplication::translate("orvanta::sync", "its device identifier is malformed");
        return std::nullopt;
    }
    // The body is a batch of this device's whole state; a header makes it one.
    const QByteArray head8 = QByteArrayLiteral("<row><Format==1><Device==") +
                             state.device.toUtf8() +
                             QByteArrayLiteral("><Batch==1><Snapshot==1><Covers==></row>");
    // The slice begins at the newline itself, which then ends the header row put in front of it.
    QByteArrayView rest = firstLine >= 0 ? bytes.sliced(firstLine) : QByteArrayView();
    const QByteArray mark = HeldMark.toUtf8();
    const qsizetype heldAt = rest.indexOf(mark);
    ParseLimits limits;
    // The state files are written without a closing row, so its absence is no error here.
    limits.requireEnd = false;
    const auto batch =
        parseBatch(head8 + (heldAt < 0 ? rest : rest.first(heldAt)).toByteArray(), limits, error);
    if (!batch)
        return std::nullopt;
    // Goes through apply like any other change, so a parsed state starts with its records marked
    // as changed and touched.
    for (const Change& change : batch->changes)
        state.apply(change);
    state.m_recent = batch->changes;
    if (heldAt >= 0) {
        // The mark ends with its own newline, which was cut off with it, so one is added here.
        // Held changes are only stored and not applied.
        const auto heldBatch = parseBatch(
            head8 + '\n' + rest.sliced(heldAt + mark.size()).toByteArray(), limits, error);
        if (!heldBatch)
            return std::nullopt;
        state.held = heldBatch->changes;
    }
    return state;
}

// Reads the whole file into values by identifier and stops at the first bad or repeated
// identifier; out then holds only the rows before it and is not to be used. A file without rows
// succeeds with an empty result, which diffRecords takes to mean that the records were deleted.
bool readLocalRecords(RecordKind kind, const QByteArray& bytes, LocalRecords* out, QString* error)
{
    out->clear();
    const QString text = QString::fromUtf8(bytes);
    if (rowtext::holdsNoRows(text))
        return true;
    const int idIndex = idFieldOf(kind);
    bool ok = true;
    rowtext::forEachRow(text, [&](QStringView row) {
        QList<QString> values = valuesFromRow(kind, row);
        const QString& id = values.at(idIndex);
        if (!isRecordId(id)) {
            *error = QCoreApplication::translate(
                         "orvanta::sync", "%1 holds a record whose identifier \"%2\" is no number")
                         .arg(fileOf(kind), id.left(40));
            ok = false;
            return false;
        }
        if (out->contains(id)) {
            *error = QCoreApplication::translate("orvanta::sync",
                                                 "%1 holds two records with the identifier %2")
                         .arg(fileOf(kind), id);
            ok = false;
            return false;
        }
        out->insert(id, std::move(values));
        return true;
    });
    return ok;
}

// Half of the 32-byte hash is kept for each row. Changing this length would make every remembered
// digest differ, and every row would be read as changed once.
QByteArray rowDigest(QByteArrayView row)
{
    return Sha256::hash(row).first(16);
}

// Parses only rows whose digest is new. Known is a copy that is used up: each identifier found is
// removed, and the rest is gone. With 1, 2, 3 known and a file of 1 unchanged, 2 edited and 4 new,
// changed gets 2 and 4, and gone gets 3. On failure gone stays empty and canonical is not set.
bool readChangedRecords(RecordKind kind, const QByteArray& bytes, QHash<QString, QByteArray> known,
                        LocalRecords* changed, QStringList* gone, QString* error, bool* canonical)
{
    changed->clear();
    gone->clear();
    bool ok = true;
    // An empty file counts as laid out, while one that has bytes but no rows does not.
    bool laidOut = bytes.isEmpty();
    if (!rowtext::bytesHoldNoRows(bytes)) {
        const rowtext::FieldFinder idOf(fieldsOf(kind).at(idFieldOf(kind)));
        const QByteArray separator = rowtext::Separator.toUtf8();
        QSet<QString> seen;
        qsizetype expected = 0;
        QString previous;
        laidOut = true;
        rowtext::forEachRow(bytes, [&](QByteArrayView row) {
            const QString id = QString::fromUtf8(idOf.rawValue(row));
            // The row is a view into bytes, so the difference of the two pointers is its offset in
            // the file.
            const qsizetype start = row.data() - bytes.constData();
            const qsizetype stop = start + row.size();
            // This is the layout patchedFile writes: each row starts right after the last
            // separator, identifiers rise, and a separator follows each row.
            laidOut = laidOut && start == expected &&
                      (previous.isEmpty() || idLess(previous, id)) &&
                      QByteArrayView(bytes).sliced(stop).startsWith(separator);
            expected = stop + separator.size();
            previous = id;
            if (!isRecordId(id)) {
                // The whole row read, for the message to name the identifier as it is meant.
                const QString meant =
                    valuesFromRow(kind, QString::fromUtf8(row)).at(idFieldOf(kind));
                *error =
                    QCoreApplication::translate(
                        "orvanta::sync", "%1 holds a record whose identifier \"%2\" is no number")
                        .arg(fileOf(kind), meant.left(40));
                ok = false;
                return false;
            }
            if (seen.contains(id)) {
                *error = QCoreApplication::translate("orvanta::sync",
                                                     "%1 holds two records with the identifier %2")
                             .arg(fileOf(kind), id);
                ok = false;
                return false;
            }
            seen.insert(id);
            const auto it = known.find(id);
            if (it != known.end()) {
                const bool same = it.value() == rowDigest(row);
                // Removed even when the digest differs: the row is changed, not gone.
                known.erase(it);
                if (same)
                    return true;
            }
            changed->insert(id, valuesFromRow(kind, QString::fromUtf8(row)));
            return true;
        });
        // Bytes left over after the last separator break the layout too.
        laidOut = laidOut && expected == bytes.size();
    }
    if (!ok)
        return false;
    if (canonical)
        *canonical = laidOut;
    *gone = known.keys();
    std::sort(gone->begin(), gone->end(), idLess);
    return true;
}

// Makes the changes that lead from the state to the local file, and stamps them. The state's clock
// moves on and records may be loaded, but the changes are not applied here; they go to the sink or
// into the result.
QList<Change> diffRecords(RecordKind kind, const LocalRecords& local, SyncState& state,
                          qint64 nowMs, const LocalRecords* base, const QStringList* goneHere,
                          const std::function<void(Change&&)>* sink)
{
    QList<Change> changes;
    QList<QString> ids = local.keys();
    std::sort(ids.begin(), ids.end(), idLess);
    for (const QString& id : ids) {
        const QList<QString>& values = local.value(id);
        const RecordState* stored = state.find(kind, id);
        const bool found = stored != nullptr;
        // A copy, because living below may load other records and move the one that stored points
        // to.
        const RecordState known = found ? *stored : RecordState{};
        Change change{kind, id, {}, false, {}, {}};
        // A record the state does not know goes whole. One it holds as deleted that the file
        // still has (a deletion undone here, a parent no living record keeps any more) lives
        // again through its identifier, stamped anew, and its changed fields; never through
        // its unchanged ones, whose values a newer edit elsewhere may have replaced.
        const bool whole = !found || known.fields.size() < values.size();
        const bool revived = !whole && !state.living(kind, id);
        // Against a base, a field is changed here when the file differs from the base, and a
        // record the base holds unchanged is no change, whatever the state holds for it.
        const QList<QString>* was = nullptr;
        if (base) {
            const auto b = base->constFind(id);
            if (b != base->cend())
                was = &b.value();
        }
        const auto differs = [&](qsizetype i) {
            // A field beyond the end of the base's row counts as changed.
            if (was)
                return i >= was->size() || was->at(i) != values.at(i);
            return known.fields.at(i).value != values.at(i);
        };
        bool anyDiffers = false;
        // Known before the loop below starts, since the identifier may come before the field that
        // differs. A deleted record that the file holds exactly as the base does is thus not
        // revived.
        if (was && !whole) {
            for (qsizetype i = 0; i < values.size() && !anyDiffers; ++i)
                anyDiffers = differs(i);
        }
        for (qsizetype i = 0; i < values.size(); ++i) {
            // Without a base, a deleted project that the file still has unchanged gives a change
            // of its identifier alone. The new stamp is later than what the deletion had seen, so
            // the project is alive again.
            if (whole || differs(i) || (revived && i == idFieldOf(kind) && (!was || anyDiffers)))
                change.fields.append({int(i), values.at(i)});
        }
        if (change.fields.isEmpty())
            continue;
        // Ticked only once there is something to send, so unchanged records do not move the clock.
        // All fields of the record share this one stamp.
        change.stamp = state.clock.tick(nowMs, state.device);
        if (sink)
            (*sink)(std::move(change));
        else
            changes.append(std::move(change));
    }
    QList<QString> gone;
    // Against a base, only records the base held can be gone. One that the state learned from
    // another device and the file never had is not taken for a deletion.
    if (base) {
        for (auto it = base->cbegin(); it != base->cend(); ++it) {
            if (!local.contains(it.key()) && state.living(kind, it.key()))
                gone.append(it.key());
        }
    } else if (goneHere) {
        // This list goes with readChangedRecords, where local holds the changed rows only. Without
        // it the branch below would take every unchanged record for deleted.
        for (const QString& id : *goneHere) {
            if (!local.contains(id) && state.living(kind, id))
                gone.append(id);
        }
    } else {
        // Here local must hold the whole file. The keys are copied first, since living may add
        // records while the loop runs.
        const QList<QString> known = state.records(kind).keys();
        for (const QString& id : known) {
            if (!local.contains(id) && state.living(kind, id))
                gone.append(id);
        }
    }
    std::sort(gone.begin(), gone.end(), idLess);
    for (const QString& id : gone) {
        const RecordState* record = state.find(kind, id);
        // The deletion notes the newest stamp known here. If that is 50 and another device edited
        // the record at 55, the edit survives once both have been merged.
        Change change{kind, id, {}, true, record ? record->newest() : Stamp{}, {}};
        change.stamp = state.clock.tick(nowMs, state.device);
        if (sink)
            (*sink)(std::move(change));
        else
            changes.append(std::move(change));
    }
    return changes;
}

} // namespace orvanta::sync
