pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The task screen: progress with its save button, expenses when the project has a budget,
// the task's buttons, its notes, and the panels that slide in from the right edge.
ScreenView {
    id: root
    objectName: "Tasks"
    title: logic.titleText

    Core.Tasks {
        id: logic
        screenHeight: root.height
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
    titleContent: Component {
        // The title doubles as the photo status line.
        BarTitle {
            strip: lb_status
            status: logic.titleColor !== "#444444"
            statusColor: Core.Theme.status(logic.titleColor, Core.Theme.dark)
            text: logic.titleText
        }
    }
    actionContent: Component {
        Item {
            implicitWidth: height
            BusyIndicator {
                objectName: "busyIndicator"
                anchors.fill: parent
                anchors.margins: parent.height * 0.15
                running: logic.busy
                visible: running
                Material.accent: Core.Theme.barText
                Accessible.name: qsTr("Loading")
            }
        }
    }

    // The Enter key in a one-line input only closes the on-screen keyboard.
    function handlerFunction() {
        root.forceActiveFocus();
    }

    // Above the screen and its panels, so that a pick's status shows while the composer is
    // open.
    TitleStrip {
        id: lb_status
        width: root.width
        z: 20
        text: logic.titleText
        color: Core.Theme.status(logic.titleColor, Core.Theme.dark)
    }
    readonly property real statusHeight: lb_status.visible ? lb_status.height : 0
    // A panel in place covers the screen's controls: they are off the screen for a screen
    // reader too, so that it cannot reach or press them under the panel.
    readonly property bool covered: [popComplete, popDelete, popEditTask, popCalculator, popSaveNote]
                                    .some(panel => panel.visible && panel.x === 0)

    // The screen scrolls where a large font makes it taller than the window; the note list
    // then keeps at least half the window.
    Flickable {
        id: page
        objectName: "taskPage"
        anchors.fill: parent
        anchors.topMargin: root.statusHeight
        contentWidth: width
        contentHeight: Math.max(height, mainColumn.implicitHeight)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}
    }
    ColumnLayout {
        id: mainColumn
        parent: page.contentItem
        width: page.width
        height: page.contentHeight
        spacing: 0
        visible: !root.covered

        ColumnLayout {
            id: vG_Main
            objectName: "VG_Main"
            Layout.fillWidth: true
            Layout.margins: logic.paddingSize * 2
            spacing: logic.paddingSize

            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: qsTr("Progress")
                    font.bold: true
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "lb_Progress"
                    text: qsTr("%1 %").arg(slider_Progress.value.toFixed(0))
                    textFormat: Text.PlainText
                    color: Core.Theme.accent
                    font.bold: true
                }
            }
            GridLayout {
                Layout.fillWidth: true
                columnSpacing: logic.paddingSize
                // Save beside the slider where both fit (a large font, a long caption), else
                // under it.
                columns: cmd_save.implicitWidth + Core.Stage.fontSize * 4 <= width ? 2 : 1
                Slider {
                    id: slider_Progress
                    objectName: "Slider_Progress"
                    from: 0
                    to: 100
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: logic.progressValue
                    Layout.fillWidth: true
                    Accessible.role: Accessible.Slider
                    Accessible.name: qsTr("Progress")
                    // Qt 6.4 reads a slider's range from these names.
                    readonly property real minimumValue: from
                    readonly property real maximumValue: to
                    // A reader's step is the person's own move.
                    Accessible.onIncreaseAction: {
                        increase();
                        moved();
                    }
                    Accessible.onDecreaseAction: {
                        decrease();
                        moved();
                    }
                    onMoved: {
                        logic.progressValue = Math.round(value);
                        // A key or a screen reader moves it without a drag.
                        if (!pressed)
                            logic.OnChange_Slider_change();
                    }
                    onPressedChanged: {
                        if (!pressed)
                            logic.OnChange_Slider_change();
                    }
                }
                ButtonSkin {
                    id: cmd_save
                    objectName: "cmd_save"
                    text: qsTr("Save")
                    highlighted: true
                    enabled: logic.saveEnabled
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Save progress")
                    onClicked: logic.SaveProgress()
                }
            }

            GridLayout {
                id: hG_Expenses
                objectName: "HG_Expenses"
                visible: logic.expensesVisible
                Layout.fillWidth: true
                columnSpacing: logic.paddingSize
                // Caption, amount and Save on one line where they fit with room for the
                // amount, else one under the other.
                columns: lb_expensesCaption.implicitWidth + cmd_Expenses.implicitWidth
                         + Core.Stage.fontSize * 4 + columnSpacing * 2 <= width ? 3 : 1
                Label {
                    id: lb_expensesCaption
                    text: qsTr("Expenses")
                    font.bold: true
                }
                TextField {
                    id: expenses_Number
                    objectName: "Expenses_Number"
                    text: logic.expensesText
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    Layout.fillWidth: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTr("Expenses")
                    onTextEdited: logic.Expenses_Number_changeHandler(text)
                    onAccepted: root.handlerFunction()
                }
                ButtonSkin {
                    id: cmd_Expenses
                    objectName: "cmd_Expenses"
                    text: qsTr("Save")
                    highlighted: true
                    enabled: logic.expensesSaveEnabled
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Save expenses")
                    onClicked: logic.SaveExpenses()
                }
            }

            GridLayout {
                id: taskButtons
                Layout.fillWidth: true
                // As many columns as the widest caption leaves room for, so that no caption
                // is cut or broken inside a word.
                readonly property real widest: Math.max(cmd_calculator.implicitWidth, cmd_edit.implicitWidth,
                                                        cmd_Complete.implicitWidth, cmd_delete.implicitWidth)
                columns: Math.max(1, Math.min(4, Math.floor((vG_Main.width + columnSpacing)
                                                            / (widest + columnSpacing))))
                columnSpacing: logic.paddingSize
                ButtonSkin {
                    id: cmd_calculator
                    objectName: "cmd_calculator"
                    text: qsTr("Steps")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Step calculator")
                    onClicked: logic.Calculator_Open()
                }
                ButtonSkin {
                    id: cmd_edit
                    objectName: "cmd_edit"
                    text: qsTr("Edit")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Edit")
                    onClicked: logic.PopEditTaskSave(0)
                }
                ButtonSkin {
                    id: cmd_Complete
                    objectName: "Cmd_Complete"
                    text: logic.completeCaption
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: logic.SetComplete(0)
                }
                ButtonSkin {
                    id: cmd_delete
                    objectName: "cmd_delete"
                    text: qsTr("Delete")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Delete")
                    onClicked: logic.SetDelete(0)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: notesHeader.implicitHeight + logic.paddingSize * 2
            color: Core.Theme.band
            RowLayout {
                id: notesHeader
                anchors.fill: parent
                anchors.leftMargin: logic.paddingSize * 2
                anchors.rightMargin: logic.paddingSize * 2
                Label {
                    text: qsTr("Notes")
                    font.bold: true
                    Layout.fillWidth: true
                }
                ButtonSkin {
                    id: cmd_addnote
                    objectName: "cmd_addnote"
                    text: qsTr("Add note")
                    highlighted: true
                    // A long caption wraps between its words instead of leaving the screen.
                    Layout.maximumWidth: notesHeader.width * 0.6
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Add note")
                    onClicked: logic.AddNote()
                }
            }
        }

        ListView {
            id: mainList
            objectName: "MainList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Layout.minimumHeight: page.height / 2
            model: logic.Task_Array
            reuseItems: false
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Notes")
            delegate: TasksInnerClass0 {
                width: mainList.width
                onClicked: logic.MainListDisplay(index)
                // A row wholly outside the list's window is off the screen, for a screen reader too.
                visible: y + height > mainList.contentY && y < mainList.contentY + mainList.height
            }
            ScrollIndicator.vertical: ScrollIndicator {}

            Label {
                objectName: "lb_noNotes"
                anchors.centerIn: parent
                width: parent.width - logic.paddingSize * 8
                visible: mainList.count === 0
                text: qsTr("No notes yet. Add one through the Add note button.")
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }

    // A spinner list of the importance levels; index 0 is "High".
    component ImportanceList: ImportanceSpinner {
        model: logic.importanceLevels
        Layout.preferredHeight: Math.max(logic.SpinnerMaxSize, implicitHeight)
    }

    // A panel over the screen that slides in from the stage width to x = 0 when it opens and
    // goes at once when it closes.
    component SlidePanel: Rectangle {
        id: panel
        property bool open: false
        default property alias content: body.data
        width: root.width
        y: root.statusHeight
        height: root.height - root.statusHeight
        x: Core.Stage.stageWidth
        visible: open
        color: Core.Theme.surface
        z: 10

        onOpenChanged: {
            if (!open) {
                slide.stop();
                x = Core.Stage.stageWidth;
            } else if (Core.Orvanta.animations) {
                slide.restart();
            } else {
                x = 0;
            }
        }
        NumberAnimation {
            id: slide
            target: panel
            property: "x"
            from: Core.Stage.stageWidth
            to: 0
            duration: 220
            easing.type: Easing.OutCubic
        }
        // Nothing behind an open panel takes a tap.
        MouseArea {
            anchors.fill: parent
        }
        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: logic.paddingSize * 3
            spacing: logic.paddingSize * 2
        }
    }

    component PanelButtons: RowLayout {
        id: buttons
        property alias confirmName: confirm.objectName
        property alias confirmText: confirm.text
        property alias cancelName: cancel.objectName
        property alias cancelText: cancel.text
        signal confirmed
        signal cancelled
        Layout.fillWidth: true
        spacing: logic.paddingSize * 2
        ButtonSkin {
            id: cancel
            text: qsTr("Cancel")
            Layout.fillWidth: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: buttons.cancelled()
        }
        ButtonSkin {
            id: confirm
            highlighted: true
            Layout.fillWidth: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: buttons.confirmed()
        }
    }

    SlidePanel {
        id: popComplete
        objectName: "PopComplete"
        open: logic.completeOpen
        Label {
            id: lb_Complete_note
            objectName: "lb_Complete_note"
            text: logic.completeNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        PanelButtons {
            confirmName: "cmd_completeConfirm"
            confirmText: logic.completeCaption
            cancelName: "cmd_completeCancel"
            onConfirmed: logic.SetComplete(1)
            onCancelled: logic.PopComplete_Close()
        }
        Item {
            Layout.fillHeight: true
        }
    }

    SlidePanel {
        id: popDelete
        objectName: "PopDelete"
        open: logic.deleteOpen
        Label {
            id: lb_Delete_note
            objectName: "lb_Delete_note"
            text: logic.deleteNote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Its notes and their photos are deleted too.")
            color: Core.Theme.status("#994444", Core.Theme.dark)
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        PanelButtons {
            confirmName: "cmd_deleteConfirm"
            confirmText: qsTr("Delete")
            cancelName: "cmd_deleteCancel"
            onConfirmed: logic.SetDelete(1)
            onCancelled: logic.PopDelete_Close()
        }
        Item {
            Layout.fillHeight: true
        }
    }

    SlidePanel {
        id: popEditTask
        objectName: "PopEditTask"
        open: logic.editOpen
        onOpenChanged: {
            if (open)
                list_Task_Importance.currentIndex = logic.editImportance;
        }
        Label {
            text: qsTr("Task name")
            font.bold: true
        }
        TextField {
            id: task_name
            objectName: "Task_name"
            text: logic.editName
            Layout.fillWidth: true
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Task name")
            onTextEdited: logic.editName = text
            onAccepted: root.handlerFunction()
        }
        Label {
            text: qsTr("Importance")
            font.bold: true
        }
        ImportanceList {
            id: list_Task_Importance
            objectName: "List_Task_Importance"
            Layout.preferredWidth: root.width * 0.3
            Accessible.name: qsTr("Importance")
        }
        PanelButtons {
            confirmName: "cmd_editSave"
            confirmText: qsTr("Save")
            cancelName: "cmd_editCancel"
            onConfirmed: {
                logic.editImportance = list_Task_Importance.currentIndex;
                logic.PopEditTaskSave(1);
            }
            onCancelled: logic.PopEditTask_Close()
        }
        Item {
            Layout.fillHeight: true
        }
    }

    SlidePanel {
        id: popCalculator
        objectName: "PopCalculator"
        open: logic.calculatorOpen
        Label {
            text: qsTr("Work out the progress from steps")
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        GridLayout {
            columns: 2
            columnSpacing: logic.paddingSize * 2
            rowSpacing: logic.paddingSize
            Layout.fillWidth: true
            Label {
                text: qsTr("Current step")
            }
            TextField {
                id: current_step
                objectName: "Current_step"
                text: logic.currentStepText
                inputMethodHints: Qt.ImhDigitsOnly
                Layout.fillWidth: true
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Current step")
                onTextEdited: {
                    logic.currentStepText = text;
                    logic.Total_steps_changeHandler();
                }
                onAccepted: root.handlerFunction()
            }
            Label {
                text: qsTr("Total steps")
            }
            TextField {
                id: total_steps
                objectName: "Total_steps"
                text: logic.totalStepsText
                inputMethodHints: Qt.ImhDigitsOnly
                Layout.fillWidth: true
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Total steps")
                onTextEdited: {
                    logic.totalStepsText = text;
                    logic.Total_steps_changeHandler();
                }
                onAccepted: root.handlerFunction()
            }
        }
        Label {
            id: lb_Calculator
            objectName: "lb_Calculator"
            text: logic.calculatorText
            textFormat: Text.PlainText
            font.bold: true
            color: Core.Theme.accent
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ButtonSkin {
            objectName: "cmd_calculatorClose"
            text: qsTr("Close")
            Layout.fillWidth: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close")
            onClicked: logic.Calculator_Close()
        }
        Item {
            Layout.fillHeight: true
        }
    }

    SlidePanel {
        id: popSaveNote
        objectName: "PopSaveNote"
        open: logic.composerOpen
        Label {
            text: qsTr("New note")
            font.bold: true
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            TextArea {
                id: txt_NoteBody
                objectName: "txt_NoteBody"
                text: logic.noteText
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                placeholderText: qsTr("Write your note")
                padding: Math.max(6, logic.paddingSize)
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTr("Note")
                onTextChanged: logic.noteText = text
                background: Rectangle {
                    color: Core.Theme.page
                    border.color: txt_NoteBody.activeFocus ? Core.Theme.accent : Core.Theme.frame
                    radius: 4
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: logic.paddingSize * 2
            PictureView {
                id: iD_PhotoA
                objectName: "ID_PhotoA"
                image: logic.pipeline.preview
                visible: logic.pipeline.hasPreview
                Layout.preferredWidth: Core.Stage.stageWidth / 4
                Layout.preferredHeight: Core.Stage.stageWidth / 4
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Photo of the new note")
            }
            ButtonSkin {
                objectName: "cmd_photo"
                text: qsTr("Photo")
                Layout.fillWidth: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Add a photo")
                onClicked: logic.SelectPhoto()
            }
        }
        PanelButtons {
            confirmName: "cmd_noteSave"
            confirmText: qsTr("Save")
            cancelName: "cmd_noteCancel"
            onConfirmed: logic.AddNote()
            onCancelled: logic.PopSaveNote_Close()
        }
    }

    Component.onCompleted: logic.initApp()
}
