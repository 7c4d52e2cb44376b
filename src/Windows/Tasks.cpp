#include "Windows/Tasks.h"

#include "AppServices.h"
#include "Navigation.h"
#include "Prompts.h"
#include "Stage.h"
#include "data/Clock.h"
#include "data/Deletions.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/RowText.h"
#include "views/StatusForms.h"
#include "views/UndoBar.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace orvanta {

namespace {

const QString StatusColor = status::Plain;
const QString NoteViewKind = QStringLiteral("NoteView");

// Renames from over to, replacing a file of that name in one step.
bool moveReplacing(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

Tasks::Tasks(QObject* parent) : ScreenLogic(QStringLiteral("Tasks"), parent)
{
    connect(this, &ScreenLogic::dataObjectChanged, this, &Tasks::addHandler);
    // The pipeline reports in the title and the action bar's busy indicator.
    connect(&m_pipeline, &PhotoPipeline::statusChanged, this,
            [this] { setTitleStatus(m_pipeline.statusText(), m_pipeline.statusColor()); });
    connect(&m_pipeline, &PhotoPipeline::busyChanged, this, [this] { setBusy(m_pipeline.busy()); });
}

QString Tasks::unsavedProgressMessage()
{
    return tr("Tap on Save button to save Progress value");
}

QString Tasks::unsavedExpensesMessage()
{
    return tr("Tap on Save button to save Expenses value");
}

QString Tasks::completedMessage()
{
    return tr("You can change the settings to hide or show completed tasks through settings "
              "window");
}

QString Tasks::saveFailedMessage()
{
    return tr("[Err] unable to save the task! Try again");
}

QString Tasks::noteFailedMessage()
{
    return tr("[Err] unable to save the note! Try again");
}

QString Tasks::calculatorResult(const QString& currentStep, const QString& totalSteps)
{
    const qint64 c = readWholeNumber(currentStep);
    const qint64 t = readWholeNumber(totalSteps);
    // The later rule overrides the earlier; with t = 0 no division is made.
    if (c == 0 || t == 0)
        return tr("Enter the values");
    if (c > t)
        return tr("invalid values. Must be current step smaller than Totalsteps");
    const double percent = double(c) / double(t) * 100;
    return tr("Progress value is ") + QString::number(static_cast<qint64>(percent)) +
           QStringLiteral("%");
}

QStringList Tasks::importanceLevels()
{
    return {tr("High"), tr("Low")};
}

void Tasks::setScreenHeight(double height)
{
    if (height == m_screenHeight)
        return;
    m_screenHeight = height;
    emit sizesChanged();
}

int Tasks::paddingSize() const
{
    return static_cast<int>(m_screenHeight / 100);
}

int Tasks::appHeight() const
{
    return app() ? static_cast<int>(stage().stageHeight()) : 0;
}

double Tasks::appWidth() const
{
    return app() ? stage().stageWidth() : 0;
}

int Tasks::spinnerMaxSize() const
{
    return std::max(70, app() ? static_cast<int>(stage().stageHeight() / 11) : 0);
}

bool Tasks::isCompleted() const
{
    return readWholeNumber(m_taskIsDone) > 0;
}

void Tasks::setProgressValue(int value)
{
    value = std::clamp(value, 0, 100);
    if (value == m_progressValue)
        return;
    m_progressValue = value;
    emit progressChanged();
}

void Tasks::setExpensesText(const QString& text)
{
    if (text == m_expensesText)
        return;
    m_expensesText = text;
    emit expensesChanged();
}

QString Tasks::completeCaption() const
{
    return isCompleted() ? tr("Resume") : tr("Complete");
}

void Tasks::setEditName(const QString& name)
{
    if (name == m_editName)
        return;
    m_editName = name;
    emit editChanged();
}

void Tasks::setEditImportance(int index)
{
    if (index < 0 || index == m_editImportance)
        return;
    m_editImportance = index;
    emit editChanged();
}

void Tasks::setCurrentStepText(const QString& text)
{
    if (text == m_currentStep)
        return;
    m_currentStep = text;
    emit calculatorChanged();
}

void Tasks::setTotalStepsText(const QString& text)
{
    if (text == m_totalSteps)
        return;
    m_totalSteps = text;
    emit calculatorChanged();
}

void Tasks::setNoteText(const QString& text)
{
    if (text == m_noteText)
        return;
    m_noteText = text;
    emit noteTextChanged();
}

void Tasks::setTitleStatus(const QString& text, const QString& color)
{
    m_titleText = text;
    m_titleColor = color;
    emit titleChanged();
}

void Tasks::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void Tasks::setPanel(bool* panel, bool open)
{
    if (*panel == open)
        return;
    *panel = open;
    emit panelsChanged();
}

void Tasks::attached()
{
    ScreenLogic::attached();
    // The stage width of the screen's build sets the thumbnail size.
    m_pipeline.setApp(app(), services());
    m_pipeline.setAppWidth(static_cast<int>(appWidth()));
    // The stage size comes from the application: the rows and the layout follow it.
    connect(&stage(), &Stage::stageChanged, this, &Tasks::sizesChanged, Qt::UniqueConnection);
    emit sizesChanged();
}

void Tasks::addHandler()
{
    const QVariantMap data = dataObject();
    if (data.isEmpty())
        return;
    const auto text = [&data](const char* key) {
        return data.value(QString::fromLatin1(key)).toString();
    };
    m_task.Task_ID = text("Task_ID");
    m_task.Task_Name = text("Task_Name");
    m_task.Main_Task_ID = text("Main_Task_ID");
    m_task.Task_Importance = text("Task_Importance");
    m_task.Progress = text("Progress");
    m_task.Done = text("Done");
    m_task.LastUpdate = text("LastUpdate");
    m_task.Expenses = text("Expenses");
    emit taskChanged();
}

bool Tasks::readFailed(QStringList* errors) const
{
    if (store().lastError().isEmpty())
        return false;
    if (!errors->contains(store().lastError()))
        errors->append(store().lastError());
    return true;
}

void Tasks::initApp()
{
    emit sizesChanged();
    m_pipeline.setTaskName(m_task.Task_Name);
    setTitleStatus(m_task.Task_Name, StatusColor);
    setProgressValue(
        static_cast<int>(std::clamp<qint64>(readWholeNumber(m_task.Progress), 0, 100)));

    QStringList errors;
    LoadNoteData();
    readFailed(&errors);

    // The stored completion mark, not the one the list item carried.
    m_taskIsDone =
        store().GetFieldVal(RecordStore::TasksFile, m_task.Task_ID, QStringLiteral("Done"));
    readFailed(&errors);

    const QString budget = store().GetFieldVal(RecordStore::ProjectsFile, m_task.Main_Task_ID,
                                               QStringLiteral("Budget"));
    readFailed(&errors);
    m_expensesVisible = readWholeNumber(budget) > 0;
    if (m_expensesVisible)
        setExpensesText(QString::number(readWholeNumber(m_task.Expenses)));
    m_expensesSaveEnabled = false;

    setBusy(false);
    m_saveEnabled = false;
    emit stateChanged();

    // A file that cannot be read is shown as such, never as an empty one.
    if (!errors.isEmpty())
        prompts().message(errors.join(QStringLiteral("\r\n")));
}

void Tasks::showSaveFailure()
{
    prompts().message(saveFailedMessage() + QStringLiteral("\r\n") + store().lastError());
}

void Tasks::refreshDone()
{
    const QString done =
        store().GetFieldVal(RecordStore::TasksFile, m_task.Task_ID, QStringLiteral("Done"));
    if (store().lastError().isEmpty())
        m_taskIsDone = done;
    emit stateChanged();
}

void Tasks::OnChange_Slider_change()
{
    // Also when the drag ended on the stored value.
    m_saveEnabled = true;
    emit stateChanged();
}

void Tasks::SaveProgress()
{
    // Nothing to save while the button is greyed out.
    if (!m_saveEnabled)
        return;
    m_saveEnabled = false;
    emit stateChanged();
    if (!store().ChangeSubTaskVal(m_task.Task_ID, QStringLiteral("Progress"),
                                  QString::number(m_progressValue))) {
        // Still unsaved: the back button keeps asking.
        m_saveEnabled = true;
        emit stateChanged();
        showSaveFailure();
    }
}

void Tasks::SaveExpenses()
{
    if (!m_expensesVisible || !m_expensesSaveEnabled)
        return;
    m_expensesSaveEnabled = false;
    emit stateChanged();
    const QString stored = QString::number(readWholeNumber(m_expensesText));
    if (!store().ChangeSubTaskVal(m_task.Task_ID, QStringLiteral("Expenses"), stored)) {
        m_expensesSaveEnabled = true;
        emit stateChanged();
        showSaveFailure();
        return;
    }
    // The input shows what was stored (the whole number), not what was typed.
    m_task.Expenses = stored;
    setExpensesText(stored);
}

void Tasks::Expenses_Number_changeHandler(const QString& text)
{
    setExpensesText(text);
    m_expensesSaveEnabled = true;
    emit stateChanged();
}

void Tasks::BackBtn()
{
    if (m_saveEnabled) {
        prompts().message(unsavedProgressMessage());
        return;
    }
    if (m_expensesVisible && m_expensesSaveEnabled) {
        prompts().message(unsavedExpensesMessage());
        return;
    }
    navigation().pop();
}

void Tasks::Calculator_Open()
{
    setCurrentStepText(QStringLiteral("0"));
    setTotalStepsText(QStringLiteral("0"));
    setPanel(&m_calculatorOpen, true);
}

void Tasks::Calculator_Close()
{
    setPanel(&m_calculatorOpen, false);
}

void Tasks::Total_steps_changeHandler()
{
    m_calculatorText = calculatorResult(m_currentStep, m_totalSteps);
    emit calculatorChanged();
}

bool Tasks::PopEditTaskSave(int mode)
{
    if (mode == 0) {
        // The first values of the visit, whatever was renamed since.
        m_editName = m_task.Task_Name;
        m_editImportance = std::max(0, readWholeNumberInt(m_task.Task_Importance));
        emit editChanged();
        setPanel(&m_editOpen, true);
        return false;
    }
    setPanel(&m_editOpen, false);
    // An empty name changes nothing; any other text is stored encoded by the record builder.
    if (m_editName.isEmpty())
        return true;
    if (!store().ChangeSubTaskVal(m_task.Task_ID, QStringLiteral("Task_Name"), m_editName) ||
        !store().ChangeSubTaskVal(m_task.Task_ID, QStringLiteral("Task_Importance"),
                                  QString::number(m_editImportance))) {
        showSaveFailure();
        return true;
    }
    // A pick that ends later restores the name the title shows now.
    m_pipeline.setTaskName(m_editName);
    setTitleStatus(m_editName, StatusColor);
    return true;
}

void Tasks::PopEditTask_Close()
{
    setPanel(&m_editOpen, false);
}

bool Tasks::SetComplete(int mode)
{
    if (mode == 0) {
        m_completeNote = (isCompleted() ? tr("Are you sure you want to resume the task (")
                                        : tr("Are you sure you want to complete the task (")) +
                         m_task.Task_Name + QStringLiteral(") ?");
        setPanel(&m_completeOpen, true);
        emit panelsChanged();
        return false;
    }
    setPanel(&m_completeOpen, false);
    const bool resume = isCompleted();
    const QString done = resume ? QStringLiteral("0") : QString::number(clock().nowMs());
    const QString progress = resume ? QStringLiteral("90") : QStringLiteral("100");
    if (!store().ChangeSubTaskVal(m_task.Task_ID, QStringLiteral("Done"), done) ||
        !store().ChangeSubTaskVal(m_task.Task_ID, QStringLiteral("Progress"), progress)) {
        showSaveFailure();
        refreshDone();
        return true;
    }
    Navigation& stack = navigation();
    Prompts& say = prompts();
    stack.pop();
    // Opened over the project screen, so that it outlives this one.
    if (!resume)
        say.message(completedMessage());
    return true;
}

void Tasks::PopComplete_Close()
{
    setPanel(&m_completeOpen, false);
}

bool Tasks::SetDelete(int mode)
{
    if (mode == 0) {
        m_deleteNote = tr("Are you sure you want to delete the task (") + m_task.Task_Name +
                       QStringLiteral(") ?");
        setPanel(&m_deleteOpen, true);
        emit panelsChanged();
        return false;
    }
    setPanel(&m_deleteOpen, false);
    const DeletionOutcome outcome = undoBar().deleteTask(m_task.Task_ID);
    Navigation& stack = navigation();
    Prompts& say = prompts();
    if (!outcome.ok) {
        // The task row goes first: while it is still listed, the screen stays.
        const QString stillThere =
            store().GetFieldVal(RecordStore::TasksFile, m_task.Task_ID, QStringLiteral("Task_ID"));
        if (stillThere == m_task.Task_ID || !store().lastError().isEmpty()) {
            say.message(outcome.message);
            return true;
        }
        stack.pop();
        say.message(outcome.message);
        return true;
    }
    stack.pop();
    return true;
}

void Tasks::PopDelete_Close()
{
    setPanel(&m_deleteOpen, false);
}

int Tasks::LoadNoteData()
{
    const QString text = store().ReadDataFile(RecordStore::NotesFile);
    if (!store().lastError().isEmpty() || rowtext::holdsNoRows(text))
        return 0;
    QList<NoteItem> items;
    const rowtext::FieldFinder taskField(u"Task_ID");
    const int height = appHeight();
    const double width = appWidth();
    bool anyRow = false;
    rowtext::forEachRow(text, [&](QStringView row) {
        anyRow = true;
        const QStringView raw = taskField.rawValue(row);
        const bool mine = raw.contains(u'&') ? rowtext::decodeValue(raw) == m_task.Task_ID
                                             : raw == m_task.Task_ID;
        if (!mine)
            return;
        items.append(NoteItem::of(NoteRecord::fromRow(row), int(items.size()) + 1, height, width));
    });
    if (!anyRow)
        return 0;
    m_notes.reset(std::move(items));
    return int(text.size());
}

void Tasks::removeWorkingPhotos()
{
    QFile::remove(store().pathOf(WorkingPhoto));
    QFile::remove(store().pathOf(WorkingThumbnail));
}

void Tasks::AddNote()
{
    if (!m_composerOpen) {
        // The text of a composer that the back key closed comes back.
        setNoteText(navigation().noteDraft(m_task.Task_ID));
        // A pick still under way is dropped, the preview cleared: no photo prepared at an
        // earlier opening may reach the new note.
        m_pipeline.reset();
        removeWorkingPhotos();
        setPanel(&m_composerOpen, true);
        return;
    }
    if (!storeNote())
        return;
    navigation().setNoteDraft(m_task.Task_ID, QString());
    setPanel(&m_composerOpen, false);
    LoadNoteData();
}

bool Tasks::storeNote()
{
    qint64 t = clock().nowMs();
    const QString photo = store().pathOf(WorkingPhoto);
    const QString thumbnail = store().pathOf(WorkingThumbnail);
    const auto full = [this](qint64 id) {
        return store().pathOf(QString::number(id) + QStringLiteral(".jpg"));
    };
    const auto small = [this](qint64 id) {
        return store().pathOf(QString::number(id) + QStringLiteral("_Small.jpg"));
    };

    NoteRecord note;
    note.Task_ID = m_task.Task_ID;
    note.Note_Type = QStringLiteral("txt");
    note.Note_Text = m_noteText;
    note.Note_Done = QStringLiteral("0");
    note.Attachment = QStringLiteral("0");

    // The photo files move first and the note is appended after: a failure or a kill at any
    // moment leaves no note, or a note whose two photo files are both in place.
    bool moved = false;
    if (QFile::exists(photo) && QFile::exists(thumbnail)) {
        // Never over the photos of another note that bears the same time.
        while (QFile::exists(full(t)) || QFile::exists(small(t)))
            ++t;
        if (moveReplacing(photo, full(t))) {
            if (moveReplacing(thumbnail, small(t)))
                moved = true;
            else
                moveReplacing(full(t), photo);
        }
    }
    if (moved)
        note.Attachment = QString::number(t);
    note.Note_ID = QString::number(t);
    note.Note_Time = note.Note_ID;

    if (!store().appendNote(note)) {
        // Back where they were, so that the user can save again with the same photo.
        if (moved) {
            moveReplacing(full(t), photo);
            moveReplacing(small(t), thumbnail);
        }
        prompts().message(noteFailedMessage() + QStringLiteral("\r\n") + store().lastError());
        return false;
    }
    // Whatever did not become the attachment is not kept for a later note.
    removeWorkingPhotos();
    return true;
}

void Tasks::PopSaveNote_Close()
{
    // Cancel drops the text.
    navigation().setNoteDraft(m_task.Task_ID, QString());
    setPanel(&m_composerOpen, false);
}

bool Tasks::closeTopmost()
{
    // The composer and the panels each cover the whole screen; only one is open at a time.
    if (m_composerOpen) {
        navigation().setNoteDraft(m_task.Task_ID, m_noteText);
        setPanel(&m_composerOpen, false);
        return true;
    }
    for (bool* panel : {&m_calculatorOpen, &m_editOpen, &m_completeOpen, &m_deleteOpen}) {
        if (*panel) {
            setPanel(panel, false);
            return true;
        }
    }
    return false;
}

void Tasks::MainListDisplay(int row)
{
    const QVariantMap item = m_notes.get(row);
    if (item.isEmpty())
        return;
    // Refused while the note screen is not part of the app.
    navigation().push(NoteViewKind, item);
}

void Tasks::SelectPhoto()
{
    m_pipeline.SelectPhoto();
}

} // namespace orvanta
