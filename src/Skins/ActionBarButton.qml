pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// A square button of the action bar, its glyph drawn to scale with the bar: "menu", "plus"
// or "back".
ToolButton {
    id: control
    property string glyph

    readonly property real side: parent ? parent.height : 48
    implicitWidth: side
    implicitHeight: side
    height: side
    display: AbstractButton.IconOnly
    opacity: enabled ? 1.0 : 0.5

    readonly property real stroke: Math.max(2, Math.round(side * 0.06))
    readonly property real span: Math.round(side * 0.4)
    readonly property color ink: "white"

    contentItem: Item {

        // menu: three bars
        Repeater {
            model: control.glyph === "menu" ? 3 : 0
            Rectangle {
                required property int index
                width: control.span
                height: control.stroke
                radius: height / 2
                color: control.ink
                x: (control.availableWidth - width) / 2
                y: (control.availableHeight - control.span * 0.7) / 2 + index * (control.span * 0.35) - height / 2
            }
        }
        // plus: two crossing bars
        Rectangle {
            visible: control.glyph === "plus"
            width: control.span
            height: control.stroke
            radius: height / 2
            color: control.ink
            anchors.centerIn: parent
        }
        Rectangle {
            visible: control.glyph === "plus"
            width: control.stroke
            height: control.span
            radius: width / 2
            color: control.ink
            anchors.centerIn: parent
        }
        // back: a chevron
        Item {
            visible: control.glyph === "back"
            anchors.centerIn: parent
            width: control.span
            height: control.span
            Rectangle {
                width: parent.width * 0.62
                height: control.stroke
                radius: height / 2
                color: "white"
                x: parent.width * 0.22
                y: parent.height * 0.5 - height / 2
                transformOrigin: Item.Left
                rotation: -45
            }
            Rectangle {
                width: parent.width * 0.62
                height: control.stroke
                radius: height / 2
                color: "white"
                x: parent.width * 0.22
                y: parent.height * 0.5 - height / 2
                transformOrigin: Item.Left
                rotation: 45
            }
        }
    }
}
