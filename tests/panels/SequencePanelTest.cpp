// The sequence panel on the small interpreted well of IGDFixture (ALPHA-1:
// picks at 1100, 1300, 1400 and 1500 m in version 0, bounding the unit Seq A
// and the sub-units Sub A1 and Sub A2; one pick in version 1): its width from
// the shown columns, the units built from the picks, what it draws and where
// its hit rectangles lie, and its stored text.
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Surface.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SequencePanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/model/IGDFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class SequencePanels : public IGDFixture {
protected:
    void SetUp() override
    {
        IGDFixture::SetUp();
        registerPanelKinds();
        ensureWellLoaded(1);
        ensureWellLoaded(2);
    }
    void TearDown() override
    {
        hitObjects.clear();
        wellList.deleteWells();
        IGDFixture::TearDown();
    }

    static std::vector<std::string> zoneNames(IGDList* list)
    {
        std::vector<std::string> names;
        if (!list)
            return names;
        list->rewind();
        while (auto* zone = dynamic_cast<IGDZone*>(static_cast<IGDBase*>(list->next())))
            names.push_back(zone->label());
        return names;
    }

    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::ranges::find(texts, text) != texts.end();
    }

    static std::unique_ptr<PanelBase> readText(const std::string& text, PanelReadContext context = {})
    {
        const PanelFields fields(text);
        context.title = fields.get(commonField::title);
        return std::unique_ptr<PanelBase>(findPanelKind(PANEL_SEQUENCE)->read(fields, context));
    }

    ChartSettingsGuard settings;
};

} // namespace

TEST_P(SequencePanels, WidthFollowsTheShownColumns)
{
    SequencePanel p(1000, 1700, 'M', 1000, 1, 0);
    EXPECT_FLOAT_EQ(p.width, 35.0f);
    p.plotSubUnits = 0;
    p.setColumnWidths(10.0f, 15.0f);
    EXPECT_FLOAT_EQ(p.width, 25.0f);
    p.plotUnits = p.plotPicks = 0;
    p.setColumnWidths(10.0f, 15.0f);
    EXPECT_FLOAT_EQ(p.width, 0.0f);
    // The extent spans every column whether shown or not.
    float left = 0, right = 0;
    p.x = 5.0f;
    p.columnExtent(6.0f, left, right);
    EXPECT_FLOAT_EQ(left, 5.0f);
    EXPECT_FLOAT_EQ(right, 40.0f);
}

TEST_P(SequencePanels, UnitsAndSubUnitsComeFromThePicksOfTheVersion)
{
    SequencePanel p(1000, 1700, 'M', 1000, 1, 0);
    EXPECT_EQ(zoneNames(p.unitList()), (std::vector<std::string>{"Seq A"}));
    EXPECT_EQ(zoneNames(p.subUnitList()), (std::vector<std::string>{"Sub A1", "Sub A2"}));
    EXPECT_EQ(p.picks().count(), 4);
    EXPECT_EQ(p.isModified(), 0);

    // Another version: one pick and nothing it bounds.
    p.interpretationId = 1;
    p.reload();
    EXPECT_EQ(p.picks().count(), 1);
    EXPECT_TRUE(zoneNames(p.unitList()).empty());

    // A well that is not in the cache: no data, the id kept.
    SequencePanel missing(1000, 1700, 'M', 1000, 77, 0);
    EXPECT_EQ(missing.getWell(), 77);
    EXPECT_EQ(missing.unitList(), nullptr);
    EXPECT_EQ(missing.picks().count(), 0);
    RecordingDisplay d;
    missing.draw(&d, nullptr);
    EXPECT_FALSE(has(d.texts(), "Units"));
    EXPECT_TRUE(has(d.texts(), "Sequence"));
}

TEST_P(SequencePanels, DrawsTheColumnsWithTheirCaptionsAndPicks)
{
    SequencePanel p(1000, 1700, 'M', 1000, 1, 0);
    p.setPlotPickAges(1);
    RecordingDisplay d;
    p.draw(&d, nullptr);
    const std::vector<std::string> texts = d.texts();
    for (const char* text : {"Sequence", "Units", "Sub-Units", "Picks", "Age (Ma)", "Seq A", "Sub A1", "Sub A2"})
        EXPECT_TRUE(has(texts, text)) << text << "\n" << d.script();
    // The pick names with their qualifiers stand above the picks.
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& t) { return t.find("MFS11") != std::string::npos; }))
        << d.script();

    // Without sub-units the captions leave the column out.
    p.plotSubUnits = 0;
    p.setPlotPickAges(0);
    p.setColumnWidths(10.0f, 15.0f);
    RecordingDisplay fewer;
    p.draw(&fewer, nullptr);
    const std::vector<std::string> left = fewer.texts();
    EXPECT_FALSE(has(left, "Sub-Units"));
    EXPECT_FALSE(has(left, "Age (Ma)"));
    EXPECT_TRUE(has(left, "Picks"));
}

TEST_P(SequencePanels, HitRectanglesStandWhereTheColumnsAreDrawn)
{
    SequencePanel p(1000, 1450, 'M', 1000, 1, 10);
    p.x = 20.0f;
    EXPECT_EQ(p.itemListAt(25.0f), nullptr);
    p.makeHitObjects();
    // Seq A (1100-1500 m, cut at 1450), Sub A1 (1100-1300), Sub A2 (1300-1500,
    // cut) and three picks inside the range, the one at 1500 m too.
    ASSERT_EQ(hitObjects.count(), 7);
    const float origin = 10.0f + 70.0f + 1.5f;
    hitObjects.rewind();
    std::vector<gfxObject*> hits;
    while (auto* h = static_cast<gfxObject*>(hitObjects.next()))
        hits.push_back(h);
    auto named = [&](const std::string& name) {
        auto it = std::ranges::find_if(hits, [&](gfxObject* h) { return h->name() == name; });
        return it == hits.end() ? nullptr : *it;
    };
    gfxObject* unit = named("Seq A");
    ASSERT_NE(unit, nullptr);
    EXPECT_FLOAT_EQ(unit->x, 20.0f);
    EXPECT_NEAR(unit->y, origin + 100.0f, 0.001f);
    EXPECT_NEAR(unit->y + unit->height, origin + 450.0f, 0.001f);
    gfxObject* sub = named("Sub A2");
    ASSERT_NE(sub, nullptr);
    EXPECT_FLOAT_EQ(sub->x, 30.0f);
    gfxObject* pick = named("MFS11");
    ASSERT_NE(pick, nullptr);
    EXPECT_FLOAT_EQ(pick->x, 40.0f);
    EXPECT_FLOAT_EQ(pick->width, 15.0f);
    EXPECT_NEAR(pick->y, origin + 300.0f, 0.001f);
    EXPECT_EQ(pick->item(), nullptr);
}

TEST_P(SequencePanels, StoredTextReadsBackAndOldTextsKeepTheDefaults)
{
    PanelReadContext context;
    context.top = 1000.0f;
    context.base = 1700.0f;
    context.scale = 1000.0f;
    const std::string text =
        "8|70|0|0|33.29|773|1000|1700|1000|M|0|Sequence (Rev)|9|0|1|0|1|0|1|0|15.29|1|0|1|2.5|1|1";
    auto back = readText(text, context);
    auto& p = static_cast<SequencePanel&>(*back);
    EXPECT_EQ(p.getWell(), 1);
    EXPECT_EQ(p.interpretationId, 1);
    EXPECT_EQ(p.picks().count(), 1);
    EXPECT_FLOAT_EQ(p.getZoneColumnWidth(), 9.0f);
    EXPECT_FLOAT_EQ(p.getPicksColumnWidth(), 15.29f);
    EXPECT_FLOAT_EQ(p.width, 33.29f);
    EXPECT_EQ(p.pickFill, 0);
    EXPECT_EQ(p.getPlotPickAges(), 1);
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);

    // A text that ends before the picks width: a 15 mm picks column, picks
    // not shown.
    auto old = readText("8|70|0|0|30|770|1000|1700|1000|M|0||12|1|1|0|0|0|0|1", context);
    auto& o = static_cast<SequencePanel&>(*old);
    EXPECT_FLOAT_EQ(o.getPicksColumnWidth(), 15.0f);
    EXPECT_EQ(o.plotPicks, 0);
    EXPECT_FLOAT_EQ(o.width, 24.0f);
    EXPECT_EQ(o.title, "Sequence");
}

TEST_P(SequencePanels, AnElevationWellShowsItsPicksWhereItsUnitsAre)
{
    db_->exec("INSERT INTO SQPICK (well_id, interp_id, samp_id, surface_id, inf, bnd, qualifier) VALUES "
              "(2, 0, 201, 3, 'SB12', 3, 'N'), (2, 0, 202, 2, 'MFS11', 3, 'N'), (2, 0, 203, 1, 'SB10.5', 3, 'N')");
    // Elevations 310 down to 190 m, held negated.
    SequencePanel p(-310.0f, -190.0f, 'M', 1000, 2, 0);
    EXPECT_EQ(p.elevation, 1);
    EXPECT_EQ(zoneNames(p.unitList()), (std::vector<std::string>{"Seq A"}));
    RecordingDisplay d;
    p.draw(&d, nullptr);
    for (const std::string name : {"SB12", "MFS11", "SB10.5"})
        EXPECT_TRUE(std::ranges::any_of(d.texts(), [&](const std::string& t) { return t.ends_with(name); }))
            << name << "\n" << d.script();

    p.makeHitObjects();
    hitObjects.rewind();
    std::vector<float> pickTops;
    while (auto* h = static_cast<gfxObject*>(hitObjects.next()))
        if (h->item() == nullptr)
            pickTops.push_back(h->y);
    // 200 m lies 110 mm below the top of 310 m.
    ASSERT_EQ(pickTops.size(), 3u);
    EXPECT_NEAR(pickTops[0], 71.5f + 10.0f, 0.001f);
    EXPECT_NEAR(pickTops[2], 71.5f + 110.0f, 0.001f);
}

VX_DB_SUITE(SequencePanels);
