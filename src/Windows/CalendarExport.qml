pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// The backup page's calendar part: "Export to calendar", sharing the file it wrote, and its
// status line. Everything it shows and does comes from Core.CalendarExport.
Item {
    id: section
    objectName: "CalendarExport"
    // The spacing unit of the page that holds the section.
    property int paddingSize: Core.Stage.paddingSize
    implicitHeight: column.implicitHeight

    Core.CalendarExport {
        id: logic
    }

    Column {
        id: column
        width: section.width
        spacing: section.paddingSize * 2

        Label {
            id: lb_calendar
            objectName: "lb_calendar"
            text: qsTr("Calendar")
            font.bold: true
            color: Core.Theme.accent
            wrapMode: Text.Wrap
            width: column.width
        }
        ButtonSkin {
            id: cmd_exportCalendar
            objectName: "cmd_exportCalendar"
            text: qsTr("Export to calendar")
            width: column.width
            Accessible.name: text
            onClicked: logic.cmd_exportCalendar()
        }
        ButtonSkin {
            id: cmd_shareCalendar
            objectName: "cmd_shareCalendar"
            text: qsTr("Share the calendar file")
            width: column.width
            enabled: logic.canShare
            Accessible.name: text
            onClicked: logic.cmd_shareCalendar()
        }
        Label {
            id: lb_calendarStatus
            objectName: "lb_calendarStatus"
            text: logic.statusText
            visible: text.length > 0
            textFormat: Text.PlainText
            color: Core.Theme.status(logic.statusColor, Core.Theme.dark)
            wrapMode: Text.Wrap
            width: column.width
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
