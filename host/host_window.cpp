/*
 * Builds the main window from a table of controls and turns button clicks into card calls, commits
 * and rollbacks. A window message reaches Procedure, which finds the object through the window's
 * user data and passes it to OnMessage; a click goes on to OnButton, which parses the fields,
 * makes the call, logs its outcome and refreshes the views. Text is Windows-1250 inside the class
 * and is converted to and from wide characters in Field, SetField and Log. The counter calling_
 * covers the time a card call runs, during which further messages can arrive and the window must
 * stay open.
 */
#include "host_window.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "card_view.h"
#include "rtl/codepage.h"
#include "rtl/dateparse.h"
#include "rtl/strtoint.h"

namespace host {
namespace {

// The ids tie a control in the table to the code that reads, fills or handles it. They have to be
// unique and fit in 16 bits, since WM_COMMAND carries the id in the low word; labels share 0
// because nothing looks them up.
enum Id {
    kVessel = 101, kOwner, kTokensToAdd, kFrom, kTo, kCard, kTokenCount, kName,
    kStateButton = 201, kRegisterButton, kExtendButton, kWriteButton, kCommitButton, kRollbackButton, kRefreshButton,
    kLog = 301, kCardView, kRowView,
};

struct ControlDef {
    const wchar_t *windowClass;
    const wchar_t *text;
    DWORD style;
    int id;
    int x, y, width, height;
};

constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
// ES_READONLY stops typing only; the program can still set and append text. Without WS_TABSTOP,
// dialog-style tabbing passes the views by.
constexpr DWORD kView = WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

// The window's controls, in tab order; positions in pixels of the client area.
const ControlDef kControls[] = {
    {L"BUTTON", L"Card state query", kButton, kStateButton, 12, 12, 200, 25},
    {L"STATIC", L"Vessel no.", kLabel, 0, 12, 55, 100, 16},
    {L"EDIT", L"", kField, kVessel, 120, 52, 90, 22},
    {L"STATIC", L"Owner no.", kLabel, 0, 230, 55, 90, 16},
    {L"EDIT", L"", kField, kOwner, 330, 52, 90, 22},
    {L"STATIC", L"Tokens to add", kLabel, 0, 12, 85, 100, 16},
    {L"EDIT", L"", kField, kTokensToAdd, 120, 82, 90, 22},
    {L"BUTTON", L"Register tokens", kButton, kRegisterButton, 230, 81, 190, 25},
    {L"STATIC", L"Valid from", kLabel, 0, 12, 115, 100, 16},
    {L"EDIT", L"", kField, kFrom, 120, 112, 90, 22},
    {L"STATIC", L"Valid to", kLabel, 0, 230, 115, 90, 16},
    {L"EDIT", L"", kField, kTo, 330, 112, 90, 22},
    {L"STATIC", L"(dates as dd.mm.yyyy)", kLabel, 0, 12, 145, 200, 16},
    {L"BUTTON", L"Extend card", kButton, kExtendButton, 230, 141, 190, 25},
    {L"STATIC", L"Card no.", kLabel, 0, 12, 185, 100, 16},
    {L"EDIT", L"", kField, kCard, 120, 182, 90, 22},
    {L"STATIC", L"Token count", kLabel, 0, 230, 185, 90, 16},
    {L"EDIT", L"", kField, kTokenCount, 330, 182, 90, 22},
    {L"STATIC", L"Name", kLabel, 0, 12, 215, 100, 16},
    {L"EDIT", L"", kField, kName, 120, 212, 300, 22},
    {L"BUTTON", L"Write card", kButton, kWriteButton, 230, 241, 190, 25},
    {L"BUTTON", L"Commit", kButton, kCommitButton, 12, 281, 120, 25},
    {L"BUTTON", L"Rollback", kButton, kRollbackButton, 146, 281, 120, 25},
    {L"BUTTON", L"Refresh views", kButton, kRefreshButton, 280, 281, 140, 25},
    {L"STATIC", L"Virtual card", kLabel, 0, 450, 12, 420, 16},
    {L"EDIT", L"", kView, kCardView, 450, 30, 420, 110},
    {L"STATIC", L"NCARD row", kLabel, 0, 450, 150, 420, 16},
    {L"EDIT", L"", kView, kRowView, 450, 168, 420, 138},
    {L"STATIC", L"Log", kLabel, 0, 12, 318, 100, 16},
    {L"EDIT", L"", kView, kLog, 12, 336, 858, 260},
};

constexpr int32_t kDefaultVessel = 3104, kDefaultOwner = 5521, kDefaultTokensToAdd = 5;
constexpr wchar_t kClassName[] = L"PelvantoHostWindow";

// Line ends as an edit control shows them.
std::string WithCrLf(const std::string &text) {
    // Existing carriage returns are dropped before new ones are added, so "a\nb" and "a\r\nb" both
    // become "a\r\nb" and no line end is doubled.
    std::string out;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The fields' contents as the call needs them, and what is wrong with them:
// bad input is reported and the call is not made.
struct Input {
    // Problems are collected rather than thrown, so one click can report several bad fields.
    std::vector<std::string> problems;

    // The 0 returned for bad text looks just like a typed 0; only `problems` tells them apart, so
    // it has to be checked before the number is used.
    int32_t Number(const std::string &text, const char *label) {
        const std::optional<int32_t> number = rtl::StrToIntDecimal(text);
        if (!number) problems.push_back(std::string(label) + ": '" + text + "' is not a whole number");
        return number.value_or(0);
    }
    rtl::TDateTime Date(const std::string &text, const char *label) {
        try {
            return rtl::StrToDateFixed(text);
        } catch (const std::exception &) {
            problems.push_back(std::string(label) + ": '" + text + "' is not a date dd.mm.yyyy");
            return 0;
        }
    }
};

}  // namespace

HostWindow::HostWindow(CardCalls &calls, HostDatabase &database, std::string cardPath)
    : calls_(calls), database_(database), cardPath_(std::move(cardPath)) {
    // The static makes registration happen once per process, however many windows are created. A
    // failure is remembered too, and later constructions throw as well.
    static const ATOM registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        // Win32 accepts a system colour index plus one in place of a brush handle.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass);
    }();
    if (registered == 0) throw std::runtime_error("cannot register the host's window class");

    // This is the client area; AdjustWindowRect grows it by the frame and caption. The controls
    // reach 870 across (12 + 858) and 596 down (336 + 260), which leaves a margin of 14 at the
    // right and the bottom. A control placed further out needs a larger area here.
    RECT bounds{0, 0, 884, 610};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&bounds, style, FALSE);
    window_ = CreateWindowExW(0, kClassName, L"Pelvanto demo host", style, 20, 20, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        throw std::runtime_error("cannot create the host's window (error " + std::to_string(GetLastError()) + ")");
    }
    // The order counts: filling needs the controls, and Refresh reads the card number that
    // FillFromCard has put in its field.
    CreateControls();
    FillFromCard();
    Refresh();
}

HostWindow::~HostWindow() {
    if (window_ != nullptr && IsWindow(window_)) {
        // With the pointer cleared, Procedure hands the remaining messages to DefWindowProcW.
        // Otherwise DestroyWindow would call OnMessage on an object being destroyed, and
        // WM_DESTROY would post a quit message.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void HostWindow::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

void HostWindow::CreateControls() {
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (const ControlDef &def : kControls) {
        // For a child window the menu argument carries the control id, which GetDlgItem later
        // searches for.
        HWND control = CreateWindowExW(0, def.windowClass, def.text, WS_CHILD | WS_VISIBLE | def.style, def.x, def.y,
                                       def.width, def.height, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(def.id)),
                                       GetModuleHandleW(nullptr), nullptr);
        if (control == nullptr) throw std::runtime_error("cannot create the host's controls");
        SendMessageW(control, WM_SETFONT, font, FALSE);
    }
    // Zero asks for the largest limit an edit control supports, so that the growing log is not
    // held to the default one.
    SendDlgItemMessageW(window_, kLog, EM_SETLIMITTEXT, 0, 0);
}

std::string HostWindow::Field(int id) const {
    HWND control = GetDlgItem(window_, id);
    // The buffer has room for the terminator, which the second call's count leaves out: for "3104"
    // it is 5 long and is then cut back to 4.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return rtl::WideToCp1250(text);
}

void HostWindow::SetField(int id, const std::string &text) { SetDlgItemTextW(window_, id, rtl::Cp1250ToWide(text).c_str()); }

void HostWindow::Log(const std::string &line) {
    HWND log = GetDlgItem(window_, kLog);
    const int end = GetWindowTextLengthW(log);
    // Putting an empty selection at the end and replacing it appends the line without rewriting
    // the text already there. The FALSE keeps the change out of the undo buffer.
    SendMessageW(log, EM_SETSEL, end, end);
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(rtl::Cp1250ToWide(WithCrLf(line) + "\r\n").c_str()));
}

// Fills the fields in layers: first the built-in defaults, then the card's values, then those of
// its first row. An early return, an absent column or an error leaves what the layer before has
// set, so with no owner in the row the field keeps 5521.
void HostWindow::FillFromCard() {
    SetField(kVessel, std::to_string(kDefaultVessel));
    SetField(kOwner, std::to_string(kDefaultOwner));
    SetField(kTokensToAdd, std::to_string(kDefaultTokensToAdd));
    try {
        const Snapshot snapshot = TakeSnapshot(database_, cardPath_);
        if (!snapshot.card) return;
        SetField(kCard, std::to_string(snapshot.card->number));
        SetField(kTokenCount, std::to_string(snapshot.card->tokens));
        SetField(kFrom, snapshot.card->from);
        SetField(kTo, snapshot.card->to);
        if (snapshot.rows.empty()) return;
        const NcardRow &row = snapshot.rows.front();
        if (row.IdPlovila) SetField(kVessel, std::to_string(*row.IdPlovila));
        if (row.IdLastnika) SetField(kOwner, std::to_string(*row.IdLastnika));
        if (row.ImePriimek) SetField(kName, *row.ImePriimek);
    } catch (const std::exception &error) {
        Log(std::string("Cannot read the card's row: ") + error.what());
    }
}

void HostWindow::Refresh() {
    // The file is read outside the try, so the card view still shows its path and raw text when
    // the snapshot fails; the row view then holds the error message.
    const std::string file = ReadCardFile(cardPath_);
    std::string cardText = cardPath_ + "\n" + (file.empty() ? "(no card file)" : file);
    std::string rowsText;
    try {
        const std::optional<int32_t> typed = rtl::StrToIntDecimal(Field(kCard));
        const Snapshot snapshot = TakeSnapshot(database_, cardPath_, typed.value_or(0));
        cardText += '\n';
        cardText += CardText(snapshot);
        rowsText = RowsText(snapshot, true);
    } catch (const std::exception &error) {
        rowsText = std::string("Cannot read the row: ") + error.what();
    }
    SetField(kCardView, WithCrLf(cardText));
    SetField(kRowView, WithCrLf(rowsText));
}

void HostWindow::OnButton(int id) {
    if (id == kRefreshButton) {
        Refresh();
        return;
    }
    if (id == kCommitButton || id == kRollbackButton) {
        const bool commit = id == kCommitButton;
        try {
            commit ? database_.Commit() : database_.Rollback();
            Log(commit ? "Commit -> done" : "Rollback -> done");
        } catch (const std::exception &error) {
            Log(std::string(commit ? "Commit" : "Rollback") + " -> error: " + error.what());
        }
        Refresh();
        return;
    }

    Input input;
    const int32_t vessel = input.Number(Field(kVessel), "Vessel no.");
    const int32_t owner = input.Number(Field(kOwner), "Owner no.");
    std::optional<CallOutcome> outcome;
    // A counter, not a flag, because a click handled during a call enters OnButton again: the
    // count goes from 1 to 2 and back to 1, and the outer call still counts as under way. Done
    // lowers it on an early return or an exception too.
    ++calling_;
    struct Done {
        int &calling;
        ~Done() { --calling; }
    } done{calling_};
    switch (id) {
        case kStateButton:
            outcome = calls_.StanjeNaKartici();
            break;
        case kRegisterButton: {
            const int32_t tokens = input.Number(Field(kTokensToAdd), "Tokens to add");
            if (input.problems.empty()) outcome = calls_.PrijavaZetonov(vessel, owner, tokens);
            break;
        }
        case kExtendButton: {
            const rtl::TDateTime from = input.Date(Field(kFrom), "Valid from");
            const rtl::TDateTime to = input.Date(Field(kTo), "Valid to");
            if (input.problems.empty()) outcome = calls_.PodaljsanjeKartice(vessel, owner, from, to);
            break;
        }
        case kWriteButton: {
            const int32_t card = input.Number(Field(kCard), "Card no.");
            const int32_t tokens = input.Number(Field(kTokenCount), "Token count");
            const rtl::TDateTime from = input.Date(Field(kFrom), "Valid from");
            const rtl::TDateTime to = input.Date(Field(kTo), "Valid to");
            if (input.problems.empty()) {
                outcome = calls_.PisanjeNaKartico(card, tokens, from, to, vessel, owner, Field(kName));
            }
            break;
        }
        default:
            // An id without a card call ends here, with nothing logged and no refresh.
            return;
    }
    for (const std::string &problem : input.problems) Log(problem + "; nothing called");
    // The library refuses a card call made while another one waits.
    if (outcome) Log(outcome->Text() + (calling_ > 1 ? " (made while another card call was under way)" : ""));
    // Messages may have been handled during the call, so the window is tested before it is used
    // again.
    if (IsWindow(window_)) Refresh();
}

LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The `this` given to CreateWindowExW arrives with this message. The handle is stored here as
    // well, because OnMessage uses window_ for messages that come before CreateWindowExW has
    // returned.
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<HostWindow *>(create->lpCreateParams)->window_ = window;
    }
    auto *self = reinterpret_cast<HostWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Windows can send messages ahead of WM_NCCREATE, when no object is attached yet.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    // A C++ exception must not travel through the Windows code that called this procedure, so it
    // ends up in the log.
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (const std::exception &error) {
        self->Log(std::string("Error: ") + error.what());
    } catch (...) {
        self->Log("Error of an unknown kind");
    }
    return 0;
}

LRESULT HostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Edit fields send WM_COMMAND as well, for focus and text changes; the notification
            // code in the high word keeps those away from OnButton.
            if (HIWORD(wParam) == BN_CLICKED) {
                OnButton(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_CLOSE:
            // OnButton is still on the stack at this point and will use the window when its call
            // returns.
            if (calling_ > 0) {
                Log("A card call is under way; close the window once it has returned.");
                return 0;
            }
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace host
