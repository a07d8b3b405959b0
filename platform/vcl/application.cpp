/*
 * Keeps the application's list of forms, runs the message loops over the pump and answers for the
 * title, the executable's path and help. Run leaves its loop when the main form is no longer
 * visible or the pump reports a quit or a failure, while ProcessMessages only drains what is
 * waiting. The application and screen objects are created at their first use.
 */
#include "vcl/application.h"

#include <windows.h>

#include <utility>

#include "rtl/codepage.h"
#include "vcl/forms.h"
#include "vcl/message_pump.h"

namespace vcl {

TApplication::~TApplication() {
    while (!forms_.empty()) delete forms_.back();  // each destructor takes itself off the list
}

void TApplication::Disown(TForm *form) noexcept { std::erase(forms_, form); }

std::string TApplication::ExeName() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer's size means the path was cut off, so the buffer doubles
        // and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            return rtl::WideToCp1250(path);
        }
        path.resize(path.size() * 2);
    }
}

void TApplication::ProcessMessages() {
    if (const std::optional<int> quit = PumpWaiting()) PostQuitMessage(*quit);
}

int TApplication::Run(TForm &mainForm) {
    mainForm.Show();
    while (mainForm.Visible()) {
        int quitCode = 0;
        switch (PumpNext(quitCode)) {
            case Pumped::Handled:
                break;
            case Pumped::Quit:
                return quitCode;
            case Pumped::Failed:
                return 1;
        }
    }
    return 0;
}

std::string TApplication::Title() const {
    if (titleSet_) return title_;
    std::string name = ExeName();
    // When no separator is found, npos + 1 wraps to 0 and nothing is erased. "C:\App\Prog.exe"
    // becomes "Prog.exe", then "Prog".
    name.erase(0, name.find_last_of("\\/:") + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void TApplication::SetTitle(std::string title) {
    title_ = std::move(title);
    // A flag of its own, so that a title set to empty text stays empty and does not fall back to
    // the executable's name.
    titleSet_ = true;
}

bool TApplication::HelpContext(int32_t context) {
    if (OnHelp && OnHelp(context)) return true;
    if (HelpFile.empty()) return false;
    return WinHelpW(GetActiveWindow(), rtl::Cp1250ToWide(HelpFile).c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(context)) != 0;
}

TApplication &Application() {
    static TApplication application;
    return application;
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

TScreen &Screen() {
    static TScreen screen;
    return screen;
}

}  // namespace vcl
