/*
 * Scans a caption for its first single ampersand and compares the character behind it with the
 * typed one, both converted to UTF-16 and upper case.
 */
#include "vcl/accel.h"

#include <windows.h>

#include <string>

#include "rtl/codepage.h"

namespace vcl {
namespace {

wchar_t Upper(wchar_t character) {
    wchar_t buffer[1] = {character};
    CharUpperBuffW(buffer, 1);
    return buffer[0];
}

}  // namespace

bool IsAccel(wchar_t character, std::string_view caption) {
    // Stops one short of the end, so a last lone ampersand marks nothing.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // Steps over the pair: in "&&&Da" the third ampersand marks D.
            ++i;
            continue;
        }
        const std::wstring accelerator = rtl::Cp1250ToWide(caption.substr(i + 1, 1));
        return !accelerator.empty() && Upper(accelerator[0]) == Upper(character);
    }
    return false;
}

}  // namespace vcl
