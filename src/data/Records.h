#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

// One row builder per record kind. Each writes its fields in the stored order, encoding free
// texts (rowtext::encodeValue); fromRow reads every field with getValString, so a field that a
// row lacks reads as the empty text.
namespace orvanta {

// The names of the fields that the code reads one at a time over many rows, as rows spell
// them.
namespace fieldname {
inline constexpr QStringView Task_ID = u"Task_ID";
inline constexpr QStringView Main_Task_ID = u"Main_Task_ID";
inline constexpr QStringView Task_Name = u"Task_Name";
inline constexpr QStringView Done = u"Done";
inline constexpr QStringView Progress = u"Progress";
inline constexpr QStringView Expenses = u"Expenses";
inline constexpr QStringView Note_Text = u"Note_Text";
inline constexpr QStringView Attachment = u"Attachment";
} // namespace fieldname

// A row of taskdata.dat: one project ("main task").
struct ProjectRecord {
    QString Task_ID;
    QString Task_Name;
    QString Task_Category;
    QString Start_Day;
    QString Start_Month;
    QString Start_Year;
    QString End_Day;
    QString End_Month;
    QString End_Year;
    QString Done;
    QString Unlimited;
    QString Budget;

    static const QList<QStringView>& fieldNames();
    static ProjectRecord fromRow(QStringView row);
    // "<row>", the twelve fields, "</row>"; no separator line.
    QString toRow() const;
    // The value of the named field; the empty text for a name that is none of the fields.
    QString field(QStringView name) const;
    // Sets the named field; false (and nothing changed) for a name that is none of them.
    bool setField(QStringView name, const QString& value);

    friend bool operator==(const ProjectRecord&, const ProjectRecord&) = default;
};

// A row of subtaskdata.dat: one task ("sub task") of a project.
struct TaskRecord {
    QString Main_Task_ID;
    QString Task_ID;
    QString Task_Name;
    QString Task_Importance;
    QString LastUpdate;
    QString Done;
    QString Progress;
    QString Expenses;

    static const QList<QStringView>& fieldNames();
    static TaskRecord fromRow(QStringView row);
    QString toRow() const;
    QString field(QStringView name) const;
    bool setField(QStringView name, const QString& value);

    friend bool operator==(const TaskRecord&, const TaskRecord&) = default;
};

// A row of notedata.dat: one note on a task.
struct NoteRecord {
    QString Note_ID;
    QString Task_ID;
    QString Note_Type;
    QString Note_Text;
    QString Note_Time;
    QString Note_Done;
    QString Attachment;

    static const QList<QStringView>& fieldNames();
    static NoteRecord fromRow(QStringView row);
    QString toRow() const;
    QString field(QStringView name) const;
    bool setField(QStringView name, const QString& value);

    // The base name of the note's photo files, or the empty text when it has none: only an
    // Attachment of decimal digits alone, above 0, names files.
    QString photoBaseName() const;

    friend bool operator==(const NoteRecord&, const NoteRecord&) = default;
};

// The one row of Settings.dat.
struct SettingsRecord {
    QString HideProjects;
    QString HideJobs;
    QString BackUp;

    static const QList<QStringView>& fieldNames();
    static SettingsRecord fromRow(QStringView row);
    QString toRow() const;

    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

// A row of the deletion journal (RecordStore::DeletionJournal): a project or task deletion
// that has begun and is not known to be finished.
struct DeletionRecord {
    static inline const QString ProjectKind = QStringLiteral("project");
    static inline const QString TaskKind = QStringLiteral("task");

    QString Kind;    // ProjectKind or TaskKind
    QString Task_ID; // the deleted project's or task's identifier

    static DeletionRecord fromRow(QStringView row);
    QString toRow() const;

    friend bool operator==(const DeletionRecord&, const DeletionRecord&) = default;
};

// The largest global font size the settings offer. A stored size above it cannot be shown by
// any screen (texts draw as empty boxes) and is read like a missing one.
inline constexpr int LargestFontSize = 48;

// The one row of Font.dat.
struct FontRecord {
    int fontsize = 0;

    // Read with this_getValString and the number rule; 0 when there is no number.
    static FontRecord fromRow(QStringView row);
    QString toRow() const;
};

// Totals of one project's tasks, as RecordStore's GetAllProgressVal and GetAllExpensesVal
// give them.
struct ProjectTotals {
    int taskCount = 0;
    qint64 progressSum = 0;
    qint64 expensesSum = 0;

    // The totals of every project that has tasks, from the tasks file's stored bytes in one
    // pass: the one rule of the home screen's sums.
    static QHash<QString, ProjectTotals> ofTasks(const QByteArray& bytes);

    friend bool operator==(const ProjectTotals&, const ProjectTotals&) = default;
};

// Reads many project rows the way ProjectRecord::fromRow reads one, with its field finders
// made once for all of them.
class ProjectRowReader {
public:
    ProjectRowReader();
    ~ProjectRowReader();
    ProjectRowReader(const ProjectRowReader&) = delete;
    ProjectRowReader& operator=(const ProjectRowReader&) = delete;
    ProjectRecord read(QStringView row) const;

private:
    struct Finders;
    std::unique_ptr<Finders> m_finders;
};

// The base name of the photo files that an Attachment value names; empty when it names none.
QString photoBaseNameOf(QStringView attachment);

// Whether an Attachment value that came from outside (a sync server, a backup) may be taken for
// the note noteId: "0" (no photo, also written as nothing) or the note's own photo name,
// nothing else ("../x", "/tmp/x", another note's photo). The reason is in *reason otherwise.
bool isAcceptableAttachment(QStringView attachment, QStringView noteId, QString* reason);

} // namespace orvanta
