/*
 * Checks the reading and writing of user and system preferences as key and value rows, on a
 * database of the kind given as parameter. A put goes through the program's own connection and is
 * left uncommitted; stored() commits and reads the rows back through a second connection, so a
 * test sees what really reached the table. Getters answer 1 or 0 and mostly leave the caller's
 * default alone on 0. The later tests cover what is remembered between a read and a write, and how
 * failures are collected into one box per action. The globals tablePrefix and fatalDbError are
 * changed on purpose to bring failures about.
 */
#include "db/Database.h"
#include "db/Preferences.h"
#include "platform/zapp/zMessage.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets a decimal-comma numeric locale for its scope; false when the machine lacks it.
class DecimalCommaLocale {
public:
    // Only the numeric category changes, which is the one that decides the decimal sign in printf
    // and strtod.
    DecimalCommaLocale() : ok_(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {}
    // Goes back to "C", the locale a C program starts in, and not to one saved beforehand. It does
    // so even when the constructor could not set the comma locale.
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    bool ok() const { return ok_; }

private:
    bool ok_;
};

} // namespace

class PreferencesTest : public SchemaTest {
protected:
    // The stored rows of a user, "key|value", read by another connection.
    std::vector<std::string> stored(int user)
    {
        // The second connection sees committed rows only, so the commit has to come first. It also
        // means that a rollback after stored() cannot undo the puts made before it.
        commitTransaction();
        return peekRows(db_->connectString(), 2,
                        "SELECT pref_key, pref_value FROM PREF_USER WHERE user_id=" + std::to_string(user) +
                            " ORDER BY pref_key");
    }
};

TEST_P(PreferencesTest, APutOfAnExistingKeyUpdatesIt)
{
    EXPECT_EQ(putUserPref(1, "CH_PROJECT", "North Sea"), 1);
    EXPECT_EQ(putUserPref(2, "CH_PROJECT", "Gulf"), 1);
    EXPECT_EQ(putUserPref(1, "CH_PROJECT", "O'Neil field"), 1);
    // The third put replaced the first row of user 1, and the apostrophe was stored as a backtick.
    // The row of user 2 under the same key is untouched, since user and key together name a row.
    EXPECT_EQ(stored(1), std::vector<std::string>{"CH_PROJECT|O`Neil field"});
    EXPECT_EQ(stored(2), std::vector<std::string>{"CH_PROJECT|Gulf"});

    std::string value = "default";
    EXPECT_EQ(getUserPref(1, "CH_PROJECT", value), 1);
    EXPECT_EQ(value, "O`Neil field");
    // User 3 has no such row: the answer is 0 and the default stays.
    value = "default";
    EXPECT_EQ(getUserPref(3, "CH_PROJECT", value), 0);
    EXPECT_EQ(value, "default");
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, WritersDoNotCommit)
{
    ASSERT_EQ(putUserPrefInt(1, "CH_WELL", 7), 1);
    // Drops the uncommitted put. The read that follows must find no row, which shows that neither
    // a commit inside the writer nor a remembered value keeps the 7 alive.
    rollbackTransaction();
    int well = -1;
    EXPECT_EQ(getUserPrefInt(1, "CH_WELL", well), 0);
    EXPECT_EQ(well, -1);
}

TEST_P(PreferencesTest, AnEmptyValueIsNullAndKeepsNumericDefaults)
{
    ASSERT_EQ(putUserPref(1, "CH_TDEPTH", ""), 1);
    commitTransaction();
    EXPECT_EQ(peekRows(db_->connectString(), 1,
                       "SELECT COUNT(*) FROM PREF_USER WHERE pref_key='CH_TDEPTH' AND pref_value IS NULL"),
              std::vector<std::string>{"1"});

    // One NULL row, three behaviours: the text getter finds it, answers 1 and gives an empty text;
    // the int and float getters answer 0 and keep 5 and 2.5; getUserPrefIntTo answers 0 but sets
    // the variable to 0, just as it does for a missing row.
    std::string text = "default";
    EXPECT_EQ(getUserPref(1, "CH_TDEPTH", text), 1);
    EXPECT_EQ(text, "");
    int i = 5;
    EXPECT_EQ(getUserPrefInt(1, "CH_TDEPTH", i), 0);
    EXPECT_EQ(i, 5);
    float f = 2.5f;
    EXPECT_EQ(getUserPrefFloat(1, "CH_TDEPTH", f), 0);
    EXPECT_EQ(f, 2.5f);
    i = 5;
    EXPECT_EQ(getUserPrefIntTo(1, "CH_TDEPTH", i), 0);
    EXPECT_EQ(i, 0);
    i = 5;
    EXPECT_EQ(getUserPrefIntTo(1, "NO_SUCH", i), 0);
    EXPECT_EQ(i, 0);
}

TEST_P(PreferencesTest, StoredTextsReadAsNumbers)
{
    // What an integer and a float getter make of a stored text: a leading
    // number is read; anything else leaves the caller's default.
    struct Case {
        const char* stored;
        int intResult, intValue;
        int floatResult;
        float floatValue;
    };
    // The int getter stops at the first character that is no digit, so 2.500000 gives 2 and 1e3
    // gives 1, where the float getter gives 2.5 and 1000. A comma ends both, so 2,5 is 2. A number
    // outside the type's range counts as unreadable: 99999999999 fails as int but not as float,
    // and 1e60 fails as float while its leading 1 is a good int. The 99 marks a variable that was
    // left alone.
    const std::vector<Case> cases = {
        {"42", 1, 42, 1, 42.0f},
        {"-7", 1, -7, 1, -7.0f},
        {"  12", 1, 12, 1, 12.0f},
        {"+3", 1, 3, 1, 3.0f},
        {"12abc", 1, 12, 1, 12.0f},
        {"2.500000", 1, 2, 1, 2.5f},
        {"2,5", 1, 2, 1, 2.0f},
        {"1e3", 1, 1, 1, 1000.0f},
        {"abc", 0, 99, 0, 99.0f},
        {"-", 0, 99, 0, 99.0f},
        {"+-4", 0, 99, 0, 99.0f},
        {"99999999999", 0, 99, 1, 99999999999.0f},
        {"1e60", 1, 1, 0, 99.0f},
        {"nan", 0, 99, 0, 99.0f},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(putUserPref(1, "VALUE", c.stored), 1);
        int i = 99;
        EXPECT_EQ(getUserPrefInt(1, "VALUE", i), c.intResult) << c.stored;
        EXPECT_EQ(i, c.intValue) << c.stored;
        float f = 99.0f;
        EXPECT_EQ(getUserPrefFloat(1, "VALUE", f), c.floatResult) << c.stored;
        EXPECT_FLOAT_EQ(f, c.floatValue) << c.stored;
        // Starting from 99 again shows that getUserPrefIntTo writes 0 where the plain getter would
        // have kept the default.
        i = 99;
        getUserPrefIntTo(1, "VALUE", i);
        EXPECT_EQ(i, c.intResult ? c.intValue : 0) << c.stored;
    }
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, NumbersRoundTripWithAPointUnderADecimalCommaLocale)
{
    // With this locale in force, plain printf formatting would write 2,500000, and a reader using
    // a point would then stop at the 2. The rows must hold a point whatever the locale.
    DecimalCommaLocale locale;
    if (!locale.ok())
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    struct Case { float value; const char* text; };
    // These values are exact in binary and within six decimals, so the float read back can be
    // compared for equality.
    for (const Case& c : std::vector<Case>{{2.5f, "2.500000"},
                                           {-0.125f, "-0.125000"},
                                           {1234.5f, "1234.500000"},
                                           {0.0f, "0.000000"},
                                           {70.0f, "70.000000"}}) {
        ASSERT_EQ(putUserPrefFloat(1, "CHRTTIMUL", c.value), 1);
        EXPECT_EQ(stored(1), std::vector<std::string>{std::string("CHRTTIMUL|") + c.text});
        float f = -1;
        EXPECT_EQ(getUserPrefFloat(1, "CHRTTIMUL", f), 1);
        EXPECT_EQ(f, c.value);
    }
    // The smallest int, written as a difference because 2147483648 does not fit an int and cannot
    // simply be negated as one.
    ASSERT_EQ(putUserPrefInt(2, "CH_WELL", -2147483647 - 1), 1);
    EXPECT_EQ(stored(2), std::vector<std::string>{"CH_WELL|-2147483648"});
    int i = 0;
    EXPECT_EQ(getUserPrefInt(2, "CH_WELL", i), 1);
    EXPECT_EQ(i, -2147483647 - 1);
}

TEST_P(PreferencesTest, KeysOverTenCharactersAreReportedAndStillUsed)
{
    const std::string ten = "CH_LOGDGI0";
    const std::string eleven = "CH_LOGDGI01";
    const std::string putMsg = "Attempt to put value into PREF_USER over 10 chars: " + eleven;
    const std::string getMsg = "Attempt to select value from PREF_USER over 10 chars: " + eleven;

    struct Case {
        const char* what;
        std::function<int()> run;
        std::vector<std::string> shown;
    };
    int i = 0;
    float f = 0;
    std::string text;
    // The expected lists count how often a long key is reported. A text put reports it once as put
    // and once as selected, as it also looks at the row; the number writers and number readers add
    // one more message of their own kind. Ten characters are still within the limit and give none.
    const std::vector<Case> cases = {
        {"ten", [&] { return putUserPref(1, ten, "x"); }, {}},
        {"put", [&] { return putUserPref(1, eleven, "x"); }, {putMsg, getMsg}},
        {"put int", [&] { return putUserPrefInt(1, eleven, 3); }, {putMsg, putMsg, getMsg}},
        {"put float", [&] { return putUserPrefFloat(1, eleven, 1.5f); }, {putMsg, putMsg, getMsg}},
        {"get", [&] { return getUserPref(1, eleven, text); }, {getMsg}},
        {"get int", [&] { return getUserPrefInt(1, eleven, i); }, {getMsg, getMsg}},
        {"get float", [&] { return getUserPrefFloat(1, eleven, f); }, {getMsg, getMsg}},
    };
    // The order of the cases matters: the getters come last and read the 1.500000 that the float
    // put left, so all of them find a row and answer 1. The int getter takes the 1 from it.
    for (const Case& c : cases) {
        messages_->clear();
        EXPECT_EQ(c.run(), 1) << c.what;
        EXPECT_EQ(messages_->texts(), c.shown) << c.what;
    }
    EXPECT_EQ(text, "1.500000");
    EXPECT_EQ(stored(1), (std::vector<std::string>{ten + "|x", eleven + "|1.500000"}));
}

TEST_P(PreferencesTest, NothingHappensWhileTheFatalFlagIsSet)
{
    ASSERT_EQ(putUserPref(1, "CH_WELL", "12"), 1);
    // With the flag set, puts and gets answer 0 without a message and change nothing, except that
    // getUserPrefIntTo still sets its variable to 0.
    fatalDbError = true;
    EXPECT_EQ(putUserPref(1, "CH_WELL", "13"), 0);
    EXPECT_EQ(putUserPrefInt(1, "CH_SCALE", 1), 0);
    EXPECT_EQ(putUserPrefFloat(1, "CH_BDEPTH", 1), 0);
    std::string text = "untouched";
    EXPECT_EQ(getUserPref(1, "CH_WELL", text), 0);
    EXPECT_EQ(getSystemPref("sampletops", text), 0);
    EXPECT_EQ(text, "untouched");
    int i = 7;
    EXPECT_EQ(getUserPrefInt(1, "CH_WELL", i), 0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(getUserPrefIntTo(1, "CH_WELL", i), 0);
    EXPECT_EQ(i, 0);
    // The flag is global, so it has to be cleared before the table is looked at and before another
    // test runs.
    fatalDbError = false;
    EXPECT_EQ(stored(1), std::vector<std::string>{"CH_WELL|12"});
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, SystemPreferences)
{
    // The stored text ends in a blank and is read back without it.
    db_->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('EVENTPRXWT', 'Top of ')");
    db_->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('AVERYLONGSYSTEMKEY', 'true')");
    std::string value = "default";
    EXPECT_EQ(getSystemPref("EVENTPRXWT", value), 1);
    EXPECT_EQ(value, "Top of");
    // A system key of 18 characters is read without a message; the ten-character report concerns
    // user preferences.
    EXPECT_EQ(getSystemPref("AVERYLONGSYSTEMKEY", value), 1);
    EXPECT_EQ(value, "true");
    value = "default";
    EXPECT_EQ(getSystemPref("EVENTPRXWB", value), 0);
    EXPECT_EQ(value, "default");
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, PairedKeysUseTheWindowsKeyOnly)
{
    // A row under the second key is not used as a fallback: the read answers 0 until the first key
    // has a row. The paired put then writes the first key and leaves the other row as it was.
    ASSERT_EQ(putUserPref(1, "UNXTPLF", "/home/jp/templates"), 1);
    std::string folder = "default";
    EXPECT_EQ(getUserPrefText(1, "WINTPLF", "UNXTPLF", folder), 0);
    EXPECT_EQ(folder, "default");
    ASSERT_EQ(putUserPrefText(1, "WINTPLF", "UNXTPLF", "C:\\templates"), 1);
    EXPECT_EQ(getUserPrefText(1, "WINTPLF", "UNXTPLF", folder), 1);
    EXPECT_EQ(folder, "C:\\templates");
    EXPECT_EQ(stored(1), (std::vector<std::string>{"UNXTPLF|/home/jp/templates", "WINTPLF|C:\\templates"}));
}

// Keys compare exactly on every database: case and trailing blanks count.
TEST_P(PreferencesTest, KeysThatDifferOnlyInBlanksOrCaseAreKeysOfTheirOwn)
{
    // Each value contains its own key in brackets, so a put that hit a neighbour's row, or a get
    // that matched one, would show the wrong text. The row count of five at the end rules out
    // merged keys.
    const std::vector<std::string> keys = {"K1", "K1 ", "K1  ", "k1", " K1"};
    for (const auto& key : keys)
        ASSERT_EQ(putUserPref(1, key, "value of [" + key + "]"), 1) << key;
    for (const auto& key : keys) {
        std::string value;
        ASSERT_EQ(getUserPref(1, key, value), 1) << key;
        EXPECT_EQ(value, "value of [" + key + "]");
    }
    commitTransaction();
    EXPECT_EQ(peekRows(db_->connectString(), 1, "SELECT COUNT(*) FROM PREF_USER WHERE user_id=1"),
              std::vector<std::string>{"5"});
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_P(PreferencesTest, FailuresAreReportedAndAnswerZero)
{
    // A value the database refuses fails the insert, then the update.
    db_->exec("DROP TABLE PREF_USER");
    // The check refuses values of 500 characters or more, so the 600 characters below fail in the
    // database itself, while "short" passes.
    db_->exec("CREATE TABLE PREF_USER (user_id INTEGER NOT NULL, pref_key VARCHAR(40) NOT NULL, "
              "pref_value VARCHAR(1000) CHECK (LENGTH(pref_value) < 500), PRIMARY KEY (user_id, pref_key))");
    const std::string huge(600, 'x');
    EXPECT_EQ(putUserPref(1, "CH_PROJECT", huge), 0);
    std::vector<std::string> shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 tests for a prefix. The message is the statement that failed, then a
    // line saying what was being done, then the database's own words, which differ by driver and
    // are not compared.
    EXPECT_EQ(shown[0].rfind("INSERT INTO PREF_USER (user_id, pref_key, pref_value ) VALUES (1,'CH_PROJECT','xxx", 0), 0u);
    EXPECT_NE(shown[0].find("')\nError inserting into PREF_USER table: "), std::string::npos);

    // Puts a row in place, so that the next huge value takes the update path instead of the
    // insert.
    ASSERT_EQ(putUserPref(1, "CH_PROJECT", "short"), 1);
    messages_->clear();
    EXPECT_EQ(putUserPref(1, "CH_PROJECT", huge), 0);
    shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("UPDATE PREF_USER SET pref_value='xxx", 0), 0u);
    EXPECT_NE(shown[0].find("\nError updating PREF_USER table: "), std::string::npos);

    // Tables that cannot be found.
    tablePrefix = "NOSUCHDB.";
    messages_->clear();
    std::string value = "default";
    EXPECT_EQ(getUserPref(1, "CH_PROJECT", value), 0);
    EXPECT_EQ(getSystemPref("sampletops", value), 0);
    EXPECT_EQ(value, "default");
    shown = messages_->texts();
    ASSERT_EQ(shown.size(), 2u);
    const std::string userLead = "SELECT pref_value FROM NOSUCHDB.PREF_USER WHERE pref_key='CH_PROJECT' AND user_id=1\n"
                                 "Error selecting from PREF_USER table: ";
    EXPECT_EQ(shown[0].rfind(userLead, 0), 0u);
    // Longer than the lead means that the driver's text does follow it.
    EXPECT_GT(shown[0].size(), userLead.size());
    EXPECT_EQ(shown[1].rfind("SELECT pref_value FROM NOSUCHDB.PREF_SYSTEM WHERE pref_key='sampletops'\n"
                             "Error selecting from PREF_SYSTEM table: ",
                             0),
              0u);
    // A failed preference statement must not set the flag, since that would stop all later
    // preference calls.
    EXPECT_FALSE(fatalDbError);
}

// A preference written back with the value in effect since it was read
// leaves its row as it is: what another session stored since, a text that
// holds the value in other digits, a row this run could not read (whose
// default took its place) or could not use. A value that differs is stored;
// a missing row is added.
TEST_P(PreferencesTest, AValueInEffectSinceItsReadIsNotWrittenBack)
{
    // Each row stands for one case: CH_WELL is changed by others after its read, CH_SCALE holds
    // 2500 in other digits, CH_SHOWDP is no number, and WSEARCH and DISC_ID will fail to be read.
    // CH_UNITS is left out on purpose.
    db_->exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_WELL', '12'), "
              "(1, 'CH_SCALE', '2500.0'), (1, 'CH_SHOWDP', 'yes'), (1, 'WSEARCH', 'N%|%|%|%|'), "
              "(1, 'DISC_ID', '77')");
    int well = -1;
    ASSERT_EQ(getUserPrefInt(1, "CH_WELL", well), 1);
    double scale = -1.0;
    ASSERT_EQ(getUserPrefDouble(1, "CH_SCALE", scale), 1);
    int show = 1;
    EXPECT_EQ(getUserPrefInt(1, "CH_SHOWDP", show), 0);
    int units = 1;
    EXPECT_EQ(getUserPrefInt(1, "CH_UNITS", units), 0);
    // Another session of the user changes the well.
    db_->exec("UPDATE PREF_USER SET pref_value = '13' WHERE pref_key = 'CH_WELL'");
    // The search criteria cannot be read: the default takes their place.
    tablePrefix = "NOSUCHDB.";
    std::string search = "%|%|%|%|";
    EXPECT_EQ(getUserPref(1, "WSEARCH", search), 0);
    int discipline = 0;
    EXPECT_EQ(getUserPrefInt(1, "DISC_ID", discipline), 0);
    tablePrefix = "";
    // One message for each of the two reads that failed under the wrong prefix.
    ASSERT_EQ(shownTexts().size(), 2u);
    messages_->clear();

    // The count proves that the five puts answer 1 without sending a statement. Comparing rows
    // alone would not tell a skipped put from one that wrote the same text.
    const long statements = statementCount();
    EXPECT_EQ(putUserPrefInt(1, "CH_WELL", well), 1);
    EXPECT_EQ(putUserPrefDouble(1, "CH_SCALE", scale), 1);
    EXPECT_EQ(putUserPrefInt(1, "CH_SHOWDP", show), 1);
    EXPECT_EQ(putUserPref(1, "WSEARCH", search), 1);
    EXPECT_EQ(putUserPrefInt(1, "DISC_ID", discipline), 1);
    EXPECT_EQ(statementCount(), statements);
    // The value equals the default in effect since the read, but there was no row, so this put
    // must add one.
    EXPECT_EQ(putUserPrefInt(1, "CH_UNITS", units), 1);
    EXPECT_EQ(stored(1), (std::vector<std::string>{"CH_SCALE|2500.0", "CH_SHOWDP|yes", "CH_UNITS|1", "CH_WELL|13",
                                                   "DISC_ID|77", "WSEARCH|N%|%|%|%|"}));

    // Values the user set are stored, and the next of the same stored too.
    EXPECT_EQ(putUserPrefInt(1, "CH_WELL", 14), 1);
    EXPECT_EQ(putUserPrefInt(1, "CH_SHOWDP", 0), 1);
    EXPECT_EQ(putUserPref(1, "WSEARCH", "S%|%|%|%|"), 1);
    // The character is passed as an int, so the row holds its code, 80 for P.
    EXPECT_EQ(putUserPrefInt(1, "DISC_ID", 'P'), 1);
    EXPECT_EQ(stored(1), (std::vector<std::string>{"CH_SCALE|2500.0", "CH_SHOWDP|0", "CH_UNITS|1", "CH_WELL|14",
                                                   "DISC_ID|80", "WSEARCH|S%|%|%|%|"}));
    // The value in effect is now 14, so 12 is written, and the rollback takes the row back to 14.
    // The second put of 12 must write again: were the rolled-back 12 still remembered as in
    // effect, it would be skipped and the row would stay at 14.
    EXPECT_EQ(putUserPrefInt(1, "CH_WELL", well), 1);
    rollbackTransaction();
    EXPECT_EQ(putUserPrefInt(1, "CH_WELL", well), 1);
    EXPECT_EQ(stored(1)[3], "CH_WELL|12");
    EXPECT_TRUE(messages_->texts().empty());
}

// Within one user action, the preferences that cannot be read or stored are
// said in one box at its end, naming them with the first statement that
// failed to store and the database's answer; their failures refuse no work
// around them. A step of its own says its own at its end.
TEST_P(PreferencesTest, WhatCannotBeReadOrStoredIsSaidOncePerActionAndRefusesNothing)
{
    db_->exec("DROP TABLE PREF_USER");
    db_->exec("CREATE TABLE PREF_USER (user_id INTEGER NOT NULL, pref_key VARCHAR(40) NOT NULL, "
              "pref_value VARCHAR(1000) CHECK (LENGTH(pref_value) < 500), PRIMARY KEY (user_id, pref_key))");
    const std::string huge(600, 'x');
    std::size_t shownInside = 0;
    {
        // The message collector lives until the closing brace, and its box appears there. The
        // second object watches for failed work in the same scope.
        OnePreferenceMessage action;
        RefusedOnFailure work;
        tablePrefix = "NOSUCHDB.";
        int i = 4;
        EXPECT_EQ(getUserPrefInt(1, "CH_SNAPPNG", i), 0);
        EXPECT_EQ(i, 4);
        std::string text = "default";
        EXPECT_EQ(getUserPref(1, "CH_PROJECT", text), 0);
        EXPECT_EQ(text, "default");
        tablePrefix = "";
        EXPECT_EQ(putUserPref(1, "CH_WMFDIR", huge), 0);
        // The read of this key failed above, yet the put succeeds and stores 2. The key is still
        // named among those not read.
        EXPECT_EQ(putUserPrefInt(1, "CH_SNAPPNG", 2), 1);
        {
            // The inner collector shows its own box when its block ends, so CH_WLOGDIR is said at
            // once and must not turn up again in the outer box.
            OnePreferenceMessage step(OnePreferenceMessage::StepOfItsOwn);
            EXPECT_EQ(putUserPref(1, "CH_WLOGDIR", huge), 0);
        }
        ASSERT_EQ(messages_->shown().size(), 1u);
        EXPECT_EQ(messages_->shown()[0].text.rfind("Preferences not stored: CH_WLOGDIR\n\nINSERT INTO PREF_USER", 0),
                  0u)
            << messages_->shown()[0].text;
        tablePrefix = "NOSUCHDB.";
        // Two failed puts of one key, which the box names once.
        EXPECT_EQ(putUserPrefFloat(1, "CH_LOGCOLW", 40.0f), 0);
        EXPECT_EQ(putUserPrefFloat(1, "CH_LOGCOLW", 45.0f), 0);
        tablePrefix = "";
        EXPECT_FALSE(work.failed());
        // Counted before the scope ends, to show that the outer box had not appeared yet. The
        // check itself waits until after the brace.
        shownInside = messages_->shown().size();
    }
    EXPECT_EQ(shownInside, 1u);
    ASSERT_EQ(messages_->shown().size(), 2u);
    const zMessageRequest& box = messages_->shown()[1];
    EXPECT_EQ(box.title, "Vantorix Error");
    // Keys stand in the order they failed. The statement quoted is that of CH_WMFDIR, the first
    // put to fail in this action; the later failure of CH_LOGCOLW adds just its name.
    const std::string lead = "Preferences not stored: CH_WMFDIR, CH_LOGCOLW\n"
                             "Preferences not read, their defaults used: CH_SNAPPNG, CH_PROJECT\n\n"
                             "INSERT INTO PREF_USER (user_id, pref_key, pref_value ) VALUES (1,'CH_WMFDIR','xxx";
    EXPECT_EQ(box.text.rfind(lead, 0), 0u) << box.text;
    const std::string answer = "')\nError inserting into PREF_USER table: ";
    const std::size_t at = box.text.find(answer);
    ASSERT_NE(at, std::string::npos) << box.text;
    EXPECT_GT(box.text.size(), at + answer.size());
    EXPECT_EQ(stored(1), std::vector<std::string>{"CH_SNAPPNG|2"});
}

VX_DB_SUITE(PreferencesTest);
