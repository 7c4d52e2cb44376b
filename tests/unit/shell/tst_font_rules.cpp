// The global font size chosen at start-up, the action bar's height and the back key.

#include "Orvanta.h"

#include <QTest>

using namespace orvanta;

class FontRules : public QObject {
    Q_OBJECT
private slots:
    void globalFontSize_data();
    void globalFontSize();
    void actionBarIsATenthOfTheStage();
    void backKey();
};

void FontRules::globalFontSize_data()
{
    QTest::addColumn<int>("saved");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("expected");

    const int none = DefaultFontSize;
    // A saved size of 10 or more beats every screen rule: without it, the 1440x2560 screen below
    // would get 38.
    QTest::newRow("saved 10 applied on a small screen") << 10 << QSize(480, 800) << 240.0 << 10;
    QTest::newRow("saved 10 applied on a dense screen") << 10 << QSize(1440, 2560) << 560.0 << 10;
    // A size below 10 counts as not saved, so the result is the same 38 as for this screen with 0.
    QTest::newRow("saved 9 ignored") << 9 << QSize(1080, 1920) << 480.0 << 38;
    QTest::newRow("saved 0: none saved") << 0 << QSize(405, 720) << 96.0 << none;
    QTest::newRow("1080x1920 at 480") << 0 << QSize(1080, 1920) << 480.0 << 38;
    QTest::newRow("1080x1920 at 320") << 0 << QSize(1080, 1920) << 320.0 << 32;
    // These four rows sit on both sides of two limits. With a side above 1000 pixels, 380 dpi
    // still gives 22 and 381 gives 38.
    QTest::newRow("1001 px at 380") << 0 << QSize(600, 1001) << 380.0 << 22;
    QTest::newRow("1800 px at 380") << 0 << QSize(1800, 1000) << 380.0 << 22;
    QTest::newRow("1001 px at 381") << 0 << QSize(600, 1001) << 381.0 << 38;
    QTest::newRow("1800 px at 381") << 0 << QSize(1000, 1800) << 381.0 << 38;
    // Neither limit is passed here, as 1000 is not above 1000 nor 380 above 380. One more dpi is
    // enough to reach 38 in the next row.
    QTest::newRow("1000 px at 380 keeps the default") << 0 << QSize(1000, 1000) << 380.0 << none;
    QTest::newRow("1000 px at 381") << 0 << QSize(1000, 1000) << 381.0 << 38;
    // Above 1800 pixels the size is 32 even at a low dpi, and above 2000 it is 38. One long side
    // is enough, as 2001x100 shows.
    QTest::newRow("1801 px") << 0 << QSize(1801, 900) << 160.0 << 32;
    QTest::newRow("2000 px is not above 2000") << 0 << QSize(1200, 2000) << 160.0 << 32;
    QTest::newRow("2001 px by the size rules alone") << 0 << QSize(2001, 100) << 96.0 << 38;
    QTest::newRow("2560 px high") << 0 << QSize(1440, 2560) << 96.0 << 38;
}

void FontRules::globalFontSize()
{
    QFETCH(int, saved);
    QFETCH(QSize, content);
    QFETCH(double, dpi);
    QFETCH(int, expected);
    QCOMPARE(orvanta::globalFontSize(saved, content, dpi), expected);
}

void FontRules::actionBarIsATenthOfTheStage()
{
    QCOMPARE(actionBarHeightFor(2000), 200.0);
    QCOMPARE(actionBarHeightFor(720), 72.0);
    // The tenth is not rounded to whole pixels.
    QCOMPARE(actionBarHeightFor(1285), 128.5);
}

void FontRules::backKey()
{
    QVERIFY(isBackKey(Qt::Key_Back));
    QVERIFY(isBackKey(Qt::Key_Escape));
    // Backspace must not count as the back key, despite its name.
    QVERIFY(!isBackKey(Qt::Key_Backspace));
    QVERIFY(!isBackKey(Qt::Key_Return));
}

QTEST_GUILESS_MAIN(FontRules)
#include "tst_font_rules.moc"
