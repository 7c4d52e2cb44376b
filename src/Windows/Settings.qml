pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
// Only for the option buttons' text colour; unqualified it would take the check boxes from
// the Material style instead of the app's.
import QtQuick.Controls.Material as MaterialStyle
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core
// The app's own spinner list, by name, so that its picked() signal is known here.
import OrvantaStyle as Style

// The settings screen: two check boxes for hiding completed projects and tasks, the font-size
// spinner list that previews its size across the app, the save button, and two back buttons
// that undo the preview.
ScreenView {
    id: root
    objectName: "Settings"
    title: logic.titleText

    Core.Settings {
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
                id: lb_lists
                objectName: "lb_lists"
                text: qsTr("Lists")
                font.bold: true
                color: Core.Theme.accent
                Layout.fillWidth: true
            }
            CheckBox {
                id: hideprojects
                objectName: "Hideprojects"
                text: qsTr("Hide completed projects")
                checked: logic.Hideprojects
                onToggled: logic.Hideprojects = checked
                Layout.fillWidth: true
                Accessible.role: Accessible.CheckBox
                Accessible.name: text
            }
            CheckBox {
                id: hidejobs
                objectName: "Hidejobs"
                text: qsTr("Hide completed tasks")
                checked: logic.Hidejobs
                onToggled: logic.Hidejobs = checked
                Layout.fillWidth: true
                Accessible.role: Accessible.CheckBox
                Accessible.name: text
            }

            Label {
                id: lb_fontsize
                objectName: "lb_fontsize"
                text: qsTr("Font size")
                font.bold: true
                color: Core.Theme.accent
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 2
            }
            Style.Tumbler {
                id: fontsizeList
                objectName: "FontsizeList"
                model: logic.FontsizeList
                visibleItemCount: 3
                wrap: false
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(logic.SpinnerMaxSize * 2, Core.Orvanta.fontSize * 2 * visibleItemCount)
                Accessible.name: lb_fontsize.text
                onPicked: index => logic.myChangedHandler(index)
                // Opens on the stored size.
                Component.onCompleted: fontsizeList.currentIndex = logic.storedIndex

                Connections {
                    target: logic
                    // The app's own change of the selection (the undo) runs no handler.
                    function onSelectionChanged() {
                        if (logic.selectedIndex < 0)
                            fontsizeList.currentIndex = logic.storedIndex;
                    }
                }
            }
            Label {
                id: lb_hint
                objectName: "lb_hint"
                text: qsTr("The new size shows at once; Save keeps it, Back returns to the size before.")
                color: Core.Theme.plain
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Label {
                id: lb_theme
                objectName: "lb_theme"
                text: qsTr("Theme")
                font.bold: true
                color: Core.Theme.accent
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 2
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
                    checked: logic.themeChoice === index
                    // Each keeps showing the theme's choice: a tap asks for it, the binding shows it.
                    autoExclusive: false
                    onToggled: {
                        logic.themePicked(index);
                        checked = Qt.binding(() => logic.themeChoice === index);
                    }
                    MaterialStyle.Material.foreground: Core.Theme.checkLabel
                    Layout.fillWidth: true
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: lb_theme.text + ": " + text
                }
            }

            ButtonSkin {
                id: cmd_save
                objectName: "cmd_save"
                text: qsTr("Save")
                iconSource: "Save.png"
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 2
                onClicked: logic.cmd_save()
            }
            ButtonSkin {
                id: cmd_reminders
                objectName: "cmd_reminders"
                text: qsTr("Reminders")
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 2
                Accessible.name: text
                onClicked: logic.openReminders()
            }
            SyncSection {
                paddingSize: logic.paddingSize
                Layout.fillWidth: true
            }

            BackupSection {
                paddingSize: logic.paddingSize
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 4
            }
        }
    }

    Component.onCompleted: logic.initApp()
}
