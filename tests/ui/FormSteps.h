#pragma once

// Steps shared by the project forms' UI tests and screenshot scenes.

#include "UiHarness.h"
#include "data/Records.h"

#include <QQuickItem>
#include <QVariantMap>

namespace orvanta::test {

// Scrolls the form so that the named control lies in view, as a person would before a tap.
inline bool scrollFormTo(UiHarness& ui, const QString& name)
{
    QQuickItem* flick = ui.item(QStringLiteral("formFlick"));
    QQuickItem* target = ui.item(name);
    if (!flick || !target)
        return false;
    auto* content = flick->property("contentItem").value<QQuickItem*>();
    const double top = target->mapToItem(content, QPointF(0, 0)).y();
    const double maxY =
        std::max(0.0, flick->property("contentHeight").toDouble() - flick->height());
    const double wanted = top - (flick->height() - target->height()) / 2;
    flick->setProperty("contentY", std::clamp(wanted, 0.0, maxY));
    ui.settle();
    return true;
}

// Scrolls to the control and taps it.
inline bool tapInForm(UiHarness& ui, const QString& name)
{
    return scrollFormTo(ui, name) && ui.tap(name);
}

// The project list item object that the project screen hands to the edit form.
inline QVariantMap projectItem(const ProjectRecord& project)
{
    QVariantMap item;
    for (QStringView field : ProjectRecord::fieldNames())
        item.insert(field.toString(), project.field(field));
    return item;
}

} // namespace orvanta::test
