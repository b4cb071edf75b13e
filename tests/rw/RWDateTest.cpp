/*
 * Checks that RWDate accepts only real calendar days, writes English names under a foreign locale,
 * and orders days by a running day number. An invalid date is an ordinary object that reports
 * itself through isValid and formats to an empty text. The locale test changes a setting of the
 * whole process and puts it back before it can leave by the skip.
 */
#include "platform/rw/RWDate.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <vector>

TEST(RWDate, ValidAndInvalidDays)
{
    struct Case { int d, m, y; bool valid; };
    // February decides the leap year cases: 1900 is divisible by 100 but not by 400, so it has no
    // 29th, while 2000 has one.
    for (const Case& c : std::vector<Case>{{5, 3, 2026, true},
                                           {29, 2, 2024, true},
                                           {29, 2, 2026, false},
                                           {29, 2, 1900, false},
                                           {29, 2, 2000, true},
                                           {31, 4, 2026, false},
                                           {0, 1, 2026, false},
                                           {1, 13, 2026, false},
                                           {1, 0, 2026, false},
                                           {31, 12, 9999, true}}) {
        RWDate date(c.d, c.m, c.y);
        EXPECT_EQ(date.isValid(), c.valid) << c.d << "." << c.m << "." << c.y;
        if (c.valid) {
            // Packs the three parts into one number for a single comparison: 5.3.2026 gives 50326.
            EXPECT_EQ(date.day() * 10000 + date.month() * 100 + date.year() % 100,
                      c.d * 10000 + c.m * 100 + c.y % 100);
        }
    }
    EXPECT_FALSE(RWDate().isValid());
    EXPECT_EQ(RWDate().asString("%d-%b-%Y"), "");
}

TEST(RWDate, FormatsInEnglishWhateverTheLocale)
{
    // A host locale with other month names must not change the text.
    bool german = std::setlocale(LC_TIME, "de_DE.UTF-8") != nullptr;
    struct Case { RWDate date; const char* format; const char* text; };
    // Day 064 is 31 + 28 + 5, %e pads with a blank, and an unknown letter such as %q stays in the
    // text as written.
    for (const Case& c : std::vector<Case>{
             {RWDate(13, 12, 2026), "%d-%b-%Y", "13-Dec-2026"},
             {RWDate(5, 3, 2026), "%d %B %Y", "05 March 2026"},
             {RWDate(5, 3, 2026), "%d%m%Y", "05032026"},
             {RWDate(5, 3, 2026), "%Y-%m-%d", "2026-03-05"},
             {RWDate(5, 3, 2026), "%e/%y %a %A %j", " 5/26 Thu Thursday 064"},
             {RWDate(1, 5, 2026), "100%% %q", "100% %q"},
             {RWDate(31, 10, 2026), "%b", "Oct"},
         })
        EXPECT_EQ(c.date.asString(c.format), c.text) << c.format;
    std::setlocale(LC_TIME, "C");
    if (!german)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed; English names checked in the C locale only";
}

TEST(RWDate, OrderAndToday)
{
    EXPECT_LT(RWDate(31, 12, 2025), RWDate(1, 1, 2026));
    EXPECT_EQ(RWDate(1, 1, 2026).julian() - RWDate(31, 12, 2025).julian(), 1);
    // Two days apart, because 29 February 2024 lies between them.
    EXPECT_EQ(RWDate(1, 3, 2024).julian() - RWDate(28, 2, 2024).julian(), 2);
    EXPECT_EQ(RWDate(5, 3, 2026), RWDate(5, 3, 2026));

    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The expected day is taken in local time; tm_mon counts from 0 and tm_year from 1900, hence
    // the corrections below.
    localtime_r(&now, &local);
    RWDate today = RWDate::today();
    ASSERT_TRUE(today.isValid());
    // Midnight may pass between the two readings.
    EXPECT_LE(std::abs(today.julian() - RWDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900).julian()), 1);
}
