#pragma once
// The two hand-over files between the library and the card tools: the card
// data file KARTICE.DAT (eight lines) and the token data file ZETONI.DAT (one
// line), as bytes, and the reading of both. No I/O here: the Windows side
// feeds the bytes it reads and writes the bytes built here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/datetime.h"

namespace handover {

inline constexpr std::string_view kCardKey = "CC:";
inline constexpr std::string_view kValidityKey = "LD:";
inline constexpr std::string_view kTokenKey = "ZET:";

// The card data file as written at the given local date and time: card
// number "%5.5d", validity "dd.mm.yyyy-dd.mm.yyyy", every line ending CR LF.
std::string CardFileText(const rtl::DateParts &writtenDate, const rtl::TimeParts &writtenTime, int32_t card,
                         const rtl::DateParts &from, const rtl::DateParts &to);

// The token data file: "ZET: " and the count "%5.5d", then CR LF.
std::string TokenFileText(int32_t tokens);

// Splits 8-bit text into lines, fed in pieces of any size. A line ends at CR,
// and one LF right after that CR belongs to the line end; any other LF is an
// ordinary character. Byte 26 ends the text. The last line needs no line end;
// an empty text has no lines. Only the first `keep` characters of each line
// are held and handed on, so a line of any length costs no more memory.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t keep = std::string::npos) : keep_(keep) {}

    // Hands every line completed by `bytes` to onLine(std::string_view).
    // Returns false once byte 26 has ended the text; later bytes are ignored.
    template <class OnLine>
    bool Feed(std::string_view bytes, OnLine &&onLine);

    // The end of the text: hands on the last line when it had no line end.
    template <class OnLine>
    void Finish(OnLine &&onLine);

private:
    std::size_t keep_;
    std::string line_;
    bool inLine_ = false;   // a line has begun and not yet ended
    bool afterCr_ = false;  // the previous byte was the CR that ended a line
    bool ended_ = false;    // byte 26 was met
};

// The values the readers keep from one read to the next.
struct ReadValues {
    int32_t card = 0;    // from the last "CC:" line
    int32_t tokens = 0;  // from the last "ZET:" line
    std::string from;    // the two texts of the last "LD:" line, as the file holds them
    std::string to;
};

enum class FileKind { Card, Tokens };

// One read of a hand-over file into `values`, fed the file's bytes in pieces.
// Card file: every "CC:" line sets the card to the number in characters 4 to 8
// (a field that does not convert gives the last good number of this read, or
// 0), every "LD:" line sets the texts to characters 4 to 13 and 15 to 24.
// Token file: every "ZET:" line sets the tokens to the number in characters 6
// to 10, or 0. Keys are case-sensitive; other lines are skipped, and a value
// whose line never comes keeps what `values` held.
class FileRead {
public:
    FileRead(FileKind kind, ReadValues &values) : kind_(kind), values_(values) {}

    bool Feed(std::string_view bytes);  // false once the text has ended
    void Finish();

    // Whether the file's number line ("CC:" in the card data file, "ZET:" in
    // the token data file) was read, whether or not its field converted.
    bool metNumberLine() const { return metNumberLine_; }

private:
    void Line(std::string_view line);

    FileKind kind_;
    ReadValues &values_;
    int32_t card_ = 0;        // the card value of this read
    bool metNumberLine_ = false;
    LineSplitter lines_{24};  // the readers look no further than character 24
};

// A whole file's bytes read at once; whether its number line was read.
bool ReadBytes(FileKind kind, std::string_view bytes, ReadValues &values);

// --- LineSplitter --------------------------------------------------------------

template <class OnLine>
bool LineSplitter::Feed(std::string_view bytes, OnLine &&onLine) {
    for (const char c : bytes) {
        if (ended_) break;
        if (c == '\x1a') {
            ended_ = true;
            break;
        }
        if (afterCr_) {
            afterCr_ = false;
            if (c == '\n') continue;
        }
        if (c == '\r') {
            onLine(std::string_view(line_));
            line_.clear();
            inLine_ = false;
            afterCr_ = true;
            continue;
        }
        inLine_ = true;
        if (line_.size() < keep_) line_.push_back(c);
    }
    return !ended_;
}

template <class OnLine>
void LineSplitter::Finish(OnLine &&onLine) {
    if (inLine_) onLine(std::string_view(line_));
    line_.clear();
    inLine_ = false;
    afterCr_ = false;
}

}  // namespace handover
