// Every text of every screen whole and readable at the smallest and the largest font size the
// settings offer, on the three phone sizes: nothing is elided or cut by a line limit, nothing
// reaches past the window's sides, nothing is drawn below the smallest size.

#include "TasksFixture.h"
#include "UiHarness.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

// The texts on screen that are cut, too small or wider than the window, as "name: text".
QStringList cutTexts(UiHarness& ui)
{
    QStringList cut;
    const double windowWidth = ui.window()->width();
    QList<QQuickItem*> queue{ui.window()->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (!item->isVisible() || item->opacity() <= 0)
            continue;
        queue << item->childItems();
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            continue;
        const QRectF place = item->mapRectToScene(item->boundingRect());
        // Off the screen (a panel slid away, a list's cached row): not drawn.
        if (place.right() <= 0 || place.left() >= windowWidth)
            continue;
        const QString what =
            item->objectName() + QStringLiteral(": ") + item->property("text").toString().left(40);
        // A title the bar cuts shows whole under the bar.
        const bool shownWhole = item->objectName() == QStringLiteral("lb_title") &&
                                ui.isShown(QStringLiteral("lb_status")) &&
                                ui.text(QStringLiteral("lb_status")) == item->property("text");
        if (item->property("truncated").toBool() && !shownWhole)
            cut << what + QStringLiteral(" (cut)");
        else if (item->property("font").value<QFont>().pixelSize() < SmallestTextSize)
            cut << what + QStringLiteral(" (too small)");
        else if (place.left() < -0.5 || place.right() > windowWidth + 0.5)
            cut << what + QStringLiteral(" (past the edge)");
    }
    return cut;
}

// The three phone sizes at each font size (0: the size the screen's own rule gives).
void addPhoneRows(std::initializer_list<int> fontSizes)
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("fontSize");
    for (const int size : fontSizes) {
        const QByteArray font = size > 0 ? " font " + QByteArray::number(size) : " own font";
        QTest::newRow("720x1280" + font) << QSize(720, 1280) << 320 << size;
        QTest::newRow("1080x1920" + font) << QSize(1080, 1920) << 480 << size;
        QTest::newRow("480x800" + font) << QSize(480, 800) << 240 << size;
    }
}

} // namespace

class UiWholeTexts : public QObject {
    Q_OBJECT
private slots:
    void everyScreenAtTheSmallestAndLargestSize_data();
    void everyScreenAtTheSmallestAndLargestSize();
    void statusInTheTitleShowsWhole_data();
    void statusInTheTitleShowsWhole();
};

void UiWholeTexts::everyScreenAtTheSmallestAndLargestSize_data()
{
    addPhoneRows({10, 48});
}

void UiWholeTexts::everyScreenAtTheSmallestAndLargestSize()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(int, fontSize);
    UiOptions options;
    options.screen = screen;
    options.dpi = dpi;
    options.nowMs = FixtureNow;
    options.prepare = [fontSize](RecordStore& store) {
        lay(store, false);
        // A name too long for one line of its card at the largest size.
        store.appendProject(project(QStringLiteral("1700000000002"),
                                    QStringLiteral("Renovate the kitchen and the hall"),
                                    QStringLiteral("0")));
        store.AppSetFontSize(fontSize);
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QCOMPARE(ui.app().fontSize(), fontSize);
    const auto check = [&](const char* where) {
        QVERIFY(!ui.grab().isNull());
        const QStringList cut = cutTexts(ui);
        QVERIFY2(cut.isEmpty(), qPrintable(QString::fromLatin1(where) + QStringLiteral(": ") +
                                           cut.join(QStringLiteral("; "))));
    };

    check("home");
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    check("home menu");
    ui.back();
    QVERIFY(ui.app().pushScreen(QStringLiteral("Projects"),
                                projectItem(ui.store().projects().first())));
    ui.settle();
    check("project screen");
    QVERIFY(ui.tap(QStringLiteral("Projects/cmd_delete")));
    check("project delete panel");
    ui.back();
    QVERIFY(
        ui.app().pushScreen(QStringLiteral("Tasks"),
                            storedTaskItem(ui.store(), GardenTask, int(ui.app().stageHeight()))));
    ui.settle();
    check("task screen");
    for (const QString& button : {QStringLiteral("cmd_calculator"), QStringLiteral("cmd_edit"),
                                  QStringLiteral("Cmd_Complete"), QStringLiteral("cmd_addnote")}) {
        QVERIFY2(ui.tap(button), qPrintable(button));
        check(qPrintable(button));
        ui.back();
    }
    // The note rows come back as the last panel's list closes.
    QVERIFY(ui.waitFor([&] { return ui.isShown(QStringLiteral("TasksInnerClass0")); }));
    QVERIFY(ui.tap(qobject_cast<QQuickItem*>(ui.find(QStringLiteral("TasksInnerClass0")))));
    check("note screen");
    ui.back();
    ui.back();
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    QVERIFY(ui.tap(QStringLiteral("cmd_settings")));
    check("settings");
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_share")));
    check("share");
    ui.back();
    QVERIFY(ui.tap(QStringLiteral("cmd_plus")));
    check("new project");
}

void UiWholeTexts::statusInTheTitleShowsWhole_data()
{
    addPhoneRows({0, 10, 48});
}

void UiWholeTexts::statusInTheTitleShowsWhole()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(int, fontSize);
    UiOptions options = phoneWithData(false);
    options.screen = screen;
    options.dpi = dpi;
    options.prepare = [fontSize](RecordStore& store) {
        lay(store, false);
        if (fontSize > 0)
            store.AppSetFontSize(fontSize);
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // A picture that cannot be decoded ends the pick with its status in the title.
    const QString picked = ui.documentsDir() + QStringLiteral("/broken.jpg");
    QVERIFY(QDir().mkpath(ui.documentsDir()));
    QFile file(picked);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    ui.photoPicker().setAnswer(FakePhotoPicker::Answer::LocalFile, picked);
    QVERIFY(openTask(ui));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QVERIFY(ui.tap(QStringLiteral("cmd_photo")));
    const QString status = QStringLiteral("Image load failed. use file browser");
    QVERIFY(ui.waitFor([&] { return ui.text(QStringLiteral("actionBar/lb_title")) == status; }));
    QVERIFY(!ui.grab().isNull());
    // Whole in the bar, or whole under it, above the composer.
    QQuickItem* title = ui.item(QStringLiteral("actionBar/lb_title"));
    if (title->property("truncated").toBool()) {
        QVERIFY(ui.isShown(QStringLiteral("lb_status")));
        QCOMPARE(ui.text(QStringLiteral("lb_status")), status);
        QQuickItem* strip = ui.item(QStringLiteral("lb_status"));
        QVERIFY(!strip->property("truncated").toBool());
        QQuickItem* composer = ui.item(QStringLiteral("PopSaveNote"));
        QVERIFY(composer->mapToScene(QPointF(0, 0)).y() >=
                strip->mapToScene(QPointF(0, strip->height())).y() - 0.5);
    } else {
        QVERIFY(!ui.isShown(QStringLiteral("lb_status")));
    }
    const QStringList cut = cutTexts(ui);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(UiWholeTexts)
#include "tst_ui_whole_texts.moc"
