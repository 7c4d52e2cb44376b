pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// A project card of the home list. Everything it shows comes from its logic, drawn from the
// list item object in its row; a reused card is simply given another row.
AbstractButton {
    id: root
    required property int index
    property Core.ProjectListModel listModel

    width: ListView.view ? ListView.view.width : implicitWidth
    // Its third of the screen, or more where the font is too large for that: the card grows
    // rather than draw its text smaller than the global size.
    height: logic.frameHeight > 0
            ? Math.max(logic.frameHeight, hiBorder.implicitHeight + topPadding + bottomPadding)
            : implicitHeight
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
        font.pixelSize: Core.Stage.fontSize
    }
    // The title at the full size in its width: the card grows by its lines beyond the first.
    Text {
        id: titleProbe
        visible: false
        text: logic.titleText
        textFormat: Text.PlainText
        font.family: "arial"
        font.bold: true
        font.pixelSize: Math.round(Core.Stage.fontSize * root.titleScale)
        wrapMode: Text.Wrap
        width: lb_Title.width
    }
    readonly property real titleExtra: Math.max(0, titleProbe.implicitHeight - Math.ceil(titleProbe.font.pixelSize * 1.15))
    readonly property int measures: logic.budgetShown ? 3 : 2
    // The title is drawn as large as the action bar's, and the category as the date line: the
    // card's text uses few faces, each one the font database sets up once.
    readonly property real titleScale: 1.25
    // The size of lb_date and lb_Category: the density's, or the app's before it is known.
    readonly property int smallSize: Math.max(Core.Stage.smallestTextSize,
                                              logic.smallFontSize > 0 ? logic.smallFontSize : Core.Stage.fontSize)
    readonly property real line: Math.ceil(lineMetrics.height)
    readonly property real barHeight: Math.max(6, Math.round(root.unit * 1.2))
    readonly property real barGap: Math.max(2, Math.round(root.unit * 0.4))
    readonly property real minimumGap: Math.max(2, Math.round(root.unit * 0.5))
    readonly property real topMargin: Math.round(root.unit * 1.2)
    readonly property real bottomMargin: Math.round(root.unit * 1.4)
    readonly property real room: root.availableHeight - root.topMargin - root.bottomMargin
    // Height of what does not grow with the font: the date line, the margins between the
    // parts, the least gaps and the rule.
    readonly property real fixedHeight: Math.max(lb_date.implicitHeight, date_icon.height)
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
    readonly property int textSize: Math.max(Core.Stage.smallestTextSize, Math.floor(Core.Stage.fontSize * root.fontScale))
    // On one line, the bars of all measures start and end alike.
    readonly property real captionWidth: Math.ceil(Math.max(doneCaption.implicitWidth, timeCaption.implicitWidth,
                                                            budgetCaption.implicitWidth))
    readonly property real figureWidth: Math.ceil(Math.max(done_lb_Progress.implicitWidth,
                                                           time_lb_Progress.implicitWidth,
                                                           hg_Budget.visible ? budget_lb_Progress.implicitWidth : 0))

    // The card's parts from the top: title and category, icon and date, tasks, then the rule
    // and the measures, with what the card's height leaves over shared evenly between the
    // gaps around the rule and the measures. Placed by hand, without the layouts module: a
    // list of cards starts faster so.
    readonly property real lineGap: Math.round(root.unit * 0.5)
    readonly property real titleRowHeight: Math.max(lb_Title.implicitHeight, lb_Category.implicitHeight)
    readonly property real dateRowHeight: Math.max(lb_date.implicitHeight, date_icon.visible ? date_icon.height : 0)
    readonly property real textLine: doneCaption.implicitHeight
    readonly property real measureHeight: root.roomy ? root.textLine + root.barGap + root.barHeight
                                                     : Math.max(root.textLine, root.barHeight)
    readonly property real partsHeight: root.titleRowHeight + root.lineGap + root.dateRowHeight + root.lineGap
                                        + lb_jobs.implicitHeight + 1 + root.measures * root.measureHeight
    readonly property real gap: Math.max(root.minimumGap, (body.height - root.partsHeight) / (root.measures + 1))

    // A bar of the card: a rounded track, filled to its value (0 to 100). Drawn by hand, as
    // a list of many cards starts faster without a styled control in each. Under its figure
    // and caption (roomy), or between them (tight).
    component CardBar: Rectangle {
        id: bar
        property real value: 0
        readonly property real from: 0
        readonly property real to: 100
        x: root.roomy ? 0 : root.captionWidth + root.unit
        y: root.roomy ? root.textLine + root.barGap : (root.measureHeight - height) / 2
        width: root.roomy ? body.width
                          : Math.max(0, body.width - root.captionWidth - root.figureWidth - 2 * root.unit)
        height: root.barHeight
        radius: height / 2
        color: Core.Theme.track
        Accessible.role: Accessible.ProgressBar
        Rectangle {
            width: bar.width * Math.max(0, Math.min(100, bar.value)) / 100
            height: parent.height
            radius: height / 2
            color: Core.Theme.accentSecond
        }
    }

    // A measure: its caption, its figure and its bar.
    component Measure: Item {
        width: body.width
        height: root.measureHeight
    }
    component Caption: Text {
        font.family: "arial"
        font.pixelSize: root.textSize
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Core.Stage.smallestTextSize
        color: Core.Theme.muted
        elide: Text.ElideRight
        width: root.roomy ? Math.min(implicitWidth, body.width) : root.captionWidth
        y: root.roomy ? 0 : (root.measureHeight - height) / 2
    }
    // Right-aligned in what the captions leave of the line: on a line of its own, what its
    // own caption leaves.
    component Figure: Text {
        property Item caption
        textFormat: Text.PlainText
        font.family: "arial"
        font.pixelSize: root.textSize
        // Drawn smaller, never below the smallest size, before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Core.Stage.smallestTextSize
        color: Core.Theme.plain
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideLeft
        x: body.width - width
        width: root.roomy ? Math.max(0, body.width - (caption ? caption.width : root.captionWidth) - root.unit)
                          : root.figureWidth
        y: root.roomy ? 0 : (root.measureHeight - height) / 2
    }

    background: null
    contentItem: Rectangle {
        id: hiBorder
        objectName: "HiBorder"
        opacity: logic.frameOpacity * root.fade
        radius: Math.max(4, root.unit)
        color: root.down ? Core.Theme.cardPressed : Core.Theme.surface
        border.color: Core.Theme.divider
        border.width: 1
        clip: true
        // As high as the roomy arrangement needs at the full font size (a frame without a
        // height of its own is always roomy).
        implicitHeight: root.topMargin + root.fixedHeight + root.line * (1 + root.titleScale + root.measures)
                        + root.measures * (root.barGap + root.barHeight) + root.bottomMargin
                        + root.titleExtra

        Item {
            id: body
            anchors.fill: parent
            anchors.leftMargin: root.unit * 1.5
            anchors.rightMargin: root.unit * 1.5
            anchors.topMargin: root.topMargin
            anchors.bottomMargin: root.bottomMargin

            Text {
                id: lb_Title
                objectName: "lb_Title"
                text: logic.titleText
                textFormat: Text.PlainText
                font.family: "arial"
                font.bold: true
                font.pixelSize: Math.round(root.textSize * root.titleScale)
                // A long name takes more lines, and the card grows for them.
                wrapMode: Text.Wrap
                color: Core.Theme.title
                elide: Text.ElideRight
                width: Math.max(0, body.width - lb_Category.implicitWidth - root.unit)
                y: (root.titleRowHeight - implicitHeight) / 2
            }
            Text {
                id: lb_Category
                objectName: "lb_Category"
                text: logic.categoryText
                textFormat: Text.PlainText
                color: Core.Theme.status(logic.categoryColor, Core.Theme.dark)
                font.family: "arial"
                font.pixelSize: root.smallSize
                x: body.width - implicitWidth
                y: (root.titleRowHeight - implicitHeight) / 2
            }

            Image {
                id: date_icon
                objectName: "date_icon"
                source: Core.Theme.iconFile(logic.iconSource, Core.Theme.dark)
                visible: logic.iconSource.length > 0
                fillMode: Image.PreserveAspectFit
                y: root.titleRowHeight + root.lineGap
                width: Math.round(lb_date.font.pixelSize * 1.4)
                height: width
                sourceSize.height: height
                asynchronous: true
            }
            Text {
                id: lb_date
                objectName: "lb_date"
                text: logic.dateText
                textFormat: Text.PlainText
                color: Core.Theme.status(logic.dateColor, Core.Theme.dark)
                font.family: "arial"
                font.pixelSize: root.smallSize
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                x: date_icon.visible ? date_icon.width + root.unit : 0
                width: body.width - x
                y: root.titleRowHeight + root.lineGap + (root.dateRowHeight - implicitHeight) / 2
            }

            Text {
                id: lb_jobs
                objectName: "lb_jobs"
                text: logic.jobsText
                textFormat: Text.PlainText
                font.family: "arial"
                font.pixelSize: root.textSize
                color: Core.Theme.plain
                elide: Text.ElideRight
                width: body.width
                y: root.titleRowHeight + root.lineGap + root.dateRowHeight + root.lineGap
            }

            Rectangle {
                id: rule
                color: Core.Theme.rule
                width: body.width
                height: 1
                y: lb_jobs.y + lb_jobs.implicitHeight + root.gap
            }

            Measure {
                id: doneMeasure
                y: rule.y + rule.height + root.gap
                Caption {
                    id: doneCaption
                    text: qsTr("Progress")
                }
                Figure {
                    id: done_lb_Progress
                    objectName: "Done_lb_Progress"
                    caption: doneCaption
                    text: logic.doneText
                }
                CardBar {
                    id: done_ProgressBar
                    objectName: "Done_ProgressBar"
                    value: logic.doneBar
                    Accessible.name: doneCaption.text
                }
            }

            Measure {
                id: timeMeasure
                y: doneMeasure.y + root.measureHeight + root.gap
                Caption {
                    id: timeCaption
                    text: qsTr("Time")
                }
                Figure {
                    id: time_lb_Progress
                    objectName: "Time_lb_Progress"
                    caption: timeCaption
                    text: logic.timeText
                }
                CardBar {
                    id: time_ProgressBar
                    objectName: "Time_ProgressBar"
                    value: logic.timeBar
                    Accessible.name: timeCaption.text
                }
            }

            // HG_Budget: the budget row, hidden when the project has no budget.
            Measure {
                id: hg_Budget
                objectName: "HG_Budget"
                visible: logic.budgetShown
                y: timeMeasure.y + root.measureHeight + root.gap
                Caption {
                    id: budgetCaption
                    text: qsTr("Budget")
                }
                Figure {
                    id: budget_lb_Progress
                    objectName: "Budget_lb_Progress"
                    caption: budgetCaption
                    text: logic.budgetText
                }
                CardBar {
                    id: budget_ProgressBar
                    objectName: "Budget_ProgressBar"
                    value: logic.budgetBar
                    Accessible.name: budgetCaption.text
                }
            }
        }
    }
}
