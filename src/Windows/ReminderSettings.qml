import QtQuick
import QtQuick.Layouts
import Orvanta

// The reminders page: on or off, the time of day, and how long before a project's end.
SettingsPageView {
    id: root
    page: "ReminderSettings"
    title: qsTr("Reminders")

    ReminderSection {
        paddingSize: root.paddingSize
        Layout.fillWidth: true
    }
}
