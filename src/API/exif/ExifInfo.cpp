#include "API/exif/ExifInfo.h"

namespace {

template <std::size_t N> QByteArrayView bytesOf(const std::array<quint8, N>& marker)
{
    return QByteArrayView(reinterpret_cast<const char*>(marker.data()), qsizetype(N));
}

// A stored offset as a buffer offset relative to the header: only a positive whole number
// is an offset. Texts, lists and quotients are not followed.
std::optional<quint32> offsetField(const IFD& ifd, const QString& name)
{
    const QVariant value = ifd.field(name);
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
    stream.seek(quint64(position) + TIFFHeader::OFFSET);
    IFD& primary = set._primary.emplace(stream, Tags::PRIMARY::data(), position);

    if (const quint32 next = stream.readU32()) {
        stream.seek(quint64(position) + next);
        set._thumbnail.emplace(stream, Tags::THUMBNAIL::data(), position);
    }

    // Each pointer is followed once; a sub-IFD's own pointers and next links are not read,
    // so no chain of offsets can loop.
    static const QString exifPointer = QStringLiteral("ExifIFDPointer");
    static const QString gpsPointer = QStringLiteral("GPSInfoIFDPointer");
    static const QString interoperabilityPointer = QStringLiteral("InteroperabilityIFDPointer");

    if (const auto offset = offsetField(primary, exifPointer)) {
        stream.seek(quint64(position) + *offset);
        set._exif.emplace(stream, Tags::EXIF::data(), position);
        primary.removeField(exifPointer);
    }
    if (const auto offset = offsetField(primary, gpsPointer)) {
        stream.seek(quint64(position) + *offset);
        set._gps.emplace(stream, Tags::GPS::data(), position);
        primary.removeField(gpsPointer);
    }
    if (set._exif) {
        if (const auto offset = offsetField(*set._exif, interoperabilityPointer)) {
            stream.seek(quint64(position) + *offset);
            set._interoperability.emplace(stream, Tags::INTEROPERABILITY::data(), position);
            set._exif->removeField(interoperabilityPointer);
        }
    }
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
