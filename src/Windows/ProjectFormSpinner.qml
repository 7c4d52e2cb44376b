pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta.Core as Core

// A spinner list of the project forms. It shows the position its logic holds and reports
// only the user's own turns (a flick, a key, a screen reader's increase or decrease), never
// a position set from code. The row look is a drop-in component. The screen reader sees the
// frame as one spin box: a control's own role is reset when accessibility starts, so the
// role sits on a plain item around the list.
FocusScope {
    id: frame

    // The entries shown.
    property alias model: spinner.model
    // The position the logic holds; the list follows it.
    property int selectedPosition: 0
    // The caption beside the list, which a screen reader speaks.
    property string caption
    // The row drawn for each entry; a skin may hand in its own (same required properties).
    property Component rowDelegate: plainRow
    property real rowFontSize: Core.Orvanta.fontSize
    readonly property alias currentIndex: spinner.currentIndex
    readonly property alias count: spinner.count
    readonly property alias moving: spinner.moving

    signal userChanged(int position)

    property bool turning: false

    implicitWidth: spinner.implicitWidth
    implicitHeight: spinner.implicitHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.SpinBox
    Accessible.name: caption
    Accessible.description: spinner.currentIndex >= 0 && spinner.currentIndex < spinner.count
                            ? String(spinner.model[spinner.currentIndex]) : ""
    Accessible.focusable: true
    Accessible.onIncreaseAction: turn(1)
    Accessible.onDecreaseAction: turn(-1)
    Keys.onUpPressed: turn(-1)
    Keys.onDownPressed: turn(1)

    // One step by the user, toward the end of the list (1) or its start (-1).
    function turn(step: int) {
        const next = Math.max(0, Math.min(spinner.count - 1, spinner.currentIndex + step));
        if (next === spinner.currentIndex)
            return;
        turning = true;
        spinner.currentIndex = next;
        turning = false;
    }

    function follow() {
        if (spinner.moving || selectedPosition < 0 || selectedPosition >= spinner.count)
            return;
        if (spinner.currentIndex !== selectedPosition)
            spinner.currentIndex = selectedPosition;
        // The view's offset is not kept in step with an index set before it was laid out.
        if (spinner.height > 0)
            spinner.positionViewAtIndex(selectedPosition, Tumbler.Center);
    }

    Timer {
        id: followLater
        interval: 0
        onTriggered: frame.follow()
    }

    onSelectedPositionChanged: follow()
    Component.onCompleted: follow()

    Tumbler {
        id: spinner
        anchors.fill: parent
        visibleItemCount: 3
        wrap: false
        focus: true
        delegate: frame.rowDelegate
        Accessible.ignored: true

        // A new model resets the list's own index once it is laid out: follow again after.
        onCountChanged: followLater.restart()
        onModelChanged: followLater.restart()
        onHeightChanged: followLater.restart()
        onCurrentIndexChanged: {
            if ((moving || frame.turning) && currentIndex >= 0
                    && currentIndex !== frame.selectedPosition)
                frame.userChanged(currentIndex);
        }
        onMovingChanged: {
            // A flick may settle on its entry as it stops.
            if (!moving && currentIndex >= 0 && currentIndex !== frame.selectedPosition)
                frame.userChanged(currentIndex);
        }

        background: Rectangle {
            color: "white"
            border.color: frame.activeFocus ? "#2f5d8a" : "#c9d3dc"
            border.width: 1
            radius: 4
            // The band of the chosen entry.
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: parent.height / spinner.visibleItemCount
                color: "#e3e9ef"
            }
        }
    }

    Component {
        id: plainRow
        Label {
            required property var modelData
            required property int index
            text: String(modelData)
            font.pixelSize: frame.rowFontSize
            font.bold: index === spinner.currentIndex
            color: index === spinner.currentIndex ? "#1f3550" : "#66707a"
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (spinner.visibleItemCount / 2 + 0.5)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
