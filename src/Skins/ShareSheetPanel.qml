import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The app's own share sheet (where the device has none): its caption, then copy the text to
// the clipboard, send it by e-mail, or cancel. Slides up from the foot of the window.
Popup {
    id: panel
    objectName: "ShareSheet"
    property Core.ShareSheet sheet

    visible: sheet ? sheet.sheetOpen : false
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 0
    x: 0
    y: parent ? parent.height - height : 0
    padding: Core.Orvanta.paddingSize * 2
    onClosed: if (sheet) sheet.dismiss()

    background: Rectangle {
        color: "white"
        radius: Math.max(4, Core.Orvanta.paddingSize)
        border.color: "#c9d3dc"
    }
    Overlay.modal: Rectangle {
        color: "#59000000"
    }

    ColumnLayout {
        width: panel.availableWidth
        spacing: Core.Orvanta.paddingSize

        Label {
            id: lb_caption
            objectName: "lb_caption"
            text: panel.sheet ? panel.sheet.caption : ""
            font.bold: true
            Layout.fillWidth: true
        }
        Label {
            objectName: "lb_shareText"
            text: panel.sheet ? panel.sheet.text : ""
            color: "#444444"
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        ButtonSkin {
            id: cmd_copy
            objectName: "cmd_copy"
            text: qsTr("Copy to clipboard")
            iconSource: "Copy.png"
            Layout.fillWidth: true
            onClicked: panel.sheet.copyText()
        }
        ButtonSkin {
            id: cmd_mail
            objectName: "cmd_mail"
            text: qsTr("Send by e-mail")
            iconSource: "Mail.png"
            Layout.fillWidth: true
            onClicked: panel.sheet.sendByMail()
        }
        ButtonSkin {
            id: cmd_cancel
            objectName: "cmd_cancel"
            text: qsTr("Cancel")
            flat: true
            Layout.fillWidth: true
            onClicked: panel.sheet.dismiss()
        }
    }
}
