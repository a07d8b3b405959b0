#include "uDM.h"

#include <atomic>
#include <utility>

#include "ncard_statements.h"
#include "rtl/settings.h"

namespace {
std::atomic<int> liveModules{0};
}

// The stored definition: a session that is not connected and carries no logon
// values (the host's replace them when it is shared), the data set `ncard` on
// it with no SQL text, and the logon component on it, unused.
TDM::TDM() : ncard(&Mojsession), OracleLogon1(&Mojsession) {
    ncard.Name = "ncard";
    ++liveModules;
}

TDM::~TDM() { --liveModules; }

int TDM::Instances() noexcept { return liveModules; }

std::unique_ptr<TDM> CreateTDM(const ::TOracleSession *Seja) {
    auto dm = std::make_unique<TDM>();
    dm->Mojsession.ShareConnection(Seja);
    return dm;
}

bool PosodobiBazo(const ::TOracleSession *Seja, int32_t StevilkaKartice, int32_t SteviloZetonov,
                  rtl::TDateTime VeljaOd, rtl::TDateTime VeljaDo, int32_t IdPlovila,
                  int32_t IdLastnika, const std::string &ImePriimek) {
    const auto dm = CreateTDM(Seja);
    try {
        ncard_statements::Statement update = ncard_statements::Update(
            {StevilkaKartice, SteviloZetonov, VeljaOd, VeljaDo, IdPlovila, IdLastnika, ImePriimek},
            rtl::SystemSettings());
        dm->ncard.Close();
        dm->ncard.SetSQL(std::move(update.Text), std::move(update.Values));
        dm->ncard.ExecSQL();
        dm->ncard.Close();
        return true;
    } catch (...) {
        // Nothing is raised or shown: the row stays as it was, and the
        // result tells the caller.
        return false;
    }
}

std::string PreberiImePriimek(TDM &dm, int32_t StevilkaKartice) {
    dm.ncard.Close();
    dm.ncard.SetSQL(ncard_statements::NameQuery(StevilkaKartice));
    dm.ncard.Open();
    if (dm.ncard.RecordCount() > 0) return dm.ncard.FieldByName("IME_PRIIMEK").AsString();
    return std::string();
}
