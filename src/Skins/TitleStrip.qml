import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// A screen's title shown whole under the bar, where its BarTitle is cut there.
Label {
    objectName: "lb_status"
    // Set by the screen's BarTitle: whether the bar cuts the title.
    property bool shown: false
    visible: shown
    textFormat: Text.PlainText
    color: Core.Theme.plain
    font.bold: true
    wrapMode: Text.Wrap
    padding: Core.Stage.paddingSize * 2
    background: Rectangle {
        color: Core.Theme.page
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Core.Theme.frame
        }
    }
}
