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
        stageHeight: Core.Stage.stageHeight
        onFocusRequested: function (controlName) {
            const input = [slotA, slotB, slotC, slotD].map(row => row.nameInput)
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

    // One task: its caption and name, and its importance beside the name where the font
    // leaves room, else under it. Placed by hand rather than in a grid: Qt 6.4's grid keeps a
    // stale height when its width or its places change, and the caption under it then runs
    // over the importance list.
    component TaskSlot: Item {
        id: slotRow
        // 0 to 3: tasks A to D; only A is required.
        required property int slot
        // The importance shown (index 0 is "High").
        property int importance
        readonly property alias nameInput: nameField
        readonly property string letter: "ABCD"[slot]
        readonly property bool stacked: width < Core.Stage.fontSize * 14
        readonly property real rowSpacing: logic.paddingSize / 2
        signal nameEdited(string name)
        signal importanceChosen(int index)

        Layout.fillWidth: true
        implicitHeight: stacked ? nameColumn.height + rowSpacing + importanceColumn.height
                                : Math.max(nameColumn.height, importanceColumn.height)

        ColumnLayout {
            id: nameColumn
            width: slotRow.stacked ? slotRow.width
                                   : slotRow.width - importanceColumn.width - logic.paddingSize * 2
            height: implicitHeight
            spacing: slotRow.rowSpacing
            Label {
                text: root.caption(slotRow.slot) + (slotRow.slot > 0 ? qsTr(" (optional)") : "")
                textFormat: Text.PlainText
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            TextField {
                id: nameField
                objectName: "job" + slotRow.letter + "_Task_name"
                placeholderText: slotRow.slot === 0 ? qsTr("Required") : ""
                Layout.fillWidth: true
                Accessible.role: Accessible.EditableText
                Accessible.name: root.caption(slotRow.slot)
                onTextEdited: slotRow.nameEdited(text)
                onAccepted: root.handlerFunction()
            }
        }
        ColumnLayout {
            id: importanceColumn
            x: slotRow.stacked ? 0 : slotRow.width - width
            y: slotRow.stacked ? nameColumn.height + slotRow.rowSpacing : 0
            width: implicitWidth
            height: implicitHeight
            spacing: slotRow.rowSpacing
            Label {
                text: qsTr("Importance")
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                Layout.maximumWidth: slotRow.width
            }
            ImportanceSpinner {
                objectName: "job" + slotRow.letter + "_Task_Importance"
                model: logic.importanceLevels
                currentIndex: slotRow.importance
                Layout.preferredHeight: Math.max(logic.SpinnerMaxSize, implicitHeight)
                Accessible.name: qsTr("Importance of task %1").arg(slotRow.slot + 1)
                onCurrentIndexChanged: slotRow.importanceChosen(currentIndex)
            }
        }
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

            TaskSlot {
                id: slotA
                slot: 0
                importance: logic.jobA_Task_Importance
                onNameEdited: name => logic.jobA_Task_name = name
                onImportanceChosen: index => logic.jobA_Task_Importance = index
            }
            TaskSlot {
                id: slotB
                slot: 1
                importance: logic.jobB_Task_Importance
                onNameEdited: name => logic.jobB_Task_name = name
                onImportanceChosen: index => logic.jobB_Task_Importance = index
            }
            TaskSlot {
                id: slotC
                slot: 2
                importance: logic.jobC_Task_Importance
                onNameEdited: name => logic.jobC_Task_name = name
                onImportanceChosen: index => logic.jobC_Task_Importance = index
            }
            TaskSlot {
                id: slotD
                slot: 3
                importance: logic.jobD_Task_Importance
                onNameEdited: name => logic.jobD_Task_name = name
                onImportanceChosen: index => logic.jobD_Task_Importance = index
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
