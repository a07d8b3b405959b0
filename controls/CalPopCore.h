#pragma once
// The pop-up month calendar without its window: the shown date and its
// parts, the 42 day cells, the layout in the two metrics W and H, the
// painters and what keys and the mouse do. The form (controls/CalPop.h)
// gives it a canvas, the immediate repaint, the owner's text and the modal
// result.
#include <array>
#include <cstdint>
#include <string>

#include "controls/CalPopCanvas.h"
#include "controls/CalPopRect.h"
#include "rtl/datetime.h"

namespace CalPop {

using TShiftState = unsigned;

// Virtual-key codes of the keys the calendar answers.
constexpr uint16_t vkEnter = 13, vkEscape = 27, vkPageUp = 33, vkPageDown = 34, vkEnd = 35,
                   vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40;

constexpr int32_t mrPicked = 1, mrCancelled = 2;

// W and H from the average character width and the character height of the
// canvas font.
int32_t ColUnitFor(int32_t averageCharWidth);
int32_t RowHeightFor(int32_t charHeight);

// The pop-up's top-left corner on the screen: under the owner's client area
// (P1 its top-left, P2 its bottom-right corner, on the screen), moved left at
// the screen's right edge and above the owner at its bottom edge.
TPoint PopupPosition(TPoint P1, TPoint P2, int32_t width, int32_t height, int32_t screenWidth,
                     int32_t screenHeight);

class TCalPopCore {
public:
    virtual ~TCalPopCore() = default;

    // --- the model -----------------------------------------------------------
    // Metrics from the canvas font's text metrics.
    void SetMetrics(int32_t averageCharWidth, int32_t charHeight);
    // Shows the month of the date, which is selected (a whole day, years 1 to 9999).
    void StartAt(rtl::TDateTime date);

    int32_t DaysInMonth(int32_t month) const;
    bool IsLeapYear() const;
    int32_t FirstDayCell() const;
    void FillDays();
    // A move that would leave the years 1 to 9999 changes nothing.
    void MoveDate(int32_t days);
    void PrevDay();
    void NextDay();
    void PrevWeek();
    void NextWeek();
    void PrevMonth();
    void NextMonth();
    void NextYear();
    void PrevYear();

    // --- the layout ------------------------------------------------------------
    TRect PrevYearRect() const;
    TRect PrevMonthRect() const;
    TRect NextMonthRect() const;
    TRect NextYearRect() const;
    TRect CloseRect() const;
    TRect DaysRect() const;
    TRect CellRect(int32_t cell) const;
    int32_t CellAt(int32_t X, int32_t Y) const;
    // The size the form takes: 21W + 8 by 8H + 4.
    int32_t FormWidth() const { return 21 * FColUnit + 8; }
    int32_t FormHeight() const { return 8 * FRowHeight + 4; }

    // --- painting ------------------------------------------------------------------
    void FormPaint();
    void PaintFrame();
    void PaintTitle();
    void PaintDayNames();
    void PaintDays();
    void PaintButtons();
    void PaintCell(int32_t cell);
    void PaintSelectedCell(int32_t cell);
    void PaintHotCell(int32_t cell);

    // --- keys and mouse ----------------------------------------------------------
    // Any mouse button acts alike.
    void FormKeyDown(uint16_t &key, TShiftState shift);
    void FormCancel();
    void FormMouseDown(TShiftState shift, int32_t X, int32_t Y);
    void FormMouseMove(TShiftState shift, int32_t X, int32_t Y);
    void FormMouseUp();

    rtl::TDateTime FDate = 0;
    int32_t FColUnit = 0;
    int32_t FRowHeight = 0;
    std::array<std::string, 43> FCells{};  // 1 to 42; [0] unused
    int32_t FCurrentCell = 0;
    int32_t FHotCell = 0;
    int32_t FPrevCell = 0;
    int32_t FMouseDown = 0;  // -1 while a press that began on a day lasts
    uint16_t FDay = 0, FYear = 0, FMonth = 0;
    uint16_t FOldDay = 0, FOldYear = 0, FOldMonth = 0;

protected:
    // What the window around it gives.
    virtual TCalCanvas &PaintTarget() = 0;
    // The client area's size (21W + 8 by 8H + 4 on a form without a border).
    virtual int32_t ClientWidth() const { return FormWidth(); }
    virtual int32_t ClientHeight() const { return FormHeight(); }
    // Paints the whole form at once through FormPaint.
    virtual void Repaint() = 0;
    virtual void SetModalResult(int32_t result) = 0;
    // The owner shows years with two digits (a date edit of that year type).
    virtual bool OwnerHasTwoDigitYears() const = 0;
    virtual void WriteOwnerText(const std::string &text) = 0;

private:
    bool HoldsDay(int32_t cell) const;
    bool IsDayOfMonth(int32_t cell) const;
    void SetParts();
    void RepaintAfterStep();
    void WriteBack();
};

}  // namespace CalPop
