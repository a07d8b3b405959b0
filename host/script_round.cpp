/*
 * Plays five numbered steps on one card and counts those that fail. Play takes a snapshot, tells
 * the driver which windows to answer, makes the call, collects the windows seen and takes a second
 * snapshot; the step's expectAfter turns the first snapshot into what the second should be. Order
 * matters: the extension and the write use the number and dates of the card read in step 1, and
 * the commit comes after the writes it makes lasting. Problems are reported as FAILED lines and
 * the round goes on, unless step 1 yields no card.
 */
#include "script_round.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "card_view.h"
#include "rtl/codepage.h"
#include "rtl/dateparse.h"
#include "rtl/format.h"

namespace host {
namespace {

// What the round enters, as a user at the counter would.
constexpr int32_t kVessel = 3104, kOwner = 5521;
constexpr int32_t kTokensToAdd = 5;
constexpr int32_t kWriteVessel = 3105, kWriteOwner = 5522, kWriteTokens = 30;
// The literal is split because a hex escape takes in all hex digits that follow, and the "a" of
// "agar" is one.
const std::string kWriteName = "Ana \x8E" "agar";  // Ana Žagar

std::string DateText(rtl::TDateTime date) { return rtl::FormatDateTime("dd.mm.yyyy", date); }

// Keeps the day within the target month: 29.02.2024 becomes 28.02.2025, while 15.06.2024 simply
// becomes 15.06.2025.
rtl::TDateTime YearLater(rtl::TDateTime date) {
    const rtl::DateParts d = rtl::DecodeDate(date);
    return rtl::EncodeDate(d.year + 1, d.month, std::min(d.day, rtl::DaysInMonth(d.year + 1, d.month)));
}

// One scripted action with its expectations. The windows must be listed in the order in which they
// appear, as the driver compares a new window with the next entry alone.
struct Step {
    std::string title;
    std::string tag;  // names the step's pictures
    std::vector<Expected> windows;
    std::function<CallOutcome()> call;
    std::optional<bool> result;                                   // none: the call returns nothing
    std::function<Snapshot(const Snapshot &before)> expectAfter;  // what the card and rows become
};

class Round {
public:
    explicit Round(const RoundParts &parts) : parts_(parts) {}

    int failures = 0;

    // Returns the snapshot after the step, or none when it could not be taken.
    std::optional<Snapshot> Play(int number, const Step &step) {
        Say("-- " + std::to_string(number) + ". " + step.title);
        // The expected state is derived from this snapshot, so without it the call is not made at
        // all.
        const std::optional<Snapshot> before = Take("before");
        if (!before) return Failed({"could not read the card and its row before the step"});

        // The plan must be in place before the call, since the driver answers the windows on its
        // own thread while the call runs. Finish comes after it, to wait for the last window's
        // record.
        parts_.driver.Expect(step.windows, step.tag);
        const CallOutcome outcome = step.call();
        std::size_t missing = 0;
        const std::vector<SeenWindow> seen = parts_.driver.Finish(missing);
        if (parts_.afterCall) parts_.afterCall(outcome);

        Say("   call:   " + outcome.call);
        for (const SeenWindow &window : seen) Say("   window: " + Describe(window));
        Say("   result: " + ResultText(outcome));
        const std::optional<Snapshot> after = Take("after");

        std::vector<std::string> problems;
        if (outcome.raised) problems.push_back("the library raised an error: " + outcome.error);
        // Both sides are optionals: a call that returns nothing matches only an empty expectation,
        // so false and no result count as different.
        if (!outcome.raised && outcome.result != step.result) problems.push_back("the result should be " + Bool(step.result));
        if (missing > 0) problems.push_back(std::to_string(missing) + " expected window(s) did not show");
        for (const SeenWindow &window : seen) {
            if (!window.expected) problems.push_back("a window came that should not have: " + window.caption);
            if (!window.closed) problems.push_back("the window did not close: " + window.caption);
        }
        if (!after) {
            problems.push_back("could not read the card and its row after the step");
            Verdict(problems);
            return std::nullopt;
        }
        // The expectation starts from the state just before this step, so a wrong result of an
        // earlier step is not reported again here.
        const Snapshot expected = step.expectAfter(*before);
        for (std::string &difference : Differences(expected, *after)) problems.push_back(std::move(difference));
        // Searching from the back picks the last state window of the step. Its texts are held
        // against the expected snapshot, not the one read back, so a window that shows wrong data
        // is noticed even when the card itself is right.
        const auto state = std::find_if(seen.rbegin(), seen.rend(),
                                        [](const SeenWindow &w) { return w.kind == WindowKind::State; });
        if (state != seen.rend()) {
            for (const std::string &text : StateWindowTexts(expected)) {
                // A text may be the caption or a whole child text; a partial match does not count.
                if (text != state->caption && std::find(state->texts.begin(), state->texts.end(), text) ==
                                                  state->texts.end()) {
                    problems.push_back("the card state window does not show '" + text + "'");
                }
            }
        }
        Verdict(problems);
        return after;
    }

    void Commit(int number) {
        Say("-- " + std::to_string(number) + ". commit");
        std::vector<std::string> problems;
        try {
            parts_.database.Commit();
            Say("   call:   Commit on the host's connection");
            Say("   result: done");
            if (parts_.afterCall) parts_.afterCall(CallOutcome{"Commit", std::nullopt});
            const std::optional<Snapshot> mine = Take("after (host's connection)");
            // The host's own connection sees its changes even before they are committed. A fresh
            // connection does not share that transaction, so equal rows there show that the commit
            // took effect.
            HostDatabase other(ConnectionText(), parts_.dateFormat);
            const Snapshot theirs = TakeSnapshot(other, parts_.cardPath);
            Say("   after (a second connection): " + RowsText(theirs));
            if (!mine) {
                problems.push_back("could not read the rows after the commit");
            } else if (mine->rows != theirs.rows) {
                problems.push_back("a second connection does not see the committed rows");
            }
        } catch (const std::exception &error) {
            problems.push_back(std::string("the commit failed: ") + error.what());
        }
        Verdict(problems);
    }

private:
    void Say(const std::string &line) const { parts_.report(line); }

    static std::string Bool(std::optional<bool> value) {
        if (!value) return "nothing";
        return *value ? "true" : "false";
    }

    static std::string ResultText(const CallOutcome &outcome) {
        if (outcome.raised) return "error: " + outcome.error;
        // The outcome's empty result is worded differently from Bool's "nothing", which serves for
        // the expected value.
        return outcome.result ? Bool(outcome.result) : "returned, no result";
    }

    static std::string Describe(const SeenWindow &window) {
        std::string text = "\"" + window.caption + "\" [" + KindName(window.kind) + "] shows";
        for (const std::string &shown : window.texts) text += " | " + shown;
        text += "; " + window.answer;
        if (!window.picture.empty()) {
            text += "; picture " + rtl::WideToCp1250(window.picture);
        } else {
            text += "; no picture";
        }
        return text;
    }

    std::optional<Snapshot> Take(const std::string &when) const {
        // A failed read is reported and becomes an empty optional, so the callers decide whether
        // the step can go on. A card that does not read can still come back as a snapshot, with
        // its card empty.
        try {
            Snapshot snapshot = TakeSnapshot(parts_.database, parts_.cardPath);
            Say("   " + when + ": " + CardText(snapshot));
            std::string rows = RowsText(snapshot);
            // Splits the rows into report lines. For "a\nb" the first end is 1 and the next start
            // 2; then find returns npos, which min cuts to 3, and start becomes 4 and ends the
            // loop.
            for (size_t start = 0; start <= rows.size();) {
                const size_t end = std::min(rows.find('\n', start), rows.size());
                Say("      " + rows.substr(start, end - start));
                start = end + 1;
            }
            return snapshot;
        } catch (const std::exception &error) {
            Say("   " + when + ": " + error.what());
            return std::nullopt;
        }
    }

    std::optional<Snapshot> Failed(const std::vector<std::string> &problems) {
        Verdict(problems);
        return std::nullopt;
    }

    void Verdict(const std::vector<std::string> &problems) {
        if (problems.empty()) {
            Say("   ok");
            return;
        }
        // Counts the step once, however many problems it has.
        ++failures;
        for (const std::string &problem : problems) Say("   FAILED: " + problem);
    }

    // A reference, so the RoundParts passed in must outlive the Round.
    const RoundParts &parts_;
};

}  // namespace

int PlayRound(const RoundParts &parts) {
    Round round(parts);
    CardCalls &calls = parts.calls;
    // A query must leave the card and the rows as they were.
    const auto same = [](const Snapshot &before) { return before; };

    const std::optional<Snapshot> start = round.Play(
        1, {"card state query", "stanje", {{WindowKind::State, Answer::ClickZapriPanel}},
            [&] { return calls.StanjeNaKartici(); }, std::nullopt, same});
    // The later steps take their number and dates from this card, so they cannot be played without
    // it.
    if (!start || !start->card) {
        parts.report("The card does not read; the round stops here.");
        return round.failures + 1;
    }
    // A copy of the card as it was at the start; later steps change the real card but not this
    // one.
    const tools::VirtualCard card = *start->card;

    round.Play(2, {"token registration", "prijava", {{WindowKind::State, Answer::PressEscape}},
                   [&] { return calls.PrijavaZetonov(kVessel, kOwner, kTokensToAdd); }, true,
                   [&](const Snapshot &before) {
                       // The registration adds to the count, while AfterWrite expects the new
                       // total: 12 tokens before and 5 added give 17. The empty name leaves the
                       // name in the rows alone. value_or returns a temporary, which the reference
                       // keeps alive.
                       const tools::VirtualCard &now = before.card.value_or(card);
                       return AfterWrite(before, {now.number, now.tokens + kTokensToAdd, now.from, now.to, kVessel,
                                                  kOwner, ""});
                   }});

    // A year more, from the day the card is valid from now.
    const rtl::TDateTime from = rtl::StrToDateFixed(card.from);
    // Only the end date moves, by a year from the one read in step 1; the write in step 4 uses the
    // same two dates again.
    const rtl::TDateTime to = YearLater(rtl::StrToDateFixed(card.to));
    round.Play(3, {"card extension, confirmed", "podaljsanje",
                   {{WindowKind::Extension, Answer::ClickPotrdi}, {WindowKind::State, Answer::ClickZapriPanel}},
                   [&] { return calls.PodaljsanjeKartice(kVessel, kOwner, from, to); }, true,
                   [&](const Snapshot &before) {
                       // A count of 0 and an empty name tell AfterWrite to keep what is there, so
                       // the tokens registered in step 2 must survive the extension.
                       return AfterWrite(before, {card.number, 0, DateText(from), DateText(to), kVessel, kOwner, ""});
                   }});

    // The empty window list means that a window of any kind is a problem here. Unlike the
    // registration, the 30 tokens replace the count instead of adding to it.
    round.Play(4, {"card write", "pisanje", {},
                   [&] {
                       return calls.PisanjeNaKartico(card.number, kWriteTokens, from, to, kWriteVessel, kWriteOwner,
                                                     kWriteName);
                   },
                   true,
                   [&](const Snapshot &before) {
                       return AfterWrite(before, {card.number, kWriteTokens, DateText(from), DateText(to),
                                                  kWriteVessel, kWriteOwner, kWriteName});
                   }});

    round.Commit(5);
    parts.report(round.failures == 0 ? "The round did what it should."
                                     : std::to_string(round.failures) + " step(s) did not do what they should.");
    return round.failures;
}

}  // namespace host
