#pragma once
// A user at the library's windows while a call runs on the test's thread:
// every message box, card state window and card extension window that the
// call shows is read, noted as one line and closed as a user would close it
// (OK, "ZAPRI", "Potrdi" or "Zapri"). A window nobody expected is noted too
// and closed, so that a call never hangs on it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dlltest {

// What the user does in the card extension window.
enum class AtExtension {
    Close,                // "Zapri"
    Confirm,              // "Potrdi" with the fields as they came
    EmptyFromAndConfirm,  // Delete in the valid-from field, then "Potrdi"
};

struct UserPlan {
    AtExtension extension = AtExtension::Close;
    // Not empty: each window is saved as a screenshot <screenshots>-<n> first.
    std::string screenshots;
    // How long the user looks at each window before answering it.
    int dwellMs = 0;
};

// What the user saw, in order, one line per window. The texts are UTF-8.
struct Shown {
    std::vector<std::string> lines;
    std::string failure;  // what the user could not do; empty when all went well
};

// Runs call on this thread while the user plays the plan on a thread of its
// own, until call has returned.
Shown WhileUserWatches(const std::function<void()> &call, const UserPlan &plan);

// The lines of Shown: a message box's text; the card state window of a card
// with the holder's name, token count and the two date texts; the card
// extension window with its two date fields as they opened.
std::string MessageShown(std::string_view text);
std::string StateShown(int32_t card, std::string_view name, int32_t tokens, std::string_view from,
                       std::string_view to);
std::string ExtensionShown(std::string_view from, std::string_view to);

}  // namespace dlltest
