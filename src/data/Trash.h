#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace orvanta {

class RecordStore;

// What a deletion takes away, kept in the trash folder of the storage directory so that it
// can be put back exactly: the planning files it rewrites, as they were, and the photo files
// of the notes it removes. A small journal says what the folder holds and how far an undo
// has come:
//   kept      the copies are in place, the deletion may be under way: nothing to undo yet;
//   deleted   the deletion is done and the files are as it left them (their digests);
//   restoring an undo has begun: the next start finishes it.
// Every write goes through the crash-safe whole-file write, under the store's lock; the
// journal is written last when keeping and first when restoring, so a kill at any moment
// leaves the item either deleted or restored, never half of it, never a photo without its
// note.
class Trash {
public:
    static inline const QString Folder = QStringLiteral(".trash");
    static inline const QString Journal = QStringLiteral("journal");

    enum class Kind { Project, Task, Note };

    // What a deletion of that item rewrites and removes: the files and the photos of the
    // notes that go. False, with the reason in error, when a file cannot be read.
    struct Set {
        Kind kind = Kind::Note;
        QStringList files;
        QStringList photos;
    };
    static bool setFor(const RecordStore& store, Kind kind, const QString& id, Set* set,
                       QString* error);

    // The trash in the storage directory's Folder, or in a folder of its own inside it (one
    // of several deletions undone one after another, the newest first): "<Folder>/<name>".
    // Discarding the trash of Folder drops every deletion kept inside it too.
    explicit Trash(RecordStore& store, const QString& folder = Folder);
    // The folder of the n-th deletion kept side by side with others.
    static QString entryFolder(int n);

    // A deletion with its undo: under one hold of the store's lock, keeps what the deletion
    // of that item takes, runs it, and seals the trash when it reports success. True when it
    // can be undone; otherwise the trash is empty (the deletion ran all the same: without its
    // copies only its undo is lost).
    bool deleteKept(Kind kind, const QString& id, const std::function<bool()>& deletion);

    // Before the deletion, under the store's lock: copies of the files and links (or copies)
    // of the photos, then the journal "kept". Whatever the folder held before is dropped.
    bool keep(const Set& set, QString* error);
    // After the deletion succeeded: the journal "deleted", with the files' digests.
    bool seal(QString* error);
    // Whether the trash holds a deletion that can be undone, and the files are still as it
    // left them.
    bool undoable() const;
    // Puts the files and photos back as they were before the deletion and empties the
    // trash. False, with the reason, when nothing can be undone or the files were changed
    // since (then nothing is written).
    bool restore(QString* error);
    // Empties the trash.
    void discard();
    // At start: finishes an undo that a kill cut short (in Folder or in any deletion kept inside
    // it), then empties the trash; whatever
    // else it holds is dropped (a deletion is not undone after a restart), and a kept photo
    // that no note names any more goes too, so that a deletion cut short leaves none behind.
    // Costs a look for the folder when there is none.
    static void recover(RecordStore& store);

private:
    QString trashPath(const QString& name) const;
    bool putBack(QString* error);
    bool restoringCutShort() const;
    void removeUnnamedKeptPhotos();

    RecordStore& m_store;
    QString m_folder;
};

} // namespace orvanta
