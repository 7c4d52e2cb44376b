/*
 * Reads a directory as a 16-bit count followed by 12-byte entries, and answers lookups on the
 * result. The constructor parses the entries in stored order and indexes those with a present
 * value by tag name. Field lookups go through that index, while the getEntry functions scan the
 * entries.
 */
#include "API/exif/IFD.h"

IFD::IFD(ByteStream& stream, const TagSet& tagSet, quint32 position) : _tagSet(&tagSet)
{
    const quint64 start = stream.position();
    numEnt = stream.readU16();
    readIFDEntries(stream, start, position);
    stream.seek(start + 2 + 12 * quint64(numEnt));
}

void IFD::readIFDEntries(ByteStream& stream, quint64 start, quint32 position)
{
    for (quint32 k = 0; k < numEnt; ++k) {
        // Each entry starts at its own place, wherever the one before it pointed.
        stream.seek(start + 2 + 12 * quint64(k));
        IFDEntry entry(stream, *_tagSet, position);
        // A repeated tag name overwrites the index, so the last present entry gives the field,
        // while getEntryByTagName() returns the first. The index is stored because appending can
        // move the entries.
        if (entry.hasPresentValue())
            _fields.insert(entry.tagName(), entries.size());
        entries.append(std::move(entry));
    }
}

const IFDEntry* IFD::getEntryByTagID(quint16 tagID) const
{
    for (const IFDEntry& entry : entries) {
        if (entry.tagID() == tagID)
            return &entry;
    }
    return nullptr;
}

const IFDEntry* IFD::getEntryByTagName(const QString& tagName) const
{
    for (const IFDEntry& entry : entries) {
        if (entry.tagName() == tagName)
            return &entry;
    }
    return nullptr;
}

const IFDEntry* IFD::fieldEntry(const QString& name) const
{
    const auto it = _fields.constFind(name);
    return it == _fields.cend() ? nullptr : &entries.at(*it);
}

QVariant IFD::field(const QString& name) const
{
    const IFDEntry* entry = fieldEntry(name);
    return entry ? entry->data() : QVariant();
}

QHash<QString, QVariant> IFD::fields() const
{
    QHash<QString, QVariant> all;
    for (auto it = _fields.cbegin(); it != _fields.cend(); ++it)
        all.insert(it.key(), entries.at(it.value()).data());
    return all;
}
