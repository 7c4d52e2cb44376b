#include "Windows/EditProject.h"

#include "AppServices.h"
#include "Navigation.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "views/ProjectListItem.h"

#include <algorithm>

namespace orvanta {

namespace {

// A stored list position read as a whole number; one that the list cannot show stands for
// nothing chosen (the placeholder).
int storedPosition(const QString& text, qsizetype listSize)
{
    const int position = readWholeNumberInt(text);
    return position > 0 && position < listSize ? position : 0;
}

} // namespace

EditProject::EditProject(QObject* parent) : ProjectForm(QStringLiteral("EditProject"), parent) {}

QString EditProject::titleText() const
{
    return tr("Edit project");
}

void EditProject::attached()
{
    ProjectForm::attached();
    addHandler();
}

void EditProject::addHandler()
{
    const QVariantMap data = dataObject();
    if (data.isEmpty())
        return;
    const ProjectListItem item = ProjectListItem::fromMap(data);
    m_main = item.record;
    m_mainStartTime = item.startTime;
    m_mainEndTime = item.endTime;
    m_mainTotaldays = item.totalDays;
    m_mainRemainingdays = item.remainingDays;
    emit mainChanged();
}

void EditProject::initApp()
{
    setTaskName(m_main.Task_Name);
    buildLists(dates::now(clock()));
    const auto yearOf = [this](const QString& text, int kept) {
        const int position = yearPosition(text);
        return position < 0 ? kept : position;
    };
    setPositions(
        storedPosition(m_main.Start_Day, dayArray().size()),
        storedPosition(m_main.Start_Month, monthArray().size()),
        yearOf(m_main.Start_Year, startYear()), storedPosition(m_main.End_Day, dayArray().size()),
        storedPosition(m_main.End_Month, monthArray().size()), yearOf(m_main.End_Year, endYear()));
    setUnlimited(m_main.Unlimited == QLatin1String("true"));
    // The stored dates' result shows in both modes; the unlimited look comes with a tap on
    // an option button.
    DateListchange();
    // A category that the list cannot show is one the project card names "Home", as here.
    const int category = readWholeNumberInt(m_main.Task_Category);
    setCategory(category >= 0 && category < categoryArray().size() ? category : 0);
    if (readWholeNumber(m_main.Budget) > 0)
        setBudget(true, m_main.Budget);
    else
        setBudget(false, QStringLiteral("0"));
}

bool EditProject::cmd_next()
{
    if (!checksPass(dates::now(clock())))
        return false;
    const ProjectRecord edited = recordFromForm(m_main.Task_ID);
    // Look first, so that a project no longer stored is said so instead of being reported
    // as saved, and an unreadable file is never written.
    const QList<ProjectRecord> stored = store().projects();
    if (!store().lastError().isEmpty()) {
        showStoreFailure(tr(SaveFailed));
        return false;
    }
    const bool found = std::any_of(stored.cbegin(), stored.cend(), [&](const ProjectRecord& p) {
        return p.Task_ID == m_main.Task_ID;
    });
    if (!found) {
        setCompletion(tr(ProjectGone), FailedColor);
        return false;
    }
    switch (store().rewriteProject(edited)) {
    case RewriteOutcome::Rewritten:
        navigation().popToFirst();
        return true;
    case RewriteOutcome::NothingToWrite:
        setCompletion(tr(ProjectGone), FailedColor);
        return false;
    case RewriteOutcome::Failed:
        break;
    }
    showStoreFailure(tr(SaveFailed));
    return false;
}

} // namespace orvanta
