pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta
import Orvanta.Core as Core
// The app's own spinner list, by name, so that its picked() signal is known here.
import OrvantaStyle as Style

// The settings screen: two check boxes for hiding completed projects and tasks, the font-size
// spinner list that previews its size across the app, the save button, and two back buttons
// that undo the preview; below them a row for each of the settings' own pages (theme, sync,
// backup), which open on the stack and return here with Back.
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
                Layout.preferredHeight: Math.max(logic.SpinnerMaxSize * 2, Core.Stage.fontSize * 2 * visibleItemCount)
                Accessible.name: lb_fontsize.text
                onPicked: index => logic.myChangedHandler(index)
                // Opens on the stored size, or on the one previewed before a page was opened.
                Component.onCompleted: fontsizeList.currentIndex = logic.selectedIndex >= 0
                                       ? logic.selectedIndex : logic.storedIndex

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

            ButtonSkin {
                id: cmd_save
                objectName: "cmd_save"
                text: qsTr("Save")
                iconSource: "Save.png"
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 2
                onClicked: logic.cmd_save()
            }
            // The settings' own pages, each a row that opens it on the stack.
            ColumnLayout {
                id: pages
                objectName: "settingsPages"
                spacing: 0
                Layout.fillWidth: true
                Layout.topMargin: logic.paddingSize * 2

                SettingsRow {
                    objectName: "row_ThemeSettings"
                    page: "ThemeSettings"
                    text: qsTr("Theme")
                    summary: [qsTr("System"), qsTr("Light"), qsTr("Dark")][logic.themeChoice] ?? ""
                    Layout.fillWidth: true
                    onOpenRequested: page => logic.openPage(page)
                }
                SettingsRow {
                    objectName: "row_SyncSettings"
                    page: "SyncSettings"
                    text: qsTr("Sync")
                    summary: qsTr("Your devices through your own WebDAV server")
                    Layout.fillWidth: true
                    onOpenRequested: page => logic.openPage(page)
                }
                SettingsRow {
                    objectName: "row_BackupSettings"
                    page: "BackupSettings"
                    text: qsTr("Backup")
                    summary: qsTr("Back up now, share or restore a backup")
                    Layout.fillWidth: true
                    onOpenRequested: page => logic.openPage(page)
                }
                SettingsRow {
                    objectName: "row_ReminderSettings"
                    page: "ReminderSettings"
                    text: qsTr("Reminders")
                    summary: qsTr("Before a project ends, at the time you choose")
                    Layout.fillWidth: true
                    onOpenRequested: page => logic.openPage(page)
                }
            }
        }
    }

    Component.onCompleted: logic.initApp()
}
