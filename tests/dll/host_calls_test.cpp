// The edge between a host and the library: host calls that arrive while a
// card operation runs are refused, a host session that is not connected
// reaches the host as the library's structured exception at its point in
// each road, and many calls with errors among them leave nothing behind.
// Card numbers 3050 .. 3099.
#include <float.h>

#include "dll_test.h"
#include "library_error.h"
#include "rtl/format.h"
#include "test_gui.h"

namespace dlltest {
namespace {


// A host's timer on the test's thread that, once `ready` says so, calls
// each of the four exports with a connected session, as a host's timer or
// message handler may while a card operation waits or shows a window.
class NestedCalls {
public:
    NestedCalls(host::PelvantoLibrary &library, TOracleSession seja, int32_t card, std::function<bool()> ready)
        : library_(library), seja_(seja), card_(card), ready_(std::move(ready)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 100, &Tick);
    }
    ~NestedCalls() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    NestedCalls(const NestedCalls &) = delete;
    NestedCalls &operator=(const NestedCalls &) = delete;

    // One line per call: its result, or what it raised.
    const std::vector<std::string> &made() const { return made_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) noexcept {
        NestedCalls *self = current_;
        try {
            if (!self || !self->ready_()) return;
            KillTimer(nullptr, timer);
            self->CallAll();
        } catch (...) {
            if (self) self->made_.push_back("the timer failed");
        }
    }

    void CallAll() {
        TOracleSession *seja = &seja_;
        const int32_t card = card_;
        int result = -1;
        auto note = [&](const char *name, const host::LibraryError &error) {
            std::string line = name;
            line += error.raised ? " raised " : " ";
            line += error.raised ? error.message : std::to_string(result);
            made_.push_back(line);
        };
        note("PisanjeNaKartico", host::CatchLibraryError([&] {
                 result = library_.PisanjeNaKartico(seja, card, 5, kNewFrom, kNewTo, 31, 32, "Gnezdeni", 0);
             }));
        note("PrijavaZetonov",
             host::CatchLibraryError([&] { result = library_.PrijavaZetonov(seja, 31, 32, 5, 0); }));
        note("PodaljsanjeKartice",
             host::CatchLibraryError([&] { result = library_.PodaljsanjeKartice(seja, 31, 32, kNewFrom, kNewTo, 0); }));
        result = -1;
        note("StanjeNaKartici", host::CatchLibraryError([&] { library_.StanjeNaKartici(seja); }));
    }

    static inline NestedCalls *current_ = nullptr;
    host::PelvantoLibrary &library_;
    TOracleSession seja_;
    int32_t card_;
    std::function<bool()> ready_;
    UINT_PTR timer_ = 0;
    std::vector<std::string> made_;
};

const std::vector<std::string> kAllRefused = {"PisanjeNaKartico 0", "PrijavaZetonov 0", "PodaljsanjeKartice 0",
                                              "StanjeNaKartici -1"};

using HostCallsTest = DllTest;

TEST_F(HostCallsTest, ACallDuringACardToolWaitIsRefused) {
    const int32_t outer = 3050, nested = 3051;
    PutRow(OldRow(outer));
    PutRow(OldRow(nested));
    PutCard(outer, "01.01.2001", "31.12.2002", 3);
    bool running = false;
    NestedCalls calls(Library(), session, nested, [&] { return running; });
    const Outcome outcome = Call([&] {
        running = true;
        const int result = Library().PisanjeNaKartico(&session, outer, 0, kNewFrom, kNewTo, 21, 22, "Ana", 0);
        running = false;
        return result;
    });
    EXPECT_EQ(outcome, Returned(1));
    EXPECT_EQ(calls.made(), kAllRefused);
    // Nothing of the nested calls: no file, no tool, no row.
    EXPECT_EQ(Runs(), std::vector<ToolRun>{Ran("SOLVIRO", "KARTICE.DAT")});
    EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), std::string("CC:03050 ") + kNewValidity);
    EXPECT_FALSE(Contents(InExeFolder("ZETONI.DAT")));
    EXPECT_EQ(Rows(nested), std::vector<testdb::NcardRow>{OldRow(nested)});
    EXPECT_EQ(Rows(outer), (std::vector<testdb::NcardRow>{{outer, kNewFromRow, kNewToRow, 7, 21, 22, "Ana"}}));
}

TEST_F(HostCallsTest, ACallWhileALibraryWindowIsModalIsRefused) {
    const int32_t nested = 3052;
    PutRow(OldRow(nested));
    RemoveTool("PALMIRO.EXE");
    NestedCalls calls(Library(), session, nested,
                      [] { return test_gui::FindTopLevel(L"PODALJŠANJE KARTICE") != nullptr; });
    UserPlan plan;
    plan.dwellMs = 1000;  // time for the timer while the window is open
    const Outcome outcome = Extend(session, 21, 22, kNewFrom, kNewTo, plan);
    EXPECT_EQ(outcome, Returned(0, {ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo)),
                                    MessageShown("Ni datoteke PALMIRO.EXE")}));
    EXPECT_EQ(calls.made(), kAllRefused);
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
    EXPECT_EQ(Rows(nested), std::vector<testdb::NcardRow>{OldRow(nested)});
}

const struct NotConnectedCase {
    bool oci7;
    const char *error;
} kNotConnected[] = {{false, "ExternalSVC only valid when connected through OCI8"},
                     {true, "ExternalLDA only valid when connected through OCI7"}};

TEST_F(HostCallsTest, ANotConnectedSessionRaisesBeforeTheCardWriteWritesAFile) {
    const int32_t card = 3053;
    PutRow(OldRow(card));
    for (const NotConnectedCase &c : kNotConnected) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Write(NotConnected(c.oci7), card, 5, kNewFrom, kNewTo, 21, 22, "Ana"), Raised(c.error));
        EXPECT_FALSE(Contents(InExeFolder("KARTICE.DAT")));
        EXPECT_FALSE(Contents(InExeFolder("ZETONI.DAT")));
    }
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
}

TEST_F(HostCallsTest, ANotConnectedSessionEndsTheStateQueryBeforeAnyTool) {
    PutCard(3054, "01.01.2001", "31.12.2002", 3);
    for (const NotConnectedCase &c : kNotConnected) EXPECT_EQ(State(NotConnected(c.oci7)), Raised(c.error));
    EXPECT_EQ(Runs(), std::vector<ToolRun>{});
}

// The registration and the extension read the card first; the card write
// then raises before it writes anything, and no card state is shown.
TEST_F(HostCallsTest, ANotConnectedSessionEndsRegistrationAndExtensionAtTheCardWrite) {
    const int32_t card = 3055;
    PutRow(OldRow(card));
    PutCard(card, "01.01.2001", "31.12.2002", 3);
    const std::string error = kNotConnected[0].error;

    EXPECT_EQ(Register(NotConnected(false), 21, 22, 5), Raised(error));
    EXPECT_EQ(Runs(), (std::vector<ToolRun>{Ran("PALMIRO", InExeFolder("KARTICE.DAT")),
                                            Ran("PALMINE", InExeFolder("ZETONI.DAT"))}));
    EXPECT_EQ(Contents(InExeFolder("ZETONI.DAT")), "ZET: 00003\r\n");  // as read, not the new total

    UserPlan confirm;
    confirm.extension = AtExtension::Confirm;
    EXPECT_EQ(Extend(NotConnected(false), 21, 22, kNewFrom, kNewTo, confirm),
              Raised(error, {ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo))}));
    EXPECT_EQ(Runs().size(), 3u);
    EXPECT_EQ(Runs().back(), Ran("PALMIRO", "KARTICE.DAT"));
    EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), "CC:03055 LD:01.01.2001-31.12.2002");  // as read

    EXPECT_EQ(Card().tokens, 3);
    EXPECT_EQ(Card().from, "01.01.2001");
    EXPECT_EQ(Rows(card), std::vector<testdb::NcardRow>{OldRow(card)});
}

// A host that runs with floating-point exceptions unmasked, as a Delphi host
// does, gets its settings back from a call that returns and from one that
// raises.
TEST_F(HostCallsTest, TheHostsFloatingPointSettingsComeBack) {
    const int32_t card = 3057;
    PutRow(OldRow(card));
    const unsigned int hostMasks = _EM_DENORMAL | _EM_UNDERFLOW | _EM_INEXACT;  // the others unmasked
    const unsigned int saved = _control87(0, 0);
    _control87(hostMasks, _MCW_EM);
    const unsigned int host = _control87(0, 0);
    TOracleSession notConnected = NotConnected(false);
    const int result = Library().PisanjeNaKartico(&session, card, 0, kNewFrom, kNewTo, 21, 22, "Ana", 0);
    const unsigned int afterReturn = _control87(0, 0);
    const host::LibraryError error = host::CatchLibraryError(
        [&] { Library().PisanjeNaKartico(&notConnected, card, 0, kNewFrom, kNewTo, 21, 22, "Ana", 0); });
    const unsigned int afterRaise = _control87(0, 0);
    _control87(saved, 0xFFFFFFFFu);

    EXPECT_EQ(host & _MCW_EM, hostMasks);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(afterReturn, host);
    EXPECT_TRUE(error.raised);
    EXPECT_EQ(afterRaise, host);
    EXPECT_EQ(Rows(card), (std::vector<testdb::NcardRow>{{card, kNewFromRow, kNewToRow, 7, 21, 22, "Ana"}}));
}

// Calls that return before any tool wait, errors among them, over and over;
// and a few that go the whole way. Each is checked, and the fixture checks
// at the end that nothing is left behind.
TEST_F(HostCallsTest, AHundredCallsWithErrorsLeaveNothingBehind) {
    const int32_t card = 3056;
    PutRow(OldRow(card));
    PutCard(card, "01.01.2001", "31.12.2002", 3);
    const Held before = Holding();
    EXPECT_EQ(Write(session, card, 0, kNewFrom, kNewTo, 21, 22, ""), Returned(1));
    EXPECT_EQ(State(session), Returned(-1, {StateShown(card, "Staro Ime", 3, "01.03.2026", "28.02.2027")}));
    ProcessMessages();
    EXPECT_EQ(Holding(), before);

    RemoveTool("PALMIRO.EXE");
    const HeldOpen cardFile(InExeFolder("KARTICE.DAT"));
    const std::string palmiroMissing = MessageShown("Ni datoteke PALMIRO.EXE");
    const std::string extension = ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo));
    UserPlan emptyFrom;
    emptyFrom.extension = AtExtension::EmptyFromAndConfirm;
    const struct {
        const char *what;
        std::function<Outcome()> call;
        Outcome expected;
    } calls[] = {
        {"card write, OCI8 session not connected",
         [&] { return Write(NotConnected(false), card, 5, kNewFrom, kNewTo, 21, 22, "Ana"); },
         Raised(kNotConnected[0].error)},
        {"state query, OCI7 session not connected", [&] { return State(NotConnected(true)); },
         Raised(kNotConnected[1].error)},
        {"card write, card data file not writable", [&] { return Write(session, card, 5, kNewFrom, kNewTo, 21, 22, "Ana"); },
         Returned(0, {MessageShown("Napaka odpiranja KARTICE.DAT")})},
        {"registration, no access reader tool", [&] { return Register(session, 21, 22, 5); },
         Returned(0, {palmiroMissing})},
        {"state query, no access reader tool", [&] { return State(session); }, Returned(-1, {palmiroMissing})},
        {"extension closed, no access reader tool", [&] { return Extend(session, 21, 22, kNewFrom, kNewTo, {}); },
         Returned(0, {extension, palmiroMissing})},
        {"extension with an emptied field", [&] { return Extend(session, 21, 22, kNewFrom, kNewTo, emptyFrom); },
         Raised("'' is not a valid date", {extension})},
    };
    for (int round = 0; round < 15; ++round) {
        for (const auto &call : calls) EXPECT_EQ(call.call(), call.expected) << call.what << ", round " << round;
    }
    EXPECT_EQ(Runs().size(), 3u);  // the three of the whole calls at the start
    EXPECT_EQ(Rows(card), (std::vector<testdb::NcardRow>{{card, kNewFromRow, kNewToRow, 7, 21, 22, "Staro Ime"}}));
}

}  // namespace
}  // namespace dlltest
