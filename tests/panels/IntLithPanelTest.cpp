// The interpreted lithology panel: the grain-size arithmetic of the sketch,
// its stored attributes, the edits written back and read again exactly as
// they were (metres, an elevation well, a feet chart, both databases), a
// save that fails half way, filling the background, and painting that never
// opens a box.
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PageGeometry.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/DepthText.h"
#include "panels/GrainSize.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/panels/IntLithFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

// Plain TESTs need no database, as they cover only the arithmetic the sketch rests on: the
// decimals shown, the size recorded, and the way from a size to an x on the page and back.
TEST(GrainSize, ReadoutDecimalsAndRecordedSizes)
{
    // The decimals follow the power of ten cut toward zero. For 0.0052, log10 is about -2.28, cut
    // to -2, which gives 3 decimals; for 64.7 it is about 1.81, cut to 1, which gives none, so the
    // readout rounds to 65.
    struct Row {
        float size;
        int decimals;
        const char* readout;
        float recorded;
    };
    const Row table[] = {
        {0.29f, 1, " Size: 0.3", 0.29f},       // log10 cut toward zero is 0
        {0.7f, 1, " Size: 0.7", 0.7f},
        {0.0052f, 3, " Size: 0.005", 0.0052f}, // kept to five decimals, never rounded to 0
        {3.3f, 1, " Size: 3.3", 3.3f},
        {64.7f, 0, " Size: 65", 64.7f},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.size);
        EXPECT_EQ(grainSizeDecimals(r.size), r.decimals);
        EXPECT_EQ(grainSizeReadout(r.size), r.readout);
        // The recorded size is checked apart from the readout: 0.0052 reads as 0.005 on the
        // screen, but the value kept must still be 0.0052.
        EXPECT_NEAR(recordedGrainSize(r.size), r.recorded, 1e-6f);
        EXPECT_GT(recordedGrainSize(r.size), 0.0f);
    }
    // One lithology width spans 0.001 to 100 mm; nothing at or below 0 leaves the origin.
    EXPECT_FLOAT_EQ(grainSizeAxisX(10.0f, 20.0f, 0.001f), 10.0f);
    EXPECT_FLOAT_EQ(grainSizeAxisX(10.0f, 20.0f, 100.0f), 30.0f);
    // A size of 0 has no place on the scale, so it must land on the origin, x 10, and not
    // somewhere left of the column.
    EXPECT_FLOAT_EQ(grainSizeAxisX(10.0f, 20.0f, 0.0f), 10.0f);
    // The two functions must undo each other, since a sketch turns a pointer's x into a size and
    // the profile is drawn from that size again.
    EXPECT_NEAR(grainSizeAt(grainSizeAxisX(10.0f, 20.0f, 0.29f), 10.0f, 20.0f), 0.29f, 1e-5f);
}

// The sketch owns the stretch from its first to its last depth, ends included: stored points there
// go, the others stay, and the sketch's points take their place in depth order.
TEST(GrainSize, ASketchReplacesTheStretchItCovers)
{
    struct Row {
        const char* name;
        // A profile is two parallel lists, depths first and sizes second, so entry i of one
        // belongs to entry i of the other and a merge has to change both alike.
        GrainProfile before, sketch, after;
    };
    // In the first row the sketch runs from 2049.7 to 2060.29, so 2050 and 2060 fall out while
    // 2040 and 2070 stay. In the second its ends meet stored depths exactly, and those are
    // replaced, not doubled. Into an empty profile the points go in the order they were given,
    // even when the depths decrease.
    const Row table[] = {
        {"in the middle", {{2040, 2050, 2060, 2070}, {1, 2, 3, 4}}, {{2049.7f, 2060.29f}, {8, 9}},
         {{2040, 2049.7f, 2060.29f, 2070}, {1, 8, 9, 4}}},
        {"ends included", {{2040, 2050, 2060}, {1, 2, 3}}, {{2050, 2060}, {8, 9}}, {{2040, 2050, 2060}, {1, 8, 9}}},
        {"below everything", {{100, 200}, {1, 2}}, {{300, 400}, {8, 9}}, {{100, 200, 300, 400}, {1, 2, 8, 9}}},
        {"above everything", {{100, 200}, {1, 2}}, {{10, 20}, {8, 9}}, {{10, 20, 100, 200}, {8, 9, 1, 2}}},
        {"into an empty profile", {}, {{0.7f, 0.29f}, {8, 9}}, {{0.7f, 0.29f}, {8, 9}}},
        {"an empty sketch changes nothing", {{100}, {1}}, {}, {{100}, {1}}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        GrainProfile profile = r.before;
        mergeGrainSizeSketch(profile, r.sketch);
        // Compared without a tolerance, because merging only moves values about and must not
        // recompute any of them.
        EXPECT_EQ(profile.depths, r.after.depths);
        EXPECT_EQ(profile.sizes, r.after.sizes);
    }
}

// SetUp builds a fresh database for each test, so a table renamed or an index added in one of them
// does not reach the next.
class IntLithPanelTest : public IntLithFixture {};

// The attributes are one text with '|' between the fields, read by position. The test writes them,
// builds a panel from them through the chart, and writes that panel again.
TEST_P(IntLithPanelTest, AttributesReadBackAndATitleCannotShiftThem)
{
    registerPanelKinds();
    IntLithPanel panel(2000.0f, 2200.0f, 'M', 1000.0f, 1, CH_TMARGIN);
    // The title holds the field separator on purpose; written as it stands it would push the later
    // fields one place along.
    panel.setTitle("Sand | shale 0.29");
    panel.setLithWidth(25.0f);
    panel.setShowGrainSize(1);
    // These two are set to the opposite of what an older text without them gives (0 and 1, checked
    // further down), so a field lost on the way cannot pass for one that was read.
    panel.carbonateScale = 1;
    panel.showQualifiers = 0;
    // The profile takes as much room again as the lithology: 25 mm for the column and 25 mm beside
    // it.
    EXPECT_FLOAT_EQ(panel.getWidth(), 50.0f);
    std::string text;
    panel.writeAttributes(text);
    const PanelFields fields(text);
    // A '|' left in the title would make this 22. The title is field 11, so field 15 behind it
    // shows that the later ones kept their places.
    ASSERT_EQ(fields.count(), 21);
    EXPECT_EQ(fields.text(11), "Sand / shale 0.29");
    EXPECT_EQ(fields.integer(15), 1);

    PanelList chart;
    ASSERT_TRUE(chart.createPanel(0, 0, text, 1, 0, 0, "ADM"));
    auto* back = dynamic_cast<IntLithPanel*>(chart.panels().back());
    // The cast also proves that the chart made a panel of the right class from the text, not
    // merely some panel.
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getWidth(), 50.0f);
    EXPECT_EQ(back->carbonateScale, 1);
    EXPECT_EQ(back->showQualifiers, 0);
    EXPECT_EQ(back->showMainLithology, 1);
    std::string again;
    back->writeAttributes(again);
    // Writing, reading and writing again must give the same text, so that a chart saved repeatedly
    // does not drift.
    EXPECT_EQ(again, text);
    EXPECT_TRUE(messages.texts().empty());

    // An older text ending after the depth mode: no profile, symbols shown, clastic scale.
    ASSERT_TRUE(chart.createPanel(0, 1, "4|70|0|0|15|500|2000|2200|1000|M|0|Lithology|15|0|1|1|0", 1, 0, 0, "ADM"));
    auto* old = dynamic_cast<IntLithPanel*>(chart.panels().back());
    ASSERT_NE(old, nullptr);
    // That text has 17 fields where 21 are written now, so the settings from the missing four must
    // come from defaults rather than from reading past the end.
    EXPECT_EQ(old->getShowGrainSize(), 0);
    EXPECT_EQ(old->showQualifiers, 1);
    EXPECT_EQ(old->carbonateScale, 0);

    IntLithPanel orphan(0.0f, 100.0f, 'M', 1000.0f, 0, 20.0f);
    orphan.writeAttributes(text);
    // A panel without a well is reported when it is written. Comparing the whole list also shows
    // that reading the older text above raised no message of its own.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"WELL_ID = 0 in LithPanel"});
    clearPanelKinds();
}

// Adds one interval, one stringer and two profile points, saves, and checks the result twice:
// against the rows in the tables, and against a second panel loaded from them.
TEST_P(IntLithPanelTest, SavedEditsReadBackExactlyAsShown)
{
    using S = Stored;
    struct Row {
        const char* name;
        int well;
        char units;
        float top, base;       // the panel's range, in its unit
        // These stay in metres even where the range is in feet: 710.7 m is about 2332 ft, inside
        // the feet chart's 1900 to 2400. On the elevation well they are negative, so the top is
        // still the smaller number.
        float newTop, newBase; // an interval added, metres as the panel holds them
        std::vector<std::string> intervals, qualifiers, profile;   // stored after the save
    };
    // The expected rows are sorted by the stored value, not by place in the well. On the elevation
    // well the new interval held as -240.7 to -200.29 is stored as 240.7 to 200.29 and so comes
    // before the one at 300.
    const Row table[] = {
        {"metres beyond 2048", 1, 'M', 2000.0f, 2200.0f, 2160.7f, 2190.29f,
         {"2048.29|2100.7|1001", "2100.7|2150|1002", "2160.7|2190.29|1002"},
         {"2060.7|A|L|20|3001", "2070|Z|C|60|0", "2160.7|S|R|75|4001"},
         {"2060|0.29", "2120|0.0052", "2160.7|0.29", "2190.29|0.0052"}},
        // Held negated as its range is; stored as elevations, as its rows were.
        {"elevation well", 2, 'M', -400.0f, -100.0f, -240.7f, -200.29f,
         {"240.7|200.29|1002", "300|250|1001"},
         {"240.7|S|R|75|4001"},
         {"120|0.29", "200.29|0.0052", "240.7|0.29", "275|0.7"}},
        {"feet chart", 3, 'F', 1900.0f, 2400.0f, 710.7f, 730.29f,
         {"609.6|700.29|1002", "710.7|730.29|1002"},
         {"710.7|S|R|75|4001"},
         {"650.29|0.7", "710.7|0.29", "730.29|0.0052"}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        IntLithPanel panel(r.top, r.base, r.units, 1000.0f, r.well, 20.0f);
        ASSERT_NE(panel.intervalList(), nullptr);
        panel.intervalList()->insertSorted(new IntLithZone(r.newTop, r.newBase, 1002, "Shale", "SH"), 0);
        auto* q = new LithQualifier(r.newTop, r.newTop, 'S', 75.0f, 4001, "Coal stringer", "CS");
        q->setAlignment('R');
        panel.qualifierList()->insertSorted(q, 0);
        // The merge also marks the profile as changed, which the save depends on. The smaller
        // size, 0.0052, would be lost if sizes were stored with only two decimals.
        panel.mergeGrainSize(GrainProfile{{r.newTop, r.newBase}, {0.29f, 0.0052f}});
        ASSERT_EQ(panel.isModified(), 1);

        ASSERT_TRUE(panel.saveEdits());
        EXPECT_EQ(panel.isModified(), 0);
        EXPECT_EQ(stored(S::Intervals, r.well), r.intervals);
        EXPECT_EQ(stored(S::Qualifiers, r.well), r.qualifiers);
        EXPECT_EQ(stored(S::Profile, r.well), r.profile);

        // The wells are dropped and loaded again so that the reopened panel cannot lean on
        // anything the first one left in them. The first panel's lists are still read below, so
        // they have to outlive this.
        wellList.deleteWells();
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        IntLithPanel reopened(r.top, r.base, r.units, 1000.0f, r.well, 20.0f);
        // Both sides are written as the shortest exact text of their floats, so a difference in
        // the last bit, as from a conversion to feet and back, would show.
        EXPECT_EQ(intervals(reopened.intervalList()), intervals(panel.intervalList()));
        EXPECT_EQ(qualifiers(reopened.qualifierList()), qualifiers(panel.qualifierList()));
        EXPECT_EQ(reopened.grain.depths, panel.grain.depths);
        EXPECT_EQ(reopened.grain.sizes, panel.grain.sizes);
    }
    EXPECT_TRUE(messages.texts().empty());
}

// Intervals, qualifiers and profile must be stored together or not at all. With the qualifier
// table gone, the save fails after the intervals have been dealt with.
TEST_P(IntLithPanelTest, ASaveThatCannotWriteTheQualifiersStoresNothing)
{
    using S = Stored;
    IntLithPanel panel(2000.0f, 2200.0f, 'M', 1000.0f, 1, 20.0f);
    panel.intervalList()->insertSorted(new IntLithZone(2160.7f, 2190.29f, 1002, "Shale", "SH"), 0);
    panel.qualifierList()->insertSorted(new LithQualifier(2170.29f, 2170.29f, 'Q', 40.0f, 2001, "Glauconitic", "GLAU"),
                                        0);
    panel.mergeGrainSize(GrainProfile{{2165.7f}, {0.29f}});
    // Taken before the table is renamed, since the qualifiers cannot be read afterwards.
    const auto intervalsBefore = stored(S::Intervals, 1), qualifiersBefore = stored(S::Qualifiers, 1),
               profileBefore = stored(S::Profile, 1);
    db->exec("ALTER TABLE VXQLITH RENAME TO VXQLITH_AWAY");

    EXPECT_FALSE(panel.saveEdits());
    // Told why, in the order the database refused it.
    ASSERT_FALSE(messages.texts().empty());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the refused statement. Being the first message, it also shows that
    // nothing before it was refused.
    EXPECT_EQ(messages.texts()[0].rfind("DELETE FROM VXQLITH", 0), 0u) << messages.texts()[0];
    // The edits are kept and still count as unsaved.
    EXPECT_EQ(panel.isModified(), 1);
    // The interval list still counts as changed although its own statements were accepted;
    // clearing its mark early would make the next save leave it out.
    EXPECT_EQ(panel.intervalList()->isModified(), 1);
    EXPECT_EQ(panel.qualifierList()->isModified(), 1);
    EXPECT_EQ(panel.grainSizeModified, 1);
    // The two stored intervals and the new one.
    EXPECT_EQ(panel.intervalList()->count(), 3);
    // Asked before stored() is called again, because stored() ends with a rollback and would hide
    // a write left open by the failed save.
    EXPECT_FALSE(writesPending());
    // Nothing of it reached the database, seen from another connection too.
    EXPECT_EQ(stored(S::Intervals, 1), intervalsBefore);
    EXPECT_EQ(stored(S::Profile, 1), profileBefore);
    // A second connection sees only what was committed, whereas the test's own connection could
    // also see its unfinished writes.
    EXPECT_EQ(peekRows(db->connectString(), 1, "SELECT COUNT(*) FROM VXILITH WHERE well_id=1"),
              std::vector<std::string>{std::to_string(intervalsBefore.size())});

    // Once the table is back, the same edits are stored whole.
    db->exec("ALTER TABLE VXQLITH_AWAY RENAME TO VXQLITH");
    // The messages of the failed save are cleared so that the last check speaks only of the second
    // one.
    messages.clear();
    EXPECT_TRUE(panel.saveEdits());
    EXPECT_EQ(panel.isModified(), 0);
    // One more row in each table: the retry stores the new items once and does not double those
    // already there.
    EXPECT_EQ(stored(S::Intervals, 1).size(), intervalsBefore.size() + 1);
    EXPECT_EQ(stored(S::Qualifiers, 1).size(), qualifiersBefore.size() + 1);
    EXPECT_EQ(stored(S::Profile, 1).size(), profileBefore.size() + 1);
    EXPECT_TRUE(messages.texts().empty());
}

// Here the failure falls inside the profile's own statements, so the DELETE that had already
// succeeded must be undone as well.
TEST_P(IntLithPanelTest, AProfileSaveFailingPartWayChangesNothing)
{
    // Two points at one depth: the second INSERT fails after the DELETE and the first INSERT.
    db->exec("CREATE UNIQUE INDEX VXGS_DEPTH ON VXGS (well_id, depth)");
    // Read without a well in the condition, so the profiles of the other two wells are watched
    // too.
    const auto before = queryRows("SELECT depth, grain_size FROM VXGS ORDER BY well_id, depth", 2);
    rollbackTransaction();
    IntLithPanel panel(2000.0f, 2200.0f, 'M', 1000.0f, 1, 20.0f);
    // The sketch covers 2049.7 to 2100.29 and so takes the stored point at 2060 out of the panel's
    // profile; after the failure that point must still be in the table.
    panel.mergeGrainSize(GrainProfile{{2049.7f, 2049.7f, 2100.29f}, {0.7f, 0.29f, 0.0052f}});

    EXPECT_FALSE(panel.saveData());
    EXPECT_EQ(panel.isModified(), 1);
    EXPECT_EQ(panel.grainSizeModified, 1);
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_NE(messages.texts()[0].find("INSERT INTO"), std::string::npos);
    // Queried directly and not through stored(), whose rollback would come before the check for
    // pending writes on the next line.
    EXPECT_EQ(queryRows("SELECT depth, grain_size FROM VXGS ORDER BY well_id, depth", 2), before);
    EXPECT_FALSE(writesPending());
}

// Filling works from the top of the panel's range to the top of the first interval, and then
// between neighbours. Nothing is added below the last interval, and an empty list stays empty.
TEST_P(IntLithPanelTest, FillBackgroundFillsTheGapsBetweenIntervals)
{
    struct Row {
        const char* name;
        int well;
        char units;
        float top, base;
        bool keepStored;   // else the intervals below replace the stored ones
        std::vector<std::pair<float, float>> zones;
        std::vector<std::string> after;
    };
    // Two decimals are enough here and needed: a range given as 3000 / 0.3048 feet comes back to
    // metres only to within float rounding.
    auto line = [](float top, float base, int lith) {
        return formatFloat(top, 2) + "|" + formatFloat(base, 2) + "|" + std::to_string(lith);
    };
    // In the first row the range is 3000 to 3050, so the fill makes 3000 to 3010 and 3020 to 3030,
    // while 3040 to 3050 stays open. The elevation row does the same with negative depths: the
    // range starts at -400 and the interval at -300.
    const Row table[] = {
        {"gaps above and between", 1, 'M', 3000, 3050, false, {{3010, 3020}, {3030, 3040}},
         {line(3000, 3010, 1001), line(3010, 3020, 1002), line(3020, 3030, 1001), line(3030, 3040, 1002)}},
        {"an empty list", 1, 'M', 3000, 3050, false, {}, {}},
        {"feet range in metres", 1, 'F', 3000.0f / 0.3048f, 3050.0f / 0.3048f, false, {{3010, 3020}},
         {line(3000, 3010, 1001), line(3010, 3020, 1002)}},
        // The stored 300 to 250 m elevation: only the gap above it, within the range.
        {"elevation well as stored", 2, 'M', -400, -100, true, {}, {line(-400, -300, 1002), line(-300, -250, 1001)}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        IntLithPanel panel(r.top, r.base, r.units, 1000.0f, r.well, 20.0f);
        // The list is emptied by taking its first item again and again, so no position in it has
        // to survive a deletion.
        while (!r.keepStored && panel.intervalList()->count() > 0) {
            panel.intervalList()->rewind();
            panel.deleteItem(panel.intervalList()->next());
        }
        for (auto [top, base] : r.zones)
            panel.intervalList()->insertSorted(new IntLithZone(top, base, 1002, "Shale", "SH"), 0);
        // The fill uses the lithology that the existing intervals do not have, so the expected
        // lines tell filled stretches from those that were there before.
        panel.fillBackground(r.keepStored ? 1002 : 1001);
        EXPECT_EQ(intervals(panel.intervalList(), 2), r.after);
    }
    hitObjects.clear();
}

// Painting must not stop for a message box, so a pattern that is not loaded may only be noted for
// later.
TEST_P(IntLithPanelTest, PaintingNeverOpensABoxAndShowsTheColumn)
{
    IntLithPanel panel(2040.0f, 2160.0f, 'M', 1000.0f, 1, 20.0f);
    panel.x = 10.0f;
    panel.setLithWidth(20.0f);
    panel.setShowGrainSize(1);
    panel.setTitle("Lithology and Grain Size");
    // A lithology whose pattern is missing while the panel paints: noted, not loaded.
    panel.intervalList()->insertSorted(new IntLithZone(2150.0f, 2155.0f, 1999, "Unknown", "UNK"), 0);
    // Whatever was said while the panel was built is dropped, so the check below is about painting
    // alone.
    messages.clear();
    // The picture has ten pixels to a millimetre: 10 mm of margin, 40 mm of panel and 10 mm more
    // make it 600 pixels wide.
    auto image = pictureDisplay(int((panel.x + panel.getWidth() + 10.0f) * 10), int((panel.y + panel.height + 5) * 10));
    panel.draw(image.get(), nullptr);
    keepPicture(*image, "interpreted_lithology");
    EXPECT_TRUE(messages.texts().empty());
    // The unknown lithology 1999 must have left a request behind; without this, silence could also
    // mean that it was passed over.
    EXPECT_TRUE(lithPatList.hasRequests());
    EXPECT_EQ(image->lockCount(), 0);

    // The profile point at 2060 m (0.29 mm) lies in the sandstone, and it is drawn there.
    panel.intervalList()->rewind();
    auto* sand = static_cast<IntLithZone*>(panel.intervalList()->next());
    // The first interval runs from 2048.29 to 2100.7, so it gets the point at 2060 but not the one
    // at 2120, which belongs to the shale below.
    ASSERT_EQ(sand->profileX().size(), 1u);
    // The profile's axis starts at the right edge of the 20 mm lithology column, hence the origin
    // at panel.x + 20.
    EXPECT_NEAR(sand->profileX()[0], grainSizeAxisX(panel.x + 20.0f, 20.0f, 0.29f), 0.001f);
    // Any message put aside during painting is collected here so that it does not turn up in a
    // later test.
    takePendingMessage();
}

// In age mode the sandstone across an age gap of the line of correlation
// (20 to 30 Ma at 2080 m), and the grain-size profile through it, are drawn
// over the gap's blank.
TEST_P(IntLithPanelTest, LithologyAndProfileAcrossAnAgeGapAreDrawnOverItsBlank)
{
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 1)");
    // The line reaches 20 Ma at 2080 m and goes on from 30 Ma at the same depth. Both the
    // sandstone, 2048.29 to 2100.7, and the profile from 2060 to 2120 cross that depth.
    db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 2000, 10, 0), "
             "(1, 0, 2080, 20, 0), (1, 0, 2080, 30, 4), (1, 0, 2200, 40, 0)");
    // Run without and with the profile; the first pass shows that the line filter below does not
    // pick up anything else.
    for (int grainSize : {0, 1}) {
        SCOPED_TRACE(grainSize);
        IntLithPanel panel(2040.0f, 2160.0f, 'M', 1000.0f, 1, 20.0f);
        panel.x = 10.0f;
        panel.setLithWidth(20.0f);
        panel.setShowGrainSize(grainSize);
        panel.depthMode = 3;
        mapAsItsChart(panel);
        RecordingDisplay d;
        panel.draw(&d, nullptr);
        const std::vector<RecordedBlank> blanks = recordedBlanks(d);
        ASSERT_EQ(blanks.size(), 1u);
        // Figures are recorded in tenths of a millimetre, so 10 Ma at 10 mm each come to 1000.
        EXPECT_EQ(blanks[0].bottom - blanks[0].top, 1000);   // 10 Ma, 10 mm a Ma
        const zColor white(255, 255, 255);
        EXPECT_GT(expectDataAboveBlanks(d, [](const RecordedFigure& f) { return f.kind == RecordedFigure::Polygon; }),
                  0);
        // The profile's slanting lines.
        const int profile = expectDataAboveBlanks(d, [&white](const RecordedFigure& f) {
            // Only lines that change in both x and y count, which leaves out horizontal and
            // vertical ones such as frames and interval limits.
            return f.kind == RecordedFigure::Line && f.pen.color() != white && f.points[0].x != f.points[1].x &&
                   f.points[0].y != f.points[1].y;
        });
        EXPECT_EQ(profile > 0, grainSize == 1);
    }
    takePendingMessage();
}

TEST_P(IntLithPanelTest, TheStoredProfileIsDrawnInItsIntervalsAndTheyArePickedWhereDrawn)
{
    struct Row {
        const char* name;
        int well;
        char units;
        float top, base;
        // The feet row divides by 0.3048 because the point is stored in metres: 650.29 m is about
        // 2133.5 ft. The elevation row negates its depth as the panel does.
        float pointDepth, size;   // the stored point inside the well's stored interval (panel unit)
    };
    const Row table[] = {
        {"metres", 1, 'M', 2040.0f, 2160.0f, 2120.0f, 0.0052f},
        {"elevation well", 2, 'M', -400.0f, -100.0f, -275.0f, 0.7f},
        {"feet", 3, 'F', 1900.0f, 2400.0f, 650.29f / 0.3048f, 0.7f},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        IntLithPanel panel(r.top, r.base, r.units, 1000.0f, r.well, 20.0f);
        panel.x = 10.0f;
        panel.setLithWidth(20.0f);
        panel.setShowGrainSize(1);
        auto image = pictureDisplay(int((panel.x + panel.getWidth() + 10.0f) * 10), int((panel.height + 5) * 10));
        panel.draw(image.get(), nullptr);
        keepPicture(*image, std::string("interpreted_lithology_") + r.name);
        // The interval that holds the point gets it, at its depth and size.
        IntLithZone* holder = nullptr;
        panel.intervalList()->rewind();
        // The last interval with exactly one point wins. On the metre well both intervals have
        // one, so the shale is kept, which is why that row expects 2120 and 0.0052.
        while (auto* zone = static_cast<IntLithZone*>(panel.intervalList()->next()))
            if (!zone->profileY().empty() && zone->profileX().size() == 1)
                holder = zone;
        ASSERT_NE(holder, nullptr);
        EXPECT_NEAR(holder->profileY()[0], panelDepthToY(panel, r.pointDepth), 0.01f);
        EXPECT_NEAR(holder->profileX()[0], grainSizeAxisX(panel.x + 20.0f, 20.0f, r.size), 0.001f);

        // Every interval's rectangle lies where the column draws it, inside the panel.
        panel.makeHitObjects();
        int rectangles = 0;
        hitObjects.rewind();
        while (auto* hit = static_cast<gfxObject*>(hitObjects.next())) {
            if (!dynamic_cast<IntLithZone*>(hit->item()))
                continue;
            ++rectangles;
            // Page y grows downwards, so an interval may not start above the line where the depths
            // begin, below the header.
            EXPECT_GE(hit->y, depthOriginY(panel.y, panel.headerHeight) - 0.01f);
            EXPECT_LE(hit->y + hit->height, panel.y + panel.height);
        }
        // Exactly one rectangle for each interval, so none is missing and none is registered
        // twice.
        EXPECT_EQ(rectangles, panel.intervalList()->count());
        // The rectangles point at zones of this round's panel, so they are cleared before it goes
        // out of scope.
        hitObjects.clear();
    }
    takePendingMessage();
}

// Stored stringers of every alignment and of widths up to the whole column
// are drawn inside their 12 mm column, at its left or right edge or centred,
// and picked where they are drawn; on metre, elevation and feet wells.
TEST_P(IntLithPanelTest, StringersStandInTheirColumnWhereTheyArePicked)
{
    struct Stringer {
        char alignment;
        // For a stringer the stored position is its width, in percent of the column.
        float percent;
    };
    const Stringer stringers[] = {{'L', 25.0f}, {'L', 100.0f}, {'R', 87.0f}, {'R', 0.7f},
                                  {'C', 87.0f}, {'C', 100.0f}, {'C', 0.29f}};
    struct Well {
        const char* name;
        int id;
        char units;
        float top, base;
        // The elevation well steps by -10 because its stored values fall with depth; thus stringer
        // i lies below stringer i - 1 on all three wells.
        float first, step;   // stored depths (metres, elevations for the elevation well)
    };
    const Well wells[] = {{"metres", 1, 'M', 2040.0f, 2160.0f, 2080.7f, 10.0f},
                          {"elevation well", 2, 'M', -400.0f, -100.0f, 330.7f, -10.0f},
                          {"feet", 3, 'F', 1900.0f, 2400.0f, 620.29f, 10.0f}};
    for (const Well& w : wells) {
        SCOPED_TRACE(w.name);
        for (std::size_t i = 0; i < std::size(stringers); ++i)
            db->exec("INSERT INTO VXQLITH (well_id, top_depth, type, alignment, plotpos, lith_id, txt) VALUES (" +
                     std::to_string(w.id) + ", " + number(w.first + w.step * float(i)) + ", 'S', '" +
                     stringers[i].alignment + "', " + number(stringers[i].percent) + ", 4001, NULL)");
        IntLithPanel panel(w.top, w.base, w.units, 1000.0f, w.id, 20.0f);
        panel.x = 10.0f;
        panel.setLithWidth(12.0f);
        // With the main lithology off, its fills do not mix with those of the stringers.
        panel.showMainLithology = 0;
        RecordingDisplay d;
        panel.draw(&d, nullptr);
        auto image = pictureDisplay(int((panel.x + panel.getWidth() + 40.0f) * 10), int((panel.height + 5) * 10));
        panel.draw(image.get(), nullptr);
        keepPicture(*image, std::string("stringers_") + w.name);

        // The stringers' fills, 2 mm high, down the column: the order they are stored in.
        std::vector<std::pair<int, int>> drawn;   // left and right, tenths of a millimetre
        std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
        // Sorted by y because drawing order is not what is tested. At 1:1000 the 10 m steps put
        // the stringers 10 mm apart, far more than their 2 mm height, so the order is clear.
        std::sort(fills.begin(), fills.end(),
                  [](const RecordedFigure& a, const RecordedFigure& b) { return a.points[0].y < b.points[0].y; });
        for (const RecordedFigure& f : fills) {
            const auto [low, high] = std::minmax_element(f.points.begin(), f.points.end(),
                                                         [](zPoint a, zPoint b) { return a.x < b.x; });
            const auto [top, bottom] = std::minmax_element(f.points.begin(), f.points.end(),
                                                           [](zPoint a, zPoint b) { return a.y < b.y; });
            // Height tells the stringers from other fills: 20 tenths of a millimetre, give or take
            // one for rounding.
            if (std::abs(bottom->y - top->y - 20) <= 1)
                drawn.push_back({low->x, high->x});
        }
        ASSERT_EQ(drawn.size(), std::size(stringers));
        panel.makeHitObjects();
        std::vector<gfxObject*> picks;
        hitObjects.rewind();
        while (auto* hit = static_cast<gfxObject*>(hitObjects.next()))
            if (dynamic_cast<LithQualifier*>(hit->item()) &&
                static_cast<LithQualifier*>(hit->item())->getType() == 'S')
                picks.push_back(hit);
        ASSERT_EQ(picks.size(), std::size(stringers));
        // In tenths of a millimetre: the column starts at x 10 mm and is 12 mm wide, so it ends at
        // 22 and its middle is at 16.
        const int left = 100, right = 220, centre = 160;
        for (std::size_t i = 0; i < std::size(stringers); ++i) {
            const Stringer& s = stringers[i];
            SCOPED_TRACE(std::string(1, s.alignment) + " " + number(s.percent));
            const auto [x0, x1] = drawn[i];
            EXPECT_GE(x0, left);
            EXPECT_LE(x1, right);
            // One percent of 120 tenths is 1.2, so 87 percent gives about 104 and 0.7 percent less
            // than one; the tolerance allows for rounding to whole tenths.
            EXPECT_NEAR(x1 - x0, s.percent * 1.2f, 1.0f);
            if (s.alignment == 'L')
                EXPECT_EQ(x0, left);
            else if (s.alignment == 'R')
                EXPECT_EQ(x1, right);
            else
                EXPECT_NEAR((x0 + x1) / 2.0f, centre, 1.0f);
            // Picked where drawn.
            const gfxObject* pick = *std::find_if(picks.begin(), picks.end(), [&](const gfxObject* h) {
                // Width and alignment together are unique in the table, so they identify the
                // rectangle whatever order the picks were made in.
                return static_cast<const LithQualifier*>(h->item())->getPlotPosition() == s.percent &&
                       static_cast<const LithQualifier*>(h->item())->getAlignment() == s.alignment;
            });
            // Rectangles are in millimetres and recorded figures in tenths, hence the factor of
            // ten.
            EXPECT_NEAR(pick->x * 10.0f, x0, 1.0f);
            EXPECT_NEAR((pick->x + pick->width) * 10.0f, x1, 1.0f);
        }
        hitObjects.clear();
    }
    takePendingMessage();
}

// TEST_P bodies run only once the suite is instantiated, here for the database kinds the fixture
// takes as its parameter.
VX_DB_SUITE(IntLithPanelTest);

} // namespace
