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
        id: section
        paddingSize: root.paddingSize
        Layout.fillWidth: true
    }
    CalendarExport {
        paddingSize: root.paddingSize
        Layout.fillWidth: true
        Layout.topMargin: root.paddingSize * 2
    }
    // The back key answers the restore question with Cancel before it leaves the page.
    Binding {
        target: root.logic
        property: "topmostOpen"
        value: section.questionOpen
    }
    Connections {
        target: root.logic
        function onCloseTopmostRequested() {
            section.closeQuestion();
        }
    }
}
