import QtQuick
import QtQuick.Layouts
import Orvanta

// The backup page: back up now, share the newest backup, restore; the projects as a
// calendar file.
SettingsPageView {
    id: root
    page: "BackupSettings"
    title: qsTr("Backup")

    BackupSection {
        paddingSize: root.paddingSize
        Layout.fillWidth: true
    }
    CalendarExport {
        paddingSize: root.paddingSize
        Layout.fillWidth: true
        Layout.topMargin: root.paddingSize * 2
    }
}
