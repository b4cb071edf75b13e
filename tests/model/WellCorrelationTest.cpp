// Where correlation lines cross a well: zone tops and bases, events,
// surfaces, sea level and sea bed, and the depth a line reads back.
#include "model/Well.h"
#include "tests/model/DepthFixture.h"

#include <gtest/gtest.h>

namespace {

ClinePoint request(char kind, int item, int interp = 0)
{
    ClinePoint p;
    p.kind = kind;
    p.itemId = item;
    p.interpId = interp;
    return p;
}

} // namespace

class WellCorrelationTest : public DepthTest {
protected:
    void SetUp() override
    {
        DepthTest::SetUp();
        addWell(1, "Alpha", 'W', 25, 0, 310);
        addSample(1, 1, 1000, "CU");
        addSample(1, 2, 1100, "SC");
        addSample(1, 3, 1200, "CU");
        addSample(1, 4, 1300, "CO");
        addSample(1, 5, 1400, "LOG");
        addPairs("CORESHIFT", "depth, shift", 1, {{1000, 2.0}, {2000, 4.0}});
        // Term 50 in three zones; its base, three times (once a zone of one sample).
        zone(1, 0, 50, 0, 3, 3, 1, 1);
        zone(1, 0, 50, 0, 1, 3, 2, 1);
        zone(1, 0, 50, 0, 2, 2, 1, 1);
        zone(1, 0, 51, 50, 3, 4, 1, 4);
        zone(1, 0, 50, 0, 5, 0, 1, 6);
        zone(1, 1, 50, 0, 4, 5, 7, 7);   // another interpretation
        // Scheme 5: a zone of one sample (1300 m) spanning terms 60 (10-12 Ma) to 62 (20-30 Ma).
        term(60, 10, 12);
        term(61, 12, 20);
        term(62, 20, 30);
        zone(1, 0, 60, 62, 4, 4, 5, 5, 5);
        run("INSERT INTO SQPICK (well_id, interp_id, samp_id, surface_id, bnd) VALUES (1, 0, 2, 9, 4)");
        run("INSERT INTO SQPICK (well_id, interp_id, samp_id, surface_id, bnd) VALUES (1, 0, 99, 10, 4)");
        event(70, 'F', 3);
        event(71, 'L', 4);
        event(72, 'S', 5);
    }

    void zone(int wellId, int interp, int upper, int lower, int top, int base, int topBnd, int baseBnd, int scheme = 1)
    {
        run("INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, top_bnd, base_bnd, "
            "upp_zone, low_zone) VALUES (" +
            id(wellId) + ", 4, " + id(interp) + ", 2, " + id(scheme) + ", " + id(top) + ", " + id(base) + ", " +
            id(topBnd) + ", " + id(baseBnd) + ", " + id(upper) + ", " + (lower ? id(lower) : "NULL") + ")");
    }
    void term(int termId, double upperAge, double lowerAge)
    {
        run("INSERT INTO IGD_DICT (igd_id, sch_id, igd_type, hier, name, u_age, l_age) VALUES (" + id(termId) +
            ", 5, 4, 2, 'Zone " + id(termId) + "', " + num(upperAge) + ", " + num(lowerAge) + ")");
    }
    void event(int evId, char type, int sampId)
    {
        run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (1, 0, " + id(evId) + ", " +
            id(sampId) + ", '" + type + "')");
    }
};

TEST_P(WellCorrelationTest, EachKindFindsItsPick)
{
    struct Case {
        ClinePoint request;
        bool found;
        float depth;
        const char* label;
        int bnd;
    };
    const Case cases[] = {
        {request('T', 50), true, 1000, "CU", 2},    // the shallowest of three tops
        {request('B', 50), true, 1400, "LOG", 6},   // the deepest base: a zone whose base is its top
        {request('T', 50, 1), true, 1300, "CO", 7},
        {request('T', 50, 2), false, 0, "", 0},
        {request('P', 9), true, 1100, "SC", 4},
        {request('P', 10), false, 0, "", 0},        // the pick's sample does not exist
        {request('F', 70), true, 1200, "CU", 3},
        {request('L', 70), false, 0, "", 0},        // the event is a top
        {request('L', 71), true, 1300, "CO", 3},
        {request(' ', 72), true, 1400, "LOG", 3},
        {request('Y', 0), true, 25, "", 3},         // rotary table 25 above sea level 0
        {request('Z', 0), true, 310, "", 3},
        // Terms the well does not pick, inside its zone of one sample at 1300 m.
        {request('T', 61), true, 1300, "CO", 5},
        {request('B', 61), true, 1300, "CO", 5},
        {request('B', 62), true, 1300, "CO", 5},    // picked: the lower term of that zone
        // An event id that happens to be a term id is no zone.
        {request('F', 61), false, 0, "", 0},
    };
    Well w(1);
    w.loadSamples(0);
    for (const Case& c : cases) {
        w.clearClinePoints();
        w.locateCorrelationItem(c.request);
        float depth = -1;
        int bnd = -1;
        std::string label = "?";
        int found = w.clinePointDepth(&depth, c.request.itemId, c.request.kind, 0, 0, &bnd, &label);
        EXPECT_EQ(found, c.found ? 1 : 0) << c.request.kind << c.request.itemId << "/" << c.request.interpId;
        if (!found || !c.found)
            continue;
        EXPECT_FLOAT_EQ(depth, c.depth) << c.request.kind << c.request.itemId;
        EXPECT_EQ(label, c.label) << c.request.kind << c.request.itemId;
        EXPECT_EQ(bnd, c.bnd) << c.request.kind << c.request.itemId;
    }
    EXPECT_TRUE(shownTexts().empty());
}

TEST_P(WellCorrelationTest, SeaLevelAndSeaBedFollowTheHeader)
{
    struct Case {
        char type;
        double rte, sl, sb;
        int datum;
        char kind;
        bool found;
        float depth;
        char units = 'M';
    };
    // Header depths are metres, in a feet well too.
    const Case cases[] = {
        {'W', 25, 0, 0, 1, 'Y', true, 25},    {'W', 0, 0, 0, 1, 'Y', false, 0},
        {'W', 20, 5, 0, 1, 'Y', true, 25},    {'O', 7, 100, 0, 1, 'Y', true, -100},
        {'O', 7, 0, 0, 1, 'Y', false, 0},     {'W', 0, 0, 0, 3, 'Z', true, 0},
        {'W', 0, 0, 0, 1, 'Z', false, 0},     {'W', 0, 0, 95.5, 1, 'Z', true, 95.5f},
        {'W', 25, 0, 0, 1, 'Y', true, 25, 'F'}, {'W', 0, 0, 95.5, 1, 'Z', true, 95.5f, 'F'},
    };
    int wellId = 10;
    for (const Case& c : cases) {
        addWell(wellId, "Header " + id(wellId), c.type, c.rte, c.sl, c.sb, c.datum, 0, c.units);
        addPairs("CORESHIFT", "depth, shift", wellId, {{0, 5.0}});
        Well w(wellId++);
        w.locateCorrelationItem(request(c.kind, 0));
        float depth = -1;
        int bnd = 0;
        std::string label = "?";
        EXPECT_EQ(w.clinePointDepth(&depth, 0, c.kind, 1, 1, &bnd, &label), c.found ? 1 : 0) << wellId - 1;
        if (c.found) {
            EXPECT_FLOAT_EQ(depth, c.depth) << wellId - 1;   // no core shift for sea level or sea bed
            EXPECT_EQ(label, "");
            EXPECT_EQ(bnd, 3);
        }
    }
}

TEST_P(WellCorrelationTest, APickAtASampleNotYetReadIsReadIntoTheWell)
{
    Well w(1);
    w.locateCorrelationItem(request('L', 71));
    float depth = 0;
    ASSERT_EQ(w.clinePointDepth(&depth, 71, 'L', 0, 0, nullptr, nullptr), 1);
    EXPECT_FLOAT_EQ(depth, 1300);
    ASSERT_EQ(w.samples.count(), 1);
    w.loadSamples(0);
    EXPECT_EQ(w.samples.count(), 5);
}

TEST_P(WellCorrelationTest, TheDepthReadBackTakesTheCoreShiftOfItsSample)
{
    Well w(1);
    w.loadSamples(0);
    for (ClinePoint r : {request('T', 50), request('P', 9), request('L', 71)})
        w.locateCorrelationItem(r);
    struct {
        int item;
        char kind;
        int core, other;
        float depth;
    } cases[] = {
        {50, 'T', 0, 0, 1000}, {50, 'T', 1, 0, 1000}, {50, 'T', 0, 1, 1002},       // a CU sample
        {9, 'P', 1, 1, 1100},                                                      // SC: never
        {71, 'L', 1, 0, 1302.6f}, {71, 'L', 0, 1, 1302.6f}, {71, 'L', 0, 0, 1300},  // CO
    };
    for (auto c : cases) {
        float depth = 0;
        ASSERT_EQ(w.clinePointDepth(&depth, c.item, c.kind, c.core, c.other, nullptr, nullptr), 1);
        EXPECT_FLOAT_EQ(depth, c.depth) << c.kind << c.item << " options " << c.core << c.other;
    }
    // Points stay until cleared; the first of an item counts.
    w.locateCorrelationItem(request('T', 50, 1));
    float depth = 0;
    w.clinePointDepth(&depth, 50, 'T', 0, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(depth, 1000);
    w.clearClinePoints();
    EXPECT_EQ(w.clinePointDepth(&depth, 50, 'T', 0, 0, nullptr, nullptr), 0);
}

TEST_P(WellCorrelationTest, AFailingQueryIsReportedAndMakesNoPoint)
{
    Well w(1);
    commit();
    run("DROP TABLE SQPICK");
    w.locateCorrelationItem(request('P', 9));
    EXPECT_TRUE(w.clinePoints.empty());
    auto texts = shownTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("SQPICK"), std::string::npos);
}

VX_DB_SUITE(WellCorrelationTest);
