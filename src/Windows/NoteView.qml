pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The note screen: the running number in the title, the photo over the text, delete and
// export buttons, and the delete question shown in place.
ScreenView {
    id: root
    objectName: "NoteView"
    title: logic.titleText

    Core.NoteView {
        id: logic
    }

    navigationContent: Component {
        ActionBarButton {
            objectName: "cmd_back"
            glyph: "back"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            onClicked: logic.BackBtn()
        }
    }
    titleContent: Component {
        // The ordinary title colour reads as white on the bar; status colours are kept.
        BarTitle {
            strip: lb_status
            status: logic.titleColor !== "#444444"
            statusColor: Core.Theme.status(logic.titleColor, Core.Theme.dark)
            sizeFactor: 1.1
            text: logic.titleText
        }
    }
    actionContent: Component {
        Item {
            id: actionBox
            implicitWidth: parent ? parent.height : 48
            BusyIndicator {
                id: myBusyIndicator
                objectName: "myBusyIndicator"
                anchors.fill: parent
                anchors.margins: actionBox.height * 0.15
                running: logic.busy
                visible: running
                Material.accent: Core.Theme.barText
                Accessible.name: qsTr("Loading")
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleStrip {
            id: lb_status
            text: logic.titleText
            color: Core.Theme.status(logic.titleColor, Core.Theme.dark)
            Layout.fillWidth: true
        }

        Item {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                id: iD_View
                objectName: "ID_View"
                width: parent.width
                height: content.height * logic.viewPercent / 100
                visible: height > 0
                color: Core.Theme.photoBand

                PictureView {
                    id: thisPhoto
                    objectName: "ThisPhoto"
                    anchors.fill: parent
                    anchors.margins: logic.paddingSize
                    image: logic.Jpg_Bitmap
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("Photo of note #") + logic.ID
                }
            }

            // The text in parts, each laid out only when it scrolls into view: a note of one
            // long word or of a megabyte opens at once.
            ListView {
                id: iD_TEXT
                objectName: "ID_TEXT"
                y: iD_View.height
                width: parent.width
                height: content.height * logic.textPercent / 100
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                topMargin: logic.paddingSize * 2
                bottomMargin: logic.paddingSize * 2
                model: logic.noteParts
                ScrollIndicator.vertical: ScrollIndicator {}

                // The whole text, as the screen shows it.
                readonly property string text: logic.Note_Text
                Accessible.role: Accessible.StaticText
                Accessible.name: text

                delegate: Label {
                    required property string part
                    objectName: "lb_NotePart"
                    width: iD_TEXT.width
                    leftPadding: logic.paddingSize * 2
                    rightPadding: logic.paddingSize * 2
                    text: part
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Core.Theme.text
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: buttons.implicitHeight + logic.paddingSize * 2
            color: Core.Theme.surface

            // One row where the captions fit, else a column: no caption is broken in a word.
            GridLayout {
                id: buttons
                anchors.fill: parent
                anchors.margins: logic.paddingSize
                columnSpacing: logic.paddingSize * 2
                rowSpacing: logic.paddingSize
                columns: (Math.max(cmd_delete.implicitWidth, cmd_export.implicitWidth) + columnSpacing) * 2
                         <= width + columnSpacing ? 2 : 1

                ButtonSkin {
                    id: cmd_delete
                    objectName: "cmd_delete"
                    text: qsTr("Delete")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Delete")
                    onClicked: logic.deletenotes(0)
                }
                ButtonSkin {
                    id: cmd_export
                    objectName: "cmd_export"
                    text: qsTr("Export photo")
                    highlighted: true
                    enabled: logic.hasPhoto && !logic.exporting
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Export photo")
                    onClicked: logic.SaveCameraRoll()
                }
            }
        }
    }

    // The delete question, shown in place over the screen; the shade takes stray taps.
    MouseArea {
        objectName: "deleteShade"
        anchors.fill: parent
        visible: logic.deletePanelOpen
        Rectangle {
            anchors.fill: parent
            color: Core.Theme.scrim
        }
    }
    Rectangle {
        id: popNotesToolBar
        objectName: "PopNotesToolBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: panelColumn.implicitHeight + logic.paddingSize * 4
        visible: logic.deletePanelOpen
        color: Core.Theme.surface

        ColumnLayout {
            id: panelColumn
            anchors.fill: parent
            anchors.margins: logic.paddingSize * 2
            spacing: logic.paddingSize * 2

            Label {
                id: lb_delete_note
                objectName: "lb_delete_note"
                text: logic.deleteQuestion
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                spacing: logic.paddingSize * 2
                Layout.fillWidth: true
                ButtonSkin {
                    id: cmd_cancel
                    objectName: "cmd_cancel"
                    text: qsTr("Cancel")
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Cancel")
                    onClicked: logic.closeDeletePanel()
                }
                ButtonSkin {
                    id: cmd_confirm
                    objectName: "cmd_confirm"
                    text: qsTr("Delete")
                    highlighted: true
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Delete note")
                    onClicked: logic.deletenotes(1)
                }
            }
        }
    }

    Component.onCompleted: {
        logic.addHandler();
        logic.initApp();
    }
}
