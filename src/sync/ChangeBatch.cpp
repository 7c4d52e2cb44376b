#include "sync/ChangeBatch.h"

#include "data/RecordStore.h"
#include "data/Records.h"
#include "data/RowText.h"
#include "data/Sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace orvanta::sync {

namespace {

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

bool idLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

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
    if (name.size() < 8 || name.size() > 18 || !isRecordId(name))
        return std::nullopt;
    const qint64 number = name.toLongLong();
    if (number < 1)
        return std::nullopt;
    return std::make_pair(number, snapshot);
}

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

std::optional<Batch> parseBatch(QByteArrayView bytes, const ParseLimits& limits, QString* error)
{
    auto refuse = [error](const QString& reason) -> std::optional<Batch> {
        *error = reason;
        return std::nullopt;
    };
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return refuse(QCoreApplication::translate("orvanta::sync", "it is not UTF-8 text"));
    Batch batch;
    bool header = false;
    QList<std::pair<QStringView, QStringView>> fields;
    qsizetype rowNumber = 0;
    qsizetype position = 0;
    qsizetype endCount = -1;
    const QStringView all(text);
    auto onlyLineBreaks = [](QStringView gap) {
        for (QChar c : gap) {
            if (c != u'\n')
                return false;
        }
        return true;
    };
    for (;;) {
        qsizetype start = 0;
        qsizetype stop = 0;
        if (!rowtext::nextRow(all, position, &start, &stop)) {
            if (!onlyLineBreaks(all.sliced(position)))
                return refuse(QCoreApplication::translate("orvanta::sync", "row %1 is no row")
                                  .arg(rowNumber + 1));
            break;
        }
        if (!onlyLineBreaks(all.sliced(position, start - position)))
            return refuse(QCoreApplication::translate("orvanta::sync", "row %1 is no row")
                              .arg(rowNumber + 1));
        position = stop;
        const QStringView line = all.sliced(start, stop - start);
        const qsizetype lineNumber = ++rowNumber;
        if (endCount >= 0)
            return refuse(QCoreApplication::translate("orvanta::sync", "row %1 follows its end")
                              .arg(lineNumber));
        if (!splitRow(line, &fields))
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 is no row").arg(lineNumber));
        if (header && fields.size() == 1 && fields[0].first == EndField) {
            if (!isRecordId(fields[0].second) ||
                fields[0].second.toLongLong() != batch.changes.size())
                return refuse(
                    QCoreApplication::translate("orvanta::sync", "it lacks some of its rows"));
            endCount = batch.changes.size();
            continue;
        }
        if (!header) {
            QHash<QStringView, QStringView> h;
            for (const auto& [n, v] : fields)
                h.insert(n, v);
            const QStringView format = h.value(FormatField);
            if (format != FormatVersion && format != FirstFormatVersion)
                return refuse(
                    QCoreApplication::translate("orvanta::sync", "its format is unknown"));
            batch.device = h.value(DeviceField).toString();
            if (!isDeviceId(batch.device))
                return refuse(QCoreApplication::translate("orvanta::sync",
                                                          "its device identifier is malformed"));
            const QStringView number = h.value(BatchField);
            if (!isRecordId(number) || number.toLongLong() < 1)
                return refuse(
                    QCoreApplication::translate("orvanta::sync", "its number is malformed"));
            batch.number = number.toLongLong();
            const QStringView snapshot = h.value(SnapshotField);
            if (snapshot != u"0" && snapshot != u"1")
                return refuse(
                    QCoreApplication::translate("orvanta::sync", "its snapshot mark is malformed"));
            batch.snapshot = snapshot == u"1";
            const QStringView covers = h.value(CoversField);
            if (!covers.isEmpty()) {
                for (QStringView part : covers.split(u',')) {
                    const qsizetype colon = part.indexOf(u':');
                    if (colon < 0 || !isDeviceId(part.first(colon)) ||
                        !isRecordId(part.sliced(colon + 1)))
                        return refuse(QCoreApplication::translate("orvanta::sync",
                                                                  "its covers list is malformed"));
                    batch.covers.insert(part.first(colon).toString(),
                                        part.sliced(colon + 1).toLongLong());
                }
            }
            header = true;
            continue;
        }
        Change change;
        if (fields.size() < 4 || fields[0].first != KindField || fields[1].first != IdField ||
            fields[2].first != ClockField)
            return refuse(QCoreApplication::translate("orvanta::sync",
                                                      "row %1 lacks its kind, identifier or clock")
                              .arg(lineNumber));
        const auto kind = kindFromName(fields[0].second);
        if (!kind)
            return refuse(QCoreApplication::translate("orvanta::sync",
                                                      "row %1 names an unknown kind of record")
                              .arg(lineNumber));
        change.kind = *kind;
        if (!isRecordId(fields[1].second))
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 has a malformed identifier")
                    .arg(lineNumber));
        change.id = fields[1].second.toString();
        const auto stamp = Stamp::fromText(fields[2].second);
        if (!stamp || stamp->device.isEmpty())
            return refuse(
                QCoreApplication::translate("orvanta::sync", "row %1 has a malformed clock")
                    .arg(lineNumber));
        change.stamp = *stamp;
        if (limits.latestMs > 0 && stamp->ms > limits.latestMs)
            return refuse(
                QCoreApplication::translate("orvanta::sync", "its clock is far in the future (%1)")
                    .arg(describeStamp(*stamp)));
        if (fields[3].first == DeletedField) {
            if (fields.size() != 4)
                return refuse(QCoreApplication::translate("orvanta::sync",
                                                          "row %1 deletes and changes at once")
                                  .arg(lineNumber));
            const auto seen = Stamp::fromText(fields[3].second);
            if (!seen || (limits.latestMs > 0 && seen->ms > limits.latestMs))
                return refuse(
                    QCoreApplication::translate("orvanta::sync", "row %1 has a malformed deletion")
                        .arg(lineNumber));
            change.deleted = true;
            change.seen = *seen;
        } else {
            const QList<QStringView>& names = fieldsOf(change.kind);
            for (qsizetype i = 3; i < fields.size(); ++i) {
                if (change.kind == RecordKind::Note &&
                    (fields[i].first == PhotoField || fields[i].first == SmallField)) {
                    PhotoCheck& check = fields[i].first == PhotoField ? change.photo : change.small;
                    const auto read = checkFromText(fields[i].second);
                    if (!read || check.known())
                        return refuse(QCoreApplication::translate(
                                          "orvanta::sync", "row %1 has a malformed photo check")
                                          .arg(lineNumber));
                    check = *read;
                    continue;
                }
                const int index = int(names.indexOf(fields[i].first));
                if (index < 0)
                    return refuse(QCoreApplication::translate("orvanta::sync",
                                                              "row %1 names an unknown field %2")
                                      .arg(lineNumber)
                                      .arg(fields[i].first.toString()));
                for (const auto& [known, value] : change.fields) {
                    if (known == index)
                        return refuse(QCoreApplication::translate("orvanta::sync",
                                                                  "row %1 names a field twice")
                                          .arg(lineNumber));
                }
                change.fields.append({index, rowtext::decodeValue(fields[i].second)});
            }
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
        }
        batch.changes.append(std::move(change));
    }
    if (!header)
        return refuse(QCoreApplication::translate("orvanta::sync", "it is empty"));
    if (endCount < 0 && limits.requireEnd)
        return refuse(QCoreApplication::translate("orvanta::sync", "it is cut off"));
    return batch;
}

} // namespace orvanta::sync
