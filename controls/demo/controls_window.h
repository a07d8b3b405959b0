#pragma once
// The window of PelvantoControls.exe, which shows the date controls at work.
// Other programs drive it from outside, so its parts are a contract:
// - caption "Pelvanto date controls";
// - two date edits, the only read-only EDIT windows: the upper one with
//   four-digit years (placed in code), the lower one with two-digit years
//   (placed by the window's stored definition);
// - under each a label "Text=[<shown text>] Date=[<Date>] DateValue=<%.6f>";
// - a label "Value" and beside it the only writable EDIT;
// - buttons "Set Text", "Set Date", "Set DateValue", "ClearDate",
//   "ShowCalendar" and check boxes "Two-digit years" and "AllowEdit", acting
//   on the date edit that last had the focus;
// - a drop-down list of the dialog types, check boxes "dbYes" to "dbHelp",
//   buttons "ShowMessageDialogAt", "ShowErrorMessage", "QueryInput" and, on
//   their row to their right, the label of the outcome;
// - the list box "Events" with the upper date edit's events and the
//   application's help requests.
#include <string>

#include "controls/Dedit.h"
#include "controls/SloDial3Tables.h"
#include "vcl/checkbox.h"
#include "vcl/combobox.h"
#include "vcl/forms.h"
#include "vcl/listbox.h"
#include "vcl/stdctrls.h"

namespace controlsdemo {

class TfrmControls : public vcl::TForm {
public:
    TfrmControls();
    ~TfrmControls() override;

private:
    void PlaceUpperDateEdit();
    void PlaceSettings();
    void PlaceDialogs();
    void PlaceEvents();
    void WatchDateEdit(Dedit::TDateEdit &edit, bool logged);

    // The date edit had the focus: the buttons and check boxes act on it now.
    void Entered(Dedit::TDateEdit &edit);
    void Refresh();
    void Log(const std::string &line);
    std::string LogLine(const std::string &event) const;

    void SetTextClick();
    void SetDateClick();
    void SetDateValueClick();
    void ClearDateClick();
    void ShowCalendarClick();
    void MessageDialogClick();
    void ErrorMessageClick();
    void QueryInputClick();

    Dedit::TDateEdit *upper_ = nullptr;
    Dedit::TDateEdit *lower_ = nullptr;
    Dedit::TDateEdit *current_ = nullptr;  // the one that last had the focus
    vcl::TLabel *upperReadout_ = nullptr;
    vcl::TLabel *lowerReadout_ = nullptr;
    vcl::TLabel *outcome_ = nullptr;
    vcl::TEdit *value_ = nullptr;
    vcl::TCheckBox *twoDigit_ = nullptr;
    vcl::TCheckBox *allowEdit_ = nullptr;
    vcl::TComboBox *dialogType_ = nullptr;
    vcl::TCheckBox *dialogButtons_[SloDial3::kDialogButtonCount] = {};
    vcl::TListBox *events_ = nullptr;
};

}  // namespace controlsdemo
