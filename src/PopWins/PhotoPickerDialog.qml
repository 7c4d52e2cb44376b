import QtQuick
import QtQuick.Dialogs

// The desktop's photo picker: a file dialog on the Pictures folder, showing pictures only.
FileDialog {
    id: dialog
    objectName: "PhotoPickerDialog"
    property QtObject picker

    title: qsTr("Choose a photo")
    fileMode: FileDialog.OpenFile
    currentFolder: picker ? picker.folder : ""
    nameFilters: picker ? picker.nameFilters : []
    onAccepted: picker.chosen(selectedFile)
    onRejected: picker.dismissed()
}
