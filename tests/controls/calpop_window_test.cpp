// The pop-up calendar as a user sees and works it: a real pop-up under an
// edit of a shown form, keys and the mouse posted to it, its pixels read
// from the screen or from WM_PRINTCLIENT.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CalPop.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "vcl/gdi.h"
#include "vcl/stdctrls.h"
#include "window_test_support.h"

namespace {

using CalPop::TfrmCalPop;
using window_tests::ShowWithUser;

const vcl::ControlDef kHostControls[] = {
    {.type = &vcl::TEdit::Class, .name = "Edit", .left = 10, .top = 10, .width = 120, .height = 21, .tabOrder = 0},
};
const vcl::FormDef kHost{.className = "TCalPopHost",
                         .name = "Host",
                         .caption = "Host",
                         .left = 50,
                         .top = 50,
                         .width = 300,
                         .height = 120,
                         .borderStyle = vcl::TBorderStyle::bsSingle,
                         .controls = kHostControls};

// The marker is a colour that no part of the calendar is expected to have, so a marked pixel can
// be told from a painted one.
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kNavy = RGB(0, 0, 128),
               kGray = RGB(128, 128, 128), kMaroon = RGB(128, 0, 0), kMarker = RGB(255, 0, 255);
// Face and shadow follow the user's system colours and are asked for at each use, while the
// colours above are fixed.
COLORREF Face() { return GetSysColor(COLOR_BTNFACE); }
COLORREF Shadow() { return GetSysColor(COLOR_BTNSHADOW); }

// The pixels of a client area, as the screen shows them or as the window
// prints them.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    // Pixels are stored row by row from the top. There is no range check, so callers must stay
    // within width and height, and the same goes for every pixel of a rectangle given to Count.
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    int Count(RECT r, COLORREF color) const {
        int n = 0;
        // The right and bottom sides are not counted, as is usual for a RECT, so neighbouring
        // cells share no pixels.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == color;
        return n;
    }
};

// Makes a bitmap as large as the window's client area, lets fill draw into it through a memory DC
// and copies the pixels out. FromScreen, Printed and Expected differ only in their fill, so their
// pictures can be compared pixel by pixel.
template <class Fill>
Picture Take(HWND window, Fill fill) {
    RECT client{};
    GetClientRect(window, &client);
    Picture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    // The order of these three matters: locals are destroyed last to first, so the selection goes
    // before the bitmap it refers to, and the bitmap before the DC.
    const vcl::MemoryDC memory(nullptr);
    const vcl::Bitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const vcl::Selection selected(memory.get(), bitmap.get());
    fill(memory.get());
    // GDI may hold drawing calls back in a batch. They must be carried out before the bitmap's
    // memory is read directly.
    GdiFlush();
    const auto *raw = static_cast<const uint32_t *>(bits);
    // At 32 bits a pixel the rows have no padding, so one index runs through the whole picture.
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const uint32_t p = raw[i];
        // The bitmap holds red in the high byte and blue in the low one, and a COLORREF has them
        // the other way round. Maroon is 0x800000 in the bitmap and becomes RGB(128, 0, 0), which
        // is 0x000080.
        picture.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
    return picture;
}

Picture FromScreen(HWND window) {
    // Copies what stands on the window now, with the hot cell and any marks. Nothing is painted
    // afresh, unlike in Printed.
    return Take(window, [&](HDC memory) {
        const vcl::WindowDC dc(window);
        BitBlt(memory, 0, 0, 176, 140, dc.get(), 0, 0, SRCCOPY);
    });
}

Picture Printed(HWND window) {
    return Take(window, [&](HDC memory) {
        // SendMessageW returns only after the window has handled the message, so the bitmap is
        // complete when Take reads it. The window on the screen is not touched.
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    });
}

// Day cell i with W = 8 and H = 17.
RECT Cell(int i) {
    // Cells count from 1, row by row, seven to a row. Cell 19 is in row 18 / 7 + 1 = 3 and column
    // 19 - 14 = 5, which gives the rectangle 100,70,124,87, the same as in the painter tests.
    const int row = (i - 1) / 7 + 1, column = i - 7 * (row - 1);
    return {4 + 24 * (column - 1), (row + 1) * 17 + 2, 4 + 24 * column, (row + 2) * 17 + 2};
}
POINT Inside(int cell) {
    const RECT r = Cell(cell);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Edge colours of a cell: left side and right side, halfway down.
COLORREF LeftEdge(const Picture &p, int cell) { return p.At(Cell(cell).left, Cell(cell).top + 8); }
// The right side of the rectangle is just outside the cell, hence the - 1: for cell 19 this reads
// x = 123, y = 78.
COLORREF RightEdge(const Picture &p, int cell) { return p.At(Cell(cell).right - 1, Cell(cell).top + 8); }

std::string DateText(int year, int month, int day) {
    // The pop-up has to parse this text, so it follows the system's format. The dates the tests
    // expect back are spelled out as dd.mm.yyyy.
    return rtl::DateToStr(rtl::EncodeDate(year, month, day));  // the system's short date
}

void Mark(HWND window, std::initializer_list<POINT> points) {
    // The marks are set on the window behind its back, without asking it to paint. A mark that is
    // gone later proves that its spot was painted over, and one that is left proves that it was
    // not.
    const vcl::WindowDC dc(window);
    for (POINT p : points) SetPixel(dc.get(), p.x, p.y, kMarker);
}

class CalPopWindow : public window_tests::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host_ = vcl::CreateForm<vcl::TForm>(kHost);
        // SW_SHOWNA shows the host without making it the active window.
        ShowWindow(host_->Handle(), SW_SHOWNA);
        edit_ = &host_->Find<vcl::TEdit>("Edit");
    }

    // Moves the host so that the edit's client area starts at this point of the screen.
    void PutEditAt(int x, int y) {
        // The host is moved by the distance between where the edit is and where it should be. With
        // the host's left side at 50 and the edit at 70, asking for 100 puts the host at 50 + 100
        // - 70 = 80.
        POINT origin{0, 0};
        ClientToScreen(edit_->Handle(), &origin);
        RECT frame{};
        GetWindowRect(host_->Handle(), &frame);
        SetWindowPos(host_->Handle(), nullptr, frame.left + x - origin.x, frame.top + y - origin.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Shows a pop-up for the owner text and plays the script on it; the
    // owner's text afterwards.
    std::wstring Run(const std::string &ownerText, const window_tests::Script &script, int expectedResult) {
        // The text has to be in the edit first, because the pop-up starts on the date it finds in
        // its owner.
        edit_->SetText(ownerText);
        auto popup = vcl::CreateForm<TfrmCalPop>(*edit_);
        const auto painted = [&](test_gui::User &u, HWND w) {
            UpdateWindow(w);  // the first paint has happened before the user looks
            script(u, w);
        };
        // The expected result is 1 after Enter or a picked day and 2 after Escape or the close
        // box. The edit is read once the pop-up has finished, so the returned text is what the
        // user would find there.
        EXPECT_EQ(ShowWithUser(*popup, painted), expectedResult);
        return test_gui::Text(edit_->Handle());
    }

    vcl::FormPtr<vcl::TForm> host_;
    vcl::TEdit *edit_ = nullptr;
};

TEST_F(CalPopWindow, SizedFromItsFontAndPlacedUnderTheOwnerOrMovedAtTheScreenEdges) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char *name;
        int x, y;  // where the edit's client area starts on the screen
    };
    const Case cases[] = {{"under the owner", 100, 100},
                          {"right edge", screenWidth - 100, 100},
                          {"bottom edge", 100, screenHeight - 60},
                          {"both edges", screenWidth - 60, screenHeight - 30}};
    for (const Case &c : cases) {
        PutEditAt(c.x, c.y);
        RECT client{};
        GetClientRect(edit_->Handle(), &client);
        // The two opposite corners of the owner's client area, turned into screen points. The
        // expected position is worked out from these measured points and not from the case's x and
        // y.
        POINT p1{0, 0}, p2{client.right, client.bottom};
        ClientToScreen(edit_->Handle(), &p1);
        ClientToScreen(edit_->Handle(), &p2);
        edit_->SetText("15.03.2024");
        auto popup = vcl::CreateForm<TfrmCalPop>(*edit_);
        RECT frame{}, inner{};
        GetWindowRect(popup->Handle(), &frame);
        GetClientRect(popup->Handle(), &inner);
        EXPECT_EQ(frame.right - frame.left, 176) << c.name;
        EXPECT_EQ(frame.bottom - frame.top, 140) << c.name;
        EXPECT_EQ(inner.right, 176) << c.name << ": no border";
        EXPECT_EQ(inner.bottom, 140) << c.name;
        // The pop-up wants to start one pixel right of the owner's left side and one below its
        // bottom. If it would pass the screen edge, it is moved. On a screen 1920 wide an owner at
        // 1820 needs 1820 + 1 + 176 = 1997, so the left side goes to 1920 - 177 = 1743. At the
        // bottom it goes above the owner instead.
        const bool rightEdge = screenWidth < p1.x + 1 + 176, bottomEdge = screenHeight < p2.y + 1 + 140;
        EXPECT_EQ(frame.left, rightEdge ? screenWidth - 177 : p1.x + 1) << c.name;
        if (bottomEdge)
            EXPECT_EQ(frame.bottom, p1.y) << c.name << ": ends on the owner's client area";
        else
            EXPECT_EQ(frame.top, p2.y + 1) << c.name;
        // With none of these styles the frame and the client area have the same size, which the
        // checks above need.
        const LONG style = GetWindowLongW(popup->Handle(), GWL_STYLE);
        EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_SYSMENU), 0) << c.name;
        EXPECT_EQ(test_gui::ClassName(popup->Handle()), "TfrmCalPop");
    }
}

TEST_F(CalPopWindow, EnterWritesTheShownDateAndAnOwnerTextThatDoesNotParseStartsToday) {
    EXPECT_EQ(Run(DateText(2024, 3, 5), [](test_gui::User &u, HWND w) { u.Key(w, VK_RETURN); }, 1), L"05.03.2024");
    SYSTEMTIME today{};
    GetLocalTime(&today);
    wchar_t expected[16];
    swprintf(expected, 16, L"%02u.%02u.%04u", today.wDay, today.wMonth, today.wYear);
    // Each of these texts fails to parse, the last one because of its trailing letter as well, so
    // Enter has to write today's date in two-digit day and month form.
    for (const char *text : {"", "no date", "31.02.2023x"})
        EXPECT_EQ(Run(text, [](test_gui::User &u, HWND w) { u.Key(w, VK_RETURN); }, 1), expected) << text;
}

TEST_F(CalPopWindow, EscapeAndTheCloseBoxCancelAndLeaveTheText) {
    const std::string text = DateText(2024, 3, 5);
    EXPECT_EQ(Run(text, [](test_gui::User &u, HWND w) { u.Key(w, VK_ESCAPE); }, 2), test_gui::Wide(text));
    // The point is the middle of the close box, which spans 156 to 172 across and 122 to 138 down.
    EXPECT_EQ(Run(text, [](test_gui::User &u, HWND w) { u.Click(w, {164, 130}); }, 2), test_gui::Wide(text));
}

TEST_F(CalPopWindow, KeysMoveTheDateWhateverTheShiftState) {
    struct Case {
        int year, month, day;
        UINT key;
        unsigned shift;
        const wchar_t *written;
    };
    using test_gui::kAlt;
    using test_gui::kCtrl;
    using test_gui::kShift;
    // Up and Down move by a week, Left and Right by a day, Prior and Next by a month, End a year
    // back and Home a year on. End from 29 February 2024 goes back 365 days to 1 March 2023. F1
    // and the letter are not moves and must leave the date alone.
    const Case cases[] = {
        {2024, 3, 3, VK_UP, 0, L"25.02.2024"},         {2023, 12, 28, VK_DOWN, 0, L"04.01.2024"},
        {2023, 1, 31, VK_NEXT, 0, L"03.03.2023"},      {2024, 2, 29, VK_END, 0, L"01.03.2023"},
        {2023, 3, 15, VK_HOME, 0, L"15.03.2024"},      {2024, 1, 31, VK_RIGHT, 0, L"01.02.2024"},
        {2024, 3, 14, VK_LEFT, kShift, L"13.03.2024"}, {2024, 3, 15, VK_PRIOR, kCtrl, L"15.02.2024"},
        {2024, 3, 14, VK_DOWN, kAlt, L"21.03.2024"},   {2024, 3, 14, VK_F1, 0, L"14.03.2024"},
        {2024, 3, 14, 'A', kShift, L"14.03.2024"},
    };
    for (const Case &c : cases) {
        const std::wstring written = Run(DateText(c.year, c.month, c.day), [&](test_gui::User &u, HWND w) {
            u.Key(w, c.key, c.shift);
            // The date is not visible from outside the pop-up, so Enter writes it into the owner,
            // where the test can compare it.
            u.Key(w, VK_RETURN);
        }, 1);
        EXPECT_EQ(written, c.written) << c.key << " from " << c.day << "." << c.month << "." << c.year;
    }
}

TEST_F(CalPopWindow, ClicksAndDragsPickTheDayUnderThePointerOnRelease) {
    // March 2024: the 10th in cell 14, the 11th in 15, the 12th in 16.
    const std::string march = DateText(2024, 3, 15);
    EXPECT_EQ(Run(march, [](test_gui::User &u, HWND w) { u.Click(w, Inside(14)); }, 1), L"10.03.2024");
    // The right button picks a day just as the left one does.
    EXPECT_EQ(Run(march, [](test_gui::User &u, HWND w) {
        u.Mouse(w, WM_RBUTTONDOWN, Inside(14), MK_RBUTTON);
        u.Mouse(w, WM_RBUTTONUP, Inside(14));
    }, 1), L"10.03.2024");
    EXPECT_EQ(Run(march, [](test_gui::User &u, HWND w) {
        u.Mouse(w, WM_LBUTTONDOWN, Inside(14), MK_LBUTTON);
        u.Mouse(w, WM_MOUSEMOVE, Inside(15), MK_LBUTTON);
        u.Mouse(w, WM_MOUSEMOVE, Inside(16), MK_LBUTTON);
        // The pointer ends on the title, off the grid. The release there still picks the 12th, the
        // last day the drag passed over, and until then the pop-up stays open.
        u.Mouse(w, WM_MOUSEMOVE, {80, 10}, MK_LBUTTON);
        EXPECT_TRUE(IsWindowVisible(w));
        u.Mouse(w, WM_LBUTTONUP, {80, 10});
    }, 1), L"12.03.2024");
    // A month back; on the edge it shares with the year-back box, a year back as well.
    EXPECT_EQ(Run(march, [](test_gui::User &u, HWND w) {
        // The middle of the month-back box. A box moves the date but does not close the pop-up, so
        // Enter is needed to write the result: 15 March less February's 29 days is 15 February.
        u.Click(w, {28, 10});
        EXPECT_TRUE(IsWindowVisible(w));
        u.Key(w, VK_RETURN);
    }, 1), L"15.02.2024");
    EXPECT_EQ(Run(march, [](test_gui::User &u, HWND w) {
        // The result does not show which box acts first: a month and then a year back, or a year
        // and then a month, both lead to 15 February 2023.
        u.Click(w, {20, 10});
        u.Key(w, VK_RETURN);
    }, 1), L"15.02.2023");
}

TEST_F(CalPopWindow, PressOnABlankCellPicksNothingAndTheDayUnderThePointerIsHot) {
    const std::string march = DateText(2024, 3, 15);
    EXPECT_EQ(Run(march, [](test_gui::User &u, HWND w) {
        // Cell 1 is blank in March 2024. A press that starts there must not turn into a pick, even
        // though the button is released over the 6th in cell 10; the day only gets the raised hot
        // look.
        u.Mouse(w, WM_LBUTTONDOWN, Inside(1), MK_LBUTTON);
        u.Mouse(w, WM_MOUSEMOVE, Inside(10), MK_LBUTTON);
        u.Mouse(w, WM_LBUTTONUP, Inside(10));
        EXPECT_TRUE(IsWindowVisible(w)) << "still open";
        const Picture shown = FromScreen(w);
        EXPECT_EQ(LeftEdge(shown, 10), kWhite) << "raised";
        EXPECT_EQ(RightEdge(shown, 10), Shadow());
        u.Key(w, VK_ESCAPE);
    }, 2), test_gui::Wide(march));
}

TEST_F(CalPopWindow, HotCellOnAndOffAndTheCellLeftHotByAKeyMove) {
    Run(DateText(2024, 3, 15), [](test_gui::User &u, HWND w) {
        // Over the 21st (cell 25), then onto the selected 15th (cell 19), a blank cell, off the grid.
        for (POINT away : {Inside(19), Inside(40), POINT{80, 10}}) {
            u.Mouse(w, WM_MOUSEMOVE, Inside(25));
            const Picture hot = FromScreen(w);
            EXPECT_EQ(LeftEdge(hot, 25), kWhite);
            EXPECT_EQ(RightEdge(hot, 25), Shadow());
            // The number has to be drawn again inside the raised edge and not wiped out.
            EXPECT_GT(hot.Count(Cell(25), kBlack), 0);
            u.Mouse(w, WM_MOUSEMOVE, away);
            const Picture plain = FromScreen(w);
            EXPECT_EQ(LeftEdge(plain, 25), Face()) << away.x << "," << away.y;
            EXPECT_EQ(RightEdge(plain, 25), Face()) << away.x << "," << away.y;
        }
        // Hot on the 21st, Right, then the pointer leaves: the 21st is plain.
        u.Mouse(w, WM_MOUSEMOVE, Inside(25));
        // A key move overwrites the noted hot cell with the cell it leaves, here 19 (the model
        // test shows this). The raised 21st must become plain all the same, or its edge would stay
        // on the screen.
        u.Key(w, VK_RIGHT);
        u.Mouse(w, WM_MOUSEMOVE, {80, 10});
        const Picture after = FromScreen(w);
        EXPECT_EQ(LeftEdge(after, 25), Face());
        EXPECT_EQ(RightEdge(after, 25), Face());
        EXPECT_EQ(LeftEdge(after, 20), Shadow()) << "the 16th selected";
        u.Key(w, VK_ESCAPE);
    }, 2);
}

TEST_F(CalPopWindow, DayMoveRepaintsTwoCellsAndAMonthChangeTheWholeForm) {
    Run(DateText(2024, 3, 14), [](test_gui::User &u, HWND w) {
        // The 14th is cell 18, the 15th cell 19. Marks elsewhere survive.
        const Picture before = FromScreen(w);
        // The marks lie on blank cell 1, on the title and on blank cell 42, all away from the two
        // cells that a move by one day may touch.
        Mark(w, {{10, 40}, {60, 10}, {150, 130}});
        u.Key(w, VK_RIGHT);
        const Picture after = FromScreen(w);
        for (POINT mark : {POINT{10, 40}, POINT{60, 10}, POINT{150, 130}})
            EXPECT_EQ(after.At(mark.x, mark.y), kMarker) << mark.x << "," << mark.y;
        const RECT cell18 = Cell(18), cell19 = Cell(19);
        int changed = 0, elsewhere = 0;
        for (int y = 0; y < 140; ++y) {
            for (int x = 0; x < 176; ++x) {
                // Marked pixels differ from the picture taken before, but by the test's own doing,
                // so they are not counted.
                if (after.At(x, y) == before.At(x, y) || after.At(x, y) == kMarker) continue;
                const POINT p{x, y};
                // The condition chooses which of the two counters goes up.
                ++(PtInRect(&cell18, p) || PtInRect(&cell19, p) ? changed : elsewhere);
            }
        }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(elsewhere, 0) << "pixels changed outside the two cells";
        EXPECT_EQ(LeftEdge(after, 18), Face());
        EXPECT_EQ(LeftEdge(after, 19), Shadow());
        u.Key(w, VK_ESCAPE);
    }, 2);
    Run(DateText(2024, 1, 31), [](test_gui::User &u, HWND w) {
        Mark(w, {{10, 40}, {60, 10}});
        // 31 January plus one day is in another month, so title and grid change and both marks
        // must be painted over.
        u.Key(w, VK_RIGHT);
        const Picture after = FromScreen(w);
        EXPECT_NE(after.At(10, 40), kMarker);
        EXPECT_NE(after.At(60, 10), kMarker);
        EXPECT_EQ(LeftEdge(after, 4), Shadow()) << "1 February 2024, a Thursday, selected";
        EXPECT_EQ(LeftEdge(after, 38), Face()) << "31 January's cell of the old month is gone";
        u.Key(w, VK_ESCAPE);
    }, 2);
}

// The month title and the weekday names, drawn here with the system's own
// names in the same font, flags and colours.
Picture Expected(HWND window, const std::wstring &title, const std::wstring (&days)[7]) {
    // Draws on a bitmap of the calendar's size and in its places, so that each text pixel can be
    // compared with the real painting at the same x and y.
    return Take(window, [&](HDC memory) {
        RECT all{0, 0, 176, 140};
        // The temporary brush lives until the end of the whole statement, long enough for FillRect
        // to use it.
        FillRect(memory, &all, vcl::Brush(CreateSolidBrush(Face())).get());
        // Six points turned into pixels at the DC's resolution, 8 at 96 dots per inch. The minus
        // sign asks for the height of the characters, without the extra space above them.
        const vcl::Font font(CreateFontW(-MulDiv(6, GetDeviceCaps(memory, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, 0, 0,
                                         0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif"));
        const vcl::Selection selected(memory, font.get());
        SetTextColor(memory, kNavy);
        SetBkColor(memory, Face());
        SetBkMode(memory, OPAQUE);
        RECT band{36, 2, 140, 17};
        DrawTextW(memory, title.c_str(), -1, &band, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_BOTTOM);
        for (int k = 0; k < 7; ++k) {
            RECT r{4 + 24 * k, 19, 28 + 24 * k, 36};
            // Two characters of each name are drawn, and a shorter name is taken whole.
            DrawTextW(memory, days[k].substr(0, 2).c_str(), -1, &r, DT_SINGLELINE | DT_CENTER);
        }
    });
}

std::wstring LocaleText(LCTYPE type) {
    // The buffer starts as zeros, so a failed query gives an empty text and not stray characters.
    wchar_t text[80] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 80);
    return text;
}

TEST_F(CalPopWindow, PaintShowsTheLayoutInItsColours) {
    Run(DateText(2024, 3, 15), [](test_gui::User &u, HWND w) {
        u.Mouse(w, WM_MOUSEMOVE, Inside(25));  // hot on the screen; a full paint shows no hot cell
        // Printed makes the window paint itself in full into a bitmap, while the screen keeps its
        // hot cell.
        const Picture p = Printed(w);
        // The frame's raised edge.
        EXPECT_EQ(p.At(0, 0), kWhite);
        // A GDI line leaves out its end point, so each corner takes the colour of the line that
        // starts there: bottom left is white and top right is shadow.
        EXPECT_EQ(p.At(0, 139), kWhite);
        EXPECT_EQ(p.At(100, 0), kWhite);
        EXPECT_EQ(p.At(175, 0), Shadow());
        EXPECT_EQ(p.At(175, 70), Shadow());
        EXPECT_EQ(p.At(100, 139), Shadow());
        EXPECT_EQ(p.At(1, 1), Face());
        // The etched line under the weekday names, x = 4 to 171.
        EXPECT_EQ(p.At(4, 33), Shadow());
        EXPECT_EQ(p.At(171, 33), Shadow());
        // The line ends before 172, the right side of the seventh column (4 + 24 * 7), so the
        // pixel there still has the face colour.
        EXPECT_EQ(p.At(172, 33), Face());
        EXPECT_EQ(p.At(4, 34), kWhite);
        EXPECT_EQ(p.At(3, 34), Face());
        // Boxes: raised edges, the shared edge x = 20 white (month back) after 19 (year back) dark.
        EXPECT_EQ(p.At(20, 10), kWhite);
        EXPECT_EQ(p.At(19, 10), Shadow());
        EXPECT_EQ(p.At(35, 10), Shadow());
        EXPECT_EQ(p.At(140, 10), kWhite);
        EXPECT_EQ(p.At(171, 10), Shadow());
        EXPECT_EQ(p.At(164, 2), kWhite);
        EXPECT_EQ(p.At(164, 17), Shadow());
        // Triangles: grey outline through the vertices, black inside.
        for (POINT v : {POINT{31, 5}, POINT{31, 14}, POINT{23, 9}, POINT{144, 5}, POINT{152, 9}, POINT{17, 5},
                        POINT{6, 9}, POINT{169, 9}, POINT{158, 14}})
            EXPECT_EQ(p.At(v.x, v.y), kGray) << v.x << "," << v.y;
        EXPECT_EQ(p.At(29, 9), kBlack);
        EXPECT_EQ(p.At(146, 9), kBlack);
        // The maroon cross on the close box and nowhere else.
        EXPECT_GT(p.Count({156, 122, 172, 138}, kMaroon), 12);
        EXPECT_EQ(p.Count({0, 0, 176, 122}, kMaroon), 0);
        EXPECT_EQ(p.At(164, 122), kWhite);
        EXPECT_EQ(p.At(171, 130), Shadow());
        // Day numbers in black in cells 5 to 35 only; the 15th selected, sunken.
        for (int cell = 1; cell <= 41; ++cell) {
            const bool day = cell >= 5 && cell <= 35;
            RECT inner = Cell(cell);
            // The outermost pixels are taken off so that a cell's edge cannot count as ink of its
            // number.
            InflateRect(&inner, -1, -1);
            EXPECT_EQ(p.Count(inner, kBlack) > 0, day) << cell;
            EXPECT_EQ(p.Count(Cell(cell), kNavy), 0) << cell;
        }
        EXPECT_EQ(LeftEdge(p, 19), Shadow());
        EXPECT_EQ(p.At(110, 70), Shadow());
        EXPECT_EQ(RightEdge(p, 19), kWhite);
        EXPECT_EQ(p.At(110, 86), kWhite);
        EXPECT_EQ(LeftEdge(p, 25), Face()) << "no hot cell after a full paint";
        // The selected day is bold: more ink than the same day plain.
        const int bold = p.Count(Cell(19), kBlack);
        u.Key(w, VK_RIGHT);
        EXPECT_GT(bold, FromScreen(w).Count(Cell(19), kBlack));

        // Windows numbers these names from Monday, so they are already in the order of the
        // columns.
        const std::wstring days[7] = {LocaleText(LOCALE_SABBREVDAYNAME1), LocaleText(LOCALE_SABBREVDAYNAME2),
                                      LocaleText(LOCALE_SABBREVDAYNAME3), LocaleText(LOCALE_SABBREVDAYNAME4),
                                      LocaleText(LOCALE_SABBREVDAYNAME5), LocaleText(LOCALE_SABBREVDAYNAME6),
                                      LocaleText(LOCALE_SABBREVDAYNAME7)};
        const Picture expected = Expected(w, LocaleText(LOCALE_SMONTHNAME3) + L" 2024", days);
        int navy = 0;
        for (int y = 2; y < 33; ++y) {
            for (int x = 4; x < 172; ++x) {
                if (y >= 18 && y < 19) continue;
                if ((x < 36 || x >= 140) && y < 18) continue;  // the boxes
                // Only navy is compared, the colour of the title and weekday names. The rows stop
                // at 33, where the etched line begins.
                const bool wanted = expected.At(x, y) == kNavy;
                EXPECT_EQ(p.At(x, y) == kNavy, wanted) << x << "," << y;
                navy += wanted;
            }
        }
        // Two pictures without any text would also agree, so there has to be a fair amount of
        // navy.
        EXPECT_GT(navy, 50);
        u.Key(w, VK_ESCAPE);
    }, 2);
}

TEST_F(CalPopWindow, ScreenshotOfMarch2024) {
    wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
    Run(DateText(2024, 3, 15), [&](test_gui::User &u, HWND w) {
        // The locale in the file name keeps pictures from differently set up systems apart. No
        // pixels are checked here; the test only requires that the pop-up opens and that Escape
        // ends it with 2.
        test_gui::SaveScreenshot(w, "calpop_march_2024_" + test_gui::Utf8(locale));
        u.Key(w, VK_ESCAPE);
    }, 2);
}

}  // namespace
