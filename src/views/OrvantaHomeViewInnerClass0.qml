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

    // How the card fits its third of the screen: each measure's caption and figure on a line
    // with the bar beneath (roomy), or caption, bar and figure on one line (tight); a font
    // too large even for that is drawn smaller on the card, so nothing is cut off.
    FontMetrics {
        id: lineMetrics
        font.family: "arial"
        font.pixelSize: Core.Orvanta.fontSize
    }
    readonly property int measures: logic.budgetShown ? 3 : 2
    // The title is drawn as large as the action bar's, and the category as the date line: the
    // card's text uses few faces, each one the font database sets up once.
    readonly property real titleScale: 1.25
    readonly property real line: Math.ceil(lineMetrics.height)
    readonly property real barHeight: Math.max(6, Math.round(root.unit * 1.2))
    readonly property real barGap: Math.max(2, Math.round(root.unit * 0.4))
    readonly property real minimumGap: Math.max(2, Math.round(root.unit * 0.5))
    readonly property real topMargin: Math.round(root.unit * 1.2)
    readonly property real bottomMargin: Math.round(root.unit * 1.4)
    readonly property real room: root.availableHeight - root.topMargin - root.bottomMargin
    // Height of what does not grow with the font: the date line, the margins between the
    // parts, the least gaps and the rule.
    readonly property real fixedHeight: Math.max(lb_date.implicitHeight, date_icon.Layout.preferredHeight)
                                        + 2 * Math.round(root.unit * 0.5)
                                        + (root.measures + 1) * root.minimumGap + 1
    readonly property bool roomy: root.fixedHeight + root.line * (1 + root.titleScale + root.measures)
                                  + root.measures * (root.barGap + root.barHeight) <= root.room
    readonly property real tightLine: Math.max(root.line, root.barHeight)
    readonly property real fontScale: root.roomy
                                      || root.fixedHeight + root.line * (1 + root.titleScale) + root.measures * root.tightLine <= root.room
                                      ? 1
                                      : Math.max(0.4, (root.room - root.fixedHeight - root.measures * root.barHeight)
                                                 / (root.line * (1 + root.titleScale + root.measures)))
    readonly property int textSize: Math.max(1, Math.floor(Core.Orvanta.fontSize * root.fontScale))
    // On one line, the bars of all measures start and end alike.
    readonly property real captionWidth: Math.ceil(Math.max(doneCaption.implicitWidth, timeCaption.implicitWidth,
                                                            budgetCaption.implicitWidth))
    readonly property real figureWidth: Math.ceil(Math.max(done_lb_Progress.implicitWidth,
                                                           time_lb_Progress.implicitWidth,
                                                           hg_Budget.visible ? budget_lb_Progress.implicitWidth : 0))

    // A bar of the card: a rounded track, filled to its value (0 to 100). Drawn by hand, as
    // a list of many cards starts faster without a styled control in each.
    component CardBar: Rectangle {
        id: bar
        property real value: 0
        implicitHeight: root.barHeight
        radius: height / 2
        color: "#e3e9ef"
        Accessible.role: Accessible.ProgressBar
        Layout.fillWidth: true
        Layout.columnSpan: root.roomy ? 2 : 1
        Layout.row: root.roomy ? 1 : 0
        Layout.column: root.roomy ? 0 : 1
        Layout.alignment: Qt.AlignVCenter
        Rectangle {
            width: bar.width * Math.max(0, Math.min(100, bar.value)) / 100
            height: parent.height
            radius: height / 2
            color: "#2f7d6a"
        }
    }

    // A measure: its caption, its figure and its bar.
    component Measure: GridLayout {
        columns: root.roomy ? 2 : 3
        columnSpacing: root.unit
        rowSpacing: root.barGap
        Layout.fillWidth: true
    }
    component Caption: Text {
        font.family: "arial"
        font.pixelSize: root.textSize
        color: "#666666"
        elide: Text.ElideRight
        Layout.row: 0
        Layout.column: 0
        Layout.preferredWidth: root.roomy ? -1 : root.captionWidth
    }
    component Figure: Text {
        font.family: "arial"
        font.pixelSize: root.textSize
        color: "#444444"
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        Layout.row: 0
        Layout.column: root.roomy ? 1 : 2
        Layout.fillWidth: root.roomy
        Layout.preferredWidth: root.roomy ? -1 : root.figureWidth
    }

    // What the card's third of the screen leaves over goes evenly between its parts.
    component Gap: Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: root.minimumGap
        Layout.preferredHeight: root.minimumGap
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
        clip: true

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: root.unit * 1.5
            anchors.rightMargin: root.unit * 1.5
            anchors.topMargin: root.topMargin
            anchors.bottomMargin: root.bottomMargin
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: root.unit
                Text {
                    id: lb_Title
                    objectName: "lb_Title"
                    text: logic.titleText
                    font.family: "arial"
                    font.bold: true
                    font.pixelSize: Math.round(root.textSize * root.titleScale)
                    color: "#1f2f3f"
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Text {
                    id: lb_Category
                    objectName: "lb_Category"
                    text: logic.categoryText
                    color: logic.categoryColor
                    font.family: "arial"
                    font.pixelSize: logic.smallFontSize > 0 ? logic.smallFontSize : Core.Orvanta.fontSize
                    Layout.alignment: Qt.AlignVCenter
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: Math.round(root.unit * 0.5)
                spacing: root.unit
                Image {
                    id: date_icon
                    objectName: "date_icon"
                    source: logic.iconSource
                    visible: logic.iconSource.length > 0
                    fillMode: Image.PreserveAspectFit
                    Layout.preferredHeight: Math.round(lb_date.font.pixelSize * 1.4)
                    Layout.preferredWidth: Layout.preferredHeight
                    Layout.alignment: Qt.AlignTop
                    sourceSize.height: Layout.preferredHeight
                    asynchronous: true
                }
                Text {
                    id: lb_date
                    objectName: "lb_date"
                    text: logic.dateText
                    color: logic.dateColor
                    font.family: "arial"
                    font.pixelSize: logic.smallFontSize > 0 ? logic.smallFontSize : Core.Orvanta.fontSize
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
            }

            Text {
                id: lb_jobs
                objectName: "lb_jobs"
                text: logic.jobsText
                font.family: "arial"
                font.pixelSize: root.textSize
                color: "#444444"
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.topMargin: Math.round(root.unit * 0.5)
            }

            Gap {}
            Rectangle {
                color: "#e6ebf0"
                Layout.fillWidth: true
                Layout.preferredHeight: 1
            }
            Gap {}

            Measure {
                Caption {
                    id: doneCaption
                    text: qsTr("Progress")
                }
                Figure {
                    id: done_lb_Progress
                    objectName: "Done_lb_Progress"
                    text: logic.doneText
                }
                CardBar {
                    id: done_ProgressBar
                    objectName: "Done_ProgressBar"
                    value: logic.doneBar
                }
            }

            Gap {}

            Measure {
                Caption {
                    id: timeCaption
                    text: qsTr("Time")
                }
                Figure {
                    id: time_lb_Progress
                    objectName: "Time_lb_Progress"
                    text: logic.timeText
                }
                CardBar {
                    id: time_ProgressBar
                    objectName: "Time_ProgressBar"
                    value: logic.timeBar
                }
            }

            Gap {
                visible: hg_Budget.visible
            }

            // HG_Budget: the budget row, hidden when the project has no budget.
            Measure {
                id: hg_Budget
                objectName: "HG_Budget"
                visible: logic.budgetShown
                Caption {
                    id: budgetCaption
                    text: qsTr("Budget")
                }
                Figure {
                    id: budget_lb_Progress
                    objectName: "Budget_lb_Progress"
                    text: logic.budgetText
                }
                CardBar {
                    id: budget_ProgressBar
                    objectName: "Budget_ProgressBar"
                    value: logic.budgetBar
                }
            }
        }
    }
}
