/*
 * Parses a directory entry in two stages: the constructor resolves tag and type and finds the
 * value's bytes, then readContent() decodes a single value or records where a text or list lies.
 * Later calls to data() or firstValues() decode from the shared block, using the offset and byte
 * order kept at parse time. The type table supplies the value size and the readers for both paths.
 */
#include "API/exif/IFDEntry.h"

#include <algorithm>
#include <cmath>

namespace {

// The single-value reads; the handlers and the list readers share them.
quint8 readByte(ByteStream& stream)
{
    return stream.readU8();
}
quint16 readShort(ByteStream& stream)
{
    return stream.readU16();
}
quint32 readLong(ByteStream& stream)
{
    return stream.readU32();
}
qint32 readSLong(ByteStream& stream)
{
    return stream.readS32();
}

// An IEEE division: a zero denominator gives an infinity, 0/0 not-a-number.
double readRational(ByteStream& stream)
{
    // Two statements fix the reading order: the numerator is stored first. The values 1 and 4 give
    // 0.25.
    const double numerator = stream.readU32();
    const double denominator = stream.readU32();
    return numerator / denominator;
}

double readSRational(ByteStream& stream)
{
    const double numerator = stream.readS32();
    const double denominator = stream.readS32();
    return numerator / denominator;
}

// Grows the list as values are read; the stored count never sizes it. The bounds check up
// front fails exactly where reading one by one would, only sooner.
template <typename T, T (*read)(ByteStream&), quint32 size>
QVariant readList(ByteStream& stream, quint32 count)
{
    // The product is taken in 64 bits: 0x20000000 values of 8 bytes would wrap to 0 in 32 bits and
    // pass the check.
    stream.require(quint64(count) * size);
    QList<T> values;
    for (quint32 i = 0; i < count; ++i)
        values.append(read(stream));
    return QVariant::fromValue(values);
}

QVariant readNoList(ByteStream&, quint32)
{
    return QVariant();
}

} // namespace

const std::array<TagTypeRow, 8> IFDEntry::TAG_TYPES{{
    {1, "BYTE", 1, &IFDEntry::readByteHandler, &readList<quint8, readByte, 1>},
    {2, "ASCII", 1, &IFDEntry::readStringHandler, &readNoList},
    {3, "SHORT", 2, &IFDEntry::readShortHandler, &readList<quint16, readShort, 2>},
    {4, "LONG", 4, &IFDEntry::readLongHandler, &readList<quint32, readLong, 4>},
    {5, "RATIONAL", 8, &IFDEntry::readRationalHandler, &readList<double, readRational, 8>},
    {7, "UNDEFINED", 1, &IFDEntry::readByteHandler, &readList<quint8, readByte, 1>},
    {9, "SLONG", 4, &IFDEntry::readSLongHandler, &readList<qint32, readSLong, 4>},
    {10, "SRATIONAL", 8, &IFDEntry::readSRationalHandler, &readList<double, readSRational, 8>},
}};

const TagTypeRow* IFDEntry::findType(quint16 typeID)
{
    for (const TagTypeRow& row : TAG_TYPES) {
        if (row.id == typeID)
            return &row;
    }
    return nullptr;
}

IFDEntry::IFDEntry(ByteStream& stream, const TagSet& tagSet, quint32 position)
{
    _tagID = stream.readU16();
    _tag = tagSet.findRow(_tagID);
    // The name can come from a later row than _tag, since it needs a non-empty field name. The
    // fallback is unpadded lower-case hexadecimal: id 0x00FE gives "UnknownTag_0xfe".
    if (const TagRow* named = tagSet.findNamedRow(_tagID)) {
        _tagName = named->fieldName;
    } else {
        _tagName = QStringLiteral("UnknownTag_0x") + QString::number(_tagID, 16);
    }

    _typeID = stream.readU16();
    _type = findType(_typeID);
    _numData = stream.readU32();
    // Eight bytes have been read, so this is the entry's start plus 12, whatever the value's
    // place.
    const quint64 next = stream.position() + 4;

    if (_type) {
        // Up to 4 bytes of values sit in the entry itself; longer ones are replaced by an offset
        // from the TIFF header. Two SHORT values take 4 bytes and are read in place, three take 6
        // and are reached by the seek. An unlisted type has no known size, so its value stays
        // Kind::None and not present.
        if (quint64(_numData) * _type->size > 4)
            stream.seek(quint64(position) + stream.readU32());
        readContent(stream);
    }
    stream.seek(next);
}

void IFDEntry::readContent(ByteStream& stream)
{
    // ASCII is text even with a count of 1. A count of 0 also passes this test and becomes an
    // empty text or an empty list.
    if (_typeID != 2 && _numData == 1) {
        _kind = Kind::Single;
        _data = (this->*(_type->reader))(stream);
        _present = isPresent(_data);
        return;
    }
    // Fails here, as reading the values would, when they run past the end.
    stream.require(quint64(_numData) * _type->size);
    // These three members are all that later decoding needs once the stream is gone: the shared
    // pointer keeps the bytes alive, and the byte order must be restored for multi-byte values.
    _valueOffset = stream.position();
    _littleEndian = stream.littleEndian();
    _block = stream.block();
    if (_typeID == 2) {
        _kind = Kind::Text;
        // Four bytes holding "abc" and a zero give a length of 3; zeros before the last non-zero
        // byte stay in the text.
        _textLength = quint32(_block->lengthWithoutTrailingZeros(_valueOffset, _numData));
        // The UTF-8 decoder drops a leading byte-order mark: a text of one alone is empty.
        const QByteArrayView text =
            QByteArrayView(_block->bytes()).sliced(qsizetype(_valueOffset), qsizetype(_textLength));
        _present = !text.isEmpty() && text != QByteArrayView("\xEF\xBB\xBF");
        return;
    }
    _kind = Kind::List;
    _present = true; // a list, also an empty one
}

QVariant IFDEntry::data() const
{
    switch (_kind) {
    case Kind::None:
        return {};
    case Kind::Single:
        return _data;
    case Kind::Text:
        return QString::fromUtf8(QByteArrayView(_block->bytes())
                                     .sliced(qsizetype(_valueOffset), qsizetype(_textLength)));
    case Kind::List:
        return decodeList(_numData);
    }
    return {};
}

QVariant IFDEntry::firstValues(quint32 limit) const
{
    // The smaller count keeps the read within the range checked at parse time: a limit of 10 on 3
    // values decodes 3.
    return _kind == Kind::List ? decodeList(std::min(limit, _numData)) : data();
}

QVariant IFDEntry::decodeList(quint32 count) const
{
    // A stream of its own leaves the parsing stream's position alone. Only Kind::List comes here,
    // and that kind is set only when _type is not null.
    ByteStream stream(QByteArrayView(_block->bytes()));
    stream.setLittleEndian(_littleEndian);
    stream.seek(_valueOffset);
    return _type->listReader(stream, count);
}

QVariant IFDEntry::readByteHandler(ByteStream& stream)
{
    // Widened to quint32 so that isPresent() tests it in its UInt case, where 0 counts as absent.
    return quint32(readByte(stream));
}

// The count bytes as UTF-8; the terminating zero bytes EXIF stores are not part of the text.
QVariant IFDEntry::readStringHandler(ByteStream& stream)
{
    QByteArrayView bytes = stream.readBytes(_numData);
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

QVariant IFDEntry::readShortHandler(ByteStream& stream)
{
    return quint32(readShort(stream));
}
QVariant IFDEntry::readLongHandler(ByteStream& stream)
{
    return readLong(stream);
}
QVariant IFDEntry::readRationalHandler(ByteStream& stream)
{
    return readRational(stream);
}
QVariant IFDEntry::readSLongHandler(ByteStream& stream)
{
    return readSLong(stream);
}
QVariant IFDEntry::readSRationalHandler(ByteStream& stream)
{
    return readSRational(stream);
}

bool IFDEntry::isPresent(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return false;
    case QMetaType::UInt:
        return value.toUInt() != 0;
    case QMetaType::Int:
        return value.toInt() != 0;
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Not-a-number compares unequal to 0, so 0/0 needs the second test. An infinity, as from
        // 5/0, counts as present.
        return number != 0 && !std::isnan(number);
    }
    case QMetaType::QString:
        return !value.toString().isEmpty();
    default:
        return true; // a list, also an empty one
    }
}
