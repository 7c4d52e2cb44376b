#include "data/Records.h"

#include "data/Numbers.h"
#include "data/RowText.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace orvanta {

namespace {

template <typename R> struct Field {
    QStringView name;
    QString R::*member;
};

// The names are views of the tables' string literals, so the list stays valid for the whole run.
template <typename R, std::size_t N> QList<QStringView> namesOf(const Field<R> (&fields)[N])
{
    QList<QStringView> names;
    names.reserve(qsizetype(N));
    for (const auto& f : fields)
        names.append(f.name);
    return names;
}

// Each field is searched from the start of the row, so the order in the row does not matter and
// the first of two equal names wins. A field outside the table is not kept, and is gone once the
// record is written back.
template <typename R, std::size_t N> R readRow(const Field<R> (&fields)[N], QStringView row)
{
    R record;
    for (const auto& f : fields)
        record.*(f.member) = rowtext::getValString(f.name, row);
    return record;
}

template <typename R, std::size_t N> QString buildRow(const Field<R> (&fields)[N], const R& record)
{
    QString row;
    qsizetype size = rowtext::RowStart.size() + rowtext::RowEnd.size();
    // The 4 counts "<", "==" and ">": Done with the value 1 gives 4 + 4 + 1 = 9 for "<Done==1>".
    // Encoding can lengthen a value beyond this; the row then simply grows.
    for (const auto& f : fields)
        size += f.name.size() + 4 + (record.*(f.member)).size();
    row.reserve(size);
    row += rowtext::RowStart;
    for (const auto& f : fields)
        rowtext::appendField(row, f.name, record.*(f.member));
    row += rowtext::RowEnd;
    return row;
}

// An unknown name and a field with an empty value give the same result, so a caller cannot tell
// them apart here.
template <typename R, std::size_t N>
QString fieldOf(const Field<R> (&fields)[N], const R& record, QStringView name)
{
    for (const auto& f : fields) {
        if (f.name == name)
            return record.*(f.member);
    }
    return {};
}

// Takes the value unencoded; buildRow encodes it later, so encoding it beforehand would do so
// twice.
template <typename R, std::size_t N>
bool setFieldOf(const Field<R> (&fields)[N], R& record, QStringView name, const QString& value)
{
    for (const auto& f : fields) {
        if (f.name == name) {
            record.*(f.member) = value;
            return true;
        }
    }
    return false;
}

using P = ProjectRecord;
// Reordering these entries changes the rows written, and with them the order that ProjectRowReader
// tries first; rows stored in another order still read correctly.
const Field<P> ProjectFields[] = {
    {u"Task_ID", &P::Task_ID},
    {u"Task_Name", &P::Task_Name},
    {u"Task_Category", &P::Task_Category},
    {u"Start_Day", &P::Start_Day},
    {u"Start_Month", &P::Start_Month},
    {u"Start_Year", &P::Start_Year},
    {u"End_Day", &P::End_Day},
    {u"End_Month", &P::End_Month},
    {u"End_Year", &P::End_Year},
    {u"Done", &P::Done},
    {u"Unlimited", &P::Unlimited},
    {u"Budget", &P::Budget},
};

using T = TaskRecord;
const Field<T> TaskFields[] = {
    {u"Main_Task_ID", &T::Main_Task_ID}, {u"Task_ID", &T::Task_ID},
    {u"Task_Name", &T::Task_Name},       {u"Task_Importance", &T::Task_Importance},
    {u"LastUpdate", &T::LastUpdate},     {u"Done", &T::Done},
    {u"Progress", &T::Progress},         {u"Expenses", &T::Expenses},
};

using N = NoteRecord;
const Field<N> NoteFields[] = {
    {u"Note_ID", &N::Note_ID},       {u"Task_ID", &N::Task_ID},     {u"Note_Type", &N::Note_Type},
    {u"Note_Text", &N::Note_Text},   {u"Note_Time", &N::Note_Time}, {u"Note_Done", &N::Note_Done},
    {u"Attachment", &N::Attachment},
};

using S = SettingsRecord;
const Field<S> SettingsFields[] = {
    {u"HideProjects", &S::HideProjects},
    {u"HideJobs", &S::HideJobs},
    {u"BackUp", &S::BackUp},
};

using D = DeletionRecord;
const Field<D> DeletionFields[] = {
    {u"Kind", &D::Kind},
    {u"Task_ID", &D::Task_ID},
};

constexpr QStringView FontSizeField = u"fontsize";

} // namespace

const QList<QStringView>& ProjectRecord::fieldNames()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const QList<QStringView> names = namesOf(ProjectFields);
    return names;
}
ProjectRecord ProjectRecord::fromRow(QStringView row)
{
    return readRow(ProjectFields, row);
}
QString ProjectRecord::toRow() const
{
    return buildRow(ProjectFields, *this);
}
QString ProjectRecord::field(QStringView name) const
{
    return fieldOf(ProjectFields, *this, name);
}
bool ProjectRecord::setField(QStringView name, const QString& value)
{
    return setFieldOf(ProjectFields, *this, name, value);
}

const QList<QStringView>& TaskRecord::fieldNames()
{
    static const QList<QStringView> names = namesOf(TaskFields);
    return names;
}
TaskRecord TaskRecord::fromRow(QStringView row)
{
    return readRow(TaskFields, row);
}
QString TaskRecord::toRow() const
{
    return buildRow(TaskFields, *this);
}
QString TaskRecord::field(QStringView name) const
{
    return fieldOf(TaskFields, *this, name);
}
bool TaskRecord::setField(QStringView name, const QString& value)
{
    return setFieldOf(TaskFields, *this, name, value);
}

const QList<QStringView>& NoteRecord::fieldNames()
{
    static const QList<QStringView> names = namesOf(NoteFields);
    return names;
}
NoteRecord NoteRecord::fromRow(QStringView row)
{
    return readRow(NoteFields, row);
}
QString NoteRecord::toRow() const
{
    return buildRow(NoteFields, *this);
}
QString NoteRecord::field(QStringView name) const
{
    return fieldOf(NoteFields, *this, name);
}
bool NoteRecord::setField(QStringView name, const QString& value)
{
    return setFieldOf(NoteFields, *this, name, value);
}
QString NoteRecord::photoBaseName() const
{
    return photoBaseNameOf(Attachment);
}

DeletionRecord DeletionRecord::fromRow(QStringView row)
{
    return readRow(DeletionFields, row);
}
QString DeletionRecord::toRow() const
{
    return buildRow(DeletionFields, *this);
}

const QList<QStringView>& SettingsRecord::fieldNames()
{
    static const QList<QStringView> names = namesOf(SettingsFields);
    return names;
}
SettingsRecord SettingsRecord::fromRow(QStringView row)
{
    return readRow(SettingsFields, row);
}
QString SettingsRecord::toRow() const
{
    return buildRow(SettingsFields, *this);
}

FontRecord FontRecord::fromRow(QStringView row)
{
    // this_getValString passes over a value that a line break interrupts and takes a later
    // occurrence that is whole.
    return FontRecord{readWholeNumberInt(rowtext::this_getValString(FontSizeField, row))};
}
QString FontRecord::toRow() const
{
    QString row = rowtext::RowStart.toString();
    rowtext::appendField(row, FontSizeField, QString::number(fontsize));
    row += rowtext::RowEnd;
    return row;
}

QString photoBaseNameOf(QStringView attachment)
{
    // Only digits: nothing else may reach a file name.
    if (!isDecimalDigits(attachment) || readWholeNumber(attachment) <= 0)
        return {};
    // The text itself is returned, not the number printed anew, so leading zeros stay part of the
    // file name.
    return attachment.toString();
}

bool isAcceptableAttachment(QStringView attachment, QStringView noteId, QString* reason)
{
    if (attachment.isEmpty() || attachment == u"0" || attachment == noteId)
        return true;
    if (!photoBaseNameOf(attachment).isEmpty())
        *reason = QCoreApplication::translate("orvanta::data", "it names another note's photo");
    else
        *reason =
            QCoreApplication::translate("orvanta::data", "its attachment \"%1\" is no photo name")
                .arg(attachment.left(40).toString());
    return false;
}

// Position i belongs to ProjectFields[i]; read relies on both having the same order.
struct ProjectRowReader::Finders {
    // "<name==" of each field, in the stored order.
    QList<QString> needles;
};

ProjectRowReader::ProjectRowReader() : m_finders(std::make_unique<Finders>())
{
    for (const auto& f : ProjectFields)
        m_finders->needles.append(QStringLiteral("<") + f.name.toString() + QStringLiteral("=="));
}

// Defined here because the unique_ptr can delete Finders only where that type is complete.
ProjectRowReader::~ProjectRowReader() = default;

ProjectRecord ProjectRowReader::read(QStringView row) const
{
    // getValString(name, row) decodes what follows the first "<name==" up to the next ">".
    // Every first occurrence is found in one walk over the row's "<" instead of a search per
    // field: each "<" is checked against the fields not found yet, the one after the last
    // found first, as rows hold their fields in the stored order. At most one name can
    // match at one "<", so the order of the checks changes nothing.
    constexpr qsizetype Count = std::size(ProjectFields);
    // A null view marks a field not found yet. The views point into row, which has to live only
    // until decodeValue has copied the values.
    QStringView raw[Count];
    qsizetype missing = Count;
    qsizetype expected = 0;
    const char16_t* text = row.utf16();
    const qsizetype size = row.size();
    // The needles are short: a loop costs less than a library call.
    const auto startsAt = [&](qsizetype at, const QString& needle) {
        const qsizetype n = needle.size();
        if (size - at < n)
            return false;
        const char16_t* want = QStringView(needle).utf16();
        // Starts at 1 because the caller has already matched the "<"; the length check above keeps
        // the compare inside the row.
        for (qsizetype k = 1; k < n; ++k) {
            if (text[at + k] != want[k])
                return false;
        }
        return true;
    };
    // The walk goes on inside a value just found, as separate searches would: "<Done==<Budget==5>"
    // gives Done the text "<Budget==5" and Budget the text "5".
    for (qsizetype at = 0; at < size && missing > 0; ++at) {
        if (text[at] != u'<')
            continue;
        qsizetype hit = -1;
        // After Budget, the last entry, expected equals Count, so the bound must be tested before
        // raw is indexed.
        if (expected < Count && raw[expected].isNull() &&
            startsAt(at, m_finders->needles.at(expected))) {
            hit = expected;
        } else {
            // Reached when a field is absent, repeated or out of order. If Start_Day follows
            // Task_Name directly, expected is 2, this loop finds 3, and the next guess is 4. A
            // repeated name finds no free slot and is skipped.
            for (qsizetype i = 0; i < Count; ++i) {
                if (raw[i].isNull() && startsAt(at, m_finders->needles.at(i))) {
                    hit = i;
                    break;
                }
            }
        }
        if (hit < 0)
            continue;
        const qsizetype valueStart = at + m_finders->needles.at(hit).size();
        qsizetype end = valueStart;
        // Without a closing ">" the value runs to the end of the row.
        while (end < size && text[end] != u'>')
            ++end;
        // A non-null view even for an empty value: the field was found.
        raw[hit] = QStringView(text + valueStart, end - valueStart);
        --missing;
        expected = hit + 1;
    }
    ProjectRecord record;
    qsizetype i = 0;
    // A field never found is still a null view here and decodes to the empty text, as in readRow.
    for (const auto& f : ProjectFields)
        record.*(f.member) = rowtext::decodeValue(raw[i++]);
    return record;
}

QHash<QString, ProjectTotals> ProjectTotals::ofTasks(const QByteArray& bytes)
{
    // One pass over the stored bytes; the per-project operations give the same sums because
    // the markers and digits are ASCII and identifiers are compared once decoded.
    QHash<QString, ProjectTotals> totals;
    if (rowtext::bytesHoldNoRows(bytes))
        return totals;
    const rowtext::FieldFinder project(fieldname::Main_Task_ID);
    const rowtext::FieldFinder progress(fieldname::Progress);
    const rowtext::FieldFinder expenses(fieldname::Expenses);
    // An identifier of plain ASCII without "&" and "<" is its own decoded text: it is summed
    // under its stored bytes, with no text made for it. Any other decodes to a text holding
    // "&", "<", ">" or a non-ASCII character, so the two tables never share an identifier.
    const auto isPlain = [](QByteArrayView raw) {
        for (const char c : raw) {
            if (static_cast<unsigned char>(c) >= 0x80 || c == '&' || c == '<')
                return false;
        }
        return true;
    };
    // The sums, each under one identifier of either table.
    std::vector<ProjectTotals> sums;
    QHash<QByteArray, qsizetype> plainIndex; // the keys point into bytes
    QHash<QString, qsizetype> decodedIndex;
    const auto indexIn = [&sums](auto& table, const auto& key) {
        auto it = table.constFind(key);
        if (it == table.cend()) {
            it = table.insert(key, qsizetype(sums.size()));
            sums.emplace_back();
        }
        return it.value();
    };
    // Tasks of one project are mostly appended together, and a few added later to another
    // project: the last two projects seen are checked before the tables.
    QByteArrayView recentRaw[2];
    qsizetype recent[2] = {-1, -1};
    rowtext::forEachRow(bytes, [&](QByteArrayView row) {
        const QByteArrayView raw = project.rawValue(row);
        qsizetype at = recent[0];
        if (at < 0 || raw != recentRaw[0]) {
            if (recent[1] >= 0 && raw == recentRaw[1])
                at = recent[1];
            else if (isPlain(raw))
                at = indexIn(plainIndex, QByteArray::fromRawData(raw.data(), raw.size()));
            else
                at = indexIn(decodedIndex, rowtext::decodedText(raw));
            recentRaw[1] = recentRaw[0];
            recent[1] = recent[0];
            recentRaw[0] = raw;
            recent[0] = at;
        }
        ProjectTotals& sum = sums[size_t(at)];
        ++sum.taskCount;
        sum.progressSum = saturatingAdd(sum.progressSum, readWholeNumber(progress.rawValue(row)));
        sum.expensesSum = saturatingAdd(sum.expensesSum, readWholeNumber(expenses.rawValue(row)));
    });
    totals.reserve(plainIndex.size() + decodedIndex.size());
    for (auto it = plainIndex.cbegin(); it != plainIndex.cend(); ++it)
        totals.insert(QString::fromLatin1(it.key()), sums[size_t(it.value())]);
    for (auto it = decodedIndex.cbegin(); it != decodedIndex.cend(); ++it)
        totals.insert(it.key(), sums[size_t(it.value())]);
    return totals;
}

} // namespace orvanta
