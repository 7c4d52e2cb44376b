/*
 * Derives the day counts of a project from its stored record and converts the result to and from a
 * name-keyed map. The build functions fill the record first, then the dates, then the counts that
 * rest on them; totals arrive through setTotals(). keys() ties each enum key to its name, and
 * value(), toMap() and fromMap() all index it, so the enum and that list must stay in the same
 * order.
 */
#include "views/ProjectListItem.h"

#include "data/Dates.h"
#include "data/Numbers.h"
#include "data/RecordStore.h"

#include <algorithm>
#include <limits>

namespace orvanta {

namespace {

// Holds a 64-bit number to the int range instead of letting it wrap: 3000000000 becomes
// 2147483647.
int toInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

// The record's twelve fields come first, in the stored order.
constexpr int RecordFieldCount = ProjectListItem::StartTime;

} // namespace

ProjectListItem ProjectListItem::build(const ProjectRecord& record, const ProjectTotals& totals,
                                       const QDateTime& now, int appHeight)
{
    dates::ListDates listDates(now);
    ProjectListItem item = build(record, now, appHeight, listDates);
    item.setTotals(totals);
    return item;
}

// The record must be assigned before the counts, since unlimited() reads it, and endTime before
// both counts. The three totals stay 0 until setTotals() is called.
ProjectListItem ProjectListItem::build(const ProjectRecord& record, const QDateTime& now,
                                       int appHeight, dates::ListDates& listDates)
{
    ProjectListItem item;
    item.record = record;
    item.startTime = listDates.fromStored(record.Start_Day, record.Start_Month, record.Start_Year);
    item.endTime = listDates.fromStored(record.End_Day, record.End_Month, record.End_Year);
    item.totalDays = toInt(dates::dayCount(item.startTime, item.endTime));
    item.remainingDays = toInt(dates::remainingDays(item.endTime, now, item.unlimited()));
    item.appHeight = appHeight;
    return item;
}

void ProjectListItem::setTotals(const ProjectTotals& totals)
{
    taskCount = totals.taskCount;
    progressSum = totals.progressSum;
    expensesSum = totals.expensesSum;
}

const QList<QString>& ProjectListItem::keys()
{
    // Built once, on the first call. The names appended after the record's fields must follow the
    // enum from StartTime on; a new key needs its name here and a case in value().
    static const QList<QString> list = [] {
        QList<QString> names;
        for (QStringView field : ProjectRecord::fieldNames())
            names.append(field.toString());
        names << QStringLiteral("StartTime") << QStringLiteral("EndTime")
              << QStringLiteral("Totaldays") << QStringLiteral("Remainingdays")
              << QStringLiteral("NumProgress") << QStringLiteral("AllProgressCount")
              << QStringLiteral("TotalExpenses") << QStringLiteral("AppHeight");
        return names;
    }();
    return list;
}

QVariant ProjectListItem::value(Key key) const
{
    // Keys 0 to 11 are the record's own fields, looked up by name; StartTime is 12, the first
    // value held outside the record.
    if (key < RecordFieldCount)
        return record.field(keys().at(key));
    switch (key) {
    case StartTime:
        return startTime;
    case EndTime:
        return endTime;
    case Totaldays:
        return totalDays;
    case Remainingdays:
        return remainingDays;
    case NumProgress:
        return taskCount;
    case AllProgressCount:
        return progressSum;
    case TotalExpenses:
        return expensesSum;
    case AppHeight:
        return appHeight;
    // KeyCount is no real key and gives an invalid variant.
    default:
        return {};
    }
}

// QVariantMap sorts by name, so the enum's order is lost in the map and readers must look values
// up by key.
QVariantMap ProjectListItem::toMap() const
{
    QVariantMap map;
    for (int key = 0; key < KeyCount; ++key)
        map.insert(keys().at(key), value(Key(key)));
    return map;
}

// Takes the dates and counts as the map holds them; nothing is worked out again from the record,
// so the day counts are as old as the map.
ProjectListItem ProjectListItem::fromMap(const QVariantMap& map)
{
    ProjectListItem item;
    for (int key = 0; key < RecordFieldCount; ++key)
        item.record.setField(keys().at(key), map.value(keys().at(key)).toString());
    // toLongLong() gives 0 for a missing or non-numeric value. The two sums stay 64-bit, while the
    // other numbers are clamped to int.
    const auto number = [&map](Key key) { return map.value(keys().at(key)).toLongLong(); };
    item.startTime = map.value(keys().at(StartTime)).toDateTime();
    item.endTime = map.value(keys().at(EndTime)).toDateTime();
    item.totalDays = toInt(number(Totaldays));
    item.remainingDays = toInt(number(Remainingdays));
    item.taskCount = toInt(number(NumProgress));
    item.progressSum = number(AllProgressCount);
    item.expensesSum = number(TotalExpenses);
    item.appHeight = toInt(number(AppHeight));
    return item;
}

bool ProjectListItem::unlimited() const
{
    // The match is exact and case-sensitive: "True" or an empty text counts as limited.
    return record.Unlimited == u"true";
}

qint64 ProjectListItem::doneMs() const
{
    return readWholeNumber(record.Done);
}

QVariantMap projectListItem(const ProjectRecord& record, const ProjectTotals& totals,
                            const QDateTime& now, int appHeight)
{
    return ProjectListItem::build(record, totals, now, appHeight).toMap();
}

} // namespace orvanta
