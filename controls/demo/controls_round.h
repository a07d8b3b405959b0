#pragma once
// The scripted round of PelvantoControls.exe: keys, the pop-up calendar and
// the dialogs on the upper (four-digit) date edit, played from outside as a
// user would, each step checked against what the window shows afterwards.
// It expects the system's date separator "." and the day first.
#include <functional>
#include <string>

#include "controls_driver.h"

namespace controlsdrive {

struct RoundParts {
    Driver &driver;
    std::wstring pictures;                                // the folder of the pictures
    std::function<void(const std::string &)> report;      // one line, UTF-8
};

// Plays the round; returns how many steps did not do what they should.
int PlayControlsRound(const RoundParts &parts);

}  // namespace controlsdrive
