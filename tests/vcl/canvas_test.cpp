// The form layer's canvas with its pen, brush and font, and a form's paint
// and mouse events: what the window shows and what the handlers receive.
#include <string>
#include <vector>

#include "vcl/forms.h"
#include "vcl/gdi.h"
#include "window_test_support.h"

namespace vcl_tests {
namespace {

// A form of 120 by 80 without a border is painted by its own handler and then examined pixel by
// pixel. The definition holds the names of its handlers, and the form's constructor supplies the
// closures under those names, which fill the client area and write events into strings. The
// fixture shows the form and completes its first paint before a test body runs. The tests then
// draw outside the paint cycle, ask for painting in other ways, or send mouse messages straight to
// the window, and compare pixels and recorded strings.
const vcl::FormDef kPainted{.className = "TPaintedForm", .name = "Painted", .caption = "", .left = 40, .top = 40,
                            .width = 120, .height = 80, .borderStyle = vcl::TBorderStyle::bsNone,
                            .onPaint = "Paint", .onMouseDown = "Down", .onMouseMove = "Move", .onMouseUp = "Up"};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 128, 0);

// Paints its client area in `fill`; notes every mouse event.
class PaintedForm : public vcl::TForm {
public:
    // The closures capture this while the base is being built, before fill, paints and events
    // exist. They may run only once construction is over, so a handler must not fire from the base
    // constructor.
    PaintedForm()
        : TForm(kPainted,
                {{"Paint", vcl::NotifyEvent([this] {
                      ++paints;
                      // The colour is set anew in each paint, because the canvas keeps its brush
                      // between calls and the tests change fill from outside.
                      Canvas().Brush.Color = fill;
                      Canvas().FillRect(RECT{0, 0, 120, 80});
                  })},
                 {"Down", vcl::MouseEvent([this](vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
                      events.push_back("down " + Text(static_cast<int>(b), s, x, y));
                  })},
                 {"Move", vcl::MouseMoveEvent([this](vcl::TShiftState s, int x, int y) {
                      // A move has no button, so -1 takes its place and the line keeps the shape
                      // of the others.
                      events.push_back("move " + Text(-1, s, x, y));
                  })},
                 {"Up", vcl::MouseEvent([this](vcl::TMouseButton b, vcl::TShiftState s, int x, int y) {
                      events.push_back("up " + Text(static_cast<int>(b), s, x, y));
                  })}}) {}

    // Gives "button shift x,y": the right button pressed with Shift at 7,9 becomes "1 17 7,9",
    // where 17 is 1 for Shift plus 16 for the right button itself.
    static std::string Text(int button, vcl::TShiftState shift, int x, int y) {
        return std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(x) + "," + std::to_string(y);
    }

    vcl::TColor fill = kGreen;
    int paints = 0;
    std::vector<std::string> events;
};

class FormCanvasTest : public window_tests::WindowTest {
protected:
    void SetUp() override {
        window_tests::WindowTest::SetUp();
        ShowWindow(form->Handle(), SW_SHOWNA);
        // Sends the pending WM_PAINT now. Left in the queue, it could later paint over what a test
        // has drawn.
        UpdateWindow(form->Handle());
    }
    vcl::FormPtr<PaintedForm> form = vcl::CreateForm<PaintedForm>();
};

TEST_F(FormCanvasTest, CanvasDrawsOnTheWindowAtOnceAndKeepsItsAttributes) {
    vcl::TCanvas &canvas = form->Canvas();
    canvas.Brush.Color = kRed;
    canvas.FillRect(RECT{0, 0, 10, 10});
    canvas.Pen.Color = kBlue;
    canvas.Pen.Width = 3;
    canvas.MoveTo(20, 20);
    // A pen three wide is centred on y 20 and covers the rows 19 to 21, so the checks below read
    // both outer rows.
    canvas.LineTo(60, 20);
    canvas.FillRect(RECT{0, 30, 10, 40});  // the brush is still red
    canvas.Rectangle(70, 30, 90, 50);      // red inside, blue outline
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {5, 5}), kRed);
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {5, 35}), kRed);
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {40, 19}), kBlue) << "three pixels wide";
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {40, 21}), kBlue);
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {80, 40}), kRed);
    // The outline is centred on x 70 in the same way, while 80,40 lies well inside it and shows
    // the brush.
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {70, 40}), kBlue);
    EXPECT_EQ(canvas.Pen.Width, 3);

    // Text in the font's colour, opaque on the brush's.
    canvas.Font.Color = vcl::clWhite;
    canvas.Font.Bold = true;
    // The box starts below the second red square and left of the rectangle, so any red found in
    // row 55 is the background of the text.
    RECT box{0, 50, 60, 80};
    canvas.DrawText("WW", box, DT_SINGLELINE | DT_LEFT | DT_TOP);
    int white = 0, red = 0;
    for (int x = 0; x < 12; ++x) {
        // Pixels are counted over a short stretch, since the exact shape of the glyphs depends on
        // the font. Smoothed edge pixels match neither colour and are not counted.
        const COLORREF pixel = test_gui::PixelAt(form->Handle(), {x, 55});
        white += pixel == RGB(255, 255, 255);
        red += pixel == kRed;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(red, 0);
    EXPECT_GT(canvas.FontMetrics().tmHeight, 0);
}

TEST_F(FormCanvasTest, PaintRunsForThePaintCycleRepaintAndPrintClient) {
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {60, 40}), kGreen);
    // The number of paints so far is not fixed, so the test compares with it and not with a
    // constant.
    const int before = form->paints;
    form->fill = kBlue;
    // No messages are processed between this call and the checks, so the painting has to happen
    // inside Repaint.
    form->Repaint();
    EXPECT_EQ(form->paints, before + 1) << "at once";
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {60, 40}), kBlue);

    // Printed into a DC of the caller's, not onto the screen.
    form->fill = kRed;
    {
        const vcl::MemoryDC memory(nullptr);
        const vcl::Bitmap bitmap(CreateBitmap(120, 80, 1, 32, nullptr));
        // Declared last and so destroyed first: GDI does not delete a bitmap that is still
        // selected into a DC.
        const vcl::Selection selected(memory.get(), bitmap.get());
        SendMessageW(form->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
        EXPECT_EQ(GetPixel(memory.get(), 60, 40), kRed);
    }
    // The window keeps the blue of the last Repaint although fill is red by now, which proves the
    // red went to the memory DC alone.
    EXPECT_EQ(test_gui::PixelAt(form->Handle(), {60, 40}), kBlue);
}

TEST_F(FormCanvasTest, MouseEventsGetTheButtonTheShiftStateAndTheClientPoint) {
    const HWND w = form->Handle();
    SendMessageW(w, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(7, 9));
    EXPECT_EQ(GetCapture(), w) << "the form keeps the mouse while a button is down";
    // A captured mouse can lie left of or above the client area. The coordinates are signed 16-bit
    // halves; read as unsigned, -5 would arrive as 65531. The shift state is 16 for the right
    // button plus 4 for Ctrl, so 20.
    SendMessageW(w, WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, MAKELPARAM(-5, -3));
    // The keys of a button-up message no longer include the released button, hence the shift state
    // 0.
    SendMessageW(w, WM_RBUTTONUP, 0, MAKELPARAM(-5, -3));
    EXPECT_NE(GetCapture(), w);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2));
    // The middle button goes up while the left is still held: button 2 with shift state 8.
    SendMessageW(w, WM_MBUTTONUP, MK_LBUTTON, MAKELPARAM(3, 4));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    // Buttons: 0 left, 1 right, 2 middle; shift: 1 Shift, 4 Ctrl, 8 left, 16 right, 32 middle.
    EXPECT_EQ(form->events, (std::vector<std::string>{"down 1 17 7,9", "move -1 20 -5,-3", "up 1 0 -5,-3",
                                                      "down 0 8 1,2", "up 2 8 3,4", "up 0 0 3,4"}));
}

TEST_F(FormCanvasTest, AHandlerOfTheWrongKindIsAnError) {
    EXPECT_THROW(vcl::TForm(kPainted, {{"Paint", vcl::KeyEvent([](uint16_t &, vcl::TShiftState) {})}}),
                 rtl::Exception);
}

}  // namespace
}  // namespace vcl_tests
