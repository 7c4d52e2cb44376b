pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The settings screen's backup section: back up now (with its progress), share the newest
// backup, restore from a picked file or an automatic backup after the person's yes, and the
// section's status line. Everything it shows and does comes from Core.BackupSection.
Item {
    id: section
    objectName: "BackupSection"
    // The spacing unit of the screen that holds the section.
    property int paddingSize: Core.Stage.paddingSize
    // The restore question is up: the back key answers it with Cancel.
    readonly property bool questionOpen: logic.askOpen
    function closeQuestion() {
        logic.confirmRestore(false);
    }
    // Scrolls the page that holds the section so that the item is in view.
    function showInPage(item: Item) {
        let page = section.parent;
        while (page && !(page instanceof Flickable))
            page = page.parent;
        if (!page || !item.visible)
            return;
        const top = item.mapToItem(page.contentItem, 0, 0).y;
        const bottom = top + item.height;
        const most = Math.max(0, page.contentHeight - page.height);
        if (top < page.contentY)
            page.contentY = Math.max(0, top - section.paddingSize * 2);
        else if (bottom > page.contentY + page.height)
            page.contentY = Math.min(most, bottom - page.height + section.paddingSize * 2);
    }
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
            // "Backing up… 120 of 250 photos", as the status line under it says.
            Accessible.description: logic.statusText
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
            // Each answer is brought into view where the page was scrolled away from it.
            onTextChanged: {
                if (lb_backupStatus.text.length > 0)
                    Qt.callLater(section.showInPage, lb_backupStatus);
            }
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

    }

    // The question before a restore: a dialog over the whole window, in view wherever the page
    // was scrolled to, named for a screen reader, with what the backup holds and yes or no.
    Item {
        id: popRestore
        objectName: "PopRestore"
        parent: section.Window.contentItem
        anchors.fill: parent
        z: 1000
        visible: logic.askOpen

        // The shade takes the taps meant for what lies behind it.
        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
            Rectangle {
                anchors.fill: parent
                color: Core.Theme.scrim
            }
        }
        Rectangle {
            id: restoreDialog
            objectName: "restoreDialog"
            anchors.centerIn: parent
            width: parent.width * 0.9
            height: Math.min(parent.height * 0.9, askColumn.implicitHeight + section.paddingSize * 6)
            color: Core.Theme.surface
            border.color: Core.Theme.frame
            radius: Math.max(4, section.paddingSize)
            Accessible.role: Accessible.Dialog
            Accessible.name: lb_restoreTitle.text
            Accessible.description: logic.askText

            // The answers stay in view at every size: only the question's text scrolls.
            ColumnLayout {
                id: askColumn
                anchors.fill: parent
                anchors.margins: section.paddingSize * 3
                spacing: section.paddingSize * 2

                Label {
                    id: lb_restoreTitle
                    objectName: "lb_restoreTitle"
                    text: qsTr("Restore this backup?")
                    font.bold: true
                    color: Core.Theme.heading
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Flickable {
                    id: askPage
                    contentHeight: lb_restoreQuestion.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: lb_restoreQuestion.implicitHeight
                    Layout.minimumHeight: Math.min(lb_restoreQuestion.implicitHeight,
                                                   Core.Stage.fontSize * 3)

                    Label {
                        id: lb_restoreQuestion
                        objectName: "lb_restoreQuestion"
                        width: askPage.width
                        text: logic.askText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                ButtonSkin {
                    id: cmd_restoreYes
                    objectName: "cmd_restoreYes"
                    text: qsTr("Restore")
                    highlighted: true
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Restore this backup")
                    onClicked: logic.confirmRestore(true)
                }
                ButtonSkin {
                    id: cmd_restoreNo
                    objectName: "cmd_restoreNo"
                    text: qsTr("Cancel")
                    Layout.fillWidth: true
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
