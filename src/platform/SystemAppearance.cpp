/*
 * Judges the desktop's look from the application palette, and turns palette change events sent to
 * the application object into changed().
 */
#include "platform/SystemAppearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace orvanta {

DesktopSystemAppearance::DesktopSystemAppearance(QObject* parent) : SystemAppearance(parent)
{
    // The application object must exist before this constructor runs, since the filter is
    // installed on it.
    QCoreApplication::instance()->installEventFilter(this);
}

bool DesktopSystemAppearance::prefersDark() const
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool DesktopSystemAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
        emit changed();
    return SystemAppearance::eventFilter(watched, event);
}

} // namespace orvanta
