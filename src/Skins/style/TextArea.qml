import QtQuick.Controls.Material as Material
import Orvanta.Core as Core

// Every multi-line input: the Material style's, its hint in the theme's colour.
Material.TextArea {
    placeholderTextColor: Core.Theme.placeholder
}
