import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The advert pop-up over the whole screen stack; the advert itself is drawn by the
// advertising service, centred on the screen, above this pop-up.
PromptFrame {
    id: root
    objectName: "ADSHTML"
    property int isExit: 1

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Core.ADSHTML {
        id: logic
        isExit: root.isExit
        onFinished: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Core.Stage.paddingSize * 2
        Label {
            id: lb_text
            objectName: "lb_text"
            text: logic.text
            textFormat: Text.PlainText
            color: Core.Theme.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Item {
            id: hgButtons
            objectName: "HG_buttons"
            Layout.fillWidth: true
            implicitHeight: Math.max(cmd_ok.implicitHeight, cmd_Exit.implicitHeight)
            ButtonSkin {
                id: cmd_ok
                objectName: "cmd_ok"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.availableWidth * logic.okWidthShare
                visible: logic.okVisible
                enabled: logic.okEnabled
                text: logic.okLabel
                // Says what it does, also while it shows the countdown.
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Close Window")
                Accessible.description: text
                highlighted: true
                onClicked: logic.ExitWin(0)
            }
            ButtonSkin {
                id: cmd_Exit
                objectName: "cmd_Exit"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.availableWidth * logic.exitWidthShare
                visible: logic.exitVisible
                enabled: logic.exitEnabled
                text: logic.exitLabel
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Exit")
                Accessible.description: text
                highlighted: true
                onClicked: logic.ExitWin(1)
            }
        }
    }

    Component.onCompleted: {
        open();
        logic.initApp();
    }
}
