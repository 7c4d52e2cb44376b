import QtQuick

// The root of every screen on the stack. The action bar shows the screen's title (or its
// title content), its navigation content on the left and its action content on the right.
Item {
    property var dataObject: ({})
    property string title
    property Component titleContent
    property Component navigationContent
    property Component actionContent
}
