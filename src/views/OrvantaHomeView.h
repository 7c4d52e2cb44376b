#pragma once

#include "views/ScreenLogic.h"

namespace orvanta {

// The home screen, first screen of the stack, named "OrvantaHome". This version sizes the
// screen, reads the hide setting and runs the home menu and the action bar's buttons; the
// project cards come with the project list.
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
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOpenChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
public:
    static inline const QString EmptyHint =
        QStringLiteral("Add new Goal or Project through the plus + button");

    explicit OrvantaHomeView(QObject* parent = nullptr);

    double screenHeight() const;
    void setScreenHeight(double height);
    int paddingSize() const;
    int appHeight() const;
    int spinnerMaxSize() const;
    bool settingHideDone() const;
    bool loading() const;
    QString loadingText() const;
    bool menuOpen() const;
    QString titleText() const;
    QString versionText() const;
    // The about box's text.
    static QString aboutText();

    Q_INVOKABLE void initApp();
    Q_INVOKABLE void AddNewTask();
    Q_INVOKABLE void OpenPopMenu();
    Q_INVOKABLE void ShowSettingsWin();
    Q_INVOKABLE void ShowAbout();
    Q_INVOKABLE void Share();
    Q_INVOKABLE void closeMenu();

signals:
    void sizesChanged();
    void loaded();
    void menuOpenChanged();

private:
    double m_screenHeight = 0;
    bool m_hideDone = false;
    bool m_loading = true;
    QString m_loadingText;
    bool m_menuOpen = false;
};

} // namespace orvanta
