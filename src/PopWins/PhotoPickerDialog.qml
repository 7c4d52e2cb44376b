pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Orvanta
import Orvanta.Core as Core

// The desktop's photo picker: the folders and pictures of one folder, starting at the
// Pictures folder, over the whole window and in the app's font size. A row shows the name
// and, below it, the size and time of change; a tap selects a picture or opens a folder.
Popup {
    id: dialog
    objectName: "PhotoPickerDialog"
    property Core.DesktopPhotoPicker picker
    readonly property var nameFilters: picker ? picker.nameFilters : []
    property url currentFolder: picker ? picker.folder : ""
    property url selectedFile: ""
    readonly property int gap: Math.max(6, Core.Stage.paddingSize)

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: dialog.gap * 2
    font.pixelSize: Core.Stage.fontSize

    background: Rectangle {
        color: Core.Theme.surface
    }
    // Opens and closes at once: over the whole window a fade only delays it.
    enter: null
    exit: null

    onAboutToShow: dialog.selectedFile = ""
    // A screen reader names the dialog by its title; a pop-up is not an item, so the name goes
    // to the item that draws it, its content's parent.
    Component.onCompleted: dialog.contentItem.parent.Accessible.name = lb_dialogTitle.text

    function accept() {
        if (String(dialog.selectedFile).length === 0)
            return;
        const file = dialog.selectedFile;
        dialog.close();
        dialog.picker.chosen(file);
    }
    function reject() {
        dialog.close();
        dialog.picker.dismissed();
    }

    Connections {
        target: dialog.picker
        function onDialogCloseRequested() {
            if (dialog.visible)
                dialog.reject();
        }
    }

    FolderListModel {
        id: folder
        folder: dialog.currentFolder
        nameFilters: dialog.picker ? dialog.picker.namePatterns : []
        showDirsFirst: true
        showDotAndDotDot: false
        sortCaseSensitive: false
    }

    contentItem: ColumnLayout {
        spacing: dialog.gap

        Label {
            id: lb_dialogTitle
            objectName: "lb_dialogTitle"
            text: qsTr("Choose a photo")
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: dialog.gap
            ButtonSkin {
                objectName: "cmd_folderUp"
                text: qsTr("Up")
                enabled: String(folder.parentFolder).length > 0
                Accessible.name: qsTr("Up to the parent folder")
                onClicked: dialog.currentFolder = folder.parentFolder
            }
            Label {
                objectName: "lb_folder"
                text: decodeURIComponent(String(dialog.currentFolder).replace(/^file:\/\//, ""))
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                color: Core.Theme.plain
                Layout.fillWidth: true
            }
        }

        ListView {
            id: files
            objectName: "fileList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: folder
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Folders and photos")
            ScrollIndicator.vertical: ScrollIndicator {}

            delegate: Rectangle {
                id: row
                required property string fileName
                required property url fileUrl
                required property bool fileIsDir
                required property var fileSize
                required property var fileModified
                readonly property bool selected: !fileIsDir && dialog.selectedFile === fileUrl
                objectName: "fileRow"
                width: files.width
                height: rowText.implicitHeight + dialog.gap * 2
                // The selection in the app's blue, its text white: readable at any size.
                color: selected ? Core.Theme.highlightMiddle : Core.Theme.surface
                Accessible.role: Accessible.ListItem
                Accessible.name: fileIsDir ? qsTr("Folder %1").arg(fileName) : fileName
                Accessible.description: lb_details.text
                Accessible.selectable: !fileIsDir
                Accessible.selected: selected

                Column {
                    id: rowText
                    x: dialog.gap
                    y: dialog.gap
                    width: parent.width - dialog.gap * 2
                    Label {
                        objectName: "lb_fileName"
                        text: row.fileIsDir ? row.fileName + "/" : row.fileName
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        font.bold: row.fileIsDir
                        color: row.selected ? Core.Theme.onAccent : Core.Theme.listText
                        width: parent.width
                    }
                    Label {
                        id: lb_details
                        objectName: "lb_fileDetails"
                        visible: !row.fileIsDir
                        text: row.fileIsDir || !dialog.picker ? ""
                                                             : dialog.picker.fileDetails(row.fileSize, row.fileModified)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Math.max(12, Math.round(Core.Stage.fontSize * 0.8))
                        color: row.selected ? Core.Theme.onAccent : Core.Theme.plain
                        width: parent.width
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Core.Theme.listDivider
                }
                TapHandler {
                    onTapped: {
                        if (row.fileIsDir)
                            dialog.currentFolder = row.fileUrl;
                        else
                            dialog.selectedFile = row.fileUrl;
                    }
                    onDoubleTapped: {
                        if (!row.fileIsDir)
                            dialog.accept();
                    }
                }
            }

            Label {
                objectName: "lb_noFiles"
                anchors.centerIn: parent
                width: parent.width
                visible: files.count === 0
                text: qsTr("No photos in this folder.")
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: dialog.gap * 2
            ButtonSkin {
                objectName: "cmd_dialogCancel"
                text: qsTr("Cancel")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: dialog.reject()
            }
            ButtonSkin {
                objectName: "cmd_dialogOpen"
                text: qsTr("Open")
                highlighted: true
                enabled: String(dialog.selectedFile).length > 0
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: dialog.accept()
            }
        }
    }
}
