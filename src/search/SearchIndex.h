#pragma once

#include "data/RecordStore.h"
#include "data/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <memory>

class QThreadPool;

// What the search screen looks through: the three planning files read once, each record's
// searchable text folded for matching, and the matching and marking of a typed text. Reading
// and matching touch no store and no screen, so both run on a worker thread.
namespace orvanta::search {

// The text as matching sees it: decomposed (NFD), combining marks dropped, case folded, so
// that "cafe", "CAFÉ" and "Café" are the same in every script.
QString fold(QStringView text);
// fold(text) appended to out.
void foldInto(QStringView text, QString& out);
// fold(text) in UTF-8 appended to out: the form the search keys are kept in.
void foldInto(QStringView text, QByteArray& out);
// The same for text in UTF-8.
void foldInto(QByteArrayView utf8, QByteArray& out);
// The same for a value as stored (UTF-8, maybe encoded): foldInto(rowtext::decodeValue(...)).
void foldStoredInto(QByteArrayView raw, QByteArray& out);
// The typed text's words, each folded; an item is found when its text holds all of them.
QStringList queryWords(QStringView typed);

// Where the words occur in text (original positions), sorted and merged; empty when some
// word does not occur.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const Span&, const Span&) = default;
};
QList<Span> matchSpans(QStringView text, const QStringList& words);

// The text to show for a hit: for a name the whole name; for a note the line that holds the
// first match, cut to about `around` characters either side of it with "…". Rich text whose
// stored characters are all escaped and whose matches are in <b>; no stored markup renders.
// plain, when given, gets the same text without marks and unescaped, as a screen reader
// speaks it.
QString markedText(QStringView text, const QStringList& words, bool lineAround, int around = 40,
                   QString* plain = nullptr);

// The three files read once, with the folded keys and what a hit needs to say where it
// lives and to open its screen; the names and texts point into the files' texts where
// nothing in them is encoded. Only the fields that matching and the hit lines need are
// taken at load; a hit's whole record is read from its row when it is opened.
struct SearchData {
    struct Project {
        QString id, name;
        bool completed = false;
        QStringView row;
    };
    struct Task {
        QString id, projectId, name;
        bool completed = false;
        QStringView row;
    };
    // The notes, the bulk of the data, stay as stored: decoded when shown or opened.
    struct Note {
        QByteArrayView taskId, text; // the raw (encoded) values
        QByteArrayView row;
    };
    // The files' texts (the tasks file's in the pieces it was taken in) and the notes file's
    // bytes; the rows above point into them.
    QString projectsText;
    QList<QString> tasksTexts;
    QByteArray notesBytes;
    QList<Project> projects;
    QList<Task> tasks;
    QList<Note> notes;
    // The folded texts of one kind in UTF-8, one after another, each ended by Separator (a
    // byte that UTF-8 never holds), so that a word is looked for in one pass over all of
    // them. They are kept in the parts they were folded in, side by side, in file order.
    struct Keys {
        static constexpr char Separator = '\xff';
        struct Part {
            QByteArray text;
            QList<qsizetype> starts; // where each record's text begins
            int first = 0;           // the number of the part's first record
        };
        QList<Part> parts;
        int total = 0;
        void add(QStringView plain);
        // The same from a raw value as stored: UTF-8, maybe encoded.
        void addStored(QByteArrayView raw);
        void append(Keys&& more);
        qsizetype count() const { return total; }

    private:
        Part& last();
    };
    Keys projectKeys, taskKeys, noteKeys;
    // The first row of each Task_ID in a file, or in a piece of it from its row first on.
    struct IdIndex {
        QHash<QString, int> rows;
        int first = 0;
    };
    IdIndex projectById;     // in taskdata.dat
    QList<IdIndex> taskById; // in subtaskdata.dat, piece by piece in file order
    // The reasons of files that exist but could not be read; their records are missing.
    QStringList errors;

    ProjectRecord projectRecord(int i) const { return ProjectRecord::fromRow(projects.at(i).row); }
    TaskRecord taskRecord(int i) const { return TaskRecord::fromRow(tasks.at(i).row); }
    NoteRecord noteRecord(int i) const;
    QString noteText(int i) const;
    QString noteTaskId(int i) const;
    // A note's running number within its task, as the task screen numbers it.
    int noteNumber(int i) const;
    // The name of the project with that Task_ID, or the empty text.
    QString projectName(const QString& id) const;
    // The task with that Task_ID, or null.
    const Task* task(const QString& id) const;
};

// The search's own pool, bounded by the machine's threads: the screen's loads and queries
// run on it, and so do the pieces that load() and find() take side by side, so that photo
// decodes or a backup on the global pool never hold a search up. No task on it waits for
// work queued behind it: the thread that hands out pieces takes them too, and waits only
// for helpers that are already running, so a pool with one thread, or one kept busy, gives
// the same answer on the caller's thread.
QThreadPool* pool();

// Reads and folds the three files of the storage directory.
std::shared_ptr<const SearchData> load(const QString& dataDir);

// The hits of one typed text, each a row of its file, in file order per group.
struct Hits {
    QStringList words;
    QList<int> projects, tasks, notes;
    bool cancelled = false;
};
// Stops early (cancelled) as soon as latest no longer equals generation: a newer text wins.
Hits find(const SearchData& data, const QStringList& words,
          const std::atomic<int>* latest = nullptr, int generation = 0);

} // namespace orvanta::search
