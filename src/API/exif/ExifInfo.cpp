#include "API/exif/ExifInfo.h"

#include <QVarLengthArray>

namespace {

template <std::size_t N> QByteArrayView bytesOf(const std::array<quint8, N>& marker)
{
    return QByteArrayView(reinterpret_cast<const char*>(marker.data()), qsizetype(N));
}

// A stored offset as a buffer offset relative to the header: only a positive whole number
// is an offset. Texts, lists and quotients are not followed.
std::optional<quint32> offsetField(const IFD& ifd, const QString& name)
{
    const IFDEntry* entry = ifd.fieldEntry(name);
    if (!entry || entry->isList())
        return std::nullopt;
    const QVariant value = entry->data();
    if (value.typeId() == QMetaType::UInt)
        return value.toUInt();
    if (value.typeId() == QMetaType::Int && value.toInt() > 0)
        return quint32(value.toInt());
    return std::nullopt;
}

} // namespace

ExifInfo::ExifInfo(QByteArrayView buffer)
{
    ByteStream stream(buffer);
    if (!validate(stream))
        return;
    _tiffHeader.emplace(stream);
    readIFDs(stream);
    readThumbnail(stream);
}

bool ExifInfo::validate(ByteStream& stream)
{
    if (!hasSoiMaker(stream))
        return false;
    if (hasJFIFMaker(stream)) {
        // A JFIF segment is taken to be 16 bytes after its marker; its length is not read.
        stream.skip(16);
    } else {
        stream.seek(2);
    }
    if (!hasAPP1Maker(stream))
        return false;
    stream.skip(2); // the APP1 length is not used
    return hasExifHeader(stream);
}

void ExifInfo::readIFDs(ByteStream& stream)
{
    const quint32 position = _tiffHeader->position();
    IFDSet set;
    // A directory reached a second time is not read again: pointers that all name one
    // directory would otherwise read it once per pointer.
    QVarLengthArray<quint64, 5> visited;
    auto firstVisit = [&visited](quint64 start) {
        if (visited.contains(start))
            return false;
        visited.append(start);
        return true;
    };

    const quint64 primaryStart = quint64(position) + TIFFHeader::OFFSET;
    firstVisit(primaryStart);
    stream.seek(primaryStart);
    IFD& primary = set._primary.emplace(stream, Tags::PRIMARY::data(), position);

    if (const quint32 next = stream.readU32(); next && firstVisit(quint64(position) + next)) {
        stream.seek(quint64(position) + next);
        set._thumbnail.emplace(stream, Tags::THUMBNAIL::data(), position);
    }

    // Each pointer is followed once; a sub-IFD's own pointers and next links are not read,
    // so no chain of offsets can loop. A pointer to a directory already read is left as a
    // field, as one that is no offset is.
    static const QString exifPointer = QStringLiteral("ExifIFDPointer");
    static const QString gpsPointer = QStringLiteral("GPSInfoIFDPointer");
    static const QString interoperabilityPointer = QStringLiteral("InteroperabilityIFDPointer");
    auto follow = [&](IFD& from, const QString& pointer, std::optional<IFD>& slot,
                      const TagSet& table) {
        const auto offset = offsetField(from, pointer);
        if (!offset || !firstVisit(quint64(position) + *offset))
            return;
        stream.seek(quint64(position) + *offset);
        slot.emplace(stream, table, position);
        from.removeField(pointer);
    };
    follow(primary, exifPointer, set._exif, Tags::EXIF::data());
    follow(primary, gpsPointer, set._gps, Tags::GPS::data());
    if (set._exif)
        follow(*set._exif, interoperabilityPointer, set._interoperability,
               Tags::INTEROPERABILITY::data());
    _ifds = std::move(set);
}

void ExifInfo::readThumbnail(ByteStream& stream)
{
    if (!_ifds->_thumbnail)
        return;
    IFD& thumbnail = *_ifds->_thumbnail;
    static const QString start = QStringLiteral("JPEGInterchangeFormat");
    static const QString length = QStringLiteral("JPEGInterchangeFormatLength");
    const auto offset = offsetField(thumbnail, start);
    const auto count = offsetField(thumbnail, length);
    if (!offset || !count)
        return;
    stream.seek(quint64(_tiffHeader->position()) + *offset);
    _thumbnailData = stream.readBytes(*count).toByteArray();
    thumbnail.removeField(start);
    thumbnail.removeField(length);
}

bool ExifInfo::hasSoiMaker(ByteStream& stream)
{
    return compareStreamBytes(stream, bytesOf(SOI_MAKER));
}

bool ExifInfo::hasJFIFMaker(ByteStream& stream)
{
    return compareStreamBytes(stream, bytesOf(JFIF_MAKER));
}

bool ExifInfo::hasAPP1Maker(ByteStream& stream)
{
    return compareStreamBytes(stream, bytesOf(APP1_MAKER));
}

bool ExifInfo::hasExifHeader(ByteStream& stream)
{
    return compareStreamBytes(stream, bytesOf(EXIF_HEADER));
}

bool ExifInfo::compareStreamBytes(ByteStream& stream, QByteArrayView expected, quint64 start)
{
    if (start > 0)
        stream.seek(start);
    for (const char byte : expected) {
        if (stream.readU8() != quint8(byte))
            return false;
    }
    return true;
}
