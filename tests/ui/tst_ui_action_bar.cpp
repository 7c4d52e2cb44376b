// The action bar of every screen through the real window: each button in it can be seen on
// the bar's colour, and tells a screen reader what it does and where it is.

#include "TasksFixture.h"
#include "UiHarness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

// Walks the tree depth first and appends to the caller's list without clearing it. The search
// stops at a button, so whatever lies inside one is never counted as a second button. A hidden
// child is skipped with its whole subtree, while the item passed in is not itself tested.
void collectButtons(QQuickItem* item, QList<QQuickItem*>& buttons)
{
    for (QQuickItem* child : item->childItems()) {
        // Visibility in Qt Quick takes in the parents' too, so the count stands for what the
        // current screen really shows.
        if (!child->isVisible())
            continue;
        if (child->inherits("QQuickAbstractButton"))
            buttons << child;
        else
            collectButtons(child, buttons);
    }
}

// The share of the button's pixels that stand out from the bar: an icon or caption drawn in
// (nearly) the bar's own colour gives none.
double standingOut(const QImage& window, const QRect& place, const QColor& bar)
{
    int differing = 0;
    int all = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence the <=. The place
    // must lie within the image, as pixelColor() has no valid answer outside it.
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor c = window.pixelColor(x, y);
            ++all;
            // Lightness runs from 0 to 1 and ignores hue. On a bar of lightness 0.4 a pixel counts
            // when it is below 0.1 or above 0.7; another hue of equal lightness does not.
            if (qAbs(c.lightnessF() - bar.lightnessF()) > 0.3)
                ++differing;
        }
    }
    // An empty place gives 0, which fails the caller's threshold, instead of dividing by zero.
    return all > 0 ? double(differing) / all : 0;
}

} // namespace

class UiActionBar : public QObject {
    Q_OBJECT
private slots:
    // Set before any harness opens a window, as a test run cannot count on a screen reader to turn
    // accessibility on.
    void initTestCase() { QAccessible::setActive(true); }
    void everyButtonCanBeSeenAndHeard_data();
    void everyButtonCanBeSeenAndHeard();
};

void UiActionBar::everyButtonCanBeSeenAndHeard_data()
{
    // An empty kind stays on the home screen. The data column picks the item the screen is pushed
    // with: the first stored project, the garden task, or an empty map.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("buttons");

    QTest::newRow("home") << QString() << QString() << 3;
    QTest::newRow("new project") << "NewProject" << QString() << 2;
    QTest::newRow("edit project") << "EditProject"
                                  << "project" << 2;
    QTest::newRow("project") << "Projects"
                             << "project" << 2;
    QTest::newRow("new tasks") << "NewTask"
                               << "project" << 2;
    QTest::newRow("task") << "Tasks"
                          << "task" << 1;
    QTest::newRow("settings") << "Settings" << QString() << 2;
    QTest::newRow("share") << "OurApps" << QString() << 2;
    QTest::newRow("search") << "Search" << QString() << 1;
}

void UiActionBar::everyButtonCanBeSeenAndHeard()
{
    QFETCH(QString, kind);
    QFETCH(QString, data);
    QFETCH(int, buttons);

    UiOptions options;
    options.screen = {480, 800};
    options.dpi = 240;
    options.nowMs = FixtureNow;
    options.prepare = [](RecordStore& store) { lay(store, false); };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    if (!kind.isEmpty()) {
        QVariantMap item;
        if (data == u"project")
            item = projectItem(ui.store().projects().first());
        else if (data == u"task")
            item = storedTaskItem(ui.store(), GardenTask, int(ui.services().stage.stageHeight()));
        QVERIFY(ui.app().pushScreen(kind, item));
        ui.settle();
        QVERIFY(ui.isShown(kind));
    }

    QQuickItem* bar = ui.item(QStringLiteral("actionBar"));
    QVERIFY(bar);
    auto* background = bar->property("background").value<QQuickItem*>();
    QVERIFY(background);
    const QColor barColour = background->property("color").value<QColor>();
    QList<QQuickItem*> found;
    collectButtons(bar, found);
    // The exact count also keeps the loop below from passing on an empty list.
    QCOMPARE(found.size(), buttons);

    const QImage shot = ui.grab();
    QVERIFY(!shot.isNull());
    const double scale = shot.width() / ui.window()->width();
    // In global coordinates, because an accessible interface reports its rectangle relative to the
    // screen and not to the window.
    const QRect window(ui.window()->mapToGlobal(QPoint(0, 0)), ui.window()->size());
    for (QQuickItem* button : found) {
        const QRectF inScene = button->mapRectToScene(button->boundingRect());
        // Rounded outwards to whole pixels, so 10.4 to 20.2 becomes 10 to 21, then cut to the
        // image so that standingOut() reads no pixel outside it.
        const QRect place = QRectF(inScene.topLeft() * scale, inScene.size() * scale)
                                .toAlignedRect()
                                .intersected(shot.rect());
        const QString name = button->objectName();
        QVERIFY2(!place.isEmpty(), qPrintable(name));
        // For a place of 48 by 48 pixels, 2304 in all, at least 47 must stand out.
        QVERIFY2(standingOut(shot, place, barColour) > 0.02, qPrintable(name));

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QVERIFY2(face, qPrintable(name));
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
        QVERIFY2(!face->rect().isEmpty() && window.contains(face->rect()), qPrintable(name));
    }
}

QTEST_MAIN(UiActionBar)
#include "tst_ui_action_bar.moc"
