// Not bound: Qt 6.4's list views cannot make section headings from bound components.
import QtQuick
import QtQuick.Controls
import Orvanta
import Orvanta.Core as Core

// The search screen: the text field with the keyboard up, and the hits beneath it under
// their group headings; a tap on a hit opens its screen.
ScreenView {
    id: root
    objectName: "Search"
    title: logic.titleText

    Core.Search {
        id: logic
        screenHeight: root.height
    }

    navigationContent: Component {
        ActionBarButton {
            objectName: "cmd_back"
            glyph: "back"
            Accessible.name: qsTr("Back")
            onClicked: logic.BackBtn()
        }
    }
    actionContent: Component {
        Item {
            id: actionBox
            implicitWidth: parent ? parent.height : 48
            BusyIndicator {
                objectName: "busyIndicator"
                anchors.fill: parent
                anchors.margins: actionBox.height * 0.2
                running: logic.busy
                visible: running
                Accessible.name: qsTr("Searching")
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Core.Theme.page
    }

    TextField {
        id: txt_search
        objectName: "txt_search"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: logic.paddingSize * 1.5
        placeholderText: qsTr("Projects, tasks and notes")
        inputMethodHints: Qt.ImhNoPredictiveText
        Accessible.role: Accessible.EditableText
        Accessible.name: qsTr("Search")
        Accessible.description: placeholderText
        onTextEdited: logic.txt_search_changeHandler(txt_search.text)
        // Enter only closes the keyboard.
        Keys.onReturnPressed: txt_search.focus = false
        Keys.onEnterPressed: txt_search.focus = false
    }

    ListView {
        id: mainList
        objectName: "MainList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: txt_search.bottom
        anchors.bottom: parent.bottom
        anchors.topMargin: logic.paddingSize
        model: logic.hits
        clip: true
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Hits")
        ScrollIndicator.vertical: ScrollIndicator {}

        section.property: "section"
        section.criteria: ViewSection.FullString
        section.delegate: Label {
            id: heading
            required property string section
            objectName: "sectionHeading"
            width: mainList.width
            text: heading.section
            font.bold: true
            color: Core.Theme.accent
            topPadding: logic.paddingSize * 1.5
            bottomPadding: logic.paddingSize / 2
            leftPadding: logic.paddingSize * 1.5
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        delegate: ItemDelegate {
            id: hitRow
            required property int index
            required property string hitText
            required property string place
            required property bool completed
            required property string spokenText
            required property string plainText
            objectName: "searchHit"
            // The place and the completed mark: smaller than the hit, never below the
            // smallest size.
            readonly property int smallSize: Math.max(Core.Stage.smallestTextSize,
                                                      Math.round(Core.Stage.fontSize * 0.85))
            width: mainList.width
            leftPadding: logic.paddingSize * 1.5
            rightPadding: logic.paddingSize * 1.5
            Accessible.role: Accessible.Button
            Accessible.name: hitRow.spokenText
            Accessible.onPressAction: logic.openHit(hitRow.index)
            onClicked: {
                mainList.currentIndex = hitRow.index;
                logic.openHit(hitRow.index);
            }

            contentItem: Column {
                spacing: logic.paddingSize / 2
                Item {
                    width: parent.width
                    height: Math.max(lb_hit.implicitHeight, lb_completed.implicitHeight)
                    Label {
                        id: lb_hit
                        objectName: "lb_hit"
                        anchors.left: parent.left
                        anchors.right: lb_completed.visible ? lb_completed.left : parent.right
                        anchors.rightMargin: lb_completed.visible ? logic.paddingSize : 0
                        // Every stored character arrives escaped; only the match marks are
                        // markup.
                        // The logic already cuts a long text to the part around its match;
                        // that part shows whole at every font size.
                        textFormat: Text.StyledText
                        text: Core.Theme.markup(hitRow.hitText, Core.Theme.dark)
                        // The marks are only drawn: a screen reader reads the plain text.
                        Accessible.name: hitRow.plainText
                        wrapMode: Text.Wrap
                        color: Core.Theme.text
                        opacity: hitRow.completed ? 0.6 : 1
                    }
                    Label {
                        id: lb_completed
                        objectName: "lb_completed"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        visible: hitRow.completed
                        text: qsTr("Completed")
                        color: Core.Theme.status("#449944", Core.Theme.dark)
                        font.pixelSize: hitRow.smallSize
                    }
                }
                Label {
                    objectName: "lb_place"
                    width: parent.width
                    visible: text.length > 0
                    text: hitRow.place
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Core.Theme.muted
                    font.pixelSize: hitRow.smallSize
                }
            }
        }
    }

    Label {
        id: lb_status
        objectName: "lb_status"
        anchors.top: txt_search.bottom
        anchors.topMargin: logic.paddingSize * 4
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - logic.paddingSize * 8
        visible: text.length > 0 && mainList.count === 0
        text: logic.statusText
        textFormat: Text.PlainText
        color: Core.Theme.plain
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // The keyboard comes up once the screen is on the stack.
    // The stack hands the focus on as it finishes the change: taken after it.
    StackView.onActivated: Qt.callLater(root.raiseKeyboard)
    function raiseKeyboard() {
        txt_search.forceActiveFocus();
        Qt.inputMethod.show();
    }

    Component.onCompleted: {
        logic.initApp();
        txt_search.text = logic.searchText;
    }
}
