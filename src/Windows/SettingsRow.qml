import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// A row of the settings screen that opens one of its pages, as a phone's settings do: the
// page's name, a line saying what it holds or what is set, and an arrow. A new page is one
// such row on the settings screen and one file <Kind>.qml holding a SettingsPageView.
AbstractButton {
    id: row
    // The kind of the page it opens (ThemeSettings, SyncSettings, ...).
    property string page
    // What is set there now, or what the page holds.
    property string summary
    property int paddingSize: Core.Stage.paddingSize

    signal openRequested(string page)

    implicitHeight: Math.max(Core.Stage.actionBarHeight * 0.8,
                             texts.implicitHeight + row.paddingSize * 3)
    padding: 0
    focusPolicy: Qt.StrongFocus
    onClicked: row.openRequested(row.page)

    Accessible.role: Accessible.Button
    Accessible.name: row.text
    Accessible.description: row.summary
    Accessible.onPressAction: row.clicked()

    background: Rectangle {
        color: row.down ? Core.Theme.rowPressed : "transparent"
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Core.Theme.rowDivider
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: row.visualFocus ? 2 : 0
            border.color: Core.Theme.accent
        }
    }
    contentItem: RowLayout {
        spacing: row.paddingSize * 2
        ColumnLayout {
            id: texts
            spacing: row.paddingSize / 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Label {
                text: row.text
                font.bold: true
                color: Core.Theme.text
                // A word too long for the row (a long word of another language) is drawn
                // smaller, down to the smallest size, rather than broken.
                wrapMode: Text.WordWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Core.Stage.smallestTextSize
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Accessible.ignored: true
            }
            Label {
                text: row.summary
                visible: text.length > 0
                color: Core.Theme.plain
                wrapMode: Text.WordWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Core.Stage.smallestTextSize
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
        Label {
            // The arrow says the row opens a page; the row's name says which.
            text: "\u203A"
            font.pixelSize: Core.Stage.fontSize * 1.6
            color: Core.Theme.plain
            Layout.alignment: Qt.AlignVCenter
            Accessible.ignored: true
        }
    }
}
