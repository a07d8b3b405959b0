#pragma once
// The scripted round: a card state query, a token registration, a confirmed
// card extension, a card write and a commit, played as a user would, each
// step checked against the virtual card and the card's NCARD rows.
#include <functional>
#include <string>

#include "card_calls.h"
#include "host_database.h"
#include "window_driver.h"

namespace host {

struct RoundParts {
    CardCalls &calls;
    HostDatabase &database;
    WindowDriver &driver;
    std::string cardPath;                                // the virtual card file
    std::string dateFormat;                              // the session's, for a second connection
    std::function<void(const std::string &)> report;     // one line, Windows-1250
    std::function<void(const CallOutcome &)> afterCall;  // shows a call's outcome in the host
};

// Plays the round; returns how many steps did not do what they should.
int PlayRound(const RoundParts &parts);

}  // namespace host
