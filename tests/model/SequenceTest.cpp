// Surfaces, their picks in a well, and the sequence zones built from them.
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "tests/model/IGDFixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

// Shortest digits, '.' whatever the locale.
template <typename T>
std::string num(T value)
{
    // The shortest form of a double takes at most 24 characters, so 32 always suffice and the
    // error code needs no check. to_chars writes no terminating zero, which is why the string is
    // built from both ends.
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// Each pick becomes sample id, depth, its own text, surface name and age, boundary type and
// qualifier. The list keeps a read position, so it must be rewound first.
std::vector<std::string> picks(SQPickList& list)
{
    std::vector<std::string> out;
    list.rewind();
    while (auto* p = static_cast<SQPick*>(list.next())) {
        out.push_back(std::to_string(p->samp_id) + "@" + num(p->sample->getDepth('M')) + " " + p->inf + " " +
                      p->surface.name + " " + num(p->surface.age) + " b" + std::to_string(p->bnd) + " " +
                      p->qualifier);
    }
    return out;
}

// The text holds top and base, label, level (h), upper term id (t), the two boundary types and the
// two sample ids.
std::vector<std::string> sequenceZones(IGDList& list)
{
    std::vector<std::string> out;
    list.rewind();
    while (auto* z = static_cast<IGDZone*>(list.next())) {
        out.push_back(num(z->getTop()) + "-" + num(z->getBase()) + " " + z->label() + " h" +
                      std::to_string(z->getHierarchy()) + " t" + std::to_string(z->getUpperTermId()) + " " +
                      std::to_string(z->topBoundaryType()) + "/" + std::to_string(z->baseBoundaryType()) + " " +
                      std::to_string(z->getTopSampleId()) + "-" + std::to_string(z->getBaseSampleId()));
    }
    return out;
}

} // namespace

class Sequences : public IGDFixture {};

TEST_P(Sequences, SurfacesAreReadById)
{
    Surface sb(3);
    EXPECT_EQ(sb.surface_id, 3);
    EXPECT_EQ(sb.name, "SB 12");
    EXPECT_FLOAT_EQ(sb.age, 12.0f);
    EXPECT_EQ(sb.type, 3);
    EXPECT_EQ(sb.sch_id, 40);
    // An unknown id leaves a surface with id 0 and no name.
    Surface none(42);
    EXPECT_EQ(none.surface_id, 0);
    EXPECT_EQ(none.name, "");
}

TEST_P(Sequences, PicksRunFromTheShallowestAndStandAtTheWellsSamples)
{
    Well well(1);
    SQPickList list;
    loadSurfacePicks(list, &well, 0);
    EXPECT_EQ(picks(list), (std::vector<std::string>{"102@1100 SB10.5 SB 10.5 10.5 b2 Q", "104@1300 MFS11 MFS 11 11 b3 N",
                                                     "105@1400 Undated Undated 0 b3 N", "106@1500 SB12 SB 12 12 b4 N"}));
    // The picks' samples are the well's; the pick whose sample is gone gave
    // the well no sample.
    std::vector<int> ids;
    for (Sample* s : well.samples.samples())
        ids.push_back(s->samp_id);
    EXPECT_EQ(ids, (std::vector<int>{102, 104, 105, 106}));
    list.rewind();
    // Compares addresses, not ids: the pick must point at the well's own Sample object and not at
    // a copy.
    EXPECT_EQ(static_cast<SQPick*>(list.next())->sample, findSampleById(&well.samples, 102));

    // Loading into a filled list replaces its contents: the count goes from four to one.
    loadSurfacePicks(list, &well, 1);
    EXPECT_EQ(list.count(), 1);
    // Makes the next read fail. It comes last because no picks can be read after it.
    db_->exec("DROP TABLE SQPICK");
    loadSurfacePicks(list, &well, 0);
    EXPECT_EQ(list.count(), 1);   // a failed read keeps the list
    EXPECT_EQ(messages_->texts().size(), 1u);
}

TEST_P(Sequences, ZonesAreBuiltWhereATermsAgesAreBothPicked)
{
    Well well(1);
    SQPickList list;
    loadSurfacePicks(list, &well, 0);

    // The last argument selects the level: 1 gives units, 2 subunits and 0 both. Seq A takes its
    // boundary types 2/4 from the picks at 1100 and 1500.
    IGDList units(list, &well, 0, 1);
    // Seq B (12.0 to 15.5) has no zone: its base surface is not picked.
    EXPECT_EQ(sequenceZones(units), (std::vector<std::string>{"1100-1500 Seq A h1 t4001 2/4 102-106"}));
    EXPECT_EQ(units.getType(), 10);
    EXPECT_EQ(units.isModified(), 0);

    // The pick at 1300 is the base of Sub A1 and also the top of Sub A2.
    IGDList subUnits(list, &well, 0, 2);
    EXPECT_EQ(sequenceZones(subUnits), (std::vector<std::string>{"1100-1300 Sub A1 h2 t4003 2/3 102-104",
                                                                 "1300-1500 Sub A2 h2 t4004 3/4 104-106"}));
    // Nothing is removed, because loading the picks put their samples into the well.
    subUnits.removeZonesWithMissingSamples(&well);
    EXPECT_EQ(subUnits.count(), 2);

    IGDList all(list, &well, 0, 0);
    // One unit and two subunits.
    EXPECT_EQ(all.count(), 3);
    EXPECT_TRUE(messages_->texts().empty());

    // A term that no longer exists makes no zone.
    db_->exec("DELETE FROM IGD_DICT WHERE igd_id=4003");
    IGDList fewer(list, &well, 0, 2);
    EXPECT_EQ(sequenceZones(fewer), (std::vector<std::string>{"1300-1500 Sub A2 h2 t4004 3/4 104-106"}));
}

VX_DB_SUITE(Sequences);
