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
        if (IFDEntry::isPresent(entry.data()))
            _fields.insert(entry.tagName(), entry.data());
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
