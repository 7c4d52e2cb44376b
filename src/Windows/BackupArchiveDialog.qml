import QtQuick
import QtQuick.Dialogs
import Orvanta.Core as Core

// The desktop's archive picker: a file dialog on the public backups folder, ZIP files only.
FileDialog {
    id: dialog
    objectName: "BackupArchiveDialog"
    property Core.DesktopArchivePicker picker

    title: qsTr("Choose a backup")
    fileMode: FileDialog.OpenFile
    currentFolder: picker ? picker.folder : ""
    nameFilters: picker ? picker.nameFilters : []
    onAccepted: picker.accept(selectedFile)
    onRejected: picker.dismiss()
}
