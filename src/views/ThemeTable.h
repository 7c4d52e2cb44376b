#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The app's colours, in two themes: every screen, pop-up, skin and row takes its colours from
// here (through Theme in QML). The light values are the app's original look; the dark ones
// keep every text at a contrast of at least 4.5:1 against what it is drawn on. Plain C++, so
// that the artwork build step renders its dark pictures from the same values.
namespace orvanta::theme {

enum class Role : std::size_t {
    page,
    surface,
    cardPressed,
    rowPressed,
    band,
    photoBand,
    track,
    accentSecond,
    rule,
    divider,
    rowDivider,
    listDivider,
    frame,
    scrim,
    shade,
    formBorder,
    spinnerEdge,
    spinnerMiddle,
    importanceHighlight,
    importanceBackground,
    text,
    foreground,
    placeholder,
    listText,
    title,
    heading,
    checkLabel,
    plain,
    muted,
    accent,
    accentStrong,
    onAccent,
    checkFill,
    bar,
    barEdge,
    barText,
    barOverTop,
    barOverMiddle,
    barOverBottom,
    barDownTop,
    barDownMiddle,
    barDownBottom,
    splash,
    undoBar,
    undoText,
    undoInk,
    buttonTop,
    buttonMiddle,
    buttonBottom,
    buttonBorder,
    buttonInk,
    highlightTop,
    highlightMiddle,
    highlightBottom,
    highlightBorder,
    overTop,
    overMiddle,
    overBottom,
    downTop,
    downMiddle,
    downBottom,
    tabOverTop,
    tabOverBottom,
    tabDownTop,
    tabDownBottom,
};

struct Colours {
    std::string_view name;
    std::string_view light;
    std::string_view dark;
};

inline constexpr std::array<Colours, static_cast<std::size_t>(Role::tabDownBottom) + 1> Table{{
    {"page", "#f4f6f8", "#12181f"},    // screen backgrounds, chips behind status lines, inputs
    {"surface", "#ffffff", "#1c232c"}, // cards, rows, panels, pop-ups, bars at the foot of a screen
    {"cardPressed", "#eef2f6", "#27313c"}, // a project card while pressed
    {"rowPressed", "#e3e9ef", "#2a3441"},  // a note row while pressed
    {"band", "#e8edf2", "#222b35"},        // the notes header band
    {"photoBand", "#e9edf1", "#0d1116"},   // behind a note's photo
    {"track", "#e3e9ef", "#33404d"},       // the unfilled part of a card's bars
    {"accentSecond", "#2f7d6a",
     "#4fb89a"},                       // filled bars, option marks, busy ring, the style's accent
    {"rule", "#e6ebf0", "#2c3540"},    // the rule inside a card
    {"divider", "#d5dde5", "#34404d"}, // card borders, separators, the busy ring's track
    {"rowDivider", "#dde3e8", "#2c3540"},  // the line under a note row
    {"listDivider", "#e3e9ef", "#2c3540"}, // the line under a row of the photo dialog
    {"frame", "#c9d3dc", "#3e4a57"},       // pop-up and input borders
    {"scrim", "#59000000", "#99000000"},   // the shade behind a pop-up
    {"shade", "#000000",
     "#000000"}, // the shade behind a slide-in panel (drawn with its own opacity)
    {"formBorder", "#66707a", "#8a949e"},           // unticked option and check marks on the forms
    {"spinnerEdge", "#dcdfe3", "#161c23"},          // a spinner row's top and bottom edge
    {"spinnerMiddle", "#ffffff", "#27313c"},        // a spinner row's middle
    {"importanceHighlight", "#d5e0ea", "#2e3d4d"},  // the importance list's current row
    {"importanceBackground", "#eef2f5", "#1c232c"}, // the importance list
    {"text", "#222222", "#e6eaee"},                 // free texts: note texts
    {"foreground", "#dd000000", "#eef2f6"},  // labels and inputs in the style's own text colour
    {"placeholder", "#60000000", "#9aa3ab"}, // an empty input's hint
    {"listText", "#1b2b3a", "#e6eaee"},      // a file's name in the photo dialog
    {"title", "#1f2f3f", "#eef2f6"},         // a project card's title
    {"heading", "#263645", "#dde5ee"},       // a project row's title, panel texts
    {"checkLabel", "#333333", "#dfe4e9"},    // check box labels
    {"plain", "#444444", "#c5ccd3"},         // ordinary labels and captions
    {"muted", "#666666", "#a3abb3"},         // secondary texts: dates, captions, version
    {"accent", "#2f5d8a", "#8cb8e6"},        // headings, numbers, focus frames
    {"accentStrong", "#1f3f60", "#b5d3f2"},  // a spinner's current row, a pressed check box
    {"onAccent", "#ffffff", "#ffffff"},      // text and marks on a filled accent
    {"checkFill", "#2f5d8a", "#3f74a8"},     // a ticked check box
    {"bar", "#2f5d8a", "#1d3852"},           // the action bar, the style's primary
    {"barEdge", "#244a6e", "#152a3f"},       // the action bar's lower edge
    {"barText", "#ffffff", "#f2f6fa"},       // texts and busy ring on the action bar
    {"barOverTop", "#6d7a87", "#4a5663"},
    {"barOverMiddle", "#64717e", "#43505c"},
    {"barOverBottom", "#5b6875", "#3c4955"},
    {"barDownTop", "#4b5560", "#303a45"},
    {"barDownMiddle", "#434c56", "#2b343e"},
    {"barDownBottom", "#3b434c", "#262e37"},
    {"splash", "#264b70", "#14263a"},   // the splash picture's ground
    {"undoBar", "#323a42", "#3a4450"},  // the bar that offers to undo a deletion
    {"undoText", "#ffffff", "#f2f6fa"}, // its message
    {"undoInk", "#9fd0ff", "#9fd0ff"},  // its undo button
    {"buttonTop", "#f3f6f9", "#2c3642"},
    {"buttonMiddle", "#e3e9ef", "#26303b"},
    {"buttonBottom", "#d5dde5", "#212a34"},
    {"buttonBorder", "#b9c6d2", "#3e4a57"},
    {"buttonInk", "#2f5d8a", "#a8cbef"}, // a button's label and icon ink
    {"highlightTop", "#3b6d9e", "#3a6896"},
    {"highlightMiddle", "#2f5d8a", "#325b84"},
    {"highlightBottom", "#264d73", "#2a4e72"},
    {"highlightBorder", "#244a6e", "#5f8fc0"},
    {"overTop", "#eeeeee", "#41474e"},
    {"overMiddle", "#e0e0e0", "#3b4148"},
    {"overBottom", "#d2d2d2", "#353a41"},
    {"downTop", "#c4c4c4", "#2d3136"},
    {"downMiddle", "#b0b0b0", "#282b30"},
    {"downBottom", "#9e9e9e", "#23262a"},
    {"tabOverTop", "#e6e6e6", "#41474e"},
    {"tabOverBottom", "#d4d4d4", "#3b4148"},
    {"tabDownTop", "#bababa", "#2d3136"},
    {"tabDownBottom", "#a4a4a4", "#282b30"},
}};

constexpr const Colours& colours(Role role)
{
    return Table[static_cast<std::size_t>(role)];
}

constexpr std::string_view colour(Role role, bool dark)
{
    return dark ? colours(role).dark : colours(role).light;
}

// Where each text colour is drawn: the pairs whose contrast the theme keeps.
struct TextOn {
    Role text;
    Role background;
};

inline constexpr TextOn TextPairs[] = {
    {Role::text, Role::surface},
    {Role::text, Role::rowPressed},
    {Role::text, Role::photoBand},
    {Role::foreground, Role::page},
    {Role::foreground, Role::surface},
    {Role::foreground, Role::band},
    {Role::placeholder, Role::page},
    {Role::placeholder, Role::surface},
    {Role::listText, Role::surface},
    {Role::accentSecond, Role::page},
    {Role::accentSecond, Role::surface},
    {Role::undoText, Role::undoBar},
    {Role::undoInk, Role::undoBar},
    {Role::title, Role::surface},
    {Role::title, Role::cardPressed},
    {Role::heading, Role::surface},
    {Role::checkLabel, Role::page},
    {Role::checkLabel, Role::surface},
    {Role::plain, Role::page},
    {Role::plain, Role::surface},
    {Role::plain, Role::band},
    {Role::plain, Role::cardPressed},
    {Role::plain, Role::spinnerEdge},
    {Role::plain, Role::spinnerMiddle},
    {Role::plain, Role::importanceBackground},
    {Role::plain, Role::importanceHighlight},
    {Role::foreground, Role::importanceBackground},
    {Role::foreground, Role::importanceHighlight},
    {Role::muted, Role::surface},
    {Role::muted, Role::cardPressed},
    {Role::muted, Role::rowPressed},
    {Role::accent, Role::page},
    {Role::accent, Role::surface},
    {Role::accent, Role::band},
    {Role::accent, Role::rowPressed},
    {Role::accent, Role::cardPressed},
    {Role::accentStrong, Role::spinnerEdge},
    {Role::accentStrong, Role::spinnerMiddle},
    {Role::onAccent, Role::highlightTop},
    {Role::onAccent, Role::highlightMiddle},
    {Role::onAccent, Role::highlightBottom},
    {Role::onAccent, Role::checkFill},
    {Role::buttonInk, Role::buttonTop},
    {Role::buttonInk, Role::buttonMiddle},
    {Role::buttonInk, Role::buttonBottom},
    {Role::buttonInk, Role::overTop},
    {Role::buttonInk, Role::overMiddle},
    {Role::buttonInk, Role::overBottom},
    {Role::buttonInk, Role::downTop},
    {Role::buttonInk, Role::downMiddle},
    {Role::buttonInk, Role::downBottom},
    {Role::buttonInk, Role::tabOverTop},
    {Role::buttonInk, Role::tabOverBottom},
    {Role::buttonInk, Role::tabDownTop},
    {Role::buttonInk, Role::tabDownBottom},
    {Role::buttonInk, Role::page},
    {Role::buttonInk, Role::surface},
    {Role::barText, Role::bar},
    {Role::barText, Role::barEdge},
    {Role::barText, Role::barOverTop},
    {Role::barText, Role::barOverMiddle},
    {Role::barText, Role::barOverBottom},
    {Role::barText, Role::barDownTop},
    {Role::barText, Role::barDownMiddle},
    {Role::barText, Role::barDownBottom},
};

// A spinner list's rows away from its pick are drawn fainter: their text's opacity falls with
// its distance in rows from the pick, to SpinnerFaintText one row away and beyond, over the
// row's own ground, which stays opaque. The one rule of every spinner list (the date, category
// and size lists, the importance lists).
inline constexpr double SpinnerFaintText = 0.85;

constexpr double spinnerTextOpacity(double rowsFromPick)
{
    const double away = rowsFromPick < 0 ? -rowsFromPick : rowsFromPick;
    return 1.0 - (1.0 - SpinnerFaintText) * (away < 1.0 ? away : 1.0);
}

// The texts of spinner rows, on each ground a row is drawn on.
inline constexpr TextOn SpinnerTexts[] = {
    {Role::plain, Role::spinnerEdge},
    {Role::plain, Role::spinnerMiddle},
    {Role::foreground, Role::importanceBackground},
    {Role::foreground, Role::importanceHighlight},
};

// What status lines and row labels in a status colour are drawn on.
inline constexpr Role StatusBackgrounds[] = {Role::page, Role::surface, Role::cardPressed,
                                             Role::rowPressed};

} // namespace orvanta::theme
