import QtQuick
import QtQuick.Layouts
import Orvanta

// The backup page: back up now, share the newest backup, restore.
SettingsPageView {
    id: root
    page: "BackupSettings"
    title: qsTr("Backup")

    BackupSection {
        paddingSize: root.paddingSize
        Layout.fillWidth: true
    }
}
