/*
 * Pins how chart key texts get their numbers: a text takes the next number from 1 when first added
 * and answers the same one afterwards, until clear() starts again at 1. Once closed, the list
 * still answers known texts, but gives 0 for new ones and notes them until takeLateEntries() hands
 * them over.
 */
#include "chart/ChartKeyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ChartKeyList, EqualTextsShareANumberForOneRepaint)
{
    ChartKeyList keys;
    EXPECT_EQ(keys.addKey("A"), 1);
    EXPECT_EQ(keys.addKey("B"), 2);
    EXPECT_EQ(keys.addKey("A"), 1);
    EXPECT_EQ(keys.addKey("a"), 3);   // exact comparison
    ASSERT_EQ(keys.entries().size(), 3u);
    EXPECT_EQ(keys.entries()[1].text, "B");
    keys.clear();
    EXPECT_EQ(keys.addKey("B"), 1);
    EXPECT_EQ(keys.lastNumber(), 1);
}

TEST(ChartKeyList, LongTextsAreKeptWhole)
{
    // Texts that differ only after 119 characters are two texts.
    ChartKeyList keys;
    const std::string stem(150, 'x');
    EXPECT_EQ(keys.addKey(stem + "1"), 1);
    EXPECT_EQ(keys.addKey(stem + "2"), 2);
    EXPECT_EQ(keys.addKey(stem + "1"), 1);
    EXPECT_EQ(keys.entries()[1].text, stem + "2");
}

TEST(ChartKeyList, AClosedKeyTakesNoNewEntryAndNotesIt)
{
    ChartKeyList keys;
    EXPECT_EQ(keys.addKey("Column A"), 1);
    EXPECT_TRUE(keys.admits("lithology 1003 Chert"));
    keys.close();
    EXPECT_EQ(keys.addKey("Column A"), 1);
    EXPECT_EQ(keys.addKey("Maastrichtian"), 0);
    // A refused admits() notes its text as addKey() does, so both stand in the late entries below,
    // in the order they were asked for.
    EXPECT_FALSE(keys.admits("lithology 1003 Chert"));
    EXPECT_EQ(keys.entries().size(), 1u);
    EXPECT_EQ(keys.takeLateEntries(), (std::vector<std::string>{"Maastrichtian", "lithology 1003 Chert"}));
    EXPECT_TRUE(keys.takeLateEntries().empty());
    keys.clear();
    EXPECT_EQ(keys.addKey("Maastrichtian"), 1) << "a cleared key is open again";
    EXPECT_TRUE(keys.takeLateEntries().empty());
}
