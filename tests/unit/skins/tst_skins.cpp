// The skins' density folder and spacing per screen, the artwork and faces the app embeds, the
// splash choice, and the desktop's own share sheet.
#include "Skins/EmbeddedFonts.h"
#include "Skins/SkinDensity.h"
#include "platform/ShareSheet.h"
#include "platform/testing/FakePlatform.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QUrlQuery>

using namespace orvanta;

class TestSkins : public QObject {
    Q_OBJECT
private slots:
    // The rows that follow check the same bucket limits as the density rule itself, but through
    // SkinDensity, which reads them from the screen.
    void densityFolderAndSpacing_data();
    void densityFolderAndSpacing();
    void iconPathFollowsTheScreen();
    void everyIconIsEmbeddedAtItsBucketSize();
    void splashPicturesAndTheirChoice_data();
    void splashPicturesAndTheirChoice();
    void facesAnswerToTheirFamilyNames_data();
    void facesAnswerToTheirFamilyNames();
    void mailLinkKeepsTheTextInsideTheBody();
    void desktopSheetCopiesOrMailsOnce();
};

void TestSkins::densityFolderAndSpacing_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("paddingSize");
    const auto row = [](const char* name, double dpi, QSize screen, const char* folder, int pad) {
        QTest::newRow(name) << dpi << screen << QString::fromLatin1(folder) << pad;
    };
    // The padding depends on the density case and not on the folder: this screen and the one at
    // 200 dpi both use assets/200/, yet their paddings are 10 and 7.
    row("199 at 720x480", 199, {720, 480}, "assets/200/", 10);
    row("199 at 700x480", 199, {700, 480}, "assets/100/", 5);
    row("200 at 1280x800", 200, {1280, 800}, "assets/200/", 7);
    row("240 at 2048x1536", 240, {2048, 1536}, "assets/400/", 15);
    // 2000 is not above 2000, so this screen stays in the medium case; 2001 two rows on is large.
    row("279 at 2000x1200", 279, {2000, 1200}, "assets/200/", 7);
    row("280 at 1920x1080", 280, {1920, 1080}, "assets/300/", 10);
    row("379 at 1080x2001", 379, {1080, 2001}, "assets/400/", 15);
    row("380 at 480x320", 380, {480, 320}, "assets/400/", 15);
    row("380 at 2560x1440", 380, {2560, 1440}, "assets/400/", 15);
}

void TestSkins::densityFolderAndSpacing()
{
    QFETCH(double, dpi);
    QFETCH(QSize, screen);
    QFETCH(QString, folder);
    QFETCH(int, paddingSize);
    const FakeScreenMetrics metrics(dpi, screen);
    // SkinDensity keeps the pointer and reads the metrics later, so the metrics have to outlive
    // it.
    const SkinDensity density(&metrics);
    QCOMPARE(density.Get_dip(), folder);
    QCOMPARE(density.paddingSize(), paddingSize);
    // The free function has to agree with the object, so that code using either one gets the same
    // spacing.
    QCOMPARE(skinPaddingSize(densityCase(dpi, screen)), paddingSize);
}

void TestSkins::iconPathFollowsTheScreen()
{
    // Not const, because the test changes the screen under the same SkinDensity further down.
    FakeScreenMetrics metrics(320, {1280, 720});
    SkinDensity density(&metrics);
    QCOMPARE(density.iconPath(QStringLiteral("Edit.png")), QStringLiteral("assets/300/Edit.png"));
    QCOMPARE(density.iconUrl(QStringLiteral("Edit.png")),
             QUrl(QStringLiteral("qrc:/assets/300/Edit.png")));
    // No icon, no path.
    QVERIFY(density.iconPath(QString()).isEmpty());
    QVERIFY(density.iconUrl(QString()).isEmpty());

    // Worked out anew at every call: nothing stays from the screen before.
    metrics.set(480, {1080, 1920});
    QCOMPARE(density.iconPath(QStringLiteral("Edit.png")), QStringLiteral("assets/400/Edit.png"));
}

void TestSkins::everyIconIsEmbeddedAtItsBucketSize()
{
    const QStringList icons = {
        QStringLiteral("Menu"),       QStringLiteral("Plus"),     QStringLiteral("Back"),
        QStringLiteral("Edit"),       QStringLiteral("Delete"),   QStringLiteral("Complete"),
        QStringLiteral("Share"),      QStringLiteral("Calendar"), QStringLiteral("Photo"),
        QStringLiteral("Calculator"), QStringLiteral("Save"),     QStringLiteral("Close")};
    // Four buckets, twelve icons and three variants make 144 pictures. An icon that lacks even one
    // of them would be missing on some screens.
    for (const int bucket : {100, 200, 300, 400}) {
        for (const QString& icon : icons) {
            for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral("_White.png"),
                                          QStringLiteral("_Dark.png")}) {
                // The bucket also sets the expected size: :/assets/300/Edit_White.png has to
                // measure 24 * 300 / 100 = 72 pixels a side.
                const QString path = QStringLiteral(":/assets/%1/").arg(bucket) + icon + suffix;
                const QImage image(path);
                // QImage reports a missing resource only by being null, so this check comes first
                // and names the path.
                QVERIFY2(!image.isNull(), qPrintable(path));
                // Drawn at the folder's own pixel size, so nothing is scaled to fit it.
                QCOMPARE(image.size(), QSize(24, 24) * bucket / 100);
                // Without an alpha channel the icon would bring its own background along.
                QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
            }
        }
    }
}

void TestSkins::splashPicturesAndTheirChoice_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QSize>("picture");
    // The longer side settles portrait or landscape, and the large picture needs enough pixels on
    // both sides: 639x1280 is as tall as 720x1280 but too narrow for it.
    QTest::newRow("480x800") << QSize(480, 800) << int(SplashSlot::Portrait) << SplashSize;
    QTest::newRow("720x1280") << QSize(720, 1280) << int(SplashSlot::PortraitLarge)
                              << SplashSizeLarge;
    QTest::newRow("639x1280") << QSize(639, 1280) << int(SplashSlot::Portrait) << SplashSize;
    QTest::newRow("800x480") << QSize(800, 480) << int(SplashSlot::Landscape) << SplashSize;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << int(SplashSlot::LandscapeLarge)
                               << SplashSizeLarge;
}

void TestSkins::splashPicturesAndTheirChoice()
{
    QFETCH(QSize, screen);
    QFETCH(int, slot);
    QFETCH(QSize, picture);
    // The dpi is the same for every row, so the rows differ in the screen's pixels alone.
    const FakeScreenMetrics metrics(320, screen);
    const SkinDensity density(&metrics);
    QCOMPARE(density.splashSlotIndex(), slot);
    QCOMPARE(density.splashPictureSize(), picture);
    // The picture fits the screen unscaled.
    QVERIFY(picture.width() <= std::max(screen.width(), screen.height()));
    // This ties the two size constants to the embedded files, so replacing a picture with one of
    // another size fails here.
    QCOMPARE(QImage(QStringLiteral(":/assets/Default.png")).size(), SplashSize);
    QCOMPARE(QImage(QStringLiteral(":/assets/Default@2x.png")).size(), SplashSizeLarge);
}

void TestSkins::facesAnswerToTheirFamilyNames_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("face");
    // The first name is the one the app asks for, the second the face that must answer to it.
    QTest::newRow("arial") << "arial"
                           << "Liberation Sans";
    QTest::newRow("arialTrue") << "arialTrue"
                               << "Arimo";
    QTest::newRow("Birdman") << "Birdman"
                             << "Lobster Two";
    QTest::newRow("DISCOTrue") << "DISCOTrue"
                               << "Comfortaa";
}

void TestSkins::facesAnswerToTheirFamilyNames()
{
    QFETCH(QString, family);
    QFETCH(QString, face);
    // This runs once for each row in the same process, so registering the fonts again must give an
    // empty list too.
    QCOMPARE(registerEmbeddedFonts(), QStringList());
    // QFontInfo tells which font is really used and not which was asked for, so a system fallback
    // would show up here.
    QCOMPARE(QFontInfo(QFont(family)).family(), face);
    // Each face ships with its licence text.
    const QDir dir(QStringLiteral(":/fonts/") + family);
    QCOMPARE(dir.entryList({QStringLiteral("*-COPYRIGHT.txt")}).size(), 1);
}

void TestSkins::mailLinkKeepsTheTextInsideTheBody()
{
    const QString subject = QStringLiteral("Orvanta & co");
    // Each part of this text could break a link if left unescaped: # starts a fragment, & and =
    // make a new field, %41 would turn into A, and the line break could pass for a new header
    // line.
    const QString body = QStringLiteral("#try ! a&cc=someone@example.org?x=1+2 %41\r\nbcc:x  <ä>");
    const QUrl link(DesktopShareSheet::mailLink(subject, body));
    QCOMPARE(link.scheme(), QStringLiteral("mailto"));
    // An empty path means that the link names no recipient; the user picks one in the mail
    // program.
    QVERIFY(link.path().isEmpty());
    QVERIFY(!link.hasFragment());
    const QUrlQuery query(link);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Exactly two fields: a bare & in the body would have added a cc field as a third.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).first, QStringLiteral("subject"));
    QCOMPARE(items.at(0).second, subject);
    QCOMPARE(items.at(1).first, QStringLiteral("body"));
    // The full decoding has to give back the very same text, with %41 still as three characters
    // and the plus sign not turned into a space.
    QCOMPARE(items.at(1).second, body);
}

// The sheet offers two actions, and either one closes it, so each share() allows one action at
// most.
void TestSkins::desktopSheetCopiesOrMailsOnce()
{
    // The fake records the links instead of opening a mail program.
    FakeSystemLinks links;
    DesktopShareSheet sheet(links);
    // Before the first share() there is no text, so both actions have to refuse and open nothing.
    QVERIFY(!sheet.copyText());
    QVERIFY(!sheet.sendByMail());
    QVERIFY(links.openedLinks.isEmpty());

    sheet.share(QStringLiteral("Orvanta"), QStringLiteral("the text"), QStringLiteral("Share:"));
    QVERIFY(sheet.sheetOpen());
    QCOMPARE(sheet.caption(), QStringLiteral("Share:"));
    QVERIFY(sheet.copyText());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the text"));
    QVERIFY(!sheet.sheetOpen());
    QVERIFY(links.openedLinks.isEmpty());

    // Copying closed the sheet, so it has to be opened again before the mail can be tried.
    sheet.share(QStringLiteral("Orvanta"), QStringLiteral("the text"), QStringLiteral("Share:"));
    QVERIFY(sheet.sendByMail());
    // The space must become %20: in a mailto link a plus sign stands for itself.
    QCOMPARE(links.openedLinks,
             QStringList{QStringLiteral("mailto:?subject=Orvanta&body=the%20text")});
    QVERIFY(!sheet.sheetOpen());
    // A closed sheet sends nothing more.
    QVERIFY(!sheet.sendByMail());
    QCOMPARE(links.openedLinks.size(), 1);
}

// The clipboard and the fonts need a GUI application, so the main without one that the other tests
// use would not do.
QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
