pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
// Only for the option buttons' text colour; unqualified it would take the check boxes from
// the Material style instead of the app's.
import QtQuick.Controls.Material as MaterialStyle
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core

// The theme page: "System", "Light" or "Dark", shown at once; the settings screen's Save
// keeps the choice, its Back returns to the theme it was opened with.
SettingsPageView {
    id: root
    page: "ThemeSettings"
    title: qsTr("Theme")

    Label {
        id: lb_theme
        objectName: "lb_theme"
        text: qsTr("Theme")
        font.bold: true
        color: Core.Theme.accent
        Layout.fillWidth: true
    }
    Repeater {
        id: themeChoices
        // In the order of the theme's choices: System, Light, Dark.
        model: [qsTr("System"), qsTr("Light"), qsTr("Dark")]
        RadioButton {
            id: themeChoice
            required property string modelData
            required property int index
            objectName: ["Theme_System", "Theme_Light", "Theme_Dark"][index]
            text: modelData
            checked: root.logic.themeChoice === index
            // Each keeps showing the theme's choice: a tap asks for it, the binding shows it.
            autoExclusive: false
            onToggled: {
                root.logic.themePicked(index);
                checked = Qt.binding(() => root.logic.themeChoice === index);
            }
            MaterialStyle.Material.foreground: Core.Theme.checkLabel
            Layout.fillWidth: true
            Accessible.role: Accessible.RadioButton
            Accessible.name: lb_theme.text + ": " + text
        }
    }
    Label {
        objectName: "lb_themeHint"
        text: qsTr("The theme shows at once; Save on the settings keeps it.")
        color: Core.Theme.plain
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
