import QtQuick.Controls.Material as Material
import Orvanta.Core as Core

// Every one-line input: the Material style's, its hint in the theme's colour.
Material.TextField {
    placeholderTextColor: Core.Theme.placeholder
}
