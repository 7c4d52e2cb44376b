import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Orvanta.Core as Core

// A tab button: a filled rectangle with a two-stop gradient and a horizontal group of icon
// and label. States as the button skin: up, over, down (darker), disabled at half opacity.
T.TabButton {
    id: control

    property string iconSource
    readonly property string iconPath: iconSource.length > 0 ? Core.Density.iconPath(iconSource) : ""
    readonly property int paddingSize: iconSource.length > 0 ? Core.Density.paddingSize : 0

    property color tint: "transparent"
    readonly property var exclusions: ["label"]

    property var upStops: checked ? [Core.Theme.highlightTop, Core.Theme.highlightMiddle] : [Core.Theme.buttonTop, Core.Theme.buttonMiddle]
    property var overStops: [Core.Theme.tabOverTop, Core.Theme.tabOverBottom]
    property var downStops: [Core.Theme.tabDownTop, Core.Theme.tabDownBottom]
    readonly property var stops: state === "down" ? downStops : state === "over" ? overStops : upStops
    property color inkColor: checked && state === "up" ? Core.Theme.onAccent : Core.Theme.buttonInk

    states: [
        State { name: "disabled"; when: !control.enabled },
        State { name: "down"; when: control.down },
        State { name: "over"; when: control.hovered },
        State { name: "up"; when: true }
    ]

    opacity: enabled ? 1.0 : 0.5
    padding: Math.max(6, Core.Stage.paddingSize)
    spacing: Math.max(4, paddingSize)
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    Accessible.role: Accessible.PageTab
    Accessible.name: control.text
    Accessible.onPressAction: control.clicked()

    // Declared beside the control and handed over by id: ids inside a contentItem would keep
    // it from being deferred.
    contentItem: contentPart
    Item {
        id: contentPart
        implicitWidth: group.implicitWidth
        implicitHeight: group.implicitHeight
        Row {
            id: group
            objectName: "tabGroup"
            anchors.centerIn: parent
            spacing: control.spacing
            Image {
                id: iconPart
                objectName: "iconPart"
                source: control.iconPath.length > 0 ? "qrc:/" + control.iconPath : ""
                visible: control.iconPath.length > 0
                anchors.verticalCenter: parent.verticalCenter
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
                font: control.font
                color: control.inkColor
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        objectName: "skinBox"
        implicitHeight: Math.max(40, Core.Stage.stageHeight * 0.06)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.tint(control.stops[0], control.tint) }
            GradientStop { position: 1.0; color: Qt.tint(control.stops[1], control.tint) }
        }
    }
}
