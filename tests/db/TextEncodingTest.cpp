// Texts cross the database boundary as UTF-8, whatever the database holds:
// non-ASCII texts written by the program come back as written and are stored
// as characters, and texts an older program left in Windows-1252 bytes (the
// degree sign 0xB0 of a well position, accented names) are read as the same
// characters in UTF-8.
#include "db/Database.h"
#include "db/TextUtils.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class TextEncodingTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(GetParam());
        db->exec("CREATE TABLE T (id INTEGER, name VARCHAR(200))");
    }
    void TearDown() override { db.reset(); }

    std::string read(const std::string& sql)
    {
        int slot = executeSql(sql);
        EXPECT_NE(slot, 0) << getDbErrorText();
        std::string text;
        if (slot && fetchRow(slot) == 0)
            text = getColumnText(slot, 1);
        closeStatement(slot);
        rollbackTransaction();
        return text;
    }

    ScriptedMessages messages;
    std::unique_ptr<TestDatabase> db;
};

TEST_P(TextEncodingTest, ProgramTextsComeBackAsWritten)
{
    const std::string texts[] = {"57\u00B048 N", "Ard\u00E8che \u2013 Fran\u00E7ois", "\u20AC 0.7",
                                 "plain"};
    int id = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ++id;
        const int slot = executeSql("INSERT INTO T (id, name) VALUES (" + intToText(id) + ", " + quoteText(text) + ")");
        ASSERT_NE(slot, 0) << getDbErrorText();
        closeStatement(slot);
        ASSERT_TRUE(commitTransaction());
        EXPECT_EQ(read("SELECT name FROM T WHERE id=" + intToText(id)), text);
    }
    // Stored as characters: the degree sign is one.
    const std::string length = GetParam() == DbKind::SQLite ? "LENGTH" : "CHAR_LENGTH";
    EXPECT_EQ(read("SELECT " + length + "(name) FROM T WHERE id=1"), "7");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(TextEncodingTest, TextsOf255CharactersAreStoredWhateverTheirBytes)
{
    // A column of 255 characters takes 255 of any script: the quoted values are
    // bound, so their bytes do not count against the statement's length.
    db->exec("CREATE TABLE H (id INTEGER, header VARCHAR(255))");
    auto repeat = [](const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    const std::string texts[] = {
        repeat("\u5730\u5C64", 127) + "\u5CA9",          // CJK: 765 bytes
        repeat("\u0421\u043A\u0432", 85),                 // Cyrillic: 510 bytes
        repeat("\U0001F30A", 254) + "'",                  // four-byte characters and a quote: 1017 bytes
        "\u5730 '" + repeat("\u5C64", 249) + "' \u5CA9",  // quotes inside
    };
    const std::string length = GetParam() == DbKind::SQLite ? "LENGTH" : "CHAR_LENGTH";
    int id = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 12));
        ASSERT_EQ(characterCount(text), 255u);
        ++id;
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        quoted += "'";
        const int slot = executeSql("INSERT INTO H (id, header) VALUES (" + intToText(id) + ", " + quoted + ")");
        ASSERT_NE(slot, 0) << getDbErrorText();
        closeStatement(slot);
        ASSERT_TRUE(commitTransaction());
        EXPECT_EQ(peekRows(db->connectString(), 2, "SELECT " + length + "(header), header FROM H WHERE id=" + intToText(id)),
                  std::vector<std::string>{"255|" + text});
        EXPECT_EQ(read("SELECT header FROM H WHERE id=" + intToText(id)), text);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(TextEncodingTest, WindowsBytesAreReadAsTheirCharacters)
{
    // What an older program left: "57°N Ardèche €" in Windows-1252 bytes.
    if (GetParam() == DbKind::SQLite) {
        db->exec("INSERT INTO T (id, name) VALUES (1, CAST(X'3537B04E2041726480636865' AS TEXT))");
        db->exec("INSERT INTO T (id, name) VALUES (2, CAST(X'3537B04E20417264E8636865208020' AS TEXT))");
    } else {
        db->exec("CREATE TABLE L (id INTEGER, name VARCHAR(200) CHARACTER SET latin1)");
        db->exec("INSERT INTO L (id, name) VALUES (2, X'3537B04E20417264E8636865208020')");
        db->exec("INSERT INTO T (id, name) SELECT id, name FROM L");
    }
    EXPECT_EQ(read("SELECT name FROM T WHERE id=2"), "57\u00B0N Ard\u00E8che \u20AC");
    if (GetParam() == DbKind::SQLite)
        EXPECT_EQ(read("SELECT name FROM T WHERE id=1"), "57\u00B0N Ard\u20ACche");
}

// Every letter of the alphabets stored names are written in, small and
// capital: the database's fold of a stored name, and of a typed one, is the
// program's, letter by letter, so a name typed in any case finds the stored
// one on every database.
TEST_P(TextEncodingTest, NamesFoldAsTheProgramFoldsThem)
{
    const std::pair<char32_t, char32_t> alphabets[] = {
        {0x20, 0x7E},     {0xA0, 0x24F},    {0x370, 0x3FF}, {0x400, 0x52F},
        {0x531, 0x58F},   {0x1E00, 0x1EFF}, {0xFF21, 0xFF5A},
    };
    std::vector<std::string> chunks(1);
    for (const auto& [from, to] : alphabets)
        for (char32_t c = from; c <= to; ++c) {
            if (c == '\'' || c == '|' || c == '`')
                continue;
            if (characterCount(chunks.back()) == 150)
                chunks.emplace_back();
            std::string one;
            if (c < 0x80)
                one = char(c);
            else if (c < 0x800)
                one = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
            else
                one = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
            chunks.back() += one;
        }
    int id = 100;
    for (const std::string& chunk : chunks) {
        const int slot = executeSql("INSERT INTO T (id, name) VALUES (" + intToText(++id) + ", " + quoteText(chunk) + ")");
        ASSERT_NE(slot, 0) << getDbErrorText();
        closeStatement(slot);
    }
    ASSERT_TRUE(commitTransaction());
    id = 100;
    for (const std::string& chunk : chunks) {
        const std::string stored = read("SELECT " + upperSql("name") + " FROM T WHERE id=" + intToText(++id));
        const std::string typed = read("SELECT " + upperSql(quoteText(chunk)) + " FROM T WHERE id=" + intToText(id));
        EXPECT_EQ(stored, unicodeUpper(chunk)) << chunk;
        EXPECT_EQ(typed, unicodeUpper(chunk)) << chunk;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST(StoredText, NamesInCapitals)
{
    struct Case {
        std::string text, upper;
    };
    const Case cases[] = {
        {"été correlation 0.29", "ÉTÉ CORRELATION 0.29"},
        {"Hérrow-1 àçñøþÿ", "HÉRROW-1 ÀÇÑØÞŸ"},
        {"łódź ščř ıſ ș ț ő", "ŁÓDŹ ŠČŘ IS Ș Ț Ő"},
        {"ωμέγα ς ΐ ϊ ύώ", "ΩΜΈΓΑ Σ ΐ Ϊ ΎΏ"},
        {"щучье ёлка ґ ї ў ӂ", "ЩУЧЬЕ ЁЛКА Ґ Ї Ў Ӂ"},
        // A letter MariaDB gives no capital keeps its case on every database.
        {"ԯ ɇ ϲ", "ԯ ɇ Σ"},
        {"ệ ḁ ẞ", "Ệ Ḁ ẞ"},
        // No letter of one letter becomes two, and signs stay.
        {"straße µ ½ ÷", "STRAßE Μ ½ ÷"},
        // Bytes that are no UTF-8 stay as they are.
        {"a\xE9" "b\xC3", "A\xE9" "B\xC3"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unicodeUpper(c.text), c.upper) << c.text;
}

TEST(StoredText, OnlyWellFormedUtf8IsKeptAsItIs)
{
    struct Case {
        std::string stored, read;
    };
    const Case cases[] = {
        {"57\xC2\xB0N", "57\u00B0N"},           // UTF-8 already
        {"57\xB0N", "57\u00B0N"},               // a lone Windows byte
        {"\xC3", "\u00C3"},                     // a lead byte cut off at the end
        {"\xC0\xAF", "\u00C0\u00AF"},           // an overlong form is no UTF-8
        {"\xED\xA0\x80", "\u00ED\u00A0\u20AC"}, // nor a surrogate
        {"\x93quoted\x94 \x85", "\u201Cquoted\u201D \u2026"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8FromStored(c.stored), c.read);
        EXPECT_TRUE(isUtf8(utf8FromStored(c.stored)));
    }
}

INSTANTIATE_TEST_SUITE_P(Db, TextEncodingTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
