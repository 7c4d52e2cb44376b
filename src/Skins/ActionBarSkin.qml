pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Orvanta
import Orvanta.Core as Core

// The action bar: navigation area, title area, action area; its height is set by the
// application at start-up. Built on the bare template: the skin draws all of it, so the
// style's own bar (and its shadow effect) need not be compiled.
T.ToolBar {
    id: bar
    property ScreenView screen

    height: Core.Stage.actionBarHeight
    visible: height > 0
    padding: 0
    Material.foreground: Core.Theme.barText
    Accessible.role: Accessible.ToolBar
    Accessible.name: screen ? screen.title : ""

    // One state per combination of title (text or content) with navigation and action
    // content; the bar looks the same in each.
    readonly property bool hasTitleContent: screen ? screen.titleContent !== null : false
    readonly property bool hasNavigation: navigationArea.item !== null
    readonly property bool hasAction: actionArea.item !== null
    state: (hasTitleContent ? "titleContent" : "titleText")
           + (hasNavigation && hasAction ? "WithBoth" : hasNavigation ? "WithNavigation"
                                                      : hasAction ? "WithAction" : "Alone")
    states: [
        State { name: "titleContentWithBoth" },
        State { name: "titleContentWithNavigation" },
        State { name: "titleContentWithAction" },
        State { name: "titleContentAlone" },
        State { name: "titleTextWithBoth" },
        State { name: "titleTextWithNavigation" },
        State { name: "titleTextWithAction" },
        State { name: "titleTextAlone" }
    ]

    // One bordered box: the bar's own colour with a darker line along its foot.
    background: Rectangle {
        color: Core.Theme.bar
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(1, Math.round(bar.height * 0.02))
            color: Core.Theme.barEdge
        }
    }

    // Navigation on the left, action on the right, the title between them. Anchored rather
    // than laid out, so that the window (which holds the bar) compiles without the layouts
    // module; the first screen brings it in while the window is built.
    BarSlot {
        id: navigationArea
        objectName: "navigationArea"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: item ? implicitWidth : bar.height * 0.25
        sourceComponent: bar.screen ? bar.screen.navigationContent : null
    }
    BarSlot {
        id: titleArea
        objectName: "titleArea"
        anchors.left: navigationArea.right
        anchors.right: actionArea.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        sourceComponent: bar.screen && bar.screen.titleContent ? bar.screen.titleContent
                                                               : plainTitle
    }
    BarSlot {
        id: actionArea
        objectName: "actionArea"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: item ? implicitWidth : bar.height * 0.25
        sourceComponent: bar.screen ? bar.screen.actionContent : null
    }

    // Holds one of the screen's bar components. They reach their screen's ids, so they are
    // bound to it and made in the screen's own context: a Loader would give them a context of
    // its own, which Qt refuses for a bound component.
    component BarSlot: Item {
        id: slot
        property Component sourceComponent
        property Item item: null
        implicitWidth: item ? item.implicitWidth : 0
        implicitHeight: item ? item.implicitHeight : 0

        function rebuild() {
            if (slot.item) {
                slot.item.visible = false;
                slot.item.destroy();
                slot.item = null;
            }
            // The item takes the slot's size, as a Loader's item does.
            const size = { width: slot.width, height: slot.height };
            slot.item = slot.sourceComponent ? slot.sourceComponent.createObject(slot, size) as Item
                                             : null;
        }
        onWidthChanged: {
            if (slot.item)
                slot.item.width = slot.width;
        }
        onHeightChanged: {
            if (slot.item)
                slot.item.height = slot.height;
        }
        property bool completed: false
        onSourceComponentChanged: {
            if (slot.completed)
                slot.rebuild();
        }
        Component.onCompleted: {
            slot.completed = true;
            slot.rebuild();
        }
    }

    Component {
        id: plainTitle
        Label {
            text: bar.screen ? bar.screen.title : ""
            textFormat: Text.PlainText
            font.pixelSize: Math.round(Core.Stage.fontSize * 1.25)
            font.bold: true
            // A title too long for the bar is drawn down to the global size, then on a
            // second line; a single word too long even so (a long word of another language)
            // smaller still, down to the smallest size, rather than cut.
            fontSizeMode: Text.Fit
            minimumPixelSize: Core.Stage.smallestTextSize
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            leftPadding: Core.Stage.paddingSize * 2
        }
    }
}
