pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// One of the settings' pages on the stack: its title, the back buttons that return to the
// settings screen, and its section in a page that scrolls. A page's file sets page (its own
// kind) and title, and puts its section inside.
ScreenView {
    id: root
    objectName: root.page
    property string page
    readonly property alias logic: logic
    readonly property int paddingSize: logic.paddingSize
    default property alias content: column.data

    Core.SettingsPage {
        id: logic
        page: root.page
    }

    navigationContent: Component {
        ActionBarButton {
            id: cmd_back
            objectName: "cmd_back"
            glyph: "back"
            onClicked: logic.BackBtn()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Core.Theme.page
    }

    Flickable {
        id: flick
        objectName: "settingsPage"
        anchors.fill: parent
        contentHeight: column.implicitHeight + logic.paddingSize * 6
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: logic.paddingSize * 3
            y: logic.paddingSize * 3
            width: flick.width - logic.paddingSize * 6
            spacing: logic.paddingSize * 2
        }
    }
}
