/*
 * Keeps copies of what a deletion changes, so that it can be undone until the data changes again
 * or the program restarts. deleteKept drives the way forward under the store's lock: setFor works
 * out the files and photos, keep copies them, the deletion runs, and seal records the digests it
 * left. restore goes back, but only while undoable finds those digests unchanged. The steps pass
 * their state through the journal on disk, which lets recover finish an interrupted undo in a new
 * process.
 */
#include "data/Trash.h"

#include "data/RecordStore.h"
#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <functional>

#include <unistd.h>

namespace orvanta {

namespace {

// These words are stored in journals on disk and compared after a restart, so with a changed word
// recover would not recognise an undo cut short before the change.
const QString StateKept = QStringLiteral("kept");
const QString StateDeleted = QStringLiteral("deleted");
const QString StateRestoring = QStringLiteral("restoring");
// The digest of a file that is not there.
const QString Absent = QStringLiteral("absent");

QString tr(const char* text)
{
    return QCoreApplication::translate("orvanta::Trash", text);
}

QString kindName(Trash::Kind kind)
{
    switch (kind) {
    case Trash::Kind::Project:
        return QStringLiteral("project");
    case Trash::Kind::Task:
        return QStringLiteral("task");
    case Trash::Kind::Note:
        break;
    }
    return QStringLiteral("note");
}

// A file's digest, Absent when it is missing; empty when it cannot be read.
QString digestOf(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Absent;
    QByteArray bytes;
    QString error;
    if (!safefile::readAll(path, &bytes, &error))
        return {};
    // A digest is 64 hex digits, so it can equal neither the word for a missing file nor the empty
    // result of a failed read.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The same content at to: a hard link where the file system allows one (instant, and
// complete or absent after a kill), otherwise a crash-safe copy.
bool linkOrCopy(const QString& from, const QString& to, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // A second hard link keeps the content alive when the deletion removes the first name. Linking
    // fails across file systems, for instance, or when the target exists; then the content is
    // copied whole.
    if (::link(source.constData(), target.constData()) == 0)
        return true;
    QByteArray bytes;
    return safefile::readAll(from, &bytes, error) && safefile::writeAll(to, bytes, error);
}

// False for a file that is missing, unreadable, empty or not a JSON object, and journal then keeps
// its former value.
bool readJournal(const QString& path, QJsonObject* journal)
{
    QByteArray bytes;
    QString error;
    if (!safefile::readAll(path, &bytes, &error) || bytes.isEmpty())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return false;
    *journal = document.object();
    return true;
}

// Only these are ever written back, whatever the journal names.
const QStringList& planningFiles()
{
    static const QStringList files{RecordStore::ProjectsFile, RecordStore::TasksFile,
                                   RecordStore::NotesFile};
    return files;
}

} // namespace

Trash::Trash(RecordStore& store, const QString& folder) : m_store(store), m_folder(folder) {}

QString Trash::entryFolder(int n)
{
    return Folder + QLatin1Char('/') + QString::number(n);
}

QString Trash::trashPath(const QString& name) const
{
    return m_store.pathOf(m_folder) + QLatin1Char('/') + name;
}

// Reads from the store what a deletion would touch, so it must run before the deletion, while the
// tasks and notes are still there. A project is followed down in two steps: first the tasks whose
// Main_Task_ID is its id, then the notes of those tasks.
bool Trash::setFor(const RecordStore& store, Kind kind, const QString& id, Set* set, QString* error)
{
    set->kind = kind;
    set->photos.clear();
    QSet<QString> taskIds;
    switch (kind) {
    case Kind::Project: {
        set->files = {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile};
        const QList<TaskRecord> tasks = store.tasks();
        // An empty list may mean a failed read, so lastError is asked at once; otherwise photos
        // could be missing from the set without a word.
        if (!store.lastError().isEmpty()) {
            *error = store.lastError();
            return false;
        }
        for (const TaskRecord& task : tasks) {
            if (task.Main_Task_ID == id)
                taskIds.insert(task.Task_ID);
        }
        break;
    }
    case Kind::Task:
        set->files = {RecordStore::TasksFile, RecordStore::NotesFile};
        taskIds.insert(id);
        break;
    case Kind::Note:
        set->files = {RecordStore::NotesFile};
        break;
    }
    const QList<NoteRecord> notes = store.notes();
    if (!store.lastError().isEmpty()) {
        *error = store.lastError();
        return false;
    }
    for (const NoteRecord& note : notes) {
        const bool goes = kind == Kind::Note ? note.Note_ID == id : taskIds.contains(note.Task_ID);
        const QString base = note.photoBaseName();
        if (!goes || base.isEmpty())
            continue;
        for (const QString& name :
             {base + QStringLiteral(".jpg"), base + QStringLiteral("_Small.jpg")}) {
            // Two notes may name the same photo; it is listed once. When only one of the two sizes
            // exists, that one is taken alone.
            if (!set->photos.contains(name) && QFileInfo::exists(store.pathOf(name)))
                set->photos.append(name);
        }
    }
    return true;
}

bool Trash::deleteKept(Kind kind, const QString& id, const std::function<bool()>& deletion)
{
    const RecordStore::Lock lock(m_store);
    Set set;
    QString error;
    // The chain stops at the first failure and leaves kept false, but the deletion still runs on
    // the next line. seal has to come after it, because the digests must be those of the files the
    // deletion left.
    const bool kept = lock.held() && setFor(m_store, kind, id, &set, &error) && keep(set, &error);
    const bool deleted = deletion();
    if (kept && deleted && seal(&error))
        return true;
    discard();
    return false;
}

bool Trash::keep(const Set& set, QString* error)
{
    discard();
    if (!QDir().mkpath(m_store.pathOf(m_folder))) {
        *error = tr("Could not create the folder %1").arg(m_folder);
        return false;
    }
    QJsonArray files;
    for (const QString& name : set.files) {
        QJsonObject file{{QStringLiteral("name"), name}};
        const QString path = m_store.pathOf(name);
        const bool exists = QFileInfo::exists(path);
        // A file that did not exist has no copy in the trash; the flag tells putBack not to look
        // for one.
        file.insert(QStringLiteral("existed"), exists);
        if (exists) {
            QByteArray bytes;
            if (!safefile::readAll(path, &bytes, error) ||
                !safefile::writeAll(trashPath(name), bytes, error))
                return false;
        }
        files.append(file);
    }
    for (const QString& photo : set.photos) {
        if (!linkOrCopy(m_store.pathOf(photo), trashPath(photo), error))
            return false;
    }
    const QJsonObject journal{{QStringLiteral("state"), StateKept},
                              {QStringLiteral("kind"), kindName(set.kind)},
                              {QStringLiteral("files"), files},
                              {QStringLiteral("photos"), QJsonArray::fromStringList(set.photos)}};
    return safefile::writeAll(trashPath(Journal), QJsonDocument(journal).toJson(), error);
}

bool Trash::seal(QString* error)
{
    QJsonObject journal;
    // Only a journal in the state kept can be sealed, so a second call fails and changes nothing.
    if (!readJournal(trashPath(Journal), &journal) ||
        journal.value(QStringLiteral("state")).toString() != StateKept) {
        *error = tr("Nothing was kept to undo.");
        return false;
    }
    QJsonArray files = journal.value(QStringLiteral("files")).toArray();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QJsonObject file = files.at(i).toObject();
        const QString digest =
            digestOf(m_store.pathOf(file.value(QStringLiteral("name")).toString()));
        // An unreadable file must not be sealed: its empty digest would match another failed read
        // later in undoable.
        if (digest.isEmpty()) {
            *error = tr("Could not read %1").arg(file.value(QStringLiteral("name")).toString());
            return false;
        }
        // The object is a copy taken out of the array, so it has to be put back with replace. A
        // file the deletion left missing gets the digest "absent" and counts as unchanged only
        // while it stays missing.
        file.insert(QStringLiteral("after"), digest);
        files.replace(i, file);
    }
    journal.insert(QStringLiteral("files"), files);
    journal.insert(QStringLiteral("state"), StateDeleted);
    return safefile::writeAll(trashPath(Journal), QJsonDocument(journal).toJson(), error);
}

// Hashes the listed files again on every call, up to the first that differs, so its cost grows
// with the data. The photos are not compared. A journal in the state restoring also gives false,
// so an undo that failed midway is left to recover.
bool Trash::undoable() const
{
    QJsonObject journal;
    if (!readJournal(trashPath(Journal), &journal) ||
        journal.value(QStringLiteral("state")).toString() != StateDeleted)
        return false;
    for (const QJsonValue& value : journal.value(QStringLiteral("files")).toArray()) {
        const QJsonObject file = value.toObject();
        if (digestOf(m_store.pathOf(file.value(QStringLiteral("name")).toString())) !=
            file.value(QStringLiteral("after")).toString())
            return false;
    }
    return true;
}

bool Trash::restore(QString* error)
{
    const RecordStore::Lock lock(m_store);
    if (!lock.held()) {
        *error = m_store.lastError();
        return false;
    }
    // Under the lock: nothing can change the files between this look and the writes.
    if (!undoable()) {
        *error = tr("The deletion can no longer be undone: the data has changed since.");
        return false;
    }
    QJsonObject journal;
    readJournal(trashPath(Journal), &journal);
    journal.insert(QStringLiteral("state"), StateRestoring);
    if (!safefile::writeAll(trashPath(Journal), QJsonDocument(journal).toJson(), error))
        return false;
    if (!putBack(error))
        return false; // the journal stays "restoring": the next start finishes it
    discard();
    return true;
}

// Can be run again after an interruption: photos already back are skipped, planning files are
// written whole once more, and the copies stay in the trash until discard. It takes its lists from
// the disk, not from restore, so recover can call it in a new process.
bool Trash::putBack(QString* error)
{
    QJsonObject journal;
    if (!readJournal(trashPath(Journal), &journal)) {
        *error = tr("The trash journal cannot be read.");
        return false;
    }
    // The photos first, so that no note comes back without its photo.
    for (const QJsonValue& value : journal.value(QStringLiteral("photos")).toArray()) {
        const QString photo = value.toString();
        // Names must be plain file names: one with a slash could lead out of the storage folder. A
        // photo still in place is left as it is.
        if (photo.isEmpty() || photo.contains(QLatin1Char('/')) ||
            QFileInfo::exists(m_store.pathOf(photo)))
            continue;
        if (!linkOrCopy(trashPath(photo), m_store.pathOf(photo), error))
            return false;
    }
    for (const QJsonValue& value : journal.value(QStringLiteral("files")).toArray()) {
        const QJsonObject file = value.toObject();
        const QString name = file.value(QStringLiteral("name")).toString();
        if (!file.value(QStringLiteral("existed")).toBool() || !planningFiles().contains(name))
            continue;
        QByteArray bytes;
        if (!safefile::readAll(trashPath(name), &bytes, error) ||
            !safefile::writeAll(m_store.pathOf(name), bytes, error))
            return false;
    }
    return true;
}

void Trash::discard()
{
    // Under the store's lock: two discards at once (the bar going while a restore empties the
    // trash) would each fail on files the other had removed, and neither remove the folder.
    const RecordStore::Lock lock(m_store);
    // The journal goes first: a folder without one holds nothing to put back.
    QFile::remove(trashPath(Journal));
    // For .trash itself this takes the numbered entries along. For an entry, the rmdir below
    // succeeds only on an empty folder, so .trash stays while another entry is left.
    QDir(m_store.pathOf(m_folder)).removeRecursively();
    // The last deletion kept inside the trash takes the trash's folder with it.
    if (m_folder != Folder)
        QDir().rmdir(m_store.pathOf(Folder));
}

bool Trash::restoringCutShort() const
{
    QJsonObject journal;
    return readJournal(trashPath(Journal), &journal) &&
           journal.value(QStringLiteral("state")).toString() == StateRestoring;
}

void Trash::recover(RecordStore& store)
{
    if (!QFileInfo::exists(store.pathOf(Folder)))
        return;
    const RecordStore::Lock lock(store);
    if (!lock.held())
        return;
    // The trash itself, then the deletions kept inside it, newest first: only the newest can
    // have an undo under way, the older ones wait behind it.
    QList<int> entries;
    for (const QString& name :
         QDir(store.pathOf(Folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int n = name.toInt(&number);
        if (number && n > 0)
            entries.append(n);
    }
    // Sorted as numbers: the names 1, 10 and 2 give 10, 2, 1.
    std::sort(entries.begin(), entries.end(), std::greater<int>());
    QStringList folders{Folder};
    for (const int n : entries)
        folders.append(entryFolder(n));
    for (const QString& folder : folders) {
        Trash trash(store, folder);
        if (trash.restoringCutShort()) {
            QString error;
            // What cannot be put back now stays for the next start.
            if (!trash.putBack(&error))
                return;
        } else {
            // Not an undo cut short, so the deletion stands; photos it had not yet removed are
            // cleared before the journal naming them is discarded.
            trash.removeUnnamedKeptPhotos();
        }
    }
    // Reached only when no undo failed above, since this drops the copies a later attempt would
    // need.
    Trash(store).discard();
}

void Trash::removeUnnamedKeptPhotos()
{
    QJsonObject journal;
    if (!readJournal(trashPath(Journal), &journal))
        return;
    const QJsonArray photos = journal.value(QStringLiteral("photos")).toArray();
    if (photos.isEmpty())
        return;
    const QList<NoteRecord> notes = m_store.notes();
    // Without the notes each kept photo would look unnamed and be removed, so a failed read ends
    // it here.
    if (!m_store.lastError().isEmpty())
        return;
    QSet<QString> named;
    for (const NoteRecord& note : notes)
        named.insert(note.photoBaseName());
    for (const QJsonValue& value : photos) {
        const QString photo = value.toString();
        if (photo.isEmpty() || photo.contains(QLatin1Char('/')))
            continue;
        QString base = photo;
        // The suffix _Small.jpg has 10 characters and .jpg has 4, so p7_Small.jpg and p7.jpg both
        // give the base p7.
        base.chop(photo.endsWith(QLatin1String("_Small.jpg")) ? 10 : 4);
        // The note that named it is gone: the deletion was under way when it was cut short.
        if (!named.contains(base))
            m_store.removeFile(photo);
    }
}

} // namespace orvanta
