#pragma once

#include "API/exif/ByteStream.h"
#include "API/exif/IFDSet.h"
#include "API/exif/TIFFHeader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>

// The EXIF block of the leading bytes of a JPEG file: the TIFF header, up to five
// directories and the embedded thumbnail. Keeps no reference to the buffer it was built over.
//
// A buffer that is not recognised gives an ExifInfo whose three parts are all empty; a read
// past the buffer's end throws EndOfDataError and gives no result at all.
class ExifInfo {
public:
    static constexpr std::array<quint8, 2> SOI_MAKER{0xFF, 0xD8};
    static constexpr std::array<quint8, 2> JFIF_MAKER{0xFF, 0xE0};
    static constexpr std::array<quint8, 2> APP1_MAKER{0xFF, 0xE1};
    static constexpr std::array<quint8, 6> EXIF_HEADER{0x45, 0x78, 0x69, 0x66, 0x00, 0x00};

    explicit ExifInfo(QByteArrayView buffer);

    const std::optional<TIFFHeader>& tiffHeader() const { return _tiffHeader; }
    const std::optional<IFDSet>& ifds() const { return _ifds; }
    const std::optional<QByteArray>& thumbnailData() const { return _thumbnailData; }

private:
    bool validate(ByteStream& stream);
    void readIFDs(ByteStream& stream);
    void readThumbnail(ByteStream& stream);

    bool hasSoiMaker(ByteStream& stream);
    bool hasJFIFMaker(ByteStream& stream);
    bool hasAPP1Maker(ByteStream& stream);
    bool hasExifHeader(ByteStream& stream);

    // Compares byte by byte from start when it is above 0, else from the current position;
    // false at the first byte that differs (which has been consumed).
    static bool compareStreamBytes(ByteStream& stream, QByteArrayView expected, quint64 start = 0);

    std::optional<TIFFHeader> _tiffHeader;
    std::optional<IFDSet> _ifds;
    std::optional<QByteArray> _thumbnailData;
};
