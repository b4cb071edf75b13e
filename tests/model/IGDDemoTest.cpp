// The interpreted data of the demo fixture wells: every list loads in depth
// order with nothing missing, and a lithology save of each well, the
// elevation well included, writes back exactly the rows it read.
#include "db/Database.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "model/igd_sch.h"
#include "tests/model/DemoWellsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tops never decrease along a list.
bool inDepthOrder(IGDList& list)
{
    // The start value lies far below the depths met here, so the first item passes. Equal tops
    // pass too: 1000, 1000, 1100 is in order, while 1000, 1100, 1050 is not. An empty list counts
    // as ordered.
    float previous = -1e30f;
    list.rewind();
    while (auto* r = static_cast<IGDBase*>(list.next())) {
        if (r->getTop() < previous)
            return false;
        previous = r->getTop();
    }
    return true;
}

} // namespace

class IGDDemo : public DemoWellsTest {};

TEST_P(IGDDemo, EveryWellsListsLoadInDepthOrderWithNothingMissing)
{
    // Indexed directly by list type, so it needs 11 entries to reach type 10. The types from 11 up
    // are loaded further down without being counted.
    int zones[11] = {};
    int sequenceZones = 0;
    for (int id : readIds("SELECT well_id FROM WELL_IDENT ORDER BY well_id")) {
        Well well(id);
        for (int interp : {0, 1}) {
            for (int type : {2, 3, 4, 10}) {
                IGDList list(type, 1, 8, &well, 'M', 0, interp);
                EXPECT_TRUE(inDepthOrder(list)) << well.name() << " type " << type;
                int loaded = list.count();
                // This call alters the list, so the count is taken first; an equal count
                // afterwards means that no zone had lost a sample.
                list.removeZonesWithMissingSamples(&well);
                EXPECT_EQ(list.count(), loaded) << well.name() << " type " << type;
                zones[type] += loaded;
            }
            SQPickList picks;
            loadSurfacePicks(picks, &well, interp);
            // Sequence units are built from the surface picks just loaded, not read as stored
            // zones like type 10 above.
            IGDList units(picks, &well, interp, 1);
            EXPECT_TRUE(inDepthOrder(units));
            sequenceZones += units.count();
        }
        for (int type : {5, 11, 12, 13, 14}) {
            IGDList list(type, 1, 1, &well, 'M', 0, 0);
            EXPECT_TRUE(inDepthOrder(list)) << well.name() << " type " << type;
        }
    }
    // The checks in the loop also pass on empty lists, so these totals make sure there was
    // something to check.
    EXPECT_GT(zones[2], 0);
    EXPECT_GT(zones[3], 0);
    EXPECT_GT(zones[4], 0);
    EXPECT_GT(sequenceZones, 0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(IGDDemo, SchemeTermsCarryAgesAndColours)
{
    int terms = 0;
    for (int id : readIds("SELECT sch_id FROM IGD_SCH ORDER BY sch_id")) {
        igd_sch scheme(id, true);
        for (const igdDict* t : scheme.termsByAge()) {
            ++terms;
            // Ages count back from the present, so the upper, younger end has the smaller number;
            // equal ages are allowed.
            EXPECT_LE(t->getUpperAge(), t->getLowerAge()) << t->getName();
            EXPECT_NE(t->getColour(), zColor(0, 0, 0)) << t->getName();
            EXPECT_GE(t->getHierarchy(), 1);
        }
        // A scheme without terms is skipped, as it has no ages to compare.
        if (!scheme.termsByAge().empty()) {
            EXPECT_LE(scheme.youngestAge(), scheme.oldestAge());
        }
    }
    EXPECT_GT(terms, 0);
}

// Writes to its own copy of the fixture.
TEST_P(IGDDemo, ALithologySaveOfEachWellWritesBackWhatItRead)
{
    DemoFixture own(GetParam(), 7);
    ASSERT_TRUE(own.built());
    // From here the program works on this test's own copy, so the saves leave the shared fixture
    // as it was.
    own.use();
    const std::string intervals = "SELECT well_id, top_depth, base_depth, lith_id FROM VXILITH ORDER BY well_id, top_depth";
    const std::string quals =
        "SELECT well_id, top_depth, type, alignment, plotpos, lith_id, txt FROM VXQLITH ORDER BY well_id, top_depth, plotpos";
    auto intervalsBefore = peekRows(own.database().connectString(), 4, intervals);
    auto qualsBefore = peekRows(own.database().connectString(), 7, quals);
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(qualsBefore.empty());

    bool elevationSeen = false;
    for (int id : readIds("SELECT well_id FROM WELL_IDENT ORDER BY well_id")) {
        Well well(id);
        elevationSeen |= well.type == 'O';
        IGDList lith(12, 1, 1, &well, 'M', 0, 0);
        IGDList q(13, 1, 1, &well, 'M', 0, 0);
        // Nothing was edited, so both lists are marked as modified by hand before they are saved.
        lith.setModified(1);
        q.setModified(1);
        // As the interpreted lithology panel passes its elevation flag.
        char letter = well.type == 'O' ? 1 : 0;
        EXPECT_TRUE(lith.saveLithology(letter));
        EXPECT_TRUE(q.saveLithology(letter));
    }
    EXPECT_TRUE(elevationSeen);
    // The rows of all wells are compared after the last save, so a save that disturbed another
    // well's rows shows up as well.
    EXPECT_EQ(peekRows(own.database().connectString(), 4, intervals), intervalsBefore);
    EXPECT_EQ(peekRows(own.database().connectString(), 7, quals), qualsBefore);
    EXPECT_TRUE(messages.texts().empty());
    // The program goes back to the shared fixture, which later tests read.
    fixture->use();
}

VX_DB_SUITE(IGDDemo);
