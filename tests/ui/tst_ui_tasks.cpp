// The new-tasks form and the task screen through the real window: adding tasks, dragging and
// saving the progress, writing notes that come back exactly after a restart, the panels'
// slide and what a screen reader is told.

#include "TasksFixture.h"
#include "UiHarness.h"

#include "Windows/Tasks.h"
#include "data/Dates.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::test;
using namespace orvanta::test::tasks;

namespace {

// Options for the phone with the fixture's records. Tests that look at no picture pass false, and
// the restart test must then call lay() with the same false so both of its harnesses start from
// matching records.
UiOptions withData(bool photo = true)
{
    return phoneWithData(photo);
}

// Drags the slider's handle as a finger would: press on it, move in steps, release.
void drag(UiHarness& ui, const QString& slider, double toFraction)
{
    QQuickItem* item = ui.item(slider);
    QVERIFY(item);
    auto* handle = item->property("handle").value<QQuickItem*>();
    QVERIFY(handle);
    // The press must land on the handle itself, so its centre is mapped to scene coordinates,
    // which are what the mouse events on the window take.
    const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
    const double left = item->mapToScene(QPointF(item->property("leftPadding").toReal(), 0)).x();
    const double span = item->property("availableWidth").toReal();
    const QPointF to(left + span * toFraction, from.y());
    QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    // Step 1 covers a tenth of the way, step 5 half, and step 10 lands exactly on the target, so
    // the release happens where the last move ended and adds no jump.
    for (int step = 1; step <= 10; ++step) {
        const QPointF at = from + (to - from) * step / 10.0;
        QTest::mouseMove(ui.window(), at.toPoint());
    }
    QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, to.toPoint());
    ui.settle();
}

// Returns the titles in the order findAll gives them. Tests compare the whole list, so an extra,
// missing or swapped row fails as well as a wrong text.
QStringList rowTexts(UiHarness& ui)
{
    QStringList texts;
    for (QObject* label : ui.findAll(QStringLiteral("lb_Title"))) {
        // isVisible() is also false when a parent is hidden, so titles inside a hidden panel or
        // screen are left out.
        if (auto* item = qobject_cast<QQuickItem*>(label); item && item->isVisible())
            texts << item->property("text").toString();
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows of its namesake instead of running as a test. Every test builds its own
// UiHarness, so none relies on what an earlier one stored.
class UiTasks : public QObject {
    Q_OBJECT
private slots:
    void addTwoTasksThenDragAndSaveProgress();
    void projectRowShowsTheSavedProgress();
    void noteWrittenIsListedWithItsThumbnailRule();
    void longNoteComesBackExactlyAfterARestart();
    void completeShowsTheMessageOverTheScreenBelow();
    void panelsSlideInFromTheStageWidth();
    void everyControlIsNamedForAScreenReader_data();
    void everyControlIsNamedForAScreenReader();
    void greyedOutSavesRefuseAScreenReadersPress();
    void savedExpensesShowTheStoredNumber();
};

// Follows two tasks from the form to the store and then one of them through its own screen. The
// clock moves only where the test advances it, which is why IDs and update times can be compared
// exactly.
void UiTasks::addTwoTasksThenDragAndSaveProgress()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    const ProjectRecord garden = ui.store().projects().first();
    QVERIFY(ui.app().pushScreen(QStringLiteral("NewTask"), projectItem(garden)));
    ui.settle();
    QVERIFY(ui.type(QStringLiteral("jobA_Task_name"), QStringLiteral("Lay the paths")));
    QVERIFY(ui.type(QStringLiteral("jobB_Task_name"), QStringLiteral("Sow <carrots>?")));
    // One bad name holds back the whole form: row A is valid here, yet it must not be stored, or
    // the count of 4 further down would be 5.
    QVERIFY(ui.tap(QStringLiteral("cmd_next")));
    // Row B's "<" is refused, and the focus is where it was.
    QCOMPARE(ui.text(QStringLiteral("lb_Completion")), QStringLiteral("Invalid 2.Task name"));
    QQuickItem* rowB = ui.item(QStringLiteral("jobB_Task_name"));
    // The refused name is cleared first so that the row ends up holding exactly the new one.
    rowB->setProperty("text", QString());
    QVERIFY(ui.type(QStringLiteral("jobB_Task_name"), QStringLiteral("Sow carrots")));
    // Row A's importance is left alone and is stored as "1". Choosing index 0 here shows that a
    // row's own choice reaches its own record.
    ui.item(QStringLiteral("jobB_Task_Importance"))->setProperty("currentIndex", 0);
    QVERIFY(ui.tap(QStringLiteral("cmd_next")));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);

    const QList<TaskRecord> tasks = ui.store().tasks();
    // Two tasks come from the fixture and two from the form, so the new ones sit at indexes 2 and
    // 3, in row order.
    QCOMPARE(tasks.size(), 4);
    QCOMPARE(tasks.at(2).Task_Name, QStringLiteral("Lay the paths"));
    QCOMPARE(tasks.at(2).Task_ID, QString::number(FixtureNow));
    QCOMPARE(tasks.at(2).Task_Importance, QStringLiteral("1"));
    QCOMPARE(tasks.at(3).Task_Name, QStringLiteral("Sow carrots"));
    // Both rows are saved by one tap at the same clock time, so the second ID is set 10 above the
    // first to keep them distinct.
    QCOMPARE(tasks.at(3).Task_ID, QString::number(FixtureNow + 10));
    QCOMPARE(tasks.at(3).Task_Importance, QStringLiteral("0"));

    // Without this minute the update time checked below would equal the time the task was created,
    // and a save that left it untouched would go unnoticed.
    ui.clock().advance(60000);
    QVERIFY(openTask(ui, tasks.at(3).Task_ID));
    QCOMPARE(ui.text(QStringLiteral("actionBar/lb_title")), QStringLiteral("Sow carrots"));
    // Nothing has changed yet, so there is nothing to save. The button must come alive after the
    // drag and go grey again after the save.
    QVERIFY(!ui.item(QStringLiteral("cmd_save"))->isEnabled());
    drag(ui, QStringLiteral("Slider_Progress"), 0.75);
    const int dragged = ui.property(QStringLiteral("Slider_Progress"), "value").toInt();
    // The range allows for the handle's width and pixel rounding. The exact value is kept, because
    // the stored progress must equal what the slider showed.
    QVERIFY2(dragged >= 70 && dragged <= 80, qPrintable(QString::number(dragged)));
    QVERIFY(ui.item(QStringLiteral("cmd_save"))->isEnabled());
    // Unsaved: the back button asks first.
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), Tasks::unsavedProgressMessage());
    // Closing the message keeps the task screen open with the dragged value, so the save button
    // can still be tapped next.
    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    QVERIFY(!ui.item(QStringLiteral("cmd_save"))->isEnabled());

    const TaskRecord saved = ui.store().tasks().at(3);
    QCOMPARE(saved.Progress, QString::number(dragged));
    QCOMPARE(saved.LastUpdate, QString::number(FixtureNow + 60000));
    // The project has a budget: the expenses row is there and saves a whole number.
    QVERIFY(ui.isShown(QStringLiteral("HG_Expenses")));
    QVERIFY(ui.type(QStringLiteral("Expenses_Number"), QStringLiteral("5")));
    QVERIFY(ui.tap(QStringLiteral("cmd_Expenses")));
    QCOMPARE(ui.store().tasks().at(3).Expenses, QStringLiteral("5"));
    // Progress and expenses are both saved by now, so this time back leaves without asking.
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    // Checked last so that it covers warnings from all the steps above.
    QVERIFY2(ui.warnings().isEmpty(), qPrintable(ui.warnings().join('\n')));
}

// The project screen is opened before the task is changed and lies beneath the task screen. It
// must therefore show the new progress and date on return, without being opened again.
void UiTasks::projectRowShowsTheSavedProgress()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    if (!ui.app().hasScreen(QStringLiteral("Projects")))
        QSKIP("the project screen is not part of this build");
    const ProjectRecord garden = ui.store().projects().first();
    QVariantMap project = projectItem(garden);
    QVERIFY(ui.app().pushScreen(QStringLiteral("Projects"), project));
    ui.settle();
    // Three days on, the date of the save differs from the fixture's date, so a label that was not
    // refreshed fails the check below.
    ui.clock().advance(3 * dates::DayMs);
    QVERIFY(openTask(ui));
    drag(ui, QStringLiteral("Slider_Progress"), 0.9);
    const int dragged = ui.property(QStringLiteral("Slider_Progress"), "value").toInt();
    QVERIFY(ui.tap(QStringLiteral("cmd_save")));
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Projects"));
    QCOMPARE(ui.property(QStringLiteral("Done_ProgressBar"), "value").toInt(), dragged);
    QVERIFY2(ui.text(QStringLiteral("lb_date"))
                 .startsWith(QStringLiteral("Last Update ") +
                             dates::longDate(dates::fromMs(FixtureNow + 3 * dates::DayMs))),
             qPrintable(ui.text(QStringLiteral("lb_date"))));
}

void UiTasks::noteWrittenIsListedWithItsThumbnailRule()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    // The picture sizes checked below depend on the decoded image, so this has to come before
    // them.
    QVERIFY(thumbnailsDecoded(ui));
    QCOMPARE(rowTexts(ui), (QStringList{"Bought the timber and the screws.",
                                        "First bed stands.\nSoil comes on Friday.",
                                        "Ask the neighbour for the trailer <Saturday>"}));
    // Only the note whose thumbnail file exists shows a picture, laid out at its own size.
    int pictures = 0;
    for (QObject* photo : ui.findAll(QStringLiteral("ID_PhotoA"))) {
        auto* item = qobject_cast<QQuickItem*>(photo);
        // Rows without a picture still have the photo item. It counts only when it is shown and
        // not empty.
        if (item && item->isVisible() && !item->property("empty").toBool()) {
            ++pictures;
            QCOMPARE(item->property("implicitWidth").toInt(), 160);
            // At most three tenths of the row, with its proportions, the whole item painted.
            const double width = qMin(160.0, ui.services().stage.stageWidth() * 0.3);
            // On a stage 360 wide, three tenths is 108, giving a picture of 108 by 81. On one 600
            // wide it would be 180, so the thumbnail's own 160 wins and the height is 120.
            QCOMPARE(item->width(), width);
            QCOMPARE(item->height(), width * 0.75);
            // The painted area equals the whole item, so the picture is neither letterboxed nor
            // cropped to a part of it.
            QCOMPARE(item->property("paintedRect").toRectF(), QRectF(0, 0, width, width * 0.75));
        }
    }
    QCOMPARE(pictures, 1);

    QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
    QVERIFY(ui.isShown(QStringLiteral("PopSaveNote")));
    QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("Paths are laid")));
    // The clock moves after the panel was opened and filled but before the save, so the ID checked
    // below proves that a note is stamped when it is saved.
    ui.clock().advance(1000);
    QVERIFY(ui.tap(QStringLiteral("cmd_noteSave")));
    QVERIFY(!ui.isShown(QStringLiteral("PopSaveNote")));
    // value() gives an empty string when the row is missing, so the comparison fails cleanly where
    // at() would stop the program.
    QCOMPARE(rowTexts(ui).value(3), QStringLiteral("Paths are laid"));
    QStringList numbers;
    for (QObject* label : ui.findAll(QStringLiteral("lb_id")))
        numbers << label->property("text").toString();
    // The new note continues the numbering and goes to the end of the list.
    QCOMPARE(numbers, (QStringList{"#1", "#2", "#3", "#4"}));
    QCOMPARE(ui.store().notes().last().Note_ID, QString::number(FixtureNow + 1000));

    // No note screen yet: a tap on a row leaves the task screen in place.
    QObject* firstRow = ui.findAll(QStringLiteral("TasksInnerClass0")).value(0);
    QVERIFY(ui.tap(qobject_cast<QQuickItem*>(firstRow)));
    // With a note screen in the build, the tap must hand over ID 1 for the first row. A missing ID
    // would read as 0 and fail.
    if (!ui.app().hasScreen(QStringLiteral("NoteView")))
        QCOMPARE(ui.app().activeScreenName(), QStringLiteral("Tasks"));
    else
        QCOMPARE(ui.app().activeData().value(QStringLiteral("ID")).toInt(), 1);
}

// The first harness writes the note and its file is read back as raw bytes. A second harness then
// starts from those bytes, so the text has to survive both writing and reading.
void UiTasks::longNoteComesBackExactlyAfterARestart()
{
    QString text;
    while (text.size() < 5000)
        text += QStringLiteral("Line %1 <b> x > y &lt; &amp; 🌱🐝\n").arg(text.size());
    // The loop stops at 5007, after a line that began at 4971. The cut removes seven units and
    // leaves the text ending in "&amp" without its semicolon, which must come back just so.
    text.truncate(5000);
    // Declared outside the block because the bytes must outlive the first harness.
    QByteArray notes;
    {
        // The block ends this harness before the second one is built, which is what makes the
        // second start a restart.
        UiHarness ui(withData(false));
        QVERIFY2(ui.start(), qPrintable(ui.error()));
        QVERIFY(openTask(ui, PlainTask));
        QVERIFY(ui.tap(QStringLiteral("cmd_addnote")));
        QVERIFY(ui.type(QStringLiteral("txt_NoteBody"), QStringLiteral("Typed, then ")));
        // The rest is pasted, as a person would bring in a long text.
        QGuiApplication::clipboard()->setText(text);
        // The paste goes to the item with focus, which is still the note's body after typing, and
        // is added at the cursor behind "Typed, then ".
        QTest::keyClick(ui.window(), Qt::Key_V, Qt::ControlModifier);
        ui.settle();
        // Compared before saving, so that a text cut short by the field is told apart from one
        // damaged in the file.
        QCOMPARE(ui.text(QStringLiteral("txt_NoteBody")), QStringLiteral("Typed, then ") + text);
        QVERIFY(ui.tap(QStringLiteral("cmd_noteSave")));
        QFile file(ui.filePath(RecordStore::NotesFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        notes = file.readAll();
    }
    UiOptions options = withData(false);
    // Assigning prepare replaces any hook the options already carry, so the fixture is laid here
    // again. The notes file is rewritten after that, or the fixture's notes would take the place
    // of the saved ones.
    options.prepare = [&notes](RecordStore& store) {
        lay(store, false);
        store.rewriteFile(RecordStore::NotesFile, QString::fromUtf8(notes));
    };
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui, PlainTask));
    // The note is 5012 characters long, the 12 typed and the 5000 pasted. The other row belongs to
    // the fixture.
    QCOMPARE(rowTexts(ui), (QStringList{"A note of another task", "Typed, then " + text}));
}

// Completing closes the task screen and leaves its message over home, while resuming gives no
// message. Both go through the same button and the same confirmation panel, so the button's text
// tells which one is due.
void UiTasks::completeShowsTheMessageOverTheScreenBelow()
{
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    QVERIFY(ui.tap(QStringLiteral("Cmd_Complete")));
    QCOMPARE(
        ui.text(QStringLiteral("lb_Complete_note")),
        QStringLiteral("Are you sure you want to complete the task (Build the raised beds) ?"));
    QVERIFY(ui.tap(QStringLiteral("cmd_completeConfirm")));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
    QVERIFY(ui.isShown(QStringLiteral("MsgBox")));
    QCOMPARE(ui.text(QStringLiteral("MsgBox/lb_title")), Tasks::completedMessage());
    // Read from the store, as the task screen has already closed.
    QCOMPARE(ui.store().tasks().first().Progress, QStringLiteral("100"));

    // Back on the completed task: the button resumes it.
    QVERIFY(ui.tap(QStringLiteral("MsgBox/cmd_ok")));
    QVERIFY(openTask(ui));
    QCOMPARE(ui.text(QStringLiteral("Cmd_Complete")), QStringLiteral("Resume"));
    QVERIFY(ui.tap(QStringLiteral("Cmd_Complete")));
    QVERIFY(ui.tap(QStringLiteral("cmd_completeConfirm")));
    QCOMPARE(ui.store().tasks().first().Done, QStringLiteral("0"));
    // Resuming does not leave the progress at 100: it drops to 90 as the Done mark is cleared, so
    // the task no longer counts as finished.
    QCOMPARE(ui.store().tasks().first().Progress, QStringLiteral("90"));
    QVERIFY(!ui.isShown(QStringLiteral("MsgBox")));
}

void UiTasks::panelsSlideInFromTheStageWidth()
{
    UiOptions options = withData();
    // This test watches the slide itself, so it asks for animations explicitly.
    options.animations = true;
    UiHarness ui(options);
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    const double stage = ui.services().stage.stageWidth();
    const QList<std::pair<QString, QString>> panels{
        {QStringLiteral("cmd_edit"), QStringLiteral("PopEditTask")},
        {QStringLiteral("Cmd_Complete"), QStringLiteral("PopComplete")},
        {QStringLiteral("cmd_delete"), QStringLiteral("PopDelete")},
        {QStringLiteral("cmd_calculator"), QStringLiteral("PopCalculator")},
        {QStringLiteral("cmd_addnote"), QStringLiteral("PopSaveNote")},
    };
    // Matched to the panels by index: entry i closes panel i. A panel added above needs its
    // closing button at the same place here.
    const QStringList cancels{"cmd_editCancel", "cmd_completeCancel", "cmd_deleteCancel",
                              "cmd_calculatorClose", "cmd_noteCancel"};
    // For each panel the order matters: check it at rest, attach the listeners, tap, wait for the
    // slide to end, then check the path and the closing.
    for (qsizetype i = 0; i < panels.size(); ++i) {
        QQuickItem* panel = ui.item(panels.at(i).second);
        QVERIFY(panel);
        // The panel's own slide: from the stage width to 0, started by the tap and waited
        // for until it has finished, however few frames a busy machine draws of it.
        QObject* slide = nullptr;
        for (QObject* child : panel->children()) {
            // The animation's class is not part of Qt's public headers, so it is recognised by its
            // class name and handled through properties.
            if (child->inherits("QQuickNumberAnimation"))
                slide = child;
        }
        QVERIFY(slide);
        QCOMPARE(slide->property("from").toDouble(), stage);
        QCOMPARE(slide->property("to").toDouble(), 0.0);
        // At rest the panel is parked just past the right edge, where the slide begins.
        QCOMPARE(panel->x(), stage);
        QVERIFY(!slide->property("running").toBool());
        // The spy has to exist before the tap or it would miss the start. The signal is given as
        // text because the animation is known here only as a QObject.
        QSignalSpy running(slide, SIGNAL(runningChanged(bool)));
        QList<double> xs;
        auto connection =
            QObject::connect(panel, &QQuickItem::xChanged, [&xs, panel] { xs << panel->x(); });
        QVERIFY(ui.tap(panels.at(i).first));
        // The first change of running is the start and the second the end, so two signals mean a
        // finished slide.
        QVERIFY(ui.waitFor([&running] { return running.size() >= 2; }));
        // Disconnected before the panel is closed, because closing puts x back to the stage width
        // and that is not part of the slide.
        QObject::disconnect(connection);
        QVERIFY2(running.first().first().toBool(), qPrintable(panels.at(i).second));
        QVERIFY(!running.last().first().toBool());
        QCOMPARE(panel->x(), 0.0);
        // On its way it only ever moved left, between the stage width and 0.
        QVERIFY(!xs.isEmpty());
        QVERIFY(
            std::all_of(xs.begin(), xs.end(), [stage](double x) { return x >= 0 && x <= stage; }));
        // Read backwards the positions must rise: 720, 400, 0 becomes 0, 400, 720. Equal
        // neighbours are accepted.
        QVERIFY(std::is_sorted(xs.rbegin(), xs.rend()));
        QCOMPARE(panel->width(), ui.item(QStringLiteral("Tasks"))->width());
        // Hidden at once.
        QVERIFY(ui.tap(cancels.at(i)));
        QVERIFY(!panel->isVisible());
        // Closing has no slide and returns the panel to its starting place, ready for the next
        // opening.
        QCOMPARE(panel->x(), stage);
    }
}

// The opener says how to reach the controls: empty stays on the task screen, "NewTask" pushes that
// screen, and any other value is the button that opens a panel. A control added to one of these
// places needs its name in the matching row.
void UiTasks::everyControlIsNamedForAScreenReader_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QStringList>("controls");

    QTest::newRow("task screen") << QString()
                                 << QStringList{"actionBar/cmd_back", "Slider_Progress",
                                                "cmd_save",           "Expenses_Number",
                                                "cmd_Expenses",       "cmd_calculator",
                                                "cmd_edit",           "Cmd_Complete",
                                                "cmd_delete",         "cmd_addnote",
                                                "MainList",           "TasksInnerClass0"};
    QTest::newRow("edit panel") << "cmd_edit"
                                << QStringList{"Task_name", "List_Task_Importance", "cmd_editSave",
                                               "cmd_editCancel"};
    QTest::newRow("complete panel")
        << "Cmd_Complete" << QStringList{"cmd_completeConfirm", "cmd_completeCancel"};
    QTest::newRow("delete panel") << "cmd_delete"
                                  << QStringList{"cmd_deleteConfirm", "cmd_deleteCancel"};
    QTest::newRow("calculator") << "cmd_calculator"
                                << QStringList{"Current_step", "Total_steps",
                                               "cmd_calculatorClose"};
    QTest::newRow("composer") << "cmd_addnote"
                              << QStringList{"txt_NoteBody", "cmd_photo", "cmd_noteSave",
                                             "cmd_noteCancel"};
    QTest::newRow("new-tasks form") << "NewTask" << QStringList{"actionBar/cmd_back",
                                                                "actionBar/cmd_cancel",
                                                                "jobA_Task_name",
                                                                "jobA_Task_Importance",
                                                                "jobD_Task_name",
                                                                "jobD_Task_Importance",
                                                                "cmd_next"};
}

// Goes through Qt's accessibility interface, so it checks what a screen reader would be given and
// not just the QML properties.
void UiTasks::everyControlIsNamedForAScreenReader()
{
    QFETCH(QString, opener);
    QFETCH(QStringList, controls);
    UiHarness ui(withData());
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    // The form is a screen of its own and needs a project, so it is pushed directly instead of
    // being reached from a task.
    if (opener == QStringLiteral("NewTask")) {
        QVERIFY(ui.app().pushScreen(opener, projectItem(ui.store().projects().first())));
        ui.settle();
    } else {
        QVERIFY(openTask(ui));
        if (!opener.isEmpty())
            QVERIFY(ui.tap(opener));
    }
    const QRect window(QPoint(0, 0), ui.window()->size());
    for (const QString& name : controls) {
        QQuickItem* item = ui.item(name);
        QVERIFY2(item && item->isVisible(), qPrintable(name));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
        QVERIFY2(a, qPrintable(name));
        // Trimmed first, so a name made of blanks counts as no name.
        QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
        const QAccessible::Role role = a->role();
        // A control that reports a plain or static role would not be announced as something to
        // operate, so only these five are accepted.
        QVERIFY2(role == QAccessible::Button || role == QAccessible::Slider ||
                     role == QAccessible::EditableText || role == QAccessible::List ||
                     role == QAccessible::ListItem,
                 qPrintable(name));
        // Where it is on the screen, inside the window.
        const QRect rect = a->rect().translated(-ui.window()->position());
        // The interface gives screen coordinates, so the window's position is taken off first:
        // with the window at (100, 50), a control at (110, 70) becomes (10, 20). The whole
        // rectangle must fit, so a control scrolled or pushed partly out of the window fails.
        QVERIFY2(!rect.isEmpty() && window.contains(rect), qPrintable(name));
    }
}

// A screen reader can ask for a press without a touch, so each disabled button is pressed through
// the accessibility interface and its method is then called directly. Neither way may change
// anything.
void UiTasks::greyedOutSavesRefuseAScreenReadersPress()
{
    UiHarness ui(withData(false));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    // The records in memory and the text of the file are both kept, since a write could change one
    // without the other.
    const QList<TaskRecord> before = ui.store().tasks();
    const QByteArray file = ui.fileText(RecordStore::TasksFile).toUtf8();
    for (const QString& name : {QStringLiteral("cmd_save"), QStringLiteral("cmd_Expenses")}) {
        QQuickItem* button = ui.item(name);
        QVERIFY(button);
        QVERIFY(!button->isEnabled());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ui.settle();
        // The logic refuses as well, whoever calls it.
        QMetaObject::invokeMethod(ui.find(QStringLiteral("Tasks"))->findChild<Tasks*>(),
                                  name == QStringLiteral("cmd_save") ? "SaveProgress"
                                                                     : "SaveExpenses");
    }
    QCOMPARE(ui.store().tasks(), before);
    QCOMPARE(ui.fileText(RecordStore::TasksFile).toUtf8(), file);
    // The refusal is silent: no message appears either.
    QVERIFY(!ui.isShown(QStringLiteral("MsgBox")));
}

// Expenses are kept as whole numbers, so the field has to be brought back in line with the store
// after a save.
void UiTasks::savedExpensesShowTheStoredNumber()
{
    UiHarness ui(withData(false));
    QVERIFY2(ui.start(), qPrintable(ui.error()));
    QVERIFY(openTask(ui));
    QQuickItem* input = ui.item(QStringLiteral("Expenses_Number"));
    QVERIFY(input);
    QCOMPARE(input->property("text").toString(), QStringLiteral("120"));
    // The field already holds 120. Selecting it all makes the typed text replace it instead of
    // joining it.
    QVERIFY(QMetaObject::invokeMethod(input, "selectAll"));
    QVERIFY(ui.type(QStringLiteral("Expenses_Number"), QStringLiteral("75.9")));
    // The field itself accepts the fraction, which shows that it is dropped by the save and not by
    // the typing.
    QCOMPARE(input->property("text").toString(), QStringLiteral("75.9"));
    QVERIFY(ui.tap(QStringLiteral("cmd_Expenses")));
    // The fraction is cut off, not rounded: 75.9 becomes 75, where rounding would give 76.
    QCOMPARE(ui.store().tasks().at(0).Expenses, QStringLiteral("75"));
    // What was stored, not what was typed.
    QCOMPARE(input->property("text").toString(), QStringLiteral("75"));
    // Nothing is left unsaved: back leaves the screen.
    QVERIFY(ui.tap(QStringLiteral("actionBar/cmd_back")));
    QCOMPARE(ui.app().activeScreenName(), Orvanta::HomeName);
}

// Supplies main() and runs the slots of UiTasks. The class is declared in a .cpp file, so its
// generated moc code has to be included right below.
QTEST_MAIN(UiTasks)
#include "tst_ui_tasks.moc"
