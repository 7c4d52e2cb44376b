pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// A project card of the home list. Everything it shows comes from its logic, drawn from the
// list item object in its row; a reused card is simply given another row.
AbstractButton {
    id: root
    required property int index
    property Core.ProjectListModel listModel

    width: ListView.view ? ListView.view.width : implicitWidth
    height: logic.frameHeight > 0 ? logic.frameHeight : implicitHeight
    padding: logic.paddingSize
    topInset: 0
    bottomInset: 0

    // A button that opens its project: its title, then its state, dates and tasks.
    Accessible.name: logic.titleText
    Accessible.description: logic.accessibleDescription

    Core.OrvantaHomeViewInnerClass0 {
        id: logic
        listModel: root.listModel
        row: root.index
        onRendered: {
            if (fadeIn && Core.Orvanta.animations)
                fadeEffect.restart();
            else
                fadeEffect.complete();
        }
    }

    // 0 to 1 while the frame fades in.
    property real fade: 1

    NumberAnimation {
        id: fadeEffect
        objectName: "fadeEffect"
        target: root
        property: "fade"
        from: 0
        to: 1
        duration: 350
        easing.type: Easing.OutQuad
    }

    readonly property int unit: Math.max(2, logic.paddingSize)

    // A bar of the card: a rounded track, filled to its value (0 to 100). Drawn by hand, as
    // a list of many cards starts faster without a styled control in each.
    component CardBar: Rectangle {
        id: bar
        property real value: 0
        implicitHeight: Math.max(6, root.unit * 1.2)
        radius: height / 2
        color: "#e3e9ef"
        Accessible.role: Accessible.ProgressBar
        Rectangle {
            width: bar.width * Math.max(0, Math.min(100, bar.value)) / 100
            height: parent.height
            radius: height / 2
            color: "#2f7d6a"
        }
    }

    background: null
    contentItem: Rectangle {
        id: hiBorder
        objectName: "HiBorder"
        opacity: logic.frameOpacity * root.fade
        radius: Math.max(4, root.unit)
        color: root.down ? "#eef2f6" : "white"
        border.color: "#d5dde5"
        border.width: 1

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: root.unit * 1.5
            spacing: root.unit * 0.6

            RowLayout {
                Layout.fillWidth: true
                spacing: root.unit
                Text {
                    id: lb_Title
                    objectName: "lb_Title"
                    text: logic.titleText
                    font.bold: true
                    font.pixelSize: Math.round(Core.Orvanta.fontSize * 1.1)
                    color: "#1f2f3f"
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Text {
                    id: lb_Category
                    objectName: "lb_Category"
                    text: logic.categoryText
                    color: logic.categoryColor
                    font.pixelSize: logic.smallFontSize > 0 ? logic.smallFontSize : Core.Orvanta.fontSize
                    font.bold: true
                    Layout.alignment: Qt.AlignVCenter
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: root.unit
                Image {
                    id: date_icon
                    objectName: "date_icon"
                    source: logic.iconSource
                    visible: logic.iconSource.length > 0
                    fillMode: Image.PreserveAspectFit
                    Layout.preferredHeight: lb_date.font.pixelSize * 1.4
                    Layout.preferredWidth: Layout.preferredHeight
                    sourceSize.height: Layout.preferredHeight
                    asynchronous: true
                }
                Text {
                    id: lb_date
                    objectName: "lb_date"
                    text: logic.dateText
                    color: logic.dateColor
                    font.pixelSize: logic.smallFontSize > 0 ? logic.smallFontSize : Core.Orvanta.fontSize
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }

            Text {
                font.pixelSize: Core.Orvanta.fontSize
                id: lb_jobs
                objectName: "lb_jobs"
                text: logic.jobsText
                color: "#444444"
                elide: Text.ElideRight
                Layout.fillWidth: true
            }

            Item {
                Layout.fillHeight: true
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 3
                columnSpacing: root.unit
                rowSpacing: root.unit * 1.2

                Text {
                    font.pixelSize: Core.Orvanta.fontSize
                    text: qsTr("Progress")
                    color: "#666666"
                }
                CardBar {
                    id: done_ProgressBar
                    objectName: "Done_ProgressBar"
                    value: logic.doneBar
                    Layout.fillWidth: true
                }
                Text {
                    font.pixelSize: Core.Orvanta.fontSize
                    id: done_lb_Progress
                    objectName: "Done_lb_Progress"
                    text: logic.doneText
                    color: "#444444"
                    horizontalAlignment: Text.AlignRight
                    Layout.preferredWidth: root.width * 0.26
                    elide: Text.ElideRight
                }

                Text {
                    font.pixelSize: Core.Orvanta.fontSize
                    text: qsTr("Time")
                    color: "#666666"
                }
                CardBar {
                    id: time_ProgressBar
                    objectName: "Time_ProgressBar"
                    value: logic.timeBar
                    Layout.fillWidth: true
                }
                Text {
                    font.pixelSize: Core.Orvanta.fontSize
                    id: time_lb_Progress
                    objectName: "Time_lb_Progress"
                    text: logic.timeText
                    color: "#444444"
                    horizontalAlignment: Text.AlignRight
                    Layout.preferredWidth: root.width * 0.26
                    elide: Text.ElideRight
                }

                // HG_Budget: the budget row, hidden when the project has no budget.
                Text {
                    font.pixelSize: Core.Orvanta.fontSize
                    visible: hg_Budget.visible
                    text: qsTr("Budget")
                    color: "#666666"
                }
                RowLayout {
                    id: hg_Budget
                    objectName: "HG_Budget"
                    visible: logic.budgetShown
                    Layout.fillWidth: true
                    Layout.columnSpan: 2
                    spacing: root.unit
                    CardBar {
                        id: budget_ProgressBar
                        objectName: "Budget_ProgressBar"
                        value: logic.budgetBar
                        Layout.fillWidth: true
                    }
                    Text {
                        font.pixelSize: Core.Orvanta.fontSize
                        id: budget_lb_Progress
                        objectName: "Budget_lb_Progress"
                        text: logic.budgetText
                        color: "#444444"
                        horizontalAlignment: Text.AlignRight
                        Layout.preferredWidth: root.width * 0.26
                        elide: Text.ElideRight
                    }
                }
            }

        }
    }
}
