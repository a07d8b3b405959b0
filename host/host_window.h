#pragma once
// The host's main window: fields for the calls' arguments, a button for each
// card call and for Commit and Rollback, a log of what each call returned and
// views of the virtual card and of the card's NCARD row.
#include <string>

#include <windows.h>

#include "card_calls.h"
#include "host_database.h"

namespace host {

class HostWindow {
public:
    // Creates the window, hidden; raises std::runtime_error when that fails.
    // All three outlive the window.
    HostWindow(CardCalls &calls, HostDatabase &database, std::string cardPath);
    ~HostWindow();
    HostWindow(const HostWindow &) = delete;
    HostWindow &operator=(const HostWindow &) = delete;

    HWND Handle() const { return window_; }
    void Show();

    void Log(const std::string &line);  // Windows-1250
    void Refresh();                     // the views of the card and its row

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void OnButton(int id);
    void FillFromCard();
    std::string Field(int id) const;
    void SetField(int id, const std::string &text);

    CardCalls &calls_;
    HostDatabase &database_;
    std::string cardPath_;
    HWND window_ = nullptr;
    int calling_ = 0;  // card calls under way, nested ones included
};

}  // namespace host
