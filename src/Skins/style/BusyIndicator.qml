import QtQuick
import QtQuick.Templates as T
import Orvanta.Core as Core

// Every busy indicator of the app: a light ring with a turning arc in the app's accent
// colour, drawn only while it runs. Built on the bare template, so that a screen with one
// starts without the style's own indicator and its native parts.
T.BusyIndicator {
    id: control

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 6

    // Qt 6.4 has no role on the bus for an animation: an indeterminate progress bar is what
    // screen readers know for "busy".
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")

    contentItem: Item {
        implicitWidth: 48
        implicitHeight: 48
        visible: control.running
        readonly property real side: Math.min(width, height)
        readonly property real stroke: Math.max(3, Math.round(side / 12))

        Rectangle {
            anchors.centerIn: parent
            width: parent.side
            height: parent.side
            radius: width / 2
            color: "transparent"
            border.width: parent.stroke
            border.color: Core.Theme.divider
        }
        // A quarter of the ring, seen through the corner it turns in.
        Item {
            id: arc
            anchors.centerIn: parent
            width: parent.side
            height: parent.side
            Item {
                width: parent.width / 2
                height: parent.height / 2
                clip: true
                Rectangle {
                    width: arc.width
                    height: arc.height
                    radius: width / 2
                    color: "transparent"
                    border.width: arc.parent.stroke
                    border.color: Core.Theme.accentSecond
                }
            }
            RotationAnimator on rotation {
                running: control.running && control.visible
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
            }
        }
    }
}
