// Attaching a photo: the pick, the read, the orientation, the working files and the preview,
// with real JPEGs and the fake picker.

#include "PhotoFixtures.h"

#include "ScreenTestApp.h"

#include "Windows/PhotoPipeline.h"
#include "data/SafeFile.h"

#include <QDir>
#include <QImageReader>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/stat.h>

using namespace orvanta;
using namespace photofixture;

namespace {

// Where the marker square is expected in the finished picture. Since the marker sits at the top
// left of the source, the corner it ends up in tells which way the picture was turned.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// The application as the pipeline needs it: no screens pushed, the stage unsized, the pipeline
// told its width itself; with or without the device's photo picker.
struct Fixture : test::ScreenTestApp {
    // The pictures to pick lie in a folder of their own, apart from the store, so what appears in
    // the store was put there by the pipeline or by the test on purpose.
    QTemporaryDir pictures;
    PhotoPipeline pipeline;

    // The width decides the thumbnail: its box is a quarter of the stage, so 720 gives 180 and a
    // 160 x 240 photo becomes 120 x 180. The task name is what the status text returns to when a
    // pick has gone well.
    explicit Fixture(int stageWidth = 720, bool withPicker = true)
        : ScreenTestApp({.dpi = 160,
                         .resolution = {405, 720},
                         .stage = QSizeF(),
                         .photoPicker = withPicker,
                         .start = false})
    {
        hand(pipeline);
        pipeline.setAppWidth(stageWidth);
        pipeline.setTaskName(QStringLiteral("Paint the fence"));
    }

    // Stops the whole program when the file cannot be written. QVERIFY is of no use here, as it
    // returns without a value and this method has to return a path.
    QString picture(const QString& name, const QByteArray& bytes)
    {
        const QString path = pictures.filePath(name);
        if (!save(path, bytes))
            qFatal("cannot write a fixture");
        return path;
    }

    // Picks the file as the picker hands it over and waits until the pick has ended.
    bool pick(FakePhotoPicker::Answer answer, const QString& path)
    {
        // The spy exists before the pick starts, and wait() looks only for signals that arrive
        // while it runs. True therefore means that the pick ended through the event loop within
        // two minutes, whether or not it brought a photo; the caller checks that separately.
        picker.setAnswer(answer, path);
        QSignalSpy ended(&pipeline, &PhotoPipeline::pickEnded);
        pipeline.SelectPhoto();
        return ended.wait(120000);
    }

    QImage stored(const QString& name) const
    {
        // The reader is told not to apply any orientation, so size and pixels are those really
        // stored. A file left sideways with an orientation tag would be seen as sideways. A
        // missing file gives a null image.
        QImageReader reader(store.pathOf(name));
        reader.setAutoTransform(false);
        return reader.read();
    }
};

// Gives the middle of a square with a quarter of the shorter side, set into the corner. For 240 x
// 160 the side is 40, so near is 20, farX is 240 - 1 - 20 = 219 and farY is 139; the top right is
// sampled at (219, 20).
QPoint centreOf(Corner corner, QSize size)
{
    const int side = qMin(size.width(), size.height()) / 4;
    const int near = side / 2;
    const int farX = size.width() - 1 - side / 2;
    const int farY = size.height() - 1 - side / 2;
    switch (corner) {
    case Corner::TopLeft:
        return {near, near};
    case Corner::TopRight:
        return {farX, near};
    case Corner::BottomLeft:
        return {near, farY};
    case Corner::BottomRight:
        return {farX, farY};
    }
    return {};
}

// The names that the store's writes renamed into place, in order, while one is alive.
struct RecordedRenames {
    // Static because the replacement for rename captures nothing and so has no object to write to.
    // Only one recorder may be alive at a time, and the constructor empties the list for each new
    // one.
    static inline QStringList names;
    safefile::SystemCalls before;
    RecordedRenames()
    {
        names.clear();
        // Starts from the default calls so that only rename differs. The real rename still runs
        // and its result is passed on, so the store behaves as usual while it is watched.
        safefile::SystemCalls calls = safefile::defaultSystemCalls();
        calls.rename = [](const char* from, const char* to) {
            names.append(QFileInfo(QFile::decodeName(to)).fileName());
            return ::rename(from, to);
        };
        // Keeps the calls that were in force, which the destructor puts back; otherwise later
        // tests would go on recording.
        before = safefile::setSystemCalls(calls);
    }
    ~RecordedRenames() { safefile::setSystemCalls(before); }
};

// An unreadable file gives empty bytes, so the comparison made with them fails instead of the
// helper.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Many colours and sharp edges, as a photo is: it does not shrink much in a JPEG.
QImage busyPicture(int w, int h)
{
    // The noise begins a quarter of the shorter side in from the top and the left, 300 pixels for
    // 1600 x 1200. The first rows and columns stay as they were, and with them the marker that is
    // looked for later. Writing lines as QRgb relies on 32 bits a pixel.
    QImage picture = markedPicture(w, h);
    const int side = qMax(1, qMin(w, h) / 4);
    for (int y = side; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = side; x < w; ++x)
            line[x] = qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 200);
    }
    return picture;
}

// The marker is in that corner and in no other.
bool markerOnlyAt(const QImage& image, Corner corner)
{
    // Each of the four corners is tested: the expected one must show the marker and the others the
    // ground colour. It is not enough that a corner is not the marker, so a black or smeared
    // corner fails too.
    for (const Corner c :
         {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        const QRgb pixel = image.pixel(centreOf(c, image.size()));
        if ((c == corner) != isMarker(pixel) || (c != corner && !isGround(pixel)))
            return false;
    }
    return true;
}

} // namespace

// Most tests run the whole way from the picker's answer to the stored files and the preview,
// through Fixture::pick() or by answering the picker by hand. The last few call the pipeline's
// static steps directly, without a picker or a store.
class PhotoPipelineTest : public QObject {
    Q_OBJECT
private slots:
    void turnsUpright_data();
    void turnsUpright();
    void sizes_data();
    void sizes();
    void exifWindow_data();
    void exifWindow();
    void deliveries_data();
    void deliveries();
    void otherPicturesThroughQt_data();
    void otherPicturesThroughQt();
    void endsWithoutPhoto_data();
    void endsWithoutPhoto();
    void withoutPickerNothingStarts();
    void newerPickSupersedesOlder();
    void picksInARowAnswerWithFewThreads_data();
    void picksInARowAnswerWithFewThreads();
    void composerOpeningDropsPickUnderWay();
    void secondPickReplacesFilesAndPreview();
    void failedWriteStoresNoPhoto();
    void damagedPhotoIsKeptWithAWord();
    void cancelledWorkTakesNothing();
    void thumbnailRule_data();
    void thumbnailRule();
    void transparencyLiesOnWhite();
    // No decode of one test reports into the next.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }
};

void PhotoPipelineTest::turnsUpright_data()
{
    QTest::addColumn<std::optional<int>>("orientation");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Corner>("corner");
    // A 240 x 160 picture, marker top left as stored, made larger than the EXIF window.
    QTest::newRow("1 upright") << std::optional(1) << false << QSize(240, 160) << Corner::TopLeft;
    // A half turn keeps 240 x 160 and takes the marker from the top left to the opposite corner.
    QTest::newRow("3 upside down")
        << std::optional(3) << false << QSize(240, 160) << Corner::BottomRight;
    // A quarter turn clockwise swaps the sides to 160 x 240 and moves the marker from the top left
    // to the top right.
    QTest::newRow("6 quarter clockwise")
        << std::optional(6) << false << QSize(160, 240) << Corner::TopRight;
    QTest::newRow("8 quarter counter-clockwise")
        << std::optional(8) << false << QSize(160, 240) << Corner::BottomLeft;
    // Only 3, 6 and 8 turn the picture. The mirrored orientations, here 2 and 7, leave size and
    // marker as they are in the file.
    QTest::newRow("2 mirrored, as stored")
        << std::optional(2) << false << QSize(240, 160) << Corner::TopLeft;
    QTest::newRow("7 mirrored and turned, as stored")
        << std::optional(7) << false << QSize(240, 160) << Corner::TopLeft;
    QTest::newRow("no EXIF") << std::optional<int>() << false << QSize(240, 160) << Corner::TopLeft;
    // The tag still names 6, but in damaged EXIF data it must not be believed, so the photo is
    // kept as decoded.
    QTest::newRow("damaged EXIF naming 6")
        << std::optional(6) << true << QSize(240, 160) << Corner::TopLeft;
}

void PhotoPipelineTest::turnsUpright()
{
    QFETCH(std::optional<int>, orientation);
    QFETCH(bool, damaged);
    QFETCH(QSize, size);
    QFETCH(Corner, corner);
    Fixture f;
    // The file is made 70000 bytes long because the orientation is read only from files above
    // 65536 bytes, as exifWindow() shows. A shorter one would come out unturned whatever it names.
    const QString path = f.picture(QStringLiteral("p.jpg"),
                                   jpeg(markedPicture(240, 160), orientation, 70000, 92, damaged));
    // Created after the source picture is written and before the pick, so the list holds only the
    // renames of this one pick.
    const RecordedRenames renames;
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile, path));
    // The photo is written before its thumbnail, both at quality 80.
    QCOMPARE(renames.names, QStringList({PhotoPipeline::PhotoFile, PhotoPipeline::ThumbnailFile}));
    // The tables inside a JPEG show its quality without decoding, so both stored files are
    // compared with the tables for 80. The source was made with 92, which means an unchanged copy
    // of it would not pass.
    const QList<int> quality80 = quantisationTablesAt(80);
    QCOMPARE(quantisationTables(fileBytes(f.store.pathOf(PhotoPipeline::PhotoFile))), quality80);
    QCOMPARE(quantisationTables(fileBytes(f.store.pathOf(PhotoPipeline::ThumbnailFile))),
             quality80);

    const QImage photo = f.stored(PhotoPipeline::PhotoFile);
    QCOMPARE(photo.size(), size);
    QVERIFY(markerOnlyAt(photo, corner));
    const QImage thumbnail = f.stored(PhotoPipeline::ThumbnailFile);
    // The small file and the picture on screen must agree in size, so that the preview shows what
    // will be stored with the note.
    QCOMPARE(thumbnail.size(), f.pipeline.preview().size());
    QVERIFY(markerOnlyAt(thumbnail, corner));
    QCOMPARE(f.pipeline.statusText(), QStringLiteral("Paint the fence"));
    QCOMPARE(f.pipeline.statusColor(), QStringLiteral("#444444"));
    QVERIFY(!f.pipeline.busy());
}

void PhotoPipelineTest::sizes_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("stageWidth");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("thumbnail");
    // Where the marker lands, for pictures large enough to tell.
    QTest::addColumn<Corner>("corner");
    // The box is 1080 / 4 = 270. The turned photo is 3000 x 4000, so the height takes 270 and the
    // width is 202.5, cut to 202. At 12 MP the photo itself keeps its full size.
    QTest::newRow("camera photo turned, 1080 stage")
        << QSize(4000, 3000) << 6 << 1080 << QSize(3000, 4000) << QSize(202, 270)
        << Corner::TopRight;
    // Small pictures are enlarged for the thumbnail, here to the box of 800 / 4 = 200, while the
    // stored photo stays at 100 x 50.
    QTest::newRow("small picture scaled up, 800 stage")
        << QSize(100, 50) << 1 << 800 << QSize(100, 50) << QSize(200, 100) << Corner::TopLeft;
    // In a box of 100 the height would be 4 x 100 / 2000 = 0.2 pixels. It is kept at one, since a
    // picture without height could not be stored.
    QTest::newRow("a thread of a picture keeps one pixel")
        << QSize(2000, 4) << 1 << 400 << QSize(2000, 4) << QSize(100, 1) << Corner::TopLeft;
    // Above 24 MP at a reduced scale: the longer side at most 6000.
    QTest::newRow("48 MP phone photo, upside down")
        << QSize(8000, 6000) << 3 << 1080 << QSize(6000, 4500) << QSize(270, 202)
        << Corner::BottomRight;
    // The scale goes down in eighths: 6/8 would leave 6120 pixels, above 6000, so 5/8 is taken,
    // which gives 5100 x 3825 and, turned, 3825 x 5100. For the 8000 pixels of the row before, 6/8
    // lands on 6000 exactly.
    QTest::newRow("50 MP phone photo, turned counter-clockwise")
        << QSize(8160, 6120) << 8 << 1080 << QSize(3825, 5100) << QSize(202, 270)
        << Corner::BottomLeft;
}

void PhotoPipelineTest::sizes()
{
    QFETCH(QSize, picture);
    QFETCH(int, orientation);
    QFETCH(int, stageWidth);
    QFETCH(QSize, photo);
    QFETCH(QSize, thumbnail);
    QFETCH(Corner, corner);
    Fixture f(stageWidth);
    const QString path =
        f.picture(QStringLiteral("p.jpg"),
                  jpeg(markedPicture(picture.width(), picture.height()), orientation, 70000));
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile, path));
    const QImage stored = f.stored(PhotoPipeline::PhotoFile);
    QCOMPARE(stored.size(), photo);
    QCOMPARE(f.stored(PhotoPipeline::ThumbnailFile).size(), thumbnail);
    QCOMPARE(f.pipeline.preview().size(), thumbnail);
    // The picture of 2000 x 4 is left out here: a quarter of its shorter side is a single pixel,
    // too little to find a marker in after compression.
    if (qMin(photo.width(), photo.height()) >= 40) {
        QVERIFY(markerOnlyAt(stored, corner));
        QVERIFY(markerOnlyAt(f.pipeline.preview(), corner));
    }
    QCOMPARE(f.pipeline.statusText(), QStringLiteral("Paint the fence"));
}

// The rows lie on both sides of the limit. With exactly 65536 bytes the orientation is not looked
// at, and with 65537 it is, so the comparison has to be "larger than" and not "at least".
void PhotoPipelineTest::exifWindow_data()
{
    QTest::addColumn<std::optional<int>>("orientation");
    QTest::addColumn<qsizetype>("fileSize");
    QTest::addColumn<QSize>("photo");
    QTest::newRow("exactly 64 KiB naming 6: as decoded")
        << std::optional(6) << qsizetype(65536) << QSize(240, 160);
    QTest::newRow("one byte more naming 6: turned")
        << std::optional(6) << qsizetype(65537) << QSize(160, 240);
    QTest::newRow("larger without EXIF: as decoded")
        << std::optional<int>() << qsizetype(65537) << QSize(240, 160);
}

void PhotoPipelineTest::exifWindow()
{
    QFETCH(std::optional<int>, orientation);
    QFETCH(qsizetype, fileSize);
    QFETCH(QSize, photo);
    Fixture f;
    const QByteArray bytes = jpeg(markedPicture(240, 160), orientation, fileSize);
    // Checks the fixture itself first. If the file were a byte off, the rows at the limit would
    // test something else without anyone noticing.
    QCOMPARE(bytes.size(), fileSize);
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile, f.picture(QStringLiteral("p.jpg"), bytes)));
    QCOMPARE(f.stored(PhotoPipeline::PhotoFile).size(), photo);
}

void PhotoPipelineTest::deliveries_data()
{
    QTest::addColumn<FakePhotoPicker::Answer>("answer");
    QTest::addColumn<FakePhotoPicker::StreamEnd>("streamEnd");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("throughLink");
    using A = FakePhotoPicker::Answer;
    using E = FakePhotoPicker::StreamEnd;
    // The source is 240 x 160 and names orientation 6, so this size is the sign that the
    // orientation was read. Only the row for the decoder alone expects the sides unswapped.
    const QSize turned(160, 240);
    QTest::newRow("local file") << A::LocalFile << E::Complete << turned << QString() << false;
    // The person picked a link (a gallery folder linking elsewhere): its target is read.
    QTest::newRow("local file picked through a link")
        << A::LocalFile << E::Complete << turned << QString() << true;
    QTest::newRow("stream") << A::Stream << E::Complete << turned << QString() << false;
    // The decoder reads the file itself; the orientation was read from the leading bytes.
    QTest::newRow("stream ends short") << A::Stream << E::Short << turned << QString() << false;
    // When the stream breaks off with an error or never opens, the file is read in one go instead.
    // The result must be the same turned photo, without a message to the person.
    QTest::newRow("stream input error: one read instead")
        << A::Stream << E::InputError << turned << QString() << false;
    QTest::newRow("stream cannot open: one read instead")
        << A::Stream << E::Refused << turned << QString() << false;
    // Nothing is read before the decoder, so no orientation is known.
    QTest::newRow("decoder only") << A::DecoderOnly << E::Complete << QSize(240, 160)
                                  << PhotoPipeline::remoteFileText() << false;
}

void PhotoPipelineTest::deliveries()
{
    QFETCH(FakePhotoPicker::Answer, answer);
    QFETCH(FakePhotoPicker::StreamEnd, streamEnd);
    QFETCH(QSize, photo);
    QFETCH(QString, message);
    QFETCH(bool, throughLink);
    Fixture f;
    // Set for each row, although it only matters where the answer is a stream; the other rows pass
    // Complete.
    f.picker.setStreamEnd(streamEnd);
    QString path = f.picture(QStringLiteral("p.jpg"), jpeg(markedPicture(240, 160), 6, 70000));
    if (throughLink) {
        const QString link = path + QStringLiteral(".link.jpg");
        QVERIFY(QFile::link(path, link));
        path = link;
    }
    QVERIFY(f.pick(answer, path));
    QCOMPARE(f.stored(PhotoPipeline::PhotoFile).size(), photo);
    QVERIFY(f.exists(PhotoPipeline::ThumbnailFile));
    // An empty message is expected wherever the file could be read beforehand. Just the
    // decoder-only delivery tells the person something, and even then the photo is stored.
    QCOMPARE(f.lastMessage(), message);
    QCOMPARE(f.pipeline.statusText(), QStringLiteral("Paint the fence"));
    QVERIFY(!f.pipeline.busy());
    QVERIFY(!f.pipeline.preview().isNull());
}

void PhotoPipelineTest::otherPicturesThroughQt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<Corner>("corner");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    markedPicture(240, 160).save(&buffer, "PNG");
    // The PNG carries no orientation and keeps its size. It still ends up as a stored photo and a
    // thumbnail like any other pick.
    QTest::newRow("PNG") << png << QSize(240, 160) << Corner::TopLeft;
    // This JPEG goes another way through the decoder, but the orientation must be applied all the
    // same, here by a quarter turn that moves the marker to the top right.
    QTest::newRow("CMYK JPEG naming 6") << withOrientation(cmykJpeg(markedPicture(240, 160)), 6)
                                        << QSize(160, 240) << Corner::TopRight;
    QTest::newRow("CMYK JPEG naming 3") << withOrientation(cmykJpeg(markedPicture(240, 160)), 3)
                                        << QSize(240, 160) << Corner::BottomRight;
    // Above 24 MP scaled while it is read.
    QByteArray bigPng;
    QBuffer bigBuffer(&bigPng);
    bigBuffer.open(QIODevice::WriteOnly);
    markedPicture(7200, 3400).save(&bigBuffer, "PNG");
    // 7200 x 3400 is 24.48 million pixels, just above the limit. The longer side becomes exactly
    // 6000 and the other 3400 x 6000 / 7200 = 2833.3, cut to 2833; this way is not bound to
    // eighths.
    QTest::newRow("24.5 MP PNG") << bigPng << QSize(6000, 2833) << Corner::TopLeft;
}

void PhotoPipelineTest::otherPicturesThroughQt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, photo);
    QFETCH(Corner, corner);
    Fixture f;
    // The file is named "p" without an ending, so its kind has to be found from the contents.
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile, f.picture(QStringLiteral("p"), bytes)));
    QCOMPARE(f.pipeline.statusText(), QStringLiteral("Paint the fence"));
    const QImage stored = f.stored(PhotoPipeline::PhotoFile);
    QCOMPARE(stored.size(), photo);
    QVERIFY(markerOnlyAt(stored, corner));
    QVERIFY(markerOnlyAt(f.stored(PhotoPipeline::ThumbnailFile), corner));
    // The box is the fixture's stage of 720 divided by 4, and the expected size comes from the
    // pipeline's own rule, which sizes() and thumbnailRule() check against fixed numbers.
    QCOMPARE(f.pipeline.preview().size(), PhotoPipeline::thumbnailSize(photo, 720 / 4.0));
}

void PhotoPipelineTest::endsWithoutPhoto_data()
{
    QTest::addColumn<FakePhotoPicker::Answer>("answer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("message");
    // The picked file is a pipe with no writer.
    QTest::addColumn<bool>("pipe");
    using A = FakePhotoPicker::Answer;
    const QByteArray good = jpeg(markedPicture(240, 160), 6, 70000);
    QByteArray huge = encode(markedPicture(16, 16));
    // The frame header claims 30000 x 30000 pixels: far beyond the decoder's memory limit.
    const qsizetype frame = huge.indexOf(QByteArray("\xff\xc0", 2));
    // The position is used as an index next, so a header that was not found must stop the test
    // here.
    QVERIFY(frame > 0);
    // After the two marker bytes come two for the length and one for the precision, so the height
    // starts at 5 and the width at 7, high byte first. 30000 is 0x7530 and is written as 0x75,
    // 0x30.
    huge[frame + 5] = char(30000 >> 8);
    huge[frame + 6] = char(30000 & 0xff);
    huge[frame + 7] = char(30000 >> 8);
    huge[frame + 8] = char(30000 & 0xff);
    // The two endings differ in what they leave behind. Where no file was delivered the loading
    // text in grey stays, while a file that could not be decoded turns the status into the failure
    // text in red.
    const QString loading = PhotoPipeline::loadingText();
    const QString failed = PhotoPipeline::loadFailedText();
    // Cancelling is no failure: there is no message and no red text, just as with an error
    // reported by the picker. A pick without any delivery, by contrast, does give a message.
    QTest::newRow("cancel") << A::Cancel << good << loading << "#666666" << QString() << false;
    QTest::newRow("picker error") << A::Error << good << loading << "#666666" << QString() << false;
    QTest::newRow("no delivery") << A::NoDelivery << good << loading << "#666666"
                                 << PhotoPipeline::noDeliveryText() << false;
    QTest::newRow("truncated in its header")
        << A::LocalFile << good.left(300) << failed << "#ff6666" << QString() << false;
    QTest::newRow("not a picture")
        << A::LocalFile << QByteArray(70000, 'x') << failed << "#ff6666" << QString() << false;
    QTest::newRow("beyond the decoder's memory limit")
        << A::LocalFile << huge << failed << "#ff6666" << QString() << false;
    // Empty bytes stand for a file that is never written; the test then points the picker at a
    // name that does not exist.
    QTest::newRow("file gone") << A::LocalFile << QByteArray() << failed << "#ff6666" << QString()
                               << false;
    QTest::newRow("a pipe, read at once")
        << A::LocalFile << QByteArray() << failed << "#ff6666" << QString() << true;
    QTest::newRow("a pipe, read as a stream")
        << A::Stream << QByteArray() << failed << "#ff6666" << QString() << true;
    // 80 KB that ask for 5790 x 5790 pixels over 4,000 scans.
    const QByteArray bomb = scanBomb({5790, 5790}, 4000, false);
    // Makes sure the file really is small. 5790 x 5790 is about 33.5 million pixels, and 4,000
    // scans over them would be some 134 billion pixel visits, so the file's size gives no hint of
    // the work it asks for.
    QVERIFY2(bomb.size() < 96 * 1024, qPrintable(QString::number(bomb.size())));
    QTest::newRow("a progressive picture of thousands of scans")
        << A::LocalFile << bomb << failed << "#ff6666" << QString() << false;
    // A small picture followed by 200 more start-of-scan markers. The count of scans must also be
    // limited where the picture goes to Qt's decoder and not to the pipeline's own.
    QTest::newRow("the same as a CMYK picture, for Qt's decoder")
        << A::LocalFile
        << withOrientation(cmykJpeg(markedPicture(24, 16)), 1, 100) +
               QByteArray("\xff\xda", 2).repeated(200)
        << failed << "#ff6666" << QString() << false;
}

void PhotoPipelineTest::endsWithoutPhoto()
{
    QFETCH(FakePhotoPicker::Answer, answer);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);
    QFETCH(QString, color);
    QFETCH(QString, message);
    QFETCH(bool, pipe);
    Fixture f;
    // What an earlier pick left stays as it was.
    QVERIFY(save(f.store.pathOf(PhotoPipeline::PhotoFile), "earlier"));
    // Rows without bytes get a name at which nothing was written. The pipe rows depend on that,
    // because mkfifo fails when the name is already taken.
    const QString path = bytes.isEmpty() ? f.pictures.filePath(QStringLiteral("gone.jpg"))
                                         : f.picture(QStringLiteral("p.jpg"), bytes);
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The pick must end by itself in all these rows. For a pipe without a writer this means that
    // opening or reading it must not block, or the wait would run out.
    QVERIFY(f.pick(answer, path));
    QCOMPARE(f.pipeline.statusText(), status);
    QCOMPARE(f.pipeline.statusColor(), color);
    QVERIFY(!f.pipeline.busy());
    QCOMPARE(f.lastMessage(), message);
    QVERIFY(f.pipeline.preview().isNull());
    QFile earlier(f.store.pathOf(PhotoPipeline::PhotoFile));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    QVERIFY(!f.exists(PhotoPipeline::ThumbnailFile));
    // pickEnded may arrive while work on the pool is still winding down. The budget is therefore
    // read only after the pool is idle, when a failed decode must have returned all its memory.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(PhotoPipeline::decodeBudget().used(), 0);
}

void PhotoPipelineTest::withoutPickerNothingStarts()
{
    // Two ways to have no picker, one absent altogether and one present but reporting no support,
    // must look the same to the person.
    for (const bool hasPicker : {false, true}) {
        Fixture f(720, hasPicker);
        f.picker.setSupported(false);
        f.pipeline.SelectPhoto();
        QCOMPARE(f.pipeline.statusText(), QStringLiteral("Browsing Unsupported. use File Browser"));
        QCOMPARE(f.pipeline.statusColor(), QStringLiteral("#ff6666"));
        QVERIFY(!f.pipeline.busy());
        // An unsupported picker must not be opened even once.
        QCOMPARE(f.picker.browseCount, 0);
    }
}

void PhotoPipelineTest::newerPickSupersedesOlder()
{
    Fixture f;
    // With the answers held back, SelectPhoto() and the delivery become two separate steps, so the
    // second pick can be started while the first picture is in work.
    f.picker.setAnswersAtOnce(false);
    const QString older =
        f.picture(QStringLiteral("a.jpg"), jpeg(markedPicture(1600, 1200), 1, 70000));
    const QString newer =
        f.picture(QStringLiteral("b.jpg"), jpeg(markedPicture(240, 160), 6, 70000));
    f.picker.setAnswer(FakePhotoPicker::Answer::LocalFile, older);
    f.pipeline.SelectPhoto();
    f.picker.answer(); // the older picture is being decoded now
    f.picker.setAnswer(FakePhotoPicker::Answer::LocalFile, newer);
    // Made only after the older pick is under way, and it must count one end in total: the newer
    // pick reports and the one it replaced stays silent.
    QSignalSpy ended(&f.pipeline, &PhotoPipeline::pickEnded);
    f.pipeline.SelectPhoto();
    f.picker.answer();
    QVERIFY(ended.wait(120000));
    // Gives the older decode time to finish and its events time to arrive. Without this a late
    // report or a late overwrite of the files could slip past the checks below.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(f.stored(PhotoPipeline::PhotoFile).size(), QSize(160, 240));
    // The turned photo of 160 x 240 in a box of 180 becomes 120 x 180. The older picture, lying on
    // its side, would give 180 x 135.
    QCOMPARE(f.pipeline.preview().size(), QSize(120, 180));
    QCOMPARE(PhotoPipeline::decodeBudget().used(), 0);
}

void PhotoPipelineTest::picksInARowAnswerWithFewThreads_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("two threads") << 2;
}

// Pictures picked one after the other, each before the one before was decoded, on a global
// pool of one or two threads: the newest is stored, and every decode gives its memory back.
void PhotoPipelineTest::picksInARowAnswerWithFewThreads()
{
    QFETCH(int, threads);
    QThreadPool* const global = QThreadPool::globalInstance();
    // The global pool belongs to the whole process, so its size has to be restored. The guard is
    // declared before the fixture and therefore runs after the fixture is gone, again waiting
    // before it changes the count.
    const int before = global->maxThreadCount();
    const auto restore = qScopeGuard([&] {
        global->waitForDone();
        global->setMaxThreadCount(before);
    });
    global->setMaxThreadCount(threads);
    Fixture f;
    f.picker.setAnswersAtOnce(false);
    // All sizes differ, so the stored photo tells which pick it came from; 240 x 160 is the last
    // one.
    const QList<QSize> sizes{{1600, 1200}, {1200, 1600}, {800, 600}, {240, 160}};
    QStringList paths;
    for (int i = 0; i < sizes.size(); ++i)
        paths << f.picture(QStringLiteral("p%1.jpg").arg(i),
                           jpeg(markedPicture(sizes.at(i).width(), sizes.at(i).height()), 1));
    // The second round starts from what the first left behind. A thread still held or memory not
    // given back would show here as a pick that never ends or a budget above zero.
    for (int round = 0; round < 2; ++round) {
        QSignalSpy ended(&f.pipeline, &PhotoPipeline::pickEnded);
        for (const QString& path : std::as_const(paths)) {
            f.picker.setAnswer(FakePhotoPicker::Answer::LocalFile, path);
            f.pipeline.SelectPhoto();
            f.picker.answer();
        }
        // There are more pictures than threads. A decode that held its thread while it waited for
        // another one on the pool would never finish, and that would show as this wait running
        // out.
        QVERIFY(ended.wait(300000));
        global->waitForDone();
        QCoreApplication::processEvents();
        // Four picks, one end: those replaced by a newer pick do not report.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(f.stored(PhotoPipeline::PhotoFile).size(), QSize(240, 160));
        QVERIFY(!f.pipeline.busy());
        QCOMPARE(PhotoPipeline::decodeBudget().used(), 0);
    }
}

void PhotoPipelineTest::composerOpeningDropsPickUnderWay()
{
    Fixture f;
    f.picker.setAnswersAtOnce(false);
    f.picker.setAnswer(FakePhotoPicker::Answer::LocalFile,
                       f.picture(QStringLiteral("a.jpg"), jpeg(markedPicture(800, 600), 1)));
    f.pipeline.SelectPhoto();
    f.picker.answer();
    // Shows that the pick is really under way; otherwise reset() would have nothing to drop and
    // the rest would pass by itself.
    QVERIFY(f.pipeline.picking());
    f.pipeline.reset();
    // The dropped decode may still be running. It is allowed to finish and deliver, and even then
    // it must write no file, set no preview and leave the status at the task name.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(!f.exists(PhotoPipeline::PhotoFile));
    QVERIFY(!f.exists(PhotoPipeline::ThumbnailFile));
    QVERIFY(f.pipeline.preview().isNull());
    QVERIFY(!f.pipeline.busy());
    QCOMPARE(f.pipeline.statusText(), QStringLiteral("Paint the fence"));
}

void PhotoPipelineTest::secondPickReplacesFilesAndPreview()
{
    Fixture f(800);
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile,
                   f.picture(QStringLiteral("a.jpg"), jpeg(markedPicture(400, 100), 1))));
    // The box is 800 / 4 = 200, so 400 x 100 gives 200 x 50. The second picture stands upright and
    // gives 50 x 200, which makes a left-over of the first easy to tell.
    QCOMPARE(f.pipeline.preview().size(), QSize(200, 50));
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile,
                   f.picture(QStringLiteral("b.jpg"), jpeg(markedPicture(100, 400), 1))));
    QCOMPARE(f.stored(PhotoPipeline::PhotoFile).size(), QSize(100, 400));
    QCOMPARE(f.stored(PhotoPipeline::ThumbnailFile).size(), QSize(50, 200));
    QCOMPARE(f.pipeline.preview().size(), QSize(50, 200));
}

void PhotoPipelineTest::failedWriteStoresNoPhoto()
{
    Fixture f;
    // photo_Small.jpg cannot be written: a directory holds its name.
    QVERIFY(QDir(f.store.dataDir()).mkdir(PhotoPipeline::ThumbnailFile));
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile,
                   f.picture(QStringLiteral("a.jpg"), jpeg(markedPicture(240, 160), 1))));
    QVERIFY(f.lastMessage().startsWith(QStringLiteral("The photo could not be stored.")));
    // The photo is written before the thumbnail, so it was already in place when the second write
    // failed. It has to be taken away again, or a photo without its small picture would remain.
    QVERIFY(!f.exists(PhotoPipeline::PhotoFile));
    QVERIFY(f.pipeline.preview().isNull());
    QVERIFY(!f.pipeline.busy());
}

void PhotoPipelineTest::damagedPhotoIsKeptWithAWord()
{
    Fixture f;
    const QByteArray whole = jpeg(busyPicture(1600, 1200), 6, {}, 95);
    // The size matters for the cut: two fifths of more than 1 MiB is over 400 KB, well above the
    // 64 KiB needed for the orientation to be read.
    QVERIFY(whole.size() > 1024 * 1024);
    // 40 % of the file: the upper part of the picture arrived.
    const QString cut = f.picture(QStringLiteral("cut.jpg"), whole.left(whole.size() * 2 / 5));
    QVERIFY(f.pick(FakePhotoPicker::Answer::LocalFile, cut));
    QCOMPARE(f.pipeline.statusText(),
             QStringLiteral("The photo is damaged: only part of it could be read"));
    QCOMPARE(f.pipeline.statusColor(), QStringLiteral("#ff6666"));
    QVERIFY(f.pipeline.photoDamaged());
    // Kept: the person saves it with the note, or picks another.
    const QImage stored = f.stored(PhotoPipeline::PhotoFile);
    // Although only part of the data came, the photo has its full size, 1600 x 1200 turned to 1200
    // x 1600.
    QCOMPARE(stored.size(), QSize(1200, 1600));
    // The source's first rows arrived: turned, they are the photo's right side.
    QVERIFY(isMarker(stored.pixel(centreOf(Corner::TopRight, stored.size()))));
    QVERIFY(f.exists(PhotoPipeline::ThumbnailFile));
    QVERIFY(!f.pipeline.preview().isNull());
    QVERIFY(!f.pipeline.busy());

    // The damage belongs to one pick: a whole picture chosen next must clear both the words and
    // the flag.
    QVERIFY(
        f.pick(FakePhotoPicker::Answer::LocalFile, f.picture(QStringLiteral("whole.jpg"), whole)));
    QCOMPARE(f.pipeline.statusText(), QStringLiteral("Paint the fence"));
    QVERIFY(!f.pipeline.photoDamaged());
}

void PhotoPipelineTest::cancelledWorkTakesNothing()
{
    const QByteArray bytes = jpeg(markedPicture(240, 160), 1);
    jpegcodec::MemoryBudget budget(64 * 1024 * 1024);
    std::atomic<bool> cancel(false);
    // Runs the preparation directly with a budget and a flag of its own. This first call, not
    // cancelled, proves that the same bytes do give a photo, so the refusal further down can only
    // come from the flag.
    QVERIFY(PhotoPipeline::preparePhoto(bytes, {}, 1, 50, {&budget, &cancel}).ok);
    // 240 x 160 pixels at 3 bytes are 115200. A peak above that shows that the decode was really
    // charged to this budget, and used() at zero that all of it was given back.
    QVERIFY(budget.peak() > 240 * 160 * 3);
    QCOMPARE(budget.used(), 0);
    // Superseded: the work ends with nothing, for either decoder.
    cancel = true;
    // A fresh budget, because the first keeps its peak. At the end the peak of this one must be
    // zero: cancelled work may not even ask for memory, with either decoder.
    jpegcodec::MemoryBudget second(64 * 1024 * 1024);
    QVERIFY(!PhotoPipeline::preparePhoto(bytes, {}, 1, 50, {&second, &cancel}).ok);
    QVERIFY(!PhotoPipeline::preparePhoto(withOrientation(cmykJpeg(markedPicture(24, 16)), 1), {}, 1,
                                         50, {&second, &cancel})
                 .ok);
    QCOMPARE(second.peak(), 0);
}

void PhotoPipelineTest::thumbnailRule_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("box");
    QTest::addColumn<QSize>("thumbnail");
    // The longer side takes the box and the other follows, with fractions cut off: 3000 x 270 /
    // 4000 = 202.5 becomes 202.
    QTest::newRow("wide") << QSize(4000, 3000) << 270.0 << QSize(270, 202);
    QTest::newRow("high") << QSize(3000, 4000) << 270.0 << QSize(202, 270);
    QTest::newRow("square uses the height") << QSize(50, 50) << 10.0 << QSize(10, 10);
    QTest::newRow("scaled up") << QSize(100, 50) << 200.0 << QSize(200, 100);
    // The box need not be a whole number. 405 / 4 is 101.25, so the width is 101 and the height, a
    // little under 76, is cut to 75.
    QTest::newRow("a quarter of an odd stage") << QSize(4000, 3000) << 405 / 4.0 << QSize(101, 75);
    // 2 x 100 / 4000 is 0.05 pixels, which would be cut to nothing, so one pixel is the least a
    // side can have.
    QTest::newRow("thin keeps one pixel") << QSize(2, 4000) << 100.0 << QSize(1, 100);
}

void PhotoPipelineTest::thumbnailRule()
{
    QFETCH(QSize, picture);
    QFETCH(double, box);
    QFETCH(QSize, thumbnail);
    QImage source(picture, QImage::Format_RGB32);
    source.fill(Qt::gray);
    // The same value is given for both sides of the box, as the pipeline's thumbnail box is
    // square. The grey fill has no part in the check; only the size counts.
    QCOMPARE(PhotoPipeline::resizeBitmap(source, box, box).size(), thumbnail);
}

void PhotoPipelineTest::transparencyLiesOnWhite()
{
    // Fully transparent pixels have no visible colour of their own and JPEG stores no
    // transparency, so they need a ground to lie on. Both steps that redraw a picture, shrinking
    // and turning, must put white there.
    QImage clear(40, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage thumbnail = PhotoPipeline::resizeBitmap(clear, 10, 10);
    QVERIFY(!thumbnail.hasAlphaChannel());
    // Sampled near the middle of each result: 40 x 20 in a box of 10 becomes 10 x 5, and turned by
    // orientation 6 it is 20 x 40.
    QCOMPARE(QColor(thumbnail.pixel(5, 2)), QColor(Qt::white));
    QCOMPARE(QColor(PhotoPipeline::upright(clear, 6).pixel(10, 20)), QColor(Qt::white));
}

QTEST_GUILESS_MAIN(PhotoPipelineTest)
#include "tst_photo_pipeline.moc"
