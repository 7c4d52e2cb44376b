#include "views/OrvantaHomeView.h"

#include "AppSettings.h"
#include "Orvanta.h"
#include "data/RecordStore.h"

namespace orvanta {

OrvantaHomeView::OrvantaHomeView(QObject* parent) : ScreenLogic(Orvanta::HomeName, parent) {}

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
    return QStringLiteral("Version ") + AppSettings::AppVersion;
}

QString OrvantaHomeView::aboutText()
{
    return AppSettings::AppName + QStringLiteral(" Version ") + AppSettings::AppVersion +
           QStringLiteral("\r\nGoal planning and project management, offline.");
}

void OrvantaHomeView::initApp()
{
    m_menuOpen = false;
    emit menuOpenChanged();
    m_loading = true;
    m_loadingText.clear();
    emit loaded();

    // At the first launch this read creates Settings.dat with its defaults.
    m_hideDone = store().settingOn(QStringLiteral("HideProjects"));

    // The project cards are listed by the project list; until then an empty file shows the
    // hint.
    m_loading = false;
    if (store().rowsOf(RecordStore::ProjectsFile).isEmpty())
        m_loadingText = EmptyHint;
    emit loaded();
}

void OrvantaHomeView::AddNewTask()
{
    app()->pushScreen(QStringLiteral("NewProject"));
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
    app()->pushScreen(QStringLiteral("Settings"));
}

void OrvantaHomeView::ShowAbout()
{
    closeMenu();
    app()->MsgBox_Open(aboutText());
}

void OrvantaHomeView::Share()
{
    app()->pushScreen(QStringLiteral("OurApps"));
}

} // namespace orvanta
