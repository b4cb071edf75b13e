#include "db/Database.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(SqlText, Quoting)
{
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
    EXPECT_EQ(longToText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(intToText(7), "7");
    // Huge values stay whole numbers of their own, never an overrun.
    EXPECT_EQ(doubleToText(1e30).substr(0, 2), "10");
}

TEST(SqlText, NumbersIgnoreADecimalCommaLocale)
{
    const char* set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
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
    EXPECT_EQ(qualifyTableName("pref_user"), "GEO.PREF_USER");
    tablePrefix = "";
}

TEST(SqlText, RewritingPerKind)
{
    const std::string text =
        "SELECT upper(name), '%' FROM T WHERE UPPER (a) LIKE upper('AB%') AND lower(b)='x%'";
    EXPECT_EQ(rewriteSqlForKind(text, Other),
              "SELECT UCASE(name), '%' FROM T WHERE UCASE (a) LIKE UCASE('AB*') AND LCASE(b)='x*'");
    for (DbmsKind k : {Oracle, SqlServer, MySql, SQLite, PostgreSQL})
        EXPECT_EQ(rewriteSqlForKind(text, k), text) << k;
    // Only "where" and "WHERE" start the wildcard part.
    EXPECT_EQ(rewriteSqlForKind("SELECT a FROM T Where b LIKE 'x%'", Other), "SELECT a FROM T Where b LIKE 'x%'");
}

TEST(SqlText, PipeLiteralsBecomeParameters)
{
    std::string values[10];
    std::string sql = "INSERT INTO T VALUES (1, 'a|b', 'plain', 'c|d|e')";
    ASSERT_EQ(extractParameterLiterals(sql, values, 10), 2);
    EXPECT_EQ(sql, "INSERT INTO T VALUES (1, ?, 'plain', ?)");
    EXPECT_EQ(values[0], "a|b");
    EXPECT_EQ(values[1], "c|d|e");

    std::string many = "INSERT INTO T VALUES (";
    for (int i = 0; i < 11; ++i)
        many += std::string(i ? "," : "") + "'x|y'";
    many += ")";
    EXPECT_EQ(extractParameterLiterals(many, values, 10), -1);

    std::string unquoted = "SELECT a|b FROM T";
    EXPECT_EQ(extractParameterLiterals(unquoted, values, 10), -1);
}
