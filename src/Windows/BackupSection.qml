pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// The settings screen's backup section: back up now (with its progress), share the newest
// backup, restore from a picked file or an automatic backup after the person's yes, and the
// section's status line. Everything it shows and does comes from Core.BackupSection.
Item {
    id: section
    objectName: "BackupSection"
    // The spacing unit of the screen that holds the section.
    property int paddingSize: Core.Orvanta.paddingSize
    implicitHeight: column.implicitHeight

    Core.BackupSection {
        id: logic
    }

    Column {
        id: column
        width: section.width
        spacing: section.paddingSize * 2

        Label {
            id: lb_backup
            objectName: "lb_backup"
            text: qsTr("Backup")
            font.bold: true
            color: Core.Theme.accent
            wrapMode: Text.Wrap
            width: column.width
        }
        ButtonSkin {
            id: cmd_backupNow
            objectName: "cmd_backupNow"
            text: qsTr("Back up now")
            iconSource: "Save.png"
            width: column.width
            enabled: !logic.busy
            Accessible.name: text
            onClicked: logic.cmd_backupNow()
        }
        ProgressBar {
            id: pb_backup
            objectName: "pb_backup"
            width: column.width
            visible: logic.busy
            from: 0
            to: 1
            value: logic.progress
            indeterminate: logic.progress <= 0
            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTr("Backup progress")
        }
        ButtonSkin {
            id: cmd_shareBackup
            objectName: "cmd_shareBackup"
            text: qsTr("Share the newest backup")
            iconSource: "Share.png"
            width: column.width
            enabled: logic.canShare
            Accessible.name: text
            onClicked: logic.cmd_shareBackup()
        }
        ButtonSkin {
            id: cmd_restore
            objectName: "cmd_restore"
            text: qsTr("Restore…")
            width: column.width
            visible: logic.canPick
            enabled: !logic.busy
            Accessible.name: qsTr("Restore a backup file")
            onClicked: logic.cmd_restore()
        }
        Label {
            id: lb_automaticBackups
            objectName: "lb_automaticBackups"
            text: lst_automaticBackups.count > 0 ? qsTr("Automatic backups (tap one to restore it)")
                                                 : qsTr("No automatic backups yet: the app makes one each day.")
            color: Core.Theme.plain
            wrapMode: Text.Wrap
            width: column.width
        }
        ListView {
            id: lst_automaticBackups
            objectName: "lst_automaticBackups"
            width: column.width
            height: contentHeight
            interactive: false
            spacing: section.paddingSize
            model: logic.automaticBackups
            delegate: ButtonSkin {
                id: row
                required property int index
                required property string label
                objectName: "automaticBackup_" + index
                width: lst_automaticBackups.width
                text: row.label
                flat: true
                enabled: !logic.busy
                Accessible.name: qsTr("Restore the backup of %1").arg(row.label)
                onClicked: logic.restoreAutomatic(row.index)
            }
        }
        Label {
            id: lb_backupStatus
            objectName: "lb_backupStatus"
            text: logic.statusText
            color: Core.Theme.status(logic.statusColor, Core.Theme.dark)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            visible: text.length > 0
            width: column.width
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // The question before a restore: what the backup holds, and yes or no.
        Rectangle {
            id: popRestore
            objectName: "PopRestore"
            width: column.width
            visible: logic.askOpen
            height: visible ? askColumn.implicitHeight + section.paddingSize * 4 : 0
            color: Core.Theme.surface
            border.color: Core.Theme.frame
            radius: Math.max(4, section.paddingSize)

            Column {
                id: askColumn
                x: section.paddingSize * 2
                y: section.paddingSize * 2
                width: popRestore.width - section.paddingSize * 4
                spacing: section.paddingSize * 2

                Label {
                    id: lb_restoreQuestion
                    objectName: "lb_restoreQuestion"
                    text: logic.askText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    width: askColumn.width
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                ButtonSkin {
                    id: cmd_restoreYes
                    objectName: "cmd_restoreYes"
                    text: qsTr("Restore")
                    highlighted: true
                    width: askColumn.width
                    Accessible.name: qsTr("Restore this backup")
                    onClicked: logic.confirmRestore(true)
                }
                ButtonSkin {
                    id: cmd_restoreNo
                    objectName: "cmd_restoreNo"
                    text: qsTr("Cancel")
                    width: askColumn.width
                    Accessible.name: qsTr("Do not restore")
                    onClicked: logic.confirmRestore(false)
                }
            }
        }
    }

    // The desktop's archive picker asks for its file dialog here; built when first needed.
    Loader {
        id: archiveDialog
        active: false
        onLoaded: item.open()
    }
    Connections {
        target: logic.picker
        ignoreUnknownSignals: true
        function onDialogRequested() {
            if (archiveDialog.item)
                archiveDialog.item.open();
            else {
                archiveDialog.setSource("BackupArchiveDialog.qml", { picker: logic.picker });
                archiveDialog.active = true;
            }
        }
    }
}
