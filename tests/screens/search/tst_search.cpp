// The search screen without a window: matching over case, accents, several words and other
// scripts, completed items the settings hide, notes holding markup characters; the hits'
// screens opened with the items their own lists hand on; the newest of fast typing winning;
// the text kept for the way back; an unreadable file said.

#include "ScreenTestApp.h"
#include "SearchFixture.h"

#include "Windows/Projects.h"
#include "Windows/Search.h"
#include "Windows/Tasks.h"
#include "data/RowText.h"
#include "search/SearchIndex.h"
#include "views/OrvantaHomeView.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

using namespace orvanta;
using namespace orvanta::test;
using namespace searchdata;

namespace {

struct SearchScreen {
    // The lambda runs on the spot because the clock has to be in the options before the app is
    // constructed. Being the first member, the app is destroyed last, after the tester and the
    // screen that use it.
    ScreenTestApp t{[] {
        ScreenTestOptions options;
        options.now = Now;
        return options;
    }()};
    std::unique_ptr<Search> screen;
    std::unique_ptr<QAbstractItemModelTester> tester;

    explicit SearchScreen(bool sample = true)
    {
        if (sample && !writeSample(t.store))
            qFatal("cannot write the sample");
    }
    // Opens the screen as the home screen's search button does, and waits for its files.
    bool open()
    {
        t.app->pushScreen(QStringLiteral("Search"));
        return build();
    }
    // Builds a screen on the top entry, as the stack does after a pop.
    bool build()
    {
        tester.reset();
        screen = std::make_unique<Search>();
        screen->setScreenHeight(1152);
        t.hand(*screen);
        tester = std::make_unique<QAbstractItemModelTester>(
            screen->hits(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        screen->initApp();
        return settle();
    }
    bool settle()
    {
        return QTest::qWaitFor([this] { return !screen->busy(); }, 120000);
    }
    // Every query under way has ended and told the screen: what it shows now stays.
    static void drain()
    {
        search::pool()->waitForDone();
        QCoreApplication::processEvents();
    }
    bool type(const QString& text)
    {
        screen->txt_search_changeHandler(text);
        return settle();
    }
    // The hits as "<section>:<plain text>", in the list's order.
    QStringList hits() const
    {
        QStringList list;
        const SearchHitModel& model = *screen->hits();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex at = model.index(row);
            QString text = at.data(SearchHitModel::SpokenRole).toString().section(u',', 0, 0);
            list << at.data(SearchHitModel::SectionRole).toString() + u':' + text;
        }
        return list;
    }
    QVariant role(int row, int role) const
    {
        return screen->hits()->data(screen->hits()->index(row), role);
    }
};

} // namespace

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void foldIgnoresCaseAndAccentsInEveryScript_data();
    void foldIgnoresCaseAndAccentsInEveryScript();
    void storedBytesFoldAsTheirDecodedText_data();
    void storedBytesFoldAsTheirDecodedText();
    void everyAsciiByteFoldsAsThePlainFoldInLongRuns();
    void aCombiningMarkTypedAloneFindsNothing_data();
    void aCombiningMarkTypedAloneFindsNothing();
    void findsTheItemsHoldingEveryWord_data();
    void findsTheItemsHoldingEveryWord();
    void completedItemsAreFoundAndMarked();
    void markedTextEscapesStoredMarkup_data();
    void markedTextEscapesStoredMarkup();
    void hitsSayWhereTheyLive();
    void hitsOpenTheirScreensWithTheListsItems();
    void theNewestTextWinsWhenTypingFast();
    void answersWithFewThreads_data();
    void answersWithFewThreads();
    void textAndHitsAreKeptForTheWayBack();
    void nothingFoundSaysTheText();
    void unreadableFileIsSaidNotTakenAsEmpty();
};

void SearchTest::foldIgnoresCaseAndAccentsInEveryScript_data()
{
    // Both columns are folded before they are compared, so b need not be in folded form itself:
    // "é" and "σ" serve as well as "cafe creme".
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("latin accents") << "Café Crème"
                                   << "cafe creme";
    QTest::newRow("capital accents") << "ÉLAN ÀÖÜ"
                                     << "elan aou";
    QTest::newRow("sharp s folds") << "STRASSE"
                                   << "strasse";
    QTest::newRow("greek") << "ΣΟΦΊΑ"
                           << "σοφια";
    // Both are lower-case forms of the one capital Σ, so lower-casing alone would keep them apart.
    // They meet only through case folding.
    QTest::newRow("greek final sigma") << "ς"
                                       << "σ";
    QTest::newRow("cyrillic") << "МОСКВА Ёлка"
                              << "москва елка";
    // Under Unicode's default rules İ lower-cases to i plus a combining dot (U+0307). It equals a
    // plain i only if marks are dropped as well.
    QTest::newRow("turkish dotted I") << "İstanbul"
                                      << "istanbul";
    // Here ế and ệ carry two marks each, so taking off a single mark would not reach the plain e.
    QTest::newRow("vietnamese") << "Tiếng Việt"
                                << "tieng viet";
    QTest::newRow("precomposed and combining") << "e\u0301"
                                               << "é";
    QTest::newRow("cjk unchanged") << "東京"
                                   << "東京";
    QTest::newRow("hangul") << "한국"
                            << "한국";
    // This letter lies outside the 16-bit range: a surrogate pair in a QString and four bytes in
    // UTF-8. Both ways of folding must treat it as one character.
    QTest::newRow("astral plane") << "𝐀b"
                                  << "𝐀b";
}

void SearchTest::foldIgnoresCaseAndAccentsInEveryScript()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QCOMPARE(search::fold(a), search::fold(b));
    // The notes are folded from their stored bytes: the same.
    for (const QString& text : {a, b}) {
        // The buffer starts with "x" to show that foldInto appends: what the caller already
        // gathered has to stay in front of the new text.
        QByteArray fromBytes = "x";
        search::foldInto(text.toUtf8(), fromBytes);
        QCOMPARE(fromBytes, "x" + search::fold(text).toUtf8());
        QByteArray fromText = "x";
        search::foldInto(QStringView(text), fromText);
        QCOMPARE(fromText, "x" + search::fold(text).toUtf8());
    }
    // The marks of the original come back around the matched part.
    const QList<search::Span> spans = search::matchSpans(a, search::queryWords(b));
    // In each row a begins with the first word of b, so the first span has to start at 0. Its
    // position counts in the unfolded text, although the match is made on folded text.
    QVERIFY(!spans.isEmpty());
    QCOMPARE(spans.first().start, 0);
}

void SearchTest::storedBytesFoldAsTheirDecodedText_data()
{
    // Long ASCII stretches go sixteen bytes at a time: accents, other scripts and encoded
    // forms before, on and after those blocks' edges must fold as the decoded text does.
    QTest::addColumn<QString>("stored");
    const QString block = QStringLiteral("ABCDEFGHIJKLMNOP"); // sixteen
    // The characters @ [ ` { are the direct neighbours of A, Z, a and z in ASCII. A letter range
    // that is one too wide would change them.
    QTest::newRow("ascii only") << block + block + "Qrs @[`{ 09";
    QTest::newRow("accent first") << "É" + block + block;
    // É takes two bytes in UTF-8. After 15 letters they land at offsets 15 and 16, one on either
    // side of the first block edge.
    QTest::newRow("accent last of a block") << block.left(15) + "É" + block;
    QTest::newRow("accent first of the next block") << block + "Ü" + block.left(3);
    QTest::newRow("sharp s and greek") << block + "STRAẞE Straße ΟΔΥΣΣΕΥΣ" + block;
    QTest::newRow("cjk and astral") << block + "東京𝐀" + block + "한국";
    // The e is byte 15 and its accent starts at byte 16, so a block that looks plain ends with a
    // letter whose mark is still to come.
    QTest::newRow("combining mark at a block edge") << block.left(15) + "e\u0301" + block;
    QTest::newRow("encoded forms") << block.left(14) + "&lt;OK&gt; &amp; Done" + block;
    // The five bytes of the form fill offsets 13 to 17, so neither block holds it whole and it
    // must still become one "&".
    QTest::newRow("encoded form across a block edge") << block.left(13) + "&amp;" + block;
    QTest::newRow("encoded form at the end") << block + block + "&gt;";
    // Near misses: upper case, no semicolon, a name broken off, and a bare "&" as the very last
    // byte, where looking ahead has to stop at the end of the text.
    QTest::newRow("ampersands that encode nothing")
        << block + "&AMP; &lt &am &" + block.left(10) + "&";
    QTest::newRow("lines and tabs") << block + "\r\nLine\tTwo\n" + block;
    // A Hangul syllable decomposes into two or three letters: the folded text grows.
    QTest::newRow("hangul grows before a block") << QString("한국어").repeated(12) + block + block;
}

void SearchTest::storedBytesFoldAsTheirDecodedText()
{
    QFETCH(QString, stored);
    const QString decoded = rowtext::decodeValue(stored);
    QByteArray fromStored = "x";
    // The same bytes go through both functions with different results expected: foldStoredInto
    // turns "&lt;" into "<" before it folds, while foldInto takes the four characters as they
    // stand.
    search::foldStoredInto(stored.toUtf8(), fromStored);
    QCOMPARE(fromStored, "x" + search::fold(decoded).toUtf8());
    QByteArray fromBytes = "x";
    search::foldInto(stored.toUtf8(), fromBytes);
    QCOMPARE(fromBytes, "x" + search::fold(stored).toUtf8());
}

// Runs of sixteen ASCII bytes and more are folded a block at a time: each of the 128 ASCII
// bytes, at every place of such a block and across two of them, folds as the plain fold of the
// same text, character by character.
void SearchTest::everyAsciiByteFoldsAsThePlainFoldInLongRuns()
{
    QList<QByteArray> runs;
    QByteArray all;
    for (int b = 0; b < 128; ++b)
        all += char(b);
    runs << all << all + all.left(21);
    for (int b = 0; b < 128; ++b) {
        for (const int at : {0, 5, 15, 16, 17, 31, 32}) {
            QByteArray run(40, 'q');
            run[at] = char(b);
            runs << run;
        }
        runs << QByteArray(16, char(b)) << QByteArray(33, char(b));
    }
    for (const QByteArray& run : std::as_const(runs)) {
        const QString text = QString::fromLatin1(run);
        const QByteArray plain = search::fold(text).toUtf8();
        QByteArray fromBytes = "x";
        search::foldInto(QByteArrayView(run), fromBytes);
        QVERIFY2(fromBytes == "x" + plain, run.toHex().constData());
        QByteArray fromStored = "x";
        search::foldStoredInto(run, fromStored);
        QVERIFY2(fromStored == "x" + search::fold(rowtext::decodeValue(text)).toUtf8(),
                 run.toHex().constData());
    }
    // A note holding a capital inside such a run is found by the word typed in any case.
    QByteArray stored;
    search::foldStoredInto("ZZZZZZZZZZZZZZZZ ZEBRA CROSSING AT THE ZOO", stored);
    QVERIFY(stored.contains(search::fold(u"Zebra").toUtf8()));
    QVERIFY(stored.contains(search::fold(u"zoo").toUtf8()));
}

void SearchTest::aCombiningMarkTypedAloneFindsNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("an acute accent alone") << "\u0301" << QStringList{} << QStringList{};
    QTest::newRow("two marks, blanks around") << " \u0308\u0301 " << QStringList{} << QStringList{};
    QTest::newRow("marks between words")
        << "\u0301 garden \u0327" << QStringList{"garden"} << QStringList{"Projects:Garden"};
}

// A word of combining marks alone folds to nothing: it is no word, so it neither finds every
// item nor holds up the search (an empty word matches at every place without moving on).
void SearchTest::aCombiningMarkTypedAloneFindsNothing()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, words);
    QFETCH(QStringList, expected);
    QCOMPARE(search::queryWords(typed), words);
    SearchScreen s;
    QVERIFY(s.open());
    QVERIFY(s.type(typed));
    QCOMPARE(s.hits(), expected);
    QVERIFY(s.t.messages.isEmpty());
}

void SearchTest::findsTheItemsHoldingEveryWord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("case") << "CAFÉ CENTRAL" << QStringList{"Projects:Café Central"};
    // The note is found by its second line, and the hit shows that line instead of the note's
    // first. The project comes before the note because hits are grouped by kind.
    QTest::newRow("accents dropped")
        << "cafe" << QStringList{"Projects:Café Central", "Notes:Second line: CAFÉ prices"};
    QTest::newRow("typed accent finds plain")
        << "réserver" << QStringList{"Tasks:Réserver la salle"};
    QTest::newRow("several words in any order") << "beds dig" << QStringList{"Tasks:Dig the beds"};
    // "dig" is in task T2 and "coffee" in task T1. The words have to meet in one item, so two half
    // matches give no hit.
    QTest::newRow("words across kinds find nothing") << "dig coffee" << QStringList{};
    QTest::newRow("all words in one note")
        << "heap beds" << QStringList{"Notes:compost heap by the beds"};
    QTest::newRow("cyrillic") << "МОСКВА" << QStringList{"Projects:Москва поездка"};
    QTest::newRow("cyrillic task") << "купить" << QStringList{"Tasks:Купить билеты"};
    QTest::newRow("cjk") << "東京" << QStringList{"Projects:東京 trip"};
    QTest::newRow("greek without accents") << "σοφια" << QStringList{"Notes:ελληνικά Σοφία"};
    QTest::newRow("sharp s") << "strasse" << QStringList{"Notes:Straße and Ärger"};
    QTest::newRow("umlaut") << "arger" << QStringList{"Notes:Straße and Ärger"};
    // The typed text is matched as plain characters against the decoded note, so "<b>" finds the
    // tag as the user wrote it.
    QTest::newRow("markup characters are text")
        << "<b>" << QStringList{"Notes:Ask for <b>decaf</b> & oat milk"};
    QTest::newRow("ampersand") << "& oat" << QStringList{"Notes:Ask for <b>decaf</b> & oat milk"};
    QTest::newRow("blanks around") << "  garden  " << QStringList{"Projects:Garden"};
    QTest::newRow("blank text finds nothing") << "   " << QStringList{};
}

void SearchTest::findsTheItemsHoldingEveryWord()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    // A new app and store for each row, so no text kept in a stack entry can reach the next query.
    SearchScreen s;
    QVERIFY(s.open());
    QVERIFY(s.type(typed));
    QCOMPARE(s.hits(), expected);
}

void SearchTest::completedItemsAreFoundAndMarked()
{
    SearchScreen s;
    QVERIFY(s.open());
    // Both are completed and the settings hide them from the lists.
    QVERIFY(s.type("garden"));
    QCOMPARE(s.hits(), QStringList{"Projects:Garden"});
    QCOMPARE(s.role(0, SearchHitModel::CompletedRole).toBool(), true);
    QVERIFY(s.role(0, SearchHitModel::SpokenRole).toString().contains(u"Completed"));
    QVERIFY(s.type("dig"));
    QCOMPARE(s.hits(), QStringList{"Tasks:Dig the beds"});
    QCOMPARE(s.role(0, SearchHitModel::CompletedRole).toBool(), true);
    // The counter-check: an open task must not carry the mark, or a role that is true for every
    // row would pass the lines above.
    QVERIFY(s.type("order"));
    QCOMPARE(s.role(0, SearchHitModel::CompletedRole).toBool(), false);
}

void SearchTest::markedTextEscapesStoredMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    // With line false the whole text comes back marked; with true only the line holding the match,
    // shortened if it is long.
    QTest::addColumn<bool>("line");
    QTest::addColumn<QString>("marked");
    const QString open = "<b><font color=\"#2f5d8a\">";
    const QString close = "</font></b>";
    QTest::newRow("markup around the match")
        << "Ask for <b>decaf</b> & milk"
        << "decaf" << false
        << "Ask for &lt;b&gt;" + open + "decaf" + close + "&lt;/b&gt; &amp; milk";
    // The match is three characters of the plain text but nine once escaped. Spans therefore have
    // to be cut from the plain text and the pieces escaped afterwards; escaping first would shift
    // them.
    QTest::newRow("the markup itself matched")
        << "<i>x</i>"
        << "<i>" << false << open + "&lt;i&gt;" + close + "x&lt;/i&gt;";
    QTest::newRow("accented original kept") << "Un Café"
                                            << "cafe" << false << "Un " + open + "Café" + close;
    // Marks follow the order of the text, not the order in which the words were typed.
    QTest::newRow("several words, several marks")
        << "dig the beds"
        << "beds dig" << false << open + "dig" + close + " the " + open + "beds" + close;
    QTest::newRow("the line around the match")
        << "first line\nsecond <line> with tea\nthird"
        << "tea" << true << "second &lt;line&gt; with " + open + "tea" + close;
    // Forty characters are kept on either side of the match. "tea" starts at 61, so the cut begins
    // at 21 and leaves 39 a's and the blank; the right side mirrors it. An ellipsis stands where
    // text was dropped.
    QTest::newRow("a long line cut around the match")
        << QString(60, u'a') + " tea " + QString(60, u'b') << "tea" << true
        << "…" + QString(39, u'a') + " " + open + "tea" + close + " " + QString(39, u'b') + "…";
    // "Straße" has six letters but folds to the seven of "strasse". The span has to be mapped back
    // to the original letters, with both s's leading to the one ß.
    QTest::newRow("sharp s marks the whole letter")
        << "Straße"
        << "strasse" << false << open + "Straße" + close;
}

void SearchTest::markedTextEscapesStoredMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, line);
    QFETCH(QString, marked);
    QCOMPARE(search::markedText(text, search::queryWords(typed), line), marked);
}

void SearchTest::hitsSayWhereTheyLive()
{
    SearchScreen s;
    QVERIFY(s.open());
    QVERIFY(s.type("coffee"));
    QCOMPARE(s.role(0, SearchHitModel::PlaceRole).toString(), QStringLiteral("Café Central"));
    // "oat" occurs only in note N1, whose place names its task first and then that task's project.
    // A task names just its project, and a project has no place at all.
    QVERIFY(s.type("oat"));
    QCOMPARE(s.role(0, SearchHitModel::PlaceRole).toString(),
             QStringLiteral("Order coffee beans · Café Central"));
    QVERIFY(s.type("central"));
    QCOMPARE(s.role(0, SearchHitModel::PlaceRole).toString(), QString());
}

void SearchTest::hitsOpenTheirScreensWithTheListsItems()
{
    SearchScreen s;
    // What the lists themselves hand on: the home screen's card, the project screen's row
    // and the task screen's note row.
    QVariantMap projectItem;
    QVariantMap taskItem;
    QVariantMap noteItem;
    {
        OrvantaHomeView home;
        home.setScreenHeight(1152);
        s.t.hand(home);
        home.initApp();
        projectItem = home.taskArray()->get(0);
        QCOMPARE(projectItem.value("Task_Name").toString(), QStringLiteral("Café Central"));
        auto projects = s.t.attach<Projects>(QStringLiteral("Projects"), projectItem);
        projects->setScreenHeight(1152);
        projects->initApp();
        taskItem = projects->tasks().get(0);
        QCOMPARE(taskItem.value("Task_Name").toString(), QStringLiteral("Order coffee beans"));
        auto tasks = s.t.attach<Tasks>(QStringLiteral("Tasks"), taskItem);
        tasks->initApp();
        noteItem = tasks->notes()->get(1);
        QCOMPARE(noteItem.value("Note_ID").toString(), QStringLiteral("N3"));
        s.t.app->popToFirst();
    }

    QVERIFY(s.open());
    QVERIFY(s.type("central"));
    s.screen->openHit(0);
    QCOMPARE(s.t.topKind(), QStringLiteral("Projects"));
    QCOMPARE(s.t.app->activeData(), projectItem);
    s.t.app->popScreen();

    QVERIFY(s.build());
    QVERIFY(s.type("coffee"));
    s.screen->openHit(0);
    QCOMPARE(s.t.topKind(), QStringLiteral("Tasks"));
    QCOMPARE(s.t.app->activeData(), taskItem);
    s.t.app->popScreen();

    QVERIFY(s.build());
    QVERIFY(s.type("σοφια"));
    s.screen->openHit(0);
    QCOMPARE(s.t.topKind(), QStringLiteral("NoteView"));
    // The second note of its task, numbered as the task screen numbers it.
    QCOMPARE(s.t.app->activeData(), noteItem);
    QCOMPARE(s.t.app->stackKinds(), QStringList({"OrvantaHomeView", "Search", "NoteView"}));
}

void SearchTest::theNewestTextWinsWhenTypingFast()
{
    SearchScreen s;
    // Enough notes that every query takes a while.
    QStringList notes;
    for (int i = 0; i < 30000; ++i)
        notes << note(QString::number(1000 + i), "T1",
                      QStringLiteral("note %1 about the carrots and cabbages").arg(i))
                     .toRow();
    QVERIFY(s.t.store.appendRows(RecordStore::NotesFile, notes));
    QVERIFY(s.open());
    // Each letter arrives before the hits of the one before.
    for (const char* typed : {"c", "ca", "car", "carr", "cab", "cabb", "g", "ga", "gar", "garden"})
        s.screen->txt_search_changeHandler(QString::fromUtf8(typed));
    QVERIFY(s.settle());
    QCOMPARE(s.hits(), QStringList{"Projects:Garden"});
    QCOMPARE(s.screen->searchText(), QStringLiteral("garden"));
    // A late result of an older text never replaces the newest one's.
    SearchScreen::drain();
    QCOMPARE(s.hits(), QStringList{"Projects:Garden"});

    // Cleared while a query runs: no hits come after.
    s.screen->txt_search_changeHandler("carrots");
    s.screen->txt_search_changeHandler("");
    QVERIFY(s.settle());
    SearchScreen::drain();
    QCOMPARE(s.hits(), QStringList{});
    QCOMPARE(s.screen->statusText(), QString());
}

void SearchTest::answersWithFewThreads_data()
{
    QTest::addColumn<int>("globalThreads");
    QTest::addColumn<int>("searchThreads");
    QTest::addColumn<bool>("globalHeld");
    QTest::newRow("one thread each") << 1 << 1 << false;
    QTest::newRow("two threads each") << 2 << 2 << false;
    QTest::newRow("one search thread") << 2 << 1 << false;
    QTest::newRow("two search threads") << 1 << 2 << false;
    // As when photo decodes or a backup take every thread of the global pool.
    QTest::newRow("global pool held, one search thread") << 1 << 1 << true;
    QTest::newRow("global pool held, two search threads") << 2 << 2 << true;
}

// Queries typed one after the other, each matching the notes in pieces side by side, on
// pools of one or two threads: none waits for pieces queued behind it, every text answers.
void SearchTest::answersWithFewThreads()
{
    QFETCH(int, globalThreads);
    QFETCH(int, searchThreads);
    QFETCH(bool, globalHeld);
    QThreadPool* const global = QThreadPool::globalInstance();
    const int globalBefore = global->maxThreadCount();
    const int searchBefore = search::pool()->maxThreadCount();
    QSemaphore release;
    const auto restore = qScopeGuard([&] {
        release.release(globalThreads);
        global->waitForDone();
        global->setMaxThreadCount(globalBefore);
        search::pool()->setMaxThreadCount(searchBefore);
    });
    global->setMaxThreadCount(globalThreads);
    search::pool()->setMaxThreadCount(searchThreads);
    QSemaphore holding;
    if (globalHeld) {
        for (int i = 0; i < globalThreads; ++i) {
            global->start([&] {
                holding.release();
                release.acquire();
            });
        }
        holding.acquire(globalThreads);
    }

    SearchScreen s;
    QStringList notes;
    for (int i = 0; i < 20000; ++i)
        notes << note(QString::number(1000 + i), "T1",
                      QStringLiteral("note %1 about the carrots and cabbages").arg(i))
                     .toRow();
    QVERIFY(s.t.store.appendRows(RecordStore::NotesFile, notes));
    QVERIFY(s.open());
    for (int round = 0; round < 3; ++round) {
        for (const char* typed : {"c", "ca", "car", "carr", "carro", "n", "no", "not", "note"})
            s.screen->txt_search_changeHandler(QString::fromUtf8(typed));
        QVERIFY(s.settle());
        QCOMPARE(s.screen->searchText(), QStringLiteral("note"));
        QCOMPARE(s.screen->hits()->rowCount(), 20000);
        // Two words, each matched over every piece.
        s.screen->txt_search_changeHandler(QStringLiteral("carrots"));
        s.screen->txt_search_changeHandler(QStringLiteral("carrots 12345"));
        QVERIFY(s.settle());
        QCOMPARE(s.hits(), QStringList{"Notes:note 12345 about the carrots and cabbages"});
        s.screen->txt_search_changeHandler(QString());
    }
    SearchScreen::drain();
    QCOMPARE(s.screen->statusText(), QString());
}

void SearchTest::textAndHitsAreKeptForTheWayBack()
{
    SearchScreen s;
    QVERIFY(s.open());
    QVERIFY(s.type("beds"));
    const QStringList before = s.hits();
    // Task T2 and note N4. The task comes first, which is why openHit(0) leads to the Tasks
    // screen.
    QCOMPARE(before.size(), 2);
    s.screen->openHit(0);
    QCOMPARE(s.t.topKind(), QStringLiteral("Tasks"));
    s.t.app->popScreen();
    // Built anew, as every screen is: the text comes from its stack entry, the hits from the
    // files read again.
    QVERIFY(s.build());
    QCOMPARE(s.screen->searchText(), QStringLiteral("beds"));
    QCOMPARE(s.hits(), before);

    // What a screen above changed shows on the way back.
    QVERIFY(s.t.store.DeleteRowByField(RecordStore::NotesFile, "Note_ID", "N4"));
    s.screen->openHit(0);
    s.t.app->popScreen();
    QVERIFY(s.build());
    QCOMPARE(s.hits(), QStringList{"Tasks:Dig the beds"});
}

void SearchTest::nothingFoundSaysTheText()
{
    SearchScreen s;
    QVERIFY(s.open());
    QVERIFY(s.type("zebra"));
    QCOMPARE(s.hits(), QStringList{});
    QCOMPARE(s.screen->statusText(), QStringLiteral("Nothing found for “zebra”"));
    // "garden" alone has a hit, but one word that matches nothing empties the result. The status
    // quotes the full typed text, not just the failing word.
    QVERIFY(s.type("zebra garden"));
    QCOMPARE(s.screen->statusText(), QStringLiteral("Nothing found for “zebra garden”"));
    QVERIFY(s.type("garden"));
    QCOMPARE(s.screen->statusText(), QString());
    QVERIFY(s.t.messages.isEmpty());
}

void SearchTest::unreadableFileIsSaidNotTakenAsEmpty()
{
    SearchScreen s;
    // Must come before open(): the files are read there, and the message counted below comes from
    // that read.
    QVERIFY(s.t.makeUnreadable(RecordStore::NotesFile));
    QVERIFY(s.open());
    QCOMPARE(s.t.messages.size(), 1);
    QVERIFY2(s.t.lastMessage().contains(RecordStore::NotesFile), qPrintable(s.t.lastMessage()));
    // What could be read is still found.
    QVERIFY(s.type("cafe"));
    // With readable notes "cafe" would also find a line of N1, so the missing second hit shows
    // that only the notes were lost.
    QCOMPARE(s.hits(), QStringList{"Projects:Café Central"});
    // No hit: the reason, not "Nothing found".
    QVERIFY(s.type("oat"));
    QCOMPARE(s.screen->statusText(), s.t.lastMessage());
}

QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
