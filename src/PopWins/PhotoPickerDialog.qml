import QtQuick
import QtQuick.Dialogs
import Orvanta.Core as Core

// The desktop's photo picker: a file dialog on the Pictures folder, showing pictures only.
FileDialog {
    id: dialog
    objectName: "PhotoPickerDialog"
    property Core.DesktopPhotoPicker picker

    title: qsTr("Choose a photo")
    fileMode: FileDialog.OpenFile
    currentFolder: picker ? picker.folder : ""
    nameFilters: picker ? picker.nameFilters : []
    onAccepted: picker.chosen(selectedFile)
    onRejected: picker.dismissed()
}
