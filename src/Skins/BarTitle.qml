import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// A screen's title in the action bar: as many lines as the bar holds; a title the bar cuts
// shows whole in the screen's TitleStrip under the bar. A status in the title (drawn in its
// status colour) reads on a chip of the page's colour.
Label {
    id: title
    objectName: "lb_title"
    // The screen's strip under the bar that shows the title whole where the bar cuts it.
    required property TitleStrip strip
    // Whether the title is a status rather than the screen's name, and its colour then.
    property bool status: false
    property color statusColor: Core.Theme.plain
    // The title's size against the app's font size.
    property real sizeFactor: 1.25

    textFormat: Text.PlainText
    color: status ? statusColor : Core.Theme.barText
    font.pixelSize: Math.round(Core.Stage.fontSize * sizeFactor)
    font.bold: true
    wrapMode: Text.Wrap
    maximumLineCount: Math.max(1, Math.floor(height * 0.9 / (font.pixelSize * 1.2)))
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
    leftPadding: Core.Stage.paddingSize
    rightPadding: Core.Stage.paddingSize
    Accessible.role: Accessible.Heading
    Accessible.name: text
    onTruncatedChanged: strip.shown = truncated
    Component.onCompleted: strip.shown = truncated

    background: Rectangle {
        visible: title.status
        color: Core.Theme.page
        x: title.leftPadding / 2
        y: (title.height - height) / 2
        width: Math.min(title.contentWidth, title.width - title.leftPadding - title.rightPadding)
               + title.leftPadding
        height: Math.min(title.contentHeight, title.height - title.topPadding - title.bottomPadding)
                + title.leftPadding
        radius: Math.min(height, title.font.pixelSize * 1.8) / 4
    }
}
