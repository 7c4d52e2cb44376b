// The settings screen's backup section driven without a window: the list of automatic
// backups, sharing, a second backup while one runs, a restore the person declines, and the
// counts and reasons it shows in each language.

#include "BackupFixture.h"
#include "ScreenTestApp.h"

#include "Windows/BackupSection.h"
#include "Windows/Search.h"
#include "backup/AutomaticBackups.h"
#include "backup/Folders.h"
#include "search/SearchIndex.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTranslator>

#include <memory>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::backupfixture;

namespace {

// 2024-05-01 12:00:00 UTC in milliseconds since the epoch. The tests start their clock here, so
// archive names and labels can be worked out from it instead of from the real time.
constexpr qint64 May1Noon = 1714564800000LL;

// Runs the event loop until the section reports the end of a backup, a check or a restore. The spy
// is created here, after the caller's command, so this works only because the section emits
// finished later, from the event loop; a signal sent inside the command itself would be missed and
// the wait would time out. On a timeout it returns false and leaves ok as it was.
bool waitFinished(BackupSection& section, bool* ok = nullptr)
{
    QSignalSpy finished(&section, &BackupSection::finished);
    // Generous: a slow machine takes long, only a hang takes this long.
    if (!finished.wait(300000))
        return false;
    // The signal's first argument is the outcome. A true return of this function means only that
    // an answer came, so callers that care about success must read ok as well.
    if (ok)
        *ok = finished.first().first().toBool();
    return true;
}

// The app's catalogue of a language installed for as long as the object lives; English's
// holds the singular forms of the counted texts.
std::unique_ptr<QTranslator> speak(const QString& language)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/orvanta_") + language))
        qFatal("no catalogue for %s", qPrintable(language));
    // Installing does not pass ownership. A QTranslator takes itself out of the application when
    // destroyed, so the caller has to keep the returned pointer in a named variable; dropping it
    // would switch the language off again at once.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data runs before its
// namesake and supplies its rows. The class is declared in a .cpp file, so its moc output has to
// be included at the end.
class BackupSectionTest : public QObject {
    Q_OBJECT
private slots:
    void automaticBackupsAreListedNewestFirst();
    void shareHandsTheNewestArchiveOn();
    void backupWhileAnotherRunsIsRefused();
    void declinedRestoreChangesNothing();
    void countsAndReasonsInTheLanguage_data();
    void countsAndReasonsInTheLanguage();
    void backupAndRestoreAnswerWithFewThreads_data();
    void backupAndRestoreAnswerWithFewThreads();
    void progressCountsThePhotosAsSeen_data();
    void progressCountsThePhotosAsSeen();
};

void BackupSectionTest::automaticBackupsAreListedNewestFirst()
{
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "listed", 1, 1, 500));
    // Writes one backup at noon on May 1, 2 and 3. The clock moves on after each one, so no two
    // share a time, and it ends on May 4.
    for (int day = 0; day < 3; ++day) {
        QVERIFY(backup::writeAutomaticBackup(t.store.dataDir(), t.clock, "1.0").ok);
        t.clock.advance(24 * 3600000LL);
    }
    BackupSection section;
    t.hand(section);
    // Checks the model's consistency on construction and again whenever it signals a change; a
    // breach is reported as a failure of this test.
    QAbstractItemModelTester tester(section.automaticBackups(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModel* list = section.automaticBackups();
    QCOMPARE(list->rowCount(), 3);
    const auto label = [&](int row) {
        return list->data(list->index(row, 0), AutomaticBackupList::LabelRole).toString();
    };
    // Row 0 is the last one written, two days after the start: May 3. Row 2 is May 1.
    QCOMPARE(label(0), AutomaticBackupList::labelOf(
                           QDateTime::fromMSecsSinceEpoch(May1Noon + 2 * 24 * 3600000LL)));
    QCOMPARE(label(2), AutomaticBackupList::labelOf(QDateTime::fromMSecsSinceEpoch(May1Noon)));
    // The comparisons above use labelOf on both sides, so they would also pass if it returned
    // nothing useful. This pins down that the year is really in the text.
    QVERIFY(label(0).contains("2024"));
}

void BackupSectionTest::shareHandsTheNewestArchiveOn()
{
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "shared", 1, 1, 500));
    BackupSection section;
    t.hand(section);
    QVERIFY(!section.canShare());
    section.cmd_shareBackup();
    QCOMPARE(section.statusText(),
             QStringLiteral("There is no backup to share yet: tap \"Back up now\" first."));
    QVERIFY(t.sheet.fileCalls.isEmpty());

    section.cmd_backupNow();
    // The section is busy as soon as the command returns, before the event loop has run.
    QVERIFY(section.busy());
    bool ok = false;
    QVERIFY(waitFinished(section, &ok));
    QVERIFY2(ok, qPrintable(section.statusText()));
    // The archive's name comes from the clock, so five seconds make the second name differ from
    // the first and show which of the two counts as newest.
    t.clock.advance(5000);
    section.cmd_backupNow();
    QVERIFY(waitFinished(section, &ok) && ok);
    const QString newest = section.newestArchive();
    QCOMPARE(QFileInfo(newest).fileName(),
             backup::archiveName(QDateTime::fromMSecsSinceEpoch(May1Noon + 5000)));
    QCOMPARE(section.statusText(), "Saved in " + QDir(t.platform->documentsDir()).dirName() +
                                       "/Orvanta/Backups: " + QFileInfo(newest).fileName());
    QVERIFY(section.canShare());
    section.cmd_shareBackup();
    QCOMPARE(t.sheet.fileCalls.size(), 1);
    QCOMPARE(t.sheet.fileCalls.first().text, newest);
}

void BackupSectionTest::backupWhileAnotherRunsIsRefused()
{
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "busy", 1, 0));
    BackupSection section;
    t.hand(section);
    // Stands in for another backup on the same data folder. It is held until the end of the test,
    // so the section's own attempt meets it.
    const backup::BusyMark other(t.store.dataDir());
    QVERIFY(other.held());
    section.cmd_backupNow();
    // Starts as true, so the check below passes only if the signal really carried false.
    bool ok = true;
    QVERIFY(waitFinished(section, &ok));
    QVERIFY(!ok);
    QCOMPARE(section.statusText(), QStringLiteral("Backup failed: Another backup or restore is "
                                                  "running; try again when it has finished."));
    QCOMPARE(section.statusColor(), QStringLiteral("#994444"));
    QVERIFY(section.newestArchive().isEmpty());
}

void BackupSectionTest::declinedRestoreChangesNothing()
{
    // Needed for "1 photo" in the question. Declared before the app and the section, so it
    // outlives both.
    const auto english = speak(QStringLiteral("en"));
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "declined", 2, 1, 500));
    QVERIFY(backup::writeAutomaticBackup(t.store.dataDir(), t.clock, "1.0").ok);
    // Changes the live data after the backup was made. A restore that went ahead in spite of the
    // refusal would then alter this file and show up in the comparison with the snapshot taken
    // next.
    QVERIFY(writeFile(t.store.pathOf("taskdata.dat"), "<row><Task_ID==9></row>"));
    const QMap<QString, QByteArray> before = everything(t.store.dataDir());
    BackupSection section;
    t.hand(section);
    QSignalSpy asked(&section, &BackupSection::askChanged);
    section.restoreAutomatic(0);
    // The archive is examined first and the question follows from the event loop.
    QVERIFY(asked.wait(120000));
    QVERIFY(section.askOpen());
    QVERIFY2(section.askText().contains("It holds 2 projects, 4 tasks, 2 notes and 1 photo."),
             qPrintable(section.askText()));
    section.confirmRestore(false);
    QVERIFY(!section.askOpen());
    // Declining is settled within the call: the question is closed and the section free again
    // without any wait.
    QVERIFY(!section.busy());
    QCOMPARE(everything(t.store.dataDir()), before);
}

void BackupSectionTest::countsAndReasonsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("restored");
    QTest::addColumn<QString>("notABackup");
    // Each sentence mixes one project and one photo with two tasks and two notes, so singular and
    // plural forms are both tested in every language.
    QTest::newRow("en") << "en"
                        << "It holds 1 project, 2 tasks, 2 notes and 1 photo."
                        << "Backup restored: 1 project, 2 tasks, 2 notes and 1 photo."
                        << "This file is not a backup: it is not a ZIP archive";
    QTest::newRow("de") << "de"
                        << "Sie enthält 1 Projekt, 2 Aufgaben, 2 Notizen und 1 Foto."
                        << "Sicherung wiederhergestellt: 1 Projekt, 2 Aufgaben, 2 Notizen und "
                           "1 Foto."
                        << "Diese Datei ist keine Sicherung: Sie ist kein ZIP-Archiv";
    QTest::newRow("es") << "es"
                        << "Contiene 1 proyecto, 2 tareas, 2 notas y 1 foto."
                        << "Copia de seguridad restaurada: 1 proyecto, 2 tareas, 2 notas y 1 foto."
                        << "Este archivo no es una copia: no es un archivo ZIP";
}

void BackupSectionTest::countsAndReasonsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, holds);
    QFETCH(QString, restored);
    QFETCH(QString, notABackup);
    const auto translator = speak(language);
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "counted", 1, 1, 500));
    QVERIFY(backup::writeAutomaticBackup(t.store.dataDir(), t.clock, "1.0").ok);
    BackupSection section;
    t.hand(section);

    // The service's own reason, in the language.
    const QString text = t.store.pathOf("notes.zip");
    QVERIFY(writeFile(text, "not an archive"));
    // A file that fails the check ends in finished, with the reason as status text, and not in a
    // question. The same section must then still accept the restore below.
    section.checkForRestore(text);
    QVERIFY(waitFinished(section));
    QCOMPARE(section.statusText(), notABackup);

    QSignalSpy asked(&section, &BackupSection::askChanged);
    section.restoreAutomatic(0);
    QVERIFY(asked.wait(120000));
    QVERIFY2(section.askText().contains(holds), qPrintable(section.askText()));
    section.confirmRestore(true);
    bool ok = false;
    QVERIFY(waitFinished(section, &ok));
    QVERIFY(ok);
    QCOMPARE(section.statusText(), restored);
}

void BackupSectionTest::backupAndRestoreAnswerWithFewThreads_data()
{
    QTest::addColumn<int>("threads");
    // The tightest case: a job that blocked on another job queued in the same pool would never get
    // its answer.
    QTest::newRow("one thread") << 1;
    QTest::newRow("two threads") << 2;
}

// A backup and then a restore of it on a global pool of one or two threads, while searches
// are typed fast beside them: each answers, none waits for work queued behind it.
void BackupSectionTest::backupAndRestoreAnswerWithFewThreads()
{
    QFETCH(int, threads);
    QThreadPool* const global = QThreadPool::globalInstance();
    const int globalBefore = global->maxThreadCount();
    const int searchBefore = search::pool()->maxThreadCount();
    // The thread limits belong to the whole process and would carry over into later tests.
    // Declared before the app, the section and the search, the guard runs after they are
    // destroyed, also when a failed check returns early; it lets running work end before putting
    // the limits back.
    const auto restore = qScopeGuard([&] {
        global->waitForDone();
        search::pool()->waitForDone();
        global->setMaxThreadCount(globalBefore);
        search::pool()->setMaxThreadCount(searchBefore);
    });
    global->setMaxThreadCount(threads);
    search::pool()->setMaxThreadCount(threads);

    const auto english = speak(QStringLiteral("en"));
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "pooled", 3, 2, 5000));
    BackupSection section;
    t.hand(section);
    t.app->pushScreen(QStringLiteral("Search"));
    Search searching;
    searching.setScreenHeight(1152);
    t.hand(searching);
    searching.initApp();
    // Sends six texts in a row without returning to the event loop, so new searches are asked for
    // while earlier ones may be unanswered. The last text is the word the store was filled with,
    // which is why hits are expected later.
    const auto typeFast = [&] {
        for (const char* typed : {"p", "po", "poo", "pool", "poole", "pooled"})
            searching.txt_search_changeHandler(QString::fromUtf8(typed));
    };

    QSignalSpy finished(&section, &BackupSection::finished);
    section.cmd_backupNow();
    typeFast();
    QVERIFY(finished.wait(300000));
    QVERIFY2(finished.first().first().toBool(), qPrintable(section.statusText()));
    // The backup's end says nothing about the searches, so they are waited for separately before
    // their hits are read.
    QTRY_VERIFY_WITH_TIMEOUT(!searching.busy(), 300000);
    QVERIFY(searching.hits()->rowCount() > 0);
    const QString archive = section.newestArchive();
    QVERIFY(!archive.isEmpty());

    QSignalSpy asked(&section, &BackupSection::askChanged);
    section.checkForRestore(archive);
    // The field still holds "pooled" from the first round; emptying it makes the second round
    // start afresh.
    searching.txt_search_changeHandler(QString());
    typeFast();
    QVERIFY(asked.wait(300000));
    QVERIFY(section.askOpen());
    // The spy still holds the backup's result, and first() would read that instead of the
    // restore's.
    finished.clear();
    section.confirmRestore(true);
    typeFast();
    QVERIFY(finished.wait(300000));
    QVERIFY2(finished.first().first().toBool(), qPrintable(section.statusText()));
    QTRY_VERIFY_WITH_TIMEOUT(!searching.busy(), 300000);
}

void BackupSectionTest::progressCountsThePhotosAsSeen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("many");
    QTest::addColumn<QString>("none");
    QTest::newRow("en") << "en"
                        << "Backing up… 0 of 1 photo"
                        << "Backing up… 120 of 250 photos"
                        << "Backing up…";
    // The German text has a no-break space before the ellipsis, and the comparison is exact, so an
    // ordinary space would fail.
    QTest::newRow("de") << "de"
                        << "Wird gesichert\u00a0… 0 von 1 Foto"
                        << "Wird gesichert\u00a0… 120 von 250 Fotos"
                        << "Wird gesichert\u00a0…";
    QTest::newRow("es") << "es"
                        << "Creando copia de seguridad… 0 de 1 foto"
                        << "Creando copia de seguridad… 120 de 250 fotos"
                        << "Creando copia de seguridad…";
}

void BackupSectionTest::progressCountsThePhotosAsSeen()
{
    QFETCH(QString, language);
    QFETCH(QString, one);
    QFETCH(QString, many);
    QFETCH(QString, none);
    const auto translator = speak(language);
    // The word follows the total and not the number done: 0 of 1 gives "photo", 120 of 250 gives
    // "photos". With a total of 0 the counts are left out altogether.
    QCOMPARE(BackupSection::backingUpText(0, 1), one);
    QCOMPARE(BackupSection::backingUpText(120, 250), many);
    QCOMPARE(BackupSection::backingUpText(0, 0), none);

    // The backup reports its photos to the section as a person counts them: each photo once,
    // its thumbnail not.
    ScreenTestApp t({.now = May1Noon});
    QVERIFY(fill(t.store, "progress", 3, 2, 500));
    BackupSection section;
    t.hand(section);
    section.cmd_backupNow();
    // Right after the command no photo total is shown yet, so the text is the one without counts.
    QCOMPARE(section.statusText(), none);
    bool ok = false;
    QVERIFY(waitFinished(section, &ok));
    QVERIFY2(ok, qPrintable(section.statusText()));
    // Two photos were filled in, so the count ends at 2 of 2; counting thumbnails too would give
    // 4.
    QCOMPARE(section.photoCount(), std::pair(2, 2));
}

QTEST_MAIN(BackupSectionTest)
#include "tst_backup_section.moc"
