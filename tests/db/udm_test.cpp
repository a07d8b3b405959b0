// The data module and the NCARD statements against the card database, in the
// test host's connection and transaction. Card numbers 2000 .. 2999 and their
// negatives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/codepage.h"
#include "rtl/datetime.h"
#include "rtl/errors.h"
#include "rtl/settings.h"
#include "test_db.h"
#include "uDM.h"

namespace {

using testdb::HostConnection;
using testdb::NcardRow;

// The separator takes the place of each slash in the format: "d/m/yyyy" with '.' gives
// "15.1.2001".
rtl::FormatSettings Regional(const char *shortDateFormat, char separator) {
    rtl::FormatSettings settings = rtl::DefaultSettings();
    settings.ShortDateFormat = shortDateFormat;
    settings.DateSeparator = separator;
    return settings;
}

// The row before each update, and the values the update brings.
NcardRow OldRow(int32_t card) {
    // Each column but the number differs from what Updated gives in these tests, so a column that
    // was wrongly skipped or wrongly written shows in the comparison.
    return {card, "2000-01-01", "2000-12-31", 7, 11, 12, "Staro Ime"};
}
const rtl::TDateTime kFrom = rtl::EncodeDate(2001, 1, 15);
const rtl::TDateTime kTo = rtl::EncodeDate(2002, 12, 31);
NcardRow Updated(int32_t card, int32_t tokens, std::string name) {
    // The dates are kFrom and kTo in the form that Read returns, and 21 and 22 are the identifiers
    // that Update passes. Change them together.
    return {card, "2001-01-15", "2002-12-31", tokens, 21, 22, std::move(name)};
}

bool Update(const ::TOracleSession &session, int32_t card, int32_t tokens, const std::string &name) {
    return PosodobiBazo(&session, card, tokens, kFrom, kTo, 21, 22, name);
}

// Each test has its own host connection and runs under fixed regional settings.
class Udm : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings belong to the whole process, so they are put back in TearDown for the tests
        // that follow.
        saved_ = rtl::SystemSettings();
        rtl::SetSystemSettings(Regional("d/m/yyyy", '.'));  // "15.1.2001", as DD.MM.YYYY reads
    }
    void TearDown() override {
        rtl::SetSystemSettings(saved_);
        // Any module still alive at this point was leaked by the test or by the code it called.
        EXPECT_EQ(TDM::Instances(), 0);
    }
    // The card's rows, removed for good, then `rows` inserted uncommitted.
    void Prepare(int32_t card, const std::vector<NcardRow> &rows = {}) {
        // The delete is committed so that a later rollback cannot bring old rows back. The commit
        // ends the connection's whole transaction, so anything pending from before this call
        // becomes permanent too.
        host.Delete(card);
        host.Commit();
        for (const NcardRow &row : rows) host.Insert(row);
    }

    HostConnection host;
    rtl::FormatSettings saved_;
};

TEST_F(Udm, UpdateAssignsTokensAboveZeroAndNamesWithText) {
    struct Case {
        int32_t tokens;
        std::string name;
        std::optional<int32_t> storedTokens;  // empty: the old count
        std::optional<std::string> storedName;  // empty: the old name
    };
    const std::string drop = "Ana'; DROP TABLE NCARD; --";
    // An empty optional means that the column keeps its old value: tokens 1 with an empty name
    // store 1 and leave "Staro Ime". The quotes and the DROP TABLE text must arrive as plain data.
    const Case cases[] = {
        {0, "Nova Ime", {}, "Nova Ime"},
        {-1, "", {}, {}},
        {1, "", 1, {}},
        {5, "   ", 5, {}},
        {5, "\t\t", 5, {}},
        {5, "\x01\x1f \t", 5, {}},
        {5, "  Ana Novak  ", 5, "  Ana Novak  "},
        {5, "O'Brien", 5, "O'Brien"},
        {5, "Ana \"Mala\" Novak", 5, "Ana \"Mala\" Novak"},
        {5, drop, 5, drop},
        {5, rtl::Utf8ToCp1250("Šime Čuček Žagar"), 5, rtl::Utf8ToCp1250("Šime Čuček Žagar")},
    };
    // A row under another number, compared again at the end, would reveal an update that reaches
    // beyond its own card.
    const NcardRow neighbour = OldRow(2099);
    Prepare(neighbour.Ncard, {neighbour});
    const ::TOracleSession session = host.Session();
    int32_t card = 2000;
    for (const Case &c : cases) {
        // Each case works on its own number, from 2001 upwards.
        ++card;
        SCOPED_TRACE("tokens " + std::to_string(c.tokens) + ", name [" + c.name + "]");
        Prepare(card, {OldRow(card)});
        EXPECT_TRUE(Update(session, card, c.tokens, c.name));
        // The fallbacks 7 and "Staro Ime" repeat the values of OldRow.
        const NcardRow expected = Updated(card, c.storedTokens.value_or(7), c.storedName.value_or("Staro Ime"));
        EXPECT_EQ(host.Read(card), std::vector<NcardRow>{expected});
    }
    EXPECT_EQ(host.Read(neighbour.Ncard), std::vector<NcardRow>{neighbour});
}

TEST_F(Udm, CardsWithoutRowsNullNamesAndTwoRows) {
    const ::TOracleSession session = host.Session();

    Prepare(2020);
    // Finding no row to update still counts as success, and no row is inserted.
    EXPECT_TRUE(Update(session, 2020, 3, "Nihce"));
    EXPECT_TRUE(host.Read(2020).empty());

    NcardRow nullName = OldRow(-2021);
    nullName.ImePriimek.reset();
    Prepare(-2021, {nullName});

    // Two rows may carry the same number. They start out identical, so the statement below renames
    // one of them, picked by its physical address ctid, to tell them apart.
    Prepare(2022, {OldRow(2022), OldRow(2022)});
    host.Execute("UPDATE NCARD SET IME_PRIIMEK='Drugi' WHERE NCARD=2022 AND ctid <> "
                 "(SELECT min(ctid) FROM NCARD WHERE NCARD=2022)");
    // Which row comes first is up to the server, so the expected name is taken from a read made
    // just before and not fixed here.
    const std::string firstFetched = host.Read(2022).front().ImePriimek.value();

    // A missing row and a null name both come back as empty text. With two rows, the first one
    // fetched counts.
    const std::pair<int32_t, std::string> names[] = {
        {2020, ""}, {-2021, ""}, {2022, firstFetched}};
    for (const auto &[card, name] : names) {
        SCOPED_TRACE(card);
        const auto dm = CreateTDM(&session);
        EXPECT_EQ(PreberiImePriimek(*dm, card), name);
        // The data set stays open for the caller.
        EXPECT_TRUE(dm->ncard.Active());
    }

    // The update reaches both rows of the number, not just the first.
    EXPECT_TRUE(Update(session, 2022, 9, "Oba"));
    EXPECT_EQ(host.Read(2022), (std::vector<NcardRow>(2, Updated(2022, 9, "Oba"))));
}

TEST_F(Udm, DateTextGoesByTheRegionalFormatAndConvertsByTheSessions) {
    struct Case {
        const char *regional;
        char separator;
        const char *session;
        bool converts;
    };
    // The dates pass through text twice: the regional format writes them and the session's format
    // reads them. Day 15 cannot be a month, so swapping day and month fails instead of quietly
    // storing another date.
    const Case cases[] = {
        {"d/m/yyyy", '.', "DD.MM.YYYY", true},    // "15.1.2001"
        {"m/d/yyyy", '/', "MM/DD/YYYY", true},    // "1/15/2001"
        {"dd/mm/yyyy", '-', "DD-MM-YYYY", true},  // "15-01-2001"
        {"m/d/yyyy", '/', "DD.MM.YYYY", false},   // month 15
        {"d/m/yyyy", '.', "MM/DD/YYYY", false},
        {"yyyy/m/d", '.', "DD.MM.YYYY", false},
    };
    const ::TOracleSession session = host.Session();
    int32_t card = 2030;
    for (const Case &c : cases) {
        ++card;
        SCOPED_TRACE(std::string(c.regional) + " " + c.separator + " against " + c.session);
        // The host's own uncommitted work, which a failed update must not disturb.
        Prepare(card + 100, {OldRow(card + 100)});
        Prepare(card, {OldRow(card)});
        // The two sides are set apart from each other: this one decides how the update writes the
        // dates, the next call how the server reads them.
        rtl::SetSystemSettings(Regional(c.regional, c.separator));
        host.SetDateFormat(c.session);

        // A date that does not convert is reported by the result false, not by an exception.
        EXPECT_EQ(Update(session, card, 9, "Nova Ime"), c.converts);
        // A failed update changes nothing, integers and name included.
        EXPECT_EQ(host.Read(card), std::vector<NcardRow>{c.converts ? Updated(card, 9, "Nova Ime")
                                                                    : OldRow(card)});
        // The host's transaction goes on and still holds its work.
        host.Commit();
        HostConnection other;
        EXPECT_EQ(other.Read(card + 100), std::vector<NcardRow>{OldRow(card + 100)});
        Prepare(card + 100);
    }
}

TEST_F(Udm, UpdateStaysUncommittedForTheHostToEnd) {
    const ::TOracleSession session = host.Session();
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        const int32_t card = commit ? 2040 : 2041;
        Prepare(card, {OldRow(card)});
        // Commits the old row, so that the second connection can see it and the rollback pass has
        // a state to return to.
        host.Commit();
        ASSERT_TRUE(Update(session, card, 4, "Nova Ime"));

        EXPECT_FALSE(host.Autocommit());
        EXPECT_EQ(host.Read(card), std::vector<NcardRow>{Updated(card, 4, "Nova Ime")});
        // This connection sees committed data only: the old row now, and after the commit pass the
        // new one. In the rollback pass both connections end up at the old row.
        HostConnection other;
        EXPECT_EQ(other.Read(card), std::vector<NcardRow>{OldRow(card)});

        commit ? host.Commit() : host.Rollback();
        const NcardRow kept = commit ? Updated(card, 4, "Nova Ime") : OldRow(card);
        EXPECT_EQ(other.Read(card), std::vector<NcardRow>{kept});
        EXPECT_EQ(host.Read(card), std::vector<NcardRow>{kept});
        // Both passes leave a committed row behind, which this removes.
        Prepare(card);
    }
}

TEST_F(Udm, HostsOfBothKindsShareTheirConnection) {
    for (const bool oci7 : {false, true}) {
        SCOPED_TRACE(oci7 ? "OCI7 host" : "OCI8 host");
        const int32_t card = oci7 ? 2051 : 2050;
        Prepare(card, {OldRow(card)});
        ::TOracleSession session = host.Session(oci7);
        // Only the handle of the host's kind is the connection.
        (oci7 ? session.ExternalSVC : session.ExternalLDA) = reinterpret_cast<void *>(0x10);
        // Success here shows that the foreign handle was not touched, since no statement could run
        // on it.
        EXPECT_TRUE(Update(session, card, 2, "Nova Ime"));
        EXPECT_EQ(host.Read(card), std::vector<NcardRow>{Updated(card, 2, "Nova Ime")});

        const auto dm = CreateTDM(&session);
        EXPECT_STREQ(dm->Mojsession.LogonUsername, testdb::kUsername);
        EXPECT_STREQ(dm->Mojsession.LogonPassword, testdb::kPassword);
        EXPECT_STREQ(dm->Mojsession.LogonDatabase, testdb::kDatabase);
        EXPECT_TRUE(dm->Mojsession.Shared());
        // The name was not committed, so reading it through the module proves that it works in the
        // host's transaction.
        EXPECT_EQ(PreberiImePriimek(*dm, card), "Nova Ime");
    }
}

TEST_F(Udm, AnUnusableHostSessionRaisesBeforeAnyStatement) {
    struct Case {
        const char *label;
        int32_t connected, oci7;
        const char *message;
    };
    const Case cases[] = {
        {"OCI8 host not connected", 0, 0, "ExternalSVC only valid when connected through OCI8"},
        {"OCI7 host not connected", 0, 1, "ExternalLDA only valid when connected through OCI7"},
        {"connected OCI8 host with a null handle", 1, 0, "ExternalSVC of the connected session is null"},
    };
    const int32_t card = 2060;
    Prepare(card, {OldRow(card)});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ::TOracleSession session = host.Session(c.oci7 != 0);
        session.Connected = c.connected;
        // Only the connected case loses its handle. The other two keep a valid one, so it is the
        // flag alone that makes them fail.
        if (c.connected != 0) session.ExternalSVC = nullptr;
        // Both ways in must raise the same error: PosodobiBazo lets it through instead of
        // returning false, as it does for a failed statement.
        for (const bool viaUpdate : {true, false}) {
            try {
                if (viaUpdate) {
                    Update(session, card, 9, "Nova Ime");
                } else {
                    CreateTDM(&session);
                }
                ADD_FAILURE() << "no exception";
            } catch (const rtl::Exception &e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            // A module whose setup fails must be destroyed before the exception reaches the
            // caller.
            EXPECT_EQ(TDM::Instances(), 0);
        }
        EXPECT_EQ(host.Read(card), std::vector<NcardRow>{OldRow(card)});
    }
    EXPECT_THROW(CreateTDM(nullptr), rtl::Exception);
    EXPECT_EQ(TDM::Instances(), 0);
}

TEST_F(Udm, ModulesSharingAtOnceEachWork) {
    const int32_t card = 2070;
    Prepare(card, {OldRow(card)});
    host.Commit();
    const ::TOracleSession session = host.Session();
    // Both modules use the host's one connection, each through a session and data set of its own.
    const auto outer = CreateTDM(&session);
    const auto second = CreateTDM(&session);
    EXPECT_EQ(TDM::Instances(), 2);
    EXPECT_EQ(PreberiImePriimek(*outer, card), "Staro Ime");

    // A nested update creates and frees a module of its own.
    EXPECT_TRUE(Update(session, card, 3, "Nova Ime"));
    EXPECT_EQ(TDM::Instances(), 2);
    EXPECT_EQ(PreberiImePriimek(*second, card), "Nova Ime");
    // The outer module read the old name before, so getting the new one shows that each call runs
    // the query again.
    EXPECT_EQ(PreberiImePriimek(*outer, card), "Nova Ime");

    // Detaching one module leaves the other and the host's connection.
    second->Mojsession.SetConnected(false);
    EXPECT_THROW(PreberiImePriimek(*second, card), rtl::Exception);
    EXPECT_EQ(PreberiImePriimek(*outer, card), "Nova Ime");
    EXPECT_FALSE(host.Autocommit());
    // The old row was committed at the start and the update was not, so another connection still
    // reads the old values.
    HostConnection other;
    EXPECT_EQ(other.Read(card), std::vector<NcardRow>{OldRow(card)});
    // Removes the committed row. Its commit also ends the transaction that holds the update.
    Prepare(card);
}

TEST(UdmModule, StoredDefinitionHoldsNoLogonAndNoStatement) {
    // Built directly, without a host session, to see what the module holds before any connection
    // is shared.
    TDM dm;
    EXPECT_STREQ(TDM::Name, "DM");
    EXPECT_EQ(dm.Mojsession.Connected, 0);
    EXPECT_EQ(dm.Mojsession.LogonUsername, nullptr);
    EXPECT_EQ(dm.Mojsession.LogonPassword, nullptr);
    EXPECT_EQ(dm.Mojsession.LogonDatabase, nullptr);
    // The data set and the logon component must point at this module's own session; otherwise
    // modules that exist side by side would mix up their connections.
    EXPECT_EQ(dm.ncard.Session, &dm.Mojsession);
    EXPECT_EQ(dm.ncard.SQL(), "");
    EXPECT_EQ(dm.OracleLogon1.Session, &dm.Mojsession);
}

}  // namespace
