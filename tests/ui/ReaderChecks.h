#pragma once

// What a screen reader is told of the app's items, read in the process through the same
// accessible interfaces that the accessibility bus reads.

#include "UiHarness.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace orvanta::test {

// A running busy indicator or a progress bar that cannot tell how far its work is: a busy
// progress bar of that name, shown where it is drawn inside the window, and within the
// window's tree. Empty when so, else what is wrong.
inline QString busyAsToldToAReader(UiHarness& ui, QQuickItem* indicator, const QString& name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(indicator);
    if (!face)
        return QStringLiteral("no interface");
    const QAccessible::State state = face->state();
    const QRect window(ui.window()->mapToGlobal(QPoint(0, 0)), ui.window()->size());
    if (face->role() != QAccessible::ProgressBar || face->text(QAccessible::Name) != name)
        return QStringLiteral("role %1, name %2")
            .arg(face->role())
            .arg(face->text(QAccessible::Name));
    if (state.invisible || state.offscreen || !state.busy)
        return QStringLiteral("invisible %1, off the screen %2, busy %3")
            .arg(state.invisible)
            .arg(state.offscreen)
            .arg(state.busy);
    if (face->rect().isEmpty() || !window.contains(face->rect()))
        return QStringLiteral("placed at %1,%2 %3x%4")
            .arg(face->rect().x())
            .arg(face->rect().y())
            .arg(face->rect().width())
            .arg(face->rect().height());
    for (QAccessibleInterface* above = face->parent(); above; above = above->parent()) {
        if (above->object() == ui.window())
            return {};
    }
    return QStringLiteral("not in the window's tree");
}

} // namespace orvanta::test
