// The interpreted lithology panel: the grain-size arithmetic of the sketch,
// its stored attributes, the edits written back and read again exactly as
// they were (metres, an elevation well, a feet chart, both databases), a
// save that fails half way, filling the background, and painting that never
// opens a box.
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/DepthText.h"
#include "panels/GrainSize.h"
#include "tests/panels/IntLithFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <cmath>

namespace {

TEST(GrainSize, ReadoutDecimalsAndRecordedSizes)
{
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
        EXPECT_NEAR(recordedGrainSize(r.size), r.recorded, 1e-6f);
        EXPECT_GT(recordedGrainSize(r.size), 0.0f);
    }
    // One lithology width spans 0.001 to 100 mm; nothing at or below 0 leaves the origin.
    EXPECT_FLOAT_EQ(grainSizeAxisX(10.0f, 20.0f, 0.001f), 10.0f);
    EXPECT_FLOAT_EQ(grainSizeAxisX(10.0f, 20.0f, 100.0f), 30.0f);
    EXPECT_FLOAT_EQ(grainSizeAxisX(10.0f, 20.0f, 0.0f), 10.0f);
    EXPECT_NEAR(grainSizeAt(grainSizeAxisX(10.0f, 20.0f, 0.29f), 10.0f, 20.0f), 0.29f, 1e-5f);
}

TEST(GrainSize, ASketchReplacesTheStretchItCovers)
{
    struct Row {
        const char* name;
        GrainProfile before, sketch, after;
    };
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
        EXPECT_EQ(profile.depths, r.after.depths);
        EXPECT_EQ(profile.sizes, r.after.sizes);
    }
}

class IntLithPanelTest : public IntLithFixture {};

TEST_P(IntLithPanelTest, AttributesReadBackAndATitleCannotShiftThem)
{
    registerPanelKinds();
    IntLithPanel panel(2000.0f, 2200.0f, 'M', 1000.0f, 1, CH_TMARGIN);
    panel.setTitle("Sand | shale 0.29");
    panel.setLithWidth(25.0f);
    panel.setShowGrainSize(1);
    panel.carbonateScale = 1;
    panel.showQualifiers = 0;
    EXPECT_FLOAT_EQ(panel.getWidth(), 50.0f);
    std::string text;
    panel.writeAttributes(text);
    const PanelFields fields(text);
    ASSERT_EQ(fields.count(), 21);
    EXPECT_EQ(fields.text(11), "Sand / shale 0.29");
    EXPECT_EQ(fields.integer(15), 1);

    PanelList chart;
    ASSERT_TRUE(chart.createPanel(0, 0, text, 1, 0, 0, "ADM"));
    auto* back = dynamic_cast<IntLithPanel*>(chart.panels().back());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getWidth(), 50.0f);
    EXPECT_EQ(back->carbonateScale, 1);
    EXPECT_EQ(back->showQualifiers, 0);
    EXPECT_EQ(back->showMainLithology, 1);
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);
    EXPECT_TRUE(messages.texts().empty());

    // An older text ending after the depth mode: no profile, symbols shown, clastic scale.
    ASSERT_TRUE(chart.createPanel(0, 1, "4|70|0|0|15|500|2000|2200|1000|M|0|Lithology|15|0|1|1|0", 1, 0, 0, "ADM"));
    auto* old = dynamic_cast<IntLithPanel*>(chart.panels().back());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getShowGrainSize(), 0);
    EXPECT_EQ(old->showQualifiers, 1);
    EXPECT_EQ(old->carbonateScale, 0);

    IntLithPanel orphan(0.0f, 100.0f, 'M', 1000.0f, 0, 20.0f);
    orphan.writeAttributes(text);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"WELL_ID = 0 in LithPanel"});
    clearPanelKinds();
}

TEST_P(IntLithPanelTest, SavedEditsReadBackExactlyAsShown)
{
    struct Row {
        const char* name;
        int well;
        char units;
        float top, base; // the panel's range, in its unit
    };
    const Row table[] = {
        {"metres below 2048", 1, 'M', 2000.0f, 2200.0f},
        {"elevation well", 2, 'M', -400.0f, -100.0f},
        {"feet chart", 3, 'F', 1900.0f, 2400.0f},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        IntLithPanel panel(r.top, r.base, r.units, 1000.0f, r.well, 20.0f);
        ASSERT_NE(panel.intervalList(), nullptr);
        const float t = feetToMetres(r.top, r.units), b = feetToMetres(r.base, r.units);
        const float a = t + (b - t) * 0.29f, c = t + (b - t) * 0.7f;
        panel.intervalList()->insertSorted(new IntLithZone(a, c, 1002, "Shale", "SH"), 0);
        auto* q = new LithQualifier(a, a, 'S', 75.0f, 4001, "Coal stringer", "CS");
        q->setAlignment('R');
        panel.qualifierList()->insertSorted(q, 0);
        panel.mergeGrainSize(GrainProfile{{a, c}, {0.29f, 0.0052f}});
        ASSERT_EQ(panel.isModified(), 1);

        ASSERT_TRUE(panel.saveData());
        EXPECT_EQ(panel.isModified(), 0);

        wellList.deleteWells();
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        IntLithPanel reopened(r.top, r.base, r.units, 1000.0f, r.well, 20.0f);
        EXPECT_EQ(intervals(reopened.intervalList()), intervals(panel.intervalList()));
        EXPECT_EQ(qualifiers(reopened.qualifierList()), qualifiers(panel.qualifierList()));
        EXPECT_EQ(reopened.grain.depths, panel.grain.depths);
        EXPECT_EQ(reopened.grain.sizes, panel.grain.sizes);
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(IntLithPanelTest, AProfileSaveFailingPartWayChangesNothing)
{
    // Two points at one depth: the second INSERT fails after the DELETE and the first INSERT.
    db->exec("CREATE UNIQUE INDEX VXGS_DEPTH ON VXGS (well_id, depth)");
    const auto before = queryRows("SELECT depth, grain_size FROM VXGS ORDER BY well_id, depth", 2);
    rollbackTransaction();
    IntLithPanel panel(2000.0f, 2200.0f, 'M', 1000.0f, 1, 20.0f);
    panel.mergeGrainSize(GrainProfile{{2049.7f, 2049.7f, 2100.29f}, {0.7f, 0.29f, 0.0052f}});

    EXPECT_FALSE(panel.saveData());
    EXPECT_EQ(panel.isModified(), 1);
    EXPECT_EQ(panel.grainSizeModified, 1);
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_NE(messages.texts()[0].find("INSERT INTO"), std::string::npos);
    EXPECT_EQ(queryRows("SELECT depth, grain_size FROM VXGS ORDER BY well_id, depth", 2), before);
    EXPECT_FALSE(writesPending());
}

TEST_P(IntLithPanelTest, FillBackgroundFillsTheGapsBetweenIntervals)
{
    struct Row {
        const char* name;
        char units;
        float top, base;
        std::vector<std::pair<float, float>> zones;
        std::vector<std::string> after;
    };
    auto line = [](float top, float base, int lith) {
        return formatFloat(top, 2) + "|" + formatFloat(base, 2) + "|" + std::to_string(lith);
    };
    const Row table[] = {
        {"gaps above and between", 'M', 3000, 3050, {{3010, 3020}, {3030, 3040}},
         {line(3000, 3010, 1001), line(3010, 3020, 1002), line(3020, 3030, 1001), line(3030, 3040, 1002)}},
        {"an empty list", 'M', 3000, 3050, {}, {}},
        {"feet range in metres", 'F', 3000.0f / 0.3048f, 3050.0f / 0.3048f, {{3010, 3020}},
         {line(3000, 3010, 1001), line(3010, 3020, 1002)}},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.name);
        IntLithPanel panel(r.top, r.base, r.units, 1000.0f, 1, 20.0f);
        while (panel.intervalList()->count() > 0) {
            panel.intervalList()->rewind();
            panel.deleteItem(panel.intervalList()->next());
        }
        for (auto [top, base] : r.zones)
            panel.intervalList()->insertSorted(new IntLithZone(top, base, 1002, "Shale", "SH"), 0);
        panel.fillBackground(1001);
        EXPECT_EQ(intervals(panel.intervalList(), 2), r.after);
    }
    hitObjects.clear();
}

TEST_P(IntLithPanelTest, PaintingNeverOpensABoxAndShowsTheColumn)
{
    IntLithPanel panel(2040.0f, 2160.0f, 'M', 1000.0f, 1, 20.0f);
    panel.x = 10.0f;
    panel.setLithWidth(20.0f);
    panel.setShowGrainSize(1);
    panel.setTitle("Lithology and Grain Size");
    // A lithology whose pattern is missing while the panel paints: noted, not loaded.
    panel.intervalList()->insertSorted(new IntLithZone(2150.0f, 2155.0f, 1999, "Unknown", "UNK"), 0);
    messages.clear();
    auto image = pictureDisplay(int((panel.x + panel.getWidth() + 10.0f) * 10), int((panel.y + panel.height + 5) * 10));
    panel.draw(image.get(), nullptr);
    keepPicture(*image, "interpreted_lithology");
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_TRUE(lithPatList.hasRequests());
    EXPECT_EQ(image->lockCount(), 0);

    // The profile point at 2060 m (0.29 mm) lies in the sandstone, and it is drawn there.
    panel.intervalList()->rewind();
    auto* sand = static_cast<IntLithZone*>(panel.intervalList()->next());
    ASSERT_EQ(sand->profileX().size(), 1u);
    EXPECT_NEAR(sand->profileX()[0], grainSizeAxisX(panel.x + 20.0f, 20.0f, 0.29f), 0.001f);
    takePendingMessage();
}

VX_DB_SUITE(IntLithPanelTest);

} // namespace
