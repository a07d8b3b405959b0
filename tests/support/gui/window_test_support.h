#pragma once
// Showing a form modally while a script plays the user on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "rtl/codepage.h"
#include "test_gui.h"
#include "vcl/application.h"
#include "vcl/forms.h"

// Rectangles compare and print in tests.
inline bool operator==(const RECT &a, const RECT &b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT &r, std::ostream *out) {
    *out << "(" << r.left << ", " << r.top << ") " << r.right - r.left << " x " << r.bottom - r.top;
}

namespace window_tests {

using Script = std::function<void(test_gui::User &, HWND form)>;

// The modal result. A script that fails, or leaves the form open, fails the
// test (and the form is closed, so the modal show returns).
inline int ShowWithUser(vcl::TForm &form, const Script &script) {
    const HWND window = form.Handle();
    test_gui::User user([&](test_gui::User &u) {
        u.WaitUntilShown(window);
        script(u, window);
        if (IsWindowVisible(window)) throw test_gui::Failure("the script left the form open");
    });
    const int result = form.ShowModal();
    EXPECT_EQ(user.Finish(), "");
    return result;
}

// The window text a user sees for a text of the library (Windows-1250).
inline std::wstring Shown(std::string_view cp1250) {
    const std::u16string wide = rtl::Cp1250ToUtf16(cp1250);
    return std::wstring(wide.begin(), wide.end());
}

inline std::string Cp1250(std::string_view utf8) { return rtl::Utf8ToCp1250(utf8); }

inline RECT Rect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Forms released by an earlier test go before this one starts.
class WindowTest : public testing::Test {
protected:
    void SetUp() override { vcl::Application().ProcessMessages(); }
};

}  // namespace window_tests
