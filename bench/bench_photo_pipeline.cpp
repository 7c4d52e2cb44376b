// bench_photo_pipeline FILE STAGE_WIDTH OUTDIR: the app's photo pipeline (read, EXIF
// orientation, upright photo and thumbnail, both encoded and written as photo.jpg and
// photo_Small.jpg into OUTDIR) against `djpeg FILE | cjpeg -quality 80` on the same file, CPU
// time side by side in one run, and this process's peak memory. When FILE does not exist, a
// 4000 x 3000 camera-like JPEG (quality 92, orientation 6) is made there first, by a child
// process so that making it does not count in the peak.

#include "PhotoFixtures.h"

#include "Windows/PhotoPipeline.h"
#include "data/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace orvanta;

namespace {

double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Gradients, shapes and sensor-like noise, so the encoder works as on a real photo.
bool makeCameraPhoto(const QString& path)
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor(40, 90, 160));
        sky.setColorAt(1, QColor(220, 180, 90));
        painter.fillRect(picture.rect(), sky);
        QRandomGenerator random(7);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(255),
                                             random.bounded(255), 120));
            painter.drawEllipse(QPointF(random.bounded(4000), random.bounded(3000)),
                                random.bounded(300), random.bounded(300));
        }
    }
    QRandomGenerator noise(11);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int n = int(noise.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return photofixture::save(path, photofixture::jpeg(picture, 6, {}, 92));
}

QByteArray shellQuoted(const QString& text)
{
    QByteArray out = text.toLocal8Bit();
    out.replace('\'', "'\\''");
    return '\'' + out + '\'';
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--make-photo")
        return makeCameraPhoto(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_photo_pipeline FILE STAGE_WIDTH OUTDIR\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int stageWidth = QByteArray(argv[2]).toInt();
    const QString outDir = QString::fromLocal8Bit(argv[3]);
    if (stageWidth <= 0 || !QDir().mkpath(outDir)) {
        std::fprintf(stderr, "bench_photo_pipeline: STAGE_WIDTH must be above 0 and OUTDIR "
                             "writable\n");
        return 2;
    }
    if (!QFileInfo::exists(file)) {
        std::printf("making a 4000 x 3000 camera photo (quality 92, orientation 6) at %s\n",
                    qPrintable(file));
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--make-photo"), file}) != 0) {
            std::fprintf(stderr, "bench_photo_pipeline: cannot write %s\n", qPrintable(file));
            return 2;
        }
    }

    // The pipeline's work for one pick, as the app does it, minus the picker and the screen.
    QSize upright;
    const auto runOurs = [&] {
        QByteArray bytes;
        QString error;
        if (!safefile::readAll(file, &bytes, &error))
            return false;
        const int orientation = bytes.size() > PhotoPipeline::ExifWindow
                                    ? PhotoPipeline::orientationOf(
                                          QByteArrayView(bytes).first(PhotoPipeline::ExifWindow))
                                    : 0;
        const PreparedPhoto photo =
            PhotoPipeline::preparePhoto(bytes, {}, orientation, stageWidth / 4.0);
        bytes = QByteArray();
        upright = photo.uprightSize;
        return photo.ok &&
               safefile::writeAll(QDir(outDir).filePath(PhotoPipeline::PhotoFile), photo.photoJpeg,
                                  &error) &&
               safefile::writeAll(QDir(outDir).filePath(PhotoPipeline::ThumbnailFile),
                                  photo.thumbnailJpeg, &error);
    };
    const QByteArray baselineCommand = "djpeg " + shellQuoted(file) + " | cjpeg -quality 80 > " +
                                       shellQuoted(QDir(outDir).filePath("baseline.jpg"));

    constexpr int Rounds = 5;
    double ours = 1e300;
    double baseline = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        const double before = cpuMs(RUSAGE_SELF);
        if (!runOurs()) {
            std::fprintf(stderr, "bench_photo_pipeline: the pipeline failed on %s\n",
                         qPrintable(file));
            return 1;
        }
        ours = std::min(ours, cpuMs(RUSAGE_SELF) - before);
        const double childrenBefore = cpuMs(RUSAGE_CHILDREN);
        if (std::system(baselineCommand.constData()) != 0) {
            std::fprintf(stderr, "bench_photo_pipeline: djpeg | cjpeg failed (Debian: "
                                 "libjpeg-turbo-progs)\n");
            return 1;
        }
        baseline = std::min(baseline, cpuMs(RUSAGE_CHILDREN) - childrenBefore);
    }
    const double peak = peakMiB();
    std::printf("photo: %s -> upright %d x %d, stage width %d\n", qPrintable(file), upright.width(),
                upright.height(), stageWidth);
    std::printf("pipeline cpu: %.1f ms (best of %d)\n", ours, Rounds);
    std::printf("djpeg | cjpeg -quality 80 cpu: %.1f ms (best of %d)\n", baseline, Rounds);
    std::printf("peak memory of this process: %.1f MiB\n", peak);
    std::printf("result: cpu_vs_djpeg_cjpeg=%.2f peak_mib=%.1f\n", ours / baseline, peak);
    return 0;
}
