/*
 * Holds the message dialog's constant data as parallel arrays indexed by the enum values, so the
 * entries must keep the order of the enums.
 */
#include "controls/SloDial3Tables.h"

namespace SloDial3 {

const std::array<const char *, kDialogTypeCount> DialogCaptions{"Opozorilo", "Napaka", "Informacija", "Potrditev", ""};

// IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION, none.
const std::array<uint16_t, kDialogTypeCount> DialogIcons{32515, 32513, 32516, 32514, 0};

const std::array<const char *, kDialogButtonCount> ButtonNames{"Yes",   "No",    "OK",     "Cancel", "Abort",
                                                               "Retry", "Ignore", "All", "Help"};

// \xE8 is č in Windows-1250. A hex escape swallows any hex digits that follow, so the next letter
// must not be one.
const std::array<const char *, kDialogButtonCount> ButtonCaptions{
    "&Da", "&Ne", "&V redu", "&Prekli\xE8i", "P&rekini", "P&onovi", "Pr&ezri", "&Vse", "Po&mo\xE8"};

const std::array<int32_t, kDialogButtonCount> ButtonResults{6, 7, 1, 2, 3, 4, 5, 8, 0};

}  // namespace SloDial3
