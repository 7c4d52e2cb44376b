// The skins in the real window under the software renderer: states and half opacity when
// disabled, the icon each button loads from its density folder, the gradients as drawn, the
// spinner row, and that the app's style dresses plain controls in them.
#include "UiHarness.h"

#include <QAccessible>
#include <QFont>
#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// Builds a piece of QML inside the window, above the screen.
std::unique_ptr<QQuickItem> build(UiHarness& ui, const QByteArray& qml)
{
    QQmlComponent component(qmlEngine(ui.window()));
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Orvanta\n" + qml, {});
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        qWarning("%s", qPrintable(component.errorString()));
        return {};
    }
    item->setParentItem(ui.window()->contentItem());
    item->setZ(1000);
    ui.settle();
    return std::unique_ptr<QQuickItem>(item);
}

// The faces in the reader's tree below root that speak that name.
QList<QAccessibleInterface*> spokenAs(QAccessibleInterface* root, const QString& name)
{
    QList<QAccessibleInterface*> found;
    if (!root)
        return found;
    if (root->text(QAccessible::Name) == name)
        found << root;
    for (int i = 0; i < root->childCount(); ++i)
        found << spokenAs(root->child(i), name);
    return found;
}

QColor pixel(UiHarness& ui, QQuickItem* item, QPointF at)
{
    const QPointF scene = item->mapToScene(at);
    return ui.grab().pixelColor(scene.toPoint());
}

// The items of that name drawn inside item (delegates are items, not QObject children).
QList<QQuickItem*> drawnItems(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    QList<QQuickItem*> queue{item};
    while (!queue.isEmpty()) {
        QQuickItem* next = queue.takeFirst();
        if (next->objectName() == name)
            found << next;
        queue << next->childItems();
    }
    return found;
}

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

UiOptions screen320()
{
    UiOptions options;
    options.screen = {1280, 720};
    options.dpi = 320;
    return options;
}

} // namespace

class UiSkins : public QObject {
    Q_OBJECT
private slots:
    void disabledSkinsAtHalfOpacity_data();
    void disabledSkinsAtHalfOpacity();
    void iconComesFromTheDensityFolder();
    void gradientDrawsAndDarkensWhenDown();
    void spinnerRowGradient();
    void styleDressesPlainControls();
    void startedAppTextIsInItsFaces();
    void busyIndicatorTurnsOnlyWhileRunning();
    void spinnerListSpeaksAsASpinBox_data();
    void spinnerListSpeaksAsASpinBox();
};

void UiSkins::disabledSkinsAtHalfOpacity_data()
{
    QTest::addColumn<QByteArray>("skin");
    QTest::newRow("ButtonSkin") << QByteArray("ButtonSkin { text: \"Save\" }");
    QTest::newRow("ActionBarButton") << QByteArray("ActionBarButton { glyph: \"edit\" }");
    QTest::newRow("TabButtonSkin") << QByteArray("TabButtonSkin { text: \"Tasks\" }");
}

void UiSkins::disabledSkinsAtHalfOpacity()
{
    QFETCH(QByteArray, skin);
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto button = build(ui, skin);
    QVERIFY(button);
    QCOMPARE(button->state(), QStringLiteral("up"));
    QCOMPARE(button->opacity(), 1.0);
    button->setEnabled(false);
    QCOMPARE(button->state(), QStringLiteral("disabled"));
    QCOMPARE(button->opacity(), 0.5);
    button->setEnabled(true);
    QCOMPARE(button->opacity(), 1.0);
    // The label is what colour tinting leaves alone.
    QCOMPARE(button->property("exclusions").toStringList(), QStringList{QStringLiteral("label")});
}

void UiSkins::iconComesFromTheDensityFolder()
{
    UiHarness ui(screen320());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto button = build(ui, "ButtonSkin { text: \"Edit\"; iconSource: \"Edit.png\" }");
    QVERIFY(button);
    QCOMPARE(button->property("iconPath").toString(), QStringLiteral("assets/300/Edit.png"));
    QCOMPARE(button->property("paddingSize").toInt(), 10);
    auto* icon = button->findChild<QQuickItem*>(QStringLiteral("iconPart"));
    QVERIFY(icon);
    QCOMPARE(icon->property("source").toUrl(), QUrl(QStringLiteral("qrc:/assets/300/Edit.png")));
    QTRY_COMPARE_WITH_TIMEOUT(icon->property("status").toInt(), 1, 60000); // Image.Ready
    // Drawn at its own 72 pixels: sharp.
    QCOMPARE(icon->width(), 72.0);

    // A new path is looked up again; no icon, no padding.
    button->setProperty("iconSource", QStringLiteral("Delete.png"));
    QCOMPARE(icon->property("source").toUrl(), QUrl(QStringLiteral("qrc:/assets/300/Delete.png")));
    auto plain = build(ui, "ButtonSkin { text: \"OK\" }");
    QCOMPARE(plain->property("paddingSize").toInt(), 0);
    QVERIFY(plain->property("iconPath").toString().isEmpty());

    // The action bar's buttons take the white set from the same folder.
    QQuickItem* menu = ui.item(QStringLiteral("cmd_menu"));
    QVERIFY(menu);
    QCOMPARE(menu->property("iconPath").toString(), QStringLiteral("assets/300/Menu_White.png"));
}

void UiSkins::gradientDrawsAndDarkensWhenDown()
{
    UiHarness ui(screen320());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto button = build(ui, "ButtonSkin { x: 100; y: 300; width: 400; height: 120 }");
    QVERIFY(button);
    const QColor top = pixel(ui, button.get(), {200, 6});
    const QColor middle = pixel(ui, button.get(), {200, 60});
    const QColor bottom = pixel(ui, button.get(), {200, 113});
    // Three stops, lighter at the top, darker at the foot.
    QVERIFY2(top.lightness() > middle.lightness() && middle.lightness() > bottom.lightness(),
             qPrintable(QStringLiteral("%1 %2 %3").arg(top.name(), middle.name(), bottom.name())));
    QVERIFY(distance(middle, QColor(QStringLiteral("#e3e9ef"))) < 12);

    const QPointF centre = button->mapToScene({200, 60});
    QTest::mousePress(ui.window(), Qt::LeftButton, {}, centre.toPoint());
    ui.settle();
    QCOMPARE(button->state(), QStringLiteral("down"));
    const QColor pressed = pixel(ui, button.get(), {200, 60});
    QVERIFY(distance(pressed, QColor(QStringLiteral("#b0b0b0"))) < 12);
    QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, centre.toPoint());
}

void UiSkins::spinnerRowGradient()
{
    UiHarness ui(screen320());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto list = build(ui, "Tumbler { x: 100; y: 100; width: 300; height: 360; "
                          "visibleItemCount: 3; model: [\"a\", \"b\", \"c\"]; currentIndex: 1 }");
    QVERIFY(list);
    QQuickItem* row = nullptr;
    for (auto* candidate : drawnItems(list.get(), QStringLiteral("spinnerRow")))
        if (candidate->property("current").toBool())
            row = candidate;
    QVERIFY(row);
    QCOMPARE(row->property("text").toString(), QStringLiteral("b"));
    const qreal h = row->height();
    // Away from the frame around the middle row and from the centred text.
    const QColor top = pixel(ui, row, {row->width() * 0.15, 4});
    const QColor middle = pixel(ui, row, {row->width() * 0.15, h / 2});
    const QColor bottom = pixel(ui, row, {row->width() * 0.15, h - 5});
    QVERIFY2(middle.lightness() >= 250, qPrintable(middle.name()));
    QVERIFY2(distance(top, QColor(QStringLiteral("#dcdfe3"))) < 24, qPrintable(top.name()));
    QVERIFY2(distance(bottom, QColor(QStringLiteral("#dcdfe3"))) < 24, qPrintable(bottom.name()));
    QVERIFY(top.lightness() < middle.lightness() && bottom.lightness() < middle.lightness());
}

void UiSkins::styleDressesPlainControls()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto button = build(ui, "Button { text: \"Plain\" }");
    QVERIFY(button);
    // A plain button is the button skin: it has the skin's icon part and states.
    QVERIFY(button->property("iconSource").isValid());
    QCOMPARE(button->state(), QStringLiteral("up"));
    auto list = build(ui, "Tumbler { model: 5 }");
    QVERIFY(list);
    QVERIFY(!drawnItems(list.get(), QStringLiteral("spinnerRow")).isEmpty());
    auto label = build(ui, "Label { text: \"Orvanta\"; font.family: \"Birdman\" }");
    QVERIFY(label);
    QCOMPARE(label->property("font").value<QFont>().family(), QStringLiteral("Birdman"));
}

void UiSkins::startedAppTextIsInItsFaces()
{
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The faces were registered beside the compiling, before anything was built.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("arial"))).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Birdman"))).family(), QStringLiteral("Lobster Two"));
    // A label not yet in the window (as a screen's are while the stack builds the screen) is
    // laid out in the window's face and size, unshaped and unhinted like the window's text.
    QQmlComponent component(qmlEngine(ui.window()));
    component.setData("import QtQuick.Controls\nLabel { text: \"Orvanta\" }", {});
    std::unique_ptr<QObject> outside(component.create());
    QVERIFY2(outside, qPrintable(component.errorString()));
    const QFont font = outside->property("font").value<QFont>();
    const QFont windowFont = ui.window()->property("font").value<QFont>();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(font.pixelSize(), windowFont.pixelSize());
    QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
    QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
    QCOMPARE(windowFont.hintingPreference(), QFont::PreferNoHinting);
}

void UiSkins::busyIndicatorTurnsOnlyWhileRunning()
{
    UiHarness ui(screen320());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto busy = build(ui, "BusyIndicator { x: 100; y: 300; width: 132; height: 132 }");
    QVERIFY(busy);
    // Around the ring (whichever way the arc has turned): a quarter in the accent colour,
    // the rest light.
    const auto around = [&] {
        QList<QColor> colours;
        const QImage frame = ui.grab();
        for (int step = 0; step < 16; ++step) {
            const double angle = step * M_PI / 8;
            const QPointF at =
                busy->mapToScene({66 + 55 * std::cos(angle), 66 + 55 * std::sin(angle)});
            colours << frame.pixelColor(at.toPoint());
        }
        return colours;
    };
    const auto count = [](const QList<QColor>& colours, const QColor& like) {
        return std::count_if(colours.cbegin(), colours.cend(),
                             [&](const QColor& c) { return distance(c, like) < 40; });
    };
    const QColor accent(QStringLiteral("#2f7d6a"));
    const QColor ring(QStringLiteral("#d5dde5"));
    const QList<QColor> running = around();
    QVERIFY(count(running, accent) >= 2);
    QVERIFY(count(running, ring) >= 8);
    // Stopped, it draws nothing.
    busy->setProperty("running", false);
    ui.settle();
    const QList<QColor> stopped = around();
    QCOMPARE(count(stopped, accent) + count(stopped, ring), 0);
}

void UiSkins::spinnerListSpeaksAsASpinBox_data()
{
    QTest::addColumn<bool>("activeFirst");
    QTest::newRow("screen reader already on") << true;
    QTest::newRow("screen reader turned on later") << false;
}

void UiSkins::spinnerListSpeaksAsASpinBox()
{
    QFETCH(bool, activeFirst);
    QAccessible::setActive(activeFirst);
    UiHarness ui;
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    auto list = build(ui, "Tumbler { model: [\"Small\", \"Large\"]; Accessible.name: \"Size\" }");
    QVERIFY(list);
    QAccessible::setActive(true);
    ui.settle();

    const QList<QAccessibleInterface*> faces =
        spokenAs(QAccessible::queryAccessibleInterface(ui.window()), QStringLiteral("Size"));
    QCOMPARE(faces.size(), 1);
    QAccessibleInterface* face = faces.first();
    QCOMPARE(face->role(), QAccessible::SpinBox);
    const QRectF scene = list->mapRectToScene(list->boundingRect());
    QCOMPARE(face->rect(),
             QRect(ui.window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize()));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Small"));
    // A reader's step moves the list and says so as the person's own move.
    QSignalSpy picked(list.get(), SIGNAL(picked(int)));
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(list->property("currentIndex").toInt(), 1);
    QCOMPARE(picked.size(), 1);
    ui.settle();
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Large"));
    QAccessible::setActive(false);
}

QTEST_MAIN(UiSkins)
#include "tst_ui_skins.moc"
