/*
 * Pins down how values, table names and whole statements become SQL text, with no test here
 * opening a connection. Values pass through the quoting and number writers, statements through the
 * rewriting per database kind and through extractLiterals, which moves quoted literals into a list
 * of parameters. Two pieces of process-wide state are touched, the table prefix and the numeric
 * locale; a test that changes one sets a fixed value again at its end, so that later tests do not
 * inherit it.
 */
#include "db/Database.h"

#include "db/TextUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

TEST(SqlText, Quoting)
{
    // Empty text is written as NULL, not as ''. An apostrophe turns into a backtick instead of
    // being doubled, so the stored text differs from the one given.
    EXPECT_EQ(quoteText(""), "NULL");
    EXPECT_EQ(quoteText("O'Neil"), "'O`Neil'");
    EXPECT_EQ(quoteText("a'b'c"), "'a`b`c'");
    EXPECT_EQ(quoteText("back\\"), "'back\\'");
    EXPECT_EQ(quoteChar(0), "NULL");
    EXPECT_EQ(quoteChar('M'), "'M'");
    EXPECT_EQ(quoteChar('\''), "'`'");
}

TEST(SqlText, NumbersAsText)
{
    struct Case { double v; const char* text; };
    // Compared as strings because the zeros matter: 100 gets no decimals, 1234567 gets one and
    // 123456789 gets three.
    for (const Case& c : std::vector<Case>{{0, "0"},
                                           {12.5, "12.5"},
                                           {100, "100"},
                                           {0.001, "0.001"},
                                           {-2.5, "-2.5"},
                                           {1234567, "1234567.0"},
                                           {123456789, "123456789.000"},
                                           {0.1, "0.1"},
                                           {1234.5678, "1234.5678"},
                                           {-0.25, "-0.25"}}) {
        EXPECT_EQ(doubleToText(c.v), c.text) << c.v;
    }
    // The smallest int is built by subtraction, since -2147483648 would negate 2147483648, which
    // does not fit a 32-bit int.
    EXPECT_EQ(longToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(intToText(7), "7");
}

// Every finite value reads back as itself, in at most 25 characters; values
// whose fixed form would be longer take an exponent.
TEST(SqlText, NumbersReadBackExactly)
{
    struct Case { double v; const char* text; };
    // The third value is typed with 17 digits and written with the 16 that still name the same
    // double. The last, 2^53 + 1, has no double of its own and is already rounded to ...992 before
    // the call.
    for (const Case& c : std::vector<Case>{{1e250, "1e+250"},
                                           {-1.5e300, "-1.5e+300"},
                                           {5.0758836746312984e-116, "5.075883674631299e-116"},
                                           {1e30, "1e+30"},
                                           {0.7, "0.7"},
                                           {0.29, "0.29"},
                                           {2048.25, "2048.25"},
                                           {1e-7, "0.0000001"},
                                           {123456789012.5, "123456789012.5000000"},
                                           {-9007199254740993.0, "-9007199254740992"}}) {
        EXPECT_EQ(doubleToText(c.v), c.text) << c.v;
    }
    std::vector<double> values = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::max(),
                                  0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0 * 1e-200, 6.02214076e23};
    // And bit patterns from all over the range.
    std::mt19937_64 random(20250101);
    // The fixed seed gives the same values on each run. Patterns with all exponent bits set are
    // infinity or NaN and are drawn again.
    while (values.size() < 20000) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
    }
    for (double v : values) {
        std::string text = doubleToText(v);
        ASSERT_LE(text.size(), 25u) << text;
        // Exact comparison without a tolerance: 0.1 + 0.2 must not come back as 0.3.
        EXPECT_EQ(leadingReal(text), v) << text;
    }
}

TEST(SqlText, NumbersIgnoreADecimalCommaLocale)
{
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // setlocale returns null and changes nothing when the German locale is not installed; the
    // fallback writes a decimal point.
    if (!set)
        set = std::setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(doubleToText(12.5), "12.5");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(SqlText, TableNames)
{
    tablePrefix = "";
    EXPECT_EQ(qualifyTableName("pref_user"), "PREF_USER");
    tablePrefix = "GEO.";
    // The prefix goes in front as it stands, so it has to bring its own dot.
    EXPECT_EQ(qualifyTableName("pref_user"), "GEO.PREF_USER");
    tablePrefix = "";
}

TEST(SqlText, RewritingPerKind)
{
    const std::string text =
        "SELECT upper(name), '%' FROM T WHERE UPPER (a) LIKE upper('AB%') AND lower(b)='x%'";
    // The '%' in the select list stays because it precedes WHERE; the two after it become '*'.
    // Function names match in either case, and the blank in "UPPER (a)" is kept.
    EXPECT_EQ(rewriteSqlForKind(text, Other),
              "SELECT UCASE(name), '%' FROM T WHERE UCASE (a) LIKE UCASE('AB*') AND LCASE(b)='x*'");
    for (DbmsKind k : {Oracle, SqlServer, MySql, SQLite, PostgreSQL})
        EXPECT_EQ(rewriteSqlForKind(text, k), text) << k;
    // Only "where" and "WHERE" start the wildcard clause.
    EXPECT_EQ(rewriteSqlForKind("SELECT a FROM T Where b LIKE 'x%'", Other), "SELECT a FROM T Where b LIKE 'x%'");
}

TEST(SqlText, EveryLiteralBecomesAParameter)
{
    struct Case {
        std::string sql;
        std::string statement;   // "" when refused
        std::vector<std::string> values;
    };
    // Values are listed in the order of their question marks. Unquoted numbers stay in the
    // statement, and '' gives an empty value, not NULL.
    const std::vector<Case> cases = {
        {"INSERT INTO T VALUES (1, 'a|b', 'plain', 'c|d|e')", "INSERT INTO T VALUES (1, ?, ?, ?)",
         {"a|b", "plain", "c|d|e"}},
        // More literals than the ten '|' values of old, a backslash at the end, a doubled quote.
        {"UPDATE T SET a='1',b='2',c='3',d='4',e='5',f='6',g='7',h='8',i='9',j='10',k='x\\'",
         "UPDATE T SET a=?,b=?,c=?,d=?,e=?,f=?,g=?,h=?,i=?,j=?,k=?",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "x\\"}},
        {"SELECT a FROM T WHERE b='' AND c='it''s'", "SELECT a FROM T WHERE b=? AND c=?", {"", "it's"}},
        {"SELECT a FROM T WHERE b=1", "SELECT a FROM T WHERE b=1", {}},
        // A '|' outside a literal, also between two, and an open literal are refused.
        {"SELECT a|b FROM T", "", {}},
        {"SELECT 'a' || 'b' FROM T", "", {}},
        {"SELECT a FROM T WHERE b='open", "", {}},
    };
    for (const auto& c : cases) {
        // extractLiterals rewrites its argument, so it gets a copy and c.sql stays whole for the
        // failure messages.
        std::string sql = c.sql;
        std::vector<std::string> values;
        std::string why;
        bool ok = extractLiterals(sql, values, &why);
        EXPECT_EQ(ok, !c.statement.empty()) << c.sql;
        if (ok) {
            EXPECT_EQ(sql, c.statement);
            EXPECT_EQ(values, c.values) << c.sql;
        } else {
            EXPECT_FALSE(why.empty()) << c.sql;
        }
    }
}
