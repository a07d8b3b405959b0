// The library as a host's loader and compiler see it: its export table, what
// it imports, its version resource, and calls through the declared stdcall
// types that return with the stack as it was and a one-byte result.
#include <map>
#include <type_traits>

#include "dll_test.h"
#include "rtl/format.h"
#include "stack_call.h"
#include "test_gui.h"

namespace dlltest {
namespace {

// What a host compiles against.
static_assert(std::is_same_v<decltype(&::PisanjeNaKartico), PisanjeNaKarticoFn>);
// The exports' declared types must equal the function pointer types. On 32-bit x86 the calling
// convention is part of the type, so a lost __stdcall stops the build as a changed parameter does.
static_assert(std::is_same_v<decltype(&::PrijavaZetonov), PrijavaZetonovFn>);
static_assert(std::is_same_v<decltype(&::PodaljsanjeKartice), PodaljsanjeKarticeFn>);
static_assert(std::is_same_v<decltype(&::StanjeNaKartici), StanjeNaKarticiFn>);
static_assert(sizeof(PelvantoBool) == 1);
// A date takes two 4-byte stack words. PisanjeNaKartico has two dates and seven one-word
// arguments, 2 * 8 + 7 * 4 = 44 bytes, the size the stack tests count on.
static_assert(sizeof(PelvantoDate) == 8);

// A module handle is the address where the image is mapped, so an offset from the image's start is
// simply added to it.
const BYTE *At(HMODULE module, DWORD rva) { return reinterpret_cast<const BYTE *>(module) + rva; }

const IMAGE_DATA_DIRECTORY &Directory(HMODULE module, int entry) {
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(module);
    // The 32-bit header layout is taken for granted; in a 64-bit image the data directories lie at
    // another offset.
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS32 *>(At(module, dos->e_lfanew));
    return nt->OptionalHeader.DataDirectory[entry];
}

// The names in the module's export table with their ordinals.
std::map<std::string, int> ExportedNames(HMODULE module) {
    const auto *exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(
        At(module, Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress));
    const auto *names = reinterpret_cast<const DWORD *>(At(module, exports->AddressOfNames));
    // Runs parallel to names and holds indexes into the function table, not ordinals: with Base 1,
    // index 0 is ordinal 1 and index 99 is ordinal 100. Exports without a name do not appear.
    const auto *indexes = reinterpret_cast<const WORD *>(At(module, exports->AddressOfNameOrdinals));
    std::map<std::string, int> exported;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        exported[reinterpret_cast<const char *>(At(module, names[i]))] = static_cast<int>(exports->Base + indexes[i]);
    return exported;
}

std::vector<std::string> ImportedLibraries(HMODULE module) {
    std::vector<std::string> libraries;
    const auto *import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(
        At(module, Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress));
    // The table has no count; a descriptor whose Name is zero ends it.
    for (; import->Name != 0; ++import) libraries.push_back(reinterpret_cast<const char *>(At(module, import->Name)));
    return libraries;
}

std::string Lower(std::string text) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::string FolderOfModule(HMODULE module) {
    char name[MAX_PATH + 1] = {};
    GetModuleFileNameA(module, name, MAX_PATH);
    const std::string path = name;
    // Without the last backslash and in lower case, to compare with the system folder, as Windows
    // paths ignore case.
    return Lower(path.substr(0, path.find_last_of('\\')));
}

const std::map<std::string, int> kExports = {
    {"PisanjeNaKartico", 1}, {"PrijavaZetonov", 2}, {"PodaljsanjeKartice", 3}, {"StanjeNaKartici", 4}};

using ExportsTest = DllTest;

TEST_F(ExportsTest, TheFourExportsStandByTheirPlainNamesAtTheirOrdinals) {
    const host::PelvantoLibrary shipped(test_gui::Wide(InExeFolder("Pelvanto.dll")));
    std::map<std::string, int> withLiveCounts = kExports;
    withLiveCounts["PelvantoLiveCounts"] = 100;
    const struct {
        const char *file;
        HMODULE module;
        const std::map<std::string, int> &exports;
    } libraries[] = {{"Pelvanto.dll", shipped.module(), kExports},
                     {"PelvantoTest.dll", Library().module(), withLiveCounts}};
    for (const auto &library : libraries) {
        SCOPED_TRACE(library.file);
        // Comparing the whole map also catches an extra export or a decorated name such as
        // "_PrijavaZetonov@20".
        EXPECT_EQ(ExportedNames(library.module), library.exports);
        for (const auto &[name, ordinal] : library.exports) {
            const FARPROC byName = GetProcAddress(library.module, name.c_str());
            EXPECT_NE(byName, nullptr) << name;
            // MAKEINTRESOURCEA passes the number in place of a name, so both ways of linking must
            // lead to the same address.
            EXPECT_EQ(GetProcAddress(library.module, MAKEINTRESOURCEA(ordinal)), byName) << name;
        }
    }
}

TEST_F(ExportsTest, ItImportsOnlySystemLibraries) {
    const host::PelvantoLibrary shipped(test_gui::Wide(InExeFolder("Pelvanto.dll")));
    char system[MAX_PATH + 1] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::vector<std::string> imported = ImportedLibraries(shipped.module());
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(imported.empty());
    for (const std::string &library : imported) {
        // Loads nothing, only finds what is already mapped; shipped stays loaded to the end of the
        // test and keeps its imports there.
        const HMODULE module = GetModuleHandleA(library.c_str());
        ASSERT_NE(module, nullptr) << library;
        EXPECT_EQ(FolderOfModule(module), Lower(system)) << library;
    }
}

TEST_F(ExportsTest, ItCarriesItsVersion) {
    const std::wstring file = test_gui::Wide(InExeFolder("Pelvanto.dll"));
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, which leaves info empty for the check
    // below.
    std::vector<char> info(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    // This pointer and version below point into info, so they are not freed and are valid only as
    // long as it lives.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &size));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    wchar_t *version = nullptr;
    // The block is named by language and code page in hexadecimal, 04E2 being 1250; the resource
    // has to use the same pair or the query finds nothing.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\042404E2\\FileVersion",
                               reinterpret_cast<void **>(&version), &size));
    EXPECT_EQ(test_gui::Utf8(version), PELVANTO_VERSION);
}

// The measure itself: it tells a function that removes its arguments from
// one that leaves them.
PelvantoBool __stdcall RemovesItsArguments(TOracleSession *, int32_t, int32_t, PelvantoDate, PelvantoDate, int32_t,
                                           int32_t, const char *, int32_t) {
    return 1;
}
// Differs from the function above only in its calling convention, so a different measurement can
// come from nothing else.
PelvantoBool __cdecl LeavesItsArguments(TOracleSession *, int32_t, int32_t, PelvantoDate, PelvantoDate, int32_t,
                                        int32_t, const char *, int32_t) {
    return 1;
}

TEST_F(ExportsTest, TheStackMeasureTellsWhoRemovesTheArguments) {
    const std::vector<uint32_t> args =
        ArgumentWords(&session, int32_t{1}, int32_t{2}, 3.0, 4.0, int32_t{5}, int32_t{6}, "x", int32_t{7});
    ASSERT_EQ(args.size() * 4, 44u);
    EXPECT_EQ(CallMeasured(reinterpret_cast<const void *>(&RemovesItsArguments), args).stackMoved, 0);
    // A __cdecl function leaves the arguments to its caller, so the stack pointer stays lower by
    // their 11 words of 4 bytes.
    EXPECT_EQ(CallMeasured(reinterpret_cast<const void *>(&LeavesItsArguments), args).stackMoved, -44);
}

// Each export called as a host's compiler calls a stdcall function, on roads
// that return without a tool wait (and the card write with one, true).
TEST_F(ExportsTest, EachExportRemovesItsArgumentsAndGivesOneByte) {
    const int32_t card = 3001;
    PutRow({card, "2000-01-01", "2000-12-31", 7, 11, 12, "Staro Ime"});
    PutCard(card, "01.01.2001", "31.12.2002", 0);
    const rtl::TDateTime from = rtl::EncodeDate(2026, 3, 1), to = rtl::EncodeDate(2027, 2, 28);
    const struct {
        const char *name;
        std::vector<uint32_t> args;
        uint32_t bytes;
        int result;  // the low byte of the result; -1 for none
        std::vector<std::string> shown;
        // The order of the rows matters: PALMIRO.EXE goes before the second call and stays away,
        // which the last two rely on. The card write comes first, while the tools are all there.
        const char *removeFirst;  // a tool taken away before the call
    } calls[] = {
        {"PisanjeNaKartico",
         ArgumentWords(&session, card, int32_t{0}, from, to, int32_t{21}, int32_t{22}, "Ana", int32_t{0}), 44, 1,
         {}, nullptr},
        // The others stop at the missing reader tool.
        {"PrijavaZetonov", ArgumentWords(&session, int32_t{21}, int32_t{22}, int32_t{5}, int32_t{0}), 20, 0,
         {MessageShown("Ni datoteke PALMIRO.EXE")}, "PALMIRO.EXE"},
        {"PodaljsanjeKartice", ArgumentWords(&session, int32_t{21}, int32_t{22}, from, to, int32_t{0}), 32, 0,
         {ExtensionShown(rtl::DateToStr(from), rtl::DateToStr(to)), MessageShown("Ni datoteke PALMIRO.EXE")}, nullptr},
        {"StanjeNaKartici", ArgumentWords(&session), 4, -1, {MessageShown("Ni datoteke PALMIRO.EXE")}, nullptr},
    };
    for (const auto &call : calls) {
        SCOPED_TRACE(call.name);
        EXPECT_EQ(call.args.size() * 4, call.bytes);
        if (call.removeFirst) RemoveTool(call.removeFirst);
        MeasuredCall measured{};
        const Outcome outcome = Call([&] {
            // Called by address with raw words, past the declared types, so the result is read
            // from measured and the lambda's -1 means nothing.
            measured = CallMeasured(reinterpret_cast<const void *>(Library().Find(call.name)), call.args);
            return -1;
        });
        EXPECT_FALSE(outcome.raised) << outcome.error;
        EXPECT_EQ(outcome.shown, call.shown);
        EXPECT_EQ(measured.stackMoved, 0);
        if (call.result >= 0) {
            // A one-byte result fills only the low byte of eax; the bits above it are undefined
            // and must be masked off.
            EXPECT_EQ(measured.eax & 0xFF, static_cast<uint32_t>(call.result));
        }
    }
    // Checked after all four calls, so it also shows that the three stopped ones left the row
    // alone. The 7 stays because the write passed 0 tokens.
    EXPECT_EQ(Rows(card), (std::vector<testdb::NcardRow>{{card, "2026-03-01", "2027-02-28", 7, 21, 22, "Ana"}}));
}

}  // namespace
}  // namespace dlltest
