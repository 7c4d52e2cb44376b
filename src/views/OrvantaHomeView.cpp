#include "views/OrvantaHomeView.h"

#include "AppServices.h"
#include "AppSettings.h"
#include "Navigation.h"
#include "Prompts.h"
#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/RowText.h"

#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

namespace orvanta {

OrvantaHomeView::OrvantaHomeView(QObject* parent) : ScreenLogic(Navigation::HomeName, parent) {}

double OrvantaHomeView::screenHeight() const
{
    return m_screenHeight;
}

void OrvantaHomeView::setScreenHeight(double height)
{
    if (height == m_screenHeight)
        return;
    m_screenHeight = height;
    emit sizesChanged();
    // The stack gives the screen its size after the build; the cards follow it.
    if (m_built)
        m_projects.setAppHeight(appHeight());
}

int OrvantaHomeView::paddingSize() const
{
    return static_cast<int>(m_screenHeight / 100);
}

int OrvantaHomeView::appHeight() const
{
    return static_cast<int>(m_screenHeight);
}

int OrvantaHomeView::spinnerMaxSize() const
{
    return static_cast<int>(m_screenHeight / 10);
}

bool OrvantaHomeView::settingHideDone() const
{
    return m_hideDone;
}

bool OrvantaHomeView::loading() const
{
    return m_loading;
}

QString OrvantaHomeView::loadingText() const
{
    return m_loadingText;
}

bool OrvantaHomeView::listShown() const
{
    return m_listShown;
}

QString OrvantaHomeView::loadError() const
{
    return m_loadError;
}

ProjectListModel* OrvantaHomeView::taskArray()
{
    return &m_projects;
}

bool OrvantaHomeView::menuOpen() const
{
    return m_menuOpen;
}

QString OrvantaHomeView::titleText() const
{
    return AppSettings::AppName;
}

QString OrvantaHomeView::versionText() const
{
    return tr("Version %1").arg(AppSettings::AppVersion);
}

QString OrvantaHomeView::aboutText()
{
    return AppSettings::AppName + QStringLiteral(" Version ") + AppSettings::AppVersion +
           QStringLiteral("\r\n") + tr("Goal planning and project management, offline.");
}

void OrvantaHomeView::reportUnreadable(const QString& reason)
{
    if (m_loadError.isEmpty())
        m_loadError = reason;
}

void OrvantaHomeView::initApp()
{
    m_menuOpen = false;
    emit menuOpenChanged();
    m_loading = true;
    m_listShown = false;
    m_loadingText.clear();
    m_loadError.clear();
    m_projects.clear();
    emit loaded();

    // At the first launch this read creates Settings.dat with its defaults. A Settings.dat
    // that cannot be read lists every project, and says why.
    m_hideDone = store().settingOn(QStringLiteral("HideProjects"));
    reportUnreadable(store().lastError());

    const int length = LoadTaskData();
    m_loading = false;
    m_built = true;
    // A file that cannot be read is never shown as an empty list: the reason instead.
    if (length == 0 && m_loadError.isEmpty())
        m_loadingText = tr(EmptyHintSource);
    emit loaded();
    // Opened once the build is over, so that the box lies over this screen and not over the
    // one it replaces.
    if (!m_loadError.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, reason = m_loadError] { prompts().message(reason); },
            Qt::QueuedConnection);
    }
}

int OrvantaHomeView::LoadTaskData()
{
    // The tasks file is summed on a worker thread while this one reads the projects and
    // builds their items; its outcome is taken below, where it was read before, and waited
    // for on every way out, so no read outlives the load.
    QFuture<RecordStore::TotalsRead> pendingTotals =
        QtConcurrent::run(&RecordStore::readTotals, store().pathOf(RecordStore::TasksFile));
    const auto finishTotals = qScopeGuard([&pendingTotals] { pendingTotals.waitForFinished(); });

    const QString text = store().ReadDataFile(RecordStore::ProjectsFile);
    if (!store().lastError().isEmpty()) {
        reportUnreadable(store().lastError());
        return 0;
    }
    if (rowtext::holdsNoRows(text))
        return 0;
    QList<ProjectRecord> records;
    const ProjectRowReader reader;
    rowtext::forEachRow(text, [&](QStringView row) { records.append(reader.read(row)); });
    if (records.isEmpty())
        return 0;

    // One "now" for the whole list, so that every card is counted from the same moment.
    const QDateTime now = dates::now(clock());
    dates::ListDates listDates(now);
    QList<ProjectListItem> items;
    items.reserve(records.size());
    for (const ProjectRecord& record : std::as_const(records)) {
        if (m_hideDone && readWholeNumber(record.Done) != 0)
            continue;
        items.append(ProjectListItem::build(record, now, appHeight(), listDates));
    }

    // Every project's task totals in one pass over subtaskdata.dat.
    const QHash<QString, ProjectTotals> totals = store().acceptTotals(pendingTotals.result());
    if (!store().lastError().isEmpty()) {
        reportUnreadable(store().lastError());
        return 0;
    }
    if (items.isEmpty())
        return 0;
    for (ProjectListItem& item : items)
        item.setTotals(totals.value(item.record.Task_ID));
    m_projects.setItems(std::move(items));
    m_listShown = true;
    return int(text.size());
}

void OrvantaHomeView::MainListDisplay(int row)
{
    if (row < 0 || row >= m_projects.count())
        return;
    navigation().push(QStringLiteral("Projects"), m_projects.get(row));
}

void OrvantaHomeView::AddNewTask()
{
    navigation().push(QStringLiteral("NewProject"));
}

void OrvantaHomeView::OpenPopMenu()
{
    m_menuOpen = !m_menuOpen;
    emit menuOpenChanged();
}

void OrvantaHomeView::closeMenu()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    emit menuOpenChanged();
}

void OrvantaHomeView::ShowSettingsWin()
{
    closeMenu();
    navigation().push(QStringLiteral("Settings"));
}

void OrvantaHomeView::ShowAbout()
{
    closeMenu();
    prompts().message(aboutText());
}

void OrvantaHomeView::ShowSearch()
{
    closeMenu();
    navigation().push(QStringLiteral("Search"));
}

void OrvantaHomeView::Share()
{
    navigation().push(QStringLiteral("OurApps"));
}

bool OrvantaHomeView::closeTopmost()
{
    if (!m_menuOpen)
        return false;
    closeMenu();
    return true;
}

} // namespace orvanta
