import QtQuick
import QtQuick.Controls
import Orvanta.Core as Core

// The frame of every pop-up: modal, centred over its parent, sized as shares of the stage,
// never closed by a tap outside or by a key; it opens itself once built and goes away once
// closed.
Popup {
    id: frame
    property real widthShare: 0.8
    property real heightShare: 0.3
    // What a screen reader calls the pop-up. A pop-up is not an item: its name goes to the item
    // that draws it, its content's parent.
    property string spokenName
    function nameDrawingItem() {
        if (frame.contentItem && frame.contentItem.parent)
            frame.contentItem.parent.Accessible.name = frame.spokenName;
    }
    onSpokenNameChanged: frame.nameDrawingItem()
    Component.onCompleted: frame.nameDrawingItem()

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Core.Stage.stageWidth * widthShare
    height: Math.max(Core.Stage.stageHeight * heightShare, implicitHeight)
    padding: Core.Stage.paddingSize * 3

    background: Rectangle {
        color: Core.Theme.surface
        radius: Math.max(4, Core.Stage.paddingSize)
        border.color: Core.Theme.frame
        border.width: 1
    }

    // The shade over what lies behind, at once: the style's own fades in on a timer of its own.
    Overlay.modal: Rectangle {
        color: Core.Theme.scrim
    }

    enter: Core.Orvanta.animations ? fadeIn : null
    exit: Core.Orvanta.animations ? fadeOut : null
    readonly property Transition fadeIn: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 150 }
    }
    readonly property Transition fadeOut: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 120 }
    }

    // Deferred: a pop-up may close while it is still being built.
    onClosed: Qt.callLater(frame.destroy)
}
