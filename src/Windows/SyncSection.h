#pragma once

#include "views/StatusForms.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvanta::sync {
class SyncService;
}

// The settings screen's sync section: the account (server address, user name, password or
// app password), "Sync now", the last sync's time and outcome, "Stop syncing", and accepting
// a server's own certificate once. It finds the app's sync service from the QML engine that
// built it.
class SyncSection : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString serverAddress READ serverAddress WRITE setServerAddress NOTIFY changed)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool configured READ configured NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY changed)
    Q_PROPERTY(QString fingerprint READ fingerprint NOTIFY changed)
    // An account without a known password (no keychain, the app restarted): the password
    // field asks for it, and automatic syncs wait.
    Q_PROPERTY(bool passwordWanted READ passwordWanted NOTIFY changed)
    Q_PROPERTY(QString passwordPrompt READ passwordPrompt CONSTANT)
public:
    explicit SyncSection(QObject* parent = nullptr);
    // Tests hand the service in; the app's own is found otherwise.
    void setService(orvanta::sync::SyncService* service);

    void classBegin() override {}
    void componentComplete() override;

    QString serverAddress() const { return m_server; }
    void setServerAddress(const QString& text);
    QString userName() const { return m_user; }
    void setUserName(const QString& text);
    QString password() const { return m_password; }
    void setPassword(const QString& text);
    bool configured() const;
    bool busy() const;
    QString statusText() const { return m_status; }
    QString statusColor() const { return m_statusColor; }
    QString lastSyncText() const;
    QString fingerprint() const { return m_fingerprint; }
    bool passwordWanted() const { return m_passwordWanted; }
    static QString passwordPrompt();

    // Stores the account (the password into the keychain) and syncs.
    Q_INVOKABLE bool cmd_syncSave();
    Q_INVOKABLE bool cmd_syncNow();
    Q_INVOKABLE bool cmd_stopSyncing();
    Q_INVOKABLE bool cmd_acceptCertificate();
    // The person does not trust the server's certificate: the question goes, nothing is kept.
    Q_INVOKABLE void cmd_rejectCertificate();

signals:
    void changed();

private:
    void say(const QString& text, const QString& color);
    void load();
    void checkPassword();

    orvanta::sync::SyncService* m_service = nullptr;
    QString m_server;
    QString m_user;
    QString m_password;
    QString m_status;
    QString m_statusColor = orvanta::status::Plain;
    QString m_fingerprint;
    bool m_passwordWanted = false;
};
