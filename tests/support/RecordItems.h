#pragma once

// Records as the screens hand them to each other, and the records the task area's tests and
// scenes store.

#include "data/Records.h"

#include <QString>
#include <QVariantMap>

namespace orvanta::test {

// A list item object holding every field of the record under its stored name.
template <typename Record> QVariantMap fieldsOf(const Record& record)
{
    QVariantMap map;
    for (QStringView name : Record::fieldNames())
        map.insert(name.toString(), record.field(name));
    return map;
}

// A project of category 1 running from 1/3/2024 to 30/6/2024, open and with an end.
inline ProjectRecord springProject(const QString& id, const QString& name, const QString& budget)
{
    return {id,
            name,
            QStringLiteral("1"),
            QStringLiteral("1"),
            QStringLiteral("3"),
            QStringLiteral("2024"),
            QStringLiteral("30"),
            QStringLiteral("6"),
            QStringLiteral("2024"),
            QStringLiteral("0"),
            QStringLiteral("false"),
            budget};
}

// A text note written at the moment its identifier names; attachment "0": no photo.
inline NoteRecord textNote(const QString& id, const QString& task, const QString& text,
                           const QString& attachment = QStringLiteral("0"))
{
    return {id, task, QStringLiteral("txt"), text, id, QStringLiteral("0"), attachment};
}

} // namespace orvanta::test
