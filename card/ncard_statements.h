#pragma once
// The statements of the card's NCARD row: the update of its card data and
// the query of its holder's name. Every value of the update is a bind value.
#include <cstdint>
#include <string>

#include "doa/bind.h"
#include "rtl/datetime.h"
#include "rtl/settings.h"

namespace ncard_statements {

struct Statement {
    std::string Text;
    doa::TBindValues Values;  // one per '?' of Text, in order
};

struct CardData {
    int32_t StevilkaKartice = 0;
    int32_t SteviloZetonov = 0;
    rtl::TDateTime VeljaOd = 0;
    rtl::TDateTime VeljaDo = 0;
    int32_t IdPlovila = 0;
    int32_t IdLastnika = 0;
    std::string ImePriimek;  // Windows-1250
};

// True when the text holds a character above code 32.
bool HasText(const std::string &text);

// UPDATE of the rows whose NCARD is the card number. The token count is set
// only when above 0 and the name only when HasText(), then as given; each date
// goes as its text under `settings` to TO_DATE, which converts it by the
// database session's date format.
Statement Update(const CardData &card, const rtl::FormatSettings &settings);

// The name query of a card: its number in decimal stands in the text.
std::string NameQuery(int32_t StevilkaKartice);

}  // namespace ncard_statements
