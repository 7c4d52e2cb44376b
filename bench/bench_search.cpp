// The search screen's work without a window, over 1,000 projects, 20,000 tasks and 50,000
// notes: one search (read the three files, fold every name and note, match one word) against
// reading the three files once and scanning their rows; and, with the files already read,
// the time from a typed letter to its hits (match, hand to the list, the first screenful of
// marked lines), letter by letter through several words.
//
//   bench_search [--runs N]

#include "BenchTiming.h"
#include "Windows/SearchHitModel.h"
#include "data/RecordStore.h"
#include "data/RowText.h"
#include "search/SearchIndex.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvanta;
using namespace orvanta::bench;

namespace {

// Tasks has to stay a multiple of Projects: writeData() divides one by the other to share the
// tasks out, here 20 to a project.
constexpr int Projects = 1000;
constexpr int Tasks = 20000;
constexpr int Notes = 50000;
// Every id is an offset from Base, in ranges that don't meet: projects end at Base + 999000, tasks
// run from Base + 10000000 to Base + 10199990, notes start at Base + 50000000.
constexpr qint64 Base = 1700000000000;

// main() types some of these without their accents or in capitals, and searches for "plumber", so
// taking a word out changes what those queries hit.
const QStringList Words{"garden", "kitchen", "invoice",  "meeting", "café",  "paint",
                        "tiles",  "budget",  "Straße",   "plumber", "école", "roof",
                        "window", "offer",   "deadline", "Müller",  "call",  "order"};

// Words are drawn with replacement, so one may repeat. Each call advances the shared generator, so
// reordering calls changes all the data after them.
QString phrase(QRandomGenerator& random, int words)
{
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << Words.at(int(random.bounded(qsizetype(Words.size()))));
    return out.join(u' ');
}

bool writeData(RecordStore& store)
{
    // The fixed seed gives every run the same records, so times from different runs compare.
    QRandomGenerator random(11);
    QStringList projects;
    for (int i = 0; i < Projects; ++i) {
        ProjectRecord p{QString::number(Base + i * 1000),
                        "Project " + phrase(random, 2),
                        "1",
                        "1",
                        "3",
                        "2025",
                        "30",
                        "6",
                        "2027",
                        i % 10 == 0 ? "1700000001000" : "0",
                        "false",
                        "1000"};
        projects << p.toRow();
    }
    QStringList tasks;
    for (int t = 0; t < Tasks; ++t) {
        // Integer division gives tasks 0 to 19 to project 0 and task 19999 to project 999; the
        // factor 1000 must match the step of the project ids above.
        TaskRecord task{QString::number(Base + (t / (Tasks / Projects)) * 1000),
                        QString::number(Base + 10000000 + t * 10),
                        "Task " + phrase(random, 3),
                        QString::number(t % 2),
                        QString::number(Base + t),
                        "0",
                        QString::number(random.bounded(101)),
                        QString::number(random.bounded(500))};
        tasks << task.toRow();
    }
    QStringList notes;
    for (int n = 0; n < Notes; ++n) {
        const QString id = QString::number(Base + 50000000 + n);
        // The task id is rebuilt with the same offset and step of 10 as above, so each note
        // belongs to a task that exists. Some tasks get several notes and others may get none. The
        // text carries a line break and angle brackets, which also delimit the fields of a stored
        // row.
        NoteRecord note{id,    QString::number(Base + 10000000 + int(random.bounded(Tasks)) * 10),
                        "txt", phrase(random, 8) + "\n" + phrase(random, 6) + " <ok> & done",
                        id,    "0",
                        "0"};
        notes << note.toRow();
    }
    return store.appendRows(RecordStore::ProjectsFile, projects) &&
           store.appendRows(RecordStore::TasksFile, tasks) &&
           store.appendRows(RecordStore::NotesFile, notes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 11;
    const QStringList args = QCoreApplication::arguments();
    // A missing or unreadable number converts to 0 and is raised to one run, so the medians always
    // have a value.
    if (args.value(1) == QLatin1String("--runs"))
        runs = std::max(1, args.value(2).toInt());

    QTemporaryDir dir;
    RecordStore store(dir.path());
    if (!dir.isValid() || !writeData(store)) {
        std::fprintf(stderr, "bench_search: cannot write the data\n");
        return 1;
    }

    // Shared by the steps below: each load replaces it, and the typed letters search whatever the
    // last load left here.
    std::shared_ptr<const search::SearchData> data;
    const auto oneSearch = [&] {
        data = search::load(dir.path());
        const search::Hits hits = search::find(*data, search::queryWords(u"plumber"));
        sink = sink + hits.notes.size();
    };
    // The callback only counts rows, so this is the floor that the search is measured against.
    const auto scan = [&] {
        qint64 rows = 0;
        for (const QString& file :
             {RecordStore::ProjectsFile, RecordStore::TasksFile, RecordStore::NotesFile}) {
            const QString text = store.ReadDataFile(file);
            rowtext::forEachRow(text, [&rows](QStringView) { ++rows; });
        }
        sink = sink + rows;
    };
    // One untimed pass of each, so that the first timed run doesn't bear the first-use costs
    // alone.
    oneSearch();
    scan();
    std::vector<double> searchTimes;
    std::vector<double> scanTimes;
    // The two alternate, so a slow spell of the machine falls on both sides of the ratio.
    for (int i = 0; i < runs; ++i) {
        searchTimes.push_back(elapsedMs(oneSearch));
        scanTimes.push_back(elapsedMs(scan));
    }
    const double searchMs = median(searchTimes);
    std::vector<double> loadTimes;
    std::vector<double> findTimes;
    // These are fresh runs with medians of their own, so the two parts need not add up exactly to
    // searchMs.
    for (int i = 0; i < runs; ++i) {
        loadTimes.push_back(elapsedMs([&] { data = search::load(dir.path()); }));
        findTimes.push_back(elapsedMs([&] {
            sink = sink + search::find(*data, search::queryWords(u"plumber")).notes.size();
        }));
    }
    const double scanMs = median(scanTimes);

    // Letter by letter, with the files read: match, the list reset, a screenful of hit lines.
    SearchHitModel model;
    std::vector<double> letterTimes;
    qsizetype mostHits = 0;
    for (const QString& word : {QStringLiteral("plumber"), QStringLiteral("ecole roof"),
                                QStringLiteral("strasse"), QStringLiteral("MULLER call")}) {
        // Every prefix is a query, so "plumber" gives 7 times and the four entries 35 together.
        for (qsizetype n = 1; n <= word.size(); ++n) {
            const QString typed = word.left(n);
            letterTimes.push_back(elapsedMs([&] {
                const search::Hits hits = search::find(*data, search::queryWords(typed));
                model.setHits(data, hits);
                // With fewer than 20 hits only those rows are read. Asking for the text makes the
                // model deliver each line within the timed part.
                for (int row = 0; row < std::min(20, model.rowCount()); ++row)
                    sink =
                        sink + model.index(row).data(SearchHitModel::HitTextRole).toString().size();
            }));
            mostHits = std::max<qsizetype>(mostHits, model.rowCount());
        }
    }
    const double letterMs = median(letterTimes);
    const double worstLetterMs = *std::max_element(letterTimes.begin(), letterTimes.end());

    std::printf("projects: %d, tasks: %d, notes: %d\n", Projects, Tasks, Notes);
    std::printf("one search (read, fold, match): %.2f ms (median of %d)\n", searchMs, runs);
    std::printf("  of which reading and folding: %.2f ms, matching: %.2f ms\n", median(loadTimes),
                median(findTimes));
    std::printf("read and row scan of the three files: %.2f ms\n", scanMs);
    std::printf("a typed letter to its hits: median %.2f ms, worst %.2f ms over %zu letters "
                "(at most %lld hits)\n",
                letterMs, worstLetterMs, letterTimes.size(), static_cast<long long>(mostHits));
    // keystroke_ms is the slowest letter, not the median. A search of 300 ms against a scan of 150
    // ms would print search_vs_scan=2.00.
    std::printf("result: search_vs_scan=%.2f keystroke_ms=%.2f\n", searchMs / scanMs,
                worstLetterMs);
    return 0;
}
