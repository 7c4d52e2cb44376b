import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Orvanta.Core as Core

// A row of a spinner list (a Tumbler's delegate): an opaque vertical gradient, light grey at
// the top and bottom edges and white in the middle, under the row's text, which is drawn
// fainter away from the pick (the theme's rule). The text is the model's "label" role, else
// the entry itself. A tap on a row picks it.
Rectangle {
    id: row
    objectName: "spinnerRow"

    required property int index
    // The entry: a list's item (its "modelData") or a model's row with a "label" role.
    required property var model

    readonly property T.Tumbler spinner: Tumbler.tumbler
    readonly property bool current: spinner ? spinner.currentIndex === index : false
    readonly property string text: {
        if (typeof model !== "object" || model === null)
            return "";
        if (model.label !== undefined)
            return String(model.label);
        return model.modelData === undefined || model.modelData === null ? ""
                                                                         : String(model.modelData);
    }
    readonly property color edgeColor: Core.Theme.spinnerEdge

    implicitWidth: label.implicitWidth + 2 * Math.max(6, Core.Stage.paddingSize)
    implicitHeight: label.implicitHeight * 1.8
    // A row wholly outside the list's window is not on the screen, for a screen reader too.
    visible: !spinner || Math.abs(Tumbler.displacement) < spinner.visibleItemCount / 2 + 0.5

    gradient: Gradient {
        GradientStop { position: 0.0; color: row.edgeColor }
        GradientStop { position: 0.5; color: Core.Theme.spinnerMiddle }
        GradientStop { position: 1.0; color: row.edgeColor }
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: row.text
    Accessible.selected: row.current
    Accessible.selectable: true
    Accessible.onPressAction: row.pick()

    function pick() {
        if (!spinner)
            return;
        spinner.currentIndex = index;
        // Only the app's own spinner lists (the style's) tell a pick by the person.
        if (typeof spinner["picked"] === "function")
            spinner["picked"](index);
    }

    Label {
        id: label
        anchors.fill: parent
        text: row.text
        textFormat: Text.PlainText
        font.bold: row.current
        color: row.current ? Core.Theme.accentStrong : Core.Theme.plain
        opacity: Core.Theme.spinnerTextOpacity(row.Tumbler.displacement)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Drawn smaller, never below the smallest size, before it is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Core.Stage.smallestTextSize
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    TapHandler {
        onTapped: row.pick()
    }
}
