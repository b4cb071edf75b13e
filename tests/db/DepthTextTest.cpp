/*
 * Checks the depth helpers by exact expected text: unit conversion, rounding, padding to eight
 * characters before the unit mark, stripping of trailing zeros, and the decimal point. Each case
 * calls a helper directly and shares nothing with the others, except that the locale test changes
 * a process-wide setting and has to put it back.
 */
#include "db/DepthText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

TEST(DepthText, UnitConversions)
{
    // Converted values may differ by a few float steps; a unit other than 'F', lowercase 'f'
    // included, must return the input bit for bit.
    EXPECT_FLOAT_EQ(feetToMetres(100.0f, 'F'), 30.48f);
    EXPECT_EQ(feetToMetres(100.0f, 'M'), 100.0f);
    EXPECT_EQ(feetToMetres(100.0f, 'f'), 100.0f);
    EXPECT_FLOAT_EQ(metresToFeet(30.48f, 'F'), 100.0f);
    EXPECT_EQ(metresToFeet(30.48f, 'M'), 30.48f);
}

TEST(DepthText, LabelsRoundPadAndStrip)
{
    struct Case { float depth; char unit; int decimals; bool strip; const char* text; };
    // Padding comes before stripping, so " 1500.00" becomes " 1500" and keeps its one space. A
    // value rounding to zero loses its minus sign, a number over eight characters is not cut, and
    // -1 decimals acts as 0.
    const std::vector<Case> cases = {
        {1234.56f, 'M', 1, false, "  1234.6m"},
        {1234.56f, 'F', 0, false, "    1235'"},
        {-12.5f, 'M', 0, false, "     -13m"},
        {12.5f, 'M', 0, false, "      13m"},
        {-0.04f, 'M', 1, false, "     0.0m"},
        {-0.4f, 'M', 0, false, "       0m"},
        {1500.0f, 'M', 2, true, " 1500m"},
        {1500.25f, 'M', 2, true, " 1500.25m"},
        {1500.0f, 'M', 2, false, " 1500.00m"},
        {0.05f, 'M', 1, false, "     0.1m"},
        {123456789.0f, 'M', 0, false, "123456792m"},
        {1234.5f, 'X', 3, false, "1234.500'"},
        {2.0f, 'M', -1, false, "       2m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDepth(c.depth, c.unit, c.decimals, c.strip), c.text) << c.depth << " " << c.decimals;
}

TEST(DepthText, HalvesRoundAwayFromZeroAtEveryNumberOfDecimals)
{
    // A half is a half as the depth reads, though its float lies a hair
    // below it (1234.45f is 1234.4499...).
    struct Case { float depth; int decimals; const char* text; };
    // 0.0625 and 2500.5 are exact in binary, so they catch rounding half to even, which would give
    // 0.062 and 2500.
    const std::vector<Case> cases = {
        {1234.45f, 1, "  1234.5m"},  {-1234.45f, 1, " -1234.5m"}, {2.675f, 2, "    2.68m"},
        {1.005f, 2, "    1.01m"},    {-1.005f, 2, "   -1.01m"},   {12345.675f, 2, "12345.68m"},
        {0.0625f, 3, "   0.063m"},   {2500.5f, 0, "    2501m"},   {0.1f, 4, "  0.1000m"},
        {1234.44f, 1, "  1234.4m"},  {-0.005f, 2, "   -0.01m"},   {-0.004f, 2, "    0.00m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDepth(c.depth, 'M', c.decimals, false), c.text) << c.depth << " " << c.decimals;
}

TEST(DepthText, APointWhateverTheLocale)
{
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    EXPECT_EQ(formatDepth(1234.56f, 'M', 1, false), "  1234.6m");
    EXPECT_EQ(formatDepth(2.5f, 'M', 3, true), "   2.5m");
    // Later tests in this process would otherwise format with a decimal comma; the checks above
    // are EXPECTs, so a failure still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}
