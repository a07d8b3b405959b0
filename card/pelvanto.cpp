// Pelvanto.dll: the exported card functions. Each one is a host call at the
// library's edge (export_boundary.h) around its road in unit kartice; an
// error is raised to the host only once the call's C++ objects are gone.

#include "export_boundary.h"
#include "kartice.h"
#include "pelvanto.h"

using pelvanto::RaiseStoredError;
using pelvanto::RunHostCall;

extern "C" {

// The outcome leaves the lambda through the captured result, since RunHostCall's own return value
// only tells whether the call went through. A false from kartice is therefore an ordinary answer
// of 0 to the host and raises nothing.
PelvantoBool __stdcall PisanjeNaKartico(TOracleSession *Seja, int32_t StevilkaKartice,
                                        int32_t SteviloZetonov, PelvantoDate VeljaOd,
                                        PelvantoDate VeljaDo, int32_t IdPlovila,
                                        int32_t IdLastnika, const char *ImePriimek,
                                        int32_t Rezerva) {
    bool result = false;
    if (!RunHostCall([&] {
            result = kartice::PisanjeNaKartico(Seja, StevilkaKartice, SteviloZetonov, VeljaOd,
                                               VeljaDo, IdPlovila, IdLastnika, ImePriimek,
                                               Rezerva);
        }))
        RaiseStoredError();
    // Turns the C++ bool into exactly 1 or 0 for the host.
    return result ? 1 : 0;
}

PelvantoBool __stdcall PrijavaZetonov(TOracleSession *Seja, int32_t IdPlovila, int32_t IdLastnika,
                                      int32_t SteviloZetonov, int32_t Rezerva) {
    // Declared outside the lambda because it is read after RunHostCall has returned.
    bool result = false;
    if (!RunHostCall([&] {
            result = kartice::PrijavaZetonov(Seja, IdPlovila, IdLastnika, SteviloZetonov, Rezerva);
        }))
        RaiseStoredError();
    return result ? 1 : 0;
}

PelvantoBool __stdcall PodaljsanjeKartice(TOracleSession *Seja, int32_t IdPlovila,
                                          int32_t IdLastnika, PelvantoDate VeljaOd,
                                          PelvantoDate VeljaDo, int32_t Rezerva) {
    bool result = false;
    // Only the kartice call belongs inside the lambda. RaiseStoredError has to stay behind
    // RunHostCall, when the lambda's locals are already destroyed.
    if (!RunHostCall([&] {
            result = kartice::PodaljsanjeKartice(Seja, IdPlovila, IdLastnika, VeljaOd, VeljaDo,
                                                 Rezerva);
        }))
        RaiseStoredError();
    return result ? 1 : 0;
}

// There is no result to carry out here, so the host learns of a failure solely through the raised
// error.
void __stdcall StanjeNaKartici(TOracleSession *Seja) {
    if (!RunHostCall([&] { kartice::StanjeNaKartici(Seja); })) RaiseStoredError();
}

}  // extern "C"
