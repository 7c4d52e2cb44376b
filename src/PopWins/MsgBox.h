#pragma once

#include "PopWins/PopupLogic.h"

namespace orvanta {

// The message box: shows one text in lb_title; its OK button closes it, not committed.
class MsgBox : public orvanta::PopupLogic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage)
    Q_PROPERTY(QString titleText READ titleText NOTIFY titleTextChanged)
public:
    using PopupLogic::PopupLogic;

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    QString titleText() const;

    Q_INVOKABLE void CloseWin();

signals:
    void titleTextChanged();

protected:
    void attached() override;

private:
    QString m_message;
    QString m_title;
};

} // namespace orvanta
