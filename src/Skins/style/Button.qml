import Orvanta

// Every push button of the app wears the button skin.
ButtonSkin {}
