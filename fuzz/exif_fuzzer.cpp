// libFuzzer target over the EXIF reader: any buffer either gives a result or the end-of-data
// error. Every part of a result is walked so that the sanitizers see each value read.

#include "API/exif/ExifInfo.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile std::size_t sink;

// A list's first values come as a list of the same kind as the whole.
bool isPrefix(const QVariant& head, const QVariant& whole)
{
    return head.metaType() == whole.metaType();
}

void walk(const std::optional<IFD>& ifd)
{
    if (!ifd)
        return;
    std::size_t total = ifd->numEnt + std::size_t(ifd->level().size());
    qsizetype index = 0;
    for (const IFDEntry& entry : ifd->entries) {
        ++index;
        total += entry.tagID() + entry.typeID() + std::size_t(entry.tagName().size());
        if (entry.tag())
            total += std::size_t(entry.tag()->fieldName.size());
        if (entry.type())
            total += entry.type()->size;
        // Texts and lists are decoded when asked: a few values of each, so that a crafted
        // block of thousands of entries over one long run stays quick to walk.
        if (entry.isList())
            total += std::size_t(entry.firstValues(8).metaType().id());
        else if (entry.numData() <= 1024)
            total += std::size_t(entry.data().toString().size());
        // Every entry is found by its own name and id (the look-ups are linear: the first
        // entries only, so that a directory of thousands stays quick to walk).
        if (index <= 64 && (ifd->getEntryByTagName(entry.tagName()) == nullptr ||
                            ifd->getEntryByTagID(entry.tagID()) == nullptr))
            __builtin_trap();
        if (const IFDEntry* field = ifd->fieldEntry(entry.tagName()))
            total += field->hasPresentValue() ? 1 : 0;
    }
    // One whole list, of the kind of its first values.
    if (!ifd->entries.isEmpty() && ifd->entries.last().isList()) {
        const IFDEntry& last = ifd->entries.last();
        if (!isPrefix(last.firstValues(4), last.data()))
            __builtin_trap();
    }
    sink = total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const ExifInfo info(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (info.ifds()) {
            const IFDSet& set = *info.ifds();
            walk(set.primary());
            walk(set.exif());
            walk(set.gps());
            walk(set.thumbnail());
            walk(set.interoperability());
        }
        if (info.thumbnailData())
            sink = std::size_t(info.thumbnailData()->size());
    } catch (const EndOfDataError&) {
    }
    return 0;
}
