#pragma once
// What the host sees of a card: the virtual card that the card tools serve
// and the card's NCARD rows, and what a card write should make of them.
// Text is Windows-1250.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "virtual_card.h"

namespace host {

// An NCARD row as the host reads it; the host reads dates as dd.mm.yyyy.
struct NcardRow {
    int32_t Ncard = 0;
    std::optional<std::string> VeljaOd, VeljaDo;
    std::optional<int32_t> SteviloZetonov, IdPlovila, IdLastnika;
    std::optional<std::string> ImePriimek;
    bool operator==(const NcardRow &) const = default;
};

struct Snapshot {
    std::optional<tools::VirtualCard> card;  // none: the card does not read
    std::string cardProblem;                 // why it does not
    std::vector<NcardRow> rows;              // the rows of the card's number
};

std::string CardText(const Snapshot &snapshot);  // one line
// One line a row, or with `fieldLines` one line a column and a blank line
// between rows; "no row" for none.
std::string RowsText(const Snapshot &snapshot, bool fieldLines = false);

// The data of a card write.
struct CardWrite {
    int32_t card = 0;
    int32_t tokens = 0;
    std::string from, to;  // dd.mm.yyyy
    int32_t vessel = 0, owner = 0;
    std::string name;
};

// What the card write leaves: the card holds the number and the dates, and
// the token count when it is above 0; every row of the number gets the
// dates, the vessel and the owner, the count when above 0 and the name when
// it is not blank.
Snapshot AfterWrite(const Snapshot &before, const CardWrite &write);

// One line for each way in which `actual` is not `expected`; empty when
// they agree.
std::vector<std::string> Differences(const Snapshot &expected, const Snapshot &actual);

// The texts a card state window should show for this snapshot: its caption,
// the token count, both dates and, when the card's row has one, the name.
std::vector<std::string> StateWindowTexts(const Snapshot &snapshot);

}  // namespace host
