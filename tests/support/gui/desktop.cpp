#include <string>

#include "test_gui.h"

namespace test_gui {

bool UseOwnDesktop() {
    const std::wstring name = L"pelvanto-test-" + std::to_wstring(GetCurrentProcessId());
    // Wine makes a desktop with a size in this key a virtual desktop: one
    // window that holds all of its windows, with their frames drawn by Wine.
    const wchar_t key[] = L"Software\\Wine\\Explorer\\Desktops";
    const wchar_t size[] = L"1280x1024";
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name.c_str(), REG_SZ, size, sizeof size);
    vcl::UniqueDesktop desktop(CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr));
    const bool joined = desktop && SetThreadDesktop(desktop.get());
    if (joined) GetDesktopWindow();  // starts the desktop while the key is there
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name.c_str());
    if (joined) desktop.release();  // the desktop stays open for the process's life
    return joined;
}

}  // namespace test_gui
