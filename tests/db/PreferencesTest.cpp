#include "db/Database.h"
#include "db/Preferences.h"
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
    DecimalCommaLocale() : ok_(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {}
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
    EXPECT_EQ(stored(1), std::vector<std::string>{"CH_PROJECT|O`Neil field"});
    EXPECT_EQ(stored(2), std::vector<std::string>{"CH_PROJECT|Gulf"});

    std::string value = "default";
    EXPECT_EQ(getUserPref(1, "CH_PROJECT", value), 1);
    EXPECT_EQ(value, "O`Neil field");
    value = "default";
    EXPECT_EQ(getUserPref(3, "CH_PROJECT", value), 0);
    EXPECT_EQ(value, "default");
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, WritersDoNotCommit)
{
    ASSERT_EQ(putUserPrefInt(1, "CH_WELL", 7), 1);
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
        i = 99;
        getUserPrefIntTo(1, "VALUE", i);
        EXPECT_EQ(i, c.intResult ? c.intValue : 0) << c.stored;
    }
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, NumbersRoundTripWithAPointUnderADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    if (!locale.ok())
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    struct Case { float value; const char* text; };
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
    const std::vector<Case> cases = {
        {"ten", [&] { return putUserPref(1, ten, "x"); }, {}},
        {"put", [&] { return putUserPref(1, eleven, "x"); }, {putMsg, getMsg}},
        {"put int", [&] { return putUserPrefInt(1, eleven, 3); }, {putMsg, putMsg, getMsg}},
        {"put float", [&] { return putUserPrefFloat(1, eleven, 1.5f); }, {putMsg, putMsg, getMsg}},
        {"get", [&] { return getUserPref(1, eleven, text); }, {getMsg}},
        {"get int", [&] { return getUserPrefInt(1, eleven, i); }, {getMsg, getMsg}},
        {"get float", [&] { return getUserPrefFloat(1, eleven, f); }, {getMsg, getMsg}},
    };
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
    fatalDbError = false;
    EXPECT_EQ(stored(1), std::vector<std::string>{"CH_WELL|12"});
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, SystemPreferences)
{
    db_->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('EVENTPRXWT', 'Top of ')");
    db_->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('AVERYLONGSYSTEMKEY', 'true')");
    std::string value = "default";
    EXPECT_EQ(getSystemPref("EVENTPRXWT", value), 1);
    EXPECT_EQ(value, "Top of");
    EXPECT_EQ(getSystemPref("AVERYLONGSYSTEMKEY", value), 1);
    EXPECT_EQ(value, "true");
    value = "default";
    EXPECT_EQ(getSystemPref("EVENTPRXWB", value), 0);
    EXPECT_EQ(value, "default");
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(PreferencesTest, PairedKeysUseTheWindowsKeyOnly)
{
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
    db_->exec("CREATE TABLE PREF_USER (user_id INTEGER NOT NULL, pref_key VARCHAR(40) NOT NULL, "
              "pref_value VARCHAR(1000) CHECK (LENGTH(pref_value) < 500), PRIMARY KEY (user_id, pref_key))");
    const std::string huge(600, 'x');
    EXPECT_EQ(putUserPref(1, "CH_PROJECT", huge), 0);
    std::vector<std::string> shown = messages_->texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("INSERT INTO PREF_USER (user_id, pref_key, pref_value ) VALUES (1,'CH_PROJECT','xxx", 0), 0u);
    EXPECT_NE(shown[0].find("')\nError inserting into PREF_USER table: "), std::string::npos);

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
    EXPECT_GT(shown[0].size(), userLead.size());
    EXPECT_EQ(shown[1].rfind("SELECT pref_value FROM NOSUCHDB.PREF_SYSTEM WHERE pref_key='sampletops'\n"
                             "Error selecting from PREF_SYSTEM table: ",
                             0),
              0u);
    EXPECT_FALSE(fatalDbError);
}

VX_DB_SUITE(PreferencesTest);
