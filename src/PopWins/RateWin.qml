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

    contentItem: ColumnLayout {
        spacing: Core.Orvanta.paddingSize * 2
        Label {
            id: lb_title
            objectName: "lb_title"
            text: "Thank you for using Orvanta!\nIf you like it, please take a moment to rate it."
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        CheckBox {
            id: ckDonotshowagain
            objectName: "Donotshowagain"
            text: "Do not show again"
            Layout.alignment: Qt.AlignHCenter
            onToggled: logic.Donotshowagain = checked
        }
        RowLayout {
            spacing: Core.Orvanta.paddingSize * 2
            Layout.fillWidth: true
            Button {
                id: cmd_close
                objectName: "cmd_close"
                text: "Close"
                flat: true
                Layout.fillWidth: true
                onClicked: logic.CloseWin()
            }
            Button {
                id: cmd_rate
                objectName: "cmd_rate"
                text: "Rate now"
                highlighted: true
                Layout.fillWidth: true
                onClicked: logic.GoToApp()
            }
        }
    }

    Component.onCompleted: open()
}
