import QtQuick
import Orvanta
import Orvanta.Core as Core

// A square button of the action bar: the button skin under its own name, white icons on the
// bar's colour. glyph names the icon ("menu", "plus", "back", "edit", "delete", ...); the
// spoken name says what the button does and may be set at the use site.
ButtonSkin {
    id: control
    property string glyph

    readonly property var spokenNames: ({
        "menu": qsTr("Menu"), "plus": qsTr("Add"), "back": qsTr("Back"), "edit": qsTr("Edit"),
        "delete": qsTr("Delete"), "complete": qsTr("Complete"), "resume": qsTr("Resume"),
        "share": qsTr("Share"), "save": qsTr("Save"), "photo": qsTr("Photo"),
        "calculator": qsTr("Calculator"), "settings": qsTr("Settings"), "apps": qsTr("Our apps"),
        "about": qsTr("About"), "close": qsTr("Close"), "calendar": qsTr("Calendar"),
        "copy": qsTr("Copy"), "mail": qsTr("E-mail")
    })

    readonly property real side: parent ? parent.height : 48
    implicitWidth: side
    implicitHeight: side
    height: side
    padding: Math.round(side * 0.14)
    leftPadding: padding
    rightPadding: padding

    iconSource: glyph.length > 0 ? glyph.charAt(0).toUpperCase() + glyph.slice(1) + "_White.png" : ""
    upStops: ["#002f5d8a", "#002f5d8a", "#002f5d8a"]
    overStops: [Core.Theme.barOverTop, Core.Theme.barOverMiddle, Core.Theme.barOverBottom]
    downStops: [Core.Theme.barDownTop, Core.Theme.barDownMiddle, Core.Theme.barDownBottom]
    borderColor: "#00000000"
    inkColor: Core.Theme.barText

    Accessible.name: control.text.length > 0 ? control.text
                                             : (spokenNames[control.glyph] ?? control.glyph)
}
