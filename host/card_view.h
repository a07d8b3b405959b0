#pragma once
// Reading what the host shows of a card: the virtual card file that the card
// tools serve and the rows of the card's number.
#include <cstdint>
#include <string>

#include "host_database.h"
#include "snapshot.h"

namespace host {

// PELVANTO_VIRTUAL_CARD, or VIRTUALNA_KARTICA.TXT in the host executable's
// folder, beside the card tools.
std::string VirtualCardPath();

// The card file's text; empty when it cannot be read.
std::string ReadCardFile(const std::string &path);

// The card and the rows of its number, or of `otherwise` when the card does
// not read. Raises doa::EDatabaseError when the rows cannot be read.
Snapshot TakeSnapshot(const HostDatabase &database, const std::string &cardPath, int32_t otherwise = 0);

}  // namespace host
