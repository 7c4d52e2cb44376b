// Generates 50,000 notes, 500 of them on one task, and times the task screen's note list
// (LoadNoteData filling its model, no window) against one read of notedata.dat and a row scan.

#include "BenchTiming.h"
#include "Orvanta.h"
#include "Windows/Tasks.h"
#include "data/Clock.h"
#include "data/RecordStore.h"
#include "data/RowText.h"
#include "platform/testing/FakePlatform.h"
#include "views/ScreenServices.h"
#include "views/Theme.h"
#include "views/UndoBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace orvanta;
using namespace orvanta::bench;

namespace {

// Writes one synthetic notes file into a temporary directory, wires a task screen to it through
// fake platform parts, and then times two ways of going through that same file. The store, clock
// and services are shared by the whole run, and the file is not rewritten between samples. Figures
// are printed only after the listed row count has been checked; a failed write or a wrong count
// exits with 1.
constexpr int Notes = 50000;
// Must divide Notes exactly, because the spacing is an integer quotient: 50000 / 500 puts a task
// note at every 100th row. With 300 the step would be 166, giving 302 task notes and failing the
// count check at the end.
constexpr int TaskNotes = 500;
constexpr int OtherTasks = 2000;
constexpr qint64 Base = 1700000000000;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Clock clock(Base);
    RecordStore store(dir.path(), &clock);

    // The task's notes are spread evenly through the file; texts of ordinary length.
    const QString task = QString::number(Base + 7);
    QStringList rows;
    rows.reserve(Notes);
    for (int i = 0; i < Notes; ++i) {
        const bool mine = i % (Notes / TaskNotes) == 0;
        // Other owners start at Base + 100, so none can equal the task's Base + 7. Multiples of
        // 100 go to the task, which leaves 1980 of the 2000 other owners in use, with 25 notes
        // each.
        const QString owner = mine ? task : QString::number(Base + 100 + i % OtherTasks);
        const QString id = QString::number(Base + 1000000 + i);
        rows << NoteRecord{id,
                           owner,
                           QStringLiteral("txt"),
                           QStringLiteral("Note %1: bought the timber, the screws and the "
                                          "paint; call the neighbour.")
                               .arg(i),
                           id,
                           QStringLiteral("0"),
                           i % 7 == 0 ? id : QStringLiteral("0")}
                    .toRow();
    }
    if (!store.appendRows(RecordStore::NotesFile, rows)) {
        std::fprintf(stderr, "cannot write the notes: %s\n", qPrintable(store.lastError()));
        return 1;
    }
    const qint64 fileSize = QFileInfo(store.pathOf(RecordStore::NotesFile)).size();

    FakeAdClient ads(false);
    FakeSystemLinks links;
    FakeScreenMetrics metrics(320, {720, 1280});
    PlatformServices::Parts device;
    device.links = &links;
    device.metrics = &metrics;
    PlatformServices platform(device);
    AppServices services;
    services.store = &store;
    services.platform = &platform;
    // The screens' own services, made as the app's start makes them.
    ScreenServices screens(services, nullptr);
    services.clock = &clock;
    ShellParts parts;
    services.ads = &ads;
    parts.screensRoot = dir.path();
    Orvanta application(services, parts);
    services.stage.setStageWidth(720);
    services.stage.setStageHeight(1280);
    orvanta::Tasks screen;
    screen.setDataObject({{QStringLiteral("Task_ID"), task}});
    screen.setApp(&services);

    const int runs = 15;
    std::vector<double> load;
    std::vector<double> scan;
    for (int i = 0; i < runs; ++i) {
        // Load and scan alternate within each pass, so a slow spell on the machine tends to touch
        // both series. Adding to sink gives each result a use.
        load.push_back(elapsedMs([&] { sink = sink + screen.LoadNoteData(); }));
        scan.push_back(elapsedMs([&] {
            const QString text = store.ReadDataFile(RecordStore::NotesFile);
            qint64 count = 0;
            rowtext::forEachRow(text, [&count](QStringView) { ++count; });
            sink = sink + count;
        }));
    }
    // Checked after 15 loads into one model, so a load that appended instead of replacing would
    // show up here as 7500 rows.
    if (screen.notes()->count() != TaskNotes) {
        std::fprintf(stderr, "listed %d notes, expected %d\n", screen.notes()->count(), TaskNotes);
        return 1;
    }
    const double loadMs = median(load);
    const double scanMs = median(scan);
    std::printf("notedata.dat: %d notes, %.1f MB; %d on the task\n", Notes, fileSize / 1e6,
                TaskNotes);
    std::printf("LoadNoteData (model filled):   %8.2f ms (median of %d)\n", loadMs, runs);
    std::printf("ReadDataFile + row scan:       %8.2f ms (median of %d)\n", scanMs, runs);
    // A ratio rather than a time: 2.00 means filling the model took twice as long as reading and
    // scanning the file.
    std::printf("result: notes_vs_scan=%.2f\n", loadMs / scanMs);
    return 0;
}
