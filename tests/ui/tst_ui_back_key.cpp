// The back key through the real window: it closes what is open on top first (the photo
// dialog, the composer, a panel, the calculator, the home menu) and only with nothing open
// acts for the screen; the composer's typed text comes back at its next opening on that task.

#include "TasksFixture.h"
#include "UiHarness.h"

#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

// Presses back step by step and checks after each press what has closed, what is still open and
// which screen is active. Each test starts its own app over freshly laid records, so no typed text
// or open panel passes from one test to another. Most tests end with a press that has nothing left
// to close, to show that the key acts for the screen again.
UiOptions withData(bool desktopPicker = false)
{
    UiOptions options = phoneWithData(false);
    options.desktopPhotoPicker = desktopPicker;
    return options;
}

bool dialogOpen(UiHarness& ui)
{
    // A dialog that cannot be found counts as closed, so this can be polled before it exists and
    // after it is gone.
    QObject* dialog = ui.find(QStringLiteral("PhotoPickerDialog"));
    return dialog && dialog->property("visible").toBool();
}

} // namespace

class UiBackKey : public QObject {
    Q_OBJECT
private slots:
    void composerClosesAndKeepsItsText();
    void photoDialogClosesOverTheComposer();
    void panelsCloseFirst_data();
    void panelsCloseFirst();
    void homeMenuClosesBeforeTheExitPrompt();
    void projectConfirmationClosesFirst();
    void messageClosesFirst();
};

// Follows one typed text through back, another task, saving and cancelling. All of it runs in one
// app because the text is kept only while the app runs, and each step relies on the state the last
// one left.
void UiBackKey::composerClosesAndKeepsItsText()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    const QString body = QStringLiteral("Half the beds are filled");
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QVERIFY(ui.isShown(QStringLiteral("PopSaveNote")));
    QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), body));

    ui.back();
    QVERIFY(!ui.isShown(QStringLiteral("PopSaveNote")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    // Back has closed the composer without dropping the text, unlike cmd_noteCancel further down.
    QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), body);

    // Kept while the app runs, also when the screen was left in between.
    ui.back();
    // The first of these two presses closes the composer, the second leaves the task screen.
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY(openTask(ui, PlainTask));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    // Another task starts empty, so the text belongs to its task and is not shared by all
    // composers.
    QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), QString());
    ui.back();
    ui.back();
    QVERIFY(openTask(ui));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), body);

    // Saved, the text is not offered again; nothing was written before.
    const qsizetype notes = ui.store().notes().size();
    QVERIFY(ui.tap(QStringLiteral("cmd_noteSave")));
    // Exactly one more: the presses of back above must not have saved anything, and the new note
    // is expected at the end of the list.
    QCOMPARE(ui.store().notes().size(), notes + 1);
    QCOMPARE(ui.store().notes().last().Note_Text, body);
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    // Saving clears the kept text; otherwise the next note would start with the one just stored.
    QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), QString());
    // Cancel drops what was typed.
    QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("draft")));
    QVERIFY(ui.tap(QStringLiteral("cmd_noteCancel")));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), QString());
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

// Three layers lie on each other here, the dialog, the composer and the screen, and each press may
// take away only the top one.
void UiBackKey::photoDialogClosesOverTheComposer()
{
    UiHarness ui(withData(true));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("With a photo")));
    QVERIFY(ui.tap(QStringLiteral("cmd_photo")));
    // The dialog may open some time after the tap, so a single look could come too early. Closing
    // is waited for in the same way.
    QVERIFY(ui.waitFor([&] { return dialogOpen(ui); }));

    ui.back();
    QVERIFY(ui.waitFor([&] { return !dialogOpen(ui); }));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    QVERIFY(ui.isShown(QStringLiteral("PopSaveNote")));
    // The composer has to survive with its text, as the press was meant for the dialog alone.
    QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), QStringLiteral("With a photo"));
    // The pick ended as a cancel: no busy indicator is left spinning.
    QVERIFY(!ui.property(QStringLiteral("Tasks/busyIndicator"), "running").toBool());
    // Looks at the picker's own state besides the dialog's visibility, as a picker that still
    // believed itself open would not show in the window.
    QVERIFY(!ui.desktopPhotoPicker()->dialogOpen());

    // The next back closes the composer, the one after leaves the screen.
    ui.back();
    QVERIFY(!ui.isShown(QStringLiteral("PopSaveNote")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

void UiBackKey::panelsCloseFirst_data()
{
    // Each row names a button of the task screen and the panel it opens; the test below runs once
    // per row, in a new app each time.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("calculator") << "cmd_calculator"
                                << "PopCalculator";
    QTest::newRow("edit") << "cmd_edit"
                          << "PopEditTask";
    QTest::newRow("complete") << "Cmd_Complete"
                              << "PopComplete";
    QTest::newRow("delete") << "cmd_delete"
                            << "PopDelete";
}

void UiBackKey::panelsCloseFirst()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    // Taken before the panel opens, so that any change made by opening or closing it shows in the
    // comparison.
    const QList<TaskRecord> before = ui.store().tasks();
    QVERIFY(ui.tap(button));
    QVERIFY(ui.isShown(panel));
    ui.back();
    QVERIFY(!ui.isShown(panel));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    // Closing is no confirmation.
    QCOMPARE(ui.store().tasks(), before);
    // With the panel gone, the same key now leaves the screen.
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

// One press must not do two things: after the first the menu is closed and the exit prompt still
// absent, and only the second brings the prompt up.
void UiBackKey::homeMenuClosesBeforeTheExitPrompt()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.tap(QStringLiteral("cmd_menu")));
    QVERIFY(ui.isShown(QStringLiteral("PopMenu")));
    ui.back();
    QVERIFY(!ui.isShown(QStringLiteral("PopMenu")));
    QVERIFY(!ui.isShown(QStringLiteral("AskToExit")));
    ui.back();
    QVERIFY(ui.isShown(QStringLiteral("AskToExit")));
}

void UiBackKey::projectConfirmationClosesFirst()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("Projects"),
                                projectItem(ui.store().projects().first())));
    ui.settle();
    // The name carries its screen, so that the tap goes to this screen's own delete button.
    QVERIFY(ui.tap(QStringLiteral("Projects/cmd_delete")));
    QVERIFY(ui.isShown(QStringLiteral("PopDelete")));
    ui.back();
    QVERIFY(!ui.isShown(QStringLiteral("PopDelete")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Projects"));
    // The laid records hold two projects; had back confirmed the deletion, one would be left.
    QCOMPARE(ui.store().projects().size(), 2);
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

// Messages can lie on each other, so back has to close them one at a time before it reaches the
// screen below.
void UiBackKey::messageClosesFirst()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    ui.app().MsgBox_Open(QStringLiteral("first"));
    ui.app().MsgBox_Open(QStringLiteral("second"));
    ui.settle();
    // The newest first, then the one under it; the screen stays.
    ui.back();
    // The count goes from 2 to 1 and then to 0. It is waited for because a message may need a
    // moment to close.
    QVERIFY(ui.waitFor([&] { return ui.app().openPopupCount() == 1; }));
    // Tells which message is left: had the older one closed first, the title would read "second".
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), QStringLiteral("first"));
    ui.back();
    QVERIFY(ui.waitFor([&] { return ui.app().openPopupCount() == 0; }));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    ui.back();
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

QTEST_MAIN(UiBackKey)
#include "tst_ui_back_key.moc"
