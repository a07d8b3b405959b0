// The card extension window TfPodaljsa and its date fields.
#include "fPodaljsa.h"

#include "rtl/datetime.h"
#include "rtl/format.h"
#include "window_test_support.h"

namespace window_tests {
namespace {

using test_gui::User;

// The form is new for each test, with its date fields empty as stored.
class PodaljsaTest : public WindowTest {
protected:
    vcl::FormPtr<kartice::TfPodaljsa> form = vcl::CreateForm<kartice::TfPodaljsa>();

    // As the extension road fills them: the date, then its text.
    void Fill(rtl::TDateTime from, rtl::TDateTime to) {
        // The order matters: SetText also sets the field's date, as a text that is no date empties
        // it, so the text written last decides. DateToStr writes no time, so a time of day in the
        // date is lost here.
        form->eDatumOd.SetDate(from);
        form->eDatumOd.SetText(rtl::DateToStr(from));
        form->eDatumDo.SetDate(to);
        form->eDatumDo.SetText(rtl::DateToStr(to));
    }
};

TEST_F(PodaljsaTest, FocusStartsInTheFromDateAndTabsInTheStoredOrder) {
    std::vector<HWND> focus;
    // The script records six windows: the focus at the start, after each of four Tabs, and after
    // one Shift+Tab.
    const int result = ShowWithUser(*form, [&](User &u, HWND) {
        focus.push_back(u.Focus());
        // Four Tabs go through eDatumDo, btnPotrdi and btnZapri and wrap around to eDatumOd.
        for (int i = 0; i < 4; ++i) {
            u.KeyToFocus(VK_TAB);
            focus.push_back(u.Focus());
        }
        // Backwards from the first field the focus wraps to the last one, btnZapri.
        u.KeyToFocus(VK_TAB, test_gui::kShift);
        focus.push_back(u.Focus());
        u.ClickCentre(form->btnZapri.Handle());
    });
    EXPECT_EQ(result, 2);
    const std::vector<HWND> expected = {form->eDatumOd.Handle(), form->eDatumDo.Handle(), form->btnPotrdi.Handle(),
                                        form->btnZapri.Handle(), form->eDatumOd.Handle(), form->btnZapri.Handle()};
    EXPECT_EQ(focus, expected);
}

TEST_F(PodaljsaTest, ButtonsGiveTheirResults) {
    // The same form is shown again on the next line, so its result has to start afresh with each
    // show.
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND) { u.ClickCentre(form->btnPotrdi.Handle()); }), 1);
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND) { u.ClickCentre(form->btnZapri.Handle()); }), 2);
}

TEST_F(PodaljsaTest, EscapeDoesNotCloseIt) {
    bool stayed = false;
    const int result = ShowWithUser(*form, [&](User &u, HWND window) {
        // Escape is tried in three ways: to the focused control, the same with Shift, and to the
        // form's own window.
        u.KeyToFocus(VK_ESCAPE);
        u.KeyToFocus(VK_ESCAPE, test_gui::kShift);
        u.Key(window, VK_ESCAPE);
        // This is the check that counts. An Escape that closed the window could also give 2, the
        // result of btnZapri, so the result alone would not show the difference.
        stayed = IsWindowVisible(window) != FALSE;
        u.ClickCentre(form->btnZapri.Handle());
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, 2);
}

// One key press after a number of Tabs. By the tab order 0 is eDatumOd, 1 eDatumDo, 2 btnPotrdi
// and 3 btnZapri.
struct PressCase {
    int tabs;        // from eDatumOd
    UINT key;
    int result;      // 0: the window stays open
};

// Takes the form from PodaljsaTest and adds the parameter.
class PodaljsaPressTest : public PodaljsaTest, public testing::WithParamInterface<PressCase> {};

TEST_P(PodaljsaPressTest, EnterAndSpacePressOnlyTheFocusedButton) {
    const PressCase press = GetParam();
    bool open = false;
    const int result = ShowWithUser(*form, [&](User &u, HWND window) {
        for (int i = 0; i < press.tabs; ++i) u.KeyToFocus(VK_TAB);
        u.KeyToFocus(press.key);
        // Read right after the key, before the script closes the window itself.
        open = IsWindowVisible(window) != FALSE;
        // When the key pressed no button, nothing else would end the modal show, so the script
        // closes the window.
        if (open) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            u.Settle();
        }
    });
    // An open window was closed by WM_CLOSE, so its result says nothing about the key and is not
    // compared.
    if (press.result == 0) {
        EXPECT_TRUE(open);
    } else {
        EXPECT_FALSE(open);
        EXPECT_EQ(result, press.result);
    }
}

// Enter in either date field and Space in the first one leave the window open, so there is no
// default button. For example, two Tabs and Enter press btnPotrdi and give 1; three Tabs and Space
// press btnZapri and give 2.
INSTANTIATE_TEST_SUITE_P(Keys, PodaljsaPressTest,
                         testing::Values(PressCase{0, VK_RETURN, 0}, PressCase{0, VK_SPACE, 0},
                                         PressCase{1, VK_RETURN, 0}, PressCase{2, VK_RETURN, 1},
                                         PressCase{2, VK_SPACE, 1}, PressCase{3, VK_RETURN, 2},
                                         PressCase{3, VK_SPACE, 2}));

TEST_F(PodaljsaTest, TheDateFieldsGiveBackTheirTexts) {
    // The fraction of a TDateTime is the time of day, so 0.75 is 18:00; it must not show up in the
    // field's text.
    const rtl::TDateTime from = rtl::EncodeDate(2026, 3, 1) + 0.75, to = rtl::EncodeDate(2027, 2, 28);
    Fill(from, to);
    std::wstring shownFrom, shownTo;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND) {
                               // The texts of the windows are read while the form is shown, to be
                               // compared afterwards with what Text gives.
                               shownFrom = test_gui::Text(form->eDatumOd.Handle());
                               shownTo = test_gui::Text(form->eDatumDo.Handle());
                               u.ClickCentre(form->btnPotrdi.Handle());
                           }),
              1);
    // The picker shows each date as the settings write it, without the time.
    EXPECT_EQ(form->eDatumOd.Text(), rtl::DateToStr(rtl::EncodeDate(2026, 3, 1)));
    // This date has no time, so its text comes back as it was set.
    EXPECT_EQ(form->eDatumDo.Text(), rtl::DateToStr(to));
    // What the user sees and what the program reads must be the same text, apart from the
    // encoding.
    EXPECT_EQ(shownFrom, Shown(form->eDatumOd.Text()));
    EXPECT_EQ(shownTo, Shown(form->eDatumDo.Text()));
}

TEST_F(PodaljsaTest, AnEmptiedFieldGivesAnEmptyTextUntilADigitStartsItAgain) {
    // Delete empties the from date, Backspace the to date; a digit typed
    // into the emptied to date starts it from today.
    Fill(rtl::EncodeDate(2026, 3, 1), rtl::EncodeDate(2027, 2, 28));
    std::wstring shownFrom, shownTo;
    std::string emptiedTo;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND) {
                               u.KeyToFocus(VK_DELETE);  // the focus is in eDatumOd
                               u.KeyToFocus(VK_TAB);
                               u.KeyToFocus(VK_BACK);
                               shownFrom = test_gui::Text(form->eDatumOd.Handle());
                               shownTo = test_gui::Text(form->eDatumDo.Handle());
                               // Taken before the digit is typed, since the digit fills the field
                               // again.
                               emptiedTo = form->eDatumDo.Text();
                               // The focus is still in eDatumDo, which Backspace has just emptied.
                               u.KeyToFocus('1');
                               u.ClickCentre(form->btnPotrdi.Handle());
                           }),
              1);
    EXPECT_EQ(form->eDatumOd.Text(), "");
    EXPECT_EQ(form->eDatumOd.Date(), dx::TdxDateEdit::NoDate);
    // An emptied field may show blanks, so the test looks for a character other than a space; npos
    // means there is none, which also holds for an empty text.
    EXPECT_EQ(shownFrom.find_first_not_of(L' '), std::wstring::npos) << test_gui::Utf8(shownFrom);
    EXPECT_EQ(shownTo.find_first_not_of(L' '), std::wstring::npos) << test_gui::Utf8(shownTo);
    EXPECT_EQ(emptiedTo, "");
    // The field held a date in 2027 before it was emptied; today's year shows that the old date
    // was not brought back. The whole date is not compared, because the typed 1 may change the day
    // or the month.
    EXPECT_EQ(rtl::DecodeDate(form->eDatumDo.Date()).year, rtl::DecodeDate(rtl::Date()).year);
    EXPECT_EQ(form->eDatumDo.Text(), rtl::DateToStr(form->eDatumDo.Date()));
}

TEST_F(PodaljsaTest, AChangedDateChangesTheText) {
    const rtl::TDateTime proposed = rtl::EncodeDate(2026, 3, 1);
    Fill(proposed, rtl::EncodeDate(2027, 2, 28));
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND) {
                               // Into a field of the picker, one step up there.
                               u.KeyToFocus(VK_RIGHT);
                               // The step depends on which part of the date is selected: from 1
                               // March 2026 it leads to 2 March in the day and to 1 April in the
                               // month.
                               u.KeyToFocus(VK_UP);
                               u.ClickCentre(form->btnPotrdi.Handle());
                           }),
              1);
    // For that reason the test asks only for a different date, and then for a text that agrees
    // with it.
    EXPECT_NE(form->eDatumOd.Date(), proposed);
    EXPECT_EQ(form->eDatumOd.Text(), rtl::DateToStr(form->eDatumOd.Date()));
}

TEST_F(PodaljsaTest, NoDateIsAnEmptyField) {
    // Each case is a different way to end up without a date; all must give the same empty text and
    // NoDate.
    const struct {
        const char *what;
        std::function<void(dx::TdxDateEdit &)> set;
    } cases[] = {
        {"the stored value", [](dx::TdxDateEdit &e) { e.SetDate(dx::TdxDateEdit::NoDate); }},
        {"an empty text", [](dx::TdxDateEdit &e) { e.SetText(""); }},
        {"a text that is no date", [](dx::TdxDateEdit &e) { e.SetText("31.02.x"); }},
        {"a date before the picker's range", [](dx::TdxDateEdit &e) { e.SetDate(rtl::EncodeDate(1500, 1, 1)); }},
        {"Clear", [](dx::TdxDateEdit &e) { e.Clear(); }},
    };
    EXPECT_EQ(form->eDatumOd.Text(), "");  // as stored
    for (const auto &c : cases) {
        // Each case starts from a real date, so a call that did nothing would leave 1 March 2026
        // and fail.
        form->eDatumOd.SetDate(rtl::EncodeDate(2026, 3, 1));
        c.set(form->eDatumOd);
        // The name of the case goes into the failure message, since all cases share these two
        // checks.
        EXPECT_EQ(form->eDatumOd.Text(), "") << c.what;
        EXPECT_EQ(form->eDatumOd.Date(), dx::TdxDateEdit::NoDate) << c.what;
    }
}

}  // namespace
}  // namespace window_tests
