import QtQuick
import QtQuick.Controls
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
    padding: Core.Stage.paddingSize * 2
    // Summed here rather than left to the positioner, which lays out only once shown.
    contentHeight: lb_caption.implicitHeight + lb_shareText.implicitHeight + cmd_copy.implicitHeight
                   + cmd_mail.implicitHeight + cmd_cancel.implicitHeight + 4 * column.spacing
    height: Math.min(parent ? parent.height * 0.9 : 0, contentHeight + topPadding + bottomPadding)
    onClosed: if (sheet) sheet.dismiss()

    background: Rectangle {
        color: Core.Theme.surface
        radius: Math.max(4, Core.Stage.paddingSize)
        border.color: Core.Theme.frame
    }
    Overlay.modal: Rectangle {
        color: Core.Theme.scrim
    }
    enter: Core.Orvanta.animations ? slideIn : null
    exit: Core.Orvanta.animations ? slideOut : null
    readonly property Transition slideIn: Transition {
        NumberAnimation { property: "y"; from: panel.parent ? panel.parent.height : 0; duration: 180; easing.type: Easing.OutCubic }
    }
    readonly property Transition slideOut: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 120 }
    }

    // Anchored one below the other: placed at once, not at the next frame.
    contentItem: Item {
        id: column
        readonly property real spacing: Core.Stage.paddingSize

        Label {
            id: lb_caption
            objectName: "lb_caption"
            text: panel.sheet ? panel.sheet.caption : ""
            textFormat: Text.PlainText
            font.bold: true
            width: panel.availableWidth
        }
        Label {
            id: lb_shareText
            anchors.top: lb_caption.bottom
            anchors.topMargin: column.spacing
            objectName: "lb_shareText"
            text: panel.sheet ? panel.sheet.text : ""
            textFormat: Text.PlainText
            color: Core.Theme.plain
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            width: panel.availableWidth
        }
        ButtonSkin {
            id: cmd_copy
            anchors.top: lb_shareText.bottom
            anchors.topMargin: column.spacing
            objectName: "cmd_copy"
            text: qsTr("Copy to clipboard")
            iconSource: "Copy.png"
            width: panel.availableWidth
            onClicked: panel.sheet.copyText()
        }
        ButtonSkin {
            id: cmd_mail
            anchors.top: cmd_copy.bottom
            anchors.topMargin: column.spacing
            objectName: "cmd_mail"
            text: qsTr("Send by e-mail")
            iconSource: "Mail.png"
            width: panel.availableWidth
            onClicked: panel.sheet.sendByMail()
        }
        ButtonSkin {
            id: cmd_cancel
            anchors.top: cmd_mail.bottom
            anchors.topMargin: column.spacing
            objectName: "cmd_cancel"
            text: qsTr("Cancel")
            flat: true
            width: panel.availableWidth
            onClicked: panel.sheet.dismiss()
        }
    }
}
