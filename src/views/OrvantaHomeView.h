#pragma once

#include "views/ProjectListModel.h"
#include "views/ScreenLogic.h"

namespace orvanta {

// The home screen, first screen of the stack, named "OrvantaHome": lists the projects of
// taskdata.dat as cards, with their day counts and their tasks' totals; runs the home menu
// and the buttons of the action bar and of the screen's foot.
class OrvantaHomeView : public orvanta::ScreenLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY sizesChanged)
    Q_PROPERTY(int paddingSize READ paddingSize NOTIFY sizesChanged)
    Q_PROPERTY(int AppHeight READ appHeight NOTIFY sizesChanged)
    Q_PROPERTY(int SpinnerMaxSize READ spinnerMaxSize NOTIFY sizesChanged)
    Q_PROPERTY(bool Setting_HideDone READ settingHideDone NOTIFY loaded)
    Q_PROPERTY(bool loading READ loading NOTIFY loaded)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY loaded)
    Q_PROPERTY(bool listShown READ listShown NOTIFY loaded)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loaded)
    Q_PROPERTY(orvanta::ProjectListModel* Task_Array READ taskArray CONSTANT)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOpenChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
public:
    static constexpr const char* EmptyHintSource =
        QT_TR_NOOP("Add new Goal or Project through the plus + button");
    static inline const QString EmptyHint = QString::fromLatin1(EmptyHintSource);

    explicit OrvantaHomeView(QObject* parent = nullptr);

    double screenHeight() const;
    void setScreenHeight(double height);
    int paddingSize() const;
    int appHeight() const;
    int spinnerMaxSize() const;
    bool settingHideDone() const;
    bool loading() const;
    QString loadingText() const;
    // Whether MainList is in MainBorder (projects were listed).
    bool listShown() const;
    // Why a file could not be read in the last build; empty when every read succeeded.
    QString loadError() const;
    ProjectListModel* taskArray();
    bool menuOpen() const;
    QString titleText() const;
    QString versionText() const;
    // The about box's text.
    static QString aboutText();

    Q_INVOKABLE void initApp();
    // Fills Task_Array: 0 when nothing was listed, else the length of taskdata.dat's text.
    Q_INVOKABLE int LoadTaskData();
    // The list's selection changed to row (-1: none): opens that project's screen.
    Q_INVOKABLE void MainListDisplay(int row);
    Q_INVOKABLE void AddNewTask();
    Q_INVOKABLE void OpenPopMenu();
    Q_INVOKABLE void ShowSettingsWin();
    Q_INVOKABLE void ShowAbout();
    Q_INVOKABLE void Share();
    Q_INVOKABLE void ShowSearch();
    Q_INVOKABLE void closeMenu();
    // The back key closes the menu first.
    bool closeTopmost() override;

signals:
    void sizesChanged();
    void loaded();
    void menuOpenChanged();

private:
    void reportUnreadable(const QString& reason);

    double m_screenHeight = 0;
    bool m_hideDone = false;
    bool m_loading = true;
    bool m_listShown = false;
    bool m_built = false;
    QString m_loadingText;
    QString m_loadError;
    bool m_menuOpen = false;
    ProjectListModel m_projects;
};

} // namespace orvanta
