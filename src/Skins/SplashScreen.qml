import QtQuick
import Orvanta.Core as Core

// The splash picture while the app starts: of its four sources the one that fits the screen
// (portrait or landscape, and whether the double-resolution picture fits), shown unscaled on
// the picture's own colour.
Rectangle {
    id: splash
    objectName: "SplashScreen"

    property url portraitSource: Core.Theme.splashSource
    property url portraitLargeSource: Core.Theme.splashLargeSource
    property url landscapeSource: Core.Theme.splashSource
    property url landscapeLargeSource: Core.Theme.splashLargeSource
    readonly property url source: [portraitSource, portraitLargeSource, landscapeSource,
                                   landscapeLargeSource][Core.Density.splashSlot]

    color: Core.Theme.splash
    Accessible.role: Accessible.Graphic
    Accessible.name: "Orvanta"

    Image {
        objectName: "splashPicture"
        anchors.centerIn: parent
        source: splash.source
        // In device pixels: the double-resolution twin is drawn at its own size too.
        width: Core.Density.splashPictureSize.width
        height: Core.Density.splashPictureSize.height
        fillMode: Image.Stretch
        cache: false
        smooth: false
        // Decoded beside the building of the first screen, not before it on the UI thread;
        // ready well before that screen's first frame.
        asynchronous: true
    }
}
