pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Orvanta.Core as Core

// The application window: the one screen stack, the action bar over it, and the pop-ups that
// the application opens. What to show comes from Core.Orvanta; this file only builds it.
ApplicationWindow {
    id: window
    objectName: "Orvanta"
    width: Core.Orvanta.initialWindowWidth
    height: Core.Orvanta.initialWindowHeight
    visible: true
    title: Core.AppInfo.name
    font.pixelSize: Core.Stage.fontSize
    font.family: "arial"
    // Latin text in faces with no ligatures: laid out without the shaping engine, and drawn
    // unhinted, as a phone's density makes hinting needless.
    font.preferShaping: false
    font.hintingPreference: Font.PreferNoHinting

    Material.theme: Core.Theme.dark ? Material.Dark : Material.Light
    Material.primary: Core.Theme.bar
    Material.accent: Core.Theme.accentSecond
    Material.background: Core.Theme.page
    Material.foreground: Core.Theme.foreground
    // Qt Quick's own non-native dialogs (the desktop's archive picker) draw their panes and
    // rows from the palette rather than from the style's colours: the theme's, so that a row,
    // the highlighted one too, reads in either theme.
    palette.window: Core.Theme.surface
    palette.light: Core.Theme.surface
    palette.midlight: Core.Theme.cardPressed
    palette.button: Core.Theme.surface
    palette.dark: Core.Theme.listDivider
    palette.text: Core.Theme.listText
    palette.highlight: Core.Theme.highlightMiddle
    palette.highlightedText: Core.Theme.listText
    palette.shadow: Core.Theme.scrim

    header: ActionBarSkin {
        objectName: "actionBar"
        screen: stack.currentItem as ScreenView
    }

    // The screen ends above the undo bar, so that the bar lifts the screen's own bottom bar
    // instead of covering it.
    StackView {
        id: stack
        objectName: "stack"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        // The undo bar sits above the on-screen keyboard while it shows, so the screen does too.
        anchors.bottom: undoBar.top
    }

    // The input being typed into stays in view above the keyboard: the nearest page or list
    // that scrolls it moves just far enough (a tall text area: its cursor's line).
    function keepInputInView() {
        const input = window.activeFocusItem;
        if (!input || Core.Orvanta.keyboardCover <= 0)
            return;
        for (let scroller = input.parent; scroller; scroller = scroller.parent) {
            if (!(scroller instanceof Flickable))
                continue;
            const whole = input.height <= scroller.height || input.cursorRectangle === undefined;
            const part = whole ? Qt.rect(0, 0, input.width, input.height) : input.cursorRectangle;
            const box = input.mapToItem(scroller.contentItem, part.x, part.y, part.width,
                                        part.height);
            let y = scroller.contentY;
            if (box.y + box.height > y + scroller.height)
                y = box.y + box.height - scroller.height;
            if (box.y < y)
                y = box.y;
            const last = scroller.originY + Math.max(0, scroller.contentHeight - scroller.height);
            scroller.contentY = Math.max(scroller.originY, Math.min(y, last));
            return;
        }
    }
    onActiveFocusItemChanged: Qt.callLater(window.keepInputInView)
    Connections {
        target: Core.Orvanta
        function onKeyboardChanged() {
            Qt.callLater(window.keepInputInView);
        }
    }

    // After a deletion, at the foot of whichever screen is shown.
    UndoBar {
        id: undoBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Core.Orvanta.keyboardCover
        z: 1
    }

    // The stage is the whole window.
    Binding {
        target: Core.Stage
        property: "stageWidth"
        value: window.width
    }
    Binding {
        target: Core.Stage
        property: "stageHeight"
        value: window.height
    }

    property int popupLayer: 0

    function transition(forward: bool): int {
        if (!Core.Orvanta.animations)
            return StackView.Immediate;
        return forward ? StackView.PushTransition : StackView.PopTransition;
    }

    // Pop-ups are typed by their template, so that the window does not compile the style's
    // pop-up (and its shadow effects) before one opens.
    function raise(popup: T.Popup) {
        // Each pop-up opens in front of the ones already open.
        window.popupLayer += 1;
        popup.z = window.popupLayer;
    }

    Connections {
        target: Core.Orvanta

        function onScreenRequested(source: url, data: var, forward: bool) {
            const properties = { dataObject: data };
            if (stack.depth === 0)
                stack.push(source, properties, window.transition(forward));
            else
                stack.replace(stack.currentItem, source, properties, window.transition(forward));
        }
        function onStackCleared() {
            stack.clear(window.transition(false));
        }
        function onMsgBoxRequested(text: string) {
            const over = stack.currentItem ? stack.currentItem : window.contentItem;
            window.raise(window.popupComponent("PopWins/MsgBox.qml").createObject(over, { parent: over, message: text }));
        }
        function onAskToExitRequested() {
            window.raise(window.popupComponent("PopWins/AskToExit.qml").createObject(window.contentItem, { parent: window.contentItem }));
        }
        function onRateWinRequested() {
            window.raise(window.popupComponent("PopWins/RateWin.qml").createObject(window.contentItem, { parent: window.contentItem }));
        }
        function onAdsWinRequested(isExit: int) {
            window.raise(window.popupComponent("PopWins/ADSHTML.qml").createObject(stack, { parent: stack, isExit: isExit }));
        }
    }

    // The app's own share sheet, where the device gives none; compiled and made when it first
    // opens (named by its file, so that start-up does not compile it), and kept.
    property T.Popup shareSheetPanel: null
    readonly property bool shareSheetWanted: Core.Platform.shareSheet ? Core.Platform.shareSheet.sheetOpen
                                                                     : false
    onShareSheetWantedChanged: {
        if (window.shareSheetWanted && !window.shareSheetPanel) {
            window.shareSheetPanel = window.popupComponent("Skins/ShareSheetPanel.qml").createObject(
                        window.contentItem, { parent: window.contentItem, sheet: Core.Platform.shareSheet }) as T.Popup;
        }
    }

    // The splash picture covers the window while the first screen is built, then fades.
    SplashScreen {
        id: splash
        parent: window.Overlay.overlay
        anchors.fill: parent
        z: 10000
        function dismiss() {
            if (!Core.Orvanta.animations)
                splash.visible = false;
            else
                splashFade.start();
        }
        SequentialAnimation {
            id: splashFade
            PauseAnimation { duration: 500 }
            NumberAnimation { target: splash; property: "opacity"; to: 0; duration: 250 }
            PropertyAction { target: splash; property: "visible"; value: false }
        }
    }

    // The pop-ups are compiled the first time one opens, not at start-up.
    property var popupComponents: ({})
    function popupComponent(file: string): Component {
        if (!window.popupComponents[file])
            window.popupComponents[file] = Qt.createComponent(file);
        return window.popupComponents[file];
    }

    // The desktop's photo picker asks for its file dialog here; built only when first needed.
    // Named by its file, so that the dialogs module loads with the first dialog and not at
    // start-up.
    Loader {
        id: photoPickerDialog
        active: false
        onLoaded: item.open()
    }
    Connections {
        target: Core.Platform.photoPicker
        ignoreUnknownSignals: true
        function onDialogRequested() {
            if (photoPickerDialog.item)
                photoPickerDialog.item.open();
            else {
                photoPickerDialog.setSource("PopWins/PhotoPickerDialog.qml",
                                            { picker: Core.Platform.photoPicker,
                                              parent: window.Overlay.overlay });
                photoPickerDialog.active = true;
            }
        }
    }

    Component.onCompleted: {
        Core.Orvanta.start();
        Core.Orvanta.creationCompleteHandler();
        splash.dismiss();
    }
}
