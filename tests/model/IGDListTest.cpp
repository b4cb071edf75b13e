// Loading IGD lists of every type from the database, dropping zones whose
// samples are missing, and the scheme spans of a biozone column.
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "tests/model/IGDFixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

// Shortest digits, '.' whatever the locale.
std::string depth(float d)
{
    // to_chars writes no terminating null, so the string is built from the start of the buffer and
    // the end pointer that comes back. The shortest form of a float is well under 32 characters:
    // 1250.5f gives "1250.5" and 1000.0f gives "1000".
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, d).ptr);
}

// "top-base label" for each record, in list order.
std::vector<std::string> summary(IGDList& list)
{
    std::vector<std::string> out;
    list.rewind();
    while (auto* r = static_cast<IGDBase*>(list.next()))
        out.push_back(depth(r->getTop()) + "-" + depth(r->getBase()) + " " + r->label());
    return out;
}

// Only for lists that hold IGDZone records, because the cast is not checked at run time. The
// pointers are borrowed: the list keeps the zones, so the vector is of use only while the list
// lives.
std::vector<IGDZone*> zones(IGDList& list)
{
    std::vector<IGDZone*> out;
    list.rewind();
    while (auto* z = static_cast<IGDZone*>(list.next()))
        out.push_back(z);
    return out;
}

} // namespace

// Well 1 is built anew for every test, so a test may take samples out of it without upsetting the
// next one.
class IGDListLoad : public IGDFixture {
protected:
    void SetUp() override
    {
        // Well is given nothing but an id, so the samples it holds come from the database, which
        // the base class has to set up first.
        IGDFixture::SetUp();
        well = std::make_unique<Well>(1);
    }
    void TearDown() override
    {
        well.reset();
        IGDFixture::TearDown();
    }

    std::unique_ptr<Well> well;
};

// Each case loads one list from a type, a range of levels and a version, then compares the records
// in order. The range includes both ends: sequence levels 1 to 2 give Seq A and its sub-units,
// while 2 to 2 give the sub-units alone.
TEST_P(IGDListLoad, ZonesOfEachTypeAndVersionLoadInDepthOrder)
{
    const int both[] = {30, 31};
    const struct {
        int type, lowest, highest, interp;
        std::vector<std::string> expected;
    } cases[] = {
        // Zanclean and NN9 reach a sample that is gone: left out, and named.
        {3, 7, 8, 0, {"1000-1100 Tortonian / ?Serravallian", "1100-1200 ?Messinian"}},
        {3, 1, 6, 0, {"1000-1300 Miocene"}},
        {3, 1, 8, 1, {"1200-1400 Tortonian"}},
        // Skade Fm overlaps the member loaded before it and is refused.
        {2, 1, 4, 0, {"1000-1200 Utsira Fm", "1300-1500 Lower Skade Mbr"}},
        {4, 1, 3, 0, {"1000-1100 NN11", "1200-1300 FZ3", "1300-1500 NN10"}},
        // Equal tops: the longer unit before the sub-units, shorter sub-unit first.
        {10, 1, 2, 0, {"1100-1500 Seq A", "1100-1200 Sub A0", "1100-1300 Sub A1"}},
        {10, 2, 2, 0, {"1100-1200 Sub A0", "1100-1300 Sub A1"}},
        {3, 1, 8, 5, {}},
    };
    for (const auto& c : cases) {
        IGDList list(c.type, c.lowest, c.highest, well.get(), 'M', 0, c.interp, both, 2);
        EXPECT_EQ(summary(list), c.expected) << c.type << " " << c.lowest << "-" << c.highest << " v" << c.interp;
        EXPECT_EQ(list.count(), static_cast<int>(c.expected.size()));
        // insertSorted marks a list as changed, so a freshly loaded one has to come out with the
        // mark clear, or it would look as if it needed saving.
        EXPECT_EQ(list.isModified(), 0);
        EXPECT_EQ(list.getWellId(), 1);
    }
    // The messages pile up over the whole loop, in the order of the cases. Eight lists give two
    // warnings, from the first ages list and from the biozones; the refusal of Skade Fm is silent.
    EXPECT_EQ(messages_->texts(), (std::vector<std::string>{
                                      zancleanLeftOut,
                                      "Warning: interval(s) with missing sample(s) were removed, for well :ALPHA-1"
                                      "\nZone: NN9\nCheck and fix data using IGD"}));
}

TEST_P(IGDListLoad, ZoneFieldsComeFromTheRowAndItsSamples)
{
    IGDList ages(3, 7, 8, well.get(), 'M', 0, 0);
    auto z = zones(ages);
    ASSERT_EQ(z.size(), 2u);
    // The zone keeps the ids of its samples, and its depths are those of the samples: 101 lies at
    // 1000 m, the top of Tortonian.
    EXPECT_EQ(z[0]->getTopSampleId(), 101);
    EXPECT_EQ(z[0]->getBaseSampleType(), "CU");
    EXPECT_EQ(z[1]->getBaseSampleType(), "SC");
    EXPECT_EQ(z[0]->topBoundaryType(), 2);
    EXPECT_EQ(z[0]->baseBoundaryType(), 6);
    EXPECT_EQ(z[1]->topBoundaryType(), 3);   // not given
    EXPECT_EQ(z[0]->getHierarchy(), 7);
    EXPECT_EQ(z[0]->getSchemeId(), 10);
    EXPECT_EQ(z[0]->getUpperTermId(), 1003);
    EXPECT_EQ(z[0]->getLowerTermId(), 1004);
    EXPECT_EQ(z[1]->getLowerTermId(), -1);   // 0 means none
    EXPECT_EQ(z[0]->getSeparator(0), "/");
    EXPECT_EQ(z[1]->getSeparator(0), "-");

    IGDList epochs(3, 1, 6, well.get(), 'M', 0, 0);
    auto m = zones(epochs);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->getModified(), RWDate(29, 2, 2024));
    EXPECT_EQ(m[0]->getModifier(), "JDS");
    EXPECT_EQ(m[0]->getLowerTermId(), -1);

    IGDList feet(3, 1, 6, well.get(), 'F', 0, 0);
    // The comma operator fixes the order, rewind before next. 1300 m is 4265.09 ft, and the
    // tolerance of 0.01 leaves room for float rounding, about 0.0005 at that size.
    EXPECT_NEAR(static_cast<IGDBase*>((feet.rewind(), feet.next()))->getBase(), 1300 / 0.3048, 0.01);
}

TEST_P(IGDListLoad, BiozonesFollowTheSchemeFilter)
{
    // A zero ends the list of schemes even when the count goes further: {31, 0, 30} loads FZ3 of
    // scheme 31 and does not reach 30. A lone zero therefore selects nothing, rather than
    // everything.
    const struct {
        std::vector<int> schemes;
        std::vector<std::string> expected;
    } cases[] = {
        {{30}, {"1000-1100 NN11", "1300-1500 NN10"}},
        {{31, 0, 30}, {"1200-1300 FZ3"}},
        {{0}, {}},
    };
    for (const auto& c : cases) {
        IGDList list(4, 1, 3, well.get(), 'M', 0, 0, c.schemes.data(), static_cast<int>(c.schemes.size()));
        EXPECT_EQ(summary(list), c.expected);
    }
}

TEST_P(IGDListLoad, ZonesWithMissingSamplesAreDroppedWithOneWarning)
{
    // Left out while loading, of every zone type, with one warning per list.
    IGDList ages(3, 7, 8, well.get(), 'M', 0, 0);
    EXPECT_EQ(summary(ages), (std::vector<std::string>{"1000-1100 Tortonian / ?Serravallian", "1100-1200 ?Messinian"}));
    EXPECT_EQ(ages.count(), 2);
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{zancleanLeftOut});
    messages_->clear();
    const int foram[] = {30};
    IGDList biozones(4, 1, 3, well.get(), 'M', 0, 0, foram, 1);
    EXPECT_EQ(biozones.count(), 2);
    EXPECT_EQ(messages_->texts().size(), 1u);
    messages_->clear();

    // Later, a zone whose sample the well no longer holds is removed; lists
    // with nothing missing say nothing.
    IGDList epochs(3, 1, 6, well.get(), 'M', 0, 0);
    epochs.removeZonesWithMissingSamples(well.get());
    epochs.removeZonesWithMissingSamples(nullptr);
    EXPECT_EQ(epochs.count(), 1);
    EXPECT_TRUE(messages_->texts().empty());
    // Sample 104 lies at 1300 m and is the base of Miocene. removeCurrent only unlinks it, which
    // leaves the sample to be deleted here, and the walk carries on with next() after the removal.
    well->samples.rewind();
    while (Sample* s = well->samples.next())
        if (s->samp_id == 104) {
            well->samples.removeCurrent();
            delete s;
        }
    epochs.removeZonesWithMissingSamples(well.get());
    EXPECT_EQ(epochs.count(), 0);
    EXPECT_EQ(messages_->texts(), (std::vector<std::string>{"Warning: interval(s) with missing sample(s) were removed, for well :ALPHA-1"
                                                            "\nZone: Miocene\nCheck and fix data using IGD"}));
    messages_->clear();

    IGDList environments(5, 1, 1, well.get(), 'M', 0, 0);
    // Loading is more lenient with palaeoenvironments than with zones: the one with a missing
    // sample is among these four, and only the explicit call takes it out. The warning names it as
    // Slope, not by its four-corner label, and under its own heading.
    ASSERT_EQ(environments.count(), 4);
    environments.removeZonesWithMissingSamples(well.get());
    EXPECT_EQ(environments.count(), 3);
    EXPECT_EQ(messages_->texts(), (std::vector<std::string>{
                                    "Warning: interval(s) with missing sample(s) were removed, for well :ALPHA-1"
                                    "\nPalaeoenvironment: Slope\nCheck and fix data using IGD"}));
}

TEST_P(IGDListLoad, AZoneWithAMissingSampleHidesNoNeighbour)
{
    // Read first (the deeper level), the bed whose top sample is gone would
    // reach from 0 to 1200 m and refuse the formation at 1100-1300 m.
    db_->exec("INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, upp_inf) VALUES "
              "(1, 2, 2, 3, 20, 999, 103, 'Lost Bed'), (1, 2, 2, 2, 20, 102, 104, 'Valid Fm')");
    IGDList litho(2, 1, 4, well.get(), 'M', 0, 2);
    EXPECT_EQ(summary(litho), std::vector<std::string>{"1100-1300 Valid Fm"});
    EXPECT_EQ(litho.count(), 1);
    EXPECT_EQ(messages_->texts(), (std::vector<std::string>{
                                      "Warning: interval(s) with missing sample(s) were removed, for well :ALPHA-1"
                                      "\nZone: Lost Bed\nCheck and fix data using IGD"}));
}

TEST_P(IGDListLoad, AZoneWithItsTopBelowItsBaseIsLeftOutAndNamed)
{
    IGDList litho(2, 1, 4, well.get(), 'M', 0, 1);
    // Loaded as it stands, the inverted bed would have hidden the member.
    EXPECT_EQ(summary(litho), (std::vector<std::string>{"1000-1100 Utsira Fm", "1300-1500 Lower Skade Mbr"}));
    EXPECT_EQ(messages_->texts(), (std::vector<std::string>{
                                    "Warning: interval(s) with the top below the base were left out, for well "
                                    ":ALPHA-1\nZone: Inverted Bed\nCheck and fix data using IGD"}));
}

TEST_P(IGDListLoad, AnUnknownTypeLoadsNothingAndSavesNothing)
{
    for (int type : {0, 7, 41, 99}) {
        IGDList list(type, 1, 8, well.get(), 'M', 0, 0);
        EXPECT_EQ(list.count(), 0) << type;
        list.setModified(1);
        EXPECT_TRUE(list.saveLithology(0));
    }
    EXPECT_TRUE(messages_->texts().empty());
    // Had the save written the empty list over the stored lithology, fewer than 5 rows would be
    // left.
    EXPECT_EQ(committedRows("SELECT COUNT(*) FROM VXILITH", 1), (std::vector<std::string>{"5"}));
}

TEST_P(IGDListLoad, PalaeoenvironmentCornersNamesAndVersions)
{
    IGDList env(5, 1, 1, well.get(), 'M', 0, 0);
    // Each entry is the four corner numbers run together, the label and the qualifier. In 4445 the
    // last corner is 5 while the scheme has four terms, so the label carries the error text in
    // that place and the other three corners keep their names.
    std::vector<std::string> corners;
    env.rewind();
    while (auto* e = static_cast<Environment*>(env.next()))
        corners.push_back(std::to_string(e->getUp()) + std::to_string(e->getUd()) + std::to_string(e->getLp()) +
                          std::to_string(e->getLd()) + " " + e->label() + " q=" + e->getQualifierName());
    EXPECT_EQ(corners,
              (std::vector<std::string>{
                  "2222 (Inner shelf, Inner shelf) - (Inner shelf, Inner shelf) q=",
                  "1313 (Coastal, Middle shelf) - (Coastal, Middle shelf) q=Coastal",
                  // Scheme 7 does not exist: scheme 1 names the corners.
                  "4445 (Outer shelf, Outer shelf) - (Outer shelf, ERROR term: 5 is not in Palaeoenvironment scheme) q=",
                  "1111 (Slope, Slope) - (Slope, Slope) q=",
              }));
    env.rewind();
    env.next();
    auto* second = static_cast<Environment*>(env.next());
    EXPECT_EQ(second->getModified(), RWDate(5, 11, 2023));
    EXPECT_EQ(second->getModifier(), "KLM");
    EXPECT_EQ(second->getTopSampleId(), 103);
    EXPECT_FLOAT_EQ(second->getBase(), 1400.0f);

    // A 2 in this place narrows the list to one record, where 0 gave four. Its base reads 0, above
    // its top, and unlike a zone in that state it is kept.
    IGDList basin(5, 1, 1, well.get(), 'M', 2, 0);
    EXPECT_EQ(summary(basin), (std::vector<std::string>{"1500-0 (Slope, Slope) - (Slope, Slope)"}));
    IGDList revision(5, 1, 1, well.get(), 'M', 0, 1);
    EXPECT_EQ(summary(revision), (std::vector<std::string>{"1000-1100 (Abyssal, Abyssal) - (Abyssal, Abyssal)"}));
}

TEST_P(IGDListLoad, CasingMarkersAndLithologyInTheListsUnit)
{
    IGDList casing(11, 1, 1, well.get(), 'M', 0, 0);
    std::vector<std::string> shoes;
    casing.rewind();
    while (auto* c = static_cast<Casing*>(casing.next()))
        shoes.push_back(depth(c->depthValue()) + " " + c->getDiameter() + " " + c->getWellCode());
    EXPECT_EQ(shoes, (std::vector<std::string>{"812.5 13 3/8 A1", "1450 9 5/8 A1"}));

    IGDList markers(14, 1, 1, well.get(), 'F', 0, 0);
    markers.rewind();
    auto* marker = static_cast<Smark*>(markers.next());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getName(), "Top Chalk");
    EXPECT_NEAR(marker->depthValue(), 1234.5 / 0.3048, 0.01);

    IGDList lith(12, 1, 1, well.get(), 'M', 0, 0);
    EXPECT_EQ(summary(lith),
              (std::vector<std::string>{"1000-1100 Sandstone", "1100-1250.5 Shale", "1250.5-1300.25 Limestone"}));

    IGDList qualifiers(13, 1, 1, well.get(), 'M', 0, 0);
    std::vector<std::string> q;
    qualifiers.rewind();
    while (auto* r = static_cast<LithQualifier*>(qualifiers.next()))
        q.push_back(depth(r->getTop()) + " " + r->getType() + r->getAlignment() + " " + depth(r->getPlotPosition()) +
                    " [" + r->getAbbreviation() + "] " + r->getText());
    // Equal tops: the later record first, as in every unchecked list.
    EXPECT_EQ(q, (std::vector<std::string>{"1050 ZC 60 [ ] check for shows", "1050 AL 20 [PYR] Pyrite",
                                           "1200.5 SR 40 [CS] Coal stringer", "1200.5 QL 10 [GLAU] Glauconitic"}));
    EXPECT_TRUE(messages_->texts().empty());
}

TEST_P(IGDListLoad, AFailedLoadIsReportedAndLeavesWhatWasRead)
{
    db_->exec("DROP TABLE CASING");
    IGDList casing(11, 1, 1, well.get(), 'M', 0, 0);
    EXPECT_EQ(casing.count(), 0);
    EXPECT_EQ(casing.isModified(), 0);
    ASSERT_EQ(messages_->texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the message opens
    // with the failed statement and a newline. The rest is left open, since its text may differ
    // from one database to another.
    EXPECT_EQ(messages_->texts()[0].rfind("SELECT depth, diam FROM CASING WHERE well_id=1 ORDER BY depth, diam\n", 0),
              0u);
}

TEST_P(IGDListLoad, SchemeSpansCoverTheColumnAndMergeNeighbours)
{
    const int foram[] = {30}, nanno[] = {31};
    IGDList foramZones(4, 1, 2, well.get(), 'M', 0, 0, foram, 1);
    IGDList nannoZones(4, 1, 2, well.get(), 'M', 0, 0, nanno, 1);

    IGDList* one[] = {&foramZones};
    // The zones cover 1000-1100 and 1300-1500 m. With no other scheme in between they become one
    // span, which fills the gap from 1100 to 1300 and takes the top sample of the first zone and
    // the base sample of the last.
    IGDList spans(one, 1);
    EXPECT_EQ(summary(spans), (std::vector<std::string>{"1000-1500 Foram zones"}));
    auto s = zones(spans);
    EXPECT_EQ(s[0]->getTopSampleId(), 101);
    EXPECT_EQ(s[0]->getBaseSampleId(), 106);
    EXPECT_EQ(s[0]->getSchemeId(), 30);
    EXPECT_EQ(spans.getType(), 4);
    EXPECT_EQ(spans.isModified(), 0);

    // The null entry is skipped, though it counts towards the 3. FZ3 at 1200-1300 m now parts the
    // two stretches of Foram zones, so they stay separate, and 1100-1200 m, which no zone covers,
    // is left blank.
    IGDList* both[] = {&foramZones, nullptr, &nannoZones};
    IGDList mixed(both, 3);
    EXPECT_EQ(summary(mixed), (std::vector<std::string>{"1000-1100 Foram zones", "1200-1300 Nanno zones",
                                                        "1300-1500 Foram zones"}));
    EXPECT_EQ(mixed.count(), 3);
}

VX_DB_SUITE(IGDListLoad);
