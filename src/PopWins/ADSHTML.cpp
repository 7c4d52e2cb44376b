/*
 * Runs an advert pop-up whose buttons stay disabled during a countdown. initApp requests the
 * advert and starts the timer, each tick renews the labels, and the last one enables the buttons.
 * ExitWin, or an advert that cannot be shown, leads to end, which takes the advert down and then
 * quits the application or merely finishes the pop-up.
 */
#include "PopWins/ADSHTML.h"

#include "AppServices.h"
#include "platform/AdClient.h"
#include "platform/RepeatTimer.h"
#include "platform/SystemLinks.h"

namespace orvanta {

ADSHTML::ADSHTML(QObject* parent) : PopupLogic(parent) {}

ADSHTML::~ADSHTML()
{
    // Gone with its window: the advert must not stay on the screen.
    if (m_timer || m_adConnection)
        stopAdvert();
}

int ADSHTML::isExit() const
{
    return m_isExit;
}

void ADSHTML::setIsExit(int isExit)
{
    if (m_isExit == isExit)
        return;
    m_isExit = isExit;
    emit isExitChanged();
}

int ADSHTML::numCount() const
{
    return m_numCount;
}

QString ADSHTML::okLabel() const
{
    return m_okLabel;
}

QString ADSHTML::exitLabel() const
{
    return m_exitLabel;
}

bool ADSHTML::okEnabled() const
{
    return m_enabled;
}

bool ADSHTML::exitEnabled() const
{
    return m_enabled;
}

bool ADSHTML::okVisible() const
{
    return m_isExit != 0;
}

bool ADSHTML::exitVisible() const
{
    return m_isExit == 0;
}

double ADSHTML::okWidthShare() const
{
    return okVisible() ? 0.5 : 0.0;
}

double ADSHTML::exitWidthShare() const
{
    return exitVisible() ? 0.5 : 0.0;
}

QString ADSHTML::text() const
{
    return m_text;
}

RepeatTimer* ADSHTML::myTimer() const
{
    return m_timer;
}

void ADSHTML::initApp()
{
    m_enabled = false;
    m_numCount = CountdownSeconds;
    m_okLabel = m_exitLabel = QString::number(m_numCount);
    emit countdownChanged();

    delete m_timer;
    m_timer = new RepeatTimer(services()->timings.countdownTickMs, m_numCount, this);
    m_timer->setObjectName(QStringLiteral("myTimer"));
    AdClient& ads = *services()->ads;
    // Connected before the advert is requested, so that one reported during showMediumRectangle is
    // not missed.
    m_adConnection = connect(&ads, &AdClient::adReceived, this, &ADSHTML::onReceiveAd);
    connect(m_timer, &RepeatTimer::tick, this, &ADSHTML::timerHandler);
    // An isExit of 0 gives mode 1, which quits; another value gives mode 0, which only closes.
    // ExitWin would refuse here, as the buttons are still disabled.
    if (!ads.showMediumRectangle()) {
        // A confirmed exit always ends the app, even when no advert can be shown.
        end(m_isExit == 0 ? 1 : 0);
        return;
    }
    m_timer->start();
}

void ADSHTML::onReceiveAd()
{
    if (m_text.isEmpty())
        return;
    m_text.clear();
    emit textChanged();
}

void ADSHTML::timerHandler()
{
    --m_numCount;
    m_okLabel = m_exitLabel = QString::number(m_numCount);
    // Counting from 3, for example, the labels show 3, 2 and 1; the third tick brings the texts in
    // place of a 0 and enables both buttons.
    if (m_numCount < 1) {
        m_okLabel = tr(CloseText);
        m_exitLabel = tr(ExitText);
        m_enabled = true;
    }
    emit countdownChanged();
}

void ADSHTML::ExitWin(int mode)
{
    // Refused while the countdown runs: the buttons are greyed out then.
    if (m_enabled)
        end(mode);
}

void ADSHTML::end(int mode)
{
    // A second tap while the pop-up closes (or the app quits) is ignored.
    if (!beginClose())
        return;
    stopAdvert();
    if (mode == 1)
        platform().links().quit();
    else
        finish(false);
}

void ADSHTML::stopAdvert()
{
    disconnect(m_adConnection);
    m_adConnection = {};
    // The destructor comes here too. When app() gives nothing, the ad client is not asked, but the
    // timer is still stopped.
    if (app())
        services()->ads->removeAd();
    if (m_timer) {
        m_timer->stop();
        delete m_timer;
    }
}

} // namespace orvanta
