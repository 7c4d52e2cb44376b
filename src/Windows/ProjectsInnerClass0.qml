import QtQuick
import QtQuick.Controls
import Orvanta.Core as Core

// One row of the project screen's task list: name, importance, progress, expenses and the
// date line, drawn from the task list item object by its logic; it slides in when drawn.
Item {
    id: row
    objectName: "ProjectsInnerClass0"
    property alias dataObject: logic.dataObject

    // Never lower than its lines: at a large font size the row grows.
    implicitHeight: Math.max(logic.fixedHeight ? logic.rowHeight : 120, column.linesHeight + pad * 8)
    readonly property int pad: Math.max(4, logic.paddingSize)

    Accessible.role: Accessible.Button
    Accessible.name: logic.spokenName

    Core.ProjectsInnerClass0 {
        id: logic
        objectName: "rowLogic"
        fontSize: Core.Stage.fontSize
    }

    Item {
        id: hiBorder
        objectName: "HiBorder"
        width: row.width
        height: row.height
        opacity: logic.borderOpacity

        Rectangle {
            id: card
            anchors.fill: parent
            anchors.leftMargin: row.pad
            anchors.rightMargin: row.pad
            anchors.topMargin: row.pad / 2
            anchors.bottomMargin: row.pad / 2
            radius: Math.max(4, row.pad)
            color: Core.Theme.surface
            border.color: Core.Theme.divider
            border.width: 1
        }

        // Four lines spread over the card's height: name and importance, progress, expenses,
        // date line.
        Column {
            id: column
            anchors.fill: card
            anchors.margins: row.pad * 1.5
            // From the logic, not the label's visibility: a row off the list's window is
            // hidden, and it keeps its height then.
            readonly property real linesHeight: titleLine.height + progressLine.height
                                                + (logic.expensesShown ? lb_Expenses.height : 0)
                                                + dateLine.height
            readonly property int gaps: logic.expensesShown ? 3 : 2
            spacing: Math.max(2, (height - linesHeight) / gaps)

            Item {
                id: titleLine
                width: column.width
                height: Math.max(lb_Title.implicitHeight, lb_Category.implicitHeight)
                Label {
                    id: lb_Title
                    objectName: "lb_Title"
                    anchors.left: parent.left
                    anchors.right: lb_Category.left
                    anchors.rightMargin: row.pad
                    anchors.verticalCenter: parent.verticalCenter
                    text: logic.titleText
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: Math.round(Core.Stage.fontSize * 1.1)
                    color: Core.Theme.heading
                    wrapMode: Text.Wrap
                }
                Label {
                    id: lb_Category
                    objectName: "lb_Category"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: logic.categoryText
                    textFormat: Text.PlainText
                    color: Core.Theme.status(logic.categoryColor, Core.Theme.dark)
                    font.bold: true
                }
            }

            Item {
                id: progressLine
                width: column.width
                height: Math.max(done_ProgressBar.implicitHeight, done_lb_Progress.implicitHeight)
                ProgressBar {
                    id: done_ProgressBar
                    objectName: "Done_ProgressBar"
                    anchors.left: parent.left
                    anchors.right: done_lb_Progress.left
                    anchors.rightMargin: row.pad
                    anchors.verticalCenter: parent.verticalCenter
                    from: 0
                    to: 100
                    value: logic.progressValue
                    Accessible.name: qsTr("Progress")
                }
                Label {
                    id: done_lb_Progress
                    objectName: "Done_lb_Progress"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: logic.progressText
                    textFormat: Text.PlainText
                    color: Core.Theme.plain
                }
            }

            Label {
                id: lb_Expenses
                objectName: "lb_Expenses"
                width: column.width
                text: logic.expensesText
                textFormat: Text.PlainText
                visible: logic.expensesShown
                color: Core.Theme.plain
                wrapMode: Text.Wrap
            }

            Item {
                id: dateLine
                width: column.width
                height: Math.max(date_icon.height, lb_date.implicitHeight)
                // A small clock face beside the date line.
                Item {
                    id: date_icon
                    objectName: "date_icon"
                    readonly property real side: Math.max(8, lb_date.font.pixelSize)
                    width: side
                    height: side
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.color: lb_date.color
                        border.width: Math.max(1, date_icon.side * 0.1)
                    }
                    Rectangle {
                        width: Math.max(1, date_icon.side * 0.1)
                        height: date_icon.side * 0.32
                        color: lb_date.color
                        x: (date_icon.side - width) / 2
                        y: date_icon.side / 2 - height
                    }
                    Rectangle {
                        width: date_icon.side * 0.26
                        height: Math.max(1, date_icon.side * 0.1)
                        color: lb_date.color
                        x: date_icon.side / 2
                        y: (date_icon.side - height) / 2
                    }
                }
                Label {
                    id: lb_date
                    objectName: "lb_date"
                    anchors.left: date_icon.right
                    anchors.leftMargin: row.pad
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: logic.dateText
                    textFormat: Text.PlainText
                    color: Core.Theme.status(logic.dateColor, Core.Theme.dark)
                    font.pixelSize: logic.dateFontSize
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    NumberAnimation {
        id: moveEffect
        objectName: "moveEffect"
        target: hiBorder
        property: "x"
        from: row.width * 2
        to: 0
        duration: 260
        easing.type: Easing.OutCubic
    }

    Connections {
        target: logic
        function onDrawn() {
            if (Core.Orvanta.animations)
                moveEffect.restart();
            else
                hiBorder.x = 0;
        }
    }
}
