/*
 * Opens the new project form with its lists and dates, then on confirmation checks it, stores one
 * record and leaves the screen.
 */
#include "Windows/NewProject.h"

#include "AppServices.h"
#include "Navigation.h"
#include "data/Clock.h"
#include "data/Dates.h"
#include "data/RecordStore.h"

namespace orvanta {

NewProject::NewProject(QObject* parent) : ProjectForm(QStringLiteral("NewProject"), parent) {}

QString NewProject::titleText() const
{
    return tr("New project");
}

void NewProject::initApp()
{
    const QDateTime now = dates::now(clock());
    buildLists(now);
    setOpeningDates(now);
}

bool NewProject::cmd_next()
{
    // The time is read afresh, so a form left open past midnight is checked against the present
    // day.
    if (!checksPass(dates::now(clock())))
        return false;
    // The identifier is the moment of storing, taken after the checks.
    const QString taskId = QString::number(clock().nowMs());
    if (!store().appendProject(recordFromForm(taskId))) {
        showStoreFailure(tr(WriteFailed));
        return false;
    }
    setCompletion(tr(Added), SuccessColor);
    navigation().pop();
    return true;
}

} // namespace orvanta
