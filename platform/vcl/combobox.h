#pragma once
// A drop-down list: the system combo box that only picks one of its items
// (no typing). Picking an item by the user runs OnChange; setting ItemIndex
// from code runs nothing.
#include <string>
#include <string_view>

#include "vcl/controls.h"

namespace vcl {

class TComboBox : public TControl {
public:
    // Created in code: on its owner, 145 wide, its list 8 items high, empty.
    explicit TComboBox(TForm &owner);

    void AddItem(std::string_view text);
    int ItemCount() const;
    // The item's text (Windows-1250).
    std::string Item(int index) const;
    // -1: none picked.
    int ItemIndex() const;
    void SetItemIndex(int index);

    NotifyEvent OnChange;
    void Command(WORD code) override;
};

}  // namespace vcl
