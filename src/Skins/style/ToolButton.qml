import Orvanta

// Tool buttons outside the action bar: the button skin, flat.
ButtonSkin {
    flat: true
}
