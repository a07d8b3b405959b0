// The card roads of unit kartice: the card write and its token step, the
// card state query, the token registration and the card extension.

#include "kartice.h"

#include <windows.h>

#include <string>

#include "fPodaljsa.h"
#include "rtl/dateparse.h"
#include "rtl/errors.h"
#include "rtl/format.h"
#include "uDM.h"
#include "uStanje.h"
#include "vcl/dialogs.h"
#include "vcl/handle.h"

namespace kartice {
namespace {

const char kCardFile[] = "KARTICE.DAT";
const char kTokenFileName[] = "ZETONI.DAT";

bool FileExists(const char *name) {
    const DWORD attributes = GetFileAttributesA(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The check that a file just written opens for reading; nothing is read.
bool OpensForReading(const char *name) {
    const vcl::UniqueFile file(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
}

std::string ToolError(const char *prefix, int32_t error, const char *tool) {
    return std::string(prefix) + std::to_string(error) + "  pri komunikaciji s kartico " + tool;
}

// A reader tool and the message for a read of its file that failed.
struct Reading {
    const char *tool;
    ReadResult (*read)(const std::string &file);
    const char *failed;
};
const Reading kCardReading{"PALMIRO.EXE", &PreberiDatotekoKartice, "Napaka branja KARTICE.DAT"};
const Reading kTokenReading{"PALMINE.EXE", &PreberiDatotekoZetonov, "Napaka branja ZETONI.DAT"};

// Has the reader tool write the file and reads it into the read values. The
// old file goes first, so that what is read is what this run wrote, never an
// earlier card's file. False, after the message, when the tool is missing or
// did not start, the old file could not be removed, the file of this run did
// not open, or, with `numberNeeded`, held no number line.
bool ReadThroughTool(const Reading &reading, const std::string &file, bool numberNeeded) {
    if (!FileExists(reading.tool)) {
        vcl::ShowMessage(std::string("Ni datoteke ") + reading.tool);
        return false;
    }
    if (!PobrisiDatoteko(file)) {
        vcl::ShowMessage(reading.failed);
        return false;
    }
    const int32_t error = ZazeniOrodje(reading.tool, file);
    if (error != 0) {
        vcl::ShowMessage(ToolError("Napaka ", error, reading.tool));
        return false;
    }
    const ReadResult read = reading.read(file);
    if (read == ReadResult::NotOpened || (numberNeeded && read == ReadResult::WithoutNumberLine)) {
        vcl::ShowMessage(reading.failed);
        return false;
    }
    return true;
}

// The state query's module: shared at the start, detached and freed on
// every way out.
class SharedModule {
public:
    explicit SharedModule(const TOracleSession *Seja) : dm_(CreateTDM(Seja)) {}
    ~SharedModule() {
        try {
            dm_->Mojsession.SetConnected(false);
        } catch (...) {
            // Detaching only forgets the host's handle; the module goes anyway.
        }
    }
    SharedModule(const SharedModule &) = delete;
    SharedModule &operator=(const SharedModule &) = delete;
    TDM &get() { return *dm_; }

private:
    std::unique_ptr<TDM> dm_;
};

// A date from the host that is no day of the years 1 to 9999 (a NaN, say)
// would reach the card and the row as some other day.
void RequireDate(rtl::TDateTime value) {
    if (!rtl::IsInDateRange(value))
        throw rtl::EConvertError("'" + std::to_string(value) + "' is not a valid date");
}

// A sum of two 32-bit counts that wraps as the card's arithmetic does.
int32_t AddTokens(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

bool ZapisiZetone(int32_t SteviloZetonov) {
    NastaviPoti();
    const std::string path = PotPrograma + kTokenFileName;
    if (!ZapisiDatotekoZetonov(path, SteviloZetonov)) {
        // Never hand the tool a file that this call did not write.
        vcl::ShowMessage("Napaka pisanja ZETONI.DAT");
        return false;
    }
    if (!FileExists("SOLVINE.EXE")) {
        vcl::ShowMessage("Ni datoteke SOLVINE.EXE ");
        return false;
    }
    const int32_t error = ZazeniOrodje("SOLVINE.EXE", path);
    if (error != 0) {
        vcl::ShowMessage(ToolError("Napaka ", error, "SOLVINE.EXE"));
        return false;
    }
    return true;
}

bool PisanjeNaKartico(const TOracleSession *Seja, int32_t StevilkaKartice, int32_t SteviloZetonov,
                      rtl::TDateTime VeljaOd, rtl::TDateTime VeljaDo, int32_t IdPlovila,
                      int32_t IdLastnika, const char *ImePriimek, int32_t /*Rezerva*/) {
    // A card is never written without its row: a session that cannot be
    // shared raises here, before any file is written or tool run.
    CreateTDM(Seja);
    RequireDate(VeljaOd);
    RequireDate(VeljaDo);

    NastaviPoti();
    if (!ZapisiDatotekoKartice(kCardFile, StevilkaKartice, VeljaOd, VeljaDo) ||
        !OpensForReading(kCardFile)) {
        vcl::ShowMessage("Napaka odpiranja KARTICE.DAT");
        return false;
    }
    const int32_t error = ZazeniOrodje("SOLVIRO.EXE", kCardFile);
    if (error != 0) {
        vcl::ShowMessage(ToolError("Huda napaka ", error, "SOLVIRO.EXE"));
        return false;
    }
    // The row is updated whatever the token step did; the host learns from
    // the result that the card may not hold the row's tokens.
    const bool tokensHandedOver = SteviloZetonov <= 0 || ZapisiZetone(SteviloZetonov);

    const std::string name = ImePriimek != nullptr ? ImePriimek : "";
    const bool updated = PosodobiBazo(Seja, StevilkaKartice, SteviloZetonov, VeljaOd, VeljaDo,
                                      IdPlovila, IdLastnika, name);
    return tokensHandedOver && updated;
}

void StanjeNaKartici(const TOracleSession *Seja) {
    SharedModule dm(Seja);
    NastaviPoti();
    PozabiPrebrano();
    if (!ReadThroughTool(kCardReading, PotKartice, false)) return;
    const int32_t card = PrebranaStevilka;
    if (!ReadThroughTool(kTokenReading, PotZetoni, false)) return;
    const std::string name = PreberiImePriimek(dm.get(), card);

    auto form = vcl::CreateForm<uStanje::TfStanje>();
    form->SetCaption("STANJE NA KARTICI " + std::to_string(card));
    form->lblSteviloZetonov.SetCaption(std::to_string(PrebraniZetoni));
    form->lblDatumOd.SetCaption(PrebranoOd);
    form->lblDatumDo.SetCaption(PrebranoDo);
    form->lblIme.SetCaption(name);
    form->ShowModal();
}

bool PrijavaZetonov(const TOracleSession *Seja, int32_t IdPlovila, int32_t IdLastnika,
                    int32_t SteviloZetonov, int32_t Rezerva) {
    NastaviPoti();
    PozabiPrebrano();
    // A card is written only with its own number, and with the tokens that
    // it holds.
    if (!ReadThroughTool(kCardReading, PotKartice, true)) return false;
    const int32_t card = PrebranaStevilka;
    if (!ReadThroughTool(kTokenReading, PotZetoni, true)) return false;
    const int32_t total = AddTokens(SteviloZetonov, PrebraniZetoni);

    // The card keeps its dates as dd.mm.yyyy, whatever the regional settings.
    const rtl::TDateTime validTo = rtl::StrToDateFixed(PrebranoDo);
    const rtl::TDateTime validFrom = rtl::StrToDateFixed(PrebranoOd);
    const bool result = PisanjeNaKartico(Seja, card, total, validFrom, validTo, IdPlovila,
                                         IdLastnika, "", Rezerva);
    StanjeNaKartici(Seja);
    return result;
}

bool PodaljsanjeKartice(const TOracleSession *Seja, int32_t IdPlovila, int32_t IdLastnika,
                        rtl::TDateTime VeljaOd, rtl::TDateTime VeljaDo, int32_t Rezerva) {
    bool result = false;
    RequireDate(VeljaOd);
    RequireDate(VeljaDo);
    NastaviPoti();
    PozabiPrebrano();
    {
        auto form = vcl::CreateForm<TfPodaljsa>();
        form->eDatumOd.SetDate(VeljaOd);
        form->eDatumOd.SetText(rtl::DateToStr(VeljaOd));
        form->eDatumDo.SetDate(VeljaDo);
        form->eDatumDo.SetText(rtl::DateToStr(VeljaDo));
        if (form->ShowModal() == 1) {
            const rtl::TDateTime validFrom = rtl::StrToDate(form->eDatumOd.Text());
            const rtl::TDateTime validTo = rtl::StrToDate(form->eDatumDo.Text());
            if (!ReadThroughTool(kCardReading, kCardFile, true)) return false;
            result = PisanjeNaKartico(Seja, PrebranaStevilka, 0, validFrom, validTo, IdPlovila,
                                      IdLastnika, "", Rezerva);
        }
    }
    StanjeNaKartici(Seja);
    return result;
}

}  // namespace kartice
