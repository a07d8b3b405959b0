#pragma once
// A list box of text lines, one picked at most.
#include <string>
#include <string_view>

#include "vcl/controls.h"

namespace vcl {

class TListBox : public TControl {
public:
    // Created in code: on its owner, 121 x 97, empty.
    explicit TListBox(TForm &owner);

    // Adds the line at the end and scrolls it into view.
    void AddItem(std::string_view text);
    int ItemCount() const;
    // The line's text (Windows-1250).
    std::string Item(int index) const;
    void Clear();
};

}  // namespace vcl
