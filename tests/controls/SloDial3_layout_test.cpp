// The message and input dialogs' tables and layout, computed from the
// average character size.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SloDial3_cases.h"
#include "controls/SloDial3Layout.h"
#include "rtl/codepage.h"

namespace SloDial3 {
namespace {

using enum TDialogButton;
using enum TDialogType;

TEST(SloDial3Tables, ButtonKindsHaveTheirNamesCaptionsAndResults) {
    // The captions are written in UTF-8 and converted before the comparison, as the table holds
    // code page 1250, where č is a single byte. Help has the result 0, which in the VCL is no
    // modal result and so does not close a dialog.
    const struct {
        TDialogButton kind;
        const char *name, *captionUtf8;
        int32_t result;
    } cases[] = {{dbYes, "Yes", "&Da", 6},          {dbNo, "No", "&Ne", 7},
                 {dbOK, "OK", "&V redu", 1},        {dbCancel, "Cancel", "&Prekliči", 2},
                 {dbAbort, "Abort", "P&rekini", 3}, {dbRetry, "Retry", "P&onovi", 4},
                 {dbIgnore, "Ignore", "Pr&ezri", 5}, {dbAll, "All", "&Vse", 8},
                 {dbHelp, "Help", "Po&moč", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(ButtonNames[IndexOf(c.kind)], c.name);
        EXPECT_EQ(ButtonCaptions[IndexOf(c.kind)], rtl::Utf8ToCp1250(c.captionUtf8));
        EXPECT_EQ(ButtonResults[IndexOf(c.kind)], c.result);
    }
}

TEST(SloDial3Tables, ASetTravelsAsAWordWithBitNForKindN) {
    EXPECT_EQ((TDialogButtons{dbOK}.Word()), 4);
    // Yes is bit 0, No bit 1 and Help bit 8: 1 + 2 + 256 is 0x103. The order of the kinds is
    // therefore part of the format, and a kind put in between would change the meaning of existing
    // words. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((TDialogButtons{dbYes, dbNo, dbHelp}.Word()), 0x103);
    const TDialogButtons all = TDialogButtons::FromWord(0x1FF);
    EXPECT_EQ(all.Count(), 9);
    EXPECT_TRUE(all.Contains(dbHelp));
    // Bits above the nine kinds name no button.
    EXPECT_EQ(TDialogButtons::FromWord(0xFE00).Count(), 0);
}

TEST(SloDial3Layout, MulDivRoundsHalvesAwayFromZeroThroughA64BitProduct) {
    // The sign of the whole quotient decides which way a half goes: -4 * -5 / -8 is -2.5 and gives
    // -3. A zero divisor and a result outside 32 bits both give -1, so a caller cannot tell -1 as
    // an error from a true -1.
    const struct {
        int32_t n, multiplier, divisor, result;
    } cases[] = {
        {10, 13, 8, 16},     // 16.25
        {14, 13, 8, 23},     // 22.75
        {4, 5, 8, 3},        // 2.5: away from zero
        {-4, 5, 8, -3},      // -2.5
        {4, -5, 8, -3},
        {4, 5, -8, -3},
        {-4, -5, -8, -3},
        {3, 5, 8, 2},        // 1.875
        {1, 1, 3, 0},        // a third
        {2, 1, 3, 1},        // two thirds
        {65536, 65536, 65536, 65536},                 // the product needs 64 bits
        {2147483647, 2147483647, 2147483647, 2147483647},
        {2147483647, 2, 1, -1},                       // outside 32 bits
        {-2147483647, 2, 1, -1},
        {5, 5, 0, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MulDiv(c.n, c.multiplier, c.divisor), c.result) << c.n << " * " << c.multiplier << " / " << c.divisor;
}

TEST(SloDial3Layout, MetricsFromSixByThirteen) {
    // The numbers fit dialog units, a quarter of the average width across and an eighth of the
    // height down: a button of 50 by 14 units is 50 * 6 / 4 = 75 wide and 14 * 13 / 8 = 22.75,
    // rounded to 23, high.
    const MessageDialogMetrics m = MessageMetrics({6, 13});
    EXPECT_EQ(m.horizontalMargin, 12);
    EXPECT_EQ(m.verticalMargin, 13);
    EXPECT_EQ(m.horizontalSpacing, 15);
    EXPECT_EQ(m.verticalSpacing, 16);
    EXPECT_EQ(m.buttonWidth, 75);
    EXPECT_EQ(m.buttonHeight, 23);
    EXPECT_EQ(m.buttonSpacing, 6);
}

TEST(SloDial3Layout, OneLineErrorWithOk) {
    // Width: margin 12, icon 32, spacing 15, text 200 and margin 12 make 271. Height: margin 13,
    // icon 32, spacing 16, button 23 and margin 13 make 97, because the icon is taller than the
    // one line of text. The button is centred at (271 - 75) / 2 = 98.
    const MessageDialogLayout layout = LayOutMessageDialog({6, 13}, 200, 13, dtError, {dbOK});
    EXPECT_EQ(layout.clientWidth, 271);
    EXPECT_EQ(layout.clientHeight, 97);
    EXPECT_EQ(layout.image, (Place{12, 13, 32, 32}));
    EXPECT_EQ(layout.message, (Place{59, 13, 200, 13}));
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_EQ(layout.buttons[0].kind, dbOK);
    EXPECT_EQ(layout.buttons[0].place, (Place{98, 61, 75, 23}));
    EXPECT_TRUE(layout.buttons[0].isDefault);
    EXPECT_TRUE(layout.buttons[0].isCancel);
}

TEST(SloDial3Layout, CustomTypeHasNoIconAndNoIconHeight) {
    const MessageDialogLayout layout = LayOutMessageDialog({6, 13}, 200, 13, dtCustom, {dbOK});
    EXPECT_FALSE(layout.image);
    EXPECT_EQ(layout.message, (Place{12, 13, 200, 13}));
    EXPECT_EQ(layout.clientWidth, 224);
    // Without an icon the text height of 13 counts, not 32. The 26 is the top and bottom margin
    // together.
    EXPECT_EQ(layout.clientHeight, 13 + 23 + 16 + 26);
    EXPECT_EQ(layout.buttons.at(0).place.top, 13 + 13 + 16);
}

TEST(SloDial3Layout, TallTextKeepsItsHeightBesideTheIcon) {
    // The taller of text and icon sets the height, here 52 against 32, so the button row starts at
    // 81.
    const MessageDialogLayout layout = LayOutMessageDialog({6, 13}, 100, 52, dtWarning, {dbOK});
    EXPECT_EQ(layout.clientHeight, 52 + 23 + 16 + 26);
    EXPECT_EQ(layout.buttons.at(0).place.top, 52 + 13 + 16);
}

TEST(SloDial3Layout, AButtonGroupWiderThanTheTextSetsTheWidth) {
    const MessageDialogLayout layout =
        LayOutMessageDialog({6, 13}, 40, 13, dtConfirmation, {dbYes, dbNo, dbCancel, dbHelp});
    // Four buttons and three gaps make 318, while icon, spacing and text need only 32 + 15 + 40 =
    // 87. The group then starts at the margin, and each button is 75 + 6 = 81 to the right of the
    // one before.
    const int32_t group = 4 * 75 + 3 * 6;
    EXPECT_EQ(layout.clientWidth, group + 24);
    ASSERT_EQ(layout.buttons.size(), 4u);
    const TDialogButton order[] = {dbYes, dbNo, dbCancel, dbHelp};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.buttons[i].kind, order[i]);
        EXPECT_EQ(layout.buttons[i].place.left, 12 + static_cast<int32_t>(i) * 81);
    }
}

TEST(SloDial3Layout, AnEmptySetStillHoldsTheButtonRow) {
    // Same text and type as in OneLineErrorWithOk and the same client size, so the height of the
    // button row does not depend on there being a button.
    const MessageDialogLayout layout = LayOutMessageDialog({6, 13}, 200, 13, dtError, {});
    EXPECT_TRUE(layout.buttons.empty());
    EXPECT_EQ(layout.clientWidth, 271);
    EXPECT_EQ(layout.clientHeight, 97);
}

TEST(SloDial3Layout, DefaultAndCancelButtons) {
    for (const DefaultAndCancelCase &c : kDefaultAndCancelCases) {
        SCOPED_TRACE(c.set.Word());
        EXPECT_EQ(DefaultButton(c.set), c.isDefault);
        EXPECT_EQ(CancelButton(c.set), c.isCancel);
        // The loop binds to a member of the temporary layout, which keeps that layout alive until
        // the loop ends. An empty optional equals no kind, so in a set without a default or cancel
        // button every flag must be false.
        for (const MessageButtonLayout &button : LayOutMessageDialog({6, 13}, 10, 10, dtCustom, c.set).buttons) {
            EXPECT_EQ(button.isDefault, c.isDefault == button.kind);
            EXPECT_EQ(button.isCancel, c.isCancel == button.kind);
        }
    }
}

TEST(SloDial3Layout, InputDialogFromSixByThirteen) {
    const InputDialogLayout layout = LayOutInputDialog({6, 13});
    EXPECT_EQ(layout.clientWidth, 270);
    EXPECT_EQ(layout.clientHeight, 102);
    EXPECT_EQ(layout.promptLeft, 12);
    EXPECT_EQ(layout.promptTop, 13);
    EXPECT_EQ(layout.editLeft, 12);
    EXPECT_EQ(layout.editTop, 31);
    EXPECT_EQ(layout.editWidth, 246);
    // The two buttons with their gap take 156, so they start at (270 - 156) / 2 = 57, and Cancel
    // follows 81 further on.
    EXPECT_EQ(layout.ok, (Place{57, 67, 75, 23}));
    EXPECT_EQ(layout.cancel, (Place{138, 67, 75, 23}));
}

TEST(SloDial3Layout, CentringTruncatesTowardZero) {
    // Screen and dialog are halved separately: 512 - 138 is 374, while halving the difference 1024
    // - 277 would give 373.
    EXPECT_EQ(CentredOrigin(1024, 768, 277, 123), (TPoint{512 - 138, 384 - 61}));
    // A dialog larger than the screen starts left of and above it.
    EXPECT_EQ(CentredOrigin(800, 600, 1001, 701), (TPoint{400 - 500, 300 - 350}));
}

}  // namespace
}  // namespace SloDial3
