// The calendar copy on the server at the end of a sync (Apache with mod_dav over HTTPS): the
// file read back by libical, written again only when a project's dates, name or state
// changed, and a server that refuses it told as a warning of a sync that still succeeded.

#include "DavServer.h"
#include "SyncDevice.h"

#include "sync/CalendarCopy.h"
#include "sync/SyncEngine.h"
#include "sync/WebDavClient.h"

#include <QTest>

#include <libical/ical.h>

#include <memory>

using namespace orvanta;
using namespace orvanta::sync;

namespace {

WebDavClient clientFor(const DavServer& server, const QUrl& folder)
{
    SyncEngine::Options options;
    options.account.server = folder;
    options.account.user = DavServer::User;
    options.account.fingerprint = server.fingerprint();
    options.password = DavServer::Password;
    options.timeoutMs = 3000;
    return WebDavClient(SyncEngine::davOptionsOf(options));
}

// The summaries of the calendar's events, as libical reads them; "<unreadable>" when it
// cannot.
QStringList summariesOf(const QByteArray& text)
{
    icalcomponent* root = icalparser_parse_string(text.constData());
    if (!root || icalcomponent_isa(root) != ICAL_VCALENDAR_COMPONENT) {
        if (root)
            icalcomponent_free(root);
        return {QStringLiteral("<unreadable>")};
    }
    QStringList summaries;
    for (icalcomponent* event = icalcomponent_get_first_component(root, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(root, ICAL_VEVENT_COMPONENT))
        summaries << QString::fromUtf8(icalcomponent_get_summary(event));
    icalcomponent_free(root);
    return summaries;
}

} // namespace

class TestSyncCalendar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_server = std::make_unique<DavServer>(DavServer::Kind::Apache);
        const QString problem = m_server->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { m_server.reset(); }

    void copyFollowsTheProjects()
    {
        const QUrl folder = m_server->freshFolder();
        SyncDevice phone(*m_server, folder);
        const QString garden = phone.addProject(QStringLiteral("Garden, shed; fence"));
        SyncOutcome outcome = phone.sync();
        QVERIFY2(outcome.ok, qPrintable(outcome.summary()));
        QVERIFY2(outcome.warnings.isEmpty(), qPrintable(outcome.warnings.join(u'\n')));
        WebDavClient dav = clientFor(*m_server, folder);
        DavResult got = dav.get(CalendarCopyPath);
        QVERIFY2(got.ok(), qPrintable(got.reason));
        QCOMPARE(summariesOf(got.body), QStringList{QStringLiteral("Garden, shed; fence")});

        // Someone else's bytes in its place stay while nothing the copy shows changed: a task
        // added changes progress only.
        QVERIFY(dav.put(CalendarCopyPath, QByteArrayLiteral("not written again")).ok());
        phone.addTask(garden, QStringLiteral("Dig"));
        outcome = phone.sync();
        QVERIFY2(outcome.ok, qPrintable(outcome.summary()));
        got = dav.get(CalendarCopyPath);
        QCOMPARE(got.body, QByteArrayLiteral("not written again"));

        // A new name, and a completion, are written.
        QVERIFY(phone.store.ChangeMainTaskVal(garden, QStringLiteral("Task_Name"),
                                              QStringLiteral("Garden 2")));
        outcome = phone.sync();
        QVERIFY2(outcome.ok, qPrintable(outcome.summary()));
        got = dav.get(CalendarCopyPath);
        QCOMPARE(summariesOf(got.body), QStringList{QStringLiteral("Garden 2")});
        QVERIFY(dav.put(CalendarCopyPath, QByteArrayLiteral("stale")).ok());
        QVERIFY(phone.store.ChangeMainTaskVal(garden, QStringLiteral("Done"),
                                              QString::number(phone.clock.nowMs())));
        outcome = phone.sync();
        QVERIFY2(outcome.ok, qPrintable(outcome.summary()));
        got = dav.get(CalendarCopyPath);
        QVERIFY2(got.body.contains("CATEGORIES:Completed"), got.body.constData());
    }

    // The key changes with exactly what the copy shows.
    void keyOfWhatTheCopyShows()
    {
        reminders::ProjectState project;
        project.record = {"1", "Garden", "1",    "1", "12",    "2026",
                          "5", "1",      "2027", "0", "false", "0"};
        const QDateTime now(QDate(2027, 1, 4), QTime(9, 0));
        const QString server = QStringLiteral("https://example.org/dav/");
        const QByteArray key = calendarKey({project}, now, server);
        reminders::ProjectState progressed = project;
        progressed.totals = {3, 120, 50};
        progressed.lastTaskUpdate = 1767000000000;
        QCOMPARE(calendarKey({progressed}, now, server), key);
        QCOMPARE(calendarKey({project}, now.addSecs(3600), server), key);
        for (const char* field : {"Task_Name", "End_Day", "Start_Month", "Done", "Unlimited"}) {
            reminders::ProjectState changed = project;
            changed.record.setField(QString::fromLatin1(field), QStringLiteral("1767000000000"));
            QVERIFY2(calendarKey({changed}, now, server) != key, field);
        }
        QVERIFY(calendarKey({project}, now, QStringLiteral("https://other.example/")) != key);
    }

    // A server that refuses the copy: the sync succeeds and tells why the copy is missing.
    void refusedCopyIsAWarning()
    {
        const QUrl folder = m_server->freshFolder();
        SyncDevice phone(*m_server, folder);
        phone.addProject(QStringLiteral("Garden"));
        QVERIFY(phone.sync().ok);
        // A folder in the copy's place cannot be written over.
        WebDavClient dav = clientFor(*m_server, folder);
        QVERIFY(dav.remove(CalendarCopyPath).ok());
        QVERIFY(dav.makeFolder(CalendarCopyPath + u'/').ok());
        phone.addProject(QStringLiteral("Shed"));
        const SyncOutcome outcome = phone.sync();
        QVERIFY2(outcome.ok, qPrintable(outcome.summary()));
        QCOMPARE(outcome.warnings.size(), 1);
        QVERIFY2(outcome.warnings[0].startsWith(
                     QStringLiteral("the calendar on the server was not written")),
                 qPrintable(outcome.warnings[0]));
    }

private:
    std::unique_ptr<DavServer> m_server;
};

QTEST_GUILESS_MAIN(TestSyncCalendar)
#include "tst_sync_calendar.moc"
