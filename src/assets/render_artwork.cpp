// Build step: renders the artwork's SVG sources into the PNGs that the app embeds. An icon
// becomes one picture per density folder (100/ to 400/, 1x to 4x its base size), and with
// --white a second, white set for dark surfaces; the splash becomes Default.png and its
// double-resolution twin Default@2x.png. With --dark each also gets its dark theme's twin
// (<name>_Dark.png, Default_Dark.png, Default_Dark@2x.png): the same source with the light
// theme's colours swapped for the dark ones of the theme table. With --app-icon the source is
// the app's own icon, drawn at each size the desktop's icon theme holds.

#include <QByteArray>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "views/ThemeTable.h"

#include <cstdio>

namespace {

// Returns the exit status as well as printing, so that main can report and stop in one statement,
// and a non-zero status tells the build that the step failed.
int fail(const QString& message)
{
    std::fprintf(stderr, "render_artwork: %s\n", qPrintable(message));
    return 1;
}

// Draws the SVG stretched to the given size on a transparent ground and saves it as a PNG. False
// means that the source is not a valid SVG or that the file could not be written.
bool render(const QByteArray& svg, QSize size, const QString& path)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter must let go of the image before it is saved.
    painter.end();
    // QImage::save does not create folders. The result of mkpath is not looked at, because a
    // folder that is still missing makes the save below fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG");
}

// The source with the light colour of role swapped for its dark one.
QByteArray inDark(QByteArray svg, orvanta::theme::Role role)
{
    // The swap is a plain replacement of bytes: the source must spell the colour exactly as the
    // theme table does, letter case included, or it comes back unchanged. When calls are chained,
    // the second works on the result of the first, so a dark colour put in by the first must not
    // equal the light colour the second looks for.
    const auto& colours = orvanta::theme::colours(role);
    return svg.replace(QByteArray(colours.light.data(), qsizetype(colours.light.size())),
                       QByteArray(colours.dark.data(), qsizetype(colours.dark.size())));
}

} // namespace

// Loads the faces, reads the source and then takes one of three paths: the app icon if --app-icon
// is set, else the splash if --splash is set, else the density folders. The first failure ends the
// run with status 1; pictures written before it stay on disk. The application object has to exist
// before fonts are loaded or text is drawn.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption svgOption(QStringLiteral("svg"), QStringLiteral("Source."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption outOption(QStringLiteral("out-dir"), QStringLiteral("Target."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption baseOption(QStringLiteral("base"),
                                        QStringLiteral("Icon side at 100/ in pixels."),
                                        QStringLiteral("PX"));
    const QCommandLineOption whiteOption(QStringLiteral("white"),
                                         QStringLiteral("Also a white set, <name>_White.png."));
    const QCommandLineOption splashOption(QStringLiteral("splash"),
                                          QStringLiteral("The splash pair instead of icons."));
    const QCommandLineOption fontOption(QStringLiteral("font"),
                                        QStringLiteral("A face the text may use, FILE=FAMILY."),
                                        QStringLiteral("FILE=FAMILY"));
    const QCommandLineOption inkOption(QStringLiteral("ink"),
                                       QStringLiteral("The colour the white set replaces."),
                                       QStringLiteral("COLOUR"), QStringLiteral("#2f5d8a"));
    const QCommandLineOption darkOption(QStringLiteral("dark"),
                                        QStringLiteral("Also the dark theme's twins, *_Dark.png."));
    const QCommandLineOption appIconOption(
        QStringLiteral("app-icon"),
        QStringLiteral("The app's icon for the icon theme: <N>x<N>/apps/<name>.png per size."),
        QStringLiteral("N,N,..."));
    parser.addOptions({svgOption, outOption, baseOption, whiteOption, splashOption, fontOption,
                       inkOption, darkOption, appIconOption});
    parser.process(app);

    for (const QString& face : parser.values(fontOption)) {
        // The last equals sign divides the argument, so the file's path may hold one itself:
        // a=b.ttf=Sans gives the file a=b.ttf and the family Sans. Without a sign eq is -1, and
        // the argument is refused below even if a font was loaded.
        const qsizetype eq = face.lastIndexOf(QLatin1Char('='));
        const int id = QFontDatabase::addApplicationFont(face.left(eq));
        if (eq < 0 || id < 0)
            return fail(QStringLiteral("cannot load the face %1").arg(face));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Text in the SVG that asks for the given family is drawn with the first family found in
        // the file, if no installed font has that name.
        QFont::insertSubstitution(face.mid(eq + 1), families.value(0));
    }

    QFile source(parser.value(svgOption));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(source.fileName()));
    const QByteArray svg = source.readAll();
    const QString outDir = parser.value(outOption);
    // Only the last suffix is dropped: icon.round.svg gives icon.round.
    const QString name = QFileInfo(source.fileName()).completeBaseName();

    if (parser.isSet(appIconOption)) {
        // For the list 48,64 and a source named app.svg this writes 48x48/apps/app.png and
        // 64x64/apps/app.png under the target folder. A piece that is not a number becomes 0 and
        // is refused before anything is drawn.
        for (const QString& side : parser.value(appIconOption).split(QLatin1Char(','))) {
            const int pixels = side.toInt();
            const QString path =
                outDir + QStringLiteral("/%1x%1/apps/").arg(pixels) + name + QStringLiteral(".png");
            if (pixels <= 0 || !render(svg, QSize(pixels, pixels), path))
                return fail(QStringLiteral("cannot render %1 at %2").arg(source.fileName(), side));
        }
        return 0;
    }

    if (parser.isSet(splashOption)) {
        // The splash has no size option: the SVG's own default size is the single-resolution
        // picture, and twice that is the @2x one.
        const QSize base = QSvgRenderer(svg).defaultSize();
        if (!render(svg, base, outDir + QStringLiteral("/Default.png")) ||
            !render(svg, base * 2, outDir + QStringLiteral("/Default@2x.png")))
            return fail(QStringLiteral("cannot render the splash from %1").arg(source.fileName()));
        const QByteArray dark = inDark(svg, orvanta::theme::Role::splash);
        if (parser.isSet(darkOption) &&
            (!render(dark, base, outDir + QStringLiteral("/Default_Dark.png")) ||
             !render(dark, base * 2, outDir + QStringLiteral("/Default_Dark@2x.png"))))
            return fail(
                QStringLiteral("cannot render the dark splash from %1").arg(source.fileName()));
        return 0;
    }

    // There is no default for --base, so leaving it out fails here as well as a value that is not
    // a positive whole number.
    bool ok = false;
    const int base = parser.value(baseOption).toInt(&ok);
    if (!ok || base <= 0)
        return fail(QStringLiteral("--base takes the icon side in pixels"));
    QByteArray white = svg;
    // Like the dark swap, this matches the ink byte for byte; a drawing that uses another spelling
    // of the colour keeps it.
    white.replace(parser.value(inkOption).toLatin1(), "#ffffff");
    // The ink, and the white inside a drawing (the calendar's page), take the dark colours.
    const QByteArray dark =
        inDark(inDark(svg, orvanta::theme::Role::buttonInk), orvanta::theme::Role::surface);
    for (const int bucket : {100, 200, 300, 400}) {
        // Multiplying before dividing keeps the sides exact: a base of 24 gives 24, 48, 72 and 96
        // pixels.
        const QSize size(base * bucket / 100, base * bucket / 100);
        const QString folder = outDir + QStringLiteral("/%1/").arg(bucket);
        if (!render(svg, size, folder + name + QStringLiteral(".png")))
            return fail(QStringLiteral("cannot render %1").arg(source.fileName()));
        if (parser.isSet(whiteOption) &&
            !render(white, size, folder + name + QStringLiteral("_White.png")))
            return fail(QStringLiteral("cannot render %1 in white").arg(source.fileName()));
        if (parser.isSet(darkOption) &&
            !render(dark, size, folder + name + QStringLiteral("_Dark.png")))
            return fail(QStringLiteral("cannot render %1 in the dark ink").arg(source.fileName()));
    }
    return 0;
}
