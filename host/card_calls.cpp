/*
 * Calls the library's four card functions and turns each call into a CallOutcome that prints as
 * one line. A CardCalls method first writes the call's description with its arguments, then has
 * Run make the call, so the description is there even when the library raises an error. Run moves
 * such an error into the outcome, and the caller gets it as data.
 */
#include "card_calls.h"

#include "library_error.h"
#include "rtl/format.h"

namespace host {
namespace {

std::string DateText(rtl::TDateTime date) { return rtl::FormatDateTime("dd.mm.yyyy", date); }

// Runs `call`, which stores the library's result itself. The lambda given
// holds only references, so that nothing is skipped when the library raises.
template <class Call>
void Run(CallOutcome &outcome, Call &&call) {
    const LibraryError error = CatchLibraryError(call);
    // A raise skips the assignment inside the lambda; result is cleared all the same, so an
    // outcome with an error carries no answer.
    if (error.raised) {
        outcome.raised = true;
        outcome.error = error.message;
        outcome.result.reset();
    }
}

}  // namespace

// raised is tested first because result is empty after an error too; an empty result without an
// error belongs to a call that gives no answer.
std::string CallOutcome::Text() const {
    if (raised) return call + " -> error: " + error;
    if (!result) return call + " -> done";
    return call + (*result ? " -> true" : " -> false");
}

CallOutcome CardCalls::StanjeNaKartici() {
    CallOutcome outcome{"StanjeNaKartici(session)"};
    Run(outcome, [&] { library_.StanjeNaKartici(&session_); });
    return outcome;
}

CallOutcome CardCalls::PrijavaZetonov(int32_t vessel, int32_t owner, int32_t tokens) {
    CallOutcome outcome{"PrijavaZetonov(session, vessel " + std::to_string(vessel) + ", owner " +
                        std::to_string(owner) + ", tokens to add " + std::to_string(tokens) + ")"};
    Run(outcome, [&] { outcome.result = library_.PrijavaZetonov(&session_, vessel, owner, tokens, 0) != 0; });
    return outcome;
}

CallOutcome CardCalls::PodaljsanjeKartice(int32_t vessel, int32_t owner, rtl::TDateTime from, rtl::TDateTime to) {
    CallOutcome outcome{"PodaljsanjeKartice(session, vessel " + std::to_string(vessel) + ", owner " +
                        std::to_string(owner) + ", from " + DateText(from) + ", to " + DateText(to) + ")"};
    Run(outcome, [&] { outcome.result = library_.PodaljsanjeKartice(&session_, vessel, owner, from, to, 0) != 0; });
    return outcome;
}

CallOutcome CardCalls::PisanjeNaKartico(int32_t card, int32_t tokens, rtl::TDateTime from, rtl::TDateTime to,
                                        int32_t vessel, int32_t owner, const std::string &name) {
    CallOutcome outcome{"PisanjeNaKartico(session, card " + std::to_string(card) + ", tokens " +
                        std::to_string(tokens) + ", from " + DateText(from) + ", to " + DateText(to) + ", vessel " +
                        std::to_string(vessel) + ", owner " + std::to_string(owner) + ", name '" + name + "')"};
    // The pointer is taken out here so that the lambda makes no string of its own; it stays valid
    // because name outlives the call.
    const char *text = name.c_str();
    Run(outcome, [&] {
        outcome.result = library_.PisanjeNaKartico(&session_, card, tokens, from, to, vessel, owner, text, 0) != 0;
    });
    return outcome;
}

}  // namespace host
