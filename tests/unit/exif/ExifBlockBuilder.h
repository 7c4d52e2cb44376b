#pragma once

// Small byte builders for EXIF fixtures: directory entries, a TIFF block laid out with its
// sub-directories and thumbnail, and the JPEG markers around it. Offsets are worked out
// here so that each fixture states only what it is about.

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace exiffixture {

// What a pointer entry's value is patched with once the layout is known.
enum class Target { None, Exif, Gps, Interoperability, ThumbnailStart, ThumbnailLength };

struct Unit {
    int width; // 1, 2 or 4 bytes, written in the block's byte order
    quint32 value;
};

struct Entry {
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    QList<Unit> payload;                // inline when 4 bytes or fewer, else out of line
    Target target = Target::None;       // a LONG patched with a layout offset
    std::optional<quint32> forcedValue; // the value field as written, whatever the payload
};

inline Entry make(quint16 tag, quint16 type, quint32 count)
{
    Entry e;
    e.tag = tag;
    e.type = type;
    e.count = count;
    return e;
}

inline Entry bytes(quint16 tag, std::initializer_list<quint8> values, quint16 type = 1)
{
    Entry e = make(tag, type, quint32(values.size()));
    for (quint8 v : values)
        e.payload.append({1, v});
    return e;
}

inline Entry shorts(quint16 tag, std::initializer_list<quint16> values)
{
    Entry e = make(tag, 3, quint32(values.size()));
    for (quint16 v : values)
        e.payload.append({2, v});
    return e;
}

inline Entry shortList(quint16 tag, const QList<quint16>& values)
{
    Entry e = make(tag, 3, quint32(values.size()));
    for (quint16 v : values)
        e.payload.append({2, v});
    return e;
}

inline Entry longs(quint16 tag, std::initializer_list<quint32> values)
{
    Entry e = make(tag, 4, quint32(values.size()));
    for (quint32 v : values)
        e.payload.append({4, v});
    return e;
}

inline Entry slongs(quint16 tag, std::initializer_list<qint32> values)
{
    Entry e = make(tag, 9, quint32(values.size()));
    for (qint32 v : values)
        e.payload.append({4, quint32(v)});
    return e;
}

// Numerator and denominator pairs; type 5 (unsigned) or 10 (signed).
inline Entry rationals(quint16 tag, std::initializer_list<std::pair<qint64, qint64>> values,
                       quint16 type = 5)
{
    Entry e = make(tag, type, quint32(values.size()));
    for (const auto& [n, d] : values) {
        e.payload.append({4, quint32(n)});
        e.payload.append({4, quint32(d)});
    }
    return e;
}

// The text and, as EXIF stores it, a terminating zero byte unless told otherwise.
inline Entry ascii(quint16 tag, const QByteArray& text, bool terminate = true)
{
    QByteArray stored = text;
    if (terminate)
        stored.append('\0');
    Entry e = make(tag, 2, quint32(stored.size()));
    for (char c : stored)
        e.payload.append({1, quint8(c)});
    return e;
}

// Any type and count, with the four bytes of the value field given as they are.
inline Entry raw(quint16 tag, quint16 type, quint32 count, quint32 valueField)
{
    Entry e = make(tag, type, count);
    e.forcedValue = valueField;
    return e;
}

inline Entry pointer(quint16 tag, Target target)
{
    Entry e = make(tag, 4, 1);
    e.payload.append({4, 0});
    e.target = target;
    return e;
}

struct Directory {
    QList<Entry> entries;
};

// A TIFF block: header, primary IFD, then the Exif, Interoperability, GPS and thumbnail
// directories that are set, each followed by its out-of-line values, the thumbnail bytes last.
struct TiffBlock {
    QByteArray byteOrder = "II"; // any other pair than II is written big-endian
    quint16 mark = 42;
    quint32 firstOffset = 8;
    Directory primary;
    std::optional<Directory> exif;
    std::optional<Directory> interoperability;
    std::optional<Directory> gps;
    std::optional<Directory> thumbnail; // linked as IFD1 from the primary IFD
    QByteArray thumbnailBytes;
    std::optional<quint32> primaryNext; // overrides the link to IFD1

    bool little() const { return byteOrder == "II"; }

    void put(QByteArray& out, int width, quint32 value) const
    {
        for (int i = 0; i < width; ++i) {
            const int shift = little() ? 8 * i : 8 * (width - 1 - i);
            out.append(char((value >> shift) & 0xFF));
        }
    }

    static quint32 payloadSize(const Entry& e)
    {
        quint32 size = 0;
        for (const Unit& u : e.payload)
            size += quint32(u.width);
        return size;
    }

    static quint32 directorySize(const Directory& d)
    {
        quint32 size = 2 + 12 * quint32(d.entries.size()) + 4;
        for (const Entry& e : d.entries) {
            if (!e.forcedValue && payloadSize(e) > 4)
                size += (payloadSize(e) + 1) & ~1u;
        }
        return size;
    }

    QByteArray build() const
    {
        // Offsets first: they depend only on sizes.
        quint32 at = 8;
        const quint32 primaryAt = at;
        at += directorySize(primary);
        auto place = [&at](const std::optional<Directory>& d) {
            const quint32 here = d ? at : 0;
            if (d)
                at += directorySize(*d);
            return here;
        };
        const quint32 exifAt = place(exif);
        const quint32 interoperabilityAt = place(interoperability);
        const quint32 gpsAt = place(gps);
        const quint32 thumbnailAt = place(thumbnail);
        const quint32 thumbnailBytesAt = at;

        auto targetValue = [&](Target t) -> quint32 {
            switch (t) {
            case Target::Exif:
                return exifAt;
            case Target::Gps:
                return gpsAt;
            case Target::Interoperability:
                return interoperabilityAt;
            case Target::ThumbnailStart:
                return thumbnailBytesAt;
            case Target::ThumbnailLength:
                return quint32(thumbnailBytes.size());
            case Target::None:
                break;
            }
            return 0;
        };

        QByteArray out = byteOrder.left(2);
        put(out, 2, mark);
        put(out, 4, firstOffset);
        auto write = [&](const Directory& d, quint32 start, quint32 next) {
            Q_ASSERT(quint32(out.size()) == start);
            put(out, 2, quint32(d.entries.size()));
            quint32 dataAt = start + 2 + 12 * quint32(d.entries.size()) + 4;
            QByteArray data;
            for (const Entry& e : d.entries) {
                put(out, 2, e.tag);
                put(out, 2, e.type);
                put(out, 4, e.count);
                if (e.forcedValue) {
                    put(out, 4, *e.forcedValue);
                } else if (e.target != Target::None) {
                    put(out, 4, targetValue(e.target));
                } else if (payloadSize(e) > 4) {
                    put(out, 4, dataAt + quint32(data.size()));
                    for (const Unit& u : e.payload)
                        put(data, u.width, u.value);
                    if (data.size() % 2)
                        data.append('\0');
                } else {
                    QByteArray field;
                    for (const Unit& u : e.payload)
                        put(field, u.width, u.value);
                    field.append(QByteArray(4 - field.size(), '\0'));
                    out.append(field);
                }
            }
            put(out, 4, next);
            out.append(data);
        };
        write(primary, primaryAt, primaryNext.value_or(thumbnailAt));
        if (exif)
            write(*exif, exifAt, 0);
        if (interoperability)
            write(*interoperability, interoperabilityAt, 0);
        if (gps)
            write(*gps, gpsAt, 0);
        if (thumbnail)
            write(*thumbnail, thumbnailAt, 0);
        out.append(thumbnailBytes);
        return out;
    }
};

enum class Prefix {
    Direct,     // APP1 right after the start-of-image marker
    Jfif,       // a 16-byte JFIF APP0 segment before APP1
    JfifLong,   // a JFIF APP0 segment of 18 bytes before APP1
    OtherFirst, // an APP2 segment before APP1
};

// The start-of-image marker, the chosen prefix, then APP1 with the Exif header and the block.
inline QByteArray jpeg(const QByteArray& tiff, Prefix prefix = Prefix::Direct)
{
    QByteArray out("\xFF\xD8", 2);
    switch (prefix) {
    case Prefix::Direct:
        break;
    case Prefix::Jfif:
        out.append(QByteArray("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18));
        break;
    case Prefix::JfifLong:
        out.append(
            QByteArray("\xFF\xE0\x00\x12JFIF\x00\x01\x02\x00\x00\x01\x00\x01\x00\x00\x00\x00", 20));
        break;
    case Prefix::OtherFirst:
        out.append(QByteArray("\xFF\xE2\x00\x04\x00\x00", 6));
        break;
    }
    const quint32 length = quint32(tiff.size()) + 8;
    out.append("\xFF\xE1", 2);
    out.append(char((length >> 8) & 0xFF));
    out.append(char(length & 0xFF));
    out.append(QByteArray("Exif\x00\x00", 6));
    out.append(tiff);
    return out;
}

// A block with something in every place the reader looks: primary fields of several types,
// the Exif, Interoperability and GPS directories, IFD1 and its thumbnail bytes at the very end.
inline TiffBlock fullBlock(const QByteArray& byteOrder = "II")
{
    TiffBlock b;
    b.byteOrder = byteOrder;
    b.primary.entries = {
        ascii(0x010f, "Maker"),
        ascii(0x0110, "Model 9"),
        shorts(0x0112, {6}),
        rationals(0x011a, {{72, 1}}),
        rationals(0x011b, {{72, 1}}),
        shorts(0x0128, {2}),
        ascii(0x0132, "2024:05:06 07:08:09"),
        pointer(0x8769, Target::Exif),
        pointer(0x8825, Target::Gps),
    };
    b.exif = Directory{{
        rationals(0x829a, {{1, 125}}),
        rationals(0x829d, {{28, 10}}),
        shorts(0x8827, {200}),
        bytes(0x9000, {'0', '2', '3', '0'}, 7),
        rationals(0x9204, {{-1, 3}}, 10),
        shorts(0x9214, {10, 20, 30, 40}),
        pointer(0xa005, Target::Interoperability),
    }};
    b.interoperability = Directory{{ascii(0x0001, "R98")}};
    b.gps = Directory{{
        bytes(0x0000, {2, 3, 0, 0}),
        ascii(0x0001, "N"),
        rationals(0x0002, {{52, 1}, {30, 1}, {1234, 100}}),
        slongs(0x0004, {-7}),
    }};
    b.thumbnail = Directory{{
        shorts(0x0103, {6}),
        pointer(0x0201, Target::ThumbnailStart),
        pointer(0x0202, Target::ThumbnailLength),
    }};
    b.thumbnailBytes = QByteArray("\xFF\xD8thumbnail bytes\xFF\xD9", 19);
    return b;
}

// A block crafted to make a reader work as hard as 64 KB allow: little-endian, one primary
// directory of four sane entries (Orientation 6 and the Exif, GPS and Interoperability
// pointers) and `entries` hostile ones, each naming `count` values of `type` that all lie at
// one offset (the directory itself). The three pointers and the next-IFD link all name that
// same directory. The whole JPEG is `size` bytes, zeros after the directory; entries that do
// not fit are left out.
struct CraftedBlock {
    quint16 entries = 5400;
    quint32 count = 64000;
    quint16 type = 1;
    quint32 valuesAt = 8;
    qsizetype size = 64 * 1024;
    std::optional<quint16> storedEntryCount; // overrides the count the directory states
};

inline QByteArray craftedJpeg(const CraftedBlock& c)
{
    const qsizetype tiffSize = c.size - 12; // SOI, APP1 marker and length, Exif header
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    auto put = [&tiff](int width, quint32 value) {
        for (int i = 0; i < width; ++i)
            tiff.append(char((value >> (8 * i)) & 0xFF));
    };
    const qsizetype room = (tiffSize - 8 - 2 - 4) / 12;
    const quint16 total = quint16(std::min<qsizetype>(qsizetype(c.entries) + 4, room));
    put(2, c.storedEntryCount.value_or(total));
    auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        put(2, tag), put(2, type), put(4, count), put(4, value);
    };
    entry(0x0112, 3, 1, 6);
    entry(0x8769, 4, 1, 8);
    entry(0x8825, 4, 1, 8);
    entry(0xa005, 4, 1, 8);
    for (quint16 k = 4; k < total; ++k)
        entry(quint16(0x1000 + k), c.type, c.count, c.valuesAt);
    put(4, 8); // the next-IFD link: the same directory again
    tiff.append(QByteArray(tiffSize - tiff.size(), '\0'));
    return jpeg(tiff);
}

} // namespace exiffixture
