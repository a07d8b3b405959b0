/*
 * Builds the text and bind values of the NCARD update and the text of the name query; running them
 * is left to the caller. In the update, one helper adds an assignment and its value together, so
 * markers and values stay in step.
 */
#include "ncard_statements.h"

#include <algorithm>

#include "rtl/format.h"

namespace ncard_statements {

bool HasText(const std::string &text) {
    // Plain char may be signed: without the cast the Windows-1250 letter 0x8A would compare as
    // negative and not count as text.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 32; });
}

Statement Update(const CardData &card, const rtl::FormatSettings &settings) {
    Statement statement;
    std::string assignments;
    auto assign = [&](const char *assignment, doa::TBindValue value) {
        if (!assignments.empty()) assignments += ", ";
        assignments += assignment;
        statement.Values.push_back(std::move(value));
    };
    assign("VELJA_OD=TO_DATE(?)", rtl::DateToStr(card.VeljaOd, settings));
    if (card.SteviloZetonov > 0) assign("STEVILO_ZETONOV=?", card.SteviloZetonov);
    assign("VELJA_DO=TO_DATE(?)", rtl::DateToStr(card.VeljaDo, settings));
    assign("ID_PLOVILA=?", card.IdPlovila);
    assign("ID_LASTNIKA=?", card.IdLastnika);
    if (HasText(card.ImePriimek)) assign("IME_PRIIMEK=?", card.ImePriimek);
    // The WHERE marker comes last in the text, so this value must be pushed last; with 0 tokens
    // and a blank name there are four assignments and five values.
    statement.Values.push_back(card.StevilkaKartice);
    statement.Text = "UPDATE NCARD SET " + assignments + " WHERE NCARD=?";
    return statement;
}

std::string NameQuery(int32_t StevilkaKartice) {
    return "SELECT IME_PRIIMEK FROM NCARD WHERE NCARD=" + std::to_string(StevilkaKartice);
}

}  // namespace ncard_statements
