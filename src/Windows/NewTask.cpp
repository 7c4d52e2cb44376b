/*
 * Turns a few rows of typed names into task records under one project. A change of the data object
 * runs addHandler, which copies the project's fields; the setters gather a name and an importance
 * per row. cmd_next then checks the names, builds a record for each used row and hands them to the
 * store in one call. The screen is left once they are stored; until then it stays open with a
 * coloured status text.
 */
#include "Windows/NewTask.h"

#include "AppServices.h"
#include "Navigation.h"
#include "Prompts.h"
#include "data/Clock.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/Records.h"
#include "views/StatusForms.h"

#include <algorithm>

namespace orvanta {

namespace {

const QString CheckFailedColor = status::Refused;
const QString WriteFailedColor = status::Failed;
const QString SuccessColor = status::Success;

bool holdsMarkup(const QString& name)
{
    return name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')) ||
           name.contains(QLatin1Char('='));
}

const char* const RowFocusNames[NewTask::RowCount] = {"jobA_Task_name", "jobB_Task_name",
                                                      "jobC_Task_name", "jobD_Task_name"};

} // namespace

NewTask::NewTask(QObject* parent) : ScreenLogic(QStringLiteral("NewTask"), parent)
{
    connect(this, &ScreenLogic::dataObjectChanged, this, &NewTask::addHandler);
}

QString NewTask::invalidNameMessage(int row)
{
    return tr("Invalid %1.Task name").arg(row + 1);
}

QString NewTask::addedMessage()
{
    return tr("Tasks has been added successfully");
}

QString NewTask::writeFailedMessage()
{
    return tr("[Err] unable to create a new database file! Try again");
}

QStringList NewTask::importanceLevels()
{
    return {tr("High"), tr("Low")};
}

void NewTask::setStageHeight(double height)
{
    if (height == m_stageHeight)
        return;
    m_stageHeight = height;
    emit sizesChanged();
}

int NewTask::paddingSize() const
{
    return static_cast<int>(m_stageHeight / 100);
}

int NewTask::spinnerMaxSize() const
{
    // The floor of 70 holds for heights below 781; a height of 1280 gives 116.
    return std::max(70, static_cast<int>(m_stageHeight / 11));
}

void NewTask::setName(int row, const QString& name)
{
    if (row < 0 || row >= RowCount || m_names[row] == name)
        return;
    m_names[row] = name;
    emit rowsChanged();
}

void NewTask::setImportance(int row, int index)
{
    // A negative index, as a list without a selection gives, leaves the earlier choice in place.
    if (row < 0 || row >= RowCount || index < 0 || m_importance[row] == index)
        return;
    m_importance[row] = index;
    emit rowsChanged();
}

void NewTask::addHandler()
{
    const QVariantMap data = dataObject();
    if (data.isEmpty())
        return;
    m_project.clear();
    for (const char* key :
         {"Task_ID", "Task_Name", "Task_Category", "Start_Day", "Start_Month", "Start_Year",
          "End_Day", "End_Month", "End_Year", "Done", "Unlimited", "Budget"}) {
        // A key missing from the data is stored as an empty string, so the map holds the same
        // twelve keys for every project and nothing of the previous one.
        const QString k = QString::fromLatin1(key);
        m_project.insert(k, data.value(k).toString());
    }
    m_startTime = data.value(QStringLiteral("StartTime")).toDateTime();
    m_endTime = data.value(QStringLiteral("EndTime")).toDateTime();
    m_totalDays = readWholeNumber(data.value(QStringLiteral("Totaldays")).toString());
    m_remainingDays = readWholeNumber(data.value(QStringLiteral("Remainingdays")).toString());
    emit projectChanged();
}

void NewTask::initApp()
{
    setStageHeight(stage().stageHeight());
}

void NewTask::setStatus(const QString& text, const QString& color)
{
    m_statusText = text;
    m_statusColor = color;
    emit statusChanged();
}

bool NewTask::cmd_next()
{
    // Read once, so the identifiers and LastUpdate of the whole batch rest on the same moment.
    const qint64 t = clock().nowMs();

    // Lengths count UTF-16 code units; names are taken exactly as typed.
    if (m_names[0].size() < 2) {
        emit focusRequested(QString::fromLatin1(RowFocusNames[0]));
        setStatus(invalidNameMessage(0), CheckFailedColor);
        return false;
    }
    // Every row is checked before any record is built, so a bad name in the last row keeps the
    // good ones above it from being stored too.
    for (int row = 0; row < RowCount; ++row) {
        if (holdsMarkup(m_names[row])) {
            setStatus(invalidNameMessage(row), CheckFailedColor);
            return false;
        }
    }

    QList<TaskRecord> tasks;
    const QString stamp = QString::number(t);
    for (int row = 0; row < RowCount; ++row) {
        // Only the first row is required. A skipped row still uses up its slot: with rows 0 and 2
        // filled, the identifiers are t and t + 2 * SlotOffsetMs.
        if (row > 0 && m_names[row].isEmpty())
            continue;
        TaskRecord task;
        task.Main_Task_ID = mainTaskId();
        // The offset belongs to the slot, so tasks made together never share an identifier.
        task.Task_ID = QString::number(t + row * SlotOffsetMs);
        task.Task_Name = m_names[row];
        // The index is stored, not the translated word, so the record does not depend on the
        // language of the interface.
        task.Task_Importance = QString::number(m_importance[row]);
        task.LastUpdate = stamp;
        task.Done = QStringLiteral("0");
        task.Progress = QStringLiteral("0");
        task.Expenses = QStringLiteral("0");
        tasks.append(task);
    }

    if (!store().appendTasks(tasks)) {
        setStatus(writeFailedMessage(), WriteFailedColor);
        // The reason too: an unreadable file is not written over, and the user should know why.
        prompts().message(writeFailedMessage() + QStringLiteral("\r\n") + store().lastError());
        // True here tells that the names passed the checks; the failed write is told by the status
        // and the message, and the typed names stay for another try.
        return true;
    }
    setStatus(addedMessage(), SuccessColor);
    navigation().pop();
    return true;
}

void NewTask::BackBtn()
{
    navigation().pop();
}

} // namespace orvanta
