#pragma once

#include "backup/ArchiveCheck.h"
#include "backup/AutomaticBackups.h"
#include "views/AppPart.h"

#include <QAbstractListModel>
#include <QAtomicInteger>
#include <QList>
#include <QTimer>

#include <memory>
#include <utility>

namespace orvanta {

// The automatic backups in the private storage directory, newest first.
class AutomaticBackupList : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { NameRole = Qt::UserRole + 1, LabelRole, PathRole };

    explicit AutomaticBackupList(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(const QList<backup::AutomaticBackup>& backups);
    QString pathAt(int row) const;
    // "1 May 2024, 12:00": when a backup was made, as the list shows it.
    static QString labelOf(const QDateTime& when);

private:
    QList<backup::AutomaticBackup> m_backups;
};

// The settings screen's backup section: "Back up now" into the public documents folder with
// its progress, sharing the newest archive, and restoring an archive picked as a file or one
// of the automatic backups, after its check and the person's yes. The work runs on a worker;
// one backup or restore at a time on the data directory.
class BackupSection : public orvanta::AppPart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY statusChanged)
    Q_PROPERTY(bool canShare READ canShare NOTIFY stateChanged)
    Q_PROPERTY(bool canPick READ canPick NOTIFY stateChanged)
    Q_PROPERTY(QAbstractListModel* automaticBackups READ automaticBackups CONSTANT)
    Q_PROPERTY(bool askOpen READ askOpen NOTIFY askChanged)
    Q_PROPERTY(QString askText READ askText NOTIFY askChanged)
    Q_PROPERTY(QObject* picker READ picker NOTIFY stateChanged)

public:
    explicit BackupSection(QObject* parent = nullptr);
    ~BackupSection() override;

    bool busy() const { return m_busy; }
    double progress() const { return m_progress; }
    QString statusText() const { return m_statusText; }
    QString statusColor() const { return m_statusColor; }
    bool canShare() const;
    bool canPick() const;
    QAbstractListModel* automaticBackups() { return &m_automatic; }
    AutomaticBackupList& automaticList() { return m_automatic; }
    bool askOpen() const { return !m_pending.isEmpty(); }
    QString askText() const { return m_askText; }
    QObject* picker() const;

    // The public folder "Back up now" writes into.
    QString publicFolder() const;
    // The newest archive there, or the empty text.
    QString newestArchive() const;
    // The newest backup of either kind, the one "Back up now" wrote or an automatic one; the
    // empty text when there is none.
    QString newestBackup() const;
    // Where "Back up now" saves, as a person finds it: "Documents/Orvanta/Backups".
    QString publicFolderShown() const;
    static QString savedText(const QString& folder, const QString& fileName);
    // "Backing up… 120 of 250 photos": a backup under way, the photos counted as a person
    // sees them (no thumbnails); "Backing up…" while it has none or has not begun them.
    static QString backingUpText(int photosDone, int photosTotal);
    // The photos the last backup reported done and in all ({0, -1} before it counted them).
    std::pair<int, int> photoCount() const
    {
        return m_sharedPhotos ? std::pair(m_sharedPhotos->done.loadRelaxed(),
                                          m_sharedPhotos->total.loadRelaxed())
                              : std::pair(0, -1);
    }
    // "3 projects", "1 task", "2 notes", "1 photo": what a backup holds, as its question and
    // its outcome say it.
    static QStringList countsOf(const backup::BackupSummary& summary);

    Q_INVOKABLE void cmd_backupNow();
    Q_INVOKABLE void cmd_shareBackup();
    // Opens the archive picker; its answer is checked and asked about.
    Q_INVOKABLE void cmd_restore();
    Q_INVOKABLE void restoreAutomatic(int row);
    // Checks the archive and, when it passes, asks whether to restore it.
    Q_INVOKABLE void checkForRestore(const QString& path);
    // The person's answer to the question.
    Q_INVOKABLE void confirmRestore(bool yes);

signals:
    void stateChanged();
    void progressChanged();
    void statusChanged();
    void askChanged();
    // A backup or restore ended (for views and tests that wait for it).
    void finished(bool ok);

protected:
    void attached() override;

private:
    void setStatus(const QString& text, const QString& color);
    void setBusy(bool busy);
    void refreshList();
    template <typename Result, typename Work, typename Done> void runOnWorker(Work work, Done done);

    AutomaticBackupList m_automatic;
    bool m_busy = false;
    double m_progress = 0;
    QString m_statusText;
    QString m_statusColor;
    QString m_pending; // the archive the question is about
    QString m_askText;
    // The worker's share done, in thousandths, read by the timer.
    std::shared_ptr<QAtomicInteger<int>> m_sharedProgress;
    // The worker's photos done and in all, -1 before it counted them.
    struct PhotoCount {
        QAtomicInteger<int> done{0};
        QAtomicInteger<int> total{-1};
    };
    std::shared_ptr<PhotoCount> m_sharedPhotos;
    int m_photosShown = -2;
    bool m_backingUp = false;
    QTimer m_progressTimer;
};

} // namespace orvanta
