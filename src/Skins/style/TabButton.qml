import Orvanta

// Every tab button of the app wears the tab button skin.
TabButtonSkin {}
