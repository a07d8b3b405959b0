#pragma once
// What the card windows share: their fonts and the footer line.
#include "vcl/graphics.h"

namespace card_windows {

// The window font: "MS Sans Serif", 11 pixels, regular, window-text colour.
inline constexpr vcl::FontDef kWindowFont{};
// Labels are white.
inline constexpr vcl::FontDef kLabel{"MS Sans Serif", 11, false, vcl::clWhite};
inline constexpr vcl::FontDef kLabelBold13{"MS Sans Serif", 13, true, vcl::clWhite};
inline constexpr vcl::FontDef kLabelBold16{"MS Sans Serif", 16, true, vcl::clWhite};

// The footer label of each window: the maker's copyright and version line.
inline constexpr char kFooter[] = "\xA9 2026 Pelvanto, razli\xE8ica " PELVANTO_VERSION;

}  // namespace card_windows
