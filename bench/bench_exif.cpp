// bench_exif: parses the first 64 KB of a camera-like JPEG (about 40 primary and Exif fields,
// a GPS directory and a 10 KB thumbnail) many times with this app's EXIF reader and with
// libexif, alternating rounds, and prints the best time per parse of each. Then reads a
// crafted 64 KB block (5,400 entries of 64,000 values each over one run of bytes, every
// directory link naming the same directory) and prints the best time and the memory it took.
// Last line: "result: ours_vs_libexif=R crafted_ms=M crafted_kb=K" (R = our time / libexif's
// time, lower is better; M the best time to read the crafted block, K the heap it grew by).

#include "API/exif/ExifInfo.h"
#include "ExifBlockBuilder.h"

#include <libexif/exif-data.h>

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>

using namespace exiffixture;

namespace {

QByteArray cameraJpeg()
{
    TiffBlock b;
    b.byteOrder = "II";
    b.primary.entries = {
        ascii(0x010e, "                               "),
        ascii(0x010f, "CAMERA MAKER"),
        ascii(0x0110, "Camera Model X100"),
        shorts(0x0112, {6}),
        rationals(0x011a, {{72, 1}}),
        rationals(0x011b, {{72, 1}}),
        shorts(0x0128, {2}),
        ascii(0x0131, "Firmware 1.02"),
        ascii(0x0132, "2024:05:06 07:08:09"),
        ascii(0x013b, "Photographer"),
        shorts(0x0213, {1}),
        ascii(0x8298, "Copyright holder"),
        pointer(0x8769, Target::Exif),
        pointer(0x8825, Target::Gps),
    };
    b.exif = Directory{{
        rationals(0x829a, {{1, 250}}),
        rationals(0x829d, {{28, 10}}),
        shorts(0x8822, {2}),
        shorts(0x8827, {200}),
        bytes(0x9000, {'0', '2', '3', '1'}, 7),
        ascii(0x9003, "2024:05:06 07:08:09"),
        ascii(0x9004, "2024:05:06 07:08:09"),
        bytes(0x9101, {1, 2, 3, 0}, 7),
        rationals(0x9102, {{4, 1}}),
        rationals(0x9201, {{8, 1}}, 10),
        rationals(0x9202, {{297, 100}}),
        rationals(0x9203, {{-125, 100}}, 10),
        rationals(0x9204, {{-2, 3}}, 10),
        rationals(0x9205, {{297, 100}}),
        shorts(0x9207, {5}),
        shorts(0x9208, {0}),
        shorts(0x9209, {16}),
        rationals(0x920a, {{425, 100}}),
        shorts(0x9214, {2000, 1500, 400, 300}),
        ascii(0x9290, "123"),
        ascii(0x9291, "123"),
        ascii(0x9292, "123"),
        bytes(0xa000, {'0', '1', '0', '0'}, 7),
        shorts(0xa001, {1}),
        longs(0xa002, {4000}),
        longs(0xa003, {3000}),
        pointer(0xa005, Target::Interoperability),
        shorts(0xa217, {2}),
        bytes(0xa300, {3}, 7),
        bytes(0xa301, {1}, 7),
        shorts(0xa401, {0}),
        shorts(0xa402, {0}),
        shorts(0xa403, {0}),
        rationals(0xa404, {{1, 1}}),
        shorts(0xa405, {28}),
        shorts(0xa406, {0}),
        shorts(0xa408, {0}),
        shorts(0xa409, {0}),
        shorts(0xa40a, {0}),
        ascii(0xa420, "0123456789abcdef0123456789abcdef"),
    }};
    b.interoperability = Directory{{ascii(0x0001, "R98"), bytes(0x0002, {'0', '1', '0', '0'}, 7)}};
    b.gps = Directory{{
        bytes(0x0000, {2, 2, 0, 0}),
        ascii(0x0001, "N"),
        rationals(0x0002, {{52, 1}, {30, 1}, {5760, 100}}),
        ascii(0x0003, "E"),
        rationals(0x0004, {{13, 1}, {22, 1}, {3720, 100}}),
        bytes(0x0005, {0}),
        rationals(0x0006, {{345, 10}}),
        rationals(0x0007, {{10, 1}, {11, 1}, {12, 1}}),
        ascii(0x0012, "WGS-84"),
        ascii(0x001d, "2024:05:06"),
    }};
    b.thumbnail = Directory{{
        shorts(0x0103, {6}),
        rationals(0x011a, {{72, 1}}),
        rationals(0x011b, {{72, 1}}),
        shorts(0x0128, {2}),
        pointer(0x0201, Target::ThumbnailStart),
        pointer(0x0202, Target::ThumbnailLength),
    }};
    QByteArray thumbnail(10 * 1024, '\0');
    QRandomGenerator random(42);
    for (char& c : thumbnail)
        c = char(random.bounded(256));
    thumbnail[0] = char(0xFF), thumbnail[1] = char(0xD8);
    thumbnail[thumbnail.size() - 2] = char(0xFF), thumbnail[thumbnail.size() - 1] = char(0xD9);
    b.thumbnailBytes = thumbnail;

    QByteArray bytes = jpeg(b.build(), Prefix::Jfif);
    // The picture's own segments follow; only the first 64 KB are handed over.
    while (bytes.size() < 64 * 1024)
        bytes.append(char(random.bounded(256)));
    return bytes.left(64 * 1024);
}

template <typename Parse> double nanosecondsPerParse(int count, Parse parse)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        parse();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / count;
}

volatile long long sink;

} // namespace

int main()
{
    const QByteArray buffer = cameraJpeg();
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData());
    const auto size = static_cast<unsigned int>(buffer.size());

    // Both readers must see the same block before they are timed.
    const ExifInfo check(buffer);
    ExifData* theirs = exif_data_new_from_data(bytes, size);
    if (!theirs || !check.ifds() || !check.thumbnailData() ||
        check.ifds()->primary()->field("Orientation").toUInt() != 6 ||
        theirs->size != unsigned(check.thumbnailData()->size())) {
        std::fprintf(stderr, "bench_exif: the readers disagree on the benchmark block\n");
        return 1;
    }
    int fields = 0;
    fields += int(check.ifds()->primary()->fields().size());
    fields += int(check.ifds()->exif()->fields().size());
    exif_data_unref(theirs);

    auto ours = [&] {
        const ExifInfo info(buffer);
        sink = sink + info.thumbnailData()->size();
    };
    auto libexif = [&] {
        ExifData* data = exif_data_new_from_data(bytes, size);
        sink = sink + data->size;
        exif_data_unref(data);
    };

    const int count = 20000;
    double bestOurs = 1e300, bestTheirs = 1e300;
    nanosecondsPerParse(count / 10, ours); // warm-up, and the tag tables get built
    nanosecondsPerParse(count / 10, libexif);
    for (int round = 0; round < 7; ++round) {
        bestOurs = std::min(bestOurs, nanosecondsPerParse(count, ours));
        bestTheirs = std::min(bestTheirs, nanosecondsPerParse(count, libexif));
    }
    std::printf("buffer: %lld bytes, %d primary and Exif fields, thumbnail %lld bytes\n",
                static_cast<long long>(buffer.size()), fields,
                static_cast<long long>(check.thumbnailData()->size()));
    std::printf("ours:    %.0f ns per parse (best of 7 rounds of %d)\n", bestOurs, count);
    std::printf("libexif: %.0f ns per parse (best of 7 rounds of %d)\n", bestTheirs, count);

    // The crafted block: in every value type that a list can hold.
    double craftedMs = 0;
    long long craftedKb = 0;
    for (const quint16 type : {1, 2, 3, 5}) {
        CraftedBlock crafted;
        crafted.type = type;
        crafted.count = type == 3 ? 32000 : type == 5 ? 8000 : 64000;
        const QByteArray block = craftedJpeg(crafted);
        const std::size_t heapBefore = mallinfo2().uordblks;
        std::size_t heapPeak = heapBefore;
        double best = 1e300;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const ExifInfo info(block);
            const auto end = std::chrono::steady_clock::now();
            heapPeak = std::max(heapPeak, std::size_t(mallinfo2().uordblks));
            sink = sink + info.ifds()->primary()->entries.size();
            best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
        }
        const long long kb = (long long)(heapPeak - heapBefore) / 1024;
        std::printf("crafted block, type %u: %.3f ms, %lld KB held (best of 5)\n", type, best, kb);
        craftedMs = std::max(craftedMs, best);
        craftedKb = std::max(craftedKb, kb);
    }
    std::printf("result: ours_vs_libexif=%.3f crafted_ms=%.3f crafted_kb=%lld\n",
                bestOurs / bestTheirs, craftedMs, craftedKb);
    return 0;
}
