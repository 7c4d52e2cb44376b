import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// The bar at the foot of the window after a deletion: what went, and the Undo button. An
// alert whose name becomes the message, so that a screen reader announces the deletion as
// the bar comes up; the button stays reachable until the bar goes.
Rectangle {
    id: bar
    objectName: "undoBar"
    readonly property QtObject logic: Core.UndoBar

    visible: bar.logic.shown
    height: visible ? Math.max(Core.Stage.actionBarHeight * 0.8, content.implicitHeight)
                    : 0
    color: Core.Theme.undoBar
    Accessible.role: Accessible.AlertMessage
    Accessible.name: bar.logic.shown ? bar.logic.message : ""

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: Core.Stage.paddingSize * 2
        anchors.rightMargin: Core.Stage.paddingSize
        implicitHeight: Math.max(lb_undo.implicitHeight, cmd_undo.implicitHeight)
                        + Core.Stage.paddingSize * 2

        Label {
            id: lb_undo
            objectName: "lb_undo"
            anchors.left: parent.left
            anchors.right: cmd_undo.left
            anchors.verticalCenter: parent.verticalCenter
            text: bar.logic.message
            color: Core.Theme.undoText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
        ButtonSkin {
            id: cmd_undo
            objectName: "cmd_undo"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Undo")
            flat: true
            upStops: ["#00323a42", "#00323a42", "#00323a42"]
            inkColor: Core.Theme.undoInk
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.description: bar.logic.message
            onClicked: bar.logic.Undo()
        }
    }
}
