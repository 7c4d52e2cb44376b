import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Orvanta
import Orvanta.Core as Core

// Every spinner list of the app: its rows are MySpinnerListRenderer. picked(index) tells that
// the person moved the list (a flick, a tap on a row or an arrow key), never a change made by
// the app's own code.
T.Tumbler {
    id: control

    signal picked(int index)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding, 60)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding, 200)
    visibleItemCount: 5
    focusPolicy: Qt.StrongFocus
    // Qt 6.4 takes a control's accessible role from its C++ class, which gives a Tumbler
    // none, so a screen reader would hear a plain pane whatever role is set here. The list
    // itself stays out of the reader's tree; a plain item across it speaks for it instead.
    Accessible.ignored: true

    delegate: MySpinnerListRenderer {}

    // The list's value as a screen reader hears it: the entry itself where the entries are
    // numbers (days, years), else its place from 1 to the count.
    function entryNumber(index: int): real {
        const entries = control.model;
        if (!entries || typeof entries.length !== "number" || index < 0 || index >= entries.length)
            return NaN;
        return Number(entries[index]);
    }
    readonly property bool numbered: count > 0 && !isNaN(entryNumber(0)) && !isNaN(entryNumber(count - 1))
    readonly property real spokenValue: numbered ? entryNumber(currentIndex) : currentIndex + 1
    readonly property real spokenMinimum: numbered ? entryNumber(0) : 1
    readonly property real spokenMaximum: numbered ? entryNumber(count - 1) : count
    readonly property real delegateHeight: availableHeight / visibleItemCount

    contentItem: TumblerView {
        implicitWidth: 60
        implicitHeight: 200
        model: control.model
        delegate: control.delegate
        path: Path {
            startX: control.contentItem.width / 2
            startY: -control.delegateHeight / 2
            PathLine {
                x: control.contentItem.width / 2
                y: (control.visibleItemCount + 1) * control.delegateHeight - control.delegateHeight / 2
            }
        }
    }

    // The row in the middle is the pick: a frame around it.
    Rectangle {
        parent: control
        x: control.leftPadding
        width: control.availableWidth
        height: control.availableHeight / control.visibleItemCount
        y: control.topPadding + (control.availableHeight - height) / 2
        color: "transparent"
        border.color: Core.Theme.accent
        border.width: Math.max(1, Math.round(height * 0.03))
        radius: 2
        z: 1
    }

    // What a screen reader hears: a spin box under the list's spoken name, telling the entry
    // picked, one step up or down. A list without a name (one inside a frame that speaks for
    // it) leaves it out.
    Item {
        id: spokenFace
        objectName: "spokenFace"
        parent: control
        anchors.fill: parent
        Accessible.role: Accessible.SpinBox
        Accessible.name: control.Accessible.name
        Accessible.ignored: control.Accessible.name.length === 0
        Accessible.description: {
            const row = control.currentItem as MySpinnerListRenderer;
            return row ? row.text : "";
        }
        Accessible.focusable: true
        Accessible.focused: control.activeFocus
        // Qt 6.4 reads a spin box's value and range from these names.
        readonly property real value: control.spokenValue
        readonly property real minimumValue: control.spokenMinimum
        readonly property real maximumValue: control.spokenMaximum
        Accessible.onIncreaseAction: control.step(1)
        Accessible.onDecreaseAction: control.step(-1)
    }

    onMovingChanged: {
        if (!moving)
            picked(currentIndex);
    }
    onCurrentIndexChanged: {
        if (moving)
            picked(currentIndex);
        else if (!Core.Orvanta.animations)
            positionViewAtIndex(currentIndex, T.Tumbler.Center);
    }
    Keys.onUpPressed: step(-1)
    Keys.onDownPressed: step(1)

    function step(by: int) {
        const n = count;
        if (n <= 0)
            return;
        const next = wrap ? (currentIndex + by + n) % n : Math.max(0, Math.min(n - 1, currentIndex + by));
        if (next === currentIndex)
            return;
        currentIndex = next;
        picked(next);
    }
}
