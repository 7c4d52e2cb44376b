#pragma once

#include "PopWins/PopupLogic.h"

namespace orvanta {

// The rating prompt of the first confirmed exit. Both buttons end the app.
class RateWin : public orvanta::PopupLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool Donotshowagain READ doNotShowAgain WRITE setDoNotShowAgain NOTIFY
                   doNotShowAgainChanged)
public:
    using PopupLogic::PopupLogic;

    bool doNotShowAgain() const;
    void setDoNotShowAgain(bool ticked);

    // The rate button: the store page of the app, Rating.txt, quit.
    Q_INVOKABLE void GoToApp();
    // The close button: Rating.txt only when ticked, then quit.
    Q_INVOKABLE void CloseWin();

signals:
    void doNotShowAgainChanged();

private:
    bool m_doNotShowAgain = false;
};

} // namespace orvanta
