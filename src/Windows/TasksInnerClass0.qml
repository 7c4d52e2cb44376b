import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// One note of the task screen's list: its running number, its text, the long date of its
// time and, for a note with a photo, the thumbnail with a busy indicator while it decodes.
ItemDelegate {
    id: row
    objectName: "TasksInnerClass0"

    required property int index
    // The note list item object: the model's roles are its keys.
    required property var model

    Core.TasksInnerClass0 {
        id: logic
        dataObject: ({
                ID: row.model.ID,
                Note_ID: row.model.Note_ID,
                Note_Type: row.model.Note_Type,
                Note_Text: row.model.Note_Text,
                Note_Time: row.model.Note_Time,
                Note_Done: row.model.Note_Done,
                Attachment: row.model.Attachment,
                AppHeight: row.model.AppHeight,
                App_width: row.model.App_width
            })
    }

    padding: Math.max(4, logic.paddingSize * 1.5)
    Accessible.role: Accessible.ListItem
    Accessible.name: logic.idText + " " + logic.titleText + ", " + logic.dateText

    background: Rectangle {
        color: row.down ? Core.Theme.rowPressed : Core.Theme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Core.Theme.rowDivider
        }
    }

    // Declared beside the control and handed over by id: ids inside a contentItem would keep
    // it from being deferred.
    contentItem: contentPart
    RowLayout {
        id: contentPart
        spacing: Math.max(4, logic.paddingSize * 1.5)

        Label {
            id: lb_id
            objectName: "lb_id"
            text: logic.idText
            textFormat: Text.PlainText
            font.bold: true
            color: Core.Theme.accent
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: logic.paddingSize / 2
            Label {
                id: lb_Title
                objectName: "lb_Title"
                text: logic.titleText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: Core.Theme.text
                Layout.fillWidth: true
            }
            Label {
                id: lb_date
                objectName: "lb_date"
                text: logic.dateText
                textFormat: Text.PlainText
                color: Core.Theme.muted
                font.pixelSize: Math.max(Core.Stage.smallestTextSize, Core.Stage.fontSize - 4)
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        Item {
            id: hG_Icon
            objectName: "HG_Icon"
            visible: logic.busy || logic.photoShown
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: logic.photoShown ? iD_PhotoA.width : busyIndicator.implicitWidth
            Layout.preferredHeight: logic.photoShown ? iD_PhotoA.height : busyIndicator.implicitHeight

            BusyIndicator {
                id: busyIndicator
                objectName: "busyIndicator"
                running: logic.busy
                visible: running
                anchors.centerIn: parent
            }
            PictureView {
                id: iD_PhotoA
                objectName: "ID_PhotoA"
                image: logic.picture
                visible: logic.photoShown
                // At its own size, at most three tenths of the row's width.
                readonly property real limit: row.width * 0.3
                width: Math.min(implicitWidth, limit)
                height: implicitWidth > 0 ? implicitHeight * width / implicitWidth : 0
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Photo")
            }
        }
    }
}
