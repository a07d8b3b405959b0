// The demo host's window, driven from outside as a user would drive it:
// messages posted to its buttons, texts put into and read from its fields.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host_folder.h"
#include "test_gui.h"
#include "vcl/window.h"
#include "virtual_card.h"

namespace {

// Differs from the round test's default card 4001, so the two share neither folder nor row; the
// expected texts below spell out 4004.
constexpr int32_t kCard = 4004;
constexpr DWORD kPatienceMs = 30000;

// A new text for a window of the host's process.
void SetText(HWND window, const wchar_t *text) {
    ASSERT_NE(window, nullptr);
    DWORD_PTR result = 0;
    // The timeout keeps a host that has stopped answering from blocking the test for good.
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &result);
}

// Travels through EnumWindows as its LPARAM: what to look for, and the window found, null until
// one matches.
struct Search {
    DWORD process;
    std::wstring caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM context) {
    auto *search = reinterpret_cast<Search *>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t caption[256] = L"";
    GetWindowTextW(window, caption, 256);
    if (process == search->process && IsWindowVisible(window) && search->caption == caption) {
        // FALSE ends the enumeration, so the first visible match is the one kept.
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The window appears some time after the process start or the click that causes it, so this looks
// every 50 ms, up to 600 times, and then returns null.
HWND WaitForTopLevel(DWORD process, const std::wstring &caption) {
    for (DWORD waited = 0; waited < kPatienceMs; waited += 50) {
        Search search{process, caption};
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        Sleep(50);
    }
    return nullptr;
}

RECT BoundsOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

bool IsEdit(HWND window) {
    wchar_t name[16] = L"";
    GetClassNameW(window, name, 16);
    return std::wstring(name) == L"Edit";
}

// The edit field that a label names: the nearest one to its right on its
// line, or, with `below`, the one right under it.
HWND FieldOf(HWND parent, const std::wstring &label, bool below = false) {
    HWND named = test_gui::FindChild(parent, label);
    if (named == nullptr) return nullptr;
    const RECT at = BoundsOf(named);
    HWND best = nullptr;
    LONG bestDistance = 1 << 30;
    for (HWND child : vcl::ChildWindows(parent)) {
        if (!IsEdit(child)) continue;
        const RECT r = BoundsOf(child);
        // Both rectangles are in screen coordinates. With a label at left 10, right 80, top 100,
        // an edit at left 90, top 97 fits (3 pixels off the line) at distance 10 and beats one at
        // left 200, whose distance is 120. Below a label, the left edges must be equal.
        const bool fits = below ? r.left == at.left && r.top >= at.bottom : std::abs(r.top - at.top) < 12 && r.left >= at.right;
        const LONG distance = below ? r.top - at.bottom : r.left - at.right;
        if (fits && distance < bestDistance) {
            best = child;
            bestDistance = distance;
        }
    }
    return best;
}

void Click(HWND control) {
    ASSERT_NE(control, nullptr);
    // Posted, not sent, so the test does not wait while the host handles the click and can act
    // during a card call.
    PostMessageW(control, BM_CLICK, 0, 0);
}

// Gives each test a new folder, row and host process. host_ is optional because the process can
// start only once the folder is ready; its destructor ends a host that TearDown could not close.
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = hosttest::PrepareHostFolder(kCard);
        host_.emplace(folder_, L"");
        window_ = WaitForTopLevel(host_->Id(), L"Pelvanto demo host");
        ASSERT_NE(window_, nullptr) << "the host window did not show";
        log_ = FieldOf(window_, L"Log", true);
        ASSERT_NE(log_, nullptr);
    }

    void TearDown() override {
        // Runs even when SetUp failed; without a window there is nothing to close.
        if (window_ == nullptr) return;
        PostMessageW(window_, WM_CLOSE, 0, 0);
        // Not zero, so a host that does not end in time also fails the exit code check.
        DWORD exitCode = 99;
        EXPECT_TRUE(host_->Wait(kPatienceMs, exitCode)) << "the host did not end when its window was closed";
        EXPECT_EQ(exitCode, 0u);
    }

    HWND Button(const wchar_t *caption) { return test_gui::FindChild(window_, caption); }

    // Waits until the log holds the line; returns where it stands in the log.
    std::optional<size_t> WaitForLogLine(const std::wstring &line) {
        for (DWORD waited = 0; waited < kPatienceMs; waited += 100) {
            // The added break lets the first line match like the others, and the break after the
            // line rules out a longer line that merely begins the same. The position found in this
            // text equals the line's start in the log itself, as the two added characters and the
            // two of the matched break cancel out.
            const std::wstring log = L"\r\n" + test_gui::Text(log_);
            const size_t at = log.find(L"\r\n" + line + L"\r\n");
            if (at != std::wstring::npos) return at;
            Sleep(100);
        }
        ADD_FAILURE() << "the log does not show: " << test_gui::Utf8(line) << "\nit shows:\n" << test_gui::Utf8(test_gui::Text(log_));
        return std::nullopt;
    }

    int32_t TokensOnCard() const {
        return tools::ParseVirtualCard(hosttest::ReadAll(folder_ / "VIRTUALNA_KARTICA.TXT")).tokens;
    }

    hosttest::fs::path folder_;
    std::optional<hosttest::HostProcess> host_;
    HWND window_ = nullptr;
    HWND log_ = nullptr;
};

TEST_F(HostWindowTest, ShowsTheCardAndItsRowAndRefusesBadInput) {
    const std::wstring cardView = test_gui::Text(FieldOf(window_, L"Virtual card", true));
    EXPECT_NE(cardView.find(L"card=4004\r\nfrom=01.02.2024\r\nto=31.01.2025\r\ntokens=12"), std::wstring::npos);
    const std::wstring rowView = test_gui::Text(FieldOf(window_, L"NCARD row", true));
    EXPECT_NE(rowView.find(L"STEVILO_ZETONOV=12\r\nID_PLOVILA=100\r\nID_LASTNIKA=200\r\n" + test_gui::Wide("IME_PRIIMEK='Marko Kovač'")),
              std::wstring::npos);
    EXPECT_EQ(test_gui::Text(FieldOf(window_, L"Card no.")), L"4004");  // filled from the card

    // Starts with digits, so a conversion that stops at the first other character would let it
    // through as 12.
    SetText(FieldOf(window_, L"Vessel no."), L"12a");
    Click(Button(L"Register tokens"));
    WaitForLogLine(L"Vessel no.: '12a' is not a whole number; nothing called");

    // The vessel number is made valid again, so that the date is the field refused next; its month
    // 13 does not exist.
    SetText(FieldOf(window_, L"Vessel no."), L"100");
    SetText(FieldOf(window_, L"Valid to"), L"31.13.2025");
    Click(Button(L"Extend card"));
    WaitForLogLine(L"Valid to: '31.13.2025' is not a date dd.mm.yyyy; nothing called");
    EXPECT_EQ(TokensOnCard(), hosttest::kTokens);
}

TEST_F(HostWindowTest, StaysUsableWhileACardCallWaitsForItsTools) {
    Click(Button(L"Card state query"));
    Sleep(1000);  // the library now waits for its first card tool
    Click(Button(L"Register tokens"));
    const std::optional<size_t> refused = WaitForLogLine(
        L"PrijavaZetonov(session, vessel 100, owner 200, tokens to add 5) -> false (made while another card call "
        L"was under way)");
    // Closing is asked for while the first call is still out; the host has to log a refusal and
    // stay open.
    PostMessageW(window_, WM_CLOSE, 0, 0);
    WaitForLogLine(L"A card call is under way; close the window once it has returned.");

    HWND state = WaitForTopLevel(host_->Id(), L"STANJE NA KARTICI 4004");
    ASSERT_NE(state, nullptr) << "no card state window";
    HWND close = test_gui::FindChild(state, L"ZAPRI");
    ASSERT_NE(close, nullptr);
    // A press and a release at the same point, given in the control's own client coordinates.
    PostMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // The call has to be over before TearDown, whose WM_CLOSE would otherwise be refused as well.
    const std::optional<size_t> done = WaitForLogLine(L"StanjeNaKartici(session) -> done");
    // Both positions must exist before they are compared. The refusal standing earlier in the log
    // shows that the second call was answered while the first was under way, not queued behind it.
    ASSERT_TRUE(refused && done);
    EXPECT_LT(*refused, *done);
    EXPECT_EQ(TokensOnCard(), hosttest::kTokens);  // the refused registration changed nothing
}

}  // namespace
