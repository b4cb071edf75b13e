/*
 * Checks how a one-line connection text turns into a database login. The plain tests take the text
 * functions by themselves: splitting the text into fields, joining program arguments, building the
 * connect string and masking passwords. LoginTest then passes whole texts to connectDatabase, on a
 * database of the kind given as parameter, and looks at the globals a login fills, such as
 * currentUser, tablePrefix and sampleTops. These outlive a test, so the fixture resets the user
 * and a test that logs in disconnects again. Logins that end the program run in a child process
 * through EXPECT_EXIT.
 */
#include "db/Database.h"
#include "db/Login.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ConnectionText, FieldsAreSplitAtTheirMarkers)
{
    struct Case {
        std::string text;
        ConnectionFields f;
    };
    // Blanks in front of a marker are dropped, but those at the start of the text stay in the
    // source. A prefix gets a closing dot unless it has one, so GEO and GEO. both give "GEO.",
    // while an empty prefix stays empty.
    const std::vector<Case> cases = {
        {"VXDEMO UID=scott PWD=tiger PFX=GEO SID=jp SPD=x", {"VXDEMO", "scott", "tiger", "GEO.", "jp", "x"}},
        {"VXDEMO UID= PWD= PFX= SID=ADM SPD=", {"VXDEMO", "", "", "", "ADM", ""}},
        {"VXDEMO UID= PWD= PFX=GEO. SID=ADM", {"VXDEMO", "", "", "GEO.", "ADM", ""}},
        {"  VXDEMO   UID=a  PWD=b", {"  VXDEMO", "a", "b", "", "", ""}},
        {"VXDEMO", {"VXDEMO", "", "", "", "", ""}},
        // A missing marker makes its field run to the end; later fields stay empty.
        {"VXDEMO UID=u SID=ADM", {"VXDEMO", "u SID=ADM", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        ConnectionFields f;
        ASSERT_TRUE(splitConnectionText(c.text, f)) << c.text;
        EXPECT_EQ(f.source, c.f.source) << c.text;
        EXPECT_EQ(f.user, c.f.user) << c.text;
        EXPECT_EQ(f.password, c.f.password) << c.text;
        EXPECT_EQ(f.prefix, c.f.prefix) << c.text;
        EXPECT_EQ(f.abbreviation, c.f.abbreviation) << c.text;
        EXPECT_EQ(f.spd, c.f.spd) << c.text;
    }
}

TEST(ConnectionText, FieldsOverTheirLimitsAreRefused)
{
    // Each text breaks the limit of a different field, in the order the fields are split, so a
    // check that is lost for one field shows up as one accepted text.
    const std::vector<std::string> texts = {
        std::string(400, 's') + " UID=",
        "S UID=" + std::string(20, 'u') + " PWD=",
        "S UID= PWD=" + std::string(20, 'p') + " PFX=",
        "S UID= PWD= PFX=" + std::string(50, 'x') + " SID=",
        "S UID= PWD= PFX= SID=ABCDEF SPD=",
        "S UID= PWD= PFX= SID=A SPD=" + std::string(20, 'z'),
    };
    for (const auto& t : texts) {
        ConnectionFields f;
        std::string why;
        EXPECT_FALSE(splitConnectionText(t, f, &why)) << t;
        EXPECT_NE(why.find("longer than"), std::string::npos) << why;
    }
    ConnectionFields f;
    // The far side of the limits: 49 letters and the added dot make a prefix of exactly 50, and
    // ABCDE has the five characters an abbreviation may have. The list above refuses 50 letters
    // and six characters.
    EXPECT_TRUE(splitConnectionText("S UID= PWD= PFX=" + std::string(49, 'x') + " SID=ABCDE", f));
    EXPECT_EQ(f.prefix.size(), 50u);
}

TEST(ConnectionText, ConnectStrings)
{
    struct Case { ConnectionFields f; std::string out; };
    // An empty user or password leaves its key out altogether. A bare name becomes DSN=name, while
    // a source that already is a driver string goes in unchanged.
    const std::vector<Case> cases = {
        {{"VXDEMO", "scott", "tiger", "", "", ""}, "DSN=VXDEMO;UID=scott;PWD=tiger;Mars_Connection=yes"},
        {{"VXDEMO", "", "", "", "", ""}, "DSN=VXDEMO;Mars_Connection=yes"},
        {{"Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\data\\TEST.MDB", "", "", "", "", ""},
         "Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\data\\TEST.MDB;Mars_Connection=yes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(buildConnectString(c.f), c.out);
    EXPECT_EQ(connectionTextFromArgs({"VXDEMO", "UID=", "PWD=", "SID=ADM"}), "VXDEMO UID= PWD= SID=ADM");
}

TEST(ConnectionText, PasswordsAreMaskedForMessages)
{
    // The mask is five asterisks whatever the password's length, so a message does not give the
    // length away. An empty password stays empty.
    struct Case { std::string text, shown; };
    const std::vector<Case> cases = {
        {"DRIVER=MariaDB;SERVER=127.0.0.1;PORT=3306;UID=vxtest;PWD=vx5e1f;DATABASE=vxdemo",
         "DRIVER=MariaDB;SERVER=127.0.0.1;PORT=3306;UID=vxtest;PWD=*****;DATABASE=vxdemo"},
        // Either name, any case, blanks before the key, the password last.
        {"DSN=VXDEMO_MARIADB; password=Zürich 7;UID=pwd", "DSN=VXDEMO_MARIADB; password=*****;UID=pwd"},
        {"SERVER=db;Pwd=tiger", "SERVER=db;Pwd=*****"},
        // A braced password holds ';', '=' and doubled braces.
        {"UID=a;PWD={x;y=}}z};DATABASE=d", "UID=a;PWD=*****;DATABASE=d"},
        {"UID=a;PWD={x;y}}", "UID=a;PWD=*****"},
        {"UID=a;PWD={never closed;DATABASE=d", "UID=a;PWD=*****"},
        // No password, nothing hidden; a key that only ends in PWD is no password.
        {"DSN=VXDEMO;UID=;PWD=;Mars_Connection=yes", "DSN=VXDEMO;UID=;PWD=;Mars_Connection=yes"},
        {"DRIVER=SQLite3;Database=/tmp/a;b PWD=x.db;OLDPWD=secret", "DRIVER=SQLite3;Database=/tmp/a;b PWD=x.db;OLDPWD=secret"},
        {"VXDEMO", "VXDEMO"},
        {"", ""},
        {";;PWD=q;", ";;PWD=*****;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maskedConnectString(c.text), c.shown) << c.text;
}

// In the child of a death test the boxes go to standard error, where the test reads them.
int loginOnStderr(const std::string& text)
{
    setMessageService(nullptr);
    return connectDatabase(text);
}

class LoginTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        // The tables are made over the fixture's own connection, which is closed again because
        // connectDatabase opens the one under test. Resetting currentUser keeps the user of an
        // earlier test from satisfying the checks.
        db = std::make_unique<TestDatabase>(GetParam());
        db->createLoginTables();
        db->disconnect();
        currentUser = ProgramUser{};
    }
    std::string text(const std::string& sid, const std::string& uid = "") const
    {
        return db->dsn() + " UID=" + uid + " PWD= PFX= SID=" + sid + " SPD=";
    }
    void addPref(const std::string& key, const std::string& value)
    {
        // SetUp left the database disconnected, so the insert needs a connection of its own,
        // closed before the login. Key and value go into the statement as they are; a single quote
        // in either would break it.
        db->connect();
        db->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('" + key + "', '" + value + "')");
        db->disconnect();
    }

    // Declared ahead of db and so destroyed after it: the message recorder is still there while
    // the database is torn down.
    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};

TEST_P(LoginTest, AbbreviationIsFoundWhateverItsCase)
{
    // The lower-case jp finds user 2, and currentUser keeps the abbreviation as it was passed in,
    // not in upper case.
    ASSERT_EQ(connectDatabase(text("jp")), 1);
    EXPECT_EQ(currentUser.user_id, 2);
    EXPECT_EQ(currentUser.name, "Jane Palyno");
    EXPECT_EQ(currentUser.abbreviation, "jp");
    EXPECT_EQ(currentUser.discipline, 'P');
    EXPECT_FALSE(currentUser.isSuperUser());
    EXPECT_FALSE(taxonIdPrefix);
    EXPECT_FALSE(wellsMasterExists);
    EXPECT_TRUE(messages.shown().empty());
    disconnectDatabase();
}

TEST_P(LoginTest, SampleTopsNeedsExactlyTrue)
{
    struct Case { std::string value; bool tops; };
    for (const Case& c : std::vector<Case>{{"", false}, {"TRUE", false}, {"true", true}}) {
        // The empty value means no preference is written, so the first login sees the tables as
        // SetUp made them. Later rounds delete the old row first, which leaves one SampleTops row
        // to read.
        if (!c.value.empty()) {
            db->connect();
            db->exec("DELETE FROM PREF_SYSTEM");
            db->disconnect();
            addPref("SampleTops", c.value);
        }
        ASSERT_EQ(connectDatabase(text("ADM")), 1);
        EXPECT_EQ(sampleTops, c.tops) << c.value;
        EXPECT_TRUE(currentUser.isSuperUser());
        disconnectDatabase();
    }
}

TEST_P(LoginTest, TablePrefixQualifiesNames)
{
    ASSERT_EQ(connectDatabase(db->dsn() + " UID= PWD= PFX= SID=ADM"), 1);
    EXPECT_EQ(tablePrefix, "");
    EXPECT_EQ(qualifyTableName("userdef"), "USERDEF");
    disconnectDatabase();
}

TEST_P(LoginTest, EmptyTextIsRefusedWithoutEndingTheProgram)
{
    // Blanks alone count as no text. The call returns 0 to its caller, so this case needs no child
    // process, unlike the failures below.
    EXPECT_EQ(connectDatabase("  "), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"No parameters passed for database connection"});
}

TEST_P(LoginTest, FailuresEndTheProgramWithTheirMessage)
{
    // The login runs in a child process, so its exit leaves this process and its globals as they
    // were. The last argument is a regular expression searched for in the child's standard error,
    // which is why literal parentheses are escaped.
    EXPECT_EXIT(loginOnStderr(text("XYZ")), ::testing::ExitedWithCode(1), "Unknown user ID/abr");
    EXPECT_EXIT(loginOnStderr("NO_SUCH_DSN UID= PWD= PFX= SID=ADM"), ::testing::ExitedWithCode(1),
                "Failed to connect to database driver\nDriver: NO_SUCH_DSN");
    EXPECT_EXIT(loginOnStderr(db->dsn() + " UID= PWD= PFX=OTHER SID=ADM"), ::testing::ExitedWithCode(1),
                "Check schema or table prefix. \\(Table PREF_SYSTEM does not exist\\)");
    EXPECT_EXIT(loginOnStderr(text("ABCDEFG")), ::testing::ExitedWithCode(1), "longer than 5 characters");
}

TEST_P(LoginTest, AFailedConnectShowsNoPassword)
{
    // Here the password sits inside the source, after a semicolon. The markers come later with a
    // blank before them, so the split leaves the source whole and only the masking hides tiger7.
    EXPECT_EXIT(loginOnStderr("DRIVER=NoSuchDriver;PWD=tiger7;SERVER=db UID= PWD= PFX= SID=ADM"),
                ::testing::ExitedWithCode(1),
                "Failed to connect to database driver\nDriver: DRIVER=NoSuchDriver;PWD=\\*\\*\\*\\*\\*;SERVER=db");
}

TEST_P(LoginTest, ProgramUserMustBeTheDatabaseUsersOwn)
{
    db->connect();
    db->exec("UPDATE USERDEF SET sys_name='someone_else' WHERE abr='JP'");
    db->disconnect();
    std::string dbUser = db->user().empty() ? "any" : db->user();
    // On SQLite the UID is passed on and ignored by the driver.
    EXPECT_EXIT(loginOnStderr(text("JP", dbUser)), ::testing::ExitedWithCode(1), "Unknown user ID/abr");
    // A user without a system name, or a login naming no database user, is not checked.
    ASSERT_EQ(connectDatabase(text("ADM", dbUser)), 1);
    disconnectDatabase();
    // The same row that was refused above is accepted once the UID is empty, although its sys_name
    // still differs.
    ASSERT_EQ(connectDatabase(text("JP")), 1);
    disconnectDatabase();
}

VX_DB_SUITE(LoginTest);
