// The new-project and edit-project forms through the real window: a project created and
// stored, a refusal in the status line, the unlimited mode, an edited project rewritten, the
// Enter key, the back buttons, and every control in the accessibility tree.

#include "FormSteps.h"
#include "UiHarness.h"

#include "data/RowText.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;

namespace {

// 15 March 2026, 10:30 local time.
const qint64 Now = QDateTime(QDate(2026, 3, 15), QTime(10, 30)).toMSecsSinceEpoch();

// Pins the app's clock to Now, which makes the expected dates constant. A new project starts on 15
// March 2026 and its default term of 30 days ends on 14 April.
UiOptions fixedDay()
{
    UiOptions options;
    options.nowMs = Now;
    return options;
}

// A project with a fixed term and a budget, so the edit form has a value to show in each of its
// controls. From 1 June to 20 July 2026 is 49 days: 29 to the end of June and 20 more.
ProjectRecord storedProject(const QString& done = QStringLiteral("0"))
{
    ProjectRecord p;
    p.Task_ID = QStringLiteral("1767225600000");
    p.Task_Name = QStringLiteral("Kitchen");
    p.Task_Category = QStringLiteral("2");
    p.Start_Day = QStringLiteral("1");
    p.Start_Month = QStringLiteral("6");
    p.Start_Year = QStringLiteral("2026");
    p.End_Day = QStringLiteral("20");
    p.End_Month = QStringLiteral("7");
    p.End_Year = QStringLiteral("2026");
    p.Done = done;
    p.Unlimited = QStringLiteral("false");
    p.Budget = QStringLiteral("4500");
    return p;
}

// The user turns a spinner list one step on, as a screen reader's increase action does.
bool turnOn(UiHarness& ui, const QString& name)
{
    // The action goes through the accessibility interface and not through a pointer, so the list
    // need not be scrolled into view first.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ui.item(name));
    if (!iface || !iface->actionInterface())
        return false;
    // One increase moves the list by one row, for example from day 14 to day 15.
    iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    ui.settle();
    return true;
}

// Selects the control's whole text so that the next typed text replaces it. The key press goes to
// the window, which passes it to the focused item, so the focus has to be set first. The control
// must exist.
void selectAllIn(UiHarness& ui, const QString& name)
{
    ui.item(name)->forceActiveFocus(Qt::MouseFocusReason);
    QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
}

// Returns the property as a QColor, so colours are compared by value and not by how they are
// written.
QColor colorOf(UiHarness& ui, const QString& name)
{
    return ui.property(name, "color").value<QColor>();
}

} // namespace

// Each test starts its own harness on its own data. Most of them open a form directly with
// pushScreen; fromTheHomeScreenAndBack goes through the buttons a user would press.
class UiForms : public QObject {
    Q_OBJECT
private slots:
    void createsAProjectAndLeaves();
    void flickTurnsASpinnerList();
    void refusalShowsInRedAndStays();
    void unlimitedModeHidesTheDays();
    void editsAProjectInPlace();
    void fromTheHomeScreenAndBack();
    void enterClosesTheKeyboard();
    void backButtonsStoreNothing_data();
    void backButtonsStoreNothing();
    void everyControlIsSpokenAndPlaced_data();
    void everyControlIsSpokenAndPlaced();
};

// Fills in the new-project form and follows each input to the stored row. The expected dates all
// derive from the pinned clock.
void UiForms::createsAProjectAndLeaves()
{
    UiHarness ui(fixedDay());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NewProject")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NewProject"));
    // The index in these lists equals the day or month number, so 15 is the 15th and 4 is April.
    QCOMPARE(ui.property(QStringLiteral("Start_Day_List"), "currentIndex").toInt(), 15);
    QCOMPARE(ui.property(QStringLiteral("End_Month_List"), "currentIndex").toInt(), 4);
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QStringLiteral("30"));

    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("Garden shed")));
    // One day later: the lists, the days input and the status line follow the user's turn.
    QVERIFY(turnOn(ui, QStringLiteral("End_Day_List")));
    // The default end of 14 April moves to the 15th, which makes the term 31 days instead of 30.
    QCOMPARE(ui.property(QStringLiteral("End_Day_List"), "currentIndex").toInt(), 15);
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QStringLiteral("31"));
    QVERIFY(ui.text(QStringLiteral("lb_Completion")).startsWith(QStringLiteral("Due date ")));
    QVERIFY(tapInForm(ui, QStringLiteral("Ck_Budget")));
    QVERIFY(ui.isShown(QStringLiteral("Budget_Number")));
    // Whatever the budget input already holds is selected, so that the stored amount is exactly
    // the typed one.
    selectAllIn(ui, QStringLiteral("Budget_Number"));
    QVERIFY(ui.type(QStringLiteral("Budget_Number"), QStringLiteral("1200")));
    QVERIFY(tapInForm(ui, QStringLiteral("cmd_next")));

    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    const QList<ProjectRecord> stored = ui.store().projects();
    QCOMPARE(stored.size(), 1);
    const ProjectRecord& p = stored.first();
    // The identifier is the creation time in milliseconds, taken from the pinned clock.
    QCOMPARE(p.Task_ID, QString::number(Now));
    QCOMPARE(p.Task_Name, QStringLiteral("Garden shed"));
    QCOMPARE(p.Task_Category, QStringLiteral("1"));
    // The extra parentheses keep the preprocessor from splitting the braced lists at their commas
    // into separate macro arguments.
    QCOMPARE(
        (QStringList{p.Start_Day, p.Start_Month, p.Start_Year, p.End_Day, p.End_Month, p.End_Year}),
        (QStringList{"15", "3", "2026", "15", "4", "2026"}));
    QCOMPARE(p.Done, QStringLiteral("0"));
    QCOMPARE(p.Unlimited, QStringLiteral("false"));
    QCOMPARE(p.Budget, QStringLiteral("1200"));
    // The whole file is compared, so a second row or any leftover text would fail here even if the
    // parsed record looked right.
    QCOMPARE(ui.fileText(RecordStore::ProjectsFile), p.toRow() + rowtext::Separator.toString());
}

// Turns the list with real pointer events, a drag and then a tap. The exact row a drag ends on
// depends on its speed, so the later checks are worked out from the row actually reached.
void UiForms::flickTurnsASpinnerList()
{
    UiHarness ui(fixedDay());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NewProject")));
    // Has to come before the scene coordinates are taken, because scrolling the form moves the
    // list and the pointer would miss it.
    QVERIFY(scrollFormTo(ui, QStringLiteral("End_Day_List")));
    QQuickItem* list = ui.item(QStringLiteral("End_Day_List"));
    QVERIFY(list);
    // A finger drags the list up by two rows and lets go, then taps a row.
    const QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    // Three rows are visible at once, so a third of the height is one row.
    const double row = list->height() / 3;
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // The two rows are covered in ten moves of 16 ms each: step 5 is one row up, step 10 is two. A
    // single jump would not look like a finger's drag.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(ui.window(), (centre - QPointF(0, row * 2 * step / 10)).toPoint(), 16);
    }
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier,
                        (centre - QPointF(0, row * 2)).toPoint(), 16);
    // The list may go on moving after the release, and its index is final only when it rests.
    QVERIFY(ui.waitFor([&] { return !list->property("moving").toBool(); }));
    ui.settle();

    int day = list->property("currentIndex").toInt();
    // Only the direction is certain. The list started on day 14 and must have passed it, but
    // momentum may carry it further than the two dragged rows.
    QVERIFY2(day > 14, qPrintable(QString::number(day)));
    // A tap on the row under the chosen one picks that row.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                      (centre + QPointF(0, row)).toPoint());
    ui.settle();
    // The tap sets the list moving too, so the index is read again only after it has stopped.
    QVERIFY(ui.waitFor([&] { return !list->property("moving").toBool(); }));
    // The tap landed one row below the centre, where the chosen row sits, so the index must grow
    // by exactly one.
    QCOMPARE(list->property("currentIndex").toInt(), day + 1);
    // Brings the expected day in line with the tap. Day 14 stands for 30 days, so day 17 would
    // give 30 + 17 - 14 = 33.
    ++day;
    // The form took the turn as the user's: the days and the status line follow it.
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QString::number(30 + day - 14));
    // The text is built with the same locale and long format that the form is expected to use, so
    // the test does not depend on the machine's language.
    QCOMPARE(ui.text(QStringLiteral("lb_Completion")),
             QStringLiteral("Due date ") +
                 QLocale().toString(QDate(2026, 4, day), QLocale::LongFormat));
}

// Tries two names that the form must refuse, a single letter and then one with an equals sign.
// After each try the form stays open and no projects file is created.
void UiForms::refusalShowsInRedAndStays()
{
    UiHarness ui(fixedDay());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NewProject")));
    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("a")));
    QVERIFY(tapInForm(ui, QStringLiteral("cmd_next")));

    QCOMPARE(ui.text(QStringLiteral("lb_Completion")), QStringLiteral("Invalid project name"));
    // Red tells a refusal apart from the ordinary status text, which appears in the same label.
    QCOMPARE(colorOf(ui, QStringLiteral("lb_Completion")), QColor(QStringLiteral("#ff4444")));
    // The name input takes the focus back, in view.
    QVERIFY(ui.property(QStringLiteral("Task_name"), "activeFocus").toBool());
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NewProject"));
    QVERIFY(!ui.fileExists(RecordStore::ProjectsFile));

    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("=b")));
    QVERIFY(tapInForm(ui, QStringLiteral("cmd_next")));
    QCOMPARE(ui.text(QStringLiteral("lb_Completion")), QStringLiteral("Invalid project name"));
    // The message is the same as after the first try, so the missing file is what shows that the
    // second name was not saved either.
    QVERIFY(!ui.fileExists(RecordStore::ProjectsFile));
}

// Switches between the two term modes and back. Without a term there is no number of days to
// enter, so that input goes away, and choosing the fixed term brings it back with its default.
void UiForms::unlimitedModeHidesTheDays()
{
    UiHarness ui(fixedDay());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NewProject")));
    QVERIFY(ui.isShown(QStringLiteral("HG_Duration_day")));
    QVERIFY(tapInForm(ui, QStringLiteral("Options_Unlimited")));

    QVERIFY(ui.property(QStringLiteral("Options_Unlimited"), "checked").toBool());
    // The two options exclude each other, so turning one on must turn the other off.
    QVERIFY(!ui.property(QStringLiteral("Options_Week"), "checked").toBool());
    QVERIFY(!ui.isShown(QStringLiteral("HG_Duration_day")));
    QVERIFY(!ui.isShown(QStringLiteral("Task_Duration_day")));
    // An unlimited project still has a start, so the start lists stay on screen.
    QVERIFY(ui.isShown(QStringLiteral("Start_Day_List")));
    QCOMPARE(ui.text(QStringLiteral("lb_Completion")), QStringLiteral("Unlimited time"));
    QCOMPARE(colorOf(ui, QStringLiteral("lb_Completion")), QColor(QStringLiteral("#c0c0c0")));

    QVERIFY(tapInForm(ui, QStringLiteral("Options_Week")));
    QVERIFY(ui.isShown(QStringLiteral("HG_Duration_day")));
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QStringLiteral("30"));

    // A tap on the button that is already on resets the term too.
    selectAllIn(ui, QStringLiteral("Task_Duration_day"));
    QVERIFY(ui.type(QStringLiteral("Task_Duration_day"), QStringLiteral("5")));
    // Typing the days moves the end lists: 15 March plus 5 days is 20 March, index 20 in month 3.
    QCOMPARE(ui.property(QStringLiteral("End_Day_List"), "currentIndex").toInt(), 20);
    QCOMPARE(ui.property(QStringLiteral("End_Month_List"), "currentIndex").toInt(), 3);
    QVERIFY(tapInForm(ui, QStringLiteral("Options_Week")));
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QStringLiteral("30"));
    // The reset puts the end back to 30 days after the start, from 20 March to 14 April, and
    // discards the typed 5.
    QCOMPARE(ui.property(QStringLiteral("End_Month_List"), "currentIndex").toInt(), 4);
    QCOMPARE(ui.property(QStringLiteral("End_Day_List"), "currentIndex").toInt(), 14);
}

// Edits one field of a stored project and checks that the rest of its row is written back
// unchanged.
void UiForms::editsAProjectInPlace()
{
    UiOptions options = fixedDay();
    const ProjectRecord stored = storedProject(QStringLiteral("1770000000000"));
    // The project is already in the store when the app starts, as if it had been saved in an
    // earlier run.
    options.prepare = [stored](RecordStore& store) { store.appendProject(stored); };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVariantMap item = projectItem(stored);
    // The object handed to the form now disagrees with the file about Done. The file's value has
    // to survive the save, so a form that wrote back the object's value would fail at the end.
    item.insert(QStringLiteral("Done"), QStringLiteral("0"));
    QVERIFY(ui.app().pushScreen(QStringLiteral("EditProject"), item));

    QCOMPARE(ui.text(QStringLiteral("Task_name")), QStringLiteral("Kitchen"));
    QCOMPARE(ui.property(QStringLiteral("Task_Category_List"), "currentIndex").toInt(), 2);
    QCOMPARE(ui.property(QStringLiteral("Start_Month_List"), "currentIndex").toInt(), 6);
    QCOMPARE(ui.property(QStringLiteral("End_Day_List"), "currentIndex").toInt(), 20);
    // Worked out from the stored dates, 1 June to 20 July, and not the 30 days of a new project.
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QStringLiteral("49"));
    QVERIFY(ui.property(QStringLiteral("Ck_Budget"), "checked").toBool());
    QCOMPARE(ui.text(QStringLiteral("Budget_Number")), QStringLiteral("4500"));

    selectAllIn(ui, QStringLiteral("Task_name"));
    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("Kitchen and hall")));
    QVERIFY(tapInForm(ui, QStringLiteral("cmd_next")));

    // A depth of one means that only the home screen is left and the form is off the stack.
    QCOMPARE(ui.app().depth(), 1);
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    // Only the name differs from the stored record, so Done must still be the file's value and not
    // the "0" that was passed to the form.
    ProjectRecord expected = stored;
    expected.Task_Name = QStringLiteral("Kitchen and hall");
    QCOMPARE(ui.fileText(RecordStore::ProjectsFile),
             expected.toRow() + rowtext::Separator.toString());
}

namespace {

// The titles of the project cards that the home screen shows.
QStringList cardTitles(UiHarness& ui)
{
    QStringList titles;
    for (QObject* label : ui.findAll(QStringLiteral("lb_Title"))) {
        // findAll() can also return labels that are not visible, and those are left out because
        // the user sees no card for them.
        auto* item = qobject_cast<QQuickItem*>(label);
        if (item && item->isVisible())
            titles << item->property("text").toString();
    }
    return titles;
}

} // namespace

// Takes one project through creation, the project screen and an edit, using the app's own
// navigation. The object that the card passes on is therefore the real one and not one made by the
// test.
void UiForms::fromTheHomeScreenAndBack()
{
    UiHarness ui(fixedDay());
    QVERIFY2(ui.start(), qPrintable(ui.error()));

    // The plus button opens the form; the saved project comes back as a card.
    QVERIFY(ui.tap(QStringLiteral("cmd_plus")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("NewProject"));
    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("Garden shed")));
    QVERIFY(tapInForm(ui, QStringLiteral("cmd_next")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QCOMPARE(cardTitles(ui), QStringList{QStringLiteral("Garden shed")});
    // value(0) gives an empty record if nothing was stored, where first() would need a list that
    // is not empty.
    const QString id = ui.store().projects().value(0).Task_ID;

    // The card opens the project, its edit button the edit form with the card's object.
    QQuickItem* card = nullptr;
    // The loop keeps the last label found. The check above has shown a single visible card, so
    // that label is the project's title.
    for (QObject* label : ui.findAll(QStringLiteral("lb_Title")))
        card = qobject_cast<QQuickItem*>(label);
    QVERIFY(ui.tap(card));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Projects"));
    QVERIFY(ui.tap(QStringLiteral("cmd_edit")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("EditProject"));
    QCOMPARE(ui.text(QStringLiteral("Task_name")), QStringLiteral("Garden shed"));
    // The end date and the term come back as they were saved: 14 April, 30 days after 15 March.
    QCOMPARE(ui.property(QStringLiteral("End_Day_List"), "currentIndex").toInt(), 14);
    QCOMPARE(ui.text(QStringLiteral("Task_Duration_day")), QStringLiteral("30"));

    selectAllIn(ui, QStringLiteral("Task_name"));
    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("Garden house")));
    QVERIFY(tapInForm(ui, QStringLiteral("cmd_next")));
    // Past the project screen, straight home, where the card shows the new name.
    QCOMPARE(ui.app().depth(), 1);
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QCOMPARE(cardTitles(ui), QStringList{QStringLiteral("Garden house")});
    const QList<ProjectRecord> stored = ui.store().projects();
    // One record after the save means that the project was rewritten and not added a second time.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().Task_ID, id);
    QCOMPARE(stored.first().Task_Name, QStringLiteral("Garden house"));
}

// Pressing Enter must take the focus off the input, which is what lets the on-screen keyboard
// close.
void UiForms::enterClosesTheKeyboard()
{
    UiHarness ui(fixedDay());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(ui.app().pushScreen(QStringLiteral("NewProject")));
    // The typed digit is valid in both inputs, as a character of a name and as a number of days.
    for (const QString& name : {QStringLiteral("Task_name"), QStringLiteral("Task_Duration_day")}) {
        QVERIFY(ui.type(name, QStringLiteral("5")));
        // Checked before the key press, so that the missing focus afterwards is the work of Enter.
        QVERIFY(ui.property(name, "activeFocus").toBool());
        QTest::keyClick(ui.window(), Qt::Key_Return);
        ui.settle();
        QVERIFY2(!ui.property(name, "activeFocus").toBool(), qPrintable(name));
    }
}

// Pairs both forms with both buttons of the action bar, since each of them leaves the form without
// saving.
void UiForms::backButtonsStoreNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::newRow("new, back") << "NewProject"
                               << "cmd_back";
    QTest::newRow("new, close") << "NewProject"
                                << "cmd_close";
    QTest::newRow("edit, back") << "EditProject"
                                << "cmd_back";
    QTest::newRow("edit, close") << "EditProject"
                                 << "cmd_close";
}

// The name is changed before leaving, so a form that saved on its way out would alter the projects
// file and be noticed.
void UiForms::backButtonsStoreNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    UiOptions options = fixedDay();
    options.prepare = [](RecordStore& store) { store.appendProject(storedProject()); };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // Taken after start-up, so the comparison covers only what happens while the form is open.
    const QString before = ui.fileText(RecordStore::ProjectsFile);
    QVERIFY(ui.app().pushScreen(form, projectItem(storedProject())));
    QVERIFY(ui.type(QStringLiteral("Task_name"), QStringLiteral("Unsaved")));
    // The path limits the search to the action bar, so a button of the same name elsewhere on
    // screen is not tapped.
    QVERIFY(ui.tap(QStringLiteral("actionBar/") + button));

    QCOMPARE(ui.app().depth(), 1);
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("OrvantaHome"));
    QCOMPARE(ui.fileText(RecordStore::ProjectsFile), before);
}

// One row per control, with the role and name that a screen reader announces. The role travels as
// an int, and the test casts the interface's role to match.
void UiForms::everyControlIsSpokenAndPlaced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("back") << "cmd_back" << int(QAccessible::Button) << "Back";
    QTest::newRow("close") << "cmd_close" << int(QAccessible::Button) << "Close";
    QTest::newRow("name") << "Task_name" << int(QAccessible::EditableText) << "Project name";
    // The spinner lists report themselves as spin boxes, which fits the increase action that
    // turnOn() uses on them.
    QTest::newRow("category") << "Task_Category_List" << int(QAccessible::SpinBox) << "Category";
    QTest::newRow("fixed term") << "Options_Week" << int(QAccessible::RadioButton) << "Fixed term";
    QTest::newRow("unlimited") << "Options_Unlimited" << int(QAccessible::RadioButton)
                               << "Unlimited time";
    QTest::newRow("start day") << "Start_Day_List" << int(QAccessible::SpinBox) << "Start day";
    QTest::newRow("start month") << "Start_Month_List" << int(QAccessible::SpinBox)
                                 << "Start month";
    QTest::newRow("start year") << "Start_Year_List" << int(QAccessible::SpinBox) << "Start year";
    QTest::newRow("end day") << "End_Day_List" << int(QAccessible::SpinBox) << "End day";
    QTest::newRow("end month") << "End_Month_List" << int(QAccessible::SpinBox) << "End month";
    QTest::newRow("end year") << "End_Year_List" << int(QAccessible::SpinBox) << "End year";
    QTest::newRow("days") << "Task_Duration_day" << int(QAccessible::EditableText) << "Days";
    QTest::newRow("budget box") << "Ck_Budget" << int(QAccessible::CheckBox) << "Budget";
    QTest::newRow("budget amount")
        << "Budget_Number" << int(QAccessible::EditableText) << "Budget amount";
    QTest::newRow("save") << "cmd_next" << int(QAccessible::Button) << "Save";
}

// Checks one control in both forms, so a control missing from either of them, or named differently
// there, fails. The spoken name and the place must agree with what is drawn.
void UiForms::everyControlIsSpokenAndPlaced()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, spoken);
    for (const QString& form : {QStringLiteral("NewProject"), QStringLiteral("EditProject")}) {
        // Created inside the loop, so the second form opens in a freshly started app.
        UiHarness ui(fixedDay());
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(ui.app().pushScreen(form, projectItem(storedProject())));
        // The amount input shows only while the budget box is ticked. Tapping the box without this
        // check would untick it where a budget is already set and hide the input.
        if (!ui.isShown(QStringLiteral("Budget_Number")))
            QVERIFY(tapInForm(ui, QStringLiteral("Ck_Budget")));
        // A control further down the form could lie outside the window, and the check on its place
        // below would then fail.
        QVERIFY(scrollFormTo(ui, name));

        QQuickItem* control = ui.item(name);
        QVERIFY2(control && control->isVisible(), qPrintable(form + ": " + name));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), spoken);
        // Its place on screen is where it is drawn, inside the window.
        const QRectF scene =
            control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // Accessibility rectangles are in screen coordinates, so the scene position is mapped
        // through the window and rounded to whole pixels before the two are compared.
        const QRect onScreen(ui.window()->mapToGlobal(scene.topLeft().toPoint()),
                             scene.size().toSize());
        QCOMPARE(iface->rect(), onScreen);
        QVERIFY2(ui.window()->geometry().contains(iface->rect()), qPrintable(form + ": " + name));
        // A control can look right and still cause warnings while the form loads, so the harness's
        // list must be empty for each form.
        QVERIFY(ui.warnings().isEmpty());
    }
}

// Runs the private slots in the order they are declared. A slot with a matching _data function
// runs once for each of its rows.
QTEST_MAIN(UiForms)
#include "tst_ui_forms.moc"
