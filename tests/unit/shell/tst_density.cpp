// The density bucket rule that the project card, the skins and every icon share.
#include "platform/Density.h"

#include <QTest>

using namespace orvanta;

class TestDensity : public QObject {
    Q_OBJECT
private slots:
    void buckets_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<int>("densityCase");
        QTest::addColumn<QString>("folder");
        // The enum goes into its column as an int, so it needs no meta type of its own.
        const auto row = [](const char* name, double dpi, QSize size, DensityCase c,
                            const char* folder) {
            QTest::newRow(name) << dpi << size << int(c) << QString::fromLatin1(folder);
        };
        // Below 200 dpi the longer side decides, whichever way the screen is turned: 701 is large,
        // 700 is not.
        row("199 at 720x480", 199, {720, 480}, DensityCase::LowLarge, "assets/200/");
        row("199 at 700x480", 199, {700, 480}, DensityCase::Low, "assets/100/");
        row("199 at 480x701", 199, {480, 701}, DensityCase::LowLarge, "assets/200/");
        row("200 at 1280x800", 200, {1280, 800}, DensityCase::Medium, "assets/200/");
        // From 200 dpi on, a screen counts as large only above 2000 pixels: 2048 and 2001 do, 1920
        // does not.
        row("240 at 2048x1536", 240, {2048, 1536}, DensityCase::MediumLarge, "assets/400/");
        row("280 at 1920x1080", 280, {1920, 1080}, DensityCase::High, "assets/300/");
        row("320 at 1280x720", 320, {1280, 720}, DensityCase::High, "assets/300/");
        row("379 at 2001x1000", 379, {2001, 1000}, DensityCase::HighLarge, "assets/400/");
        // At 380 dpi even a small screen gets the top bucket.
        row("380 at 480x320", 380, {480, 320}, DensityCase::ExtraHigh, "assets/400/");
    }
    void buckets()
    {
        QFETCH(double, dpi);
        QFETCH(QSize, resolution);
        QFETCH(int, densityCase);
        QFETCH(QString, folder);
        const DensityCase found = orvanta::densityCase(dpi, resolution);
        // The case is compared besides the folder, because LowLarge and Medium share assets/200/
        // and the folder alone could not tell them apart.
        QCOMPARE(int(found), densityCase);
        QCOMPARE(densityFolder(found), folder);
    }
};

QTEST_APPLESS_MAIN(TestDensity)
#include "tst_density.moc"
