import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core
// The app's own spinner list, by name, so that its picked() signal is known here.
import OrvantaStyle as Style

// A spinner list of the project forms. It shows the position its logic holds and reports
// only the user's own turns (a flick, a tap on a row, a key, a screen reader's increase or
// decrease), never a position set from code. The rows are the app's spinner rows unless a
// different row component is handed in. The screen reader sees the frame as one spin box:
// a control's own role is reset when accessibility starts, so the role sits on a plain item
// around the list.
FocusScope {
    id: frame

    // The entries shown.
    property alias model: spinner.model
    // The position the logic holds; the list follows it.
    property int selectedPosition: 0
    // The caption beside the list, which a screen reader speaks.
    property string caption
    // The row drawn for each entry (a Tumbler delegate).
    property Component rowDelegate: spinnerRow
    readonly property alias currentIndex: spinner.currentIndex
    readonly property alias count: spinner.count
    readonly property alias moving: spinner.moving

    signal userChanged(int position)

    implicitWidth: spinner.implicitWidth
    // Its rows at least as high as their text at the app's font size.
    implicitHeight: Core.Stage.spinnerRowHeight * spinner.visibleItemCount
    activeFocusOnTab: true

    Accessible.role: Accessible.SpinBox
    Accessible.name: caption
    Accessible.description: spinner.currentIndex >= 0 && spinner.currentIndex < spinner.count
                            ? String(spinner.model[spinner.currentIndex]) : ""
    Accessible.focusable: true
    // Qt 6.4 reads a spin box's value and range from these names.
    readonly property real value: spinner.spokenValue
    readonly property real minimumValue: spinner.spokenMinimum
    readonly property real maximumValue: spinner.spokenMaximum
    Accessible.onIncreaseAction: turn(1)
    Accessible.onDecreaseAction: turn(-1)

    // One step by the user, toward the end of the list (1) or its start (-1).
    function turn(step: int) {
        const next = Math.max(0, Math.min(spinner.count - 1, spinner.currentIndex + step));
        if (next === spinner.currentIndex)
            return;
        spinner.currentIndex = next;
        frame.userChanged(next);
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

    Style.Tumbler {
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
        // The app's spinner lists tell the person's own moves.
        onPicked: index => {
            if (index >= 0 && index !== frame.selectedPosition)
                frame.userChanged(index);
        }
    }

    Component {
        id: spinnerRow
        MySpinnerListRenderer {}
    }
}
