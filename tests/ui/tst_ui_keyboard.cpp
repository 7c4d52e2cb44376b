// The on-screen keyboard: while it covers the window's foot, the screens are laid out above it
// and the input being typed into is scrolled into the part still in view; hidden, everything
// is back. The keyboard is the platform's fake, shown over a part of the window.

#include "FormSteps.h"
#include "TasksFixture.h"
#include "UiHarness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

QRectF inWindow(const QQuickItem* item)
{
    return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
}

// The keyboard over the lower part of the window, from the given fraction of its height.
QRectF keyboardFrom(UiHarness& ui, double fraction)
{
    const QSizeF window = ui.window()->size();
    return QRectF(0, window.height() * fraction, window.width(), window.height() * (1 - fraction));
}

} // namespace

class UiKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Each input of the new-project form, the low ones too, is typed into in view.
    void formInputsStayAboveTheKeyboard_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("name") << "Task_name";
        QTest::newRow("days") << "Task_Duration_day";
        QTest::newRow("budget") << "Budget_Number";
    }
    void formInputsStayAboveTheKeyboard()
    {
        QFETCH(QString, input);
        UiHarness ui;
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(ui.app().pushScreen(QStringLiteral("NewProject")));
        ui.settle();
        QVERIFY(tapInForm(ui, QStringLiteral("Ck_Budget")));
        QQuickItem* field = ui.item(input);
        QVERIFY(field);
        // The page scrolled so that the field is at the foot of the window, where the keyboard
        // will rise.
        QQuickItem* flick = ui.item(QStringLiteral("formFlick"));
        const double fieldTop =
            field->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF()).y();
        flick->setProperty("contentY",
                           std::clamp(fieldTop - flick->height() + field->height(), 0.0,
                                      std::max(0.0, flick->property("contentHeight").toDouble() -
                                                        flick->height())));
        field->forceActiveFocus();
        ui.settle();

        const QRectF keyboard = keyboardFrom(ui, 0.45);
        ui.keyboard().setRectangle(keyboard);
        QQuickItem* stack = ui.item(QStringLiteral("stack"));
        QTRY_COMPARE_WITH_TIMEOUT(inWindow(stack).bottom(), keyboard.top(), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(inWindow(field).bottom() <= keyboard.top() + 0.5,
                                  qPrintable(QStringLiteral("%1 ends at %2, the keyboard at %3")
                                                 .arg(input)
                                                 .arg(inWindow(field).bottom())
                                                 .arg(keyboard.top())),
                                  30000);
        QVERIFY(inWindow(field).top() >= inWindow(stack).top() - 0.5);
        QVERIFY(field->hasActiveFocus());

        ui.keyboard().setRectangle({});
        QTRY_COMPARE_WITH_TIMEOUT(inWindow(stack).bottom(), double(ui.window()->height()), 30000);
    }

    // The note composer shrinks above the keyboard: its text and its buttons stay reachable.
    void composerStaysAboveTheKeyboard()
    {
        UiHarness ui(phoneWithData(false));
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openTask(ui));
        QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
        QVERIFY(ui.isShown(QStringLiteral("PopSaveNote")));
        QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("Fence posts")));

        const QRectF keyboard = keyboardFrom(ui, 0.5);
        ui.keyboard().setRectangle(keyboard);
        QQuickItem* save = ui.item(QStringLiteral("cmd_noteSave"));
        QQuickItem* body = ui.item(QStringLiteral("txt_NoteBody"));
        QVERIFY(save && body);
        QTRY_VERIFY_WITH_TIMEOUT(inWindow(save).bottom() <= keyboard.top() + 0.5, 30000);
        const QRectF caret = body->property("cursorRectangle").toRectF();
        QVERIFY(body->mapToScene(caret.bottomLeft()).y() <= keyboard.top() + 0.5);
        // Still a button a finger can press, with the text kept.
        QVERIFY(ui.tap(QStringLiteral("cmd_noteSave")));
        QTRY_VERIFY_WITH_TIMEOUT(!ui.isShown(QStringLiteral("PopSaveNote")), 30000);
    }
};

QTEST_MAIN(UiKeyboard)
#include "tst_ui_keyboard.moc"
