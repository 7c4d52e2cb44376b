pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The new-tasks form: four rows of a name and an importance, the status line and the store
// button. Rows B to D are optional.
ScreenView {
    id: root
    objectName: "NewTask"
    title: qsTr("New tasks")

    Core.NewTask {
        id: logic
        stageHeight: Core.Orvanta.stageHeight
        onFocusRequested: function (controlName) {
            const input = [jobA_Task_name, jobB_Task_name, jobC_Task_name, jobD_Task_name]
                .find(field => field.objectName === controlName);
            if (input)
                input.forceActiveFocus();
        }
    }

    navigationContent: Component {
        ActionBarButton {
            objectName: "cmd_back"
            glyph: "back"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            onClicked: logic.BackBtn()
        }
    }
    // The close icon, as on the other forms: a caption would be drawn in the bar's own blue.
    actionContent: Component {
        ActionBarButton {
            objectName: "cmd_cancel"
            glyph: "close"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Cancel")
            onClicked: logic.BackBtn()
        }
    }

    function caption(slot: int): string {
        return qsTr("%1. Task name").arg(slot + 1);
    }

    // The Enter key only closes the on-screen keyboard.
    function handlerFunction() {
        form.forceActiveFocus();
    }

    // A spinner list of the importance levels; index 0 is "High".
    component ImportanceList: ImportanceSpinner {
        model: logic.importanceLevels
        Layout.preferredHeight: Math.max(logic.SpinnerMaxSize, implicitHeight)
    }

    Flickable {
        id: form
        anchors.fill: parent
        contentHeight: column.implicitHeight + logic.paddingSize * 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: logic.paddingSize * 3
            y: logic.paddingSize * 2
            width: form.width - logic.paddingSize * 6
            spacing: logic.paddingSize * 2

            Label {
                objectName: "lb_project"
                text: qsTr("Project: %1").arg(logic.Main_Task_Name)
                textFormat: Text.PlainText
                font.bold: true
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            GridLayout {
                columnSpacing: logic.paddingSize * 2
                rowSpacing: logic.paddingSize / 2
                id: slot0Grid
                // The name beside its importance where the font leaves room, else above it.
                // The places move rather than the number of columns: Qt 6.4's grid keeps its
                // old height when its columns change after it was laid out.
                readonly property bool stacked: width < Core.Orvanta.fontSize * 14
                columns: 2
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.row: 0
                    Layout.column: 0
                    Layout.columnSpan: slot0Grid.stacked ? 2 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: root.caption(0) + ""
                        textFormat: Text.PlainText
                        color: Core.Theme.plain
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    TextField {
                        id: jobA_Task_name
                        objectName: "jobA_Task_name"
                        placeholderText: qsTr("Required")
                        Layout.fillWidth: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.caption(0)
                        onTextEdited: logic.jobA_Task_name = text
                        onAccepted: root.handlerFunction()
                    }
                }
                ColumnLayout {
                    Layout.row: slot0Grid.stacked ? 1 : 0
                    Layout.column: slot0Grid.stacked ? 0 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: qsTr("Importance")
                        color: Core.Theme.plain
                    }
                    ImportanceList {
                        id: jobA_Task_Importance
                        objectName: "jobA_Task_Importance"
                        currentIndex: logic.jobA_Task_Importance
                        Accessible.name: qsTr("Importance of task %1").arg(1)
                        onCurrentIndexChanged: logic.jobA_Task_Importance = currentIndex
                    }
                }
            }
            GridLayout {
                columnSpacing: logic.paddingSize * 2
                rowSpacing: logic.paddingSize / 2
                id: slot1Grid
                // The name beside its importance where the font leaves room, else above it.
                // The places move rather than the number of columns: Qt 6.4's grid keeps its
                // old height when its columns change after it was laid out.
                readonly property bool stacked: width < Core.Orvanta.fontSize * 14
                columns: 2
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.row: 0
                    Layout.column: 0
                    Layout.columnSpan: slot1Grid.stacked ? 2 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: root.caption(1) + qsTr(" (optional)")
                        textFormat: Text.PlainText
                        color: Core.Theme.plain
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    TextField {
                        id: jobB_Task_name
                        objectName: "jobB_Task_name"
                        placeholderText: ""
                        Layout.fillWidth: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.caption(1)
                        onTextEdited: logic.jobB_Task_name = text
                        onAccepted: root.handlerFunction()
                    }
                }
                ColumnLayout {
                    Layout.row: slot1Grid.stacked ? 1 : 0
                    Layout.column: slot1Grid.stacked ? 0 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: qsTr("Importance")
                        color: Core.Theme.plain
                    }
                    ImportanceList {
                        id: jobB_Task_Importance
                        objectName: "jobB_Task_Importance"
                        currentIndex: logic.jobB_Task_Importance
                        Accessible.name: qsTr("Importance of task %1").arg(2)
                        onCurrentIndexChanged: logic.jobB_Task_Importance = currentIndex
                    }
                }
            }
            GridLayout {
                columnSpacing: logic.paddingSize * 2
                rowSpacing: logic.paddingSize / 2
                id: slot2Grid
                // The name beside its importance where the font leaves room, else above it.
                // The places move rather than the number of columns: Qt 6.4's grid keeps its
                // old height when its columns change after it was laid out.
                readonly property bool stacked: width < Core.Orvanta.fontSize * 14
                columns: 2
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.row: 0
                    Layout.column: 0
                    Layout.columnSpan: slot2Grid.stacked ? 2 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: root.caption(2) + qsTr(" (optional)")
                        textFormat: Text.PlainText
                        color: Core.Theme.plain
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    TextField {
                        id: jobC_Task_name
                        objectName: "jobC_Task_name"
                        placeholderText: ""
                        Layout.fillWidth: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.caption(2)
                        onTextEdited: logic.jobC_Task_name = text
                        onAccepted: root.handlerFunction()
                    }
                }
                ColumnLayout {
                    Layout.row: slot2Grid.stacked ? 1 : 0
                    Layout.column: slot2Grid.stacked ? 0 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: qsTr("Importance")
                        color: Core.Theme.plain
                    }
                    ImportanceList {
                        id: jobC_Task_Importance
                        objectName: "jobC_Task_Importance"
                        currentIndex: logic.jobC_Task_Importance
                        Accessible.name: qsTr("Importance of task %1").arg(3)
                        onCurrentIndexChanged: logic.jobC_Task_Importance = currentIndex
                    }
                }
            }
            GridLayout {
                columnSpacing: logic.paddingSize * 2
                rowSpacing: logic.paddingSize / 2
                id: slot3Grid
                // The name beside its importance where the font leaves room, else above it.
                // The places move rather than the number of columns: Qt 6.4's grid keeps its
                // old height when its columns change after it was laid out.
                readonly property bool stacked: width < Core.Orvanta.fontSize * 14
                columns: 2
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.row: 0
                    Layout.column: 0
                    Layout.columnSpan: slot3Grid.stacked ? 2 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: root.caption(3) + qsTr(" (optional)")
                        textFormat: Text.PlainText
                        color: Core.Theme.plain
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    TextField {
                        id: jobD_Task_name
                        objectName: "jobD_Task_name"
                        placeholderText: ""
                        Layout.fillWidth: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.caption(3)
                        onTextEdited: logic.jobD_Task_name = text
                        onAccepted: root.handlerFunction()
                    }
                }
                ColumnLayout {
                    Layout.row: slot3Grid.stacked ? 1 : 0
                    Layout.column: slot3Grid.stacked ? 0 : 1
                    spacing: logic.paddingSize / 2
                    Label {
                        text: qsTr("Importance")
                        color: Core.Theme.plain
                    }
                    ImportanceList {
                        id: jobD_Task_Importance
                        objectName: "jobD_Task_Importance"
                        currentIndex: logic.jobD_Task_Importance
                        Accessible.name: qsTr("Importance of task %1").arg(4)
                        onCurrentIndexChanged: logic.jobD_Task_Importance = currentIndex
                    }
                }
            }

            Label {
                id: lb_Completion
                objectName: "lb_Completion"
                text: logic.statusText
                textFormat: Text.PlainText
                color: Core.Theme.status(logic.statusColor, Core.Theme.dark)
                visible: text.length > 0
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            ButtonSkin {
                id: cmd_next
                objectName: "cmd_next"
                text: qsTr("Save tasks")
                highlighted: true
                Layout.fillWidth: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: logic.cmd_next()
            }
        }
    }

    Component.onCompleted: logic.initApp()
}
