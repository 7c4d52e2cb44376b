/*
 * Reports the input method's keyboard rectangle, read afresh at each query; both of its signals
 * lead to changed(), since the result depends on visibility as well as on geometry.
 */
#include "platform/KeyboardArea.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace orvanta {

InputMethodKeyboardArea::InputMethodKeyboardArea(QObject* parent) : KeyboardArea(parent)
{
    QInputMethod* method = QGuiApplication::inputMethod();
    connect(method, &QInputMethod::keyboardRectangleChanged, this, &KeyboardArea::changed);
    connect(method, &QInputMethod::visibleChanged, this, &KeyboardArea::changed);
}

QRectF InputMethodKeyboardArea::rectangle() const
{
    const QInputMethod* method = QGuiApplication::inputMethod();
    return method->isVisible() ? method->keyboardRectangle() : QRectF();
}

} // namespace orvanta
