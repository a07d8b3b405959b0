// The card state window TfStanje, driven as a user would.
#include "uStanje.h"

#include "window_test_support.h"

namespace window_tests {
namespace {

using test_gui::User;

// Each test gets its own fixture object and so a fresh form, which no earlier test has shown or
// changed. The base class is built before the form and destroyed after it.
class StanjeTest : public WindowTest {
protected:
    vcl::FormPtr<uStanje::TfStanje> form = vcl::CreateForm<uStanje::TfStanje>();
};

// The parameter is the shift state handed to KeyToFocus, so Escape is tried both alone and with
// Shift held.
class StanjeEscapeTest : public StanjeTest, public testing::WithParamInterface<unsigned> {};

TEST_P(StanjeEscapeTest, EscapeClosesWithOne) {
    EXPECT_EQ(ShowWithUser(*form, [&](User &u, HWND) { u.KeyToFocus(VK_ESCAPE, GetParam()); }), 1);
    EXPECT_FALSE(form->Visible());
}

INSTANTIATE_TEST_SUITE_P(Shift, StanjeEscapeTest, testing::Values(0u, test_gui::kShift));

TEST_F(StanjeTest, NoOtherKeyClosesIt) {
    struct KeyCase {
        UINT key;
        unsigned shift;
    };
    // The keys go one after another into a single showing, so each one also meets whatever state
    // the keys before it left.
    const KeyCase keys[] = {{VK_RETURN, 0}, {VK_RETURN, test_gui::kShift}, {VK_SPACE, 0}, {VK_TAB, 0},
                            {'A', 0},       {VK_F4, 0},                    {VK_DELETE, 0}, {VK_SHIFT, 0}};
    std::vector<UINT> closedBy;
    const int result = ShowWithUser(*form, [&](User &u, HWND window) {
        for (const KeyCase &key : keys) {
            u.KeyToFocus(key.key, key.shift);
            // Visibility is checked after each key, because the result alone cannot tell: a key
            // that closed the form with 1 would give the same value as the final Escape. The first
            // such key ends the script, as the rest would have no open window to go to.
            if (!IsWindowVisible(window)) {
                closedBy.push_back(key.key);
                return;
            }
        }
        u.KeyToFocus(VK_ESCAPE);
    });
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(closedBy.empty()) << "closed by key " << closedBy.front();
    EXPECT_EQ(result, 1);
}

TEST_F(StanjeTest, AClickAnywhereOnTheClosePanelGivesOne) {
    const HWND panel = form->Panel3.Handle();
    EXPECT_EQ(test_gui::BoundsOnParent(panel), Rect(128, 248, 233, 49));
    // The panel is 233 wide and 49 high, so 0, 0 and 232, 48 are its first and last pixels; the
    // other two points are the centre and a spot near the lower left corner.
    for (const POINT point : {POINT{0, 0}, POINT{232, 48}, POINT{116, 24}, POINT{1, 47}}) {
        SCOPED_TRACE(testing::Message() << "click at " << point.x << ", " << point.y);
        // A click ends the showing, so every point needs a form of its own. The fixture's form is
        // only measured here, and the click must go to the new form's panel.
        auto clickOnce = vcl::CreateForm<uStanje::TfStanje>();
        const HWND zapri = clickOnce->Panel3.Handle();
        EXPECT_EQ(ShowWithUser(*clickOnce, [&](User &u, HWND) { u.Click(zapri, point); }), 1);
    }
}

TEST_F(StanjeTest, ThePanelsNeverTakeTheFocus) {
    std::vector<HWND> focused;
    const HWND panels[] = {form->Panel1.Handle(), form->Panel2.Handle(), form->Panel3.Handle(),
                           form->Panel4.Handle()};
    const int result = ShowWithUser(*form, [&](User &u, HWND) {
        // One click on a panel and four Tabs give five focus samples. They are compared after the
        // showing with the handles taken before it.
        u.ClickCentre(form->Panel4.Handle());
        focused.push_back(u.Focus());
        for (int i = 0; i < 4; ++i) {
            u.KeyToFocus(VK_TAB);
            focused.push_back(u.Focus());
        }
        u.ClickCentre(form->Panel3.Handle());
    });
    EXPECT_EQ(result, 1);
    for (HWND focus : focused)
        for (HWND panel : panels) EXPECT_NE(focus, panel);
}

TEST_F(StanjeTest, ShowsWhatTheCallerSet) {
    form->SetCaption("STANJE NA KARTICI 123");
    form->lblSteviloZetonov.SetCaption("8");
    form->lblDatumOd.SetCaption("01.01.2001");
    form->lblDatumDo.SetCaption("31.12.2003");
    // The name goes in as code page 1250 text and is compared with the same literal widened, so
    // its accented letters are checked too.
    form->lblIme.SetCaption(Cp1250("Jože Čebašek"));
    std::wstring caption, tokens, from, to, name, heading, zapri;
    EXPECT_EQ(ShowWithUser(*form,
                           [&](User &u, HWND window) {
                               caption = test_gui::Text(window);
                               tokens = test_gui::Text(form->lblSteviloZetonov.Handle());
                               from = test_gui::Text(form->lblDatumOd.Handle());
                               to = test_gui::Text(form->lblDatumDo.Handle());
                               name = test_gui::Text(form->lblIme.Handle());
                               // The test sets neither this label nor Panel3, so these two check
                               // the form's own stored captions.
                               heading = test_gui::Text(form->Label1.Handle());
                               zapri = test_gui::Text(form->Panel3.Handle());
                               u.KeyToFocus(VK_ESCAPE);
                           }),
              1);
    EXPECT_EQ(caption, L"STANJE NA KARTICI 123");
    EXPECT_EQ(tokens, L"8");
    EXPECT_EQ(from, L"01.01.2001");
    EXPECT_EQ(to, L"31.12.2003");
    EXPECT_EQ(name, test_gui::Wide("Jože Čebašek"));
    EXPECT_EQ(heading, test_gui::Wide("ŠTEVILO ŽETONOV"));
    EXPECT_EQ(zapri, L"ZAPRI");
}

TEST_F(StanjeTest, ALongNameIsClippedALongerCountOrDateGrowsItsLabel) {
    const RECT name = form->lblIme.BoundsRect();
    EXPECT_EQ(name, Rect(8, 16, 297, 20));
    form->lblIme.SetCaption(Cp1250("Marija Terezija Šmarješke Toplice Zgornje Gorje Novak"));
    // The bounds must be the same after a caption far too long for 297 pixels.
    EXPECT_EQ(form->lblIme.BoundsRect(), name);

    for (vcl::TLabel *label : {&form->lblSteviloZetonov, &form->lblDatumOd, &form->lblDatumDo}) {
        const RECT before = label->BoundsRect();
        // The digits are added to whatever the label already holds, so the text is longer in any
        // case. Left and top must stay while the right edge moves, which means the label grows to
        // the right.
        label->SetCaption(label->Caption() + "0000");
        const RECT after = label->BoundsRect();
        EXPECT_EQ(after.left, before.left) << label->Name();
        EXPECT_EQ(after.top, before.top) << label->Name();
        EXPECT_GT(after.right, before.right) << label->Name();
    }
}

}  // namespace
}  // namespace window_tests
