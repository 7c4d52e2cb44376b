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
    ButtonSkin {
        id: cmd_acceptCertificate
        objectName: "cmd_acceptCertificate"
        text: qsTr("Accept this server's certificate")
        visible: sync.fingerprint.length > 0
        Layout.fillWidth: true
        onClicked: sync.cmd_acceptCertificate()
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
