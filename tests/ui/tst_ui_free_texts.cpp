// Free texts through the real window: names and notes that look like markup are drawn as
// typed on every screen that shows them, and a note of one very long word opens with only
// the part on screen laid out.

#include "TasksFixture.h"
#include "UiHarness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

const QString Markup = QStringLiteral("a <b> c & d </row>");
const QString ProjectId = QStringLiteral("1700000000000");
const QString TaskId = QStringLiteral("1700000100000");
const QString NoteId = QStringLiteral("1709400000000");

UiOptions withMarkup()
{
    UiOptions options;
    options.screen = {480, 800};
    options.dpi = 240;
    options.nowMs = FixtureNow;
    options.prepare = [](RecordStore& store) {
        store.appendProject(
            project(ProjectId, QStringLiteral("<b>Garden</b> & <i>co</i>"), QStringLiteral("500")));
        store.appendTasks({task(ProjectId, TaskId, QStringLiteral("<u>Beds</u> &amp; more"),
                                QStringLiteral("40"), QStringLiteral("120"))});
        store.appendNote(note(NoteId, TaskId, Markup));
    };
    return options;
}

// Every text item on screen whose text holds a '<' or '&': each must be drawn as plain text.
// Gives how many there were.
int checkShownMarkup(UiHarness& ui)
{
    int found = 0;
    QList<QQuickItem*> queue{ui.window()->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (!item->isVisible())
            continue;
        queue << item->childItems();
        if (!item->inherits("QQuickText"))
            continue;
        const QString text = item->property("text").toString();
        if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
            continue;
        ++found;
        // Text.PlainText is 0.
        if (item->property("textFormat").toInt() != 0) {
            qWarning("drawn as rich text: %s (%s)", qPrintable(text),
                     qPrintable(item->objectName()));
            return -1;
        }
    }
    return found;
}

} // namespace

class UiFreeTexts : public QObject {
    Q_OBJECT
private slots:
    void markupIsDrawnAsTyped();
    void noteOfOneLongWordLaysOutOnlyWhatShows();
};

void UiFreeTexts::markupIsDrawnAsTyped()
{
    UiHarness ui(withMarkup());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.waitFor([&] { return ui.findAll(QStringLiteral("lb_Title")).size() == 1; }));
    // The home card with the project's name.
    QVERIFY(checkShownMarkup(ui) >= 1);

    QVERIFY(ui.app().pushScreen(QStringLiteral("Projects"),
                                projectItem(ui.store().projects().first())));
    ui.settle();
    QVERIFY(ui.waitFor([&] { return ui.isShown(QStringLiteral("ProjectsInnerClass0")); }));
    // The bar's title and the task row's name.
    QVERIFY(checkShownMarkup(ui) >= 2);

    QVERIFY(ui.app().pushScreen(
        QStringLiteral("Tasks"),
        storedTaskItem(ui.store(), TaskId, int(ui.services().stage.stageHeight()))));
    ui.settle();
    // The task's name in the bar, the note's text in its row.
    QVERIFY(checkShownMarkup(ui) >= 2);
    QVERIFY(ui.tap(QStringLiteral("cmd_delete")));
    // The delete question names the task.
    QVERIFY(checkShownMarkup(ui) >= 1);
    ui.back();

    QVERIFY(ui.tap(qobject_cast<QQuickItem*>(ui.find(QStringLiteral("TasksInnerClass0")))));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NoteView"));
    QVERIFY(ui.waitFor([&] { return ui.find(QStringLiteral("lb_NotePart")); }));
    QCOMPARE(ui.text(QStringLiteral("lb_NotePart")), Markup);
    QVERIFY(checkShownMarkup(ui) >= 1);
    // Drawn as typed: the width of the whole text, tags and all, not of "a c & d".
    auto* part = ui.item(QStringLiteral("lb_NotePart"));
    QVERIFY(part->property("lineCount").toInt() == 1);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiFreeTexts::noteOfOneLongWordLaysOutOnlyWhatShows()
{
    UiOptions options;
    options.screen = {720, 1280};
    options.dpi = 320;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // One word of a megabyte, as pasted.
    QString word;
    word.reserve(1024 * 1024);
    for (int i = 0; i < 1024 * 1024; ++i)
        word.append(QLatin1Char(char('a' + i % 26)));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NoteView"),
                                {{QStringLiteral("ID"), QStringLiteral("1")},
                                 {QStringLiteral("Note_ID"), NoteId},
                                 {QStringLiteral("Note_Type"), QStringLiteral("txt")},
                                 {QStringLiteral("Note_Text"), word},
                                 {QStringLiteral("Note_Time"), NoteId},
                                 {QStringLiteral("Note_Done"), QStringLiteral("0")},
                                 {QStringLiteral("Attachment"), QStringLiteral("0")}}));
    ui.settle();
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NoteView"));
    QCOMPARE(ui.text(QStringLiteral("ID_TEXT")), word);

    // The screen shows the word's start, wrapped to its width; only the parts on screen (and
    // the list's small cache) are made.
    const QList<QObject*> parts = ui.findAll(QStringLiteral("lb_NotePart"));
    QVERIFY(!parts.isEmpty());
    QVERIFY2(parts.size() < 40, qPrintable(QString::number(parts.size())));
    auto* first = qobject_cast<QQuickItem*>(parts.first());
    QVERIFY(word.startsWith(first->property("text").toString()));
    QVERIFY(first->property("lineCount").toInt() > 1);
    QVERIFY(first->width() <= ui.window()->width());
    // Every character is there, in order, across the parts.
    QQuickItem* list = ui.item(QStringLiteral("ID_TEXT"));
    QVERIFY(list->property("count").toInt() >= 1024);
    QVERIFY(list->property("contentHeight").toReal() > list->height());
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

QTEST_MAIN(UiFreeTexts)
#include "tst_ui_free_texts.moc"
