#pragma once

#include "API/exif/ByteStream.h"
#include "API/exif/IFDEntry.h"
#include "API/exif/Tags.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// One image file directory: its entries in stored order and, as a keyed record, one field
// per entry with a present value, named by the entry's tag name.
class IFD {
public:
    // Reads the directory at the stream's position with the given table; offsets in its
    // entries are relative to the TIFF header at position. Leaves the stream at the
    // next-IFD offset after the last entry.
    IFD(ByteStream& stream, const TagSet& tagSet, quint32 position);

    QList<IFDEntry> entries;
    quint16 numEnt = 0;

    const TagSet& tagSet() const { return *_tagSet; }
    const QString& level() const { return _tagSet->level(); }

    // The first entry in stored order with the tag id or the tag name, or nullptr.
    const IFDEntry* getEntryByTagID(quint16 tagID) const;
    const IFDEntry* getEntryByTagName(const QString& tagName) const;

    // The keyed record: the field's value, or an invalid QVariant when the IFD has no such
    // field. A text or a list is decoded on each call.
    QVariant field(const QString& name) const;
    bool hasField(const QString& name) const { return _fields.contains(name); }
    // The entry that gives the field, or nullptr.
    const IFDEntry* fieldEntry(const QString& name) const;
    // Every field with its value, all decoded.
    QHash<QString, QVariant> fields() const;

private:
    friend class ExifInfo; // removes the pointer and thumbnail fields it has followed

    void readIFDEntries(ByteStream& stream, quint64 start, quint32 position);
    void removeField(const QString& name) { _fields.remove(name); }

    const TagSet* _tagSet;
    QHash<QString, qsizetype> _fields; // field name -> index of its entry
};
