#include "API/exif/TIFFHeader.h"

TIFFHeader::TIFFHeader(ByteStream& stream) : _position(quint32(stream.position()))
{
    _endian = stream.readU16() == INTEL_ENDIAN ? Endian::Little : Endian::Big;
    stream.setLittleEndian(_endian == Endian::Little);
    stream.readU16(); // mark
    stream.readU32(); // offset of the first IFD
}
