#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// One row of a tag table. Only the id and the field name drive the reader; the descriptive
// name and the support letters are carried as data.
struct TagRow {
    QString tagName;   // descriptive name, e.g. "Orientation of image"
    QString fieldName; // key of the value, e.g. "Orientation"
    QString id;        // as written, e.g. "0x0112"
    QString compressed;
    QString chunky;
    QString planar;
    QString ycc;
    bool hasNumericId = false; // false when the id text is missing or no hexadecimal number
    quint16 numericId = 0;
};

// One tag table: its level text and its rows in stored order.
class TagSet {
public:
    // Builds a table from its XML document; rows whose id is not a 16-bit hexadecimal number
    // are kept but never match a tag id.
    static TagSet fromXml(const QByteArray& xml);

    const QString& level() const { return _level; }
    const QList<TagRow>& rows() const { return _rows; }

    // The first row with the id, or nullptr.
    const TagRow* findRow(quint16 id) const;
    // The first row with the id and a non-empty field name, or nullptr.
    const TagRow* findNamedRow(quint16 id) const;

private:
    QString _level;
    QList<TagRow> _rows;
    QHash<quint16, qsizetype> _rowById;
    QHash<quint16, qsizetype> _namedRowById;
};

// The five table holders. Each table is built from its document on first use and then
// shared read-only by every reader.
struct Tags_PRIMARY {
    static const TagSet& data();
};
struct Tags_EXIF {
    static const TagSet& data();
};
struct Tags_GPS {
    static const TagSet& data();
};
struct Tags_INTEROPERABILITY {
    static const TagSet& data();
};
struct Tags_THUMBNAIL {
    static const TagSet& data();
};

// The registry of tag tables by set name.
class Tags {
public:
    using PRIMARY = Tags_PRIMARY;
    using EXIF = Tags_EXIF;
    using GPS = Tags_GPS;
    using INTEROPERABILITY = Tags_INTEROPERABILITY;
    using THUMBNAIL = Tags_THUMBNAIL;

    // "primary", "exif", "gps", "interoperability" or "thumbnail"; nullptr for other names.
    static const TagSet* getSet(const QString& name);

private:
    using Holder = const TagSet& (*)();
    static const QHash<QString, Holder>& levels();
};
