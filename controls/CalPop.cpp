/*
 * Joins the calendar core to a real window. Form events are passed to the inherited handlers, and
 * the overrides give the core its canvas, its client size and access to the owner's text. The
 * owner is held as a bare pointer and must outlive the form.
 */
#include "controls/CalPop.h"

#include <vector>

#include "controls/CalPopOwner.h"
#include "rtl/dateparse.h"
#include "vcl/application.h"

namespace CalPop {
namespace {

// PaintCanvas hands the core's colours to the vcl canvas unconverted, so both sets of constants
// must be equal; the build stops here if they drift apart.
static_assert(clBtnFace == vcl::clBtnFace && clBtnShadow == vcl::clBtnShadow && clWhite == vcl::clWhite &&
              clBlack == vcl::clBlack && clNavy == vcl::clNavy);

// The stored form: no frame, keys seen first, everything painted.
const vcl::FormDef kFrmCalPop{
    .className = "TfrmCalPop",
    .name = "frmCalPop",
    .caption = "",
    .left = 0,
    .top = 0,
    .width = 176,
    .height = 140,
    .color = vcl::clBtnFace,
    .borderStyle = vcl::TBorderStyle::bsNone,
    .borderIcons = 0,
    .keyPreview = true,
    .onKeyDown = "FormKeyDown",
    .onPaint = "FormPaint",
    .onMouseDown = "FormMouseDown",
    .onMouseMove = "FormMouseMove",
    .onMouseUp = "FormMouseUp",
    .handlerErrors = vcl::THandlerErrors::Show,  // an error is shown; the pop-up stays open
};

RECT ToRect(const TRect &r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

TfrmCalPop *frmCalPop = nullptr;

// The order of the body matters: the font must be set before it is measured, and SetMetrics must
// run before Place, which uses the form's size. The starting date comes last.
TfrmCalPop::TfrmCalPop(vcl::TControl &owner)
    : vcl::TForm(kFrmCalPop,
                 {{"FormKeyDown", vcl::KeyEvent([this](uint16_t &key, vcl::TShiftState shift) { FormKeyDown(key, shift); })},
                  {"FormPaint", vcl::NotifyEvent([this] { FormPaint(); })},
                  {"FormMouseDown", vcl::MouseEvent([this](vcl::TMouseButton, vcl::TShiftState shift, int x, int y) {
                       FormMouseDown(shift, x, y);
                   })},
                  {"FormMouseMove",
                   vcl::MouseMoveEvent([this](vcl::TShiftState shift, int x, int y) { FormMouseMove(shift, x, y); })},
                  {"FormMouseUp", vcl::MouseEvent([this](vcl::TMouseButton, vcl::TShiftState, int, int) { FormMouseUp(); })}}),
      FControl(&owner),
      paintTarget_(Canvas()) {
    Canvas().Font.Name = "MS Sans Serif";
    Canvas().Font.Size = 6;
    Canvas().Pen.Color = vcl::clBlack;
    const TEXTMETRICW metrics = Canvas().FontMetrics();
    SetMetrics(metrics.tmAveCharWidth, metrics.tmHeight);
    Place();
    StartAtOwnerDate();
}

void TfrmCalPop::Place() {
    RECT client{};
    GetClientRect(FControl->Handle(), &client);
    // The owner's client corners are turned into screen coordinates, because the pop-up is placed
    // on the screen and not inside the owner.
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(FControl->Handle(), HWND_DESKTOP, corners, 2);
    const TPoint at = PopupPosition({corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, FormWidth(),
                                    FormHeight(), vcl::Screen().Width(), vcl::Screen().Height());
    // SWP_NOZORDER makes the null insert-after handle ignored, and SWP_NOACTIVATE keeps the move
    // from activating the window.
    SetWindowPos(Handle(), nullptr, at.X, at.Y, FormWidth(), FormHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmCalPop::StartAtOwnerDate() {
    // Today is set first and replaced only by a successful parse, so both kinds of failure end
    // with a usable date.
    rtl::TDateTime date = rtl::Date();
    try {
        if (const auto parsed = rtl::TryStrToDate(OwnerText(*FControl))) date = *parsed;
    } catch (const std::exception &) {
        // An owner whose text cannot be read starts at today, as one that does not parse.
    }
    StartAt(date);
}

int32_t TfrmCalPop::ClientWidth() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    // A client rectangle starts at 0,0, so its right edge is the width.
    return client.right;
}

int32_t TfrmCalPop::ClientHeight() const {
    RECT client{};
    GetClientRect(Handle(), &client);
    return client.bottom;
}

// The CalPop:: prefix is needed: inside the class the plain name finds this member, which hides
// the free function.
bool TfrmCalPop::OwnerHasTwoDigitYears() const { return CalPop::OwnerHasTwoDigitYears(*FControl); }

void TfrmCalPop::WriteOwnerText(const std::string &text) { SetOwnerText(*FControl, text); }

void TfrmCalPop::PaintCanvas::Polygon(std::span<const TPoint> points) {
    std::vector<POINT> corners;
    for (const TPoint &p : points) corners.push_back({p.X, p.Y});
    canvas_.Polygon(corners);
}

void TfrmCalPop::PaintCanvas::FillRect(const TRect &r) { canvas_.FillRect(ToRect(r)); }

void TfrmCalPop::PaintCanvas::DrawTextIn(std::string_view text, const TRect &r, unsigned flags) {
    // The draw call gets a local copy, so a change it makes to the rectangle does not reach the
    // core.
    RECT rect = ToRect(r);
    canvas_.DrawText(text, rect, flags);
}

}  // namespace CalPop
