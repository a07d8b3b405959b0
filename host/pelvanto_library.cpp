/*
 * Loads the DLL and looks up four exports in the constructor; a missing one throws, so a finished
 * object has its four function pointers set.
 */
#include "pelvanto_library.h"

#include <stdexcept>

namespace host {
namespace {

template <class Fn>
Fn Resolve(const PelvantoLibrary &library, const char *name) {
    FARPROC address = library.Find(name);
    if (address == nullptr)
        throw std::runtime_error(std::string("Pelvanto.dll has no export ") + name);
    // The step through void * keeps GCC's function-cast warning quiet. Fn must match the export's
    // real signature and calling convention, since nothing here checks it.
    return reinterpret_cast<Fn>(reinterpret_cast<void *>(address));
}

}  // namespace

PelvantoLibrary::PelvantoLibrary(const std::wstring &path) : module_(LoadLibraryW(path.c_str())) {
    if (!module_)
        throw std::runtime_error("cannot load Pelvanto.dll (error " +
                                 std::to_string(GetLastError()) + ")");
    PisanjeNaKartico = Resolve<PisanjeNaKarticoFn>(*this, "PisanjeNaKartico");
    PrijavaZetonov = Resolve<PrijavaZetonovFn>(*this, "PrijavaZetonov");
    PodaljsanjeKartice = Resolve<PodaljsanjeKarticeFn>(*this, "PodaljsanjeKartice");
    StanjeNaKartici = Resolve<StanjeNaKarticiFn>(*this, "StanjeNaKartici");
}

FARPROC PelvantoLibrary::Find(const char *name) const { return GetProcAddress(module_.get(), name); }

}  // namespace host
