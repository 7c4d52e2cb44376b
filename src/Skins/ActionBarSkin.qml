import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The action bar: navigation area, title area, action area; its height is set by the
// application at start-up.
ToolBar {
    id: bar
    property ScreenView screen

    height: Core.Orvanta.actionBarHeight
    visible: height > 0
    padding: 0
    Material.foreground: "white"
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
        color: "#2f5d8a"
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(1, Math.round(bar.height * 0.02))
            color: "#244a6e"
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Loader {
            id: navigationArea
            objectName: "navigationArea"
            Layout.fillHeight: true
            Layout.preferredWidth: item ? implicitWidth : bar.height * 0.25
            sourceComponent: bar.screen ? bar.screen.navigationContent : null
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Loader {
                id: titleArea
                objectName: "titleArea"
                anchors.fill: parent
                sourceComponent: bar.screen && bar.screen.titleContent ? bar.screen.titleContent
                                                                       : plainTitle
            }
        }
        Loader {
            id: actionArea
            objectName: "actionArea"
            Layout.fillHeight: true
            Layout.preferredWidth: item ? implicitWidth : bar.height * 0.25
            sourceComponent: bar.screen ? bar.screen.actionContent : null
        }
    }

    Component {
        id: plainTitle
        Label {
            text: bar.screen ? bar.screen.title : ""
            font.pixelSize: Math.round(Core.Orvanta.fontSize * 1.25)
            font.bold: true
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            leftPadding: Core.Orvanta.paddingSize * 2
        }
    }
}
