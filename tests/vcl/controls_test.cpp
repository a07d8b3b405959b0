// Controls created in code with their form as owner: where SetParent and
// SetBounds put them, the tab order they join, the form freeing them, a
// definition's line placing them through the same calls, and the hint.
#include <optional>

#include "rtl/errors.h"
#include "vcl/live.h"
#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using test_gui::User;
using window_tests::Cp1250;
using window_tests::Rect;
using window_tests::Shown;

// Controls are built with a form as owner, placed with setters or by lines of a definition, and
// examined through their window handles. Owner and parent are separate: the owner frees the
// control, while the parent decides where its window lies and what its coordinates refer to. Tests
// of lifetime take a snapshot of live counts first and compare it at the end; where a form was
// released, messages must be processed in between. The remaining tests send Tab keys to a shown
// form or switch the hint and look for the system's tooltip.
class ControlsTest : public LayerTest {};

TEST_F(ControlsTest, ControlsMadeInCodeLieWhereTheyArePutAndGoWithTheirForm) {
    // Taken before the second form exists, so both counts include the fixture's own form and must
    // return to exactly these values.
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    const int windowsBefore = test_gui::CountWindows(GetCurrentThreadId());
    {
        auto built = vcl::CreateForm<vcl::TForm>(kForm);
        auto *onForm = new vcl::TCustomEdit(*built);
        onForm->SetParent(*built);
        onForm->SetBounds(8, 110, 90, 21);
        auto *onPanel = new vcl::TCustomEdit(*built);
        // The form stays the owner although the panel is the parent, so 20,30 below is measured on
        // the panel and not on the form.
        onPanel->SetParent(*built->FindControl("Panel"));
        onPanel->SetBounds(20, 30, 70, 22);
        auto *freedFirst = new vcl::TCustomEdit(*built);

        EXPECT_EQ(test_gui::ClassName(onForm->Handle()), "Edit");
        EXPECT_EQ(GetParent(onForm->Handle()), built->Handle());
        EXPECT_EQ(test_gui::BoundsOnParent(onForm->Handle()), Rect(8, 110, 90, 21));
        EXPECT_EQ(GetParent(onPanel->Handle()), built->FindControl("Panel")->Handle());
        EXPECT_EQ(test_gui::BoundsOnParent(onPanel->Handle()), Rect(20, 30, 70, 22));
        // The edit takes the font of the form, as the definition's edit does.
        EXPECT_EQ(SendMessageW(onPanel->Handle(), WM_GETFONT, 0, 0),
                  SendMessageW(built->FindControl("eFirst")->Handle(), WM_GETFONT, 0, 0));

        // The handle is kept because the object cannot be asked for it after the delete.
        const HWND freedWindow = freedFirst->Handle();
        delete freedFirst;  // a control freed by its user leaves its form whole
        EXPECT_FALSE(IsWindow(freedWindow));
        // The form must also forget the window: a lookup that still found the entry would return a
        // pointer to a freed control.
        EXPECT_EQ(built->ControlOf(freedWindow), nullptr);
    }
    // The form is not freed at the end of the block but when messages are processed, so comparing
    // the counts earlier would find it still alive.
    vcl::Application().ProcessMessages();
    EXPECT_EQ(vcl::LiveCounts(), before);
    EXPECT_EQ(test_gui::CountWindows(GetCurrentThreadId()), windowsBefore);
}

TEST_F(ControlsTest, ControlsMadeInCodeJoinTheTabOrderAfterTheDefinitionsOnes) {
    const HWND first = form->FindControl("eFirst")->Handle();
    const HWND a = EditOnPanel(8, "eA").Handle();
    const HWND b = EditOnPanel(120, "eB").Handle();
    std::vector<HWND> focus;
    EXPECT_EQ(window_tests::ShowWithUser(*form,
                                         [&](User &u, HWND) {
                                             focus.push_back(u.Focus());
                                             // From the first edit, three Tabs go to A, to B and
                                             // round to the first again. Shift+Tab then wraps
                                             // backwards to B.
                                             for (int i = 0; i < 3; ++i) {
                                                 u.KeyToFocus(VK_TAB);
                                                 focus.push_back(u.Focus());
                                             }
                                             u.KeyToFocus(VK_TAB, test_gui::kShift);
                                             focus.push_back(u.Focus());
                                             u.KeyToFocus(VK_ESCAPE);
                                         }),
              2);
    EXPECT_EQ(focus, (std::vector<HWND>{first, a, b, first, b}));
}

// A class created with its owner alone, as a definition's line names it.
class CodeEdit : public vcl::TCustomEdit {
public:
    static const vcl::ControlClass Class;
    using TCustomEdit::TCustomEdit;
};
// The factory passes the owner alone, so parent, bounds, text, font and tab order have to be
// applied to the finished control by the builder.
const vcl::ControlClass CodeEdit::Class{"TCodeEdit", &vcl::MakeOwnedControl<CodeEdit>};

TEST_F(ControlsTest, ADefinitionsLinePlacesAControlMadeWithItsOwnerAsCodeWould) {
    const vcl::FontDef bold{.name = "MS Sans Serif", .height = 11, .bold = true};
    // The two edits leave out different things: eStored has no height and must come out 21 high,
    // and eBold has no tab order and must get no tab stop.
    const vcl::ControlDef controls[] = {
        {.type = &vcl::TPanel::Class, .name = "Panel", .left = 4, .top = 4, .width = 200, .height = 80},
        {.type = &CodeEdit::Class, .name = "eStored", .parent = "Panel", .left = 10, .top = 12, .width = 80,
         .text = "stored", .tabOrder = 3},
        {.type = &CodeEdit::Class, .name = "eBold", .parent = "Panel", .left = 10, .top = 40, .font = &bold},
    };
    const vcl::FormDef def{.className = "TStoredEdits", .name = "StoredEdits", .caption = "", .left = 0,
                           .top = 0, .width = 240, .height = 120, .controls = controls};
    vcl::TForm stored(def);
    const HWND panel = stored.FindControl("Panel")->Handle();
    const HWND edit = stored.Find<CodeEdit>("eStored").Handle();
    EXPECT_EQ(GetParent(edit), panel);
    EXPECT_EQ(test_gui::BoundsOnParent(edit), Rect(10, 12, 80, 21));  // the edit's own height
    EXPECT_EQ(test_gui::Text(edit), L"stored");
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(stored.Find<CodeEdit>("eStored").TabOrder(), 3);
    const HWND boldEdit = stored.Find<CodeEdit>("eBold").Handle();
    EXPECT_FALSE(GetWindowLongPtrW(boldEdit, GWL_STYLE) & WS_TABSTOP);  // not in the tab order
    LOGFONTW font{};
    // The weight is read from the font the window really uses, not from the definition, so the
    // font must have been created and sent to the edit.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(boldEdit, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_GE(font.lfWeight, FW_BOLD);
}

TEST_F(ControlsTest, AStoredPropertyTheClassDoesNotHaveIsAClearErrorAndLeavesNothing) {
    // The name is one the edit class does not know. The error has to name both the control and the
    // property.
    const vcl::PropertyDef properties[] = {{"YearType", 1}};
    const vcl::ControlDef controls[] = {{.type = &vcl::TEdit::Class, .name = "eText", .properties = properties}};
    const vcl::FormDef def{.className = "TBrokenProps", .name = "BrokenProps", .caption = "", .left = 0,
                           .top = 0, .width = 100, .height = 100, .controls = controls};
    const vcl::LiveCountsSnapshot before = vcl::LiveCounts();
    try {
        vcl::TForm broken(def);
        // Reached only when no exception came, which would otherwise let the test pass without
        // comparing a message.
        ADD_FAILURE() << "built";
    } catch (const rtl::Exception &e) {
        EXPECT_STREQ(e.what(), "Kontrola eText nima lastnosti YearType");
    }
    // The constructor failed part of the way, so the controls it had already made must be gone
    // again.
    EXPECT_EQ(vcl::LiveCounts(), before);
}

TEST_F(ControlsTest, TheHintShowsAsATooltipWhileShowHintIsOn) {
    vcl::TCustomEdit &edit = EditOnPanel(8, "eHint");
    const std::string hint = Cp1250("Koledarček");
    edit.SetHint(hint);
    // A hint alone makes no tooltip; it appears when ShowHint is switched on.
    EXPECT_EQ(test_gui::TooltipText(edit.Handle()), std::nullopt);
    edit.SetShowHint(true);
    EXPECT_EQ(test_gui::TooltipText(edit.Handle()), Shown(hint));
    // Changing the hint while it is shown must reach the existing tooltip at once.
    edit.SetHint("Danes");
    EXPECT_EQ(test_gui::TooltipText(edit.Handle()), L"Danes");
    edit.SetShowHint(false);
    EXPECT_EQ(test_gui::TooltipText(edit.Handle()), std::nullopt);
    // Switching the tooltip off removes it from the window but keeps the text for the next time.
    EXPECT_EQ(edit.Hint(), "Danes");
}

}  // namespace
}  // namespace vcl_tests
