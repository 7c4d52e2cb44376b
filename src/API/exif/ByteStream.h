#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

// Thrown when any read of the EXIF reader runs past the end of its buffer; the whole
// construction fails and no partial result is kept.
class EndOfDataError : public std::runtime_error {
public:
    EndOfDataError() : std::runtime_error("end of data") {}
};

// A copy of the buffer that a reader was built over, kept by the entries whose texts and lists
// lie in it: a value is decoded when it is asked for, never copied per entry.
class ExifBlock {
public:
    explicit ExifBlock(QByteArrayView buffer) : _bytes(buffer.toByteArray()) {}

    const QByteArray& bytes() const { return _bytes; }

    // How many of the count bytes from offset are left once the trailing zero bytes are cut.
    // Bounded by the block, however many texts lie over the same bytes: a long run is looked up
    // in a table of the last non-zero byte before each position, built on its first use.
    quint64 lengthWithoutTrailingZeros(quint64 offset, quint64 count) const
    {
        if (count == 0)
            return 0;
        // The table holds 32-bit positions; a larger buffer than any JPEG segment is scanned.
        if (count <= 64 || _bytes.size() > std::numeric_limits<qint32>::max()) {
            quint64 length = count;
            while (length > 0 && _bytes.at(qsizetype(offset + length - 1)) == '\0')
                --length;
            return length;
        }
        if (_lastNonZero.empty()) {
            _lastNonZero.resize(size_t(_bytes.size()));
            qint64 last = -1;
            for (qsizetype i = 0; i < _bytes.size(); ++i) {
                if (_bytes.at(i) != '\0')
                    last = i;
                _lastNonZero[size_t(i)] = qint32(last);
            }
        }
        const qint64 last = _lastNonZero[size_t(offset + count - 1)];
        return last < qint64(offset) ? 0 : quint64(last) + 1 - offset;
    }

private:
    QByteArray _bytes;
    mutable std::vector<qint32> _lastNonZero; // filled while the reader is built, then read-only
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

    // The buffer as a block of its own, copied once on the first call, for values that are
    // decoded later.
    const std::shared_ptr<const ExifBlock>& block()
    {
        if (!_block)
            _block = std::make_shared<const ExifBlock>(
                QByteArrayView(reinterpret_cast<const char*>(_data), qsizetype(_size)));
        return _block;
    }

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
    std::shared_ptr<const ExifBlock> _block;
};
