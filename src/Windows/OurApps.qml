pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The share and more-apps screen: share the recommendation, open the maker's apps page or the
// photo editor's store page; a back button at each end of the action bar.
ScreenView {
    id: root
    objectName: "OurApps"
    title: logic.titleText

    Core.OurApps {
        id: logic
    }

    navigationContent: Component {
        ActionBarButton {
            id: cmd_back
            objectName: "cmd_back"
            glyph: "back"
            onClicked: logic.BackBtn()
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
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            leftPadding: logic.paddingSize * 2
        }
    }
    actionContent: Component {
        ActionBarButton {
            id: cmd_close
            objectName: "cmd_close"
            glyph: "close"
            onClicked: logic.BackBtn()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Core.Theme.page
    }

    Flickable {
        id: page
        anchors.fill: parent
        contentHeight: column.implicitHeight + logic.paddingSize * 6
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: logic.paddingSize * 3
            y: logic.paddingSize * 3
            width: page.width - logic.paddingSize * 6
            spacing: logic.paddingSize * 2

            Label {
                id: lb_name
                objectName: "lb_name"
                text: "Orvanta"
                font.family: "Birdman"
                font.pixelSize: Math.round(Core.Stage.fontSize * 2.4)
                color: Core.Theme.accent
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            Label {
                id: lb_intro
                objectName: "lb_intro"
                text: qsTr("Tell your friends about Orvanta, or try more apps by its maker.")
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.bottomMargin: logic.paddingSize * 2
            }
            Label {
                id: lb_status
                objectName: "lb_status"
                text: logic.statusText
                textFormat: Text.PlainText
                visible: text.length > 0
                color: Core.Theme.accentSecond
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            ButtonSkin {
                id: cmd_share
                objectName: "cmd_share"
                text: qsTr("Share Orvanta")
                Accessible.name: text
                iconSource: "Share.png"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(implicitHeight, logic.SpinnerMaxSize * 0.8)
                onClicked: logic.Share(1)
            }
            ButtonSkin {
                id: cmd_moreapps
                objectName: "cmd_moreapps"
                text: qsTr("More apps")
                Accessible.name: text
                iconSource: "Apps.png"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(implicitHeight, logic.SpinnerMaxSize * 0.8)
                onClicked: logic.Share(2)
            }
            ButtonSkin {
                id: cmd_photoeditor
                objectName: "cmd_photoeditor"
                text: qsTr("Photo editor")
                Accessible.name: text
                iconSource: "Photo.png"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(implicitHeight, logic.SpinnerMaxSize * 0.8)
                onClicked: logic.Share(3)
            }
        }
    }

    Component.onCompleted: logic.initApp()
}
