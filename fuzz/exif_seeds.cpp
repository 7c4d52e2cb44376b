// exif_seeds DIR: writes small seed inputs for the EXIF fuzz target into DIR.

#include "ExifBlockBuilder.h"

#include <QDir>
#include <QFile>

using namespace exiffixture;

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath("."))
        return 1;
    int written = 0;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString("seed_%1").arg(name)));
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            ++written;
    };
    write("full_ii_direct", jpeg(fullBlock("II").build(), Prefix::Direct));
    write("full_mm_jfif", jpeg(fullBlock("MM").build(), Prefix::Jfif));
    TiffBlock small;
    small.primary.entries = {shorts(0x0112, {6})};
    write("orientation_ii", jpeg(small.build()));
    small.byteOrder = "MM";
    write("orientation_mm_jfif", jpeg(small.build(), Prefix::Jfif));
    TiffBlock kinds = fullBlock();
    kinds.primary.entries << slongs(0x0100, {-1, 2}) << rationals(0x011a, {{0, 0}})
                          << raw(0x0200, 11, 2, 0) << shorts(0x0102, {}) << bytes(0x0300, {1});
    write("value_kinds", jpeg(kinds.build()));
    // Crafted shapes: every link naming one directory, many entries over one long run of
    // values, huge counts, and Exif and GPS sharing a directory.
    int expected = 5;
    for (const quint16 type : {1, 2, 3, 5}) {
        CraftedBlock crafted;
        crafted.type = type;
        write(qPrintable(QString("crafted_type_%1").arg(type)), craftedJpeg(crafted));
        ++expected;
    }
    CraftedBlock few;
    few.entries = 8;
    few.count = 16;
    few.type = 3;
    few.size = 512;
    write("crafted_small", craftedJpeg(few));
    CraftedBlock huge = few;
    huge.count = 0xFFFFFFFF;
    write("crafted_huge_count", craftedJpeg(huge));
    TiffBlock shared = fullBlock();
    shared.primary.entries.last() = pointer(0x8825, Target::Exif);
    write("shared_directory", jpeg(shared.build()));
    expected += 3;
    return written == expected ? 0 : 1;
}
