// Screenshots of the three windows, for looking at them against their
// layouts, and the colours a user sees.
#include "fPodaljsa.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "uStanje.h"
#include "window_test_support.h"
#include "zetoni.h"

namespace window_tests {
namespace {

using test_gui::User;

// There is no shared form, because the tests show windows of different types.
class ScreenshotTest : public WindowTest {};

// The user's regional setting, "sl-SI" for one: the date fields look different under each.
std::string LocaleName() {
    // The length includes the closing null, and the zeroed buffer reads as an empty name if the
    // call fails.
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    return test_gui::Utf8(name);
}

TEST_F(ScreenshotTest, CardState) {
    auto form = vcl::CreateForm<uStanje::TfStanje>();
    form->SetCaption("STANJE NA KARTICI 123");
    form->lblSteviloZetonov.SetCaption("12");
    form->lblDatumOd.SetCaption("01.01.2026");
    form->lblDatumDo.SetCaption("31.12.2026");
    // A long name with letters outside ASCII shows in the picture whether it fits and whether its
    // letters come out right.
    form->lblIme.SetCaption(Cp1250("Jože Čebašek Šmarješki, Zgornje Gorje"));
    // Black is neither of the expected colours, so a pixel that was never read fails the test.
    COLORREF window = 0, panel = 0;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND handle) {
                               test_gui::SaveScreenshot(handle, "TfStanje");
                               // The pixels are read while the window is shown, before Escape
                               // closes it.
                               window = test_gui::PixelAt(handle, {4, 4});
                               panel = test_gui::PixelAt(form->Panel3.Handle(), {4, 4});
                               // Escape closes this window with 1, not with 2 as a cancel button
                               // does on the other forms.
                               u.KeyToFocus(VK_ESCAPE);
                           }),
              1);
    // A COLORREF keeps blue in its third byte, so this is 0x00800000.
    EXPECT_EQ(window, RGB(0, 0, 0x80));  // navy
    EXPECT_EQ(panel, RGB(0, 0, 0xFF));   // blue
}

TEST_F(ScreenshotTest, CardStateAsDesigned) {
    // No caption is set here, so the picture shows the texts stored with the form.
    auto form = vcl::CreateForm<uStanje::TfStanje>();
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND handle) {
                               test_gui::SaveScreenshot(handle, "TfStanje-design");
                               u.KeyToFocus(VK_ESCAPE);
                           }),
              1);
}

TEST_F(ScreenshotTest, CardExtension) {
    auto form = vcl::CreateForm<kartice::TfPodaljsa>();
    const rtl::TDateTime from = rtl::EncodeDate(2026, 1, 1), to = rtl::EncodeDate(2026, 12, 31);
    // Fixed dates, so that pictures taken on different days can be compared.
    form->eDatumOd.SetDate(from);
    form->eDatumOd.SetText(rtl::DateToStr(from));
    form->eDatumDo.SetDate(to);
    form->eDatumDo.SetText(rtl::DateToStr(to));
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND handle) {
                               // The locale in the name, as in "TfPodaljsa-sl-SI", keeps pictures
                               // made under different settings from overwriting each other.
                               test_gui::SaveScreenshot(handle, "TfPodaljsa-" + LocaleName());
                               // Escape does not close this window, so the script clicks btnZapri,
                               // which gives 2.
                               u.ClickCentre(form->btnZapri.Handle());
                           }),
              2);
}

TEST_F(ScreenshotTest, StoredTokenRegistration) {
    auto form = zetoni::BuildStoredForm();
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND handle) {
                               test_gui::SaveScreenshot(handle, "TfZetoni");
                               // Closing from outside needs no button of the form and gives 2.
                               PostMessageW(handle, WM_CLOSE, 0, 0);
                               u.Settle();
                           }),
              2);
}

}  // namespace
}  // namespace window_tests
