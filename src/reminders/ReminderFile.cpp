/*
 * Keeps the reminder settings and the ids already posted on a day as rows of text in a record
 * store. toText() writes one settings row, then one row for each posted id; fromText() tells the
 * two kinds apart by their fields and skips what it cannot use. read() and write() join these to
 * the store and pass its error on.
 */
#include "reminders/ReminderFile.h"

#include "data/Numbers.h"
#include "data/RecordStore.h"
#include "data/RowText.h"

#include <QStringList>

#include <algorithm>

namespace orvanta::reminders::reminderfile {

namespace {

constexpr QStringView TimeForm = u"HH:mm";

// Numbers other than the three known spans and repeats are dropped; the result is ascending,
// whatever the order in the text.
QList<int> spansFrom(QStringView text)
{
    QList<int> spans;
    for (QStringView part : text.split(u',')) {
        const int span = readWholeNumberInt(part);
        if ((span == SpanDay || span == SpanThreeDays || span == SpanWeek) && !spans.contains(span))
            spans.append(span);
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

} // namespace

QString toText(const ReminderFileData& data)
{
    QString text;
    QString row = rowtext::RowStart.toString();
    rowtext::appendField(row, u"Enabled", data.settings.enabled ? u"1" : u"0");
    rowtext::appendField(row, u"Time", data.settings.time.toString(TimeForm));
    QStringList spans;
    for (int span : data.settings.spans)
        spans.append(QString::number(span));
    rowtext::appendField(row, u"Spans", spans.join(u','));
    row += rowtext::RowEnd;
    text += row;
    text += rowtext::Separator;
    QStringList posted(data.posted.begin(), data.posted.end());
    // Sorted so that the same ids give the same text, whatever order the container yields.
    posted.sort();
    for (const QString& id : posted) {
        QString entry = rowtext::RowStart.toString();
        rowtext::appendField(entry, u"Posted", id);
        // The day is repeated in each row; with no ids posted it is not written at all.
        rowtext::appendField(entry, u"Day", data.postedDay.toString(Qt::ISODate));
        entry += rowtext::RowEnd;
        text += entry;
        text += rowtext::Separator;
    }
    return text;
}

ReminderFileData fromText(const QString& text)
{
    ReminderFileData data;
    bool settingsSeen = false;
    rowtext::forEachRow(text, [&](QStringView row) {
        if (!rowtext::rawValue(u"Posted", row).isNull()) {
            const QDate day = QDate::fromString(rowtext::getValString(u"Day", row), Qt::ISODate);
            const QString id = rowtext::getValString(u"Posted", row);
            if (!day.isValid() || id.isEmpty())
                return;
            // Only the latest day counts: a project is reminded at most once on it.
            if (!data.postedDay.isValid() || day > data.postedDay) {
                data.postedDay = day;
                data.posted.clear();
            }
            // With rows for 1 May, 2 May and 1 May again, the second clears the first id and the
            // third fails this check, leaving only the id of 2 May.
            if (day == data.postedDay)
                data.posted.insert(id);
            return;
        }
        // The first row with Enabled wins; later ones are ignored.
        if (settingsSeen || rowtext::rawValue(u"Enabled", row).isNull())
            return;
        settingsSeen = true;
        data.settings.enabled = rowtext::getValString(u"Enabled", row) == u"1";
        const QTime time = QTime::fromString(rowtext::getValString(u"Time", row), TimeForm);
        // An unreadable time leaves the default standing.
        if (time.isValid())
            data.settings.time = time;
        // Without the field the default spans stay; a field holding only unknown numbers gives an
        // empty list.
        if (!rowtext::rawValue(u"Spans", row).isNull())
            data.settings.spans = spansFrom(rowtext::getValString(u"Spans", row));
    });
    return data;
}

bool read(RecordStore& store, ReminderFileData* out, QString* error)
{
    const QString text = store.ReadDataFile(FileName);
    // Checked before out is touched, so a failed read leaves the caller's data as it was.
    if (store.lastReadFailed()) {
        *error = store.lastError();
        return false;
    }
    *out = fromText(text);
    return true;
}

bool write(RecordStore& store, const ReminderFileData& data, QString* error)
{
    // The text is built from data alone, so data must carry the posted ids even when only the
    // settings changed.
    if (!store.rewriteFile(FileName, toText(data))) {
        *error = store.lastError();
        return false;
    }
    return true;
}

} // namespace orvanta::reminders::reminderfile
