/*
 * Builds a form's window and controls from a definition, routes messages and keys to them, and
 * governs when the form is destroyed. Window messages enter through HandleMessage, which tries the
 * paint and mouse events, then the controls, then the default procedure; HandleKey takes key
 * messages before they are dispatched. Lookup, tab order and button search all walk controls_,
 * which Adopt and Disown maintain in creation order. Release postpones deletion to a posted
 * message, and g_released lets FreeReleasedForms delete forms whose message has not been handled.
 */
#include "vcl/forms.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "rtl/codepage.h"
#include "vcl/accel.h"
#include "vcl/application.h"
#include "vcl/canvas.h"
#include "vcl/dialogs.h"
#include "vcl/frame.h"
#include "vcl/stdctrls.h"
#include "vcl/text.h"

namespace vcl {
namespace {

constexpr UINT kReleaseMessage = WM_USER + 1;

// Forms released and not yet destroyed, of every thread.
std::mutex g_releasedMutex;
// Guarded by the mutex above. The destructor takes the form out, so no entry outlives its form.
std::set<TForm *> g_released;

// Returns a copy of the handler bound to the name. The first binding of that name decides: if it
// holds another event type, the search ends with the same exception as for an unknown name. A
// KeyEvent named in onPaint thus fails while the form is built, not at the first paint.
template <class Event>
Event HandlerFor(std::initializer_list<EventBinding> handlers, const char *name, const std::string &form) {
    for (const EventBinding &binding : handlers) {
        if (std::strcmp(binding.name, name) != 0) continue;
        if (const Event *event = std::get_if<Event>(&binding.handler)) return *event;
        break;
    }
    throw rtl::Exception("Okno " + form + " nima ustrezne metode " + name);
}

}  // namespace

TForm::TForm(const FormDef &def, std::initializer_list<EventBinding> handlers)
    : KeyPreview(def.keyPreview),
      HandlerErrors(def.handlerErrors),
      name_(def.name ? def.name : ""),
      color_(def.color),
      font_(def.font),
      borderStyle_(def.borderStyle),
      borderIcons_(def.borderIcons) {
    WindowParams params;
    const std::wstring className = rtl::Cp1250ToWide(def.className);
    // Only the pointer is stored, so the local string must live until the window has been created.
    params.className = className.c_str();
    params.text = rtl::Cp1250ToWide(def.caption ? def.caption : "");
    params.style = FrameStyle(def.borderStyle, def.borderIcons);
    params.exStyle = FrameExStyle(def.borderStyle);
    params.bounds = {def.left, def.top, def.left + def.width, def.top + def.height};
    // Created before the controls, which need its handle as their parent window.
    window_ = Window(params, this);

    if (def.onKeyDown) OnKeyDown = HandlerFor<KeyEvent>(handlers, def.onKeyDown, name_);
    if (def.onPaint) OnPaint = HandlerFor<NotifyEvent>(handlers, def.onPaint, name_);
    if (def.onMouseDown) OnMouseDown = HandlerFor<MouseEvent>(handlers, def.onMouseDown, name_);
    if (def.onMouseMove) OnMouseMove = HandlerFor<MouseMoveEvent>(handlers, def.onMouseMove, name_);
    if (def.onMouseUp) OnMouseUp = HandlerFor<MouseEvent>(handlers, def.onMouseUp, name_);
    for (const ControlDef &control : def.controls) {
        // Controls are built in table order and FindControl knows just those already built, so a
        // parent must stand before its children in the table.
        ParentLook parent = Look();
        if (control.parent) {
            const TControl *owner = FindControl(control.parent);
            if (!owner) throw rtl::Exception("Okno " + name_ + " nima kontrole " + control.parent);
            parent = owner->Look();
        }
        TControl &built = control.type->create(*this, parent, control);
        if (control.onClick) built.OnClick = HandlerFor<NotifyEvent>(handlers, control.onClick, name_);
        for (const PropertyDef &property : control.properties) built.SetProperty(property);
    }
}

TForm::~TForm() {
    if (owner_) owner_->Disown(this);
    {
        const std::lock_guard<std::mutex> lock(g_releasedMutex);
        g_released.erase(this);
    }
    // The controls go first; meanwhile nothing reaches this half-destroyed form.
    window_.detach();
    // Run here, while all members still exist, because a control leaving the list goes through
    // Disown, which uses controls_ and activeControl_.
    controls_.FreeAll();
}

// Works from the back, so a control is deleted before the earlier one it may lie on.
void TForm::OwnedControls::FreeAll() noexcept {
    while (!list.empty()) delete list.back();  // each destructor takes itself off the list
}

void TForm::Adopt(TControl *control) { controls_.list.push_back(control); }

void TForm::Disown(TControl *control) noexcept {
    std::erase(controls_.list, control);
    // Otherwise the next change of the active control would call Exit on a deleted object.
    if (activeControl_ == control) activeControl_ = nullptr;
}

// One above the highest order in use: orders 0, 3 and -1 give 4. A control outside the tab order
// contributes -1 + 1 = 0, so a form without tab stops starts at 0.
int TForm::NextTabOrder() const {
    int next = 0;
    for (const TControl *control : controls_.list) next = std::max(next, control->TabOrder() + 1);
    return next;
}

void TForm::ActiveControlChanged(TControl *next) {
    TControl *const previous = activeControl_;
    if (next == previous) return;
    // Stored before Exit, whose handlers may move the focus and re-enter this method. The test
    // before Enter then finds another control active and leaves next alone.
    activeControl_ = next;
    if (previous) previous->Exit();
    if (next && activeControl_ == next) next->Enter();
}

std::string TForm::Caption() const { return GetText(Handle()); }

void TForm::SetCaption(std::string_view text) { SetText(Handle(), text); }

bool TForm::Visible() const { return Handle() && IsWindowVisible(Handle()); }

// Usable from the form's own handlers, since the deletion waits for the posted message. Without a
// window, or if posting fails, the form is deleted at once, so callers must not touch it
// afterwards.
void TForm::Release() noexcept {
    if (Handle()) {
        try {
            const std::lock_guard<std::mutex> lock(g_releasedMutex);
            g_released.insert(this);
        } catch (...) {
            // Untracked, it still goes with its release message.
        }
        if (PostMessageW(Handle(), kReleaseMessage, 0, 0)) return;
    }
    delete this;
}

void FreeReleasedForms() noexcept {
    // Each round picks one form under the lock and deletes it after unlocking, because the
    // destructor locks the same mutex. The search then starts afresh, as a deletion changes the
    // set.
    for (;;) {
        TForm *form = nullptr;
        {
            const std::lock_guard<std::mutex> lock(g_releasedMutex);
            for (TForm *released : g_released) {
                const HWND window = released->Handle();
                // A window can be destroyed only by the thread that created it, so forms of other
                // threads are left; one without a window can go from here.
                if (!window || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
                    form = released;
                    break;
                }
            }
        }
        if (!form) return;
        delete form;  // leaves the set
    }
}

TControl *TForm::FindControl(std::string_view name) const {
    for (TControl *control : controls_.list)
        if (control->Name() == name) return control;
    return nullptr;
}

TControl *TForm::ControlOf(HWND window) const {
    // Commands from menus carry no window, and must not match a control whose handle is null.
    if (!window) return nullptr;
    for (TControl *control : controls_.list)
        if (control->Handle() == window) return control;
    return nullptr;
}

// False leaves the message to the default procedure; result is set only when true is returned.
bool TForm::DispatchToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    if (message == WM_COMMAND) {
        TControl *control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (!control) return false;
        control->Command(HIWORD(wParam));
        result = 0;
        return true;
    }
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        TControl *control = ControlOf(reinterpret_cast<HWND>(lParam));
        // A control that gives no brush leaves the colours to the default procedure.
        const HBRUSH brush = control ? control->BackgroundBrush(reinterpret_cast<HDC>(wParam)) : nullptr;
        if (!brush) return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    if (message == WM_NOTIFY) {
        const auto *header = reinterpret_cast<const NMHDR *>(lParam);
        TControl *control = ControlOf(header->hwndFrom);
        if (!control) return false;
        result = control->Notify(*header);
        return true;
    }
    return false;
}

// Equal fonts are made once and shared. The colour is not compared, as it is not part of the font
// object. Each font is held by its own pointer, so references given out earlier stay valid when
// the vector grows.
const Font &TForm::FontFor(const FontDef &wanted) {
    for (size_t i = 0; i < fontDefs_.size(); ++i) {
        const FontDef &known = fontDefs_[i];
        if (known.height == wanted.height && known.bold == wanted.bold && std::strcmp(known.name, wanted.name) == 0)
            return *fonts_[i];
    }
    fonts_.push_back(std::make_unique<Font>(MakeFont(wanted)));
    fontDefs_.push_back(wanted);
    return *fonts_.back();
}

// In the modal state the first error is kept, and further ones are dropped while it is pending.
void TForm::MessageFailed(std::exception_ptr error) noexcept {
    if (HandlerErrors == THandlerErrors::Show) {
        ShowException(error);
        return;
    }
    // Within the modal state ShowModal raises it; elsewhere no caller waits for it.
    if (modal_ && !handlerError_) handlerError_ = error;
}

std::vector<TControl *> TForm::TabList() const {
    std::vector<TControl *> list;
    for (TControl *control : controls_.list)
        if (control->CanFocus()) list.push_back(control);
    // The stable sort keeps controls with equal tab orders in creation order.
    std::stable_sort(list.begin(), list.end(),
                     [](const TControl *a, const TControl *b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

TControl *TForm::FocusedControl() const {
    // Climbs from the focused window, as the focus may lie in a window inside a control. The climb
    // ends without a result at the form itself or when there is no further parent.
    for (HWND window = GetFocus(); window && window != Handle(); window = GetParent(window))
        if (TControl *control = ControlOf(window)) return control;
    return nullptr;
}

void TForm::SelectNext(bool forward) {
    const std::vector<TControl *> list = TabList();
    if (list.empty()) return;
    const auto current = std::find(list.begin(), list.end(), FocusedControl());
    size_t index = forward ? 0 : list.size() - 1;
    if (current != list.end()) {
        const size_t at = static_cast<size_t>(current - list.begin());
        // Wraps round at both ends: with three controls, going back from index 0 gives (0 + 3 - 1)
        // % 3 = 2. If no listed control has the focus, the start is the first or the last one, by
        // direction.
        index = forward ? (at + 1) % list.size() : (at + list.size() - 1) % list.size();
    }
    SetFocus(list[index]->Handle());
}

void TForm::FocusFirst() {
    const std::vector<TControl *> list = TabList();
    // With nothing to focus, the form's window takes the focus itself, so that keys still reach
    // it.
    SetFocus(list.empty() ? Handle() : list.front()->Handle());
}

// Of several matching buttons the earliest created one wins; disabled ones are passed over.
TButton *TForm::ButtonWith(bool (TButton::*flag)() const) const {
    for (TControl *control : controls_.list) {
        auto *button = dynamic_cast<TButton *>(control);
        if (button && (button->*flag)() && IsWindowEnabled(button->Handle())) return button;
    }
    return nullptr;
}

bool TForm::ClickAccelerator(wchar_t character) {
    for (TControl *control : controls_.list) {
        auto *button = dynamic_cast<TButton *>(control);
        if (!button || !IsWindowVisible(button->Handle()) || !IsWindowEnabled(button->Handle())) continue;
        if (!IsAccel(character, button->Caption())) continue;
        button->Click();
        // Returns straight after Click, since its handler may have changed the list being walked.
        return true;
    }
    return false;
}

void TForm::PlaceOnShow() {
    if (Position != TPosition::poScreenCenter) return;
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    // The outer size is centred: a form 800 wide on a screen of 1920 goes to (1920 - 800) / 2 =
    // 560. The zero size is ignored because of SWP_NOSIZE.
    SetWindowPos(Handle(), nullptr, (Screen().Width() - width) / 2, (Screen().Height() - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// True means the key is used up and must not be dispatched; false lets it go on, perhaps with the
// key that OnKeyDown put in its place.
bool TForm::HandleKey(MSG &message) {
    if (message.message == WM_SYSCHAR) return ClickAccelerator(static_cast<wchar_t>(message.wParam));
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    uint16_t key = static_cast<uint16_t>(message.wParam);
    const TShiftState shift = ShiftStateOf(message.message);
    if (KeyPreview && OnKeyDown) {
        OnKeyDown(key, shift);
        if (key == 0) return true;
        // The replaced key counts from here on, both for the dialog keys below and for the control
        // that gets the message.
        message.wParam = key;
    }
    // The dialog keys, unless the control with the focus wants the key itself.
    if ((shift & (ssAlt | ssCtrl)) || (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE)) return false;
    const HWND focus = GetFocus();
    const LRESULT wanted =
        focus ? SendMessageW(focus, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&message)) : 0;
    if (wanted & DLGC_WANTALLKEYS) return false;
    TControl *const focused = FocusedControl();
    if (key == VK_TAB) {
        if (wanted & DLGC_WANTTAB) return false;
        // Tab is used up even when the control claims it by setting the key to 0; the focus just
        // does not move then.
        if (OfferedFirst(focused, key, shift)) SelectNext(!(shift & ssShift));
        return true;
    }
    // Enter presses the focused button, else the default one; Escape the cancel button.
    TButton *pressed = nullptr;
    if (key == VK_RETURN) pressed = dynamic_cast<TButton *>(focused);
    if (!pressed) pressed = ButtonWith(key == VK_RETURN ? &TButton::IsDefault : &TButton::IsCancel);
    // Checked before the control is offered the key: with no button to press, the message goes to
    // the control in the usual way and DialogKey is not called as well.
    if (!pressed) return false;
    if (OfferedFirst(focused, key, shift)) pressed->Click();
    return true;
}

// The key is passed by reference, so the control can claim it by setting it to 0. With no focused
// control it stays as it was and the form acts on it.
bool TForm::OfferedFirst(TControl *focused, uint16_t &key, TShiftState shift) {
    if (focused) focused->DialogKey(key, shift);
    return key != 0;
}

void TForm::PaintBackground(HDC dc) {
    TCanvas canvas(dc);
    RECT client{};
    GetClientRect(Handle(), &client);
    canvas.FillRect(client, color_);
}

LRESULT TForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HandlePaintOrMouse(message, wParam, lParam)) return 0;
    switch (message) {
        case WM_ERASEBKGND:
            PaintBackground(reinterpret_cast<HDC>(wParam));
            // A nonzero answer tells the system that the background has been erased.
            return 1;
        // Reached only without an OnPaint handler; with one, HandlePaintOrMouse has already drawn
        // both background and content.
        case WM_PRINTCLIENT:
            PaintBackground(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {
            LRESULT result = 0;
            if (DispatchToControl(message, wParam, lParam, result)) return result;
            break;
        }
        case WM_ACTIVATE:
            // Give the focus back to the control that had it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                // Only windows inside this form are remembered. The same test on activation
                // rejects a handle whose window has since been destroyed.
                if (focus && IsChild(window, focus)) lastFocus_ = focus;
            } else if (lastFocus_ && IsChild(window, lastFocus_)) {
                SetFocus(lastFocus_);
                // The default procedure would set the focus to the form's window and undo the line
                // above.
                return 0;
            }
            break;
        case WM_CLOSE:
            // Neither branch destroys the window: a modal form gets a result, and another form is
            // hidden and can be shown again.
            if (modal_)
                modalResult_ = mrCancel;
            else
                ShowWindow(window, SW_HIDE);
            return 0;
        case kReleaseMessage:
            // ShowModal is still running on this object, so the deletion is only noted.
            if (modal_) {
                releasePending_ = true;
                return 0;
            }
            // No member may be used after this, so the method returns at once with a constant.
            delete this;
            return 0;
        case WM_NCDESTROY:
            // The window is going while the form lives on, so its handle is dropped and must not
            // be destroyed again. The child windows are already gone at this message, and the
            // controls are told so.
            window_.forget();
            for (TControl *control : controls_.list) control->WindowDestroyed();
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vcl
