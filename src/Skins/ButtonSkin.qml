import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Orvanta.Core as Core

// The app's push button: one bordered box with a three-stop vertical gradient, an icon part
// and a label part. States: up (the skin's own colours), over and down (grey tones of their
// own, down darker), disabled (the whole skin at half opacity). A light box by default, a
// filled one when highlighted, a bare label when flat.
T.Button {
    id: control

    // The icon's path inside a density folder ("Edit.png"); the skin loads it from the folder
    // that fits the screen, worked out anew whenever the path changes.
    property string iconSource
    readonly property string iconPath: iconSource.length > 0 ? Core.Density.iconPath(Core.Theme.iconFile(iconSource, Core.Theme.dark)) : ""
    // The skin's spacing unit: set with the density folder once the button has an icon.
    readonly property int paddingSize: iconSource.length > 0 ? Core.Density.paddingSize : 0

    // Colour tinting reaches the box and its border; the parts named here keep their colours.
    property color tint: "transparent"
    readonly property var exclusions: ["label"]

    property var upStops: highlighted ? [Core.Theme.highlightTop, Core.Theme.highlightMiddle, Core.Theme.highlightBottom]
                                      : flat ? ["#00ffffff", "#00ffffff", "#00ffffff"]
                                             : [Core.Theme.buttonTop, Core.Theme.buttonMiddle, Core.Theme.buttonBottom]
    property var overStops: [Core.Theme.overTop, Core.Theme.overMiddle, Core.Theme.overBottom]
    property var downStops: [Core.Theme.downTop, Core.Theme.downMiddle, Core.Theme.downBottom]
    property color borderColor: highlighted ? Core.Theme.highlightBorder : flat ? "#00ffffff" : Core.Theme.buttonBorder
    property color inkColor: highlighted && state === "up" ? Core.Theme.onAccent : Core.Theme.buttonInk
    readonly property var stops: state === "down" ? downStops : state === "over" ? overStops : upStops

    states: [
        State { name: "disabled"; when: !control.enabled },
        State { name: "down"; when: control.down },
        State { name: "over"; when: control.hovered },
        State { name: "up"; when: true }
    ]

    opacity: enabled ? 1.0 : 0.5
    padding: Math.max(6, Core.Stage.paddingSize)
    leftPadding: padding * 2
    rightPadding: padding * 2
    spacing: Math.max(4, paddingSize)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    Accessible.role: Accessible.Button
    Accessible.name: control.text
    // A greyed-out button takes no press, also not a screen reader's.
    Accessible.onPressAction: if (control.enabled) control.clicked()

    // Declared beside the control and handed over by id: ids inside a contentItem would keep
    // it from being deferred.
    contentItem: contentPart
    Item {
        id: contentPart
        // The caption's width on one line, measured apart from the label: the label's own
        // implicit width follows its wrapping.
        TextMetrics {
            id: captionMetrics
            font: control.font
            text: control.text
        }
        readonly property real captionWidth: Math.ceil(captionMetrics.advanceWidth) + 1
        // The caption breaks between its words; a word wider than the button is drawn
        // smaller so that it fits whole (never below the smallest size), not broken inside.
        FontMetrics {
            id: wordMetrics
            font: control.font
        }
        readonly property real labelRoom: Math.max(0, control.availableWidth
                                                   - (iconPart.visible ? iconPart.implicitWidth + control.spacing : 0))
        // Its widest word's share of the whole caption's one line, at the caption's size.
        readonly property real widestWord: {
            const whole = wordMetrics.advanceWidth(control.text);
            if (whole <= 0)
                return 0;
            const widest = control.text.split(/\s+/)
                .reduce((widest, word) => Math.max(widest, wordMetrics.advanceWidth(word)), 0);
            return captionWidth * widest / whole;
        }
        readonly property int captionSize: {
            const size = control.font.pixelSize;
            if (size <= 0 || widestWord <= labelRoom + 1 || labelRoom <= 0)
                return size;
            return Math.max(Core.Stage.smallestTextSize, Math.floor(size * labelRoom / widestWord));
        }
        implicitWidth: (iconPart.visible ? iconPart.implicitWidth : 0) + (labelPart.visible ? captionWidth : 0)
                       + (iconPart.visible && labelPart.visible ? control.spacing : 0)
        // The icon's own size, not the one it is drawn at: no loop through the button's height.
        implicitHeight: Math.max(iconPart.visible ? iconPart.implicitHeight : 0, labelPart.implicitHeight)

        Row {
            anchors.centerIn: parent
            spacing: control.spacing
            Image {
                id: iconPart
                objectName: "iconPart"
                source: control.iconPath.length > 0 ? "qrc:/" + control.iconPath : ""
                visible: control.iconPath.length > 0
                anchors.verticalCenter: parent.verticalCenter
                // Shown at its own pixel size where it fits: sharp at every density.
                width: Math.min(implicitWidth, Math.max(1, control.height - control.topPadding - control.bottomPadding))
                height: width
                fillMode: Image.PreserveAspectFit
                cache: false
                smooth: true
                mipmap: true
            }
            Label {
                id: labelPart
                objectName: "labelPart"
                text: control.text
                textFormat: Text.PlainText
                visible: text.length > 0
                // The button's font; smaller where a word is wider than the button.
                font.family: control.font.family
                font.weight: control.font.weight
                font.italic: control.font.italic
                font.capitalization: control.font.capitalization
                font.letterSpacing: control.font.letterSpacing
                font.pixelSize: contentPart.captionSize
                color: control.inkColor
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(contentPart.captionWidth, Math.max(0, control.availableWidth
                                - (iconPart.visible ? iconPart.implicitWidth + control.spacing : 0)))
                horizontalAlignment: Text.AlignHCenter
                // A caption wider than the button takes more lines (and the button grows),
                // never an ellipsis.
                wrapMode: Text.Wrap
            }
        }
    }

    background: Rectangle {
        objectName: "skinBox"
        implicitWidth: Core.Stage.stageWidth * 0.2
        implicitHeight: Math.max(40, Core.Stage.stageHeight * 0.065)
        radius: Math.max(3, height * 0.12)
        border.width: 1
        border.color: Qt.tint(control.borderColor, control.tint)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.tint(control.stops[0], control.tint) }
            GradientStop { position: 0.5; color: Qt.tint(control.stops[1], control.tint) }
            GradientStop { position: 1.0; color: Qt.tint(control.stops[2], control.tint) }
        }
    }
}
