#pragma once

#include "data/Deletions.h"
#include "data/RecordStore.h"
#include "data/Trash.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QFileSystemWatcher;

namespace orvanta {

class RepeatTimer;

// The bar at the foot of the window after a project, a task or a note was deleted: it says
// what went, with an Undo button, for a few seconds or until the data next changes. The
// deletions run through it: what they take is kept in the trash first (Trash), so Undo puts
// back every row and photo exactly as it was.
class UndoBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application has the one undo bar.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
public:
    UndoBar(RecordStore& store, int timeoutMs, QObject* parent = nullptr);
    ~UndoBar() override;

    bool shown() const { return m_shown; }
    QString message() const { return m_message; }
    static QString messageFor(Trash::Kind kind);

    // The deletions of the screens, each offering its undo when it succeeded.
    DeletionOutcome deleteProject(const QString& projectId);
    DeletionOutcome deleteTask(const QString& taskId);
    RewriteOutcome deleteNote(const QString& noteId);

    // Puts back what the shown deletion took; false (and failed() said why) when it cannot.
    Q_INVOKABLE bool Undo();
    // The bar goes and the trash is emptied.
    Q_INVOKABLE void dismiss();

signals:
    void changed();
    // What was deleted is back: the active screen shows it once built anew.
    void undone();
    void failed(const QString& reason);

private:
    void show(Trash::Kind kind);
    void watchFiles();
    void filesTouched();

    RecordStore& m_store;
    Trash m_trash;
    RepeatTimer* m_timer;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    bool m_shown = false;
    bool m_checkQueued = false;
    QString m_message;
};

} // namespace orvanta
