#pragma once

#include "PopWins/PopupLogic.h"

namespace orvanta {

// The exit prompt: always closes committed, with [code]: 99 to leave, 0 to stay.
class AskToExit : public orvanta::PopupLogic {
    Q_OBJECT
    QML_ELEMENT
public:
    enum Code { StayCode = 0, LeaveCode = 99 };
    Q_ENUM(Code)

    using PopupLogic::PopupLogic;

    Q_INVOKABLE void CloseWin(int code);
};

} // namespace orvanta
