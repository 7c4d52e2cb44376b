import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta.Core as Core

// A spinner list of a task's importance levels, three rows high with the picked one in the
// middle. The screen gives the levels and the height. Its own file, not bound to a screen:
// Qt 6.4 cannot make a highlight declared inside a bound screen's inline component.
ListView {
    id: spinner
    clip: true
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: height / 3
    preferredHighlightEnd: height * 2 / 3
    highlightMoveDuration: 120
    Layout.preferredWidth: Core.Stage.stageWidth * 0.22
    // Three rows of the app's font, and the longest level whole, at every font size.
    implicitHeight: Core.Stage.spinnerRowHeight * 3
    implicitWidth: Core.Stage.fontSize * 5
    Layout.minimumWidth: implicitWidth
    Accessible.role: Accessible.List
    highlight: Component {
        Rectangle {
            // The list's width, also after the list is resized: the view sizes its highlight
            // only as the current row changes.
            width: spinner.width
            color: Core.Theme.importanceHighlight
            radius: 4
        }
    }
    // An entry is a list item that a screen reader can pick (a text item cannot be one).
    delegate: Component {
        Item {
            id: entry
            required property string modelData
            required property int index
            width: ListView.view.width
            height: ListView.view.height / 3
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData
            Accessible.selectable: true
            Accessible.selected: ListView.isCurrentItem
            Accessible.onPressAction: ListView.view.currentIndex = index
            Label {
                anchors.fill: parent
                text: entry.modelData
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: Core.Theme.spinnerTextOpacity(entry.ListView.isCurrentItem ? 0 : 1)
                font.bold: entry.ListView.isCurrentItem
                Accessible.ignored: true
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        z: -1
        color: Core.Theme.importanceBackground
        radius: 4
    }
}
