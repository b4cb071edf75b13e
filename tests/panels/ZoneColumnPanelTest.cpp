// The zone columns on a small well: column maps, the shown columns and the
// panel's width, the column under a point, the hit rectangles with their
// core-shift corrections, the correlation line span, what is missing named
// once, and the stored texts of the three kinds.
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDColMap.h"
#include "model/IGDList.h"
#include "panels/BioZonePanel.h"
#include "panels/ChronoPanel.h"
#include "panels/CommentPanel.h"
#include "panels/LithoStratPanel.h"
#include "tests/panels/ZoneColumnFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Collects the upper labels of a list in list order. A null list gives an empty vector, so the
// result can't tell a missing list from an empty one; tests that need the difference compare the
// pointer itself with nullptr.
std::vector<std::string> labels(IGDList* list)
{
    std::vector<std::string> out;
    if (!list)
        return out;
    // The list keeps its own read position, and the tests read the same list more than once, so
    // reading has to start over here.
    list->rewind();
    // The walk ends at the first null and also at the first item that is not an IGDZone, so a list
    // of mixed items would be read only up to there.
    while (auto* zone = dynamic_cast<IGDZone*>(static_cast<IGDBase*>(list->next())))
        out.push_back(zone->getUpperLabel(0));
    return out;
}

// A panel without a column map gives an empty vector, as does a map that holds no columns.
std::vector<std::string> mapTitles(const ZoneColumnPanel& panel)
{
    std::vector<std::string> out;
    if (const IGDColMap* map = panel.getColumnMap())
        for (int i = 0; i < map->count(); ++i)
            out.push_back(map->title(i));
    return out;
}

// 1000 to 1500 m at 1:1000 (a metre a millimetre), the panel at x 20.
void place(ZoneColumnPanel& panel)
{
    panel.x = 20.0f;
}

} // namespace

// Adds nothing to the shared fixture. The name of its own lets these tests be instantiated apart
// from ZoneColumnTexts below.
class ZoneColumns : public ZoneColumnTest {};

// The default widths follow from columns of 15 mm: two shown make 30, four make 60, three make 45.
// The biozone panel can show four columns, but its scheme column starts hidden.
TEST_P(ZoneColumns, NewPanelsTakeTheirKindsDefaults)
{
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    LithoStratPanel litho(1000, 1500, 'M', 1000, 1, 10);
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    EXPECT_FLOAT_EQ(chrono.getWidth(), 30.0f);
    EXPECT_EQ(chrono.getLevelColumns(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(chrono.title, "Chronostratigraphy");
    EXPECT_FLOAT_EQ(litho.getWidth(), 60.0f);
    EXPECT_EQ(litho.title, "Lithostratigraphy");
    EXPECT_FLOAT_EQ(bio.getWidth(), 45.0f);
    EXPECT_EQ(bio.title, "");
    for (ZoneColumnPanel* p : {static_cast<ZoneColumnPanel*>(&chrono), static_cast<ZoneColumnPanel*>(&litho),
                               static_cast<ZoneColumnPanel*>(&bio)}) {
        EXPECT_FLOAT_EQ(p->headerHeight, 70.0f);
        // 500 m at 1:1000 is 500 mm of column under the 70 mm header. The remaining 3 mm are
        // margin, of which 1.5 mm lie above the top depth, as the origin in the hit rectangle test
        // shows.
        EXPECT_FLOAT_EQ(p->height, 70.0f + 3.0f + 500.0f);
        EXPECT_EQ(p->isZonePanel(), 1);
        EXPECT_EQ(p->getWell(), 1);
        EXPECT_EQ(p->isModified(), 0);
    }
    EXPECT_TRUE(messages.texts().empty());
}

TEST_P(ZoneColumns, WithoutMapRowsTheBuiltInColumnsHoldTheirLevels)
{
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    EXPECT_EQ(mapTitles(chrono), (std::vector<std::string>{"Period/Epoch", "Age"}));
    EXPECT_EQ(labels(chrono.levelList(0)), (std::vector<std::string>{"Cretaceous"}));
    EXPECT_EQ(labels(chrono.levelList(1)), (std::vector<std::string>{"Albian", "Aptian"}));
    // Compared as a pointer because the map ends after two columns: a level beyond it has no list
    // at all, which labels() would report just like an empty one.
    EXPECT_EQ(chrono.levelList(2), nullptr);

    LithoStratPanel litho(1000, 1500, 'M', 1000, 1, 10);
    EXPECT_EQ(mapTitles(litho), (std::vector<std::string>{"Group", "Formation", "Member", "Bed"}));
    EXPECT_EQ(labels(litho.levelList(0)), (std::vector<std::string>{"Tern Group"}));
    EXPECT_EQ(labels(litho.levelList(1)), (std::vector<std::string>{"Tern Formation"}));
    EXPECT_TRUE(labels(litho.levelList(3)).empty());

    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    EXPECT_EQ(mapTitles(bio), (std::vector<std::string>{"Super Zone", "Zone", "Sub Zone"}));
}

TEST_P(ZoneColumns, ColumnsBeyondTheMapStayOffAndOneColumnAlwaysShows)
{
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    // Eight columns are asked for, but the well's map has two, so the other six flags fall back to
    // 0 and the width stays 2 x 15 mm.
    chrono.setColumns({1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(chrono.getLevelColumns(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(chrono.getWidth(), 30.0f);
    // With all columns off the panel turns the first one on again, so its width never falls to 0
    // here.
    chrono.setColumns({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(chrono.getLevelColumns(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(chrono.getWidth(), 15.0f);

    // A stored text that shows only columns the well's map lacks still
    // leaves a column to see (and to store again).
    ChronoPanel unmapped(1000, 1500, 'M', 1000, 0, 10);
    // The order is the point: the columns are chosen while the panel has no well, and the well
    // with its two-column map comes afterwards. The fallback to the first column therefore has to
    // hold after setWell too, not just after setColumns.
    unmapped.setColumns({0, 0, 0, 1, 0, 0, 0, 0});
    unmapped.setWell(1);
    EXPECT_EQ(unmapped.getLevelColumns(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(unmapped.getWidth(), 15.0f);

    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    // The first flag is the scheme column, the other three are levels 0 to 2. With the scheme
    // column alone no level is shown, yet the panel does not turn one on.
    bio.setColumns(1, 0, 0, 0);
    EXPECT_EQ(bio.getColumns(), (std::array<int, 4>{1, 0, 0, 0})) << "the scheme column counts as shown";
    EXPECT_FLOAT_EQ(bio.getWidth(), 15.0f);
    bio.setColumnWidth(12.7f);
    bio.setColumns(1, 1, 1, 1);
    EXPECT_FLOAT_EQ(bio.getWidth(), 4 * 12.7f);
}

// A litho panel at x 20 with four columns of 15 mm has its edges at 20, 35, 50, 65 and 80. A left
// edge belongs to its column and a right edge to the next one: 34.99 is still column 0, 35.0 is
// column 1, and 80.0 would be column 4, which does not exist.
TEST_P(ZoneColumns, TheColumnUnderAPointIsTheOneDrawnThere)
{
    LithoStratPanel litho(1000, 1500, 'M', 1000, 1, 10);
    place(litho);
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    place(chrono);
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    place(bio);
    bio.schemeIds = {3, 4, 0, 0, 0};
    // Setting schemeIds alone loads nothing; reload() fills the lists. It runs before the cases
    // are built because they keep the list pointers.
    bio.reload();
    struct Case {
        ZoneColumnPanel* panel;
        float x;
        IGDList* expected;
    };
    // Asks the panel afresh at each use, so no pointer to the spans is held across the setColumns
    // call further down.
    auto scheme = [&] { return bio.getSchemeSpans(); };
    std::vector<Case> cases = {
        {&litho, 19.99f, nullptr},
        {&litho, 20.0f, litho.levelList(0)},
        {&litho, 34.99f, litho.levelList(0)},
        {&litho, 35.0f, litho.levelList(1)},
        {&litho, 79.99f, litho.levelList(3)},
        {&litho, 80.0f, nullptr},   // the right edge: column 4 is past the last
        {&litho, 80.01f, nullptr},
        {&bio, 20.0f, bio.levelList(0)},
        {&bio, 35.0f, bio.levelList(1)},   // the second drawn column
        {&bio, 50.0f, bio.levelList(2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.panel->itemListAt(c.x), c.expected) << c.panel->title << " at " << c.x;

    // Column 1 hidden: the first drawn column is the Age column.
    chrono.setColumns({0, 1});
    // The hidden column takes no room: the Age column now fills 20 to 35, so x 21 finds level 1
    // and x 36 is already past the panel.
    EXPECT_EQ(chrono.itemListAt(21.0f), chrono.levelList(1));
    EXPECT_EQ(chrono.itemListAt(36.0f), nullptr);
    // The scheme column first.
    bio.setColumns(1, 1, 1, 1);
    EXPECT_EQ(bio.itemListAt(21.0f), scheme());
    // Two null pointers would also have passed the comparison above, so the spans must be shown to
    // exist.
    ASSERT_NE(scheme(), nullptr);
    EXPECT_EQ(bio.itemListAt(36.0f), bio.levelList(0));
    // With the scheme column at 20 to 35 the levels start at 35, 50 and 65, so x 66 lies in level
    // 2. The level index is the drawn column less one.
    EXPECT_EQ(bio.itemListAt(66.0f), bio.levelList(2));

    float left = 0, right = 0;
    // The extent is that of the column around the point, not of the panel: x 79 lies in the fourth
    // column, which runs from 20 + 3 x 15 = 65 to 80.
    for (auto [px, l] : {std::pair{20.0f, 20.0f}, std::pair{34.9f, 20.0f}, std::pair{35.0f, 35.0f},
                         std::pair{79.0f, 65.0f}}) {
        litho.columnExtent(px, left, right);
        EXPECT_FLOAT_EQ(left, l) << px;
        EXPECT_FLOAT_EQ(right, l + 15.0f) << px;
    }
}

// The correction in this well is 2.5 m. With the core option alone, the CO base of the Aptian goes
// from 1200 to 1202.5 while the CU top of the Albian stays at 1000; with the other option that top
// goes to 1002.5 as well.
TEST_P(ZoneColumns, HitRectanglesCorrectBoundariesBySampleType)
{
    struct Case {
        int core, other;
        float albianTop, albianBase, aptianBase;   // depths as placed
    };
    // Albian: CU to SC; Aptian: SC to CO. SC ends never move, CU only for
    // cuttings, CO for either option.
    const Case cases[] = {
        {0, 0, 1000, 1100, 1200},
        {1, 0, 1000, 1100, 1202.5f},
        {0, 1, 1002.5f, 1100, 1202.5f},
        {1, 1, 1002.5f, 1100, 1202.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.core) + std::to_string(c.other));
        // The options are set before the panel is built and its rectangles made, so both steps see
        // the same correction.
        CH_CORECR = c.core;
        CH_OTHERCR = c.other;
        ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
        place(chrono);
        chrono.setColumns({0, 1});
        chrono.makeHitObjects();
        // The count stays at 2 on each pass although nothing clears the list in between:
        // makeHitObjects starts the list anew instead of adding to it.
        ASSERT_EQ(hitObjects.count(), 2);
        hitObjects.rewind();
        auto* albian = static_cast<gfxObject*>(hitObjects.next());
        auto* aptian = static_cast<gfxObject*>(hitObjects.next());
        // The page y of 1000 m: the panel's y of 10, the 70 mm header and the 1.5 mm margin make
        // 81.5. At a millimetre a metre, 1100 m then stands at 181.5.
        const float origin = 10.0f + 70.0f + 1.5f;
        EXPECT_FLOAT_EQ(albian->x, 20.0f);
        EXPECT_FLOAT_EQ(albian->width, 15.0f);
        EXPECT_NEAR(albian->y, origin + c.albianTop - 1000.0f, 0.001f);
        EXPECT_NEAR(albian->y + albian->height, origin + c.albianBase - 1000.0f, 0.001f);
        EXPECT_NEAR(aptian->y + aptian->height, origin + c.aptianBase - 1000.0f, 0.001f);
        EXPECT_EQ(albian->name(), "Albian");
    }
    hitObjects.clear();
}

TEST_P(ZoneColumns, OnlyTheChronostratigraphyClampsAndNamesItsRectangles)
{
    // The panel shows 1050 to 1150 m: Albian and Aptian reach beyond it.
    ChronoPanel chrono(1050, 1150, 'M', 1000, 1, 10);
    chrono.useAbbreviations = 1;
    chrono.setColumns({0, 1});
    chrono.makeHitObjects();
    ASSERT_EQ(hitObjects.count(), 2);
    hitObjects.rewind();
    auto* first = static_cast<gfxObject*>(hitObjects.next());
    // The Albian starts at 1000 m, 50 m above the panel's top, but its rectangle is cut to begin
    // at the top of the depth range. The panel's x was not set here, which does not matter for y.
    EXPECT_FLOAT_EQ(first->y, 81.5f);
    EXPECT_EQ(first->name(), "Alb");

    LithoStratPanel litho(1050, 1150, 'M', 1000, 1, 10);
    litho.setColumns({1, 0, 0, 0});
    litho.makeHitObjects();
    ASSERT_EQ(hitObjects.count(), 1);
    hitObjects.rewind();
    auto* group = static_cast<gfxObject*>(hitObjects.next());
    // The group runs from 1000 to 1400 m and is not cut: it starts 50 mm above the depth range, at
    // 31.5, and keeps its full 400 mm although the panel shows 100.
    EXPECT_FLOAT_EQ(group->y, 81.5f - 50.0f);
    EXPECT_FLOAT_EQ(group->height, 400.0f);
    EXPECT_EQ(group->name(), "");

    // The scheme column first: its span, then the zone one column right.
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    bio.schemeIds = {4, 0, 0, 0, 0};
    bio.reload();
    // Scheme and zone columns on, super zone and sub zone off. The hidden super zone leaves no
    // gap, so the zone column starts at 15 mm, directly after the scheme column.
    bio.setColumns(1, 0, 1, 0);
    bio.makeHitObjects();
    ASSERT_EQ(hitObjects.count(), 2);
    hitObjects.rewind();
    auto* span = static_cast<gfxObject*>(hitObjects.next());
    auto* zone = static_cast<gfxObject*>(hitObjects.next());
    EXPECT_FLOAT_EQ(span->x, 0.0f);
    EXPECT_FLOAT_EQ(zone->x, 15.0f);
    EXPECT_FLOAT_EQ(zone->y, span->y);
    hitObjects.clear();
}

TEST_P(ZoneColumns, HeadersNameThePanelAndItsColumns)
{
    auto has = [](const RecordingDisplay& d, const std::string& text) {
        const auto t = d.texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    };
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    place(chrono);
    RecordingDisplay d;
    // A null area means the whole panel is drawn.
    chrono.draw(&d, nullptr);
    for (const char* text : {"Chronostratigraphy", "Period/Epoch", "Age", "Albian", "Aptian", "Cretaceous"})
        EXPECT_TRUE(has(d, text)) << text << " in " << d.script();

    // Nothing is drawn of a panel outside the repainted area.
    RecordingDisplay away;
    const zRect elsewhere{200, 0, 300, 100};
    chrono.draw(&away, &elsewhere);
    EXPECT_TRUE(away.figures().empty());

    // No scheme chosen: the frames and titles, no zones; the level column
    // stands one column right of the scheme column.
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    place(bio);
    bio.setTitle("Zones");
    bio.appendVersionName = 1;
    bio.versionName = "Second look";
    bio.setColumns(1, 1, 0, 0);
    RecordingDisplay zones;
    bio.draw(&zones, nullptr);
    EXPECT_EQ(zones.texts(), (std::vector<std::string>{"Zones", "Scheme", "Super Zone"}))
        << "the version name only with a version";
    const auto texts = zones.figuresOf(RecordedFigure::Text);
    // Recorded positions are in tenths of a millimetre: the scheme column from 20 to 35 mm is 200
    // to 350, and the super zone column after it is 350 to 500.
    EXPECT_GT(texts[1].points[0].x, 200);
    EXPECT_LT(texts[1].points[0].x, 350);
    EXPECT_GT(texts[2].points[0].x, 350);
    EXPECT_LT(texts[2].points[0].x, 500);
    // The name and the option to append it were already set above; a version number other than 0
    // is what makes it appear. No reload is needed, because drawing reads these fields directly.
    bio.interpretationId = 1;
    RecordingDisplay versioned;
    bio.draw(&versioned, nullptr);
    EXPECT_TRUE(has(versioned, "Zones Second look"));
}

TEST_P(ZoneColumns, CorrelationLinesSpanThePanelAtTheirPoint)
{
    Well* well = findWell(wellList, 1, 0);
    // Points 7 and 8 share the depth of 1600 m, 100 m below the panel's base, so that the kind
    // alone decides: 'Y' still gets a span there, 'T' gets none.
    well->clinePoints = {{5, 0, 'T', 1100.0f, "SC", 2}, {6, 0, 'B', 1200.0f, "CO", 3},
                         {7, 0, 'Y', 1600.0f, "", 0},   {8, 0, 'T', 1600.0f, "CU", 3},
                         {9, 0, 'T', 990.0f, "CU", 3}};
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    place(chrono);
    struct Case {
        int item;
        char kind;
        int igdLines;
        int answer;
        float pageY;
        int split;
    };
    const Case cases[] = {
        {5, 'T', 0, 1, 81.5f + 100.0f, 0}, {5, 'T', 1, 1, 81.5f + 100.0f, 1}, {6, 'B', 0, 1, 81.5f + 200.0f, 0},
        {7, 'Y', 0, 1, 81.5f + 600.0f, 0}, // sea level below the panel's base
        {8, 'T', 0, 0, 0, 0},              // below the base
        {9, 'T', 0, 0, 0, 0},              // above the top
        {6, 'T', 0, 0, 0, 0},              // the item has no top in the well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + c.kind + std::to_string(c.igdLines));
        CH_IGDCLI = c.igdLines;
        // A new span for each case, so that values left by an earlier case can't satisfy a later
        // one.
        LineSpan span;
        ASSERT_EQ(chrono.panelLineSpan(c.item, c.kind, span, 0), c.answer);
        if (!c.answer)
            continue;
        EXPECT_FLOAT_EQ(span.left, 20.0f);
        EXPECT_FLOAT_EQ(span.right, 50.0f);
        EXPECT_NEAR(span.pageY, c.pageY, 0.001f);
        EXPECT_EQ(span.split, c.split);
        if (c.split) {
            // When split, the inner ends lie 0.5 mm inside the panel's sides: 20.5 and 49.5 for a
            // panel from 20 to 50.
            EXPECT_FLOAT_EQ(span.innerLeft, 20.5f);
            EXPECT_FLOAT_EQ(span.innerRight, 49.5f);
        }
    }
    // The core shift moves a cored point.
    CH_CORECR = 1;
    LineSpan span;
    // Point 6 is used because its sample type is CO. Point 5 has SC, which the correction leaves
    // where it is.
    ASSERT_EQ(chrono.panelLineSpan(6, 'B', span, 0), 1);
    EXPECT_NEAR(span.pageY, 81.5f + 202.5f, 0.001f);
    // Without a well there is no span.
    ChronoPanel unbound(1000, 1500, 'M', 1000, 0, 10);
    EXPECT_EQ(unbound.panelLineSpan(5, 'T', span, 0), 0);

    // A comments panel keeps 3 mm on each side of its comments free of lines.
    CH_CORECR = 0;
    CommentPanel comments(1000, 1500, 'M', 1000, 1, 10);
    comments.x = 20.0f;
    ASSERT_EQ(comments.panelLineSpan(5, 'T', span, 0), 1);
    // The last case above left CH_IGDCLI at 0, so the comments panel splits its line without that
    // option, unlike the chronostratigraphy panel.
    EXPECT_EQ(span.split, 1);
    EXPECT_FLOAT_EQ(span.innerLeft, 23.0f);
    EXPECT_FLOAT_EQ(span.innerRight, 20.0f + comments.getWidth() - 3.0f);
}

TEST_P(ZoneColumns, WhatNoLongerExistsIsNamedOnceAndTheRestIsShown)
{
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    EXPECT_TRUE(messages.texts().empty());
    chrono.interpretationId = 1;
    chrono.reload();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Warning: panel 'Chronostratigraphy' shows data that no longer exists, for well "
                                   ":Alpha 1\nZone: Lost stage (dictionary term no. 99)\nCheck and fix data using IGD");
    EXPECT_EQ(labels(chrono.levelList(1)), (std::vector<std::string>{"Lost stage"}));
    // Neither a second reload nor another panel with the same version repeats the warning, so what
    // has been named is remembered outside the single panel.
    chrono.reload();
    ChronoPanel another(1000, 1500, 'M', 1000, 0, 10);
    another.interpretationId = 1;
    another.setWell(1);
    EXPECT_EQ(messages.texts().size(), 1u) << "named once";

    messages.clear();
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    bio.interpretationId = 7;
    bio.schemeIds = {9, 3, 0, 0, 0};
    bio.reload();
    ASSERT_EQ(messages.texts().size(), 1u);
    // Both missing things go into one message, the version before the scheme. Scheme 3 exists and
    // is not mentioned, and the title is empty because a new biozone panel has none.
    EXPECT_EQ(messages.texts()[0], "Warning: panel '' shows data that no longer exists, for well :Alpha 1\n"
                                   "Version (no. 7)\nScheme (no. 9)\nCheck and fix data using IGD");

    // The rest draws: the default version's zones of scheme 3 with the gone scheme 9 beside them.
    messages.clear();
    bio.interpretationId = 0;
    bio.reload();
    EXPECT_EQ(labels(bio.levelList(1)), (std::vector<std::string>{"Zone A1"}));
    // The missing scheme 9 gets no span, although it stands first in the list.
    EXPECT_EQ(labels(bio.getSchemeSpans()), (std::vector<std::string>{"Zone scheme A"}));
}

TEST_P(ZoneColumns, BiozonesOfTheChosenSchemesOnly)
{
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    EXPECT_TRUE(labels(bio.levelList(1)).empty()) << "no scheme chosen: no biozones";
    bio.schemeIds = {4, 3, 0, 0, 0};
    bio.reload();
    EXPECT_EQ(labels(bio.levelList(0)), (std::vector<std::string>{"Super Zone A"}));
    // The zones do not follow the order of the scheme list: scheme 4 is named first, but Zone A1
    // of scheme 3 comes before Zone B1.
    EXPECT_EQ(labels(bio.levelList(1)), (std::vector<std::string>{"Zone A1", "Zone B1"}));
    EXPECT_EQ(labels(bio.getSchemeSpans()), (std::vector<std::string>{"Zone scheme A"}))
        << "the super zone covers the well's stretch";
    bio.schemeIds = {4, 0, 3, 0, 0};
    bio.reload();
    EXPECT_EQ(labels(bio.levelList(1)), (std::vector<std::string>{"Zone B1"})) << "the list ends at its first 0";
    EXPECT_EQ(labels(bio.getSchemeSpans()), (std::vector<std::string>{"Zone scheme B"}));
}

TEST_P(ZoneColumns, ModifiedWhileAListIsModified)
{
    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    bio.schemeIds = {3, 0, 0, 0, 0};
    bio.reload();
    EXPECT_EQ(bio.isModified(), 0);
    // The panel's answer comes from its lists: a flag on one level list is enough, and so is one
    // on the scheme spans below. A reload brings the answer back to 0.
    bio.levelList(2)->setModified(1);
    EXPECT_EQ(bio.isModified(), 1);
    bio.reload();
    EXPECT_EQ(bio.isModified(), 0);
    bio.getSchemeSpans()->setModified(1);
    EXPECT_EQ(bio.isModified(), 1);
    // No deletion is offered in data mode: nothing would be written back.
    registerPanelKinds();
    EXPECT_TRUE(bio.kind().zonePanel);
    EXPECT_FALSE(bio.kind().deletesItems);
    clearPanelKinds();
}

// GoogleTest pairs tests with their instantiations when the program starts, so the ZoneColumns
// test at the end, after this line, runs as well.
VX_ZONE_COLUMN_SUITE(ZoneColumns);

// ---------------------------------------------------------------- stored texts

class ZoneColumnTexts : public ZoneColumnTest {
protected:
    void SetUp() override
    {
        ZoneColumnTest::SetUp();
        // The values are matched to the members of saved_ by position, so both must be kept in the
        // same order. TearDown puts them back, as these settings are shared with other tests.
        saved_ = {CH_UNITS, CH_PANELHD, CH_SCALET, CH_CLWDTH, CH_WELL, CH_TDEPTH, CH_BDEPTH, CH_SCALE};
        CH_UNITS = 'M';
        CH_PANELHD = 70.0f;
        CH_SCALET = 0;
        CH_CLWDTH = 25.0f;
        registerPanelKinds();
    }
    void TearDown() override
    {
        // The panels go first, while the settings they were built with and the registered kinds
        // are still in place.
        chart.reset();
        CH_UNITS = saved_.units;
        CH_PANELHD = saved_.header;
        CH_SCALET = saved_.mode;
        CH_CLWDTH = saved_.width;
        CH_WELL = saved_.well;
        CH_TDEPTH = saved_.top;
        CH_BDEPTH = saved_.base;
        CH_SCALE = saved_.scale;
        clearPanelKinds();
        ZoneColumnTest::TearDown();
    }
    // Returns the last panel of a new chart, or null if the text makes none. The chart owns the
    // panel, and the next call replaces the chart, so a pointer from an earlier load must not be
    // used after it. With useStored 0 the text is read as a template.
    PanelBase* load(const std::string& text, int useStored = 1)
    {
        chart = std::make_unique<PanelList>();
        if (!chart->createPanel(0, 0, text, useStored, 0, 0, "ADM"))
            return nullptr;
        return chart->panels().back();
    }
    std::unique_ptr<PanelList> chart;

private:
    struct {
        char units;
        float header;
        int mode;
        float width;
        int well;
        double top, base, scale;
    } saved_;
};

// Fields count from 0: 12 is the column width, 16 the well and 23 the font size. The old text ends
// at field 23, yet the panel still has eight column flags, of which the six it does not name are
// 0.
TEST_P(ZoneColumnTexts, AnOlderChronostratigraphyTextShowsItsTwoColumns)
{
    // 24 fields, as an older writer left them.
    auto* chrono = dynamic_cast<ChronoPanel*>(
        load("6|70|0|0|30|500|1000|1500|1000|M|0|Chrono|12.7|1|1|0|1|0|0|1|1|0|0|2.5"));
    ASSERT_NE(chrono, nullptr);
    EXPECT_EQ(chrono->getLevelColumns(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(chrono->getColumnWidth(), 12.7f);
    EXPECT_EQ(chrono->getPlotBoundaryValues(), 0);
    EXPECT_EQ(chrono->depthMode, 1);
    EXPECT_EQ(chrono->useAbbreviations, 1);
    EXPECT_EQ(chrono->verticalText, 0);
    EXPECT_FLOAT_EQ(chrono->fontSize, 2.5f);
    std::string written;
    chrono->writeAttributes(written);
    const PanelFields fields(written);
    // Writing brings an old text to the full 30 fields, whatever length it was read with.
    EXPECT_EQ(fields.count(), 30);
    // The width is cut, not rounded: 12.7 becomes 12, where rounding would give 13. The font size
    // keeps its decimal.
    EXPECT_EQ(fields.text(12), "12") << "whole millimetres";
    EXPECT_EQ(fields.text(23), "2.5");

    // Fields 18 on absent: the constructor's options stay.
    auto* bare = dynamic_cast<ChronoPanel*>(load("6|70|0|0|30|500|1000|1500|1000|M|0||15|1|0|1|1"));
    ASSERT_NE(bare, nullptr);
    // The title field is there but empty, which leaves the default title in place.
    EXPECT_EQ(bare->title, "Chronostratigraphy");
    EXPECT_EQ(bare->verticalText, 1);
    EXPECT_EQ(bare->backgroundColours, 1);
    EXPECT_FLOAT_EQ(bare->fontSize, 3.0f);
    EXPECT_EQ(bare->interpretationId, 0);
}

TEST_P(ZoneColumnTexts, KindsReadTheirOwnFields)
{
    auto* litho = dynamic_cast<LithoStratPanel*>(
        load("7|70|0|0|60|500|1000|1500|1000|M|0||20|1|0|1|1|0|1|0|1|0|1|0|0|2.9"));
    ASSERT_NE(litho, nullptr);
    EXPECT_FLOAT_EQ(litho->getColumnWidth(), 20.0f);
    // Fields 13 to 16 hold the four column flags. Three are on, which at 20 mm each gives the
    // width of 60 checked next.
    EXPECT_EQ(litho->getColumns(), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_FLOAT_EQ(litho->getWidth(), 60.0f);
    EXPECT_EQ(litho->title, "Lithostratigraphy");
    EXPECT_EQ(litho->interpretationId, 1);
    EXPECT_EQ(litho->useAbbreviations, 1);

    auto* bio = dynamic_cast<BioZonePanel*>(
        load("9|70|0|0|60|500|1000|1500|1000|M|0|Zones|15|1|0|1|0|4|1|1|0|1|0|0|1|1|1|1|2.0|7~0~9~"));
    ASSERT_NE(bio, nullptr);
    // A 0 inside a stored list is skipped and the later ids move up, so 9 is kept. This differs
    // from schemeIds itself, where the first 0 ends the list.
    EXPECT_EQ(bio->schemeIds, (std::array<int, 5>{7, 9, 0, 0, 0}));
    EXPECT_EQ(bio->getColumns(), (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(bio->igdTypeField, 4);
    EXPECT_EQ(bio->appendVersionName, 1);
    // The stored text holds no version name; the panel looks it up from the version number.
    EXPECT_EQ(bio->versionName, "Second look");
    EXPECT_EQ(bio->plotAnalyst, 0) << "a stored plot analyst of 1 is not taken";
    EXPECT_FLOAT_EQ(bio->fontSize, 2.0f);
    std::string written;
    bio->writeAttributes(written);
    EXPECT_EQ(PanelFields(written).text(27), "0");
    EXPECT_EQ(PanelFields(written).text(29), "7~9~");
    messages.clear();

    struct Case {
        const char* list;
        std::array<int, 5> ids;
    };
    // A list without any ~ gives no ids. With one, the last piece counts even if it is not closed:
    // from ~12~~-3~x~40 the empty pieces, -3 and x drop out, leaving 12 and 40. Ids after the
    // fifth are dropped.
    const Case lists[] = {
        {"12~40~", {12, 40, 0, 0, 0}},   {"12", {0, 0, 0, 0, 0}},         {"~12~~-3~x~40", {12, 40, 0, 0, 0}},
        {"1~2~3~4~5~6~", {1, 2, 3, 4, 5}}, {"", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : lists) {
        BioZonePanel panel(1000, 1500, 'M', 1000, 0, 10, 4);
        panel.readSchemeList(c.list);
        EXPECT_EQ(panel.schemeIds, c.ids) << c.list;
    }
    // Plot analyst absent: off too; the version name only with a version.
    auto* older = dynamic_cast<BioZonePanel*>(
        load("9|70|0|0|60|500|1000|1500|1000|M|0|Zones|15|1|1|1|1|4|1|1|0|0|0|0|1|1"));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->plotAnalyst, 0);
    EXPECT_EQ(older->versionName, "");
}

TEST_P(ZoneColumnTexts, APanelWithoutAWellIsNamedAndStillWritten)
{
    struct Case {
        PanelBase* panel;
        const char* message;
        int wellField;
    };
    ChronoPanel chrono(1000, 1500, 'M', 1000, 0, 10);
    LithoStratPanel litho(1000, 1500, 'M', 1000, 0, 10);
    BioZonePanel bio(1000, 1500, 'M', 1000, 0, 10, 4);
    // The well's field moves with the fields before it: the chronostratigraphy has two column
    // flags from field 13, the others four, and the biozones also store igdTypeField. The last
    // message spells BiozonePanel differently from the class, and the comparison is exact.
    for (const Case& c : {Case{&chrono, "WELL_ID = 0 in ChronoPanel", 16},
                          Case{&litho, "WELL_ID = 0 in LithoStratPanel", 18},
                          Case{&bio, "WELL_ID = 0 in BiozonePanel", 19}}) {
        // Cleared for each panel, so that the comparison sees its message alone.
        messages.clear();
        std::string written;
        c.panel->writeAttributes(written);
        EXPECT_EQ(messages.texts(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(PanelFields(written).text(c.wellField), "0");
    }
}

TEST_P(ZoneColumnTexts, ATemplateTakesTheChartsWell)
{
    CH_WELL = 1;
    CH_TDEPTH = 1000;
    CH_BDEPTH = 1500;
    CH_SCALE = 1000;
    auto* chrono = dynamic_cast<ChronoPanel*>(
        load("6|70|0|0|30|500|10|20|500|M|0|Chrono|15|1|1|1|42|0|0|0|0|1|1|3.0|0|0|0|0|0|0", 0));
    ASSERT_NE(chrono, nullptr);
    EXPECT_EQ(chrono->getWell(), 1);
    EXPECT_FLOAT_EQ(chrono->topDepth, 1000.0f);
    EXPECT_EQ(labels(chrono->levelList(1)), (std::vector<std::string>{"Albian", "Aptian"}));
}

VX_ZONE_COLUMN_SUITE(ZoneColumnTexts);

TEST_P(ZoneColumns, AnElevationWellsZonesStandInItsNegatedRange)
{
    // The same stored zones, read as elevations: the panel holds the range
    // negated, and the zones are drawn there.
    Well* well = findWell(wellList, 1, 0);
    ASSERT_NE(well, nullptr);
    // The well is shared through wellList, so the type is set back at the end. The checks in
    // between are EXPECTs, which let the test run on to that line even when one fails.
    well->type = 'O';
    // Negated, the Albian from 1000 to 1100 stands between -1100 and -1000, at the lower end of
    // this range. Without the negation the zones would fall outside it and no label would be
    // drawn.
    ChronoPanel chrono(-1500, -1000, 'M', 1000, 1, 10);
    place(chrono);
    RecordingDisplay d;
    chrono.draw(&d, nullptr);
    const auto texts = d.texts();
    for (const char* text : {"Albian", "Aptian", "Cretaceous"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text << " in " << d.script();
    well->type = 'W';
}
