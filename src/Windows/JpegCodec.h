#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <vector>

namespace orvanta::jpegcodec {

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
    // Larger than the decoder's memory limit: nothing was allocated.
    TooLarge,
    // Not a JPEG this decoder takes (another format, a colour space it cannot turn into RGB,
    // a damaged header): another decoder may try.
    Refused,
};

struct UprightPicture {
    Outcome outcome = Outcome::Refused;
    // The picture as an upright view shows it, RGB888.
    QImage picture;
    // The same, reduced by whole blocks so that its longer side stays at least the asked
    // length; upright too.
    QImage reduced;
};

// Decodes a JPEG straight into its upright picture, a band of rows at a time: orientation 3
// turned by 180 degrees, 6 a quarter clockwise, 8 a quarter counter-clockwise, every other one
// as stored; the reduced copy is gathered from the same rows. limitBytes (0: none) caps the
// picture at four bytes a pixel, the measure of the decoder's usual allocation limit. A
// stream that ends early gives the rows that arrived, the rest grey.
UprightPicture decodeUpright(QByteArrayView jpeg, int orientation, double reducedLongSide,
                             qint64 limitBytes);

// Encodes an opaque RGB888, RGB32 or ARGB32 picture (any other format is converted to RGB888
// first) as a baseline JPEG at that quality with 2x2 chroma subsampling; empty on failure.
QByteArray encode(const QImage& picture, int quality);

} // namespace orvanta::jpegcodec
