/*
 * Turns the sync service's state into QML properties and runs the section's commands against it.
 * The service arrives through setService, called directly or from componentComplete once QML has
 * built the object; until then the commands return false. Commands only start a sync: its result
 * comes later through the service's finished signal, which updates the fingerprint, the password
 * flag and the status line. All properties share one changed signal, so state has to be set before
 * it is emitted.
 */
#include "SyncSection.h"

#include "AppServices.h"
#include "sync/SyncService.h"
#include "views/StatusForms.h"

#include <QDateTime>
#include <QLocale>
#include <QQmlEngine>

using orvanta::sync::SyncService;

namespace {
const QString& Ordinary = orvanta::status::Plain;
const QString& Failed = orvanta::status::Failed;
const QString& Success = orvanta::status::Success;
} // namespace

SyncSection::SyncSection(QObject* parent) : QObject(parent)
{
    load();
}

void SyncSection::componentComplete()
{
    // A service handed in before QML finished building the object takes precedence over the
    // engine's.
    if (m_service)
        return;
    if (const auto* services = orvanta::AppServices::of(qmlEngine(this));
        services && services->sync)
        setService(services->sync);
}

void SyncSection::setService(SyncService* service)
{
    // Without this, the old service's finished signal would still run the lambda below, which
    // reads the outcome from the new m_service.
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (m_service) {
        connect(m_service, &SyncService::busyChanged, this, &SyncSection::changed);
        connect(m_service, &SyncService::finished, this, [this](bool ok, const QString& summary) {
            // Success clears the certificate question; a failure takes whatever fingerprint the
            // outcome carries, and an empty one means there is nothing to accept.
            m_fingerprint = ok ? QString() : m_service->lastOutcome().fingerprint;
            checkPassword();
            say(summary, ok ? Success : Failed);
        });
    }
    load();
}

void SyncSection::load()
{
    if (m_service) {
        if (const auto account = m_service->account()) {
            m_server = account->server.toString();
            m_user = account->user;
        }
        checkPassword();
        // The status line is filled by priority: a text already there stays, then the password
        // hint, then the last attempt. Each step runs only while m_status is empty.
        if (m_status.isEmpty() && m_passwordWanted) {
            // Automatic syncs say why they wait.
            m_status = tr("Automatic syncs wait for your password: this device keeps it only "
                          "until the app closes. Type your password, then Save and sync.");
            m_statusColor = orvanta::status::Refused;
        }
        // The last attempt's outcome, also from before a restart, until a new one comes.
        if (m_status.isEmpty() && m_service->lastAttemptMs() > 0 &&
            !m_service->lastAttemptSummary().isEmpty()) {
            const QDateTime when = QDateTime::fromMSecsSinceEpoch(m_service->lastAttemptMs());
            m_status = tr("Last attempt, %1: %2")
                           .arg(QLocale().toString(when, QLocale::ShortFormat),
                                m_service->lastAttemptSummary());
            m_statusColor = m_service->lastAttemptOk() ? Success : Failed;
        }
    }
    emit changed();
}

void SyncSection::setServerAddress(const QString& text)
{
    m_server = text.trimmed();
    emit changed();
}

void SyncSection::setUserName(const QString& text)
{
    m_user = text.trimmed();
    emit changed();
}

void SyncSection::setPassword(const QString& text)
{
    // Not trimmed, unlike the address and user name, since spaces can belong to a password.
    m_password = text;
    emit changed();
}

bool SyncSection::configured() const
{
    return m_service && m_service->account().has_value();
}

bool SyncSection::busy() const
{
    return m_service && m_service->busy();
}

QString SyncSection::lastSyncText() const
{
    // Only a sync that worked counts here; the last attempt's outcome is the status line.
    if (!m_service || m_service->lastSuccessMs() == 0)
        return tr("Not synced yet");
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(m_service->lastSuccessMs());
    return tr("Last successful sync: %1").arg(QLocale().toString(when, QLocale::ShortFormat));
}

QString SyncSection::passwordPrompt()
{
    return tr("Type your password, then Save and sync");
}

void SyncSection::checkPassword()
{
    // The flag is a cached copy, so this runs before say() or changed() wherever the service's
    // password state may have moved.
    m_passwordWanted = m_service && m_service->account().has_value() && !m_service->passwordKnown();
}

void SyncSection::say(const QString& text, const QString& color)
{
    m_status = text;
    m_statusColor = color;
    emit changed();
}

bool SyncSection::cmd_syncSave()
{
    if (!m_service)
        return false;
    QString error;
    QString note;
    // StrictMode makes a malformed address an invalid URL instead of a silently corrected one. On
    // failure the typed fields stay for another try.
    if (!m_service->setUp(QUrl(m_server, QUrl::StrictMode), m_user, m_password, &error, &note)) {
        say(error, Failed);
        return false;
    }
    m_password.clear();
    say(note.isEmpty() ? tr("Account saved") : note, Ordinary);
    // False here can also mean that the account was stored but no sync started.
    return cmd_syncNow();
}

bool SyncSection::cmd_syncNow()
{
    if (!m_service || busy())
        return false;
    // A typed password reaches the service before the sync starts; an empty field leaves the
    // service's own in use.
    if (!m_password.isEmpty())
        m_service->setSessionPassword(m_password);
    QString reason;
    if (!m_service->syncNow(&reason)) {
        checkPassword();
        // Without a password the field asks for it, and the line says what to do.
        say(m_passwordWanted ? tr("%1 (%2).").arg(passwordPrompt(), reason) : reason, Failed);
        return false;
    }
    checkPassword();
    say(tr("Syncing…"), Ordinary);
    return true;
}

bool SyncSection::cmd_stopSyncing()
{
    if (!m_service || !configured())
        return false;
    QString error;
    if (!m_service->stopSyncing(&error)) {
        say(error, Failed);
        return false;
    }
    // Cleared by hand, because load() leaves the fields alone when there is no account.
    m_server.clear();
    m_user.clear();
    m_password.clear();
    m_fingerprint.clear();
    say(tr("Sync stopped; the data on this device stay"), Ordinary);
    return true;
}

bool SyncSection::cmd_acceptCertificate()
{
    if (!m_service || m_fingerprint.isEmpty())
        return false;
    QString error;
    if (!m_service->acceptFingerprint(m_fingerprint, &error)) {
        say(error, Failed);
        return false;
    }
    // Dropped only once accepted, so a failed acceptance can be repeated.
    m_fingerprint.clear();
    return cmd_syncNow();
}

void SyncSection::cmd_rejectCertificate()
{
    if (m_fingerprint.isEmpty())
        return;
    // The service is not told, so a later failed sync can raise the question again.
    m_fingerprint.clear();
    emit changed();
}
