#pragma once
// Unit uDM: the data module TDM, the library's only way into the card
// database. A call that touches NCARD creates its own module, shares the
// host's session into it, runs its statement in the host's connection and
// transaction, and frees the module before it returns. The library never
// commits or rolls back: ending the transaction is the host's affair.
#include <cstdint>
#include <memory>
#include <string>

#include "doa/dataset.h"
#include "doa/logon.h"
#include "doa/session.h"
#include "pelvanto.h"
#include "rtl/datetime.h"

class TDM {
public:
    // Built from its stored definition, with no owner.
    TDM();
    ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    static constexpr const char *Name = "DM";

    // Components in the order of the stored definition; they go with the module.
    doa::TOracleSession Mojsession;
    doa::TOracleDataSet ncard;
    doa::TOracleLogon OracleLogon1;

    // Modules alive in the process, for leak checks.
    static int Instances() noexcept;
};

// A module for one call, Seja's connection already shared into Mojsession.
// When the sharing fails the module is freed and the exception passes on.
std::unique_ptr<TDM> CreateTDM(const ::TOracleSession *Seja);

// Writes the card's data into its NCARD row(s): the dates, vessel and owner
// always, the token count when above 0, the name when it holds a character
// above code 32. Raises only when the sharing fails; a failed statement
// changes nothing and gives false. True when the statement ran, also when it
// found no row.
bool PosodobiBazo(const ::TOracleSession *Seja, int32_t StevilkaKartice, int32_t SteviloZetonov,
                  rtl::TDateTime VeljaOd, rtl::TDateTime VeljaDo, int32_t IdPlovila,
                  int32_t IdLastnika, const std::string &ImePriimek);

// The holder's name of a card, read on the caller's module (left open);
// empty text when the card has no row or the name is null. Database errors
// pass on.
std::string PreberiImePriimek(TDM &dm, int32_t StevilkaKartice);
