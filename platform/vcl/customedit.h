#pragma once
// The single-line edit over the system EDIT class, for controls created in
// code. The window text is the only store of the shown text.
#include <string>
#include <string_view>

#include "vcl/gdi.h"
#include "vcl/syscontrol.h"

namespace vcl {

class TCustomEdit : public TSystemControl {
public:
    explicit TCustomEdit(TForm &owner);

    // The window text.
    std::string Text() const { return Caption(); }
    void SetText(std::string_view text) { SetCaption(text); }

    // Read-only: the EDIT's own input is off; the caret and the selection
    // still move.
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // The most characters the user may enter; 0: no limit of the control's own.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    // The selection, in characters from 0; SetSelStart puts the caret there
    // with nothing selected.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    void SelectAll();

    // The whole text is selected when the control becomes the form's active one.
    bool AutoSelect = true;
    NotifyEvent OnChange;

    void Enter() override;
    void Command(WORD code) override;
    // The control's colour, read-only or not.
    HBRUSH BackgroundBrush(HDC dc) override;

protected:
    // The text changed; fires OnChange.
    virtual void Change();

private:
    int maxLength_ = 0;
    Brush background_;
};

}  // namespace vcl
