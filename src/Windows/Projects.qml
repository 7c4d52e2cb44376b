pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// A project's screen: back and plus buttons in the action bar, the task rows (or the hint),
// the complete, edit and delete buttons, and the two confirmation panels sliding in from the
// screen's right edge.
ScreenView {
    id: root
    objectName: "Projects"
    title: logic.titleText

    Core.Projects {
        id: logic
        screenHeight: root.height
    }

    navigationContent: Component {
        ActionBarButton {
            id: cmd_back
            objectName: "cmd_back"
            glyph: "back"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            onClicked: logic.BackBtn()
        }
    }
    titleContent: Component {
        BarTitle {
            strip: lb_status
            text: logic.titleText
        }
    }
    actionContent: Component {
        ActionBarButton {
            id: cmd_plus
            objectName: "cmd_plus"
            glyph: "plus"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Add tasks")
            onClicked: logic.AddNewTask()
        }
    }

    readonly property int pad: Math.max(4, logic.paddingSize)
    readonly property Core.Projects screenLogic: logic

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleStrip {
            id: lb_status
            text: logic.titleText
            color: Core.Theme.heading
            Layout.fillWidth: true
        }
        Rectangle {
            id: mainBorder
            objectName: "MainBorder"
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Core.Theme.page
            clip: true

            BusyIndicator {
                objectName: "busyIndicator"
                anchors.centerIn: parent
                running: logic.loading
                visible: running
            }
            Label {
                id: lb_loading
                objectName: "lb_loading"
                anchors.centerIn: parent
                width: parent.width - root.pad * 8
                text: logic.loadingText
                textFormat: Text.PlainText
                visible: !logic.listShown && text.length > 0
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }

            ListView {
                id: mainList
                objectName: "MainList"
                anchors.fill: parent
                anchors.topMargin: root.pad / 2
                visible: logic.listShown
                model: logic.Task_Array
                currentIndex: -1
                cacheBuffer: Math.max(0, root.height / 2)
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Tasks")
                ScrollIndicator.vertical: ScrollIndicator {}

                delegate: ProjectsInnerClass0 {
                    id: taskRow
                    readonly property Core.Projects screen: root.screenLogic
                    required property int index
                    required property var model
                    width: ListView.view.width
                    // A row wholly outside the list's window is off the screen, for a screen reader too.
                    visible: y + height > mainList.contentY && y < mainList.contentY + mainList.height
                    dataObject: ({
                        "Task_ID": taskRow.model.Task_ID,
                        "Task_Name": taskRow.model.Task_Name,
                        "Main_Task_ID": taskRow.model.Main_Task_ID,
                        "Task_Importance": taskRow.model.Task_Importance,
                        "Progress": taskRow.model.Progress,
                        "Done": taskRow.model.Done,
                        "LastUpdate": taskRow.model.LastUpdate,
                        "Expenses": taskRow.model.Expenses,
                        "AppHeight": taskRow.model.AppHeight
                    })

                    function open() {
                        taskRow.ListView.view.currentIndex = taskRow.index;
                        taskRow.screen.MainListDisplay(taskRow.index);
                    }
                    Accessible.onPressAction: taskRow.open()
                    TapHandler {
                        onTapped: taskRow.open()
                    }
                }
            }
        }

        Rectangle {
            id: hgBottom
            objectName: "HG_bottom"
            Layout.fillWidth: true
            Layout.preferredHeight: bottomRow.implicitHeight + root.pad * 2
            color: Core.Theme.surface

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: Core.Theme.divider
            }

            // One row where the captions fit, else a column: no caption is broken in a word.
            GridLayout {
                id: bottomRow
                anchors.fill: parent
                anchors.margins: root.pad
                columnSpacing: root.pad
                rowSpacing: root.pad
                readonly property real widest: Math.max(cmd_Complete.implicitWidth, cmd_edit.implicitWidth,
                                                        cmd_delete.implicitWidth)
                columns: (widest + columnSpacing) * 3 <= width + columnSpacing ? 3 : 1

                ButtonSkin {
                    id: cmd_Complete
                    objectName: "Cmd_Complete"
                    text: logic.completeCaption
                    highlighted: true
                    enabled: logic.filesRead
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: logic.SetComplete(0)
                }
                ButtonSkin {
                    id: cmd_edit
                    objectName: "cmd_edit"
                    text: qsTr("Edit")
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Edit")
                    onClicked: logic.FunEditTask()
                }
                ButtonSkin {
                    id: cmd_delete
                    objectName: "cmd_delete"
                    text: qsTr("Delete")
                    enabled: logic.filesRead
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Delete")
                    onClicked: logic.SetDelete(0)
                }
            }
        }
    }

    // Behind an open panel: the screen shaded; a tap on it cancels like the cancel button.
    MouseArea {
        id: panelShade
        objectName: "panelShade"
        anchors.fill: parent
        visible: logic.completePanelOpen || logic.deletePanelOpen
        onClicked: {
            logic.closeCompletePanel();
            logic.closeDeletePanel();
        }
        Rectangle {
            anchors.fill: parent
            color: Core.Theme.shade
            opacity: 0.3
        }
    }

    component ConfirmPanel: Rectangle {
        id: panel
        property alias note: noteLabel.text
        property alias noteName: noteLabel.objectName
        property string confirmCaption
        // The screen it slides over, and that screen's spacing unit.
        property Item area
        property int pad: 4
        signal confirmed
        signal cancelled

        width: panel.area ? panel.area.width : 0
        height: !panel.area ? 0 : Math.min(panel.area.height, Math.max(panel.area.height * 0.3, panelColumn.implicitHeight + panel.pad * 6))
        y: panel.area ? panel.area.height - height : 0
        x: width
        color: Core.Theme.surface
        Accessible.role: Accessible.Dialog
        Accessible.name: noteLabel.text

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            height: Math.max(1, panel.pad / 3)
            color: Core.Theme.accent
        }

        ColumnLayout {
            id: panelColumn
            anchors.fill: parent
            anchors.margins: panel.pad * 3
            spacing: panel.pad * 2

            Label {
                id: noteLabel
                text: ""
                wrapMode: Text.Wrap
                color: Core.Theme.heading
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: panel.pad * 2
                ButtonSkin {
                    objectName: "cmd_cancel"
                    text: qsTr("Cancel")
                    flat: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Cancel")
                    onClicked: panel.cancelled()
                }
                ButtonSkin {
                    objectName: "cmd_confirm"
                    text: panel.confirmCaption
                    highlighted: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Accessible.role: Accessible.Button
                    Accessible.name: panel.confirmCaption
                    onClicked: panel.confirmed()
                }
            }
        }
    }

    ConfirmPanel {
        id: popComplete
        objectName: "PopComplete"
        area: root
        pad: root.pad
        visible: logic.completePanelOpen
        note: logic.completeNote
        noteName: "lb_Complete_note"
        confirmCaption: logic.completeConfirmCaption
        onConfirmed: logic.SetComplete(1)
        onCancelled: logic.closeCompletePanel()
    }

    ConfirmPanel {
        id: popDelete
        objectName: "PopDelete"
        area: root
        pad: root.pad
        visible: logic.deletePanelOpen
        note: logic.deleteNote
        noteName: "lb_Delete_note"
        confirmCaption: qsTr("Delete")
        onConfirmed: logic.SetDelete(1)
        onCancelled: logic.closeDeletePanel()
    }

    NumberAnimation {
        id: moveEffect
        objectName: "moveEffect"
        property: "x"
        from: root.width
        to: 0
        duration: 240
        easing.type: Easing.OutCubic
    }

    Connections {
        target: logic
        function onPanelsChanged() {
            moveEffect.stop();
            for (const panel of [popComplete, popDelete]) {
                if (!panel.visible) {
                    panel.x = root.width;
                } else if (Core.Orvanta.animations) {
                    moveEffect.target = panel;
                    moveEffect.restart();
                } else {
                    panel.x = 0;
                }
            }
        }
    }

    Component.onCompleted: logic.initApp()
}
