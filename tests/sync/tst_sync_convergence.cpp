// Three devices edit at random, sync in random orders through a real Apache WebDAV server and
// are interrupted at random steps; after a final round they hold the same files and every
// edit that no later one replaced.

#include "DavServer.h"
#include "SyncDevice.h"

#include "data/Deletions.h"

#include <QRandomGenerator>
#include <QTest>

using namespace orvanta;
using namespace orvanta::sync;

namespace {

// One field of one record as a device last set it. The id carries an "n" in front for notes, and
// the hashes below use id/field as their key.
struct Edit {
    QString id;
    QString field;
    QString value;
};

} // namespace

// Keeps a model of the expected result beside the real devices. Each edit goes into m_pending when
// it is made and moves to m_lastEdit when its device syncs; at the end m_lastEdit and m_deleted
// are held against the records a device really has.
class SyncConvergenceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DavServer> m_server;

    // A device's edits are stamped by its next sync, which compares the files with its last
    // state: the last edit of each field is the one its device synced last (the devices'
    // clocks agree). Every record that some device deleted.
    QHash<SyncDevice*, QHash<QString, Edit>> m_pending;
    // The expected final value of each field, by id/field, over all devices.
    QHash<QString, Edit> m_lastEdit;
    // The device that edited() and deleted() book their entries on; it must be set before
    // randomOperation() runs.
    SyncDevice* m_current = nullptr;
    QSet<QString> m_deleted;
    // One time for all devices. It grows by at least 1 ms per round, so ids taken from it are
    // unique across devices.
    qint64 m_now = 1767000000000;

    void edited(const QString& id, const QString& field, const QString& value)
    {
        // A second edit of the same field before a sync replaces the first, as only the file's
        // state at the sync can travel.
        m_pending[m_current].insert(id + u'/' + field, Edit{id, field, value});
    }
    // A record deleted before its device synced takes its unsent edits with it.
    void deleted(const QString& id)
    {
        m_deleted.insert(id);
        QHash<QString, Edit>& pending = m_pending[m_current];
        for (auto it = pending.begin(); it != pending.end();) {
            if (it.value().id == id)
                it = pending.erase(it);
            else
                ++it;
        }
    }
    void stampPending(SyncDevice& d)
    {
        // take() also clears the list, so an old edit is not stamped again over a newer one. If A
        // sets a budget to 10, B then sets 20 and syncs, and A syncs last, the expected value is
        // 10: the order of syncs counts, not that of edits.
        const QHash<QString, Edit> edits = m_pending.take(&d);
        for (auto it = edits.cbegin(); it != edits.cend(); ++it)
            m_lastEdit.insert(it.key(), it.value());
    }
    // Makes one random change and books it in the model. Of 100 draws 12 add a project, 18 a task,
    // 15 a note, 25 change a task, 12 change a project, 6 delete a note, 7 a task and 5 a project.
    // Where there is no project or task to work on, one is added instead; a draw for deleting a
    // note without any notes goes on to delete a task.
    void randomOperation(SyncDevice& d, QRandomGenerator& random)
    {
        // Copies from before the change. The references below point into them, and the delete
        // branches still find there what the cascade removes.
        const QList<ProjectRecord> projects = d.store.projects();
        const QList<TaskRecord> tasks = d.store.tasks();
        const QList<NoteRecord> notes = d.store.notes();
        const int op = random.bounded(100);
        const QString now = QString::number(m_now);
        if (op < 12 || projects.isEmpty()) {
            const ProjectRecord p =
                SyncDevice::project(now, QStringLiteral("Project %1").arg(random.bounded(1000)));
            QVERIFY(d.store.appendProject(p));
            // Every field of a new record counts as an edit, so the final check covers the whole
            // record and not only later changes.
            for (QStringView name : ProjectRecord::fieldNames())
                edited(p.Task_ID, name.toString(), p.field(name));
            return;
        }
        const ProjectRecord& project = projects.at(random.bounded(int(projects.size())));
        if (op < 30 || tasks.isEmpty()) {
            // The name holds characters that are special in markup, to see them come through a
            // sync unchanged.
            TaskRecord t{project.Task_ID,
                         now,
                         QStringLiteral("Task <%1> & co").arg(op),
                         QStringLiteral("0"),
                         now,
                         QStringLiteral("0"),
                         QStringLiteral("0"),
                         QStringLiteral("0")};
            QVERIFY(d.store.appendTasks({t}));
            for (QStringView name : TaskRecord::fieldNames())
                edited(t.Task_ID, name.toString(), t.field(name));
            return;
        }
        const TaskRecord& task = tasks.at(random.bounded(int(tasks.size())));
        if (op < 45) {
            const bool photo = random.bounded(3) == 0;
            // addNote() moves the device's clock on by 7 ms, so the note's id is not now. A note
            // made at ...100 gets ...107, which a later round can give to a task; the "n" before
            // note ids keeps the two apart in the model.
            const QString id =
                d.addNote(task.Task_ID, QStringLiteral("note\nline %1").arg(op), photo);
            // Read back from the store, so the model holds the text in its stored form, line break
            // included.
            const NoteRecord n = d.store.notes().last();
            QCOMPARE(n.Note_ID, id);
            for (QStringView name : NoteRecord::fieldNames())
                edited(u'n' + n.Note_ID, name.toString(), n.field(name));
            return;
        }
        if (op < 70) {
            const QString field =
                QStringList{QStringLiteral("Progress"), QStringLiteral("Expenses"),
                            QStringLiteral("Task_Name")}
                    .at(random.bounded(3));
            const QString value = QString::number(random.bounded(100));
            const bool differs = task.field(field) != value;
            QVERIFY(d.store.ChangeSubTaskVal(task.Task_ID, field, value));
            if (qEnvironmentVariableIsSet("SYNC_DUMP"))
                qInfo("edit %s %s %s=%s at %s", qPrintable(d.dir.path()), qPrintable(task.Task_ID),
                      qPrintable(field), qPrintable(value), qPrintable(now));
            // Writing the value a field holds already changes nothing that could travel.
            if (differs)
                edited(task.Task_ID, field, value);
            // The store is expected to set this time with each change of a task, even when the
            // value was the same, so it is booked outside the condition.
            edited(task.Task_ID, QStringLiteral("LastUpdate"), now);
            return;
        }
        if (op < 82) {
            const QString field =
                random.bounded(2) ? QStringLiteral("Budget") : QStringLiteral("Done");
            // Done holds either a time or "0" for not done, Budget a number below 5000.
            const QString value = field == u"Done" ? (random.bounded(2) ? now : QStringLiteral("0"))
                                                   : QString::number(random.bounded(5000));
            const bool differs = project.field(field) != value;
            QVERIFY(d.store.ChangeMainTaskVal(project.Task_ID, field, value));
            if (differs)
                edited(project.Task_ID, field, value);
            return;
        }
        if (op < 88 && !notes.isEmpty()) {
            const NoteRecord& note = notes.at(random.bounded(int(notes.size())));
            // The outcome must be Rewritten: the note comes from the list just read, so a result
            // that left the file alone would be an error.
            QVERIFY(d.store.deleteNote(note.Note_ID) == RewriteOutcome::Rewritten);
            deleted(u'n' + note.Note_ID);
            return;
        }
        if (op < 95) {
            // The cascade removes the task's notes too. Each is booked as deleted, or the final
            // check would report it as lost.
            for (const NoteRecord& n : notes) {
                if (n.Task_ID == task.Task_ID)
                    deleted(u'n' + n.Note_ID);
            }
            QVERIFY(deleteTaskCascade(d.store, task.Task_ID).ok);
            if (qEnvironmentVariableIsSet("SYNC_DUMP"))
                qInfo("delete %s %s at %s", qPrintable(d.dir.path()), qPrintable(task.Task_ID),
                      qPrintable(now));
            deleted(task.Task_ID);
            return;
        }
        // Two levels go with a project: its tasks and the notes of each. All are booked here,
        // since the loops need only the copies made at the top.
        for (const TaskRecord& t : tasks) {
            if (t.Main_Task_ID != project.Task_ID)
                continue;
            deleted(t.Task_ID);
            for (const NoteRecord& n : notes) {
                if (n.Task_ID == t.Task_ID)
                    deleted(u'n' + n.Note_ID);
            }
        }
        QVERIFY(deleteProjectCascade(d.store, project.Task_ID).ok);
        deleted(project.Task_ID);
    }

private slots:
    // One server serves all rows of the test; each row works in its own fresh folder, so they do
    // not see each other's files.
    void initTestCase()
    {
        m_server = std::make_unique<DavServer>(DavServer::Kind::Apache);
        const QString problem = m_server->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanupTestCase() { m_server.reset(); }

    void threeDevicesConverge_data()
    {
        QTest::addColumn<quint32>("fixedSeed");
        // 0 stands for no fixed seed; the test then picks one.
        QTest::newRow("random") << 0u;
        // Runs that found faults once, kept as they are.
        QTest::newRow("photos of notes not kept, after an interrupted sync") << 2672583016u;
        QTest::newRow("a stale copy of a parent no child keeps") << 903073413u;
    }
    void threeDevicesConverge()
    {
        QFETCH(quint32, fixedSeed);
        // All rows run on the same test object, so the model of the previous row has to go. Its
        // m_pending keys would also point to devices that no longer exist.
        m_pending.clear();
        m_lastEdit.clear();
        m_deleted.clear();
        m_current = nullptr;
        m_now = 1767000000000;
        // A fixed seed of the row comes first, then SYNC_SEED, then chance. The variable therefore
        // changes only the "random" row.
        const quint32 seed = fixedSeed ? fixedSeed
                             : qEnvironmentVariableIsSet("SYNC_SEED")
                                 ? qEnvironmentVariable("SYNC_SEED").toUInt()
                                 : QRandomGenerator::global()->generate();
        // Every choice of the run comes from this generator, so a seed repeats it exactly. Adding,
        // removing or reordering a draw anywhere makes the fixed seeds replay a different run.
        QRandomGenerator random(seed);
        const QString seedText = QStringLiteral("seed %1 (SYNC_SEED=%1 repeats it)").arg(seed);
        const QUrl folder = m_server->freshFolder();
        // Held by pointer, so each device keeps its address, which m_pending uses as its key,
        // while the vector grows.
        std::vector<std::unique_ptr<SyncDevice>> devices;
        for (int i = 0; i < 3; ++i)
            devices.push_back(std::make_unique<SyncDevice>(*m_server, folder));
        int kills = 0;
        for (int round = 0; round < 150; ++round) {
            SyncDevice& d = *devices.at(random.bounded(3));
            m_now += 1 + random.bounded(40);
            d.clock.fix(m_now);
            // Two rounds in three edit, the third syncs, so a device usually gathers several edits
            // before it sends them.
            if (random.bounded(3) != 0) {
                m_current = &d;
                randomOperation(d, random);
                // A failed QVERIFY returns only from randomOperation(), so the failure has to be
                // picked up here; this also adds the seed to the output.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(seedText));
                continue;
            }
            // Interrupt about one sync in four at a random step.
            int stopAt = random.bounded(4) == 0 ? 1 + random.bounded(9) : -1;
            // Counts the steps the engine announces. The hook returns true at exactly one of them,
            // or never when stopAt is -1.
            int step = 0;
            QString stoppedAt;
            d.engine->options().interrupt = [&](const QString& name) {
                if (++step == stopAt)
                    stoppedAt = name;
                return step == stopAt;
            };
            const SyncOutcome outcome = d.engine->run();
            // The hook refers to local variables of this round, so it must not stay in the engine
            // after they are gone.
            d.engine->options().interrupt = {};
            if (qEnvironmentVariableIsSet("SYNC_DUMP"))
                qInfo("round %d device %s at %lld: %s %s", round, qPrintable(d.dir.path()), m_now,
                      qPrintable(outcome.summary()), qPrintable(stoppedAt));
            // Every sync stamps the device's edits before its first step.
            stampPending(d);
            // A sync can have fewer steps than stopAt. With stopAt 7 and 5 steps it ran to its end
            // undisturbed and must succeed like the others.
            if (step >= stopAt && stopAt > 0) {
                // The app starts again: it finishes what the sync had begun to write.
                QString error;
                QVERIFY2(recoverInterruptedSync(d.dir.path(), &error), qPrintable(error));
                ++kills;
                // An interrupted sync may report failure, so its outcome is not checked; a later
                // sync of the device has to make up for it.
                continue;
            }
            QVERIFY2(outcome.ok, qPrintable(outcome.summary() + u' ' + seedText));
        }
        // One pass is not enough: what the third device sends at its end is unknown to the first
        // two until they sync again. The second pass hands it out, and now no sync may fail.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto& d : devices) {
                m_now += 10;
                d->clock.fix(m_now);
                const SyncOutcome outcome = d->engine->run();
                stampPending(*d);
                QVERIFY2(outcome.ok, qPrintable(outcome.summary() + u' ' + seedText));
            }
        }
        // The first device is the measure for the others.
        const auto contents = devices.front()->contents();
        if (qEnvironmentVariableIsSet("SYNC_DUMP")) {
            for (auto& d : devices) {
                const auto c = d->contents();
                for (auto it = c.cbegin(); it != c.cend(); ++it)
                    if (it.key().endsWith(QStringLiteral(".dat")))
                        qInfo("%s %s:\n%s", qPrintable(d->dir.path()), qPrintable(it.key()),
                              QByteArray(it.value())
                                  .replace("\r\n***************************************"
                                           "***********\r\n",
                                           "\n")
                                  .constData());
            }
        }
        for (auto& d : devices) {
            const auto other = d->contents();
            QStringList differing;
            // The names of both sides together, so a file that only one device has is found
            // whichever it is. The contains() checks tell a missing file from an empty one, which
            // value() alone would treat as equal.
            QSet<QString> names(contents.keyBegin(), contents.keyEnd());
            names.unite(QSet<QString>(other.keyBegin(), other.keyEnd()));
            for (const QString& name : std::as_const(names))
                if (contents.value(name) != other.value(name) || !contents.contains(name) ||
                    !other.contains(name))
                    differing << name;
            differing.sort();
            QVERIFY2(differing.isEmpty(),
                     qPrintable(QStringLiteral("devices differ in ") + differing.join(u", ") +
                                QStringLiteral("; ") + seedText));
        }

        // Every edit is there unless a later edit of the field replaced it or the record was
        // deleted; no record that nobody deleted is missing.
        QHash<QString, QHash<QString, QString>> present;
        // Works for all three record types through fieldNames() and field(). It fills present,
        // which maps each record's id to its fields in the form the model uses.
        auto collect = [&present](auto list) {
            for (const auto& record : list) {
                using R = std::decay_t<decltype(record)>;
                QHash<QString, QString> fields;
                for (QStringView name : R::fieldNames())
                    fields.insert(name.toString(), record.field(name));
                // A note also has a Task_ID, that of its task, so Note_ID is looked for first.
                const QString id = fields.contains(QStringLiteral("Note_ID"))
                                       ? u'n' + fields.value(QStringLiteral("Note_ID"))
                                       : fields.value(QStringLiteral("Task_ID"));
                present.insert(id, fields);
            }
        };
        // One device is enough from here on, as all files were just found equal.
        SyncDevice& first = *devices.front();
        collect(first.store.projects());
        collect(first.store.tasks());
        collect(first.store.notes());
        for (const Edit& edit : std::as_const(m_lastEdit)) {
            // A missing record is accepted only if some device deleted it. A deleted record that
            // is still there is accepted too, but must then hold the last edit of each field.
            if (!present.contains(edit.id)) {
                QVERIFY2(m_deleted.contains(edit.id),
                         qPrintable(QStringLiteral("record %1 lost; ").arg(edit.id) + seedText));
                continue;
            }
            QVERIFY2(present.value(edit.id).value(edit.field) == edit.value,
                     qPrintable(QStringLiteral("%1 of %2 is \"%3\", not \"%4\"; ")
                                    .arg(edit.field, edit.id,
                                         present.value(edit.id).value(edit.field), edit.value) +
                                seedText));
        }
        // No task without its project, no note without its task.
        for (const TaskRecord& task : first.store.tasks())
            QVERIFY2(present.contains(task.Main_Task_ID),
                     qPrintable(QStringLiteral("task %1 without its project; ").arg(task.Task_ID) +
                                seedText));
        // Together with the check of the tasks, this ties each note through its task to a project.
        for (const NoteRecord& note : first.store.notes())
            QVERIFY2(present.contains(note.Task_ID),
                     qPrintable(QStringLiteral("note %1 without its task; ").arg(note.Note_ID) +
                                seedText));
        for (const NoteRecord& note : first.store.notes()) {
            if (note.photoBaseName().isEmpty())
                continue;
            // Both sizes must have arrived. contents comes from the same first device, so this
            // looks at its files on disk.
            QVERIFY2(
                contents.contains(note.Note_ID + QStringLiteral(".jpg")) &&
                    contents.contains(note.Note_ID + QStringLiteral("_Small.jpg")),
                qPrintable(QStringLiteral("photo of %1 missing; ").arg(note.Note_ID) + seedText));
        }
        // Printed on success too, so the seed of a random run is known and it shows whether any
        // interruption took place.
        qInfo("%s: %d interrupted syncs, %lld records", qPrintable(seedText), kills,
              qlonglong(present.size()));
    }
};

// The test needs an application object for Qt's networking and processes but no display, so it
// also runs without a screen.
QTEST_GUILESS_MAIN(SyncConvergenceTest)
#include "tst_sync_convergence.moc"
