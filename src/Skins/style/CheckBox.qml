import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Orvanta.Core as Core

// Every check box of the app: a box sized to the text beside it, filled with a tick when
// ticked, at half opacity when disabled. Its spoken name is its text.
T.CheckBox {
    id: control

    readonly property real side: Math.round(Math.max(18, control.font.pixelSize * 1.25))
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: Math.max(6, Core.Stage.paddingSize)
    spacing: Math.max(8, Core.Stage.paddingSize * 1.5)
    opacity: enabled ? 1.0 : 0.5

    Accessible.role: Accessible.CheckBox
    Accessible.name: control.text
    Accessible.checkable: true
    Accessible.checked: control.checked
    // A reader's toggle is the person's own: the screen's handler runs as for a tap; a
    // greyed-out box takes none.
    function readerToggle() {
        if (!control.enabled)
            return;
        control.toggle();
        control.toggled();
    }
    Accessible.onToggleAction: control.readerToggle()
    Accessible.onPressAction: control.readerToggle()

    indicator: Rectangle {
        objectName: "checkIndicator"
        implicitWidth: control.side
        implicitHeight: control.side
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: Math.max(2, width * 0.12)
        color: control.checked ? Core.Theme.checkFill : Core.Theme.surface
        border.width: Math.max(2, Math.round(width * 0.08))
        border.color: control.down ? Core.Theme.accentStrong : Core.Theme.accent

        // The tick: a short and a long bar.
        Item {
            anchors.fill: parent
            visible: control.checked
            Rectangle {
                width: parent.width * 0.34
                height: Math.max(2, parent.width * 0.12)
                radius: height / 2
                color: Core.Theme.onAccent
                x: parent.width * 0.18
                y: parent.height * 0.52
                transformOrigin: Item.Left
                rotation: 45
            }
            Rectangle {
                width: parent.width * 0.62
                height: Math.max(2, parent.width * 0.12)
                radius: height / 2
                color: Core.Theme.onAccent
                x: parent.width * 0.38
                y: parent.height * 0.74
                transformOrigin: Item.Left
                rotation: -50
            }
        }
    }

    contentItem: Label {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: Core.Theme.checkLabel
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
