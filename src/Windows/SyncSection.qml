import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The settings screen's sync section: the account, "Sync now", the last sync and its
// outcome, "Stop syncing". The password field is never filled from the keychain.
ColumnLayout {
    id: section
    property int paddingSize: 8
    spacing: paddingSize

    Core.SyncSection {
        id: sync
    }

    Label {
        id: lb_sync
        objectName: "lb_sync"
        text: qsTr("Sync")
        font.bold: true
        wrapMode: Text.Wrap
        color: Core.Theme.accent
        Layout.fillWidth: true
        Layout.topMargin: section.paddingSize * 2
    }
    Label {
        text: qsTr("Server address, e.g. https://cloud.example/dav/")
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Accessible.ignored: true
    }
    TextField {
        id: syncServer
        objectName: "SyncServer"
        placeholderText: "https://"
        text: sync.serverAddress
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        onTextEdited: sync.serverAddress = text
        onAccepted: focus = false
        Layout.fillWidth: true
        Accessible.name: qsTr("Server address")
    }
    Label {
        text: qsTr("User name")
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Accessible.ignored: true
    }
    TextField {
        id: syncUser
        objectName: "SyncUser"
        text: sync.userName
        inputMethodHints: Qt.ImhNoAutoUppercase
        onTextEdited: sync.userName = text
        onAccepted: focus = false
        Layout.fillWidth: true
        Accessible.name: qsTr("User name")
    }
    Label {
        text: qsTr("Password or app password")
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        Accessible.ignored: true
    }
    TextField {
        id: syncPassword
        objectName: "SyncPassword"
        echoMode: TextInput.Password
        text: sync.password
        // Asks for the password when it is not known (no keychain, the app restarted).
        placeholderText: sync.passwordWanted ? sync.passwordPrompt : ""
        Accessible.description: placeholderText
        onTextEdited: sync.password = text
        onAccepted: focus = false
        Layout.fillWidth: true
        Accessible.name: qsTr("Password or app password")
    }
    ButtonSkin {
        id: cmd_syncSave
        objectName: "cmd_syncSave"
        text: qsTr("Save and sync")
        enabled: !sync.busy
        Layout.fillWidth: true
        onClicked: sync.cmd_syncSave()
    }
    ButtonSkin {
        id: cmd_syncNow
        objectName: "cmd_syncNow"
        text: qsTr("Sync now")
        enabled: sync.configured && !sync.busy
        Layout.fillWidth: true
        onClicked: sync.cmd_syncNow()
    }
    Label {
        id: lb_lastSync
        objectName: "lb_lastSync"
        text: sync.lastSyncText
        color: Core.Theme.plain
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        id: lb_syncStatus
        objectName: "lb_syncStatus"
        text: sync.statusText
        textFormat: Text.PlainText
        color: Core.Theme.status(sync.statusColor, Core.Theme.dark)
        wrapMode: Text.Wrap
        visible: text.length > 0
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    // A server with a certificate of its own: a question over the window, in view wherever
    // the page was scrolled to, with the fingerprint to compare.
    Item {
        id: popTrust
        objectName: "PopTrust"
        parent: section.Window.contentItem
        anchors.fill: parent
        z: 1000
        visible: sync.fingerprint.length > 0
        Layout.preferredHeight: 0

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
            id: trustDialog
            objectName: "trustDialog"
            anchors.centerIn: parent
            width: parent.width * 0.9
            height: Math.min(parent.height * 0.9, trustColumn.implicitHeight + section.paddingSize * 6)
            color: Core.Theme.surface
            border.color: Core.Theme.frame
            radius: Math.max(4, section.paddingSize)
            Accessible.role: Accessible.Dialog
            Accessible.name: lb_trustTitle.text
            Accessible.description: lb_trustText.text

            // The answers stay in view at every size: only the text scrolls.
            ColumnLayout {
                id: trustColumn
                anchors.fill: parent
                anchors.margins: section.paddingSize * 3
                spacing: section.paddingSize * 2

                Label {
                    id: lb_trustTitle
                    objectName: "lb_trustTitle"
                    text: qsTr("Trust this server?")
                    font.bold: true
                    color: Core.Theme.heading
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Flickable {
                    id: trustPage
                    contentHeight: lb_trustText.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: lb_trustText.implicitHeight
                    Layout.minimumHeight: Math.min(lb_trustText.implicitHeight,
                                                   Core.Stage.fontSize * 3)
                    Label {
                        id: lb_trustText
                        objectName: "lb_trustText"
                        width: trustPage.width
                        text: qsTr("Compare this fingerprint with the one your server shows: %1")
                                  .arg(sync.fingerprint)
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                ButtonSkin {
                    id: cmd_acceptCertificate
                    objectName: "cmd_acceptCertificate"
                    text: qsTr("Accept")
                    highlighted: true
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Accept this server's certificate")
                    onClicked: sync.cmd_acceptCertificate()
                }
                ButtonSkin {
                    id: cmd_rejectCertificate
                    objectName: "cmd_rejectCertificate"
                    text: qsTr("Cancel")
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Do not trust this server")
                    onClicked: sync.cmd_rejectCertificate()
                }
            }
        }
    }
    ButtonSkin {
        id: cmd_stopSyncing
        objectName: "cmd_stopSyncing"
        text: qsTr("Stop syncing")
        enabled: sync.configured && !sync.busy
        Layout.fillWidth: true
        onClicked: sync.cmd_stopSyncing()
    }
}
