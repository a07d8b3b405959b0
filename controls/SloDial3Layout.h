#pragma once
// The places of the message dialog's and the input dialog's parts, computed
// in dialog units from the average character size of the dialog's font.
#include <cstdint>
#include <optional>
#include <vector>

#include "controls/SloDial3Tables.h"
#include "rtl/types.h"

namespace SloDial3 {

// n * multiplier / divisor with a 64-bit intermediate, rounded to the
// nearest integer, halves away from zero; -1 for a divisor of 0 or a result
// outside the 32-bit range (as the system's MulDiv).
int32_t MulDiv(int32_t n, int32_t multiplier, int32_t divisor);

int32_t LargerOf(int32_t a, int32_t b);

// Pixels; as a character size, X the average character width and Y the
// character height.
using rtl::TPoint;

// A place on the dialog's client area, in pixels.
struct Place {
    int32_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Place &, const Place &) = default;
};

// Horizontal lengths of n dialog units are MulDiv(n, X, 4) pixels, vertical
// ones MulDiv(n, Y, 8).
class DialogUnits {
public:
    explicit DialogUnits(TPoint charSize) : charSize_(charSize) {}
    int32_t Horizontal(int32_t units) const { return MulDiv(units, charSize_.X, 4); }
    int32_t Vertical(int32_t units) const { return MulDiv(units, charSize_.Y, 8); }

private:
    TPoint charSize_;
};

struct MessageDialogMetrics {
    int32_t horizontalMargin, verticalMargin;
    int32_t horizontalSpacing, verticalSpacing;
    int32_t buttonWidth, buttonHeight, buttonSpacing;
};

MessageDialogMetrics MessageMetrics(TPoint charSize);

// The button that Enter presses and the one that Escape presses; none when
// the rule's kind is not in the set.
std::optional<TDialogButton> DefaultButton(TDialogButtons buttons);
std::optional<TDialogButton> CancelButton(TDialogButtons buttons);

struct MessageButtonLayout {
    TDialogButton kind;
    Place place;
    bool isDefault, isCancel;
};

struct MessageDialogLayout {
    int32_t clientWidth, clientHeight;
    std::optional<Place> image;  // the icon, when the type has one
    Place message;
    std::vector<MessageButtonLayout> buttons;  // left to right
};

// The dialog for a message whose text measures textWidth x textHeight
// pixels (the widest line, all lines).
MessageDialogLayout LayOutMessageDialog(TPoint charSize, int32_t textWidth, int32_t textHeight, TDialogType type,
                                        TDialogButtons buttons);

struct InputDialogLayout {
    int32_t clientWidth, clientHeight;
    int32_t promptLeft, promptTop;  // the prompt takes the size of its text
    int32_t editLeft, editTop, editWidth;  // the edit keeps its own height
    Place ok, cancel;
};

InputDialogLayout LayOutInputDialog(TPoint charSize);

// The top-left corner that centres an outer size on a screen.
TPoint CentredOrigin(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height);

}  // namespace SloDial3
