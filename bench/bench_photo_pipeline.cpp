// bench_photo_pipeline FILE STAGE_WIDTH OUTDIR: the app's photo pipeline (read, EXIF
// orientation, upright photo and thumbnail, both encoded and written as photo.jpg and
// photo_Small.jpg into OUTDIR) against `djpeg FILE | cjpeg -quality 80` on the same file, CPU
// time side by side in one run, and this process's peak memory. When FILE does not exist, a
// 4000 x 3000 camera-like JPEG (quality 92, orientation 6) is made there first, by a child
// process so that making it does not count in the peak.
//
// Then the same for an 8160 x 6120 (50 MP) camera photo beside FILE (FILE's name with
// "-50mp" before its suffix), which the pipeline decodes at 5/8 of its size, against
// `djpeg -scale 5/8 | cjpeg -quality 80`; its peak memory is that of a child process that
// runs only the pipeline. Last, a progressive picture of 4,000 scans over 5790 x 5790 picked
// once and eight times in a row (each pick superseding the one before), in child processes:
// wall time and peak memory.

#include "PhotoFixtures.h"

#include "Windows/PhotoPipeline.h"
#include "data/SafeFile.h"
#include "photos/JpegCodec.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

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

// The peak resident memory of this process image (VmHWM: unlike the peak in getrusage, it does
// not carry over what the parent held when this child was forked).
double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Gradients, shapes and sensor-like noise, so the encoder works as on a real photo.
bool makeCameraPhoto(const QString& path, int width = 4000, int height = 3000)
{
    QImage picture(width, height, QImage::Format_RGB32);
    {
        QPainter painter(&picture);
        QLinearGradient sky(0, 0, width, height);
        sky.setColorAt(0, QColor(40, 90, 160));
        sky.setColorAt(1, QColor(220, 180, 90));
        painter.fillRect(picture.rect(), sky);
        QRandomGenerator random(7);
        painter.setPen(Qt::NoPen);
        const int reach = 300 * width / 4000;
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(255),
                                             random.bounded(255), 120));
            painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)),
                                random.bounded(reach), random.bounded(reach));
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

// The pipeline's work for one pick, as the app does it, minus the picker and the screen.
bool runPipeline(const QString& file, int stageWidth, const QString& outDir, QSize* upright)
{
    QByteArray bytes;
    QString error;
    if (!safefile::readAll(file, &bytes, &error))
        return false;
    const int orientation =
        bytes.size() > PhotoPipeline::ExifWindow
            ? PhotoPipeline::orientationOf(QByteArrayView(bytes).first(PhotoPipeline::ExifWindow))
            : 0;
    const PreparedPhoto photo =
        PhotoPipeline::preparePhoto(bytes, {}, orientation, stageWidth / 4.0);
    bytes = QByteArray();
    *upright = photo.uprightSize;
    return photo.ok &&
           safefile::writeAll(QDir(outDir).filePath(PhotoPipeline::PhotoFile), photo.photoJpeg,
                              &error) &&
           safefile::writeAll(QDir(outDir).filePath(PhotoPipeline::ThumbnailFile),
                              photo.thumbnailJpeg, &error);
}

// Best CPU time of the pipeline over rounds, in this process; prints "cpu_ms= peak_mib=".
int runChildPipeline(const QString& file, int stageWidth, const QString& outDir, int rounds)
{
    double best = 1e300;
    QSize upright;
    for (int round = 0; round < rounds; ++round) {
        const double before = cpuMs(RUSAGE_SELF);
        if (!runPipeline(file, stageWidth, outDir, &upright))
            return 1;
        best = std::min(best, cpuMs(RUSAGE_SELF) - before);
    }
    std::printf("cpu_ms=%.1f peak_mib=%.1f width=%d height=%d\n", best, peakMiB(), upright.width(),
                upright.height());
    return 0;
}

// Picks of the bomb one after another, each superseding the one before (as a person tapping
// the photo button again does), on the pipeline's worker threads; prints wall time and peak.
int runChildBomb(const QString& file, int picks, bool budget)
{
    QByteArray bytes;
    QString error;
    if (!safefile::readAll(file, &bytes, &error))
        return 1;
    QElapsedTimer timer;
    timer.start();
    int photos = 0;
    if (!budget) {
        // The decoder alone, with no budget: its scan limit ends it.
        const jpegcodec::UprightPicture decoded = jpegcodec::decodeUpright(bytes, 1, 540);
        photos = decoded.outcome == jpegcodec::Outcome::Decoded ? 1 : 0;
        std::printf("outcome=%d ", int(decoded.outcome));
    } else {
        std::vector<std::unique_ptr<std::atomic<bool>>> cancels;
        QList<QFuture<PreparedPhoto>> running;
        for (int i = 0; i < picks; ++i) {
            if (!cancels.empty())
                cancels.back()->store(true);
            cancels.push_back(std::make_unique<std::atomic<bool>>(false));
            const std::atomic<bool>* cancel = cancels.back().get();
            running.append(QtConcurrent::run([bytes, cancel] {
                return PhotoPipeline::preparePhoto(bytes, {}, 1, 270, {nullptr, cancel});
            }));
        }
        for (QFuture<PreparedPhoto>& pick : running)
            photos += pick.result().ok ? 1 : 0;
    }
    std::printf("wall_ms=%lld peak_mib=%.1f photos=%d\n", timer.elapsed(), peakMiB(), photos);
    return 0;
}

// Runs this program with the arguments and hands back its output's figure of that name.
double childFigure(const QStringList& arguments, const char* name, QByteArray* line = nullptr)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    const QByteArray out = child.readAllStandardOutput().trimmed();
    if (line)
        *line = out;
    const QByteArray key = QByteArray(name) + '=';
    for (const QByteArray& field : out.split(' '))
        if (field.startsWith(key))
            return field.mid(key.size()).toDouble();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QStringLiteral("--make-photo"))
        return makeCameraPhoto(args[1]) ? 0 : 1;
    if (args.size() == 2 && args[0] == QStringLiteral("--make-big-photo"))
        return makeCameraPhoto(args[1], 8160, 6120) ? 0 : 1;
    if (args.size() == 3 && args[0] == QStringLiteral("--make-bomb")) {
        const int side = args[2].toInt();
        return photofixture::save(args[1], photofixture::scanBomb({side, side}, 4000, false)) ? 0
                                                                                              : 1;
    }
    if (args.size() == 5 && args[0] == QStringLiteral("--run-pipeline"))
        return runChildPipeline(args[1], args[2].toInt(), args[3], args[4].toInt());
    if (args.size() == 4 && args[0] == QStringLiteral("--run-bomb"))
        return runChildBomb(args[1], args[2].toInt(), args[3] == QStringLiteral("budget"));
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

    QSize upright;
    const auto runOurs = [&] { return runPipeline(file, stageWidth, outDir, &upright); };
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

    // The 50 MP photo, decoded at its reduced scale.
    const QFileInfo info(file);
    const QString big =
        info.dir().filePath(info.completeBaseName() + QStringLiteral("-50mp.") +
                            (info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix()));
    if (!QFileInfo::exists(big)) {
        std::printf("making an 8160 x 6120 camera photo (quality 92, orientation 6) at %s\n",
                    qPrintable(big));
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--make-big-photo"), big}) != 0) {
            std::fprintf(stderr, "bench_photo_pipeline: cannot write %s\n", qPrintable(big));
            return 2;
        }
    }
    constexpr int BigRounds = 3;
    QByteArray bigLine;
    const QStringList bigRun = {QStringLiteral("--run-pipeline"), big, QString::number(stageWidth),
                                outDir, QString::number(BigRounds)};
    const double bigOurs = childFigure(bigRun, "cpu_ms", &bigLine);
    const double bigPeak =
        childFigure(bigRun.mid(0, 4) + QStringList{QStringLiteral("1")}, "peak_mib");
    if (bigOurs < 0 || bigPeak < 0) {
        std::fprintf(stderr, "bench_photo_pipeline: the pipeline failed on %s\n", qPrintable(big));
        return 1;
    }
    const int eighths = jpegcodec::reducedScaleEighths({8160, 6120});
    const QByteArray bigBaselineCommand = "djpeg -scale " + QByteArray::number(eighths) + "/8 " +
                                          shellQuoted(big) + " | cjpeg -quality 80 > " +
                                          shellQuoted(QDir(outDir).filePath("baseline-50mp.jpg"));
    double bigBaseline = 1e300;
    for (int round = 0; round < BigRounds; ++round) {
        const double childrenBefore = cpuMs(RUSAGE_CHILDREN);
        if (std::system(bigBaselineCommand.constData()) != 0) {
            std::fprintf(stderr, "bench_photo_pipeline: djpeg -scale | cjpeg failed\n");
            return 1;
        }
        bigBaseline = std::min(bigBaseline, cpuMs(RUSAGE_CHILDREN) - childrenBefore);
    }
    std::printf("50 MP photo: %s -> %s\n", qPrintable(big), bigLine.constData());
    std::printf("pipeline cpu: %.1f ms (best of %d, child process)\n", bigOurs, BigRounds);
    std::printf("djpeg -scale %d/8 | cjpeg -quality 80 cpu: %.1f ms (best of %d)\n", eighths,
                bigBaseline, BigRounds);
    std::printf("peak memory of a child running the pipeline once: %.1f MiB\n", bigPeak);

    // The scan bomb over 5790 x 5790: refused by the budget at once; with no budget, stopped
    // by the scan limit. Over 4000 x 4000 it fits the budget: the scan limit stops it, and
    // each pick superseded by the next stops at once.
    for (const int side : {5790, 4000}) {
        const QString bomb = QDir(outDir).filePath(QStringLiteral("scan-bomb-%1.jpg").arg(side));
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--make-bomb"), bomb, QString::number(side)}) != 0)
            return 2;
        for (const auto& [picks, mode] :
             {std::pair{1, "budget"}, std::pair{8, "budget"}, std::pair{1, "decoder-only"}}) {
            QByteArray line;
            childFigure({QStringLiteral("--run-bomb"), bomb, QString::number(picks),
                         QString::fromLatin1(mode)},
                        "wall_ms", &line);
            std::printf("scan bomb %d x %d (%lld bytes, 4000 scans), %d pick(s), %s: %s\n", side,
                        side, QFileInfo(bomb).size(), picks, mode, line.constData());
        }
    }

    std::printf("result: cpu_vs_djpeg_cjpeg=%.2f peak_mib=%.1f big_cpu_vs_djpeg_cjpeg=%.2f "
                "big_peak_mib=%.1f\n",
                ours / baseline, peak, bigOurs / bigBaseline, bigPeak);
    return 0;
}
