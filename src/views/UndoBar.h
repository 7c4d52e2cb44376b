#pragma once

#include "data/Deletions.h"
#include "data/RecordStore.h"
#include "data/Trash.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class QFileSystemWatcher;
class QJSEngine;
class QQmlEngine;

namespace orvanta {

class RepeatTimer;

// The bar at the foot of the window after projects, tasks or notes were deleted: it says what
// went, with an Undo button. The deletions run through it: what each takes is kept in a trash
// of its own first (Trash), so Undo puts back every row and photo exactly as it was. Deletions
// made one after another are kept side by side: each keeps its way back until its own time
// runs out (while a screen reader is on, until the next action after that), Undo puts back
// the newest, then the one before; the next other change of the data ends them all.
class UndoBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    // No default constructor: the QML engine then takes the one instance from create().
    UndoBar(RecordStore& store, int timeoutMs, QObject* parent = nullptr);
    ~UndoBar() override;

    // The QML singleton is the one of the services attached to the engine.
    static UndoBar* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool shown() const { return !m_entries.empty(); }
    QString message() const;
    // How many deletions can still be undone.
    int count() const { return int(m_entries.size()); }
    // The bar's text for one deletion: the item by its name ("Task “Sort boxes” deleted"),
    // or by its kind alone when it has none.
    static QString messageFor(Trash::Kind kind, const QString& name = {});

    // Whether a screen reader is on; the platform's answer unless a test gives its own.
    void setScreenReaderProbe(std::function<bool()> probe);

    // The deletions of the screens, each offering its undo when it succeeded.
    DeletionOutcome deleteProject(const QString& projectId);
    DeletionOutcome deleteTask(const QString& taskId);
    RewriteOutcome deleteNote(const QString& noteId);

    // Puts back what the newest deletion took; false (and failed() said why) when it cannot.
    Q_INVOKABLE bool Undo();
    // The bar goes and every trash is emptied.
    Q_INVOKABLE void dismiss();
    // The person did something (a screen opened or closed): deletions whose time has run
    // out while a screen reader kept them go now.
    void actionTaken();

signals:
    void changed();
    // What was deleted is back: the active screen shows it once built anew.
    void undone();
    void failed(const QString& reason);

private:
    struct Entry {
        std::unique_ptr<Trash> trash;
        RepeatTimer* timer = nullptr;
        QString message;
        bool expired = false;
    };

    bool deleteKept(Trash::Kind kind, const QString& id, const QString& name,
                    const std::function<bool()>& deletion);
    void timeRanOut(RepeatTimer* timer);
    // Drops the oldest deletions up to and including the one at index.
    void dropThrough(std::size_t index);
    void watchFiles();
    void filesTouched();

    RecordStore& m_store;
    int m_timeoutMs;
    int m_serial = 0;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::function<bool()> m_screenReader;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    bool m_checkQueued = false;
};

} // namespace orvanta
