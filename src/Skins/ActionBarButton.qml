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

    contentItem: Item {
        readonly property real stroke: Math.max(2, Math.round(control.side * 0.06))
        readonly property real span: Math.round(control.side * 0.4)
        readonly property color ink: "white"

        // menu: three bars
        Repeater {
            model: control.glyph === "menu" ? 3 : 0
            Rectangle {
                required property int index
                width: parent.span
                height: parent.stroke
                radius: height / 2
                color: parent.ink
                x: (parent.width - width) / 2
                y: (parent.height - parent.span * 0.7) / 2 + index * (parent.span * 0.35) - height / 2
            }
        }
        // plus: two crossing bars
        Rectangle {
            visible: control.glyph === "plus"
            width: parent.span
            height: parent.stroke
            radius: height / 2
            color: parent.ink
            anchors.centerIn: parent
        }
        Rectangle {
            visible: control.glyph === "plus"
            width: parent.stroke
            height: parent.span
            radius: width / 2
            color: parent.ink
            anchors.centerIn: parent
        }
        // back: a chevron
        Item {
            visible: control.glyph === "back"
            anchors.centerIn: parent
            width: parent.span
            height: parent.span
            Rectangle {
                width: parent.width * 0.62
                height: control.contentItem.stroke
                radius: height / 2
                color: "white"
                x: parent.width * 0.22
                y: parent.height * 0.5 - height / 2
                transformOrigin: Item.Left
                rotation: -45
            }
            Rectangle {
                width: parent.width * 0.62
                height: control.contentItem.stroke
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
