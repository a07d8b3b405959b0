#pragma once
// A check box: the system's automatic check box, its caption beside it. A
// click (or Space while it has the focus) turns it and runs OnClick; setting
// it from code runs nothing.
#include "vcl/controls.h"

namespace vcl {

class TCheckBox : public TControl {
public:
    // Created in code: on its owner, 97 x 17, unchecked.
    explicit TCheckBox(TForm &owner);

    bool Checked() const;
    void SetChecked(bool checked);

    void Command(WORD code) override;
};

}  // namespace vcl
