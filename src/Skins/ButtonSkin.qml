import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// The app's push button: a filled box when highlighted, a light box otherwise, a bare label
// when flat; darker while pressed, at half opacity while disabled.
Button {
    id: control

    readonly property color baseColor: highlighted ? "#2f5d8a" : (flat ? "#00ffffff" : "#e3e9ef")
    readonly property color inkColor: highlighted ? "white" : "#2f5d8a"

    opacity: enabled ? 1.0 : 0.5
    padding: Math.max(6, Core.Orvanta.paddingSize)
    leftPadding: padding * 2
    rightPadding: padding * 2

    contentItem: Label {
        text: control.text
        font: control.font
        color: control.inkColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: Core.Orvanta.stageWidth * 0.2
        implicitHeight: Math.max(40, Core.Orvanta.stageHeight * 0.065)
        radius: Math.max(3, height * 0.12)
        color: control.down ? (control.flat ? "#1f2f5d8a" : Qt.darker(control.baseColor, 1.25))
                            : control.hovered ? (control.flat ? "#0f2f5d8a" : Qt.darker(control.baseColor, 1.08))
                                              : control.baseColor
    }
}
