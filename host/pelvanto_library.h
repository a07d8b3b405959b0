#pragma once
// Pelvanto.dll loaded at run time, as any host loads it: LoadLibrary and the
// exports the public header declares, found by name.

#include <windows.h>

#include <string>

#include "pelvanto.h"
#include "vcl/handle.h"

namespace host {

class PelvantoLibrary {
public:
    // Loads the library from `path` (a file name or a full path); throws
    // std::runtime_error when it or one of its exports is missing.
    explicit PelvantoLibrary(const std::wstring &path = L"Pelvanto.dll");

    HMODULE module() const { return module_.get(); }
    FARPROC Find(const char *name) const;  // nullptr when missing

    PisanjeNaKarticoFn PisanjeNaKartico = nullptr;
    PrijavaZetonovFn PrijavaZetonov = nullptr;
    PodaljsanjeKarticeFn PodaljsanjeKartice = nullptr;
    StanjeNaKarticiFn StanjeNaKartici = nullptr;

private:
    vcl::UniqueModule module_;
};

}  // namespace host
