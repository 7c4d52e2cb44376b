pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta.Core as Core

// A spinner list of the project forms. It shows the position its logic holds and reports
// only the user's own turns (a flick, a key, a screen reader's increase or decrease), never
// a position set from code. The row look is a drop-in component.
Tumbler {
    id: spinner

    // The position the logic holds; the list follows it.
    property int selectedPosition: 0
    // The caption beside the list, which a screen reader speaks.
    property string caption
    // The row drawn for each entry; a skin may hand in its own (same required properties).
    property Component rowDelegate: plainRow
    property real rowFontSize: Core.Orvanta.fontSize

    signal userChanged(int position)

    property bool turning: false

    visibleItemCount: 3
    wrap: false
    activeFocusOnTab: true
    focusPolicy: Qt.StrongFocus
    delegate: rowDelegate

    Accessible.role: Accessible.SpinBox
    Accessible.name: caption
    Accessible.description: currentItem ? String(model[currentIndex]) : ""
    Accessible.focusable: true
    Accessible.onIncreaseAction: turn(1)
    Accessible.onDecreaseAction: turn(-1)
    Keys.onUpPressed: turn(-1)
    Keys.onDownPressed: turn(1)

    // One step by the user, toward the end of the list (1) or its start (-1).
    function turn(step: int) {
        const next = Math.max(0, Math.min(count - 1, currentIndex + step));
        if (next === currentIndex)
            return;
        turning = true;
        currentIndex = next;
        turning = false;
    }

    function follow() {
        if (moving || selectedPosition < 0 || selectedPosition >= count)
            return;
        if (currentIndex !== selectedPosition)
            currentIndex = selectedPosition;
        // The view's offset is not kept in step with an index set before it was laid out.
        if (height > 0)
            positionViewAtIndex(selectedPosition, Tumbler.Center);
    }

    // A new model resets the list's own index once it is laid out: follow again after that.
    onSelectedPositionChanged: follow()
    onCountChanged: Qt.callLater(follow)
    onModelChanged: Qt.callLater(follow)
    onCurrentIndexChanged: {
        if ((moving || turning) && currentIndex >= 0 && currentIndex !== selectedPosition)
            userChanged(currentIndex);
    }
    onMovingChanged: {
        // A flick may settle on its entry as it stops.
        if (!moving && currentIndex >= 0 && currentIndex !== selectedPosition)
            userChanged(currentIndex);
    }
    onHeightChanged: Qt.callLater(follow)
    Component.onCompleted: follow()

    background: Rectangle {
        color: "white"
        border.color: spinner.activeFocus ? "#2f5d8a" : "#c9d3dc"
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

    Component {
        id: plainRow
        Label {
            required property var modelData
            required property int index
            text: String(modelData)
            font.pixelSize: spinner.rowFontSize
            font.bold: index === spinner.currentIndex
            color: index === spinner.currentIndex ? "#1f3550" : "#66707a"
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (spinner.visibleItemCount / 2 + 0.5)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
}
