#pragma once

#include "PopWins/PopupLogic.h"

#include <QPointer>

namespace orvanta {

class RepeatTimer;

// The advert pop-up: a medium-rectangle advert behind a five-second countdown. In exit mode
// (isExit 0) only cmd_Exit shows and ends the app; opened by the advert timer (isExit 1) only
// cmd_ok shows and closes the pop-up.
class ADSHTML : public orvanta::PopupLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int isExit READ isExit WRITE setIsExit NOTIFY isExitChanged)
    Q_PROPERTY(int numCount READ numCount NOTIFY countdownChanged)
    Q_PROPERTY(QString okLabel READ okLabel NOTIFY countdownChanged)
    Q_PROPERTY(QString exitLabel READ exitLabel NOTIFY countdownChanged)
    Q_PROPERTY(bool okEnabled READ okEnabled NOTIFY countdownChanged)
    Q_PROPERTY(bool exitEnabled READ exitEnabled NOTIFY countdownChanged)
    Q_PROPERTY(bool okVisible READ okVisible NOTIFY isExitChanged)
    Q_PROPERTY(bool exitVisible READ exitVisible NOTIFY isExitChanged)
    Q_PROPERTY(double okWidthShare READ okWidthShare NOTIFY isExitChanged)
    Q_PROPERTY(double exitWidthShare READ exitWidthShare NOTIFY isExitChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    static constexpr int CountdownSeconds = 5;
    // The English texts; shown through tr().
    static constexpr char CloseText[] = QT_TR_NOOP("Close Window");
    static constexpr char ExitText[] = QT_TR_NOOP("Exit");
    static constexpr char LoadingAdText[] = QT_TR_NOOP("Loading advertisement...");
    static inline const QString CloseLabel = QString::fromLatin1(CloseText);
    static inline const QString ExitLabel = QString::fromLatin1(ExitText);
    static inline const QString LoadingText = QString::fromLatin1(LoadingAdText);

    explicit ADSHTML(QObject* parent = nullptr);
    ~ADSHTML() override;

    int isExit() const;
    void setIsExit(int isExit);
    int numCount() const;
    QString okLabel() const;
    QString exitLabel() const;
    bool okEnabled() const;
    bool exitEnabled() const;
    bool okVisible() const;
    bool exitVisible() const;
    double okWidthShare() const;
    double exitWidthShare() const;
    // lb_text
    QString text() const;
    RepeatTimer* myTimer() const;

    Q_INVOKABLE void initApp();
    Q_INVOKABLE void onReceiveAd();
    Q_INVOKABLE void timerHandler();
    // 1 ends the app; anything else closes the pop-up.
    Q_INVOKABLE void ExitWin(int mode);

signals:
    void isExitChanged();
    void countdownChanged();
    void textChanged();

private:
    void stopAdvert();
    // Closes the pop-up (mode 0) or ends the app (mode 1).
    void end(int mode);

    int m_isExit = 1;
    int m_numCount = CountdownSeconds;
    QString m_okLabel;
    QString m_exitLabel;
    bool m_enabled = false;
    QString m_text = tr(LoadingAdText);
    QPointer<RepeatTimer> m_timer;
    QMetaObject::Connection m_adConnection;
};

} // namespace orvanta
