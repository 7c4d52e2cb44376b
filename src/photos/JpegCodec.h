#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <vector>

namespace orvanta::jpegcodec {

// The bytes that all decodes under way may hold together. A decode takes what it will hold
// before it allocates it and gives it back when done; one that does not fit waits while others
// hold bytes (a superseded decode gives its bytes back soon) and gives up after a while.
class MemoryBudget {
public:
    explicit MemoryBudget(qint64 capacity) : m_capacity(capacity) {}
    qint64 capacity() const { return m_capacity; }
    qint64 used() const;
    // The most that was ever taken at once.
    qint64 peak() const;
    // false when the bytes cannot be had within waitMs, at once when they exceed the capacity
    // or cancel is set.
    bool take(qint64 bytes, const std::atomic<bool>* cancel, int waitMs);
    void give(qint64 bytes);

private:
    mutable QMutex m_mutex;
    QWaitCondition m_freed;
    qint64 m_capacity;
    qint64 m_used = 0;
    qint64 m_peak = 0;
};

// What one decode holds of a budget; everything is given back when it goes. Without a budget
// every request is granted and only counted.
class Reservation {
public:
    Reservation(MemoryBudget* budget, const std::atomic<bool>* cancel, int waitMs = 10000)
        : m_budget(budget), m_cancel(cancel), m_waitMs(waitMs)
    {
    }
    ~Reservation();
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    bool add(qint64 bytes);
    // Gives back bytes no longer held (never more than were added).
    void release(qint64 bytes);
    qint64 bytes() const { return m_bytes; }
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }
    const std::atomic<bool>* cancelFlag() const { return m_cancel; }

private:
    MemoryBudget* m_budget;
    const std::atomic<bool>* m_cancel;
    int m_waitMs;
    qint64 m_bytes = 0;
};

// What bounds the decode of a picture from outside.
struct DecodeLimits {
    // More scans than encoders make (ten or so); a file of thousands of nearly empty scans
    // makes the decoder pass over every block thousands of times.
    static constexpr int MaxScans = 64;
    // The largest picture taken (a 200 MP phone photo is 16320 x 12240).
    static constexpr qint64 MaxPixels = 200'000'000;
    // Above this many pixels a picture is decoded at a reduced scale whose longer side is at
    // most MaxLongSide.
    static constexpr qint64 ReduceAbovePixels = 24'000'000;
    static constexpr int MaxLongSide = 6000;

    // Where the decode's memory is taken from (null: only counted).
    Reservation* reservation = nullptr;
    // Set by a newer pick: the decode stops.
    const std::atomic<bool>* cancel = nullptr;
    int maxScans = MaxScans;
    qint64 maxPixels = MaxPixels;
};

// The size a picture of that size is stored at: itself up to ReduceAbovePixels, else reduced
// by eighths (the steps of the decoder's scaling) until its longer side is at most MaxLongSide.
int reducedScaleEighths(QSize picture);
QSize scaledBy(QSize picture, int eighths);

// Averages whole blocks of factor x factor pixels of a three-byte RGB picture fed to it row
// by row, so a thumbnail can be made from a small copy instead of the full picture.
class BoxReducer {
public:
    BoxReducer(int width, int height, int factor);
    // One row of width RGB pixels, top to bottom.
    void addRow(const uchar* rgb);
    // The reduced picture (RGB888); null when it could not be allocated.
    QImage result() { return std::move(m_out); }
    // The largest whole factor that keeps the longer side at least longSide pixels.
    static int factorFor(int width, int height, double longSide);

private:
    void emitRow(int blockHeight);

    int m_width;
    int m_height;
    int m_factor;
    int m_sourceRow = 0;
    int m_row = 0;
    int m_rowsInBlock = 0;
    std::vector<quint32> m_sums;
    QImage m_out;
};

enum class Outcome {
    Decoded,
    // More pixels than MaxPixels, or more memory than the budget grants: nothing was decoded.
    TooLarge,
    // Not a JPEG this decoder takes (another format, a colour space it cannot turn into RGB,
    // a damaged header): another decoder may try.
    Refused,
    // More scans than the limit: stopped; no other decoder tries.
    TooManyScans,
    // The cancel flag was set: stopped.
    Cancelled,
};

struct UprightPicture {
    Outcome outcome = Outcome::Refused;
    // The stream ended early or lost data: only part of the picture was read.
    bool damaged = false;
    // The picture as an upright view shows it, RGB888.
    QImage picture;
    // The same, reduced by whole blocks so that its longer side stays at least the asked
    // length; upright too.
    QImage reduced;
};

// Decodes a JPEG straight into its upright picture, a band of rows at a time: orientation 3
// turned by 180 degrees, 6 a quarter clockwise, 8 a quarter counter-clockwise, every other one
// as stored; the reduced copy is gathered from the same rows. A picture above
// ReduceAbovePixels is decoded at its reduced scale. Every buffer of the decode (the
// decoder's own, the picture, the band, the reduced copy) is taken from the limits'
// reservation first. A stream that ends early gives the rows that arrived, the rest grey, and
// is marked damaged.
UprightPicture decodeUpright(QByteArrayView jpeg, int orientation, double reducedLongSide,
                             const DecodeLimits& limits = {});
// The bytes that decodeUpright would take for that JPEG; 0 when it would not decode it.
qint64 decodeCost(QByteArrayView jpeg, int orientation, double reducedLongSide);

// What libjpeg itself holds to decode that JPEG at full scale (coefficients of a picture of
// many scans, row buffers), whatever its colour space; 0 when its header cannot be read.
qint64 libraryCost(QByteArrayView jpeg);

// The bytes that encode takes at first for a picture of that size; it takes more from the
// reservation only when the result outgrows them.
qint64 encodeCost(QSize picture);
// Encodes an opaque RGB888, RGB32 or ARGB32 picture (any other format is converted to RGB888
// first) as a baseline JPEG at that quality with 2x2 chroma subsampling; empty on failure, or
// when the reservation grants no room for the output or its cancel flag is set.
QByteArray encode(const QImage& picture, int quality, Reservation* reservation = nullptr);

} // namespace orvanta::jpegcodec
