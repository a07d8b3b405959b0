// The data access layer against the card database: sharing a host's
// connection, detaching, and the data set. Card numbers 1000 .. 1999.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "doa/dataset.h"
#include "doa/errors.h"
#include "doa/session.h"
#include "rtl/codepage.h"
#include "test_db.h"

namespace {

using doa::EDatabaseError;
using doa::TOracleDataSet;
using doa::TOracleSession;
using testdb::HostConnection;
using testdb::NcardRow;

void *const kForeign = reinterpret_cast<void *>(0x10);  // a handle that must not be used

// Every test gets its own host connection with autocommit off. Rows that a test inserts without
// committing vanish when that connection is released, because the release rolls back; only
// committed rows need deleting.
class Doa : public ::testing::Test {
protected:
    HostConnection host;
};

// A data set named "ds" on its own session, sharing `master`.
struct Shared {
    // The data set takes the address of the session before that session has a connection. Sharing
    // comes last, so queries work only once the constructor body has run. The name becomes the
    // prefix of error texts, as in "ds: Not connected".
    explicit Shared(const ::TOracleSession &master) : data(&session) {
        data.Name = "ds";
        session.ShareConnection(&master);
    }
    // Must stay declared before data, which is built with a pointer to it and must be destroyed
    // while the session still exists.
    TOracleSession session;
    TOracleDataSet data;
};

// Binds the card number, opens the query and returns the name from the current row. The data set
// is left open, so the caller closes it or lets the next SetSQL do so.
std::string ReadName(TOracleDataSet &data, int32_t card) {
    data.SetSQL("SELECT IME_PRIIMEK FROM NCARD WHERE NCARD=?", {card});
    data.Open();
    return data.FieldByName("IME_PRIIMEK").AsString();
}

TEST_F(Doa, SharingCopiesLogonValuesAndTakesTheHandleOfTheHostsKind) {
    for (const bool oci7 : {false, true}) {
        SCOPED_TRACE(oci7 ? "OCI7 host" : "OCI8 host");
        ::TOracleSession master = host.Session(oci7);
        // The other kind's handle is not the connection: it must not be taken.
        (oci7 ? master.ExternalSVC : master.ExternalLDA) = kForeign;
        // Shared does not set UseOCI7 on its session, so the second pass covers an OCI7 host whose
        // target did not ask for OCI7.
        Shared shared(master);
        const TOracleSession &s = shared.session;
        EXPECT_STREQ(s.LogonUsername, testdb::kUsername);
        EXPECT_STREQ(s.LogonPassword, testdb::kPassword);
        EXPECT_STREQ(s.LogonDatabase, testdb::kDatabase);
        EXPECT_EQ(s.Connected, 1);
        EXPECT_TRUE(s.Shared());
        EXPECT_EQ(s.Handle(), host.Handle());
        EXPECT_EQ(oci7 ? s.ExternalLDA : s.ExternalSVC, host.Handle());

        // Running a query proves that the handle works and that the integer is bound: 41 + 1 comes
        // back as the text "42". The lower-case lookup finds the alias ANSWER because field names
        // match without regard to case.
        shared.data.SetSQL("SELECT 41 + ? AS ANSWER", {1});
        shared.data.Open();
        EXPECT_EQ(shared.data.FieldByName("answer").AsString(), "42");
    }
}

TEST_F(Doa, SharingRefusesWithoutAUsableConnection) {
    struct Case {
        const char *label;
        int32_t connected, masterOci7, targetOci7;
        bool nullHandle;
        const char *message;
    };
    // The connected flag is tested before the kinds are compared: the third case is wrong in both
    // ways and reports the missing connection. Only with a connected host does the mismatch of the
    // fourth case come up.
    const Case cases[] = {
        {"OCI8 host not connected", 0, 0, 0, false, "ExternalSVC only valid when connected through OCI8"},
        {"OCI7 host not connected", 0, 1, 0, false, "ExternalLDA only valid when connected through OCI7"},
        {"OCI8 host not connected, OCI7 target", 0, 0, 1, false,
         "ExternalSVC only valid when connected through OCI8"},
        {"OCI8 host, OCI7 target", 1, 0, 1, false, "ExternalSVC only valid with OCI8"},
        {"OCI8 host with a null handle", 1, 0, 0, true, "ExternalSVC of the connected session is null"},
        {"OCI7 host with a null handle", 1, 1, 0, true, "ExternalLDA of the connected session is null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ::TOracleSession master = host.Session(c.masterOci7 != 0);
        master.Connected = c.connected;
        // Both handles are cleared so that neither can stand in for the other; the message must
        // name the one that belongs to the host's kind.
        if (c.nullHandle) master.ExternalSVC = master.ExternalLDA = nullptr;
        TOracleSession target;
        target.UseOCI7 = c.targetOci7;
        try {
            target.ShareConnection(&master);
            ADD_FAILURE() << "shared";
        } catch (const rtl::Exception &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused share must leave the target unconnected, with no half-copied handle.
        EXPECT_EQ(target.Connected, 0);
        EXPECT_EQ(target.Handle(), nullptr);
    }
    TOracleSession target;
    EXPECT_THROW(target.ShareConnection(nullptr), EDatabaseError);
    // An OCI7 target works with an OCI7 host.
    target.UseOCI7 = 1;
    const ::TOracleSession master = host.Session(true);
    target.ShareConnection(&master);
    EXPECT_EQ(target.Handle(), host.Handle());
}

TEST_F(Doa, DetachingLeavesTheHostsConnectionAndTransaction) {
    const int32_t card = 1001;
    // The delete is committed first so that a row left by an earlier run cannot show up on the
    // second connection below. The insert then stays pending on purpose.
    host.Delete(card);
    host.Commit();
    host.Insert({.Ncard = card, .ImePriimek = "Neshranjen"});
    {
        const ::TOracleSession master = host.Session();
        Shared shared(master);
        // Same connection, same transaction: the uncommitted row is visible.
        EXPECT_EQ(ReadName(shared.data, card), "Neshranjen");

        // The handle belongs to the host, so disconnecting here gives up the reference without
        // closing the connection or ending its transaction.
        shared.session.SetConnected(false);
        EXPECT_EQ(shared.session.Connected, 0);
        EXPECT_FALSE(shared.session.Shared());
        EXPECT_EQ(shared.session.Handle(), nullptr);
        try {
            ReadName(shared.data, card);
            ADD_FAILURE() << "read while detached";
        } catch (const EDatabaseError &e) {
            EXPECT_STREQ(e.what(), "ds: Not connected");
        }
        // Setting the flag does not bring the connection back, although the logon values were
        // copied when sharing.
        EXPECT_THROW(shared.session.SetConnected(true), EDatabaseError);
    }
    // Still open, autocommit untouched, the insert neither committed nor undone.
    EXPECT_FALSE(host.Autocommit());
    EXPECT_EQ(host.Read(card).size(), 1u);
    // A second connection sees committed rows only. One row on the host and none here prove
    // together that the insert is still pending.
    HostConnection other;
    EXPECT_TRUE(other.Read(card).empty());
    host.Rollback();
    EXPECT_TRUE(host.Read(card).empty());
}

TEST_F(Doa, BindsIntegersAndWindows1250Text) {
    const int32_t card = 1002;
    // The quotes, semicolon and dashes would break the statement if the value were pasted into the
    // SQL instead of bound. Each accented letter is a single byte in Windows-1250.
    const std::string name = rtl::Utf8ToCp1250("Šime Čučković-Žagar \"Đuro\" d'Ó; --");
    const ::TOracleSession master = host.Session();
    Shared shared(master);
    shared.data.SetSQL(
        "INSERT INTO NCARD (NCARD, STEVILO_ZETONOV, ID_PLOVILA, IME_PRIIMEK) VALUES (?, ?, ?, ?)",
        {card, INT32_MIN, INT32_MAX, name});
    shared.data.ExecSQL();
    EXPECT_FALSE(shared.data.Active());

    // The literal spells the same name with Unicode escapes, 0160 for Š and 010C for Č, so the
    // server compares characters whatever the client encoding is. C++ doubles each backslash and
    // SQL doubles the apostrophe.
    shared.data.SetSQL(
        "SELECT STEVILO_ZETONOV AS Zetoni, ID_PLOVILA, IME_PRIIMEK, "
        "IME_PRIIMEK = U&'\\0160ime \\010Cu\\010Dkovi\\0107-\\017Dagar \"\\0110uro\" d''\\00D3; --' AS SAME "
        "FROM NCARD WHERE NCARD=?",
        {card});
    shared.data.Open();
    EXPECT_TRUE(shared.data.Active());
    ASSERT_EQ(shared.data.RecordCount(), 1);
    EXPECT_EQ(shared.data.FieldByName("ZETONI").AsString(), "-2147483648");
    EXPECT_EQ(shared.data.FieldByName("Id_Plovila").AsString(), "2147483647");
    EXPECT_EQ(shared.data.FieldByName("IME_PRIIMEK").AsString(), name);
    // The server holds the letters themselves, not the bytes.
    EXPECT_EQ(shared.data.FieldByName("SAME").AsString(), "1");
}

TEST_F(Doa, ReadsLongTextWhole) {
    const int32_t card = 1003;
    std::string name;
    // Each piece is four bytes plus the digits of i, so the loop ends after i = 444 with 3005
    // bytes. The running number makes a lost, repeated or swapped piece show up in the comparison.
    for (int i = 0; name.size() < 3000; ++i) name += rtl::Utf8ToCp1250("Žan ") + std::to_string(i);
    host.Insert({.Ncard = card, .ImePriimek = name});
    const ::TOracleSession master = host.Session();
    Shared shared(master);
    EXPECT_EQ(ReadName(shared.data, card), name);
}

TEST_F(Doa, NullsMissingRowsAndFieldNames) {
    const int32_t card = 1004;
    host.Insert({.Ncard = card, .IdPlovila = 5});
    const ::TOracleSession master = host.Session();
    Shared shared(master);
    shared.data.SetSQL("SELECT ID_PLOVILA, IME_PRIIMEK FROM NCARD WHERE NCARD=?", {card});
    shared.data.Open();
    ASSERT_EQ(shared.data.RecordCount(), 1);
    // A null also reads as empty text, so callers that must tell it from an empty name need
    // IsNull.
    EXPECT_TRUE(shared.data.FieldByName("IME_PRIIMEK").IsNull());
    EXPECT_EQ(shared.data.FieldByName("IME_PRIIMEK").AsString(), "");
    EXPECT_FALSE(shared.data.FieldByName("ID_PLOVILA").IsNull());
    try {
        shared.data.FieldByName("VELJA_OD");
        ADD_FAILURE() << "found a field the query has not";
    } catch (const EDatabaseError &e) {
        EXPECT_STREQ(e.what(), "ds: Field 'VELJA_OD' not found");
    }

    // Setting a new text closes the open result, so rows of the old query cannot be read under the
    // new one.
    shared.data.SetSQL("SELECT IME_PRIIMEK FROM NCARD WHERE NCARD=?", {card + 1});
    EXPECT_FALSE(shared.data.Active());
    shared.data.Open();
    EXPECT_EQ(shared.data.RecordCount(), 0);
    // An open result without rows still knows its fields and gives null for them, whereas a closed
    // data set has no fields and throws.
    EXPECT_TRUE(shared.data.FieldByName("IME_PRIIMEK").IsNull());

    shared.data.Close();
    // Closing twice must do no harm.
    shared.data.Close();
    EXPECT_EQ(shared.data.RecordCount(), 0);
    EXPECT_THROW(shared.data.FieldByName("IME_PRIIMEK"), EDatabaseError);
}

TEST_F(Doa, StatementsRunInTheHostsTransactionAndNeverEndIt) {
    const int32_t card = 1005;
    host.Delete(card);
    host.Commit();
    const ::TOracleSession master = host.Session();
    Shared shared(master);
    shared.data.SetSQL("INSERT INTO NCARD (NCARD, IME_PRIIMEK) VALUES (?, 'x')", {card});
    shared.data.ExecSQL();
    // Opening and closing a query after the insert checks that neither of them commits or rolls
    // back the host's work.
    ReadName(shared.data, card);
    shared.data.Close();

    EXPECT_FALSE(host.Autocommit());
    HostConnection other;
    EXPECT_TRUE(other.Read(card).empty());
    host.Commit();
    // The second connection is still in the transaction of its first read. It sees the new row
    // because read committed, the PostgreSQL default, takes a fresh snapshot for each statement.
    EXPECT_EQ(other.Read(card).size(), 1u);
    // This row was committed, so the rollback on release would not remove it.
    host.Delete(card);
    host.Commit();
}

TEST_F(Doa, DriverErrorsCarryTheDriversText) {
    const ::TOracleSession master = host.Session();
    Shared shared(master);
    const std::string statements[] = {"SELECT * FROM NI_TABELE", "UPDATE NI_TABELE SET X=1"};
    for (const std::string &sql : statements) {
        SCOPED_TRACE(sql);
        shared.data.SetSQL(sql);
        try {
            sql[0] == 'S' ? shared.data.Open() : shared.data.ExecSQL();
            ADD_FAILURE() << "ran";
        } catch (const EDatabaseError &e) {
            // 42P01 is PostgreSQL's state for an undefined table. Both statements share one
            // transaction, so getting it again for the second, and not 25P02 for an aborted
            // transaction, shows that the first failure left the transaction usable.
            EXPECT_EQ(e.State(), "42P01");
            // The server folds unquoted names to lower case, hence ni_tabele.
            EXPECT_NE(std::string(e.what()).find("\"ni_tabele\" does not exist"), std::string::npos)
                << e.what();
            EXPECT_EQ(std::string(e.what()).find(testdb::kPassword), std::string::npos);
        }
        EXPECT_FALSE(shared.data.Active());
    }
    // A statement without rows cannot be opened; one without a connection not run.
    shared.data.SetSQL("SET search_path TO public");
    EXPECT_THROW(shared.data.Open(), EDatabaseError);
    TOracleDataSet lone;
    lone.SetSQL("SELECT 1");
    EXPECT_THROW(lone.Open(), EDatabaseError);
    EXPECT_THROW(lone.ExecSQL(), EDatabaseError);
}

}  // namespace
