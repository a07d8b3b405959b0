/*
 * Registers one window as the tool of a tooltip window, then changes its text or removes it by
 * messages. ToolInfo rebuilds the description for each message; the parent and the tool window in
 * it are what identify the tool.
 */
#include "vcl/hint.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "rtl/codepage.h"

namespace vcl {
namespace {

// The result points into text, which must outlive the SendMessageW call that uses it.
TTTOOLINFOW ToolInfo(HWND tool, std::wstring &text) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    // uId is a window handle here, and the tooltip subclasses that window to see its mouse
    // messages, so nobody has to relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text.data();
    return info;
}

WindowParams TooltipParams(HWND tool) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    WindowParams params;
    params.className = TOOLTIPS_CLASSW;
    params.style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX;
    params.exStyle = WS_EX_TOPMOST;
    params.parent = GetAncestor(tool, GA_ROOT);
    return params;
}

}  // namespace

Tooltip::Tooltip(HWND tool, std::string_view text) : window_(TooltipParams(tool)), tool_(tool) {
    std::wstring wide = rtl::Cp1250ToWide(text);
    TTTOOLINFOW info = ToolInfo(tool_, wide);
    SendMessageW(Handle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// The body runs before window_ is destroyed, so the tool is removed first.
Tooltip::~Tooltip() {
    std::wstring none;
    TTTOOLINFOW info = ToolInfo(tool_, none);
    SendMessageW(Handle(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltip::SetText(std::string_view text) {
    std::wstring wide = rtl::Cp1250ToWide(text);
    TTTOOLINFOW info = ToolInfo(tool_, wide);
    SendMessageW(Handle(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace vcl
