import QtQuick
import QtQuick.Layouts
import Orvanta

// The sync page: the account, "Sync now", the last sync and its outcome.
SettingsPageView {
    id: root
    page: "SyncSettings"
    title: qsTr("Sync")

    SyncSection {
        paddingSize: root.paddingSize
        Layout.fillWidth: true
    }
}
