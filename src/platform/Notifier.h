#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace orvanta {

// One notification about a project: its texts, and whether it offers "Mark project complete".
struct ProjectNotice {
    QString projectId;
    QString summary;
    QString body;
    bool canComplete = false;
};

// Posting notifications through the device's notification service, and hearing which of them
// the person tapped. Only notifications this object posted are answered: a tap reported for
// any other is ignored.
class Notifier : public QObject {
    Q_OBJECT
public:
    // The actions' keys as the notification service carries them.
    static inline const QString OpenAction = QStringLiteral("default");
    static inline const QString CompleteAction = QStringLiteral("complete");

    using QObject::QObject;

    // Posts the notice; false when the service did not take it.
    virtual bool post(const ProjectNotice& notice) = 0;
    // How many posted notifications are still shown (neither closed nor tapped).
    virtual int shownCount() const = 0;

signals:
    void openRequested(const QString& projectId);
    void completeRequested(const QString& projectId);
    // A posted notification was tapped or closed; shownCount() is updated.
    void noticeEnded();
};

// The desktop's notification service, org.freedesktop.Notifications on the session bus
// (desktops, Phosh, Plasma Mobile).
class DBusNotifier final : public Notifier {
    Q_OBJECT
public:
    explicit DBusNotifier(QObject* parent = nullptr);

    bool post(const ProjectNotice& notice) override;
    int shownCount() const override { return int(m_posted.size()); }

    // The text of the complete action, as it is shown.
    static QString completeLabel();

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    bool m_connected = false;
    bool m_capabilitiesAsked = false;
    bool m_bodyMarkup = false;
    QHash<uint, QString> m_posted; // notification id → Task_ID
};

} // namespace orvanta
