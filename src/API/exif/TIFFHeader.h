#pragma once

#include "API/exif/ByteStream.h"

#include <QtGlobal>

// The TIFF header at the start of the EXIF block: its byte order and where it lies.
class TIFFHeader {
public:
    enum class Endian { Little, Big };

    static constexpr quint16 INTEL_ENDIAN = 18761; // "II", the same in both byte orders
    static constexpr quint16 MARK = 42;
    static constexpr quint32 OFFSET = 8;

    // Reads the header at the stream's position. The mark and the first-IFD offset are read
    // but change nothing: the primary IFD always follows the header directly.
    explicit TIFFHeader(ByteStream& stream);

    Endian endian() const { return _endian; }
    quint32 position() const { return _position; }

private:
    Endian _endian = Endian::Big;
    quint32 _position = 0;
};
