#pragma once
// Unit kartice: the card roads of the library and the exchange with the card
// tools beneath them. Text is Windows-1250.
#include <cstdint>
#include <string>

#include "pelvanto.h"
#include "rtl/datetime.h"

namespace kartice {

// --- exchange with the card tools (kartice_exchange.cpp) ----------------------

// The host executable's folder, ending in a backslash, and the two hand-over
// files in it; rebuilt by NastaviPoti.
extern std::string PotPrograma, PotZetoni, PotKartice;

// What the readers found; each road that reads sets them back first.
extern int32_t PrebranaStevilka, PrebraniZetoni;
extern std::string PrebranoOd, PrebranoDo;

// Sets the three paths from the host process's executable.
void NastaviPoti();

// Starts the tool on the file (the name quoted when it holds blanks), then
// waits 3000 ms, also after a failed start. Returns 0 when the tool started,
// otherwise the start's error number (never 0).
int32_t ZazeniOrodje(const std::string &tool, const std::string &file);

// Returns once `ms` milliseconds have passed by the tick count, dispatching
// the thread's messages meanwhile; a quit message is posted again afterwards.
void Pocakaj(int32_t ms);

// The writers replace the file or leave none of that name, and say whether
// they wrote it; an error while writing raises rtl::Exception.
bool ZapisiDatotekoKartice(const std::string &file, int32_t card, rtl::TDateTime from, rtl::TDateTime to);
bool ZapisiDatotekoZetonov(const std::string &file, int32_t tokens);

// What a read of a hand-over file found.
enum class ReadResult {
    NotOpened,          // no file of that name opened; nothing changed
    WithoutNumberLine,  // read, but it held no "CC:" (card) or "ZET:" (tokens) line
    WithNumberLine,
};

// The readers update the read values; a file that does not open changes
// nothing. An error while reading raises rtl::Exception.
ReadResult PreberiDatotekoKartice(const std::string &file);
ReadResult PreberiDatotekoZetonov(const std::string &file);

// Removes a reader tool's hand-over file before the tool runs, so that a
// file found after the wait is one that this run wrote. True when no file
// of that name is left.
bool PobrisiDatoteko(const std::string &file);

// Sets the read values back to nothing read: card and tokens 0, texts empty.
void PozabiPrebrano();

// --- the card roads (kartice.cpp) -------------------------------------------
// What the exports run. A session that cannot be shared, a date text that is
// no date and a file error after a successful open raise rtl::Exception.

// Writes the card: the card data file and its tool, the token step for a
// count above 0, then the card's NCARD row. False when the card data file
// could not be written, its writer tool did not start, the token step did
// not hand the tokens to their tool, or the update failed.
bool PisanjeNaKartico(const TOracleSession *Seja, int32_t StevilkaKartice, int32_t SteviloZetonov,
                      rtl::TDateTime VeljaOd, rtl::TDateTime VeljaDo, int32_t IdPlovila, int32_t IdLastnika,
                      const char *ImePriimek, int32_t Rezerva);

// The card write's token step: the token data file and its tool. True when
// the file was written and its tool started on it.
bool ZapisiZetone(int32_t SteviloZetonov);

// Reads the card with both reader tools and shows its state. A road that
// reads starts from nothing read and ends, after a message, when a reader
// tool's file of this run cannot be read.
void StanjeNaKartici(const TOracleSession *Seja);

// Adds tokens to the card's count and writes the card, then shows its state.
bool PrijavaZetonov(const TOracleSession *Seja, int32_t IdPlovila, int32_t IdLastnika, int32_t SteviloZetonov,
                    int32_t Rezerva);

// Lets the user confirm new validity dates, writes the card with them, then
// shows its state (also when the user does not confirm).
bool PodaljsanjeKartice(const TOracleSession *Seja, int32_t IdPlovila, int32_t IdLastnika, rtl::TDateTime VeljaOd,
                        rtl::TDateTime VeljaDo, int32_t Rezerva);

}  // namespace kartice
