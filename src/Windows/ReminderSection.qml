pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core
// The app's own spinner list, by name, so that its picked() signal is known here.
import OrvantaStyle as Style

// The Reminders page's section: reminders on or off, the time of day (hour and minute lists),
// the spans before a project's end, and the section's status line. Each change is stored at
// once; everything it shows and does comes from Core.ReminderSection.
Item {
    id: section
    objectName: "ReminderSection"
    // The spacing unit of the page that holds the section.
    property int paddingSize: Core.Stage.paddingSize
    implicitHeight: column.implicitHeight

    Core.ReminderSection {
        id: logic
    }

    ColumnLayout {
        id: column
        width: section.width
        spacing: section.paddingSize * 2

        CheckBox {
            id: ck_reminders
            objectName: "Ck_Reminders"
            text: qsTr("Remind me before projects end")
            checked: logic.remindersOn
            enabled: logic.editable
            onToggled: {
                logic.setRemindersOn(checked);
                checked = Qt.binding(() => logic.remindersOn);
            }
            Layout.fillWidth: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: text
        }

        Label {
            id: lb_time
            objectName: "lb_time"
            text: qsTr("Time of day")
            font.bold: true
            color: Core.Theme.accent
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: section.paddingSize * 2
        }
        RowLayout {
            id: hg_time
            objectName: "HG_time"
            spacing: section.paddingSize * 2
            Layout.fillWidth: true

            Style.Tumbler {
                id: hourList
                objectName: "HourList"
                model: logic.hours
                visibleItemCount: 3
                wrap: false
                enabled: logic.editable
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(logic.SpinnerMaxSize * 2, Core.Stage.fontSize * 2 * visibleItemCount)
                Accessible.name: qsTr("Hour")
                onPicked: index => logic.pickHour(index)
                Component.onCompleted: hourList.currentIndex = logic.hourIndex

                Connections {
                    target: logic
                    function onChanged() {
                        hourList.currentIndex = logic.hourIndex;
                    }
                }
            }
            Style.Tumbler {
                id: minuteList
                objectName: "MinuteList"
                model: logic.minutes
                visibleItemCount: 3
                wrap: false
                enabled: logic.editable
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(logic.SpinnerMaxSize * 2, Core.Stage.fontSize * 2 * visibleItemCount)
                Accessible.name: qsTr("Minute")
                onPicked: index => logic.pickMinute(index)
                Component.onCompleted: minuteList.currentIndex = logic.minuteIndex

                Connections {
                    target: logic
                    function onChanged() {
                        minuteList.currentIndex = logic.minuteIndex;
                    }
                }
            }
        }

        Label {
            id: lb_spans
            objectName: "lb_spans"
            text: qsTr("Remind before the end")
            font.bold: true
            color: Core.Theme.accent
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: section.paddingSize * 2
        }
        CheckBox {
            id: ck_span1
            objectName: "Ck_Span1"
            text: qsTr("1 day")
            enabled: logic.editable
            checked: logic.spanDay
            onToggled: {
                logic.setSpan(1, checked);
                checked = Qt.binding(() => logic.spanDay);
            }
            Layout.fillWidth: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: lb_spans.text + ": " + text
        }
        CheckBox {
            id: ck_span3
            objectName: "Ck_Span3"
            text: qsTr("3 days")
            enabled: logic.editable
            checked: logic.spanThreeDays
            onToggled: {
                logic.setSpan(3, checked);
                checked = Qt.binding(() => logic.spanThreeDays);
            }
            Layout.fillWidth: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: lb_spans.text + ": " + text
        }
        CheckBox {
            id: ck_span7
            objectName: "Ck_Span7"
            text: qsTr("1 week")
            enabled: logic.editable
            checked: logic.spanWeek
            onToggled: {
                logic.setSpan(7, checked);
                checked = Qt.binding(() => logic.spanWeek);
            }
            Layout.fillWidth: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: lb_spans.text + ": " + text
        }

        Label {
            id: lb_status
            objectName: "lb_status"
            text: logic.statusText
            textFormat: Text.PlainText
            color: Core.Theme.status(logic.statusColor, Core.Theme.dark)
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: section.paddingSize * 2
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Component.onCompleted: logic.initApp()
}
