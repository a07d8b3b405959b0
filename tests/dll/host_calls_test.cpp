// The edge between a host and the library: host calls that arrive while a
// card operation runs, from its thread or another one, are refused, a host
// session that is not connected reaches the host as the library's
// structured exception at its point in each road, the host's floating-point
// state comes back bit for bit, and many calls with errors among them leave
// nothing behind. Card numbers 3050 .. 3099.
#include <atomic>
#include <thread>

#include "dll_test.h"
#include "host_fpu.h"
#include "library_error.h"
#include "rtl/format.h"
#include "test_gui.h"

namespace dlltest {
namespace {


// A host's timer on the test's thread that, once `ready` says so, makes its
// calls, as a host's timer or message handler may while a card operation
// waits or shows a window.
class NestedCalls {
public:
    NestedCalls(std::function<void()> calls, std::function<bool()> ready)
        : calls_(std::move(calls)), ready_(std::move(ready)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 100, &Tick);
    }
    ~NestedCalls() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    NestedCalls(const NestedCalls &) = delete;
    NestedCalls &operator=(const NestedCalls &) = delete;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD) noexcept {
        NestedCalls *self = current_;
        if (!self || self->made_) return;
        try {
            if (!self->ready_()) return;
            KillTimer(nullptr, timer);
            self->made_ = true;
            self->calls_();
        } catch (...) {
            ADD_FAILURE() << "the timer failed";
        }
    }

    static inline NestedCalls *current_ = nullptr;
    std::function<void()> calls_;
    std::function<bool()> ready_;
    UINT_PTR timer_ = 0;
    bool made_ = false;
};

// The four exports with a connected session; each call noted as one line,
// its result or what it raised. `around` runs each of them.
std::function<void()> AllFourCalls(host::PelvantoLibrary &library, TOracleSession seja, int32_t card,
                                   std::vector<std::string> &made,
                                   std::function<void(const std::function<void()> &)> around =
                                       [](const std::function<void()> &call) { call(); }) {
    return [&library, seja, card, &made, around]() mutable {
        TOracleSession *session = &seja;
        int result = -1;
        auto note = [&](const char *name, const std::function<void()> &call) {
            host::LibraryError error;
            around([&] { error = host::CatchLibraryError([&] { call(); }); });
            std::string line = name;
            line += error.raised ? " raised " : " ";
            line += error.raised ? error.message : std::to_string(result);
            made.push_back(line);
        };
        note("PisanjeNaKartico",
             [&] { result = library.PisanjeNaKartico(session, card, 5, kNewFrom, kNewTo, 31, 32, "Gnezdeni", 0); });
        note("PrijavaZetonov", [&] { result = library.PrijavaZetonov(session, 31, 32, 5, 0); });
        note("PodaljsanjeKartice",
             [&] { result = library.PodaljsanjeKartice(session, 31, 32, kNewFrom, kNewTo, 0); });
        note("StanjeNaKartici", [&] {
            result = -1;
            library.StanjeNaKartici(session);
        });
    };
}

const std::vector<std::string> kAllRefused = {"PisanjeNaKartico 0", "PrijavaZetonov 0", "PodaljsanjeKartice 0",
                                              "StanjeNaKartici -1"};

using HostCallsTest = DllTest;

TEST_F(HostCallsTest, ACallDuringACardToolWaitIsRefused) {
    const int32_t outer = 3050, nested = 3051;
    PutRow(OldRow(outer));
    PutRow(OldRow(nested));
    PutCard(outer, "01.01.2001", "31.12.2002", 3);
    bool running = false;
    std::vector<std::string> made;
    NestedCalls calls(AllFourCalls(Library(), session, nested, made), [&] { return running; });
    const Outcome outcome = Call([&] {
        running = true;
        const int result = Library().PisanjeNaKartico(&session, outer, 0, kNewFrom, kNewTo, 21, 22, "Ana", 0);
        running = false;
        return result;
    });
    EXPECT_EQ(outcome, Returned(1));
    EXPECT_EQ(made, kAllRefused);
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
    std::vector<std::string> made;
    NestedCalls calls(AllFourCalls(Library(), session, nested, made),
                      [] { return test_gui::FindTopLevel(L"PODALJŠANJE KARTICE") != nullptr; });
    UserPlan plan;
    plan.dwellMs = 1000;  // time for the timer while the window is open
    const Outcome outcome = Extend(session, 21, 22, kNewFrom, kNewTo, plan);
    EXPECT_EQ(outcome, Returned(0, {ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo)),
                                    MessageShown("Ni datoteke PALMIRO.EXE")}));
    EXPECT_EQ(made, kAllRefused);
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

// Hosts' floating-point states: each must come back bit for bit from every
// call, and the host's own division by zero must trap where it unmasked it.
const struct HostState {
    const char *host;
    HostFpu fpu;
    bool x87Traps, sseTraps;
} kHostStates[] = {
    {"a Delphi host", {0x1332, 0x1F80}, true, false},
    {"a C host with 53-bit precision", {0x027F, 0x1F80}, false, false},
    {"SSE division by zero unmasked", {0x037F, 0x1D80}, false, true},
};

// Runs call in the host's state and gives back the state it left.
HostFpu StateAfter(const HostFpu &host, const std::function<void()> &call) {
    const HostFpu before = ReadHostFpu();
    SetHostFpu(host);
    call();
    const HostFpu after = ReadHostFpu();
    SetHostFpu(before);
    return after;
}

// The state as the host reads it back once it has set it: the x87 unit keeps
// its reserved bit 6 set, so $1332 reads $1372.
HostFpu AsRead(const HostFpu &host) {
    return StateAfter(host, [] {});
}

TEST_F(HostCallsTest, TheHostsFloatingPointStateComesBackBitForBit) {
    const int32_t card = 3057, nested = 3058;
    PutRow(OldRow(card));
    PutRow(OldRow(nested));
    PutCard(card, "01.01.2001", "31.12.2002", 3);
    const TOracleSession notConnected = NotConnected(false);
    UserPlan emptyFrom;
    emptyFrom.extension = AtExtension::EmptyFromAndConfirm;
    const std::string palmiroMissing = MessageShown("Ni datoteke PALMIRO.EXE");
    const std::string extension = ExtensionShown(rtl::DateToStr(kNewFrom), rtl::DateToStr(kNewTo));
    const struct {
        const char *what;
        bool palmiro;  // PALMIRO.EXE there
        std::function<Outcome()> call;
        Outcome expected;
    } calls[] = {
        {"card write", true, [&] { return Write(session, card, 0, kNewFrom, kNewTo, 21, 22, "Ana"); }, Returned(1)},
        {"card write raising", true, [&] { return Write(notConnected, card, 0, kNewFrom, kNewTo, 21, 22, "Ana"); },
         Raised(kNotConnected[0].error)},
        {"registration raising", true, [&] { return Register(notConnected, 21, 22, 5); },
         Raised(kNotConnected[0].error)},
        {"registration", false, [&] { return Register(session, 21, 22, 5); }, Returned(0, {palmiroMissing})},
        {"state query", false, [&] { return State(session); }, Returned(-1, {palmiroMissing})},
        {"state query raising", false, [&] { return State(notConnected); }, Raised(kNotConnected[0].error)},
        {"extension", false, [&] { return Extend(session, 21, 22, kNewFrom, kNewTo, {}); },
         Returned(0, {extension, palmiroMissing})},
        {"extension raising", false, [&] { return Extend(session, 21, 22, kNewFrom, kNewTo, emptyFrom); },
         Raised("'' is not a valid date", {extension})},
    };
    for (const auto &call : calls) {
        if (!call.palmiro && Contents(InExeFolder("PALMIRO.EXE"))) RemoveTool("PALMIRO.EXE");
        for (const HostState &host : kHostStates) {
            SCOPED_TRACE(testing::Message() << call.what << ", " << host.host);
            Outcome outcome;
            bool x87Traps = false, sseTraps = false;
            const HostFpu after = StateAfter(host.fpu, [&] {
                outcome = call.call();
                x87Traps = X87DivisionByZeroTraps();
                sseTraps = SseDivisionByZeroTraps();
            });
            EXPECT_EQ(after, AsRead(host.fpu));
            EXPECT_EQ(outcome, call.expected);
            EXPECT_EQ(x87Traps, host.x87Traps);
            EXPECT_EQ(sseTraps, host.sseTraps);
        }
    }

    // Refused calls, nested in a call that shows its window.
    std::vector<std::string> made;
    std::vector<HostFpu> nestedAfter;
    NestedCalls refused(
        [&] {
            for (const HostState &host : kHostStates)
                AllFourCalls(Library(), session, nested, made, [&](const std::function<void()> &call) {
                    nestedAfter.push_back(StateAfter(host.fpu, call));
                })();
        },
        [] { return test_gui::FindTopLevel(L"PODALJŠANJE KARTICE") != nullptr; });
    UserPlan plan;
    plan.dwellMs = 1000;
    EXPECT_EQ(Extend(session, 21, 22, kNewFrom, kNewTo, plan), Returned(0, {extension, palmiroMissing}));
    std::vector<std::string> allRefused;
    std::vector<HostFpu> expectedAfter;
    for (const HostState &host : kHostStates) {
        allRefused.insert(allRefused.end(), kAllRefused.begin(), kAllRefused.end());
        expectedAfter.insert(expectedAfter.end(), 4, AsRead(host.fpu));
    }
    EXPECT_EQ(made, allRefused);
    EXPECT_EQ(nestedAfter, expectedAfter);
    EXPECT_EQ(Rows(nested), std::vector<testdb::NcardRow>{OldRow(nested)});
}

// Two host threads released at the same instant into the card write, over
// and over: one runs, the other is refused and touches nothing.
TEST_F(HostCallsTest, OfTwoThreadsEnteringAtOnceExactlyOneRuns) {
    const int32_t cards[2] = {3059, 3060};
    for (const int32_t card : cards) PutRow(OldRow(card));
    const vcl::UniqueHandle goEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(goEvent);
    const HANDLE go = goEvent.get();
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        DeleteFileA(InExeFolder("KARTICE.DAT").c_str());
        ResetEvent(go);
        int results[2] = {-1, -1};
        std::atomic<int> waiting{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                TOracleSession seja = session;
                ++waiting;
                WaitForSingleObject(go, INFINITE);
                results[i] = Library().PisanjeNaKartico(&seja, cards[i], 0, kNewFrom, kNewTo, 21, 22, "Ana", 0);
            });
        while (waiting < 2) Sleep(1);
        Sleep(20);  // both in their wait
        SetEvent(go);
        for (std::thread &thread : threads) thread.join();
        ASSERT_EQ(results[0] + results[1], 1) << results[0] << " " << results[1];
        const int32_t ran = cards[results[0] == 1 ? 0 : 1];
        EXPECT_EQ(Runs().size(), static_cast<size_t>(round + 1));
        char expected[64];
        std::snprintf(expected, sizeof expected, "CC:%05d %s", static_cast<int>(ran), kNewValidity);
        EXPECT_EQ(CardData(InExeFolder("KARTICE.DAT")), expected);
    }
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
