// The batches, clocks and merge of the sync, without a server.

#include "data/Records.h"
#include "sync/ChangeBatch.h"
#include "sync/SyncState.h"
#include "sync/WebDavClient.h"

#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>

using namespace orvanta::sync;

namespace {

// Checks the sync format and merge rules purely in memory and temporary files, with no network
// involved. Hand-written rows and built batches go through the parser, the serializer and the
// part-by-part reader, which have to agree on results and on refusals. Changes are then applied to
// merge states in differing orders, and the written-out files are compared byte by byte. The last
// tests cover which folder listings and which server addresses the WebDAV client accepts. The two
// device names below are shared by most of the tests, and some rely on the first sorting before
// the second.
const QString A = QStringLiteral("aaaaaaaaaaaaaaaa");
const QString B = QStringLiteral("bbbbbbbbbbbbbbbb");

// Builds a change that sets fields. Each pair holds a field's index in the list for that kind and
// its text. The deleted flag is false and the seen stamp stays empty, since that stamp only has
// meaning for a removal.
Change edit(RecordKind kind, const QString& id, Stamp stamp, QList<std::pair<int, QString>> f)
{
    return Change{kind, id, stamp, false, {}, std::move(f)};
}

// Builds a deletion, which carries no fields. Besides its own stamp it names the latest stamp the
// deleting device had seen of the record; the merge tests depend on that second stamp to decide
// whether an edit survives.
Change removal(RecordKind kind, const QString& id, Stamp stamp, Stamp seen)
{
    return Change{kind, id, stamp, true, seen, {}};
}

// Gives the first row of a batch in the first format, ending in a newline so that change rows can
// be appended directly. With the defaults it names device A and batch 1, is no snapshot and covers
// nothing.
QByteArray header(const QString& device = A, int number = 1)
{
    return QStringLiteral("<row><Format==1><Device==%1><Batch==%2><Snapshot==0><Covers==></row>\n")
        .arg(device)
        .arg(number)
        .toUtf8();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. The class has no fields, so each test builds
// its own objects and the order of the tests doesn't matter.
class SyncFormatTest : public QObject {
    Q_OBJECT

private slots:
    void stampsOrderByClockThenDevice()
    {
        HybridClock clock;
        const Stamp first = clock.tick(1000, A);
        const Stamp second = clock.tick(1000, A); // same millisecond: the counter moves on
        const Stamp third = clock.tick(900, A);   // the wall clock went back: still later
        QVERIFY(first < second && second < third);
        // A stamp from another device pulls the clock forward. The next tick still gets wall time
        // 1000, yet must come out above 5000:3:B. As A sorts before B, repeating 5000:3 would not
        // be enough: the counter or the time has to grow.
        clock.witness(Stamp{5000, 3, B});
        QVERIFY(clock.tick(1000, A) > (Stamp{5000, 3, B}));
        // With time and counter equal, the device name decides, so stamps of two devices are never
        // left tied.
        QVERIFY((Stamp{5, 0, A}) < (Stamp{5, 0, B}));
        QCOMPARE(Stamp::fromText(third.toText()), third);
    }

    void batchRoundTrip()
    {
        Batch batch;
        batch.device = A;
        batch.number = 7;
        batch.snapshot = true;
        batch.covers.insert(B, 3);
        // The text holds angle brackets, an ampersand and a line break, characters that the row
        // format uses itself or must escape. The round trip fails if they are not restored
        // exactly.
        batch.changes.append(edit(RecordKind::Task, QStringLiteral("1700000000010"),
                                  Stamp{1700000000500, 2, A},
                                  {{2, QStringLiteral("Buy <paint> & brushes\nsecond line")}}));
        // The batch belongs to A while this change is stamped by B: a batch may carry changes made
        // on other devices.
        batch.changes.append(removal(RecordKind::Note, QStringLiteral("1700000000020"),
                                     Stamp{1700000000600, 0, B}, Stamp{1700000000100, 0, A}));
        QString error;
        const auto back = parseBatch(serializeBatch(batch), {}, &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->number, 7);
        QVERIFY(back->snapshot);
        QCOMPARE(back->covers.value(B), 3);
        QCOMPARE(back->changes.size(), 2);
        QCOMPARE(back->changes[0].fields[0].second,
                 QStringLiteral("Buy <paint> & brushes\nsecond line"));
        QVERIFY(back->changes[1].deleted);
        QCOMPARE(back->changes[1].seen, (Stamp{1700000000100, 0, A}));
    }

    void badBatchesAreRefused_data()
    {
        // Each row pairs the bytes of a batch with a piece of the message expected on refusal.
        // Checking the message keeps a row from passing because the batch was refused for some
        // other fault.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray h = header();
        // A well-formed clock: time, counter and device, parted by colons. Its time lies below the
        // limit of 1800000000000 that the test passes, so rows using it are not refused for their
        // clock.
        const QByteArray clock = "<Clock==1700000000000:0:" + A.toUtf8() + ">";
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("no row") << h + "garbage\n"
                                << "no row";
        QTest::newRow("unknown format") << QByteArray("<row><Format==9></row>\n") << "format";
        QTest::newRow("bad device") << QByteArray("<row><Format==1><Device==../x><Batch==1>"
                                                  "<Snapshot==0><Covers==></row>\n")
                                    << "device";
        QTest::newRow("unknown kind") << h + "<row><Kind==file><Id==1>" + clock + "<A==1></row>\n"
                                      << "unknown kind";
        QTest::newRow("path as identifier")
            << h + "<row><Kind==task><Id==../../etc>" + clock + "<Done==1></row>\n"
            << "identifier";
        QTest::newRow("unknown field")
            << h + "<row><Kind==task><Id==1>" + clock + "<Owner==x></row>\n"
            << "unknown field";
        // The time 9999999999999 lies far above the test's limit of 1800000000000. A stamp like
        // this, once merged, would win over ordinary edits for a very long time.
        QTest::newRow("clock far ahead")
            << h + "<row><Kind==task><Id==1><Clock==9999999999999:0:" + A.toUtf8() +
                   "><Done==1></row>\n"
            << "future";
        // The attachment is a proper identifier but not the note's own: 7 against 5. The two path
        // rows below expect a different message, as their values are no identifier at all.
        QTest::newRow("photo of another note")
            << h + "<row><Kind==note><Id==5>" + clock + "<Attachment==7></row>\n"
            << "another note";
        QTest::newRow("attachment as a path")
            << h + "<row><Kind==note><Id==5>" + clock + "<Attachment==../x></row>\n"
            << "no photo name";
        QTest::newRow("attachment as an absolute path")
            << h + "<row><Kind==note><Id==5>" + clock + "<Attachment==/tmp/x></row>\n"
            << "no photo name";
        // A photo check is a size, a colon and a hash of 64 characters; here the hash is just two
        // letters.
        QTest::newRow("malformed photo check")
            << h + "<row><Kind==note><Id==5>" + clock + "<Attachment==5><Photo==12:zz></row>\n"
            << "photo check";
        // Both values are identical, so keeping either one would give the same result; it is the
        // repetition itself that is refused.
        QTest::newRow("photo check twice")
            << h + "<row><Kind==note><Id==5>" + clock +
                   "<Attachment==5><Photo==1:" + QByteArray(64, 'a') +
                   "><Photo==1:" + QByteArray(64, 'a') + "></row>\n"
            << "photo check";
        // A task's identifier may turn up both as the row's Id and as its own Task_ID field. Here
        // they say 5 and 6, and neither may silently win.
        QTest::newRow("second identifier")
            << h + "<row><Kind==task><Id==5>" + clock + "<Task_ID==6></row>\n"
            << "two identifiers";
        // The bytes ff and fe occur nowhere in valid UTF-8.
        QTest::newRow("not UTF-8")
            << h + "<row><Kind==task><Id==5>" + clock + "<Task_Name==\xff\xfe></row>\n"
            << "UTF-8";
        QTest::newRow("torn row") << h + "<row><Kind==task><Id==5>" + clock + "<Task_Na"
                                  << "no row";
        // Each row here is whole, so only the absent end row shows that the batch was cut. That is
        // why a batch closes with a count of its changes.
        QTest::newRow("cut between rows")
            << h + "<row><Kind==task><Id==5>" + clock + "<Done==1></row>\n"
            << "cut off";
        // The end row promises two changes and one is there.
        QTest::newRow("rows missing")
            << h + "<row><Kind==task><Id==5>" + clock + "<Done==1></row>\n<row><End==2></row>\n"
            << "lacks";
        // Past many good rows and more than one read of the file: the same refusals.
        QByteArray many = h;
        // The header is row 1, so these changes are rows 2 to 2001 and whatever follows is row
        // 2002, the number the messages below expect. Identifiers start at 100, which leaves 98
        // and 99 free for the extra rows. The text comes to about 241 kB.
        for (int i = 0; i < 2000; ++i)
            many += "<row><Kind==task><Id==" + QByteArray::number(100 + i) + ">" + clock +
                    "<Task_Name==a task with a name of some length></row>\n";
        // The end row counts 2001 changes, which is right with the extra row included, so the
        // unknown field is the only fault.
        QTest::newRow("last row malformed") << many + "<row><Kind==task><Id==99>" + clock +
                                                   "<Owner==x></row>\n<row><End==2001></row>\n"
                                            << "row 2002 names an unknown field";
        QTest::newRow("cut in the middle of a row")
            << many + "<row><Kind==task><Id==99>" + clock + "<Task_Na"
            << "row 2002 is no row";
        QTest::newRow("cut before the end row") << many << "cut off";
        QTest::newRow("end row counts more") << many + "<row><End==2001></row>\n"
                                             << "lacks";
        // Two faults in one batch: an unknown field in row 2002 and, after it, a lead byte c3
        // without its continuation byte. The encoding fault has to be the one reported although it
        // comes later, so a reader working in parts can't simply stop at the first bad row.
        QTest::newRow("not UTF-8 after a bad row")
            << many + "<row><Kind==task><Id==99>" + clock +
                   "<Owner==x></row>\n<row><Kind==task>"
                   "<Id==98>" +
                   clock + "<Task_Name==\xc3></row>\n<row><End==2002></row>\n"
            << "UTF-8";
        // The end row is row 2002 and its count of 2000 is right; the change after it is row 2003.
        QTest::newRow("a row after the end")
            << many + "<row><End==2000></row>\n<row><Kind==task><Id==99>" + clock +
                   "<Done==1></row>\n"
            << "row 2003 follows its end";
        QTest::newRow("text between rows") << many + "x<row><End==2000></row>\n"
                                           << "row 2002 is no row";
    }

    // What a note's Attachment may be when it comes from another device.
    void attachmentsOfNotes_data()
    {
        QTest::addColumn<QString>("attachment");
        QTest::addColumn<bool>("accepted");
        // Both "0" and an empty text stand for a note without a photo. Otherwise the attachment
        // must equal the note's identifier exactly, so even a file ending is refused.
        QTest::newRow("no photo") << "0" << true;
        QTest::newRow("no photo, written as nothing") << "" << true;
        QTest::newRow("its own photo") << "1700000000020" << true;
        QTest::newRow("another note's photo") << "1700000000021" << false;
        QTest::newRow("parent folder") << "../x" << false;
        QTest::newRow("absolute path") << "/tmp/x" << false;
        QTest::newRow("own name with a suffix") << "1700000000020.jpg" << false;
    }
    void attachmentsOfNotes()
    {
        QFETCH(QString, attachment);
        QFETCH(bool, accepted);
        QString reason;
        // The rule is checked twice, first directly and then through the parser below, so that the
        // two can't drift apart. A reason must be given exactly when the value is refused.
        QCOMPARE(orvanta::isAcceptableAttachment(attachment, u"1700000000020", &reason), accepted);
        QCOMPARE(reason.isEmpty(), accepted);
        // Everything around the attachment is valid, the count in the end row included, so the
        // attachment alone decides the outcome.
        const QByteArray bytes =
            header() + "<row><Kind==note><Id==1700000000020><Clock==1700000000000:0:" + A.toUtf8() +
            "><Attachment==" + attachment.toUtf8() + "></row>\n<row><End==1></row>\n";
        QString error;
        QCOMPARE(bool(parseBatch(bytes, {}, &error)), accepted);
    }

    // A note's change carries the size and hash of its photo's two files (the second format);
    // batches of the first format, without them, are still read.
    void photoChecksTravel()
    {
        Batch batch;
        batch.device = A;
        batch.number = 3;
        Change note = edit(RecordKind::Note, QStringLiteral("1700000000020"),
                           Stamp{1700000000500, 0, A}, {{6, QStringLiteral("1700000000020")}});
        note.photo = PhotoCheck{123456, QByteArray(64, 'c')};
        note.small = PhotoCheck{789, QByteArray(64, '0')};
        batch.changes.append(note);
        // A note without a photo in the same batch: its checks must come back as unknown and must
        // not pick up those of the note before it.
        batch.changes.append(edit(RecordKind::Note, QStringLiteral("1700000000030"),
                                  Stamp{1700000000600, 0, A}, {{6, QStringLiteral("0")}}));
        const QByteArray bytes = serializeBatch(batch);
        // The writer marks the batch as the second format, in the first tag of the first row.
        QVERIFY(bytes.startsWith("<row><Format==2>"));
        QString error;
        const auto back = parseBatch(bytes, {}, &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->changes.size(), 2);
        QCOMPARE(back->changes[0].photo, note.photo);
        QCOMPARE(back->changes[0].small, note.small);
        QVERIFY(!back->changes[1].photo.known());
        QVERIFY(!back->changes[1].small.known());

        // Written by hand, because the serializer writes the second format here.
        const QByteArray first =
            header() + "<row><Kind==note><Id==1700000000020><Clock==1700000000500:0:" + A.toUtf8() +
            "><Attachment==1700000000020></row>\n<row><End==1></row>\n";
        const auto old = parseBatch(first, {}, &error);
        QVERIFY2(old, qPrintable(error));
        QCOMPARE(old->changes.size(), 1);
        // value(0) gives an empty pair if the list is empty, so a lost field fails the comparison
        // instead of crashing the test.
        QCOMPARE(old->changes[0].fields.value(0).second, QStringLiteral("1700000000020"));
        QVERIFY(!old->changes[0].photo.known());
    }

    void badBatchesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        // The fixed time limit makes the outcome independent of the day the test runs: stamps of
        // 1700000000000 pass and 9999999999999 does not.
        QVERIFY(!parseBatch(bytes, ParseLimits{1800000000000}, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // Read from a file a part at a time: refused whole before any change is handed out.
        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(bytes), bytes.size());
        // Bounds of one change and 64 bytes make the parts as small as can be, while a change row
        // here is often longer than 64 bytes. The file still stands at its end after the write, so
        // the reader must go to the start by itself.
        BatchReader reader(&file, ParseLimits{1800000000000}, BatchBounds{1, 64});
        QString readerError;
        QVERIFY(!reader.check(&readerError));
        // Both ways of reading must give the same message word for word, not merely both refuse.
        QCOMPARE(readerError, error);
        QList<Change> part;
        // Once the check has failed, no part may be handed out, or a caller could apply half of a
        // refused batch.
        QVERIFY(!reader.next(&part));
        QVERIFY(part.isEmpty());
    }

    // A batch read from its file a part at a time hands out the very changes that the whole
    // batch holds, in order, none twice, each part within its bounds; across the edges of
    // the file's reads too (rows longer than a read).
    void partsOfABatchAreTheWhole_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("partChanges");
        QTest::addColumn<int>("partBytes");
        QTest::addColumn<int>("textLength");
        QTest::newRow("one change a part") << 7 << 1 << (1 << 20) << 10;
        QTest::newRow("three a part, the last one short") << 10 << 3 << (1 << 20) << 10;
        // The bound of 1000 changes is out of reach with 300, so the 2000 bytes do the dividing.
        QTest::newRow("parts by size") << 300 << 1000 << 2000 << 40;
        // Two rows of 150000 letters take about 300 kB, well below the 4 MiB allowed, so here the
        // count ends each part while single rows span several reads.
        QTest::newRow("rows longer than a read") << 6 << 2 << (1 << 22) << 150000;
        // A row may be larger than a whole part. It must still be handed out, as a part of its
        // own, or reading would never move on.
        QTest::newRow("a row longer than a part's size") << 4 << 100 << 1000 << 5000;
        QTest::newRow("all in one part") << 50 << 2000 << (4 << 20) << 10;
        QTest::newRow("no changes") << 0 << 3 << 1000 << 10;
    }
    void partsOfABatchAreTheWhole()
    {
        QFETCH(int, count);
        QFETCH(int, partChanges);
        QFETCH(int, partBytes);
        QFETCH(int, textLength);
        Batch batch;
        batch.device = A;
        batch.number = 3;
        batch.covers.insert(B, 9);
        // Looked up by name, so the test holds even if the order of the task's fields changes.
        const int name = int(fieldsOf(RecordKind::Task).indexOf(u"Task_Name"));
        for (int i = 0; i < count; ++i) {
            const QString id = QString::number(1700000000000LL + i);
            const Stamp stamp{1700000000000LL + i, quint32(i % 3), i % 2 ? A : B};
            // Every fifth change, at 4, 9 and so on, is a removal, so rows without fields are
            // mixed in among the long ones.
            if (i % 5 == 4)
                batch.changes.append(
                    removal(RecordKind::Task, id, stamp, Stamp{1700000000000LL, 0, A}));
            else
                batch.changes.append(edit(RecordKind::Task, id, stamp,
                                          {{name, QString(textLength, QChar(u'a' + i % 26)) +
                                                      QStringLiteral("<é>\n") + id}}));
        }
        const QByteArray bytes = serializeBatch(batch);
        // Changes are compared by the rows they serialize to, which covers their stamps, flags and
        // fields in one go.
        auto rowsOf = [](const QList<Change>& changes) {
            QStringList rows;
            for (const Change& change : changes) {
                QString row;
                appendChangeRow(row, change);
                rows.append(row);
            }
            return rows;
        };
        const QStringList whole = rowsOf(batch.changes);
        QString error;
        const auto parsed = parseBatch(bytes, {}, &error);
        QVERIFY2(parsed, qPrintable(error));
        QCOMPARE(rowsOf(parsed->changes), whole);

        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(bytes), bytes.size());
        BatchReader reader(&file, {}, BatchBounds{partChanges, partBytes});
        QVERIFY2(reader.check(&error), qPrintable(error));
        // The header and the count are already known after the check, before any part is fetched.
        QCOMPARE(reader.changeCount(), count);
        QCOMPARE(reader.header().device, A);
        QCOMPARE(reader.header().number, 3);
        QCOMPARE(reader.header().covers.value(B), 9);
        QStringList handed;
        QList<Change> part;
        int parts = 0;
        while (reader.next(&part)) {
            ++parts;
            QVERIFY(part.size() <= partChanges);
            const QStringList rows = rowsOf(part);
            // Past its first row a part stops once it holds its size.
            qsizetype size = 0;
            // The last row is left out of the sum, since it is the one that may carry the part
            // over its size. A part of a single row therefore sums to 0 and passes however long
            // that row is.
            for (qsizetype i = 0; i + 1 < rows.size(); ++i)
                size += rows.at(i).toUtf8().size();
            QVERIFY2(size < partBytes, qPrintable(QString::number(size)));
            handed += rows;
        }
        // next also returns false after a failure, so the end of the loop alone does not prove
        // that the batch was read to its end.
        QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
        QCOMPARE(handed, whole);
        // A lower bound, rounded up: 10 changes at 3 a part need (10 + 2) / 3 = 4 parts. There may
        // be more, as the size bound can end a part early.
        QVERIFY(count == 0 || parts >= (count + partChanges - 1) / partChanges);
    }

    // Every order of the same changes gives the same files: the merge converges.
    void mergeIsOrderFree()
    {
        QList<Change> changes;
        // A fixed seed deals the same changes on each run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (int i = 0; i < 200; ++i) {
            // Only 8 identifiers for 200 changes, about 25 for each record, and stamps drawn from
            // 50 milliseconds, 3 counters and 2 devices. The crowding is wanted: it makes changes
            // compete for the same fields.
            const QString id = QString::number(1700000000000 + random.bounded(8));
            const QString device = random.bounded(2) ? A : B;
            const Stamp stamp{1700000000000 + random.bounded(50), quint32(random.bounded(3)),
                              device};
            // About one change in six is a removal. What it has seen lies 0 to 19 milliseconds
            // before its own time, so some removals know of the edits they meet and others don't.
            if (random.bounded(6) == 0)
                changes.append(removal(RecordKind::Task, id, stamp,
                                       Stamp{stamp.ms - random.bounded(20), 0, device}));
            else
                changes.append(edit(RecordKind::Task, id, stamp,
                                    {{1, id}, {2 + random.bounded(6), QString::number(i)}}));
        }
        SyncState first;
        for (const Change& c : changes)
            first.apply(c);
        for (int round = 0; round < 5; ++round) {
            QList<Change> shuffled = changes;
            // A Fisher-Yates shuffle. bounded excludes its upper end, so i + 1 lets an element
            // stay in its place.
            for (qsizetype i = shuffled.size() - 1; i > 0; --i)
                shuffled.swapItemsAt(i, random.bounded(int(i + 1)));
            SyncState other;
            for (const Change& c : shuffled) {
                other.apply(c);
                other.apply(c); // twice: idempotent
            }
            QCOMPARE(other.materialize(RecordKind::Task), first.materialize(RecordKind::Task));
        }
    }

    // A record deleted on one device and edited on another that had not seen the deletion
    // comes back; an edit the deleting device had seen does not bring it back.
    void editBeatsDelete()
    {
        const QString id = QStringLiteral("1700000000000");
        SyncState state;
        state.apply(edit(RecordKind::Task, id, Stamp{100, 0, A}, {{1, id}, {2, "old"}}));
        // Only the name is sent. The identifier given by the first edit must stay, since the merge
        // works field by field.
        state.apply(edit(RecordKind::Task, id, Stamp{300, 0, B}, {{2, "edited on B"}}));
        // A deletes later by the clock, having seen only its own stamp 100.
        state.apply(removal(RecordKind::Task, id, Stamp{400, 0, A}, Stamp{100, 0, A}));
        // The stamp 400 is later than the edit's 300, but the removal had seen only 100. What
        // counts is the seen stamp against the edit, not which change came last.
        QVERIFY(state.records(RecordKind::Task).value(id).alive());
        QVERIFY(state.materialize(RecordKind::Task).contains("edited on B"));
        // A deletion that had seen the edit ends it.
        state.apply(removal(RecordKind::Task, id, Stamp{500, 0, A}, Stamp{300, 0, B}));
        QVERIFY(!state.records(RecordKind::Task).value(id).alive());
        QCOMPARE(state.materialize(RecordKind::Task), QByteArray());
    }

    // A task that outlives its project's deletion keeps the project, in every order of the
    // same changes; the project goes again with the last living record that named it.
    void livingRecordsKeepTheirParents()
    {
        const QString p = QStringLiteral("1700000000001");
        const QString t = QStringLiteral("1700000000002");
        const QString n = QStringLiteral("1700000000003");
        // The links run upward: field 0 of the task names the project, and field 1 of the note
        // names the task. Both removals had seen the last edit of their own record, so only the
        // note can keep the other two.
        const QList<Change> changes{
            edit(RecordKind::Project, p, Stamp{100, 0, A}, {{0, p}, {1, "House"}, {11, "4500"}}),
            edit(RecordKind::Task, t, Stamp{110, 0, A}, {{0, p}, {1, t}, {2, "Paint"}}),
            // A deletes the project and its task; B, not having seen it, adds a note.
            removal(RecordKind::Task, t, Stamp{300, 0, A}, Stamp{110, 0, A}),
            removal(RecordKind::Project, p, Stamp{300, 1, A}, Stamp{100, 0, A}),
            edit(RecordKind::Note, n, Stamp{200, 0, B}, {{0, n}, {1, t}, {3, "sand"}}),
        };
        // One slot for each kind, indexed by the kind's number. A further kind would need a larger
        // array.
        QByteArray files[3];
        QRandomGenerator random(7);
        for (int round = 0; round < 6; ++round) {
            QList<Change> shuffled = changes;
            for (qsizetype i = shuffled.size() - 1; i > 0; --i)
                shuffled.swapItemsAt(i, random.bounded(int(i + 1)));
            SyncState state;
            for (const Change& c : shuffled)
                state.apply(c);
            // living and alive differ: the project's own record is deleted, so it is not alive,
            // yet it counts as living because the note holds the task and the task holds the
            // project.
            QVERIFY(state.living(RecordKind::Project, p) && state.living(RecordKind::Task, t));
            QVERIFY(!state.records(RecordKind::Project).value(p).alive());
            // The deleted project is written with its old values, so a removal must keep the
            // fields in the state and not drop them.
            QVERIFY(state.materialize(RecordKind::Project).contains("4500"));
            QVERIFY(state.materialize(RecordKind::Task).contains("Paint"));
            for (RecordKind kind : AllKinds) {
                // The first round sets the files that the later rounds are compared with.
                if (round == 0)
                    files[int(kind)] = state.materialize(kind);
                QCOMPARE(state.materialize(kind), files[int(kind)]);
            }
            // The note deleted by a device that had seen it: task and project go with it.
            state.apply(removal(RecordKind::Note, n, Stamp{400, 0, B}, Stamp{200, 0, B}));
            for (RecordKind kind : AllKinds)
                QCOMPARE(state.materialize(kind), QByteArray());
        }
    }

    void stateRoundTrip()
    {
        SyncState state;
        state.device = A;
        state.nextBatch = 4;
        state.read.insert(B, 9);
        state.clock = HybridClock(1700000000999, 4);
        state.apply(edit(RecordKind::Project, QStringLiteral("17"), Stamp{100, 0, A},
                         {{0, QStringLiteral("17")}, {1, QStringLiteral("Garden")}}));
        // A second edit of the same record with another stamp and device. The state has to keep
        // both stamps, or a later merge could decide differently after a restart.
        state.apply(edit(RecordKind::Project, QStringLiteral("17"), Stamp{200, 1, B},
                         {{11, QStringLiteral("500")}}));
        // A deletion of a record this state has never held. It must be saved as well, or an older
        // edit arriving later would meet no deletion.
        state.apply(removal(RecordKind::Note, QStringLiteral("19"), Stamp{300, 0, B}, {}));
        QString error;
        const auto back = SyncState::parse(state.serialize(), &error);
        QVERIFY2(back, qPrintable(error));
        // Comparing the text also covers the device, the clock and the records. The values checked
        // below would catch something that serialize leaves out on both sides.
        QCOMPARE(back->serialize(), state.serialize());
        QCOMPARE(back->nextBatch, 4);
        QCOMPARE(back->read.value(B), 9);
    }

    void listingsAreChecked_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("names");
        const QByteArray open = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">";
        // Builds one entry of a listing. A null length leaves out the size element altogether,
        // which differs from an element with a bad value.
        auto entry = [](const QByteArray& href, bool folder,
                        const QByteArray& length = QByteArrayLiteral("12")) {
            return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><d:resourcetype>" +
                   (folder ? QByteArray("<d:collection/>") : QByteArray()) + "</d:resourcetype>" +
                   (length.isNull() ? QByteArray()
                                    : "<d:getcontentlength>" + length + "</d:getcontentlength>") +
                   "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
        };
        // A listing also names the folder that was asked for. This entry must be skipped, as the
        // row "empty" shows: it expects no names.
        const QByteArray self = entry("/dav/Orvanta/devices/", true);
        // Names arrive percent-encoded and are compared decoded: x%20y.txt becomes "x y.txt".
        // Folders are shown with a slash and files with their size.
        QTest::newRow("plain") << open + self + entry("/dav/Orvanta/devices/abc/", true) +
                                      entry("/dav/Orvanta/devices/x%20y.txt", false) +
                                      "</d:multistatus>"
                               << true << "abc/,x y.txt 12";
        // A size the server does not tell is not taken as 0.
        QTest::newRow("sizes untold")
            << open + self + entry("/dav/Orvanta/devices/1.txt", false, QByteArray()) +
                   entry("/dav/Orvanta/devices/2.txt", false, "-5") +
                   entry("/dav/Orvanta/devices/3.txt", false, "0") + "</d:multistatus>"
            << true << "1.txt -1,2.txt -1,3.txt 0";
        QTest::newRow("empty") << open + self + "</d:multistatus>" << true << "";
        // One bad entry refuses the whole listing; it is not merely left out. Names must be direct
        // children of the folder asked for, so the parent, a foreign path and a deeper path all
        // fail.
        QTest::newRow("parent") << open + self + entry("/dav/Orvanta/devices/..", false) +
                                       "</d:multistatus>"
                                << false << "";
        QTest::newRow("outside") << open + self + entry("/etc/passwd", false) + "</d:multistatus>"
                                 << false << "";
        QTest::newRow("nested") << open + entry("/dav/Orvanta/devices/a/b", false) +
                                       "</d:multistatus>"
                                << false << "";
        QTest::newRow("malformed") << open + "<d:response><d:href>" << false << "";
        // Unlike the row before it, this is well-formed XML, but it holds no multistatus.
        QTest::newRow("no listing") << QByteArray("<html>hello</html>") << false << "";
    }

    void listingsAreChecked()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, ok);
        QFETCH(QString, names);
        QList<DavEntry> entries;
        QString reason;
        QCOMPARE(WebDavClient::parseListing(xml, QStringLiteral("/dav/Orvanta/devices/"), &entries,
                                            &reason),
                 ok);
        // A refusal must give a reason; what the entry list holds then is not checked.
        if (!ok) {
            QVERIFY(!reason.isEmpty());
            return;
        }
        QStringList got;
        for (const DavEntry& e : entries)
            got.append(e.name + (e.folder ? QStringLiteral("/") : u' ' + QString::number(e.size)));
        QCOMPARE(got.join(u','), names);
    }

    // The password goes with every request: over plain http only to this machine itself,
    // named or by a loopback address; never to an address of the network, whatever its form.
    void plainHttpOnlyToThisMachine_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("taken");
        QTest::newRow("https") << "https://dav.example/x/" << true;
        QTest::newRow("https to a network address") << "https://192.168.1.10/dav/" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("another loopback address") << "http://127.4.5.6/" << true;
        // Host names ignore case, so this spelling must be taken too.
        QTest::newRow("localhost") << "http://LocalHost:8080/dav/" << true;
        QTest::newRow("ipv6 loopback") << "http://[::1]:8080/" << true;
        QTest::newRow("a name") << "http://dav.example/" << false;
        QTest::newRow("home network") << "http://192.168.1.10/" << false;
        QTest::newRow("private network") << "http://10.0.0.1:8080/dav/" << false;
        QTest::newRow("any address") << "http://0.0.0.0/" << false;
        QTest::newRow("public address") << "http://203.0.113.7/" << false;
        QTest::newRow("ipv6 link-local") << "http://[fe80::1]/" << false;
        QTest::newRow("ipv6 address") << "http://[2001:db8::1]/" << false;
        // The IPv6 form hides an address of the home network, and must be judged like the plain
        // form above.
        QTest::newRow("ipv4 mapped into ipv6") << "http://[::ffff:192.168.1.10]/" << false;
        // This is a host name that may resolve to anywhere; comparing only the beginning of the
        // text would take it for loopback.
        QTest::newRow("a name that starts like loopback") << "http://127.0.0.1.example/" << false;
        QTest::newRow("ftp") << "ftp://dav.example/" << false;
    }
    void plainHttpOnlyToThisMachine()
    {
        QFETCH(QString, address);
        QFETCH(bool, taken);
        // An empty text means the address is taken; otherwise the text says what is wrong with it.
        const QString problem = WebDavClient::addressProblem(QUrl(address));
        QVERIFY2(problem.isEmpty() == taken, qPrintable(problem));
    }
};

// Supplies main with an application object that needs no display. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(SyncFormatTest)
#include "tst_sync_format.moc"
