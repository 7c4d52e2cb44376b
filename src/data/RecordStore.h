#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <utility>

namespace orvanta {

class Clock;

// Totals of one project's tasks, as GetAllProgressVal and GetAllExpensesVal give them.
struct ProjectTotals {
    int taskCount = 0;
    qint64 progressSum = 0;
    qint64 expensesSum = 0;
};

// Every operation on the app's files in the private storage directory. Each operation reads
// its whole file anew; nothing is cached. Operations that write return false when the write
// failed and leave the reason in lastError(); the file then keeps its previous content.
class RecordStore {
public:
    static inline const QString ProjectsFile = QStringLiteral("taskdata.dat");
    static inline const QString TasksFile = QStringLiteral("subtaskdata.dat");
    static inline const QString NotesFile = QStringLiteral("notedata.dat");
    static inline const QString SettingsFile = QStringLiteral("Settings.dat");
    static inline const QString FontFile = QStringLiteral("Font.dat");
    static inline const QString AdsMarker = QStringLiteral("ads.txt");
    static inline const QString RatingMarker = QStringLiteral("Rating.txt");

    explicit RecordStore(QString dataDir, const Clock* clock = nullptr);

    QString dataDir() const;
    QString pathOf(const QString& fileName) const;
    QString lastError() const;

    // Row-text format.
    QString ReadDataFile(const QString& fileName) const;
    bool appendRows(const QString& fileName, const QString& rowsText);
    bool rewriteFile(const QString& fileName, const QString& text);

    // Planning records.
    QString GetFieldVal(const QString& fileName, const QString& id, const QString& field) const;
    bool ChangeMainTaskVal(const QString& id, const QString& field, const QString& value);
    bool ChangeSubTaskVal(const QString& id, const QString& field, const QString& value);
    bool DeleteRowByField(const QString& fileName, const QString& field, const QString& value);
    std::pair<int, qint64> GetAllProgressVal(const QString& projectId) const;
    qint64 GetAllExpensesVal(const QString& projectId) const;
    // One pass over the tasks file: the totals of every project that has tasks.
    QHash<QString, ProjectTotals> allProjectTotals() const;

    // Preferences and markers.
    QString AppGetSettings(const QString& name);
    bool AppSetSettings(const QString& hideProjects, const QString& hideJobs,
                        const QString& backUp);
    int AppReadFontSize() const;
    bool AppSetFontSize(int size);
    bool markerExists(const QString& markerName) const;
    bool writeMarker(const QString& markerName);

    // Removes temporary files that an interrupted rewrite left behind.
    void removeLeftoverTemporaries();
};

} // namespace orvanta
