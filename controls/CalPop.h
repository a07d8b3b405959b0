#pragma once
// Unit CalPop: the pop-up month calendar. A borderless form under a date
// entry control shows one month; keys and the mouse move the selected date,
// Enter or a release after a press on a day writes it back into the control
// (modal result 1), Escape or the close box cancels (2). Its creator shows it
// modally and frees it once the modal loop has ended.
#include "controls/CalPopCore.h"
#include "vcl/forms.h"

namespace CalPop {

class TfrmCalPop : public vcl::TForm, public TCalPopCore {
public:
    // Built from the stored form frmCalPop, sized from its canvas font, placed
    // under the owner's client area and showing the date of its text (today
    // when that does not parse).
    explicit TfrmCalPop(vcl::TControl &owner);

    vcl::TControl *FControl;  // not owned

    void Repaint() override { vcl::TForm::Repaint(); }
    void SetModalResult(int32_t result) override { vcl::TForm::SetModalResult(result); }

protected:
    TCalCanvas &PaintTarget() override { return paintTarget_; }
    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
    bool OwnerHasTwoDigitYears() const override;
    void WriteOwnerText(const std::string &text) override;

private:
    // The painters' canvas over the form's.
    class PaintCanvas : public TCalCanvas {
    public:
        explicit PaintCanvas(vcl::TCanvas &canvas) : canvas_(canvas) {}
        void SetPenColor(TColor color) override { canvas_.Pen.Color = color; }
        void SetPenWidth(int width) override { canvas_.Pen.Width = width; }
        void SetBrushColor(TColor color) override { canvas_.Brush.Color = color; }
        void SetFontBold(bool bold) override { canvas_.Font.Bold = bold; }
        void SetFontColor(TColor color) override { canvas_.Font.Color = color; }
        void MoveTo(int32_t x, int32_t y) override { canvas_.MoveTo(x, y); }
        void LineTo(int32_t x, int32_t y) override { canvas_.LineTo(x, y); }
        void Rectangle(const TRect &r) override { canvas_.Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
        void Polygon(std::span<const TPoint> points) override;
        void FillRect(const TRect &r) override;
        void DrawTextIn(std::string_view text, const TRect &r, unsigned flags) override;

    private:
        vcl::TCanvas &canvas_;
    };

    void Place();
    void StartAtOwnerDate();

    PaintCanvas paintTarget_;
};

// The pop-up while the date edit shows it.
extern TfrmCalPop *frmCalPop;

}  // namespace CalPop
