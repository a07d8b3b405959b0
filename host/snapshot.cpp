/*
 * Turns card and row data into text and predicts what a write leaves behind. AfterWrite builds the
 * expected snapshot, Differences compares it with the one read back, and StateWindowTexts derives
 * what the state window should then show. All of them work on the values passed in and touch
 * neither the card nor the database.
 */
#include "snapshot.h"

namespace host {
namespace {

template <class T>
std::string Field(const char *separator, const char *name, const std::optional<T> &value) {
    std::string text = std::string(separator) + name + "=";
    if (!value) return text + "null";
    if constexpr (std::is_same_v<T, std::string>) {
        // The quotes keep an empty string ('') apart from a missing value (null).
        return text + "'" + *value + "'";
    } else {
        return text + std::to_string(*value);
    }
}

std::string RowText(const NcardRow &row, const char *separator) {
    return "NCARD=" + std::to_string(row.Ncard) + Field(separator, "VELJA_OD", row.VeljaOd) +
           Field(separator, "VELJA_DO", row.VeljaDo) + Field(separator, "STEVILO_ZETONOV", row.SteviloZetonov) +
           Field(separator, "ID_PLOVILA", row.IdPlovila) + Field(separator, "ID_LASTNIKA", row.IdLastnika) +
           Field(separator, "IME_PRIIMEK", row.ImePriimek);
}

bool IsBlank(const std::string &text) {
    for (const char c : text) {
        // Without the cast, a letter above 127 would be negative where char is signed: 0x8E would
        // be -114 and count as blank.
        if (static_cast<unsigned char>(c) > 32) return false;
    }
    return true;
}

}  // namespace

std::string CardText(const Snapshot &snapshot) {
    if (!snapshot.card) return "does not read: " + snapshot.cardProblem;
    const tools::VirtualCard &card = *snapshot.card;
    return "card " + std::to_string(card.number) + ", valid " + card.from + " - " + card.to + ", " +
           std::to_string(card.tokens) + " tokens";
}

std::string RowsText(const Snapshot &snapshot, bool fieldLines) {
    if (snapshot.rows.empty()) return "no row";
    std::string text;
    for (const NcardRow &row : snapshot.rows) {
        if (!text.empty()) text += fieldLines ? "\n\n" : "\n";
        text += RowText(row, fieldLines ? "\n" : " ");
    }
    return text;
}

Snapshot AfterWrite(const Snapshot &before, const CardWrite &write) {
    // Starts from a copy, so what the write does not set stays as it was. An unreadable card stays
    // unreadable, and no row is added when there is none.
    Snapshot after = before;
    if (after.card) {
        after.card->number = write.card;
        after.card->from = write.from;
        after.card->to = write.to;
        // With 12 tokens on the card, writing 0 leaves 12 and writing 30 gives 30.
        if (write.tokens > 0) after.card->tokens = write.tokens;
    }
    for (NcardRow &row : after.rows) {
        row.VeljaOd = write.from;
        row.VeljaDo = write.to;
        if (write.tokens > 0) row.SteviloZetonov = write.tokens;
        row.IdPlovila = write.vessel;
        row.IdLastnika = write.owner;
        if (!IsBlank(write.name)) row.ImePriimek = write.name;
    }
    return after;
}

std::vector<std::string> Differences(const Snapshot &expected, const Snapshot &actual) {
    std::vector<std::string> differences;
    // Comparing the texts covers the number, dates and tokens, or the reason when a card does not
    // read.
    if (CardText(expected) != CardText(actual)) {
        differences.push_back("the card should be: " + CardText(expected) + "; it is: " + CardText(actual));
    }
    // The vectors compare in order, so both snapshots must list the rows in the same sequence.
    if (expected.rows != actual.rows) {
        differences.push_back("the rows should be: " + RowsText(expected) + "; they are: " + RowsText(actual));
    }
    return differences;
}

std::vector<std::string> StateWindowTexts(const Snapshot &snapshot) {
    if (!snapshot.card) return {};
    const tools::VirtualCard &card = *snapshot.card;
    std::vector<std::string> texts{"STANJE NA KARTICI " + std::to_string(card.number), std::to_string(card.tokens),
                                   card.from, card.to};
    // The name comes from the first row alone; without a row, or with a null or empty name, none
    // is expected.
    if (!snapshot.rows.empty() && snapshot.rows.front().ImePriimek && !snapshot.rows.front().ImePriimek->empty()) {
        texts.push_back(*snapshot.rows.front().ImePriimek);
    }
    return texts;
}

}  // namespace host
