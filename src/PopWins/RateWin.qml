import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The rating prompt of the first confirmed exit: both buttons end the app.
PromptFrame {
    id: root
    objectName: "RateWin"

    widthShare: 0.8
    heightShare: 0.4

    Core.RateWin {
        id: logic
        onFinished: root.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Core.Stage.paddingSize * 2
        Label {
            id: lb_title
            objectName: "lb_title"
            text: qsTr("Thank you for using Orvanta!\nIf you like it, please take a moment to rate it.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        CheckBox {
            id: ckDonotshowagain
            objectName: "Donotshowagain"
            text: qsTr("Do not show again")
            Accessible.role: Accessible.CheckBox
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: checked
            Layout.alignment: Qt.AlignHCenter
            // Wraps its text rather than reaching past the pop-up's edge.
            Layout.maximumWidth: parent.width
            spacing: Core.Stage.paddingSize
            indicator: Rectangle {
                implicitWidth: Math.round(ckDonotshowagain.font.pixelSize * 1.3)
                implicitHeight: implicitWidth
                x: ckDonotshowagain.leftPadding
                y: (ckDonotshowagain.height - height) / 2
                radius: Math.max(2, width * 0.15)
                border.width: Math.max(2, Math.round(width * 0.09))
                border.color: Core.Theme.accent
                color: ckDonotshowagain.checked ? Core.Theme.checkFill : Core.Theme.surface
                Label {
                    anchors.centerIn: parent
                    visible: ckDonotshowagain.checked
                    text: "\u2713"
                    color: Core.Theme.onAccent
                    font.pixelSize: parent.width * 0.8
                    font.bold: true
                }
            }
            onToggled: logic.Donotshowagain = checked
        }
        RowLayout {
            spacing: Core.Stage.paddingSize * 2
            Layout.fillWidth: true
            ButtonSkin {
                id: cmd_close
                objectName: "cmd_close"
                text: qsTr("Close")
                Accessible.role: Accessible.Button
                Accessible.name: text
                flat: true
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: logic.CloseWin()
            }
            ButtonSkin {
                id: cmd_rate
                objectName: "cmd_rate"
                text: qsTr("Rate now")
                Accessible.role: Accessible.Button
                Accessible.name: text
                highlighted: true
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: logic.GoToApp()
            }
        }
    }

    Component.onCompleted: open()
}
