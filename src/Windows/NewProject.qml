import QtQuick
import Orvanta
import Orvanta.Core as Core

// The new-project form: opens on a 30-day term from today.
ProjectFormView {
    id: root
    objectName: "NewProject"
    logic: Core.NewProject {}

    Component.onCompleted: (root.logic as Core.NewProject).initApp()
}
