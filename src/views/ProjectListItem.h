#pragma once

#include "data/Records.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace orvanta {

struct ProjectTotals;
namespace dates {
class ListDates;
}

// The project list item object: one project record with its day counts and its tasks'
// totals. The home screen lists these, its card draws one, and the project screen and the
// forms it opens receive one as their data object (toMap()).
struct ProjectListItem {
    // The keys of the object, in this order; also the roles of the home screen's list.
    enum Key {
        Task_ID,
        Task_Name,
        Task_Category,
        Start_Day,
        Start_Month,
        Start_Year,
        End_Day,
        End_Month,
        End_Year,
        Done,
        Unlimited,
        Budget,
        StartTime,
        EndTime,
        Totaldays,
        Remainingdays,
        NumProgress,
        AllProgressCount,
        TotalExpenses,
        AppHeight,
        KeyCount
    };

    ProjectRecord record;
    QDateTime startTime;
    QDateTime endTime;
    int totalDays = 0;
    int remainingDays = 0;
    int taskCount = 0;      // NumProgress
    qint64 progressSum = 0; // AllProgressCount
    qint64 expensesSum = 0; // TotalExpenses
    int appHeight = 0;

    // The item of one project: dates at now's hour and minute, the day counts from now, the
    // totals of its tasks, and the height of the screen that lists it.
    static ProjectListItem build(const ProjectRecord& record, const ProjectTotals& totals,
                                 const QDateTime& now, int appHeight);
    // The same for one item of a list whose dates come from listDates (made from the same
    // now); its totals are set apart, once they are summed.
    static ProjectListItem build(const ProjectRecord& record, const QDateTime& now, int appHeight,
                                 dates::ListDates& listDates);
    void setTotals(const ProjectTotals& totals);
    // Read back from a map that toMap() gave (or QML handed on); missing keys read as empty
    // texts, invalid dates and 0.
    static ProjectListItem fromMap(const QVariantMap& map);

    static const QList<QString>& keys();
    QVariant value(Key key) const;
    QVariantMap toMap() const;

    bool unlimited() const;
    // Done read as a number: above 0 is the completion time.
    qint64 doneMs() const;
};

// The project list item object as a map, the form every screen hands on.
QVariantMap projectListItem(const ProjectRecord& record, const ProjectTotals& totals,
                            const QDateTime& now, int appHeight);

} // namespace orvanta
