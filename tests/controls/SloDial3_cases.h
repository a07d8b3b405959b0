#pragma once
// Cases shared by the dialogs' tests of their layout and of their windows.
#include <optional>

#include "controls/SloDial3Tables.h"

namespace SloDial3 {

// The button that Enter presses and the one that Escape presses, for some sets.
struct DefaultAndCancelCase {
    TDialogButtons set;
    std::optional<TDialogButton> isDefault, isCancel;
};

inline constexpr DefaultAndCancelCase kDefaultAndCancelCases[] = {
    {{TDialogButton::dbOK}, TDialogButton::dbOK, TDialogButton::dbOK},
    {{TDialogButton::dbOK, TDialogButton::dbCancel}, TDialogButton::dbOK, TDialogButton::dbCancel},
    {{TDialogButton::dbYes, TDialogButton::dbNo}, TDialogButton::dbYes, TDialogButton::dbNo},
    {{TDialogButton::dbYes, TDialogButton::dbNo, TDialogButton::dbCancel}, TDialogButton::dbYes,
     TDialogButton::dbCancel},
    {{TDialogButton::dbRetry, TDialogButton::dbCancel}, TDialogButton::dbRetry, TDialogButton::dbCancel},
    {{TDialogButton::dbAbort, TDialogButton::dbRetry, TDialogButton::dbIgnore}, TDialogButton::dbRetry, std::nullopt},
    {{TDialogButton::dbHelp}, std::nullopt, std::nullopt},
    {{}, std::nullopt, std::nullopt},
};

}  // namespace SloDial3
