// Every text of every screen whole and readable at the smallest and the largest font size the
// settings offer, on the three phone sizes: nothing is elided or cut by a line limit, nothing
// reaches past the window's sides, nothing is drawn below the smallest size.

#include "TasksFixture.h"
#include "UiHarness.h"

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

} // namespace

class UiWholeTexts : public QObject {
    Q_OBJECT
private slots:
    void everyScreenAtTheSmallestAndLargestSize_data();
    void everyScreenAtTheSmallestAndLargestSize();
};

void UiWholeTexts::everyScreenAtTheSmallestAndLargestSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("fontSize");
    for (const int size : {10, 48}) {
        const QByteArray font = " font " + QByteArray::number(size);
        QTest::newRow("720x1280" + font) << QSize(720, 1280) << 320 << size;
        QTest::newRow("1080x1920" + font) << QSize(1080, 1920) << 480 << size;
        QTest::newRow("480x800" + font) << QSize(480, 800) << 240 << size;
    }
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

QTEST_MAIN(UiWholeTexts)
#include "tst_ui_whole_texts.moc"
