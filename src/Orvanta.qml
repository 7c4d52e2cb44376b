pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
    font.pixelSize: Core.Orvanta.fontSize
    font.family: "arial"

    Material.theme: Material.Light
    Material.primary: "#2f5d8a"
    Material.accent: "#2f7d6a"
    Material.background: "#f4f6f8"

    header: ActionBarSkin {
        objectName: "actionBar"
        screen: stack.currentItem as ScreenView
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
    }

    // The stage is the whole window.
    Binding {
        target: Core.Orvanta
        property: "stageWidth"
        value: window.width
    }
    Binding {
        target: Core.Orvanta
        property: "stageHeight"
        value: window.height
    }

    property int popupLayer: 0

    function transition(forward: bool): int {
        if (!Core.Orvanta.animations)
            return StackView.Immediate;
        return forward ? StackView.PushTransition : StackView.PopTransition;
    }

    function raise(popup: Popup) {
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
            window.raise(msgBoxComponent.createObject(over, { parent: over, message: text }));
        }
        function onAskToExitRequested() {
            window.raise(askToExitComponent.createObject(window.contentItem, { parent: window.contentItem }));
        }
        function onRateWinRequested() {
            window.raise(rateWinComponent.createObject(window.contentItem, { parent: window.contentItem }));
        }
        function onAdsWinRequested(isExit: int) {
            window.raise(adsComponent.createObject(stack, { parent: stack, isExit: isExit }));
        }
    }

    // The app's own share sheet, where the device gives none.
    ShareSheetPanel {
        parent: window.contentItem
        sheet: Core.Orvanta.shareSheet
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

    Component {
        id: msgBoxComponent
        MsgBox {}
    }
    Component {
        id: askToExitComponent
        AskToExit {}
    }
    Component {
        id: rateWinComponent
        RateWin {}
    }
    Component {
        id: adsComponent
        ADSHTML {}
    }

    // The desktop's photo picker asks for its file dialog here; built only when first needed.
    Loader {
        id: photoPickerDialog
        active: false
        sourceComponent: PhotoPickerDialog {
            picker: Core.Orvanta.photoPicker as Core.DesktopPhotoPicker
        }
        onLoaded: (item as PhotoPickerDialog).open()
    }
    Connections {
        target: Core.Orvanta.photoPicker
        ignoreUnknownSignals: true
        function onDialogRequested() {
            if (photoPickerDialog.item)
                (photoPickerDialog.item as PhotoPickerDialog).open();
            else
                photoPickerDialog.active = true;
        }
    }

    Component.onCompleted: {
        Core.Orvanta.start();
        Core.Orvanta.creationCompleteHandler();
        splash.dismiss();
    }
}
