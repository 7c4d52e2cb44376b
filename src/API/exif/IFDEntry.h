#pragma once

#include "API/exif/ByteStream.h"
#include "API/exif/Tags.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

class IFDEntry;

// One row of the type table: the type's name, its bytes per value and its reader.
struct TagTypeRow {
    using Reader = QVariant (IFDEntry::*)(ByteStream&);
    using ListReader = QVariant (*)(ByteStream&, quint32 count);

    quint16 id;
    const char* name;
    quint32 size;
    Reader reader;
    ListReader listReader; // reads count values into a list of the type's value kind
};

// One 12-byte directory entry. A value is a quint32 (BYTE, UNDEFINED, SHORT, LONG), a qint32
// (SLONG), a double (RATIONAL, SRATIONAL), a QString (ASCII) or, for a count other than 1, a
// list of one kind: QList<quint8> (BYTE, UNDEFINED), QList<quint16> (SHORT), QList<quint32>
// (LONG), QList<qint32> (SLONG) or QList<double> (RATIONAL, SRATIONAL).
//
// A text or a list is checked to lie within the block when the entry is read, but kept as
// where it lies and how many values it has: it is decoded each time data() is asked, so a
// block of many entries naming the same long run of values costs no more than its size.
class IFDEntry {
public:
    static const std::array<TagTypeRow, 8> TAG_TYPES;
    // The row of TAG_TYPES with the id, or nullptr for an unlisted type.
    static const TagTypeRow* findType(quint16 typeID);

    // Reads the entry at the stream's position and leaves the stream at the next entry.
    IFDEntry(ByteStream& stream, const TagSet& tagSet, quint32 position);

    quint16 tagID() const { return _tagID; }
    const TagRow* tag() const { return _tag; } // nullptr when the table has no row for the id
    const QString& tagName() const { return _tagName; }
    quint16 typeID() const { return _typeID; }
    const TagTypeRow* type() const { return _type; } // nullptr for an unlisted type
    QVariant data() const;                           // invalid when there is no value
    quint32 numData() const { return _numData; }
    bool isList() const { return _kind == Kind::List; }
    // A list's first values (at most limit of them), as a list of its kind; data() otherwise.
    QVariant firstValues(quint32 limit) const;

    // Whether a value gives its IFD a field: not none, not a number equal to 0, not a
    // not-a-number quotient, not an empty text. Lists always do.
    static bool isPresent(const QVariant& value);
    // The same for this entry's value, without decoding it.
    bool hasPresentValue() const { return _present; }

private:
    enum class Kind : quint8 { None, Single, Text, List };

    void readContent(ByteStream& stream);
    QVariant decodeList(quint32 count) const;

    QVariant readByteHandler(ByteStream& stream);
    QVariant readStringHandler(ByteStream& stream);
    QVariant readShortHandler(ByteStream& stream);
    QVariant readLongHandler(ByteStream& stream);
    QVariant readRationalHandler(ByteStream& stream);
    QVariant readSLongHandler(ByteStream& stream);
    QVariant readSRationalHandler(ByteStream& stream);

    quint16 _tagID = 0;
    const TagRow* _tag = nullptr;
    QString _tagName;
    quint16 _typeID = 0;
    const TagTypeRow* _type = nullptr;
    QVariant _data; // a single value
    quint32 _numData = 0;
    Kind _kind = Kind::None;
    bool _littleEndian = false;
    bool _present = false;
    quint32 _textLength = 0;  // a text's bytes without its trailing zeros
    quint64 _valueOffset = 0; // where a text's or a list's bytes lie in the block
    std::shared_ptr<const ExifBlock> _block;
};
