#pragma once
// Stored definitions of forms: constant tables of a form's settings and its
// controls, read by the form builder (vcl/forms.h). Sizes and positions are
// pixels at 96 pixels per inch; texts are Windows-1250.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>

#include "vcl/graphics.h"

namespace vcl {

class TControl;
class TForm;
struct ControlDef;

// What a new control takes over from the window or panel it lies on.
struct ParentLook {
    HWND window;
    FontDef font;
    TColor color;
};

// A control class as definitions name it: its name and how it is built.
// The new control belongs to the form, which frees it.
struct ControlClass {
    const char *name;
    TControl &(*create)(TForm &form, const ParentLook &parent, const ControlDef &def);
};

// A published property of a control's own class, stored with the control
// and applied through its writer after the constructor, in stored order.
struct PropertyDef {
    const char *name;
    std::variant<bool, int, double, const char *> value;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
// poScreenCenter: centred on the primary display when shown.
enum class TPosition { poDesigned, poScreenCenter };

using TBorderIcons = unsigned;
constexpr TBorderIcons biSystemMenu = 1, biMinimize = 2, biMaximize = 4;

struct ControlDef {
    const ControlClass *type;
    const char *name;
    const char *parent = nullptr;  // an earlier control of the table; null: the window
    int left = 0, top = 0;
    int width = 0, height = 0;  // 0: the class's own size (a label: its text's size)
    const char *text = "";
    const FontDef *font = nullptr;  // null: the parent's font
    std::optional<TColor> color{};   // none: the class's default (a label: its parent's colour)
    TAlignment alignment = TAlignment::taLeftJustify;
    int tabOrder = -1;  // -1: not in the tab order
    bool isDefault = false;  // a button that Enter presses wherever the focus is
    bool isCancel = false;   // a button that Escape presses
    int modalResult = 0;     // a button that sets the form's modal result
    const char *onClick = nullptr;  // the name of the form's handler
    std::span<const PropertyDef> properties{};  // the class's own, in published order
};

// What becomes of an error raised in a handler of a form or its controls.
enum class THandlerErrors {
    EndModal,  // ends the modal state and is raised from ShowModal
    Show,      // shown in the message box; message processing goes on
};

struct FormDef {
    const char *className;  // also the class of the window
    const char *name;
    const char *caption;
    int left, top, width, height;  // on the screen; the outer size
    TColor color = clBtnFace;
    FontDef font{};
    TBorderStyle borderStyle = TBorderStyle::bsSizeable;
    TBorderIcons borderIcons = 0;
    bool keyPreview = false;  // the form sees every key before its controls
    const char *onKeyDown = nullptr;
    const char *onPaint = nullptr;      // a NotifyEvent
    const char *onMouseDown = nullptr;  // a MouseEvent
    const char *onMouseMove = nullptr;  // a MouseMoveEvent
    const char *onMouseUp = nullptr;    // a MouseEvent
    std::span<const ControlDef> controls{};
    THandlerErrors handlerErrors = THandlerErrors::EndModal;
};

// Handlers of a form, bound to the names its definition gives.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;
// The mouse buttons held, in a mouse event's shift state.
constexpr TShiftState ssLeft = 8, ssRight = 16, ssMiddle = 32;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using NotifyEvent = std::function<void()>;
// The key may be changed; set to 0 it reaches no control.
using KeyEvent = std::function<void(uint16_t &key, TShiftState shift)>;
// A typed character (Windows-1250); set to 0 it reaches no control.
using KeyPressEvent = std::function<void(char &key)>;

// The point in the form's client pixels.
using MouseEvent = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;

struct EventBinding {
    const char *name;
    std::variant<NotifyEvent, KeyEvent, MouseEvent, MouseMoveEvent> handler;
};

}  // namespace vcl
