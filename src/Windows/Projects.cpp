/*
 * Shows one project with its tasks, and completes, resumes or deletes it. A data object is
 * unpacked into members first; initApp() then relies on the identifier taken from it when it reads
 * the setting, the tasks and the Done value from the store. Completing and deleting take two
 * calls: mode 0 opens a question panel, another mode acts. Both depend on one flag that initApp()
 * clears when the tasks or the project could not be read.
 */
#include "Windows/Projects.h"

#include "Navigation.h"
#include "Prompts.h"
#include "Stage.h"
#include "data/Clock.h"
#include "data/Deletions.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/RowText.h"
#include "views/ProjectListItem.h"
#include "views/UndoBar.h"

#include <limits>

namespace orvanta {

Projects::Projects(QObject* parent) : ScreenLogic(ScreenName, parent)
{
    // This connection is how a project gets in: addHandler() runs on the signal and unpacks the
    // new object.
    connect(this, &ScreenLogic::dataObjectChanged, this, &Projects::addHandler);
}

double Projects::screenHeight() const
{
    return m_screenHeight;
}

void Projects::setScreenHeight(double height)
{
    if (height == m_screenHeight)
        return;
    // Stored before the rows are resized, because appHeight() reads this member. It cuts the
    // fraction off, so a height of 799.6 reaches the rows as 799.
    m_screenHeight = height;
    m_tasks.setAppHeight(appHeight());
    emit sizesChanged();
}

int Projects::paddingSize() const
{
    return static_cast<int>(m_screenHeight / 100);
}

int Projects::appHeight() const
{
    return static_cast<int>(m_screenHeight);
}

int Projects::appWidth() const
{
    // Until the application is known there is no stage to ask, so the width is 0.
    return app() ? static_cast<int>(stage().stageWidth()) : 0;
}

bool Projects::completed() const
{
    // Done is "0" for an open project and the completion time in milliseconds for a completed one,
    // so a number above zero means completed.
    return readWholeNumber(m_taskIsDone) > 0;
}

QString Projects::completeCaption() const
{
    return completed() ? tr("Resume") : tr("Complete");
}

QString Projects::completeConfirmCaption() const
{
    return completeCaption();
}

void Projects::addHandler()
{
    const QVariantMap data = dataObject();
    // An empty object leaves the former values in place and sends no signal.
    if (data.isEmpty())
        return;
    // The project list item object, read by its one reader.
    const ProjectListItem item = ProjectListItem::fromMap(data);
    const ProjectRecord& project = item.record;
    m_id = project.Task_ID;
    m_name = project.Task_Name;
    m_category = project.Task_Category;
    m_startDay = project.Start_Day;
    m_startMonth = project.Start_Month;
    m_startYear = project.Start_Year;
    m_endDay = project.End_Day;
    m_endMonth = project.End_Month;
    m_endYear = project.End_Year;
    m_done = project.Done;
    m_unlimited = project.Unlimited;
    m_startTime = item.startTime;
    m_endTime = item.endTime;
    m_totalDays = item.totalDays;
    m_remainingDays = item.remainingDays;
    m_budget = project.Budget;
    // The whole map is kept besides the single values, because the new-task and edit-project
    // screens are opened with it.
    m_object = data;
    emit projectChanged();
}

void Projects::initApp()
{
    setPanels(false, false);
    m_tasks.clear();
    m_listShown = false;
    m_loading = true;
    m_loadingText.clear();
    // Starts as true; a failed read of the tasks or of Done below clears it, and from then on
    // SetComplete() and SetDelete() refuse.
    m_filesRead = true;
    emit loaded();

    QStringList problems;
    // A failed read of this setting is reported but does not clear m_filesRead, so completing and
    // deleting stay possible.
    m_hideDone = store().settingOn(QStringLiteral("HideJobs"));
    if (!store().lastError().isEmpty())
        problems << store().lastError();

    const int listed = LoadTaskData();
    QString tasksProblem;
    if (!store().lastError().isEmpty()) {
        tasksProblem = store().lastError();
        problems << tasksProblem;
        m_filesRead = false;
    }

    // Done is read from the projects file here, not taken from the unpacked object, so the
    // captions and the confirm question follow the stored state.
    m_taskIsDone = store().GetFieldVal(RecordStore::ProjectsFile, m_id, QStringLiteral("Done"));
    if (!store().lastError().isEmpty()) {
        problems << store().lastError();
        m_filesRead = false;
    }

    if (listed == 0) {
        m_loading = false;
        // An unreadable tasks file is not an empty one: say why nothing is listed.
        m_loadingText =
            tasksProblem.isEmpty() ? tr("Add new tasks through the plus + button") : tasksProblem;
    }
    emit loaded();
    // A reminder's "Mark project complete" opened this screen: ask as the button does.
    if (m_filesRead && !completed() && navigation().takeCompleteRequest(m_id))
        SetComplete(0);
    // Opened once the build is over: the message box lives on the screen that is shown, and
    // while this screen is being built the stack still shows the one before it.
    if (!problems.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, text = problems.join(QStringLiteral("\r\n"))] { prompts().message(text); },
            Qt::QueuedConnection);
}

// Lists the tasks of this project. The result is 0 when nothing was listed, which initApp() tests;
// in that case the loading state is left for initApp() to end.
int Projects::LoadTaskData()
{
    const QString text = store().ReadDataFile(RecordStore::TasksFile);
    if (rowtext::holdsNoRows(text))
        return 0;
    QList<TaskRecord> listed;
    rowtext::forEachRow(text, [&](QStringView row) {
        TaskRecord task = TaskRecord::fromRow(row);
        // The tasks file holds the rows of different projects, so they are told apart by the main
        // task identifier.
        if (task.Main_Task_ID != m_id)
            return;
        // With the hide setting on, a row whose Done is 0 is kept and one that holds a completion
        // time is left out.
        if (m_hideDone && readWholeNumber(task.Done) != 0)
            return;
        listed.append(std::move(task));
    });
    if (listed.isEmpty())
        return 0;
    m_tasks.setTasks(listed, appHeight());
    m_loading = false;
    m_loadingText.clear();
    m_listShown = true;
    emit loaded();
    // The length of the text serves as a non-zero result. It is held to the largest int, since
    // qsizetype can be wider and a plain cast could change the value.
    return int(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max()));
}

void Projects::MainListDisplay(int index)
{
    const QVariantMap item = m_tasks.get(index);
    if (!item.isEmpty())
        navigation().push(QStringLiteral("Tasks"), item);
}

void Projects::AddNewTask()
{
    navigation().push(QStringLiteral("NewTask"), m_object);
}

void Projects::FunEditTask()
{
    navigation().push(QStringLiteral("EditProject"), m_object);
}

void Projects::setPanels(bool complete, bool remove)
{
    // Unchanged panels send no signal, so closing a closed panel costs nothing.
    if (complete == m_completeOpen && remove == m_deleteOpen)
        return;
    m_completeOpen = complete;
    m_deleteOpen = remove;
    emit panelsChanged();
}

void Projects::closeCompletePanel()
{
    setPanels(false, m_deleteOpen);
}

void Projects::closeDeletePanel()
{
    setPanels(m_completeOpen, false);
}

// Returns true only when the change was stored and this screen was left; opening the question
// gives false as well.
bool Projects::SetComplete(int mode)
{
    if (mode == 0) {
        if (!m_filesRead)
            return false;
        m_completeNote =
            completed()
                ? tr("Are you sure you want to resume the project (") + m_name + tr(") ?")
                : tr("Are you sure you want to complete the project (") + m_name + tr(") ?");
        // Set directly instead of through setPanels(), which would send no signal for a panel that
        // is already open. The other panel closes, so the two questions are not open together.
        m_completeOpen = true;
        m_deleteOpen = false;
        emit panelsChanged();
        return false;
    }
    // Closed before the checks, so the question is gone also when the change is refused.
    closeCompletePanel();
    // A project whose file could not be read is never written over.
    if (!m_filesRead)
        return false;
    // Worked out once, before the write, as the value, the failure text and the closing message
    // all depend on it. Completing stores the present time, such as 1700000000000, and resuming
    // stores 0.
    const bool completing = !completed();
    const QString value = completing ? QString::number(clock().nowMs()) : QStringLiteral("0");
    if (!store().ChangeMainTaskVal(m_id, QStringLiteral("Done"), value)) {
        prompts().message((completing ? tr("The project could not be completed.")
                                      : tr("The project could not be resumed.")) +
                          QStringLiteral("\r\n") + store().lastError());
        return false;
    }
    // The pop builds the home screen anew; the message box opens over it, so it stays there
    // until the user dismisses it. Nothing of this screen is touched after the pop.
    Navigation& stack = navigation();
    // Fetched before the pop, because prompts() is called on this screen; after the pop only these
    // references and local values are used.
    Prompts& say = prompts();
    stack.pop();
    if (completing)
        say.message(tr("You can change the settings to hide or show completed "
                       "projects through settings window"));
    return true;
}

bool Projects::SetDelete(int mode)
{
    if (mode == 0) {
        if (!m_filesRead)
            return false;
        m_deleteNote = tr("Are you sure you want to delete the project (") + m_name + tr(") ?");
        m_completeOpen = false;
        m_deleteOpen = true;
        emit panelsChanged();
        return false;
    }
    closeDeletePanel();
    if (!m_filesRead)
        return false;
    const DeletionOutcome outcome = undoBar().deleteProject(m_id);
    // A failure with the record still there keeps the screen open. If the record is gone but
    // something else failed, the screen closes all the same and the message follows the pop.
    if (!outcome.ok && !outcome.recordDeleted) {
        // Nothing was deleted: the project stays on its screen.
        prompts().message(outcome.message);
        return false;
    }
    Navigation& stack = navigation();
    Prompts& say = prompts();
    stack.pop();
    if (!outcome.ok)
        say.message(outcome.message);
    return true;
}

void Projects::BackBtn()
{
    navigation().pop();
}

// Returns true when a panel was open and is now closed, and false when there was nothing to close.
bool Projects::closeTopmost()
{
    if (!m_completeOpen && !m_deleteOpen)
        return false;
    setPanels(false, false);
    return true;
}

} // namespace orvanta
