// IGD records and the order and overlap rules of IGD lists (no database).
#include "db/Login.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Intcom.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(IGDZone, Labels)
{
    // The upper name, the separator and the lower name make the label, with '?' before a name
    // whose qualifier is 'Y'. An empty separator counts as "-". Without an upper name the
    // separator is dropped; without a lower one "-" is dropped too, but "/" stays and leaves
    // "Tortonian / " with a blank at its end.
    const struct {
        char upperQualifier;
        const char* upper;
        char lowerQualifier;
        const char* lower;
        const char* separator;
        const char* label;
    } cases[] = {
        {'N', "Tortonian", 'N', "Serravallian", "-", "Tortonian - Serravallian"},
        {'N', "Tortonian", 'Y', "Serravallian", "-", "Tortonian - ?Serravallian"},
        {'Y', "Tortonian", 'N', "", "-", "?Tortonian"},
        {'N', "Tortonian", 'N', "", "/", "Tortonian / "},
        {'N', "Tortonian", 'N', "Serravallian", "", "Tortonian - Serravallian"},
        {'N', "Tortonian", 'N', "Serravallian", "to", "Tortonian to Serravallian"},
        {'N', "", 'Y', "Serravallian", "-", "?Serravallian"},
        {'N', "", 'N', "Serravallian", "/", "Serravallian"},
        {'N', "", 'N', "", "-", ""},
    };
    for (const auto& c : cases) {
        IGDZone zone(3, 100, 200, c.upperQualifier, c.upper, c.lowerQualifier, c.lower);
        zone.setSeparator(c.separator);
        EXPECT_EQ(zone.label(), c.label) << c.upper << "|" << c.lower << "|" << c.separator;
    }
}

TEST(IGDZone, DefaultsOfANewZone)
{
    // The hundred characters are more than a zone keeps, so the name is cut to nameWidth.
    IGDZone zone(4, 100, 200, 'N', std::string(100, 'x'), 'N', "");
    EXPECT_EQ(zone.topBoundaryType(), BND_CONFIDENT);
    EXPECT_EQ(zone.baseBoundaryType(), BND_CONFIDENT);
    EXPECT_EQ(zone.getSeparator(0), "-");
    EXPECT_EQ(zone.getSeparator(1), " - ");
    EXPECT_EQ(zone.getUpperLabel(0).size(), IGDZone::nameWidth);
    EXPECT_EQ(zone.getModified(), RWDate::today());
    // A zone has a top and a base; depthValue is for records with a single depth, such as casing
    // and markers, and stays 0 here.
    EXPECT_FLOAT_EQ(zone.depthValue(), 0.0f);
    // Without terms there is nothing to look up: white, and no abbreviation.
    EXPECT_EQ(zone.getUpperColour(), zColor(255, 255, 255));
    EXPECT_EQ(zone.getLowerLabel(1), "");
}

TEST(IGDRecords, DepthsLabelsAndValuesOfEachKind)
{
    // The diameter is cut to nine characters, so "13 3/8 inches" is kept as "13 3/8 in".
    Casing casing("A1", 812.5f, "13 3/8 inches");
    EXPECT_FLOAT_EQ(casing.depthValue(), 812.5f);
    EXPECT_EQ(casing.getDiameter(), "13 3/8 in");
    EXPECT_EQ(casing.label(), " ");
    EXPECT_EQ(casing.getType(), IGD_CASING);

    Smark marker("A1", 1234.5f, "Top Chalk");
    EXPECT_FLOAT_EQ(marker.depthValue(), 1234.5f);
    EXPECT_FLOAT_EQ(marker.getBase(), 0.0f);

    IGDBase plain(IGD_CHRONOSTRAT, 1200.0f, 1300.0f);
    // An argument of 1 turns the depth negative, 1200 into -1200, while 0 returns it as stored.
    EXPECT_FLOAT_EQ(plain.getTop(1), -1200.0f);
    EXPECT_FLOAT_EQ(plain.getTop(0), 1200.0f);
    EXPECT_FLOAT_EQ(plain.getBase(1), -1300.0f);
    EXPECT_EQ(plain.topBoundaryType(), 0);

    Environment env(100, 200, 1, 2, 3, 4, 0, 1);
    env.setUpName("A");
    env.setUdName("B");
    env.setLpName("C");
    env.setLdName("D");
    EXPECT_EQ(env.label(), "(A, B) - (C, D)");
    EXPECT_EQ(env.getModifier(), currentUser.abbreviation);
    EXPECT_EQ(env.getTopSampleId(), -1);

    IntLithZone lith(100, 200, 1001, "Sandstone", "SST");
    EXPECT_EQ(lith.label(), "Sandstone");
    EXPECT_EQ(lith.getType(), IGD_INTERVAL_LITHOLOGY);

    LithQualifier q(150, 150, 'S', 40.0f, 4001, "Coal stringer", "CS");
    EXPECT_EQ(q.label(), "Coal stringer");
    EXPECT_EQ(q.getAlignment(), 'L');
    // These setters return the value they replace, so each line checks the old value, and getType
    // below shows that the new one took.
    EXPECT_EQ(q.setAlignment('R'), 'L');
    EXPECT_EQ(q.setType('A'), 'S');
    EXPECT_FLOAT_EQ(q.setPlotPosition(55.0f), 40.0f);
    EXPECT_EQ(q.getType(), 'A');
    // LithQualifier has its own getType, which returns the qualifier's letter and hides the record
    // type of the base class; the qualified call reaches the latter.
    EXPECT_EQ(q.IGDBase::getType(), IGD_LITHOLOGY_QUALIFIERS);

    Intcom comment(10, 20, "text");
    EXPECT_EQ(comment.getType(), IGD_INTERVAL_COMMENT);
    EXPECT_EQ(comment.label(), " ");
}

namespace {

using Range = std::pair<float, float>;

std::vector<Range> ranges(IGDList& list)
{
    std::vector<Range> out;
    list.rewind();
    while (auto* r = static_cast<IGDBase*>(list.next()))
        out.push_back({r->getTop(), r->getBase()});
    return out;
}

// Without a well nothing is read. Returning the temporary directly makes C++17 build the list in
// the caller's variable, so no list is copied or moved.
IGDList emptyList(int type) { return IGDList(type, 1, 8, nullptr, 'M', 0, 0); }

} // namespace

TEST(IGDList, OverlappingZonesAreRefused)
{
    // Lithostratigraphic zones may touch but not cross, whichever comes first. The
    // chronostratigraphic check is one-sided: 150-200 goes in beside 100-300, whereas 100-300 is
    // refused once 150-200 is there, so the order of insertion matters.
    const struct {
        int type;
        Range first, second;
        bool secondIn;
    } cases[] = {
        {IGD_LITHOSTRAT, {100, 200}, {150, 250}, false},
        {IGD_LITHOSTRAT, {150, 250}, {100, 200}, false},
        {IGD_LITHOSTRAT, {100, 200}, {200, 300}, true},    // touching
        {IGD_LITHOSTRAT, {200, 300}, {100, 200}, true},
        {IGD_CHRONOSTRAT, {100, 300}, {150, 200}, true},   // enclosed by the first
        {IGD_CHRONOSTRAT, {150, 200}, {100, 300}, false},  // encloses the first
        {IGD_BIOZONE, {100, 200}, {100, 200}, false},
        {IGD_SEQUENCE, {100, 200}, {150, 250}, true},      // not checked
        {IGD_INTERVAL_LITHOLOGY, {100, 200}, {150, 250}, true},
    };
    for (const auto& c : cases) {
        IGDList list(c.type, 1, 8, nullptr, 'M', 0, 0);
        ASSERT_TRUE(list.insertSorted(new IGDZone(c.type, c.first.first, c.first.second, 0, "a", 0, ""), 1));
        // The second zone is kept in a pointer because its owner depends on the outcome: the list
        // takes it over when it goes in, while a refused one stays with the caller, who deletes it
        // below.
        auto* second = new IGDZone(c.type, c.second.first, c.second.second, 0, "b", 0, "");
        bool in = list.insertSorted(second, 1);
        EXPECT_EQ(in, c.secondIn) << c.type << " " << c.second.first << "-" << c.second.second;
        EXPECT_EQ(list.count(), in ? 2 : 1);
        if (!in)
            delete second;
    }
}

TEST(IGDList, EqualTopsOrderShorterZonesFirstAndLongerRecordsFirst)
{
    IGDList chrono = emptyList(IGD_CHRONOSTRAT);
    chrono.insertSorted(new IGDZone(3, 100, 200, 0, "long", 0, ""), 0);
    chrono.insertSorted(new IGDZone(3, 100, 150, 0, "short", 0, ""), 0);
    chrono.insertSorted(new IGDZone(3, 50, 100, 0, "above", 0, ""), 0);
    EXPECT_EQ(ranges(chrono), (std::vector<Range>{{50, 100}, {100, 150}, {100, 200}}));

    IGDList casing = emptyList(IGD_CASING);
    casing.insertSorted(new IGDBase(IGD_CASING, 100, 150), 0);
    casing.insertSorted(new IGDBase(IGD_CASING, 100, 200), 0);
    casing.insertSorted(new IGDBase(IGD_CASING, 300, 400), 0);
    EXPECT_EQ(ranges(casing), (std::vector<Range>{{100, 200}, {100, 150}, {300, 400}}));

    // Of two equal records the later one comes first in an unchecked list,
    // after the earlier one in a zone list.
    IGDList lith = emptyList(IGD_INTERVAL_LITHOLOGY);
    // The two records have the same depths, so they are told apart by address.
    auto* a = new IntLithZone(100, 200, 1);
    auto* b = new IntLithZone(100, 200, 2);
    lith.insertSorted(a, 0);
    lith.insertSorted(b, 0);
    lith.rewind();
    EXPECT_EQ(lith.next(), b);
    IGDList litho = emptyList(IGD_LITHOSTRAT);
    auto* c = new IGDZone(2, 100, 200, 0, "c", 0, "");
    auto* d = new IGDZone(2, 100, 200, 0, "d", 0, "");
    litho.insertSorted(c, 0);
    litho.insertSorted(d, 0);
    litho.rewind();
    EXPECT_EQ(litho.next(), c);
    EXPECT_EQ(litho.isModified(), 1);
}

TEST(IGDList, SequenceZonesOrderByHierarchyAtEqualTops)
{
    // The level is set before the zone is handed over, because insertSorted needs it to find the
    // place.
    auto zone = [](float top, float base, int level) {
        auto* z = new IGDZone(IGD_SEQUENCE, top, base, 0, "s", 0, "");
        z->setHierarchy(level);
        return z;
    };
    IGDList seq = emptyList(IGD_SEQUENCE);
    // 100-300 goes in first. 100-200 has the same level and is shorter, so it moves ahead. 100-500
    // is of level 1, and between levels the longer comes first, so it goes to the front of both.
    seq.insertSorted(zone(100, 300, 2), 0);
    seq.insertSorted(zone(100, 200, 2), 0);   // same level: shorter first
    seq.insertSorted(zone(100, 500, 1), 0);   // other level: longer first
    EXPECT_EQ(ranges(seq), (std::vector<Range>{{100, 500}, {100, 200}, {100, 300}}));
}

TEST(IGDList, WithoutAWellAListIsEmptyAndUnmodified)
{
    // Types 41 and 99 load nothing even with a well, and here they too give an empty list that
    // keeps the type it was asked for.
    for (int type : {2, 3, 4, 5, 10, 11, 12, 13, 14, 41, 99}) {
        IGDList list(type, 1, 8, nullptr, 'M', 0, 0);
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.isModified(), 0);
        EXPECT_EQ(list.getType(), type);
    }
}
