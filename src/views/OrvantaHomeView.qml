pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// The home screen: menu button and plus button in the action bar, the project cards (or the
// hint), the share buttons and the home menu sliding in from the left.
ScreenView {
    id: root
    objectName: "OrvantaHome"
    title: logic.titleText

    Core.OrvantaHomeView {
        id: logic
        screenHeight: root.height
    }

    navigationContent: Component {
        ActionBarButton {
            objectName: "cmd_menu"
            glyph: "menu"
            Accessible.name: qsTr("Menu")
            onClicked: logic.OpenPopMenu()
        }
    }
    titleContent: Component {
        Label {
            id: lb_title
            objectName: "lb_title"
            text: logic.titleText
            textFormat: Text.PlainText
            font.pixelSize: Math.round(Core.Stage.fontSize * 1.25)
            font.bold: true
            // Down to the global size, then on a second line, before anything is cut.
            fontSizeMode: Text.Fit
            minimumPixelSize: Core.Stage.fontSize
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            leftPadding: logic.paddingSize
        }
    }
    actionContent: Component {
        Row {
            ActionBarButton {
                objectName: "cmd_search"
                glyph: "search"
                Accessible.name: qsTr("Search")
                onClicked: logic.ShowSearch()
            }
            ActionBarButton {
                objectName: "cmd_plus"
                glyph: "plus"
                Accessible.name: qsTr("New project")
                onClicked: logic.AddNewTask()
            }
        }
    }

    // Set once the window has drawn its first frame; what is not on screen waits for it.
    property bool firstFrameDrawn: false
    Connections {
        target: root.Window.window
        enabled: !root.firstFrameDrawn
        function onFrameSwapped() {
            root.firstFrameDrawn = true;
        }
    }

    // The list, and the bottom bar beneath it. Anchored rather than laid out: the screen
    // (and its cards) start without the layouts module.
    Item {
        anchors.fill: parent

        Rectangle {
            id: mainBorder
            objectName: "MainBorder"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: hgBottom.top
            color: Core.Theme.page

            ListView {
                id: mainList
                objectName: "MainList"
                anchors.fill: parent
                visible: logic.listShown
                model: logic.Task_Array
                // Nothing is selected until a card is tapped.
                currentIndex: -1
                clip: true
                reuseItems: true
                // Half a screen of cards made ahead in each direction, once the first frame
                // is up: before it, only the cards on screen are built.
                cacheBuffer: root.firstFrameDrawn ? Math.max(0, height / 2) : 0
                spacing: logic.paddingSize
                topMargin: logic.paddingSize
                bottomMargin: logic.paddingSize
                leftMargin: logic.paddingSize * 1.5
                rightMargin: logic.paddingSize * 1.5
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Projects")
                ScrollIndicator.vertical: ScrollIndicator {}

                delegate: OrvantaHomeViewInnerClass0 {
                    id: card
                    listModel: logic.Task_Array
                    width: mainList.width - mainList.leftMargin - mainList.rightMargin
                    // A row wholly outside the list's window is off the screen, for a screen reader too.
                    visible: y + height > mainList.contentY && y < mainList.contentY + mainList.height
                    onClicked: {
                        mainList.currentIndex = card.index;
                        logic.MainListDisplay(card.index);
                    }
                }
            }

            BusyIndicator {
                objectName: "busyIndicator"
                anchors.centerIn: parent
                running: logic.loading
                visible: running
            }
            Label {
                id: lb_loading
                objectName: "lb_loading"
                anchors.centerIn: parent
                width: parent.width - logic.paddingSize * 8
                text: logic.loadingText
                textFormat: Text.PlainText
                visible: text.length > 0
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }

        Rectangle {
            id: hgBottom
            objectName: "HG_bottom"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(logic.SpinnerMaxSize * 0.8, implicitHeight)
            implicitHeight: (bottomRow.versionApart
                             ? lb_Version.implicitHeight + Math.max(cmd_share.implicitHeight, cmd_ourapps.implicitHeight)
                             : Math.max(cmd_share.implicitHeight, lb_Version.implicitHeight,
                                        cmd_ourapps.implicitHeight)) + logic.paddingSize * 2
            color: Core.Theme.surface

            // Share, the version and Our apps, each as wide as it needs and a third of what
            // is left over. With a large font the version gives way, so both buttons keep
            // their words.
            Item {
                id: bottomRow
                anchors.fill: parent
                anchors.leftMargin: logic.paddingSize * 2
                anchors.rightMargin: logic.paddingSize * 2
                readonly property real spacing: logic.paddingSize * 2
                readonly property real spare: width - 2 * spacing - cmd_share.implicitWidth
                                              - lb_Version.implicitWidth - cmd_ourapps.implicitWidth
                // Where the three do not fit on one line, the version takes a line of its own
                // above the buttons, whole.
                readonly property bool versionApart: spare < 0
                // What each button gets beyond its own width.
                readonly property real buttonSpare: versionApart
                                                    ? Math.max(0, width - spacing - cmd_share.implicitWidth
                                                                  - cmd_ourapps.implicitWidth) / 2
                                                    : spare / 3
                readonly property real buttonsY: versionApart ? lb_Version.height : 0
                readonly property real buttonsHeight: height - buttonsY

                ButtonSkin {
                    id: cmd_share
                    objectName: "cmd_share"
                    text: qsTr("Share")
                    Accessible.name: text
                    flat: true
                    width: implicitWidth + bottomRow.buttonSpare
                    y: bottomRow.buttonsY + (bottomRow.buttonsHeight - height) / 2
                    onClicked: logic.Share()
                }
                Label {
                    id: lb_Version
                    objectName: "lb_Version"
                    text: logic.versionText
                    textFormat: Text.PlainText
                    color: Core.Theme.muted
                    horizontalAlignment: Text.AlignHCenter
                    x: bottomRow.versionApart ? 0 : cmd_share.width + bottomRow.spacing
                    width: bottomRow.versionApart ? bottomRow.width : implicitWidth + bottomRow.spare / 3
                    y: bottomRow.versionApart ? logic.paddingSize / 2 : (bottomRow.height - height) / 2
                }
                ButtonSkin {
                    id: cmd_ourapps
                    objectName: "cmd_ourapps"
                    text: qsTr("Our apps")
                    Accessible.name: text
                    flat: true
                    x: bottomRow.width - width
                    width: implicitWidth + bottomRow.buttonSpare
                    y: bottomRow.buttonsY + (bottomRow.buttonsHeight - height) / 2
                    onClicked: logic.Share()
                }
            }
        }
    }

    // A tap beside the open menu closes it.
    MouseArea {
        objectName: "menuShade"
        anchors.fill: parent
        visible: popMenu.visible
        onClicked: logic.closeMenu()
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close menu")
        Accessible.onPressAction: logic.closeMenu()
        Rectangle {
            anchors.fill: parent
            color: Core.Theme.shade
            opacity: 0.25 * (1 + popMenu.x / Math.max(1, popMenu.width))
        }
    }

    Rectangle {
        id: popMenu
        objectName: "PopMenu"
        // The menu's buttons, once it has first opened.
        property Item content: null
        width: Core.Stage.stageWidth / 2
        height: root.height
        x: -width
        visible: logic.menuOpen
        color: Core.Theme.surface

        NumberAnimation {
            id: moveEffect
            objectName: "moveEffect"
            target: popMenu
            property: "x"
            from: -Core.Stage.stageWidth / 2
            to: 0
            duration: 220
            easing.type: Easing.OutCubic
        }

        Connections {
            target: logic
            function onMenuOpenChanged() {
                // The menu's buttons are made when it first opens, and kept.
                if (logic.menuOpen && !popMenu.content)
                    popMenu.content = menuButtons.createObject(popMenu);
                if (!logic.menuOpen) {
                    moveEffect.stop();
                    popMenu.x = -popMenu.width;
                } else if (Core.Orvanta.animations) {
                    moveEffect.restart();
                } else {
                    popMenu.x = 0;
                }
            }
        }
    }

    Component {
        id: menuButtons

        Column {
            id: menuColumn
            anchors.fill: parent
            anchors.margins: logic.paddingSize
            spacing: logic.paddingSize

            ButtonSkin {
                objectName: "cmd_add"
                text: qsTr("Add project")
                Accessible.name: text
                flat: true
                width: menuColumn.width
                onClicked: {
                    logic.closeMenu();
                    logic.AddNewTask();
                }
            }
            ButtonSkin {
                objectName: "cmd_settings"
                text: qsTr("Settings")
                Accessible.name: text
                flat: true
                width: menuColumn.width
                onClicked: logic.ShowSettingsWin()
            }
            ButtonSkin {
                objectName: "cmd_about"
                text: qsTr("About")
                Accessible.name: text
                flat: true
                width: menuColumn.width
                onClicked: logic.ShowAbout()
            }
        }
    }

    Component.onCompleted: logic.initApp()
}
