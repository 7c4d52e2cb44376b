#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <stdexcept>

// Thrown when any read of the EXIF reader runs past the end of its buffer; the whole
// construction fails and no partial result is kept.
class EndOfDataError : public std::runtime_error {
public:
    EndOfDataError() : std::runtime_error("end of data") {}
};

// A read cursor over a borrowed byte buffer. Positions are 64-bit so that a stored 32-bit
// offset added to a header position can never wrap; every read checks the end first.
class ByteStream {
public:
    explicit ByteStream(QByteArrayView buffer)
        : _data(reinterpret_cast<const quint8*>(buffer.data())),
          _size(static_cast<quint64>(buffer.size()))
    {
    }

    quint64 position() const { return _position; }
    quint64 size() const { return _size; }
    bool littleEndian() const { return _littleEndian; }
    void setLittleEndian(bool little) { _littleEndian = little; }

    // Moving never fails by itself; the next read past the end does.
    void seek(quint64 position) { _position = position; }
    void skip(quint64 count) { _position += count; }

    // Fails unless count bytes are readable from the current position.
    void require(quint64 count) const
    {
        if (_position > _size || count > _size - _position)
            throw EndOfDataError();
    }

    quint8 readU8()
    {
        require(1);
        return _data[_position++];
    }

    quint16 readU16()
    {
        require(2);
        const quint8* p = _data + _position;
        _position += 2;
        return _littleEndian ? quint16(p[0] | (p[1] << 8)) : quint16((p[0] << 8) | p[1]);
    }

    quint32 readU32()
    {
        require(4);
        const quint8* p = _data + _position;
        _position += 4;
        if (_littleEndian)
            return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) |
                   (quint32(p[3]) << 24);
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }

    qint32 readS32() { return static_cast<qint32>(readU32()); }

    // The next count bytes, borrowed from the buffer; the caller copies what it keeps.
    QByteArrayView readBytes(quint64 count)
    {
        require(count);
        QByteArrayView bytes(reinterpret_cast<const char*>(_data + _position),
                             static_cast<qsizetype>(count));
        _position += count;
        return bytes;
    }

private:
    const quint8* _data;
    quint64 _size;
    quint64 _position = 0;
    bool _littleEndian = false;
};
