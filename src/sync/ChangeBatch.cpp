/*
 * Turns batches of record changes into UTF-8 text and back. serializeBatch writes a header row,
 * one row per change and an end row with their count. BatchReader takes such text from a device
 * piece by piece: step finds the next row, splitRow cuts it into fields, and readHeader or
 * readChange tests and stores them; the first fault ends the reading with a reason. check passes
 * over the whole batch before next starts again from the front and hands the changes out in
 * bounded parts, while parseBatch collects them from memory in one pass.
 */
#include "sync/ChangeBatch.h"

#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/RowText.h"
#include "data/Sha256.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace orvanta::sync {

namespace {

// These names are part of the stored format. Kind, Id and Clock are read by position, as the first
// three fields of a change row, while the header's fields are looked up by name.
constexpr QStringView KindField = u"Kind";
constexpr QStringView IdField = u"Id";
constexpr QStringView ClockField = u"Clock";
constexpr QStringView DeletedField = u"Deleted";
constexpr QStringView DeviceField = u"Device";
constexpr QStringView BatchField = u"Batch";
constexpr QStringView SnapshotField = u"Snapshot";
constexpr QStringView CoversField = u"Covers";
constexpr QStringView FormatField = u"Format";
constexpr QStringView FormatVersion = u"2";
// The first format: the same rows without the photo checks.
constexpr QStringView FirstFormatVersion = u"1";
constexpr QStringView PhotoField = u"Photo";
constexpr QStringView SmallField = u"Small";
constexpr QStringView EndField = u"End";

bool isFieldName(QStringView name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    }
    return true;
}

QString describeStamp(const Stamp& s)
{
    return s.toText();
}

// "<size>:<sha256 hex>"
QString checkText(const PhotoCheck& check)
{
    return QString::number(check.size) + u':' + QString::fromLatin1(check.sha256);
}

// The reverse of checkText. A colon position below 1 covers both a missing colon (-1) and an empty
// size (0). The hash must be 64 digits in lower case, because matchesCheck compares it as text
// with a freshly computed one.
std::optional<PhotoCheck> checkFromText(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1 || !isRecordId(text.first(colon)))
        return std::nullopt;
    const QStringView hex = text.sliced(colon + 1);
    if (hex.size() != 64)
        return std::nullopt;
    for (QChar c : hex) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return std::nullopt;
    }
    return PhotoCheck{text.first(colon).toLongLong(), hex.toLatin1()};
}

} // namespace

// Reads the picture in pieces of 1 MiB, so that it is never held whole. A link, a missing or
// oversized file and a failed read all give a default check instead of an error.
PhotoCheck photoCheckOf(const QString& path, qint64 maxSize)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() > maxSize)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Sha256 hash;
    qint64 size = 0;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0)
            return {};
        if (n == 0)
            break;
        size += n;
        if (size > maxSize)
            return {};
        hash.add(piece.constData(), n);
    }
    return PhotoCheck{size, hash.result().toHex()};
}

bool matchesCheck(QByteArrayView bytes, const PhotoCheck& check)
{
    if (!check.known())
        return true;
    return bytes.size() == check.size && Sha256::hashHex(bytes) == check.sha256;
}

// Fills in the checks from the files as they are now. Only a note's change that carries its
// Attachment field gets them; for a value X the files are X.jpg and X_Small.jpg in dataDir.
void addPhotoChecks(const QString& dataDir, QList<Change>* changes)
{
    const int attachment = int(fieldsOf(RecordKind::Note).indexOf(u"Attachment"));
    const QDir dir(dataDir);
    // The largest picture any device takes from a server.
    constexpr qint64 MaxPhoto = 64LL * 1024 * 1024;
    for (Change& change : *changes) {
        if (change.kind != RecordKind::Note || change.deleted)
            continue;
        for (const auto& [index, value] : change.fields) {
            if (index != attachment || photoBaseNameOf(value).isEmpty())
                continue;
            change.photo = photoCheckOf(dir.filePath(value + QStringLiteral(".jpg")), MaxPhoto);
            change.small =
                photoCheckOf(dir.filePath(value + QStringLiteral("_Small.jpg")), MaxPhoto);
        }
    }
}

QString kindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Project:
        return QStringLiteral("project");
    case RecordKind::Task:
        return QStringLiteral("task");
    case RecordKind::Note:
        return QStringLiteral("note");
    }
    return {};
}

std::optional<RecordKind> kindFromName(QStringView name)
{
    for (RecordKind kind : AllKinds) {
        if (name == kindName(kind))
            return kind;
    }
    return std::nullopt;
}

// The order of this list matters: the index in Change::fields is a position in it, when written
// and when read. Notes fall out of the switch so that each path ends in a return.
const QList<QStringView>& fieldsOf(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Project:
        return ProjectRecord::fieldNames();
    case RecordKind::Task:
        return TaskRecord::fieldNames();
    case RecordKind::Note:
        break;
    }
    return NoteRecord::fieldNames();
}

int idFieldOf(RecordKind kind)
{
    const QStringView name = kind == RecordKind::Note ? u"Note_ID" : u"Task_ID";
    return int(fieldsOf(kind).indexOf(name));
}

QString fileOf(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Project:
        return RecordStore::ProjectsFile;
    case RecordKind::Task:
        return RecordStore::TasksFile;
    case RecordKind::Note:
        break;
    }
    return RecordStore::NotesFile;
}

// One to 19 ASCII digits. It also screens sizes, counts and batch numbers before toLongLong, so
// signs and spaces never reach the conversion.
bool isRecordId(QStringView text)
{
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Orders digit texts by value without converting them: "9" comes before "10" because it is
// shorter, and texts of one length compare digit by digit. This holds for identifiers without
// leading zeros.
bool idLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// Number 42 gives "00000042.txt", or "s00000042.txt" for a snapshot. The padding makes names of
// one sort order by number as long as eight digits suffice.
QString batchFileName(qint64 number, bool snapshot)
{
    return QStringLiteral("%1%2.txt")
        .arg(snapshot ? QStringLiteral("s") : QString())
        .arg(number, 8, 10, QLatin1Char('0'));
}

std::optional<std::pair<qint64, bool>> parseBatchFileName(QStringView name)
{
    bool snapshot = false;
    if (name.startsWith(u's')) {
        snapshot = true;
        name = name.sliced(1);
    }
    if (!name.endsWith(u".txt"))
        return std::nullopt;
    name.chop(4);
    // At most 18 digits always fit a qint64, so the conversion cannot overflow; a number of all
    // zeros is refused below.
    if (name.size() < 8 || name.size() > 18 || !isRecordId(name))
        return std::nullopt;
    const qint64 number = name.toLongLong();
    if (number < 1)
        return std::nullopt;
    return std::make_pair(number, snapshot);
}

// The order of the fields is what readChange expects: kind, identifier and clock, then either the
// deletion alone or the changed fields. A deletion holds the stamp in seen and nothing after it,
// as a fifth field would be refused.
void appendChangeRow(QString& out, const Change& change)
{
    out += rowtext::RowStart;
    rowtext::appendField(out, KindField, kindName(change.kind));
    rowtext::appendField(out, IdField, change.id);
    rowtext::appendField(out, ClockField, change.stamp.toText());
    if (change.deleted) {
        rowtext::appendField(out, DeletedField, change.seen.toText());
    } else {
        const QList<QStringView>& names = fieldsOf(change.kind);
        for (const auto& [index, value] : change.fields)
            rowtext::appendField(out, names.at(index), value);
        if (change.photo.known())
            rowtext::appendField(out, PhotoField, checkText(change.photo));
        if (change.small.known())
            rowtext::appendField(out, SmallField, checkText(change.small));
    }
    out += rowtext::RowEnd;
    out += u'\n';
}

QByteArray serializeBatch(const Batch& batch)
{
    QString out;
    out.reserve(64 + batch.changes.size() * 200);
    out += rowtext::RowStart;
    rowtext::appendField(out, FormatField, FormatVersion);
    rowtext::appendField(out, DeviceField, batch.device);
    rowtext::appendField(out, BatchField, QString::number(batch.number));
    rowtext::appendField(out, SnapshotField,
                         batch.snapshot ? QStringLiteral("1") : QStringLiteral("0"));
    QStringList covers;
    for (auto it = batch.covers.cbegin(); it != batch.covers.cend(); ++it)
        covers.append(it.key() + u':' + QString::number(it.value()));
    // With the sort, equal covers give equal bytes whatever order the container yields them in.
    covers.sort();
    rowtext::appendField(out, CoversField, covers.join(u','));
    out += rowtext::RowEnd;
    out += u'\n';
    for (const Change& change : batch.changes)
        appendChangeRow(out, change);
    // The end row tells a batch cut off on a row's boundary.
    out += rowtext::RowStart;
    rowtext::appendField(out, EndField, QString::number(batch.changes.size()));
    out += rowtext::RowEnd;
    out += u'\n';
    return out.toUtf8();
}

// Cuts a row into its names and still encoded values. The views point into row, so its text must
// outlive fields. An empty row gives true with no fields.
bool splitRow(QStringView row, QList<std::pair<QStringView, QStringView>>* fields)
{
    fields->clear();
    if (!row.startsWith(rowtext::RowStart) || !row.endsWith(rowtext::RowEnd))
        return false;
    QStringView rest = row.sliced(rowtext::RowStart.size(),
                                  row.size() - rowtext::RowStart.size() - rowtext::RowEnd.size());
    while (!rest.isEmpty()) {
        if (rest.front() != u'<')
            return false;
        // For "<Id==42>" eq is 3 and end is 7, which gives the name "Id" and the value "42". The
        // first "==" splits, so a value may hold another one; a ">" ahead of it means a field
        // without a value mark.
        const qsizetype eq = rest.indexOf(u"==");
        const qsizetype end = rest.indexOf(u'>');
        if (eq < 0 || end < 0 || end < eq)
            return false;
        const QStringView name = rest.sliced(1, eq - 1);
        const QStringView value = rest.sliced(eq + 2, end - eq - 2);
        if (!isFieldName(name) || value.contains(u'<'))
            return false;
        fields->append({name, value});
        rest = rest.sliced(end + 1);
    }
    return true;
}

namespace {

using RowFields = QList<std::pair<QStringView, QStringView>>;

// The first row of a batch: its format, device, number, snapshot mark and covers.
bool readHeader(const RowFields& fields, BatchHeader* batch, QString* error)
{
    // Of two fields with one name the last counts, and unknown names are passed over. A missing
    // field reads as an empty text, which the tests of format, number and snapshot refuse.
    QHash<QStringView, QStringView> h;
    for (const auto& [n, v] : fields)
        h.insert(n, v);
    const QStringView format = h.value(FormatField);
    if (format != FormatVersion && format != FirstFormatVersion) {
        *error = QCoreApplication::translate("orvanta::sync", "its format is unknown");
        return false;
    }
    batch->device = h.value(DeviceField).toString();
    if (!isDeviceId(batch->device)) {
        *error = QCoreApplication::translate("orvanta::sync", "its device identifier is malformed");
        return false;
    }
    const QStringView number = h.value(BatchField);
    // A 19-digit number too large for qint64 converts to 0 and so is refused here as well.
    if (!isRecordId(number) || number.toLongLong() < 1) {
        *error = QCoreApplication::translate("orvanta::sync", "its number is malformed");
        return false;
    }
    batch->number = number.toLongLong();
    const QStringView snapshot = h.value(SnapshotField);
    if (snapshot != u"0" && snapshot != u"1") {
        *error = QCoreApplication::translate("orvanta::sync", "its snapshot mark is malformed");
        return false;
    }
    batch->snapshot = snapshot == u"1";
    batch->covers.clear();
    const QStringView covers = h.value(CoversField);
    // Splitting an empty text would give one empty part, which has no colon and would be refused,
    // though a batch may cover nothing.
    if (!covers.isEmpty()) {
        for (QStringView part : covers.split(u',')) {
            const qsizetype colon = part.indexOf(u':');
            if (colon < 0 || !isDeviceId(part.first(colon)) ||
                !isRecordId(part.sliced(colon + 1))) {
                *error =
                    QCoreApplication::translate("orvanta::sync", "its covers list is malformed");
                return false;
            }
            batch->covers.insert(part.first(colon).toString(), part.sliced(colon + 1).toLongLong());
        }
    }
    return true;
}

// One change row, the lineNumber-th row of its batch.
bool readChange(const RowFields& fields, qsizetype lineNumber, const ParseLimits& limits,
                Change* out, QString* error)
{
    auto refuse = [error](const QString& reason) {
        *error = reason;
        return false;
    };
    // Built apart and moved to out only when the whole row has passed, so a refused row leaves out
    // as it was.
    Change change;
    if (fields.size() < 4 || fields[0].first != KindField || fields[1].first != IdField ||
        fields[2].first != ClockField)
        return refuse(QCoreApplication::translate("orvanta::sync",
                                                  "row %1 lacks its kind, identifier or clock")
                          .arg(lineNumber));
    const auto kind = kindFromName(fields[0].second);
    if (!kind)
        return refuse(
            QCoreApplication::translate("orvanta::sync", "row %1 names an unknown kind of record")
                .arg(lineNumber));
    change.kind = *kind;
    if (!isRecordId(fields[1].second))
        return refuse(
            QCoreApplication::translate("orvanta::sync", "row %1 has a malformed identifier")
                .arg(lineNumber));
    change.id = fields[1].second.toString();
    const auto stamp = Stamp::fromText(fields[2].second);
    if (!stamp || stamp->device.isEmpty())
        return refuse(QCoreApplication::translate("orvanta::sync", "row %1 has a malformed clock")
                          .arg(lineNumber));
    change.stamp = *stamp;
    if (limits.latestMs > 0 && stamp->ms > limits.latestMs)
        return refuse(
            QCoreApplication::translate("orvanta::sync", "its clock is far in the future (%1)")
                .arg(describeStamp(*stamp)));
    if (fields[3].first == DeletedField) {
        if (fields.size() != 4)
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 deletes and changes at once")
                    .arg(lineNumber));
        // The stamp in a deletion has to keep the same time limit, but unlike the row's own clock
        // it is not tested for a device.
        const auto seen = Stamp::fromText(fields[3].second);
        if (!seen || (limits.latestMs > 0 && seen->ms > limits.latestMs))
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 has a malformed deletion")
                    .arg(lineNumber));
        change.deleted = true;
        change.seen = *seen;
        *out = std::move(change);
        return true;
    }
    const QList<QStringView>& names = fieldsOf(change.kind);
    for (qsizetype i = 3; i < fields.size(); ++i) {
        // These two fill photo and small instead of the field list, and only in notes; in other
        // kinds they go on to the lookup as ordinary names. A check already known means that the
        // field came twice.
        if (change.kind == RecordKind::Note &&
            (fields[i].first == PhotoField || fields[i].first == SmallField)) {
            PhotoCheck& check = fields[i].first == PhotoField ? change.photo : change.small;
            const auto read = checkFromText(fields[i].second);
            if (!read || check.known())
                return refuse(QCoreApplication::translate("orvanta::sync",
                                                          "row %1 has a malformed photo check")
                                  .arg(lineNumber));
            check = *read;
            continue;
        }
        const int index = int(names.indexOf(fields[i].first));
        if (index < 0)
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 names an unknown field %2")
                    .arg(lineNumber)
                    .arg(fields[i].first.toString()));
        for (const auto& [known, value] : change.fields) {
            if (known == index)
                return refuse(
                    QCoreApplication::translate("orvanta::sync", "row %1 names a field twice")
                        .arg(lineNumber));
        }
        change.fields.append({index, rowtext::decodeValue(fields[i].second)});
    }
    // A row may carry its identifier as a field too, but then as the very same text: "07" does not
    // pass for "7".
    for (const auto& [index, value] : change.fields) {
        if (index == idFieldOf(change.kind) && value != change.id)
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 names two identifiers")
                    .arg(lineNumber));
        // A photo is only ever named by its own note: nothing else reaches a file name.
        QString why;
        if (change.kind == RecordKind::Note && names.at(index) == u"Attachment" &&
            !isAcceptableAttachment(value, change.id, &why))
            return refuse(QCoreApplication::translate("orvanta::sync", "row %1: %2")
                              .arg(lineNumber)
                              .arg(why));
    }
    *out = std::move(change);
    return true;
}

// Rows are looked for in the raw bytes, before decoding. In UTF-8 no byte of a longer character
// equals an ASCII one, so these marks cannot turn up inside a character.
constexpr QByteArrayView RowStartBytes{"<row>"};
constexpr QByteArrayView RowEndBytes{"</row>"};
constexpr qint64 ReadPiece = 64 * 1024;

} // namespace

// The device must be open for reading and able to seek, because begin goes back to position 0 and
// check and next each need a pass of their own.
BatchReader::BatchReader(QIODevice* device, const ParseLimits& limits, Bounds bounds)
    : m_device(device), m_limits(limits), m_bounds(bounds)
{
}

// Puts the reader back to the first byte with the counts and the error cleared. m_checked,
// m_handing and m_count stay as they are, so that the second pass knows what the first one found.
bool BatchReader::begin()
{
    m_buffer.clear();
    m_pos = 0;
    m_atEnd = false;
    m_rowNumber = 0;
    m_taken = 0;
    m_ended = false;
    m_headerRead = false;
    m_error.clear();
    if (!m_device->seek(0))
        return refuse(m_device->errorString());
    // A byte-order mark before the first row is no part of the text.
    while (m_buffer.size() < 3 && fill()) {
    }
    if (m_buffer.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
    return true;
}

// Adds up to 64 KiB to the buffer; true only when bytes came. A read error counts as the end of
// the text, so a batch broken by one shows as a cut-off row or, with requireEnd, a missing end
// row.
bool BatchReader::fill()
{
    if (m_atEnd)
        return false;
    // What is read already goes once it is half of what is held: a long row is moved once.
    if (m_pos > 0 && m_pos >= m_buffer.size() / 2) {
        // This shifts the unread bytes to the front, so positions kept across a call of fill have
        // to be counted from m_pos.
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype held = m_buffer.size();
    m_buffer.resize(held + ReadPiece);
    const qint64 n = m_device->read(m_buffer.data() + held, ReadPiece);
    m_buffer.resize(held + std::max<qint64>(n, 0));
    if (n <= 0) {
        m_atEnd = true;
        return false;
    }
    return true;
}

bool BatchReader::refuse(const QString& reason)
{
    m_error = reason;
    // Text that is no UTF-8 anywhere is refused as such, before any row's fault: what lies
    // before this point was read as text already, the rest is read now.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(QByteArrayView(m_buffer).sliced(m_pos));
    m_buffer.clear();
    m_pos = 0;
    // The decoder keeps its state between the pieces, so a character split by a piece's edge is no
    // error. Clearing the buffer each time keeps memory small however long the rest is.
    while (!decoder.hasError() && fill()) {
        text = decoder(QByteArrayView(m_buffer));
        m_buffer.clear();
    }
    if (decoder.hasError())
        m_error = QCoreApplication::translate("orvanta::sync", "it is not UTF-8 text");
    m_atEnd = true;
    return false;
}

// Gives the next change, taking the header and the end row in passing. change is written only with
// Step::Change. Once failed, it stays failed until begin.
BatchReader::Step BatchReader::step(Change* change)
{
    if (!m_error.isEmpty())
        return Step::Failed;
    RowFields fields;
    for (;;) {
        // Between rows: line breaks only.
        for (;;) {
            while (m_pos < m_buffer.size() && m_buffer.at(m_pos) == '\n')
                ++m_pos;
            if (m_pos < m_buffer.size() || !fill())
                break;
        }
        if (m_pos == m_buffer.size()) {
            if (!m_headerRead) {
                refuse(QCoreApplication::translate("orvanta::sync", "it is empty"));
                return Step::Failed;
            }
            if (!m_ended && m_limits.requireEnd) {
                refuse(QCoreApplication::translate("orvanta::sync", "it is cut off"));
                return Step::Failed;
            }
            return Step::End;
        }
        while (m_buffer.size() - m_pos < RowStartBytes.size() && fill()) {
        }
        if (!QByteArrayView(m_buffer).sliced(m_pos).startsWith(RowStartBytes)) {
            refuse(QCoreApplication::translate("orvanta::sync", "row %1 is no row")
                       .arg(rowNumberAhead()));
            return Step::Failed;
        }
        // The row runs to its nearest "</row>".
        qsizetype from = RowStartBytes.size();
        qsizetype end = -1;
        for (;;) {
            end = rowtext::find(QByteArrayView(m_buffer).sliced(m_pos), RowEndBytes, from, 1);
            if (end >= 0)
                break;
            // The last six bytes are searched again, as an end mark may be cut by the piece's
            // edge: with 100 unread bytes the search goes on at 94, not at the row's start. The
            // lower limit keeps it behind the start mark.
            from = std::max(RowStartBytes.size(), m_buffer.size() - m_pos - RowEndBytes.size());
            if (!fill()) {
                refuse(QCoreApplication::translate("orvanta::sync", "row %1 is no row")
                           .arg(rowNumberAhead()));
                return Step::Failed;
            }
        }
        const qsizetype length = end + RowEndBytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder(QByteArrayView(m_buffer).sliced(m_pos, length));
        if (decoder.hasError()) {
            refuse(QCoreApplication::translate("orvanta::sync", "it is not UTF-8 text"));
            return Step::Failed;
        }
        // The position moves past the row before the tests below, as refuse decodes from m_pos on
        // and this row has been decoded already.
        m_pos += length;
        m_lastRowBytes = length;
        const qsizetype lineNumber = ++m_rowNumber;
        if (m_ended) {
            refuse(QCoreApplication::translate("orvanta::sync", "row %1 follows its end")
                       .arg(lineNumber));
            return Step::Failed;
        }
        if (!splitRow(line, &fields)) {
            refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 is no row").arg(lineNumber));
            return Step::Failed;
        }
        // The end row counts the changes alone, without the header: after two change rows it must
        // say 2. As the first row it is no end but a header, and fails as one.
        if (m_headerRead && fields.size() == 1 && fields[0].first == EndField) {
            if (!isRecordId(fields[0].second) || fields[0].second.toLongLong() != m_taken) {
                refuse(QCoreApplication::translate("orvanta::sync", "it lacks some of its rows"));
                return Step::Failed;
            }
            m_ended = true;
            continue;
        }
        QString why;
        if (!m_headerRead) {
            if (!readHeader(fields, &m_header, &why)) {
                refuse(why);
                return Step::Failed;
            }
            m_headerRead = true;
            continue;
        }
        if (!readChange(fields, lineNumber, m_limits, change, &why)) {
            refuse(why);
            return Step::Failed;
        }
        ++m_taken;
        return Step::Change;
    }
}

// Reads the batch to its end and keeps none of the changes, so a fault near the end is known
// before next hands out the first one. Without a successful check next gives nothing.
bool BatchReader::check(QString* error)
{
    m_checked = false;
    m_handing = false;
    if (!begin()) {
        *error = m_error;
        return false;
    }
    Change change;
    for (;;) {
        const Step got = step(&change);
        if (got == Step::Failed) {
            *error = m_error;
            return false;
        }
        if (got == Step::End)
            break;
    }
    m_count = m_taken;
    m_checked = true;
    return true;
}

// Hands out the next part, rewinding on the first call. False means the end or a failure, which
// the error text tells apart; after a failure part may still hold changes read before the fault,
// so the result decides and not the list.
bool BatchReader::next(QList<Change>* part)
{
    part->clear();
    if (!m_checked)
        return false;
    if (!m_handing) {
        m_handing = true;
        if (!begin())
            return false;
    }
    qsizetype bytes = 0;
    // The bounds are tested before a row is read, so a part may pass the byte bound by one row:
    // with a bound of 1000 and rows of 600 bytes it holds two. A single row longer than the bound
    // still gets through alone.
    while (part->size() < m_bounds.changes && bytes < m_bounds.bytes) {
        Change change;
        const Step got = step(&change);
        if (got == Step::Failed)
            return false;
        if (got == Step::End)
            break;
        part->append(std::move(change));
        bytes += m_lastRowBytes;
    }
    // Read again, it must be the batch that was checked.
    if (part->isEmpty() && m_taken != m_count && m_error.isEmpty())
        m_error = QCoreApplication::translate("orvanta::sync", "it lacks some of its rows");
    return !part->isEmpty();
}

// Collects the whole batch at once. The bytes are not copied, so they must stay in place during
// the call. No check pass is needed, because the changes are returned only once the end is
// reached; on a fault they are dropped.
std::optional<Batch> parseBatch(QByteArrayView bytes, const ParseLimits& limits, QString* error)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    BatchReader reader(&device, limits);
    Batch batch;
    if (reader.begin()) {
        for (;;) {
            Change change;
            const BatchReader::Step got = reader.step(&change);
            if (got == BatchReader::Step::Failed)
                break;
            if (got == BatchReader::Step::End) {
                static_cast<BatchHeader&>(batch) = reader.header();
                return batch;
            }
            batch.changes.append(std::move(change));
        }
    }
    *error = reader.error();
    return std::nullopt;
}

} // namespace orvanta::sync
