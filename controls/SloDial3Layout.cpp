/*
 * Turns a font's character size and a text's measured size into pixel places, as pure arithmetic
 * with no window and no kept state. Lengths fixed in dialog units pass through DialogUnits and
 * MulDiv, so the dialogs grow with the font. LayOutMessageDialog combines them with the text, the
 * icon and the button set, whereas LayOutInputDialog needs nothing but the character size.
 */
#include "controls/SloDial3Layout.h"

#include <cstdlib>
#include <limits>

namespace SloDial3 {

int32_t MulDiv(int32_t n, int32_t multiplier, int32_t divisor) {
    if (divisor == 0) return -1;
    const int64_t product = static_cast<int64_t>(n) * multiplier;
    const int64_t magnitude = std::llabs(product);
    const int64_t by = std::llabs(static_cast<int64_t>(divisor));
    // Adding half the divisor to the magnitude rounds halves up, and the sign is put back
    // afterwards: 50 * 7 / 4 gives (350 + 2) / 4 = 88, and -50 gives -88.
    int64_t quotient = (magnitude + by / 2) / by;
    if ((product < 0) != (divisor < 0)) quotient = -quotient;
    if (quotient > std::numeric_limits<int32_t>::max() || quotient < -std::numeric_limits<int32_t>::max()) return -1;
    return static_cast<int32_t>(quotient);
}

int32_t LargerOf(int32_t a, int32_t b) { return a > b ? a : b; }

// For characters of 7 x 15 pixels the margins are 14 and 15, the spacings 18 and 19, and the
// buttons 88 x 26 with 7 between them.
MessageDialogMetrics MessageMetrics(TPoint charSize) {
    const DialogUnits units(charSize);
    return {.horizontalMargin = units.Horizontal(8),
            .verticalMargin = units.Vertical(8),
            .horizontalSpacing = units.Horizontal(10),
            .verticalSpacing = units.Vertical(10),
            .buttonWidth = units.Horizontal(50),
            .buttonHeight = units.Vertical(14),
            .buttonSpacing = units.Horizontal(4)};
}

namespace {

std::optional<TDialogButton> FirstHeld(TDialogButtons buttons, TDialogButton first, TDialogButton second,
                                       TDialogButton last) {
    // The last kind is taken unseen as the fallback, so the next line must still check that the
    // set holds it.
    const TDialogButton chosen = buttons.Contains(first) ? first : buttons.Contains(second) ? second : last;
    if (!buttons.Contains(chosen)) return std::nullopt;
    return chosen;
}

// In pixels, not dialog units: the icon does not grow with the font.
constexpr int32_t kIconSize = 32;

}  // namespace

// Yes, No and Cancel together give Yes here and Cancel in CancelButton; Abort, Retry and Ignore
// give Retry here and nothing there.
std::optional<TDialogButton> DefaultButton(TDialogButtons buttons) {
    return FirstHeld(buttons, TDialogButton::dbOK, TDialogButton::dbYes, TDialogButton::dbRetry);
}

std::optional<TDialogButton> CancelButton(TDialogButtons buttons) {
    return FirstHeld(buttons, TDialogButton::dbCancel, TDialogButton::dbNo, TDialogButton::dbOK);
}

MessageDialogLayout LayOutMessageDialog(TPoint charSize, int32_t textWidth, int32_t textHeight, TDialogType type,
                                        TDialogButtons buttons) {
    const MessageDialogMetrics m = MessageMetrics(charSize);
    const bool hasIcon = DialogIcons[IndexOf(type)] != 0;
    int32_t iconTextWidth = textWidth;
    int32_t iconTextHeight = textHeight;
    if (hasIcon) {
        iconTextWidth += kIconSize + m.horizontalSpacing;
        if (iconTextHeight < kIconSize) iconTextHeight = kIconSize;
    }
    const int32_t count = buttons.Count();
    // An empty set needs its own case, or the count of gaps would be -1 and the width negative.
    const int32_t groupWidth = count == 0 ? 0 : count * m.buttonWidth + (count - 1) * m.buttonSpacing;

    MessageDialogLayout layout{};
    // With 7 x 15 characters, a 200 x 15 text, an icon and the buttons Yes and No, the upper part
    // is 200 + 32 + 18 = 250 wide and the button group 183. The client area becomes 250 + 28 = 278
    // wide and 32 + 26 + 19 + 30 = 107 high.
    layout.clientWidth = LargerOf(iconTextWidth, groupWidth) + 2 * m.horizontalMargin;
    layout.clientHeight = iconTextHeight + m.buttonHeight + m.verticalSpacing + 2 * m.verticalMargin;
    if (hasIcon) layout.image = Place{m.horizontalMargin, m.verticalMargin, kIconSize, kIconSize};
    // The width added for the icon and its gap shifts the text right; without an icon the
    // difference is 0.
    layout.message = {iconTextWidth - textWidth + m.horizontalMargin, m.verticalMargin, textWidth, textHeight};

    const std::optional<TDialogButton> isDefault = DefaultButton(buttons);
    const std::optional<TDialogButton> isCancel = CancelButton(buttons);
    int32_t x = (layout.clientWidth - groupWidth) / 2;
    const int32_t top = iconTextHeight + m.verticalMargin + m.verticalSpacing;
    // Buttons stand in the order of the enum, whatever order the caller listed them in.
    for (int i = 0; i < kDialogButtonCount; ++i) {
        const auto kind = static_cast<TDialogButton>(i);
        if (!buttons.Contains(kind)) continue;
        // An empty optional equals no kind, so without a default or cancel button no flag is set.
        layout.buttons.push_back({kind, {x, top, m.buttonWidth, m.buttonHeight}, isDefault == kind, isCancel == kind});
        x += m.buttonWidth + m.buttonSpacing;
    }
    return layout;
}

// In dialog units the edit fills 8 + 164 + 8 = 180, and the buttons span 38 to 142, which leaves
// 38 on both sides.
InputDialogLayout LayOutInputDialog(TPoint charSize) {
    const DialogUnits units(charSize);
    const int32_t buttonTop = units.Vertical(41);
    const int32_t buttonWidth = units.Horizontal(50);
    const int32_t buttonHeight = units.Vertical(14);
    return {.clientWidth = units.Horizontal(180),
            .clientHeight = units.Vertical(63),
            .promptLeft = units.Horizontal(8),
            .promptTop = units.Vertical(8),
            .editLeft = units.Horizontal(8),
            .editTop = units.Vertical(19),
            .editWidth = units.Horizontal(164),
            .ok = {units.Horizontal(38), buttonTop, buttonWidth, buttonHeight},
            .cancel = {units.Horizontal(92), buttonTop, buttonWidth, buttonHeight}};
}

// Each half is rounded on its own: a width of 279 on a 1024 screen gives 512 - 139 = 373. A window
// larger than the screen gets a negative origin.
TPoint CentredOrigin(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height) {
    return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2};
}

}  // namespace SloDial3
