#pragma once

#include "views/ScreenLogic.h"

#include <QVariantList>

namespace orvanta {

// Base of a pop-up's logic. A pop-up closes committed, with an optional result, or not
// committed; the application hears of it and runs the pop-up's closing handler.
class PopupLogic : public orvanta::AppPart {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY finished)
public:
    using AppPart::AppPart;
    ~PopupLogic() override;

    bool isOpen() const;

signals:
    // The view closes the pop-up on this.
    void finished(bool committed, const QVariantList& result);

protected:
    void attached() override;
    // Closes the pop-up; a second call is ignored, so a close runs once however often a
    // button is tapped while the pop-up goes away.
    void finish(bool committed, const QVariantList& result = {});
    // For a close that does more than finish() (quitting the app, opening a link): true the
    // first time only, so that a double tap does it once.
    bool beginClose();

private:
    bool m_open = false;
    bool m_closing = false;
};

} // namespace orvanta
