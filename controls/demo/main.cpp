// PelvantoControls.exe: the date controls at work in a window of their own
// (controls_window.h), to try every key, the pop-up calendar and the
// dialogs, and for other programs to drive from outside.
#include <windows.h>

#include <exception>

#include "controls_window.h"
#include "rtl/codepage.h"
#include "vcl/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        vcl::Application().SetTitle("Pelvanto");
        controlsdemo::TfrmControls window;
        return vcl::Application().Run(window);
    } catch (const std::exception &error) {
        MessageBoxW(nullptr, rtl::Cp1250ToWide(error.what()).c_str(), L"Pelvanto", MB_OK | MB_ICONERROR);
    } catch (...) {
    }
    return 1;
}
