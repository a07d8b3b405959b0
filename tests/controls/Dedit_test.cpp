// The date edit control on real windows: construction, the focus really
// moving between two controls of a form (the repair and re-rendering on
// leaving, the hint and the caret on entry, OnEnter and OnExit after the
// control's own steps), the year type, DateValue writes, a stored form, and
// the failure handling under regional settings with "/" and month first.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/Dedit.h"
#include "dedit_settings.h"
#include "rtl/format.h"
#include "rtl/settings.h"
#include "vcl/stdctrls.h"
#include "window_test_support.h"

namespace {

using Dedit::TDateEdit;
using Dedit::ytFourDigit;
using Dedit::ytTwoDigit;
using test_gui::User;

// Every script that shows kForm ends with Escape. The button is there to take that key: isCancel
// ties Escape to it, and its modal result closes the form.
const vcl::ControlDef kControls[] = {
    {.type = &vcl::TButton::Class, .name = "btnCancel", .left = 220, .top = 60, .text = "Cancel",
     .isCancel = true, .modalResult = 2},
};
const vcl::FormDef kForm{.className = "TDateEditForm", .name = "DateEditForm", .caption = "Datum", .left = 40,
                         .top = 40, .width = 320, .height = 130, .controls = kControls};

// Reads the window's own text through its handle and not through GetText, because GetText also
// brings Date back in step with the text and would disturb what a test is about to check.
std::string Shown(const TDateEdit &edit) { return test_gui::Utf8(test_gui::Text(edit.Handle())); }
LRESULT Limit(const TDateEdit &edit) { return SendMessageW(edit.Handle(), EM_GETLIMITTEXT, 0, 0); }
using dedit_tests::RequireSettings;

int CurrentYear() { return rtl::DecodeDate(rtl::Date()).year; }

// Two date edits on a form, A first in the tab order, then B.
class DateEditFixture : public window_tests::WindowTest {
protected:
    // The order of these members matters: Placed needs the form, so form has to be initialised
    // before a and b. The controls are built here, before SetUp runs, so whatever SetUp does comes
    // after they have rendered their first text.
    vcl::FormPtr<vcl::TForm> form = vcl::CreateForm<vcl::TForm>(kForm);
    TDateEdit &a = Placed("deA", 8);
    TDateEdit &b = Placed("deB", 110);

    TDateEdit &Placed(const char *name, int left) {
        auto *edit = new TDateEdit(*form);
        edit->SetName(name);
        edit->SetParent(*form);
        edit->SetBounds(left, 8, 90, 21);
        return *edit;
    }
};

class DateEditTest : public DateEditFixture {
protected:
    void SetUp() override {
        DateEditFixture::SetUp();
        RequireSettings(true);
    }
};

class DateEditForeignSettingsTest : public DateEditFixture {
protected:
    // With false the tests of this fixture run where the date separator renders as "/";
    // DateEditTest passes true and expects the dots.
    void SetUp() override {
        DateEditFixture::SetUp();
        RequireSettings(false);
    }
};

TEST_F(DateEditTest, ANewControlShowsTodayInTheFourDigitForm) {
    const std::string today = rtl::FormatDateTime("dd.mm.yyyy", rtl::Date());
    EXPECT_EQ(Shown(a), today);
    EXPECT_EQ(a.Date(), today);
    EXPECT_EQ(a.DateValue(), rtl::Date());
    EXPECT_EQ(a.YearType(), ytFourDigit);
    EXPECT_EQ(Limit(a), 10);
    EXPECT_EQ(a.MaxLength(), 10);
    EXPECT_TRUE(a.AllowEdit());
    // The edit window carries ES_READONLY although AllowEdit is true, so the style cannot be used
    // to tell whether the user may change the date.
    EXPECT_TRUE(GetWindowLongPtrW(a.Handle(), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(a.BlankShort(), "  .  .  ");
    EXPECT_EQ(a.BlankLong(), "  .  .    ");
}

// What OnExit saw, copied at that moment, because the next round puts another text into the same
// control.
struct Seen {
    std::string text, date;
    rtl::TDateTime value;
};

TEST_F(DateEditTest, LeavingTheControlRepairsOrReRendersItsTextBeforeOnExitSeesIt) {
    const std::string thisYear = std::to_string(CurrentYear());
    // An impossible day is lowered until the date exists: 31.02.2023 goes through 30 and 29 to 28.
    // Month 13 becomes 12, and a zero day or month becomes 01. An empty year takes the current
    // one, and the year 20 with two blanks is read as 2020. Both an empty text and the short blank
    // pattern end as the long blank pattern with value 0.
    const struct {
        const char *text;
        std::string shown;
        rtl::TDateTime value;
    } cases[] = {
        {"31.02.2023", "28.02.2023", rtl::EncodeDate(2023, 2, 28)},
        {"31.02.2024", "29.02.2024", rtl::EncodeDate(2024, 2, 29)},
        {"15.13.2024", "15.12.2024", rtl::EncodeDate(2024, 12, 15)},
        {"00.00.2024", "01.01.2024", rtl::EncodeDate(2024, 1, 1)},
        {"15.03.    ", "15.03." + thisYear, rtl::EncodeDate(CurrentYear(), 3, 15)},
        {"15.03.20  ", "15.03.2020", rtl::EncodeDate(2020, 3, 15)},
        {" 5.03.2024", "05.03.2024", rtl::EncodeDate(2024, 3, 5)},
        {"15.03.0000", "01.03.0000", 0},  // the day search ends after day 01
        {"", "  .  .    ", 0},
        {"  .  .  ", "  .  .    ", 0},
    };
    size_t next = 0;
    // F5 puts the next text in while A has the focus, so that the Tab after it is what makes A
    // repair the text. Each F5 uses up one case, so a round must send exactly one.
    a.OnKeyDown = [&](uint16_t &key, vcl::TShiftState) {
        if (key == VK_F5) a.SetText(cases[next++].text);
    };
    std::vector<Seen> exits;
    // GetText comes first because Date follows the text after that call. The three values then
    // describe the same state.
    a.OnExit = [&] {
        const std::string text = a.GetText();
        exits.push_back({text, a.Date(), a.DateValue()});
    };
    std::vector<std::string> after;
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            // A round only means something if it starts in A. Throwing ends the script here,
            // before F5 changes a text that no Tab would then make A leave.
            if (u.Focus() != a.Handle()) throw test_gui::Failure("A does not have the focus");
            u.Key(a.Handle(), VK_F5);
            u.KeyToFocus(VK_TAB);  // to B
            after.push_back(test_gui::Utf8(test_gui::Text(a.Handle())));
            u.KeyToFocus(VK_TAB, test_gui::kShift);  // back to A
        }
        u.KeyToFocus(VK_ESCAPE);
    });
    // Ten cases give ten exits: the closing Escape, pressed with the focus in A, adds none. The
    // sizes are asserted because the loop below indexes both vectors by case.
    ASSERT_EQ(exits.size(), std::size(cases));
    ASSERT_EQ(after.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto &c = cases[i];
        EXPECT_EQ(after[i], c.shown) << '"' << c.text << '"';
        EXPECT_EQ(exits[i].text, c.shown) << '"' << c.text << '"';
        EXPECT_EQ(exits[i].value, c.value) << '"' << c.text << '"';
        // A blank pattern is shown in the window, but Date reports it as an empty string. The
        // leading blank tells the two kinds of result apart, since a repaired date starts with a
        // digit.
        EXPECT_EQ(exits[i].date, c.shown.front() == ' ' ? "" : c.shown) << '"' << c.text << '"';
    }
}

TEST_F(DateEditTest, EnteringSetsTheDefaultHintOnceAndTheCaretAtZeroOnAnInvalidTextBeforeOnEnter) {
    // The literal is converted to code page 1250 because Hint is compared with it byte for byte
    // and it has letters outside ASCII.
    const std::string defaultHint = window_tests::Cp1250(
        "Insert(Koledarček); D,V,J(Danes,Včeraj,Jutri); +,- (Inkrement, Dekrement datuma)");
    a.SetText("31.02.2024");
    b.SetText("15.03.2024");
    b.SetHint("Moj namig");
    std::vector<std::string> entries;
    // Makes a handler that reads the hint and the selection while OnEnter runs, so an entry shows
    // what the control's own steps had already done by then.
    auto recordEntry = [&](TDateEdit &edit) {
        return [&] {
            const auto [start, end] = test_gui::EditSelection(edit.Handle());
            entries.push_back(edit.Name() + " " + (edit.Hint() == defaultHint ? "default hint" : edit.Hint()) +
                              (edit.ShowHint() ? " shown" : "") + " at " + std::to_string(start) + "-" +
                              std::to_string(end));
        };
    };
    a.OnEnter = recordEntry(a);
    b.OnEnter = recordEntry(b);
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        u.KeyToFocus(VK_TAB);                    // A (with 29.02.2024 by now) to B
        u.KeyToFocus(VK_TAB, test_gui::kShift);  // back to A
        u.KeyToFocus(VK_ESCAPE);
    });
    // A is first entered with 31.02.2024, which is invalid, so the caret stands at 0. Leaving
    // repairs it to 29.02.2024, and the second entry finds all ten characters selected. B keeps
    // the hint it was given.
    EXPECT_EQ(entries, (std::vector<std::string>{"deA default hint shown at 0-0", "deB Moj namig at 0-10",
                                                  "deA default hint shown at 0-10"}));
    EXPECT_EQ(test_gui::TooltipText(a.Handle()), window_tests::Shown(defaultHint));
    EXPECT_EQ(test_gui::TooltipText(b.Handle()), std::nullopt);  // a host's hint, not shown, stays so
}

// Counts the paints of a window while it lives.
class PaintCounter {
public:
    explicit PaintCounter(HWND window) : window_(window) {
        // The window procedure gets the address of this object, so the counter must stay where it
        // is and must not be copied. The id 77 has to be the same when the subclass is removed.
        SetWindowSubclass(window_, &Count, 77, reinterpret_cast<DWORD_PTR>(this));
    }
    ~PaintCounter() { RemoveWindowSubclass(window_, &Count, 77); }
    // Returns the paints since the last call and starts again from 0, so each check covers just
    // the step before it.
    int Take() { return std::exchange(paints_, 0); }

private:
    static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR self) {
        if (message == WM_PAINT) ++reinterpret_cast<PaintCounter *>(self)->paints_;
        // The message is passed on after counting. If WM_PAINT stopped here the control would not
        // draw, and its update region would stay invalid and bring the message again and again.
        return DefSubclassProc(window, message, wParam, lParam);
    }
    HWND window_;
    int paints_ = 0;
};

TEST_F(DateEditTest, TheYearTypeReRendersTheTextAtOnceAndDropsAnInvalidOne) {
    // A hidden window gets no WM_PAINT, so the form has to be visible for the counts to mean
    // anything. It is shown without being activated.
    ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(form->Handle());
    a.SetText("15.03.2024");
    PaintCounter paints(a.Handle());
    a.SetYearType(ytTwoDigit);
    EXPECT_EQ(Shown(a), "15.03.24");
    EXPECT_EQ(Limit(a), 8);
    // The test runs no message loop between the write and this check, so a paint counted here was
    // made inside SetYearType.
    EXPECT_GE(paints.Take(), 1);  // painted before the writer returned
    a.SetYearType(ytTwoDigit);
    EXPECT_EQ(paints.Take(), 0);  // the same year type: nothing happens
    a.SetYearType(ytFourDigit);
    EXPECT_EQ(Shown(a), "15.03.2024");
    EXPECT_EQ(Limit(a), 10);

    // A change of year type does not repair as leaving the control does: 31.02.2024 gives way to a
    // blank pattern and not to 29.02.
    a.SetText("31.02.2024");
    a.SetYearType(ytTwoDigit);
    EXPECT_EQ(Shown(a), "  .  .  ");
    EXPECT_EQ(a.Date(), "");
    EXPECT_EQ(a.DateValue(), 0);
    a.SetYearType(ytFourDigit);  // a blank pattern becomes the new form's one
    EXPECT_EQ(Shown(a), "  .  .    ");
    ShowWindow(form->Handle(), SW_HIDE);
}

TEST_F(DateEditTest, DateValueWritesShowTheDayUnlessTheTextIsAnInvalidOne) {
    a.SetText("15.03.2024");
    // Writing 0 changes the value alone. Text and Date keep the old day, so the value and the text
    // can disagree after a write.
    a.SetDateValue(0);
    EXPECT_EQ(Shown(a), "15.03.2024");
    EXPECT_EQ(a.Date(), "15.03.2024");
    EXPECT_EQ(a.DateValue(), 0);

    a.SetDateValue(rtl::EncodeDate(2023, 3, 15) + 0.75);  // 18:00
    EXPECT_EQ(Shown(a), "15.03.2023");
    EXPECT_EQ(a.DateValue(), rtl::EncodeDate(2023, 3, 15));

    // An invalid text is not overwritten, yet the value is taken, so here DateValue is a day that
    // the window does not show.
    a.SetText("31.02.2024");
    a.SetDateValue(rtl::EncodeDate(2024, 1, 1));
    EXPECT_EQ(Shown(a), "31.02.2024");
    EXPECT_EQ(a.DateValue(), rtl::EncodeDate(2024, 1, 1));

    // The value passes through the two-digit text: 1950 is shown as 50, and 50 is read back as
    // 2050.
    b.SetYearType(ytTwoDigit);
    b.SetDateValue(rtl::EncodeDate(1950, 1, 1));
    EXPECT_EQ(Shown(b), "01.01.50");
    EXPECT_EQ(b.DateValue(), rtl::EncodeDate(2050, 1, 1));  // the parser's hundred years

    // Day zero of the date type is 30.12.1899, so a value of 0 does not prove that the date is
    // missing. Date tells the two apart: it is empty only for the missing one.
    a.SetText("30.12.1899");
    EXPECT_EQ(a.DateValue(), 0);
    EXPECT_EQ(a.Date(), "30.12.1899");
    // SetDate stores its string unchecked beside the text. The next GetText replaces it with what
    // the text says, which is nothing after ClearDate.
    a.SetDate("x");
    EXPECT_EQ(a.GetText(), "30.12.1899");
    EXPECT_EQ(a.Date(), "30.12.1899");  // follows the text again
    a.ClearDate();
    EXPECT_EQ(Shown(a), "  .  .    ");
    a.SetDate("x");
    a.GetText();
    EXPECT_EQ(a.Date(), "");

    // The limit of 10 holds for typing, not for a text set by the program, so all 300 characters
    // arrive.
    const std::string longText(300, '1');  // handed to the window whole
    a.SetText(longText);
    EXPECT_EQ(Shown(a), longText);
    EXPECT_EQ(a.DateValue(), 0);
}

// YearType 0 is the two-digit form, and 45366 is 15.03.2024 counted in days from 30.12.1899, so
// the stored text and value agree.
const vcl::PropertyDef kStored[] = {
    {"YearType", 0},           {"AllowEdit", false}, {"Text", "15.03.24"},        {"Date", "15.03.24"},
    {"DateValue", 45366.0},    {"BlankShort", "  .  .  "}, {"BlankLong", "  .  .    "},
};
const vcl::ControlDef kStoredControls[] = {
    {.type = &TDateEdit::Class, .name = "deDatum", .left = 10, .top = 12, .width = 90, .tabOrder = 0,
     .properties = kStored},
};
const vcl::FormDef kStoredForm{.className = "TStoredDateForm", .name = "StoredDateForm", .caption = "Stored",
                               .left = 40, .top = 40, .width = 200, .height = 100, .controls = kStoredControls};

TEST_F(DateEditTest, AStoredFormShowsWhatItsStoredPropertiesSay) {
    vcl::TForm stored(kStoredForm);
    const TDateEdit &edit = stored.Find<TDateEdit>("deDatum");
    EXPECT_EQ(Shown(edit), "15.03.24");
    EXPECT_EQ(Limit(edit), 8);
    EXPECT_EQ(edit.YearType(), ytTwoDigit);
    EXPECT_FALSE(edit.AllowEdit());
    EXPECT_EQ(edit.Date(), "15.03.24");
    EXPECT_EQ(edit.DateValue(), rtl::EncodeDate(2024, 3, 15));
    EXPECT_EQ(GetParent(edit.Handle()), stored.Handle());
    // The stored definition gives no height, so the 21 comes from the control itself.
    EXPECT_EQ(test_gui::BoundsOnParent(edit.Handle()), window_tests::Rect(10, 12, 90, 21));
}

TEST_F(DateEditForeignSettingsTest, TheControlsOwnRenderingsFailItsTestAndTheRepairEndsAtDayOne) {
    EXPECT_EQ(Shown(a), rtl::FormatDateTime("dd/mm/yyyy", rtl::Date()));  // "/" as the system has it
    EXPECT_EQ(a.BlankLong(), "  /  /    ");
    a.SetText("05/03/2024");
    b.SetText("05.03.2024");  // as the pop-up writes it: valid, but no date under "/"
    std::vector<std::string> seen;
    a.OnEnter = [&] {
        const auto [start, end] = test_gui::EditSelection(a.Handle());
        seen.push_back("enter at " + std::to_string(start) + "-" + std::to_string(end));
    };
    a.OnExit = [&] { seen.push_back("exit " + a.GetText()); };
    b.OnExit = [&] { seen.push_back("exit " + b.GetText()); };
    window_tests::ShowWithUser(*form, [&](User &u, HWND) {
        u.KeyToFocus(VK_TAB);  // A to B
        u.KeyToFocus(VK_TAB);  // B to A
        u.KeyToFocus(VK_ESCAPE);
    });
    // A's text has slashes and fails the validity test, so the caret goes to 0. On leaving, the
    // search lowers the day from 05 to 01 without finding one that passes, and 01 stays. B's
    // dotted text passes the test but cannot be converted, so it turns blank. A is still invalid
    // on the second entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter at 0-0", "exit 01/03/2024", "exit   /  /    ", "enter at 0-0"}));
    a.SetYearType(ytTwoDigit);
    EXPECT_EQ(Shown(a), "  /  /  ");
}

}  // namespace
