import QtQuick
import Orvanta
import Orvanta.Core as Core

// The edit-project form: opens on the project it was pushed with.
ProjectFormView {
    id: root
    objectName: "EditProject"
    logic: Core.EditProject {}

    Component.onCompleted: (root.logic as Core.EditProject).initApp()
}
