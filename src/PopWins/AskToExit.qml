import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The exit prompt: leave (99) or stay (0).
PromptFrame {
    id: root
    objectName: "AskToExit"

    widthShare: 0.8
    heightShare: 0.3
    spokenName: lb_title.text

    Core.AskToExit {
        id: logic
        onFinished: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Core.Stage.paddingSize * 2
        Label {
            id: lb_title
            objectName: "lb_title"
            text: qsTr("Do you want to exit Orvanta?")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        RowLayout {
            id: hgButtons
            objectName: "HG_buttons"
            spacing: Core.Stage.paddingSize * 2
            Layout.fillWidth: true
            ButtonSkin {
                id: cmd_stay
                objectName: "cmd_stay"
                text: qsTr("Stay")
                Accessible.role: Accessible.Button
                Accessible.name: text
                flat: true
                Layout.fillWidth: true
                onClicked: logic.CloseWin(Core.AskToExit.StayCode)
            }
            ButtonSkin {
                id: cmd_confirm
                objectName: "cmd_confirm"
                text: qsTr("Exit")
                Accessible.role: Accessible.Button
                Accessible.name: text
                highlighted: true
                Layout.fillWidth: true
                onClicked: logic.CloseWin(Core.AskToExit.LeaveCode)
            }
        }
    }

    Component.onCompleted: open()
}
