import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The message box: one text and an OK button.
PromptFrame {
    id: root
    objectName: "MsgBox"
    property string message

    widthShare: 0.8
    heightShare: 0.3
    spokenName: logic.titleText

    Core.MsgBox {
        id: logic
        message: root.message
        onFinished: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Core.Stage.paddingSize * 2
        Label {
            id: lb_title
            objectName: "lb_title"
            text: logic.titleText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        ButtonSkin {
            id: cmd_ok
            objectName: "cmd_ok"
            text: qsTr("OK")
            Accessible.role: Accessible.Button
            Accessible.name: text
            highlighted: true
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: root.availableWidth * 0.5
            onClicked: logic.CloseWin()
        }
    }

    Component.onCompleted: open()
}
