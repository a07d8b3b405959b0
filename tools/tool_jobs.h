#pragma once
// What the four stand-in card tools do, apart from the files and the clock:
// PALMIRO and PALMINE write the card's data into their hand-over file,
// SOLVIRO and SOLVINE store their hand-over file's data on the card.
#include <optional>
#include <string>
#include <string_view>

#include "rtl/datetime.h"
#include "virtual_card.h"

namespace tools {

enum class Tool { Palmiro, Palmine, Solviro, Solvine };

std::optional<Tool> ToolNamed(std::string_view name);  // "PALMIRO", ..., any case
bool IsReader(Tool tool);                              // PALMIRO, PALMINE

// Test-only faults of one run, from a setting such as
// "PALMIRO:late,SOLVINE:nothing" (tool names in any case, with or without
// ".EXE"). nothing: write or read nothing; late: sleep 5000 ms first;
// broken: write a broken hand-over file (readers) or damage the card
// (writers); delete: remove the hand-over file and do nothing else;
// nonumber: a reader writes its file without the number line ("CC:" or
// "ZET:"); novalidity: PALMIRO writes its file without the "LD:" line. An
// unknown mode raises ToolError.
struct Faults {
    bool nothing = false;
    bool late = false;
    bool broken = false;
    bool deletes = false;
    bool noNumber = false;
    bool noValidity = false;
};
Faults FaultsFor(std::string_view setting, std::string_view toolName);

// The hand-over file name from the tool's raw command line: everything after
// the program name and the blanks behind it, without double quotes and
// trailing blanks.
std::string ArgumentOf(std::string_view commandLine);

// A reader tool's hand-over file for this card, written at `now`; broken:
// a file whose fields do not read; noNumber, noValidity: the file without
// its number line, its validity line.
std::string ReaderFile(Tool tool, const VirtualCard &card, rtl::TDateTime now, const Faults &faults);

// A writer tool stores the hand-over file's data on the card; a file that
// does not keep to its layout raises ToolError and changes nothing.
void StoreOnCard(Tool tool, std::string_view fileBytes, VirtualCard &card);

}  // namespace tools
