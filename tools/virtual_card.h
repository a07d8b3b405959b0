#pragma once
// The virtual card that the stand-in card tools read and write in place of a
// real card: a small text file of four lines
//     card=123
//     from=01.01.2001
//     to=31.12.2002
//     tokens=12
// (card number, validity as dd.mm.yyyy, token count; the order is free).
#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

struct VirtualCard {
    int32_t number = 0;
    std::string from = "01.01.2000";
    std::string to = "01.01.2000";
    int32_t tokens = 0;
};

std::string VirtualCardText(const VirtualCard &card);

// Raises ToolError (kCardError) for a text that is not a whole, valid card.
VirtualCard ParseVirtualCard(std::string_view text);

// A date as the card keeps it: dd.mm.yyyy (a day that exists).
bool IsCardDate(std::string_view text);

// What a failed card write leaves on the card: a text that no longer reads.
std::string DamagedCardText();

}  // namespace tools
