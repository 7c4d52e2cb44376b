pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Orvanta
import Orvanta.Core as Core

// The body of the new-project and the edit-project forms, the same for both: name, category,
// time mode, start and end dates, days, budget, status line and save button. It scrolls when
// the screen is short or the on-screen keyboard covers its lower part.
ScreenView {
    id: root

    required property Core.ProjectForm logic
    readonly property int pad: Math.max(4, logic.paddingSize)
    readonly property real spinnerHeight: logic.SpinnerMaxSize * 1.5
    readonly property real captionSize: Math.max(Core.Stage.smallestTextSize,
                                                 Math.round(Core.Stage.fontSize * 0.85))

    title: logic.titleText

    navigationContent: Component {
        ActionBarButton {
            objectName: "cmd_back"
            glyph: "back"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Back")
            onClicked: root.logic.BackBtn()
        }
    }
    actionContent: Component {
        ActionBarButton {
            objectName: "cmd_close"
            glyph: "close"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close")
            onClicked: root.logic.BackBtn()
        }
    }

    // Keeps the item in view above the on-screen keyboard.
    function ensureVisible(item: Item) {
        const top = item.mapToItem(formFlick.contentItem, 0, 0).y - root.pad;
        const bottom = top + item.height + root.pad * 2;
        const shown = formFlick.height - formFlick.bottomMargin;
        if (top < formFlick.contentY)
            formFlick.contentY = Math.max(0, top);
        else if (bottom > formFlick.contentY + shown)
            formFlick.contentY = bottom - shown;
    }

    Connections {
        target: root.logic
        function onNameFocusRequested() {
            // The name is the form's first field: show it with its caption.
            task_name.forceActiveFocus();
            formFlick.contentY = 0;
        }
        function onFocusReleased() {
            formFlick.forceActiveFocus();
            Qt.inputMethod.hide();
        }
    }

    // An option button's mark, drawn to the scale of its text.
    component RadioMark: Rectangle {
        required property RadioButton button
        readonly property real side: Math.round(button.font.pixelSize * 1.2)
        x: button.leftPadding
        y: (button.height - height) / 2
        implicitWidth: side
        implicitHeight: side
        radius: side / 2
        color: Core.Theme.surface
        border.color: button.checked ? Core.Theme.accentSecond : Core.Theme.formBorder
        border.width: Math.max(1, Math.round(side * 0.1))
        Rectangle {
            visible: parent.button.checked
            anchors.centerIn: parent
            width: parent.side * 0.5
            height: width
            radius: width / 2
            color: Core.Theme.accentSecond
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Core.Theme.page
    }

    Flickable {
        id: formFlick
        objectName: "formFlick"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: form.implicitHeight + root.pad * 4
        bottomMargin: Qt.inputMethod.visible
                      ? Qt.inputMethod.keyboardRectangle.height / Math.max(1, Screen.devicePixelRatio)
                      : 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: form
            x: root.pad * 3
            y: root.pad * 2
            width: formFlick.width - root.pad * 6
            spacing: root.pad

            Label {
                id: lb_Name
                objectName: "lb_Name"
                text: qsTr("Project name")
                font.pixelSize: root.captionSize
                color: Core.Theme.plain
            }
            TextField {
                id: task_name
                objectName: "Task_name"
                Layout.fillWidth: true
                text: root.logic.taskName
                // The hint as the input's placeholder where it fits on one line; else wrapped
                // in the empty input, which grows for it.
                readonly property string hint: qsTr("Name of the goal or project")
                readonly property bool hintFits: hintMetrics.advanceWidth <= width - leftPadding - rightPadding
                placeholderText: hintFits ? hint : ""
                Layout.preferredHeight: hintFits || text.length > 0
                                        ? implicitHeight
                                        : Math.max(implicitHeight, lb_NameHint.implicitHeight + topPadding + bottomPadding)
                TextMetrics {
                    id: hintMetrics
                    font: task_name.font
                    text: task_name.hint
                }
                Label {
                    id: lb_NameHint
                    objectName: "lb_NameHint"
                    x: task_name.leftPadding
                    y: task_name.topPadding
                    width: task_name.width - task_name.leftPadding - task_name.rightPadding
                    visible: !task_name.hintFits && task_name.text.length === 0
                    text: task_name.hint
                    wrapMode: Text.Wrap
                    color: task_name.placeholderTextColor
                }
                inputMethodHints: Qt.ImhNoPredictiveText
                Accessible.role: Accessible.EditableText
                Accessible.name: lb_Name.text
                onTextEdited: root.logic.taskName = text
                onAccepted: root.logic.handlerFunction()
                onActiveFocusChanged: if (activeFocus) root.ensureVisible(this)
            }

            Label {
                id: lb_Category
                objectName: "lb_Category"
                text: qsTr("Category")
                font.pixelSize: root.captionSize
                color: Core.Theme.plain
            }
            ProjectFormSpinner {
                id: task_Category_List
                objectName: "Task_Category_List"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                caption: lb_Category.text
                model: root.logic.CategoryArray
                selectedPosition: root.logic.category
                onUserChanged: position => root.logic.selectList(objectName, position)
            }

            // Side by side where both captions fit, else one under the other.
            GridLayout {
                objectName: "HG_Options"
                Layout.fillWidth: true
                columnSpacing: root.pad
                rowSpacing: 0
                columns: options_Week.implicitWidth + options_Unlimited.implicitWidth + columnSpacing
                         <= width ? 2 : 1
                ButtonGroup {
                    id: modeGroup
                }
                RadioButton {
                    id: options_Week
                    objectName: "Options_Week"
                    text: qsTr("Fixed term")
                    ButtonGroup.group: modeGroup
                    spacing: root.pad
                    checked: !root.logic.unlimited
                    Layout.fillWidth: true
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: text
                    Accessible.onPressAction: root.logic.handleOptions(false)
                    Accessible.onToggleAction: root.logic.handleOptions(false)
                    onClicked: root.logic.handleOptions(false)
                    indicator: RadioMark {
                        button: options_Week
                    }
                }
                RadioButton {
                    id: options_Unlimited
                    objectName: "Options_Unlimited"
                    text: qsTr("Unlimited time")
                    ButtonGroup.group: modeGroup
                    spacing: root.pad
                    checked: root.logic.unlimited
                    Layout.fillWidth: true
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: text
                    Accessible.onPressAction: root.logic.handleOptions(true)
                    Accessible.onToggleAction: root.logic.handleOptions(true)
                    onClicked: root.logic.handleOptions(true)
                    indicator: RadioMark {
                        button: options_Unlimited
                    }
                }
            }

            Label {
                id: lb_Start
                objectName: "lb_Start"
                text: qsTr("Start date")
                font.pixelSize: root.captionSize
                color: Core.Theme.plain
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: root.pad
                ProjectFormSpinner {
                    id: start_Day_List
                    objectName: "Start_Day_List"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                    caption: qsTr("Start day")
                    model: root.logic.DayArray
                    selectedPosition: root.logic.startDay
                    onUserChanged: position => root.logic.selectList(objectName, position)
                }
                ProjectFormSpinner {
                    id: start_Month_List
                    objectName: "Start_Month_List"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                    caption: qsTr("Start month")
                    model: root.logic.MonthArray
                    selectedPosition: root.logic.startMonth
                    onUserChanged: position => root.logic.selectList(objectName, position)
                }
                ProjectFormSpinner {
                    id: start_Year_List
                    objectName: "Start_Year_List"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                    caption: qsTr("Start year")
                    model: root.logic.YearArray
                    selectedPosition: root.logic.startYear
                    onUserChanged: position => root.logic.selectList(objectName, position)
                }
            }

            Label {
                id: lb_End
                objectName: "lb_End"
                text: qsTr("End date")
                font.pixelSize: root.captionSize
                color: Core.Theme.plain
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: root.pad
                ProjectFormSpinner {
                    id: end_Day_List
                    objectName: "End_Day_List"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                    caption: qsTr("End day")
                    model: root.logic.DayArray
                    selectedPosition: root.logic.endDay
                    onUserChanged: position => root.logic.selectList(objectName, position)
                }
                ProjectFormSpinner {
                    id: end_Month_List
                    objectName: "End_Month_List"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                    caption: qsTr("End month")
                    model: root.logic.MonthArray
                    selectedPosition: root.logic.endMonth
                    onUserChanged: position => root.logic.selectList(objectName, position)
                }
                ProjectFormSpinner {
                    id: end_Year_List
                    objectName: "End_Year_List"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 4
                    Layout.preferredHeight: Math.max(root.spinnerHeight, implicitHeight)
                    caption: qsTr("End year")
                    model: root.logic.YearArray
                    selectedPosition: root.logic.endYear
                    onUserChanged: position => root.logic.selectList(objectName, position)
                }
            }

            RowLayout {
                id: hG_Duration_day
                objectName: "HG_Duration_day"
                Layout.fillWidth: true
                visible: root.logic.durationVisible
                spacing: root.pad
                Label {
                    id: lb_Days
                    objectName: "lb_Days"
                    text: qsTr("Days")
                    color: Core.Theme.plain
                }
                TextField {
                    id: task_Duration_day
                    objectName: "Task_Duration_day"
                    Layout.fillWidth: true
                    visible: root.logic.durationVisible
                    text: root.logic.durationText
                    inputMethodHints: Qt.ImhDigitsOnly
                    Accessible.role: Accessible.EditableText
                    Accessible.name: lb_Days.text
                    onTextEdited: root.logic.Task_Duration_day_changeHandler(text)
                    onAccepted: root.logic.handlerFunction()
                    onActiveFocusChanged: if (activeFocus) root.ensureVisible(this)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: root.pad
                CheckBox {
                    id: ck_Budget
                    objectName: "Ck_Budget"
                    text: qsTr("Budget")
                    spacing: root.pad
                    checked: root.logic.budgetOn
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: text
                    onToggled: root.logic.Ck_Budget_changeHandler(checked)

                    // Drawn, not a picture: the same look at every density.
                    indicator: Rectangle {
                        readonly property real side: Math.round(ck_Budget.font.pixelSize * 1.2)
                        x: ck_Budget.leftPadding
                        y: (ck_Budget.height - height) / 2
                        implicitWidth: side
                        implicitHeight: side
                        radius: Math.max(2, side * 0.15)
                        color: ck_Budget.checked ? Core.Theme.accentSecond : Core.Theme.surface
                        border.color: ck_Budget.checked ? Core.Theme.accentSecond : Core.Theme.formBorder
                        border.width: Math.max(1, Math.round(side * 0.1))
                        Rectangle {
                            visible: ck_Budget.checked
                            width: parent.side * 0.3
                            height: Math.max(2, parent.side * 0.12)
                            radius: height / 2
                            color: Core.Theme.onAccent
                            x: parent.side * 0.2
                            y: parent.side * 0.52
                            transformOrigin: Item.Left
                            rotation: 45
                        }
                        Rectangle {
                            visible: ck_Budget.checked
                            width: parent.side * 0.55
                            height: Math.max(2, parent.side * 0.12)
                            radius: height / 2
                            color: Core.Theme.onAccent
                            x: parent.side * 0.38
                            y: parent.side * 0.72
                            transformOrigin: Item.Left
                            rotation: -50
                        }
                    }
                }
                RowLayout {
                    id: hG_Budget_Number
                    objectName: "HG_Budget_Number"
                    Layout.fillWidth: true
                    visible: root.logic.budgetVisible
                    spacing: root.pad
                    TextField {
                        id: budget_Number
                        objectName: "Budget_Number"
                        Layout.fillWidth: true
                        visible: root.logic.budgetVisible
                        text: root.logic.budgetText
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Accessible.role: Accessible.EditableText
                        Accessible.name: qsTr("Budget amount")
                        onTextEdited: root.logic.budgetText = text
                        onAccepted: root.logic.handlerFunction()
                        onActiveFocusChanged: if (activeFocus) root.ensureVisible(this)
                    }
                    Label {
                        id: lb_Budget_Currency
                        objectName: "lb_Budget_Currency"
                        visible: root.logic.budgetVisible
                        text: root.logic.currencyText
                        textFormat: Text.PlainText
                        color: Core.Theme.plain
                    }
                }
            }

            Label {
                id: lb_Completion
                objectName: "lb_Completion"
                Layout.fillWidth: true
                text: root.logic.completionText
                textFormat: Text.PlainText
                color: Core.Theme.status(root.logic.completionColor, Core.Theme.dark)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            ButtonSkin {
                id: cmd_next
                objectName: "cmd_next"
                text: qsTr("Save")
                highlighted: true
                Layout.fillWidth: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: root.logic.cmd_next()
            }
        }
    }
}
