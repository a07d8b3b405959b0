#pragma once
// The kinds of the message dialog and its buttons, and their constant tables:
// captions, icons, button names, captions and modal results. Texts are
// Windows-1250.
#include <array>
#include <cstdint>
#include <initializer_list>

namespace SloDial3 {

enum class TDialogType : uint8_t { dtWarning, dtError, dtInformation, dtConfirmation, dtCustom };

enum class TDialogButton : uint8_t { dbYes, dbNo, dbOK, dbCancel, dbAbort, dbRetry, dbIgnore, dbAll, dbHelp };

constexpr int kDialogTypeCount = 5;
constexpr int kDialogButtonCount = 9;

// A set of button kinds, bit n standing for the kind of value n; it travels
// as one 16-bit word.
class TDialogButtons {
public:
    constexpr TDialogButtons() = default;
    constexpr TDialogButtons(std::initializer_list<TDialogButton> kinds) {
        for (TDialogButton kind : kinds) word_ = static_cast<uint16_t>(word_ | Bit(kind));
    }
    static constexpr TDialogButtons FromWord(uint16_t word) {
        TDialogButtons set;
        set.word_ = word;
        return set;
    }

    constexpr uint16_t Word() const { return word_; }
    constexpr bool Contains(TDialogButton kind) const { return (word_ & Bit(kind)) != 0; }
    // The number of the nine kinds that the set holds.
    constexpr int Count() const {
        int count = 0;
        for (int i = 0; i < kDialogButtonCount; ++i) count += (word_ >> i) & 1;
        return count;
    }

    friend constexpr bool operator==(TDialogButtons, TDialogButtons) = default;

private:
    static constexpr uint16_t Bit(TDialogButton kind) { return static_cast<uint16_t>(1u << static_cast<unsigned>(kind)); }

    uint16_t word_ = 0;
};
static_assert(sizeof(TDialogButtons) == 2);

// Indexed by TDialogType. An empty caption stands for the application's
// title; icon 0 for no icon, else a stock icon of the system (IDI_...).
extern const std::array<const char *, kDialogTypeCount> DialogCaptions;
extern const std::array<uint16_t, kDialogTypeCount> DialogIcons;

// Indexed by TDialogButton.
extern const std::array<const char *, kDialogButtonCount> ButtonNames;
extern const std::array<const char *, kDialogButtonCount> ButtonCaptions;
extern const std::array<int32_t, kDialogButtonCount> ButtonResults;

constexpr int IndexOf(TDialogType type) { return static_cast<int>(type); }
constexpr int IndexOf(TDialogButton kind) { return static_cast<int>(kind); }

}  // namespace SloDial3
