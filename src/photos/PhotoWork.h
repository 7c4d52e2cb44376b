#pragma once

#include "photos/JpegCodec.h"
#include "platform/PhotoPicker.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <atomic>

namespace orvanta {

// What the worker made of one picked picture: the upright photo and its thumbnail, each
// encoded as JPEG, and the thumbnail picture for the preview. ok is false when the picture
// could not be decoded (or is beyond the decoder's memory limit).
struct PreparedPhoto {
    bool ok = false;
    // Only part of the picture could be read (the file ends early or lost data); the part
    // that was read is stored.
    bool damaged = false;
    QSize uprightSize;
    QByteArray photoJpeg;
    QByteArray thumbnailJpeg;
    QImage thumbnail;
};

// What bounds the work for one picked picture: the memory budget it takes every buffer from
// (null: the one the app's picks share) and the flag a newer pick sets to stop it.
struct PickLimits {
    jpegcodec::MemoryBudget* budget = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

// The work on one picture, on any thread: the EXIF orientation, the decode straight into the
// upright picture, the scales, the JPEG encoding, and the memory all picks share.
namespace photos {

// The EXIF reader sees at most this many leading bytes.
constexpr qsizetype ExifWindow = 64 * 1024;
constexpr int JpegQuality = 80;
// The memory that all picks under way share: the largest photo (200 MP, decoded at its
// reduced scale) with its file, its encoding and the rest, or one progressive picture of
// 24 MP, fits; a second decode waits while a superseded one stops.
constexpr qint64 DecodeBudgetBytes = 192LL * 1024 * 1024;
jpegcodec::MemoryBudget& decodeBudget();

// The thumbnail rule: scaled by maxWidth / width when wider than high, else by
// maxHeight / height; whole pixels, at least one each way; on opaque white.
QImage resizeBitmap(const QImage& picture, double maxWidth, double maxHeight,
                    Qt::TransformationMode quality = Qt::SmoothTransformation);
// The orientation that the EXIF block in the leading bytes names; 0 when there is none.
int orientationOf(QByteArrayView leadingBytes);
// The size that the thumbnail rule gives; a square box of that side.
QSize thumbnailSize(QSize picture, double maxWidth, double maxHeight);
QSize thumbnailSize(QSize picture, double box);
// The upright picture: turned for orientations 3, 6 and 8, every other one as stored.
QImage upright(QImage decoded, int orientation);
// JPEG at quality 80; encoded a second time when the first result is shorter than 10 bytes.
QByteArray encodeJpeg(const QImage& picture, jpegcodec::Reservation* reservation = nullptr);
// The picture smoothly scaled to that size, opaque, 32 bits a pixel.
QImage scaledOnWhite(const QImage& picture, QSize size);
// Decode, turn, encode, thumbnail: the worker's whole job. The picture comes from bytes when
// they are not empty, else from source; a JPEG is decoded straight into its upright picture,
// anything else by Qt's decoder. Every buffer is taken from the budget first; a picture
// beyond it, beyond 200 MP or of too many scans, and a cancelled pick, give no photo.
PreparedPhoto preparePhoto(const QByteArray& bytes, const DecoderSource& source, int orientation,
                           double thumbnailBox, const PickLimits& limits = {});

} // namespace photos

} // namespace orvanta
