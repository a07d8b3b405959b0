#pragma once
// The library's four card functions as the host calls them: each call
// described, its result taken, and an error that the library raised caught
// with its text. Text is Windows-1250.
#include <cstdint>
#include <optional>
#include <string>

#include "pelvanto.h"
#include "pelvanto_library.h"
#include "rtl/datetime.h"

namespace host {

struct CallOutcome {
    std::string call;            // e.g. PrijavaZetonov(vessel 7, owner 3, tokens 5)
    std::optional<bool> result;  // none for the state query and after an error
    bool raised = false;         // the library raised an error
    std::string error;           // its text

    // "<call> -> true", "<call> -> done", "<call> -> error: <text>".
    std::string Text() const;
};

class CardCalls {
public:
    // Both outlive this object.
    CardCalls(const PelvantoLibrary &library, TOracleSession &session) : library_(library), session_(session) {}

    CallOutcome StanjeNaKartici();
    CallOutcome PrijavaZetonov(int32_t vessel, int32_t owner, int32_t tokens);
    CallOutcome PodaljsanjeKartice(int32_t vessel, int32_t owner, rtl::TDateTime from, rtl::TDateTime to);
    CallOutcome PisanjeNaKartico(int32_t card, int32_t tokens, rtl::TDateTime from, rtl::TDateTime to,
                                 int32_t vessel, int32_t owner, const std::string &name);

private:
    const PelvantoLibrary &library_;
    TOracleSession &session_;
};

}  // namespace host
