// Where the chart document puts its panels: columns from the margins, bands
// above and below them, insertion and numbering, and the wells hung on the
// datum line with every correlation line's points rebuilt.
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "tests/chart/LayoutKinds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A panel kind with the options of the band kinds and, for the hanging, the
// page y (without offset) at which its well has each correlation item.
class LayoutPanel : public PanelBase {
public:
    LayoutPanel(int type, float w, float h) : PanelBase(type, 0, 0, w, h, "") {}
    int vertical = 0;
    int plotAtTop = 1;
    int headerAtTop = 1;
    int allowLabels = 0;
    std::map<int, float> items;
    int split = 0;

    int layoutOption(PanelLayoutOption option) const override
    {
        switch (option) {
        case LAYOUT_VERTICAL:
            return vertical;
        case LAYOUT_PLOT_AT_TOP:
            return plotAtTop;
        case LAYOUT_HEADER_AT_TOP:
            return headerAtTop;
        case LAYOUT_LINE_LABELS:
            return allowLabels;
        default:
            return 0;
        }
    }

    // Answers 0 and leaves the span alone when the well lacks the item, which is how a test makes
    // a line break. Otherwise the line runs along the panel's full width at the item's y plus
    // yOffset, so hanging a well carries its points along. The inner edges, 0.5 inside each side,
    // give the extra points of a split well.
    int panelLineSpan(int itemId, char, LineSpan& span, int) override
    {
        auto found = items.find(itemId);
        if (found == items.end())
            return 0;
        span.left = x;
        span.right = x + getWidth();
        span.pageY = found->second + yOffset;
        span.pointStyle = itemId;
        span.split = split;
        span.innerLeft = span.left + 0.5f;
        span.innerRight = span.right - 0.5f;
        return 1;
    }
};

struct Point {
    float x, y;
    int join, label;
    bool operator==(const Point&) const = default;
};

std::vector<Point> points(const Cline* line)
{
    std::vector<Point> out;
    for (std::size_t i = 0; i < line->pointCount(); ++i)
        out.push_back({line->x[i], line->y[i], line->join[i], line->labelHere[i]});
    return out;
}

std::string show(const std::vector<Point>& list)
{
    std::string out;
    for (const Point& p : list)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.join) + "," +
               std::to_string(p.label) + ")";
    return out;
}

class ChartLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The values are taken in the order of the members of saved_: border, left, top, copies.
        // The settings outlive the test, so TearDown puts them back.
        saved_ = {CH_BORDER, CH_LMARGIN, CH_TMARGIN, CH_SPCLINE};
        CH_BORDER = 0;
        CH_LMARGIN = 10.0f;
        CH_TMARGIN = 10.0f;
        CH_SPCLINE = 0;
        registerLayoutKinds();
        clearLines();
    }
    void TearDown() override
    {
        clearLines();
        clearPanelKinds();
        CH_BORDER = saved_.border;
        CH_LMARGIN = saved_.left;
        CH_TMARGIN = saved_.top;
        CH_SPCLINE = saved_.copies;
    }

    LayoutPanel* add(int type, float w, float h)
    {
        auto* panel = new LayoutPanel(type, w, h);
        chart.push(panel);
        return panel;
    }
    Cline* line(int item, char datum)
    {
        auto* l = new Cline;
        l->itemId = item;
        l->datum = datum;
        insertLineAt(l, static_cast<int>(clineList.count()));
        return l;
    }

    PanelList chart;

private:
    struct {
        int border;
        float left, top;
        int copies;
    } saved_{};
};

struct Placement {
    const char* what;
    float x, y, width, height;
};

// The expected placements stand in list order, and panelNumber must equal the index, so arranging
// also has to leave the numbers without gaps from 0.
void expectPlacements(PanelList& chart, const std::vector<Placement>& expected)
{
    std::vector<PanelBase*> panels = chart.panels();
    ASSERT_EQ(panels.size(), expected.size());
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const Placement& e = expected[i];
        EXPECT_FLOAT_EQ(panels[i]->x, e.x) << e.what;
        EXPECT_FLOAT_EQ(panels[i]->y, e.y) << e.what;
        EXPECT_FLOAT_EQ(panels[i]->width, e.width) << e.what;
        EXPECT_FLOAT_EQ(panels[i]->height, e.height) << e.what;
        EXPECT_EQ(panels[i]->panelNumber, static_cast<int>(i)) << e.what;
    }
}

// The border moves the start from 10 to 16. The bands come first, although columns stand before
// and between them in the list: header 16 to 46, chart key to 66, well names to 76, where the
// columns begin. Each band gives up its own width of 5 for that of the three columns, 20 + 30 + 25
// = 75.
TEST_F(ChartLayoutTest, TopBandsStackAboveTheColumnsInsideTheBorder)
{
    CH_BORDER = 1;
    add(6, 20, 100);
    add(PANEL_HEADER, 5, 30);
    add(PANEL_CHART_KEY, 5, 20);
    add(6, 30, 150);
    add(PANEL_WELL_NAME, 5, 10);
    add(6, 25, 120);

    chart.arrangePanels(10.0f, 10.0f);

    expectPlacements(chart, {
                                {"first column", 16, 76, 20, 100},
                                {"header", 16, 16, 75, 30},
                                {"chart key", 16, 46, 75, 20},
                                {"second column", 36, 76, 30, 150},
                                {"well names", 16, 66, 75, 10},
                                {"third column", 66, 76, 25, 120},
                            });
    EXPECT_EQ(chart.isModified(), 1);
}

TEST_F(ChartLayoutTest, BandsAtTheBaseFollowTheLowestColumn)
{
    LayoutPanel* header = add(PANEL_HEADER, 5, 30);
    header->headerAtTop = 0;
    add(6, 20, 100);
    LayoutPanel* verticalKey = add(PANEL_CHART_KEY, 15, 5);
    verticalKey->vertical = 1;
    add(PANEL_WELL_NAME, 5, 10)->plotAtTop = 0;
    add(6, 30, 150);
    LayoutPanel* verticalNames = add(PANEL_WELL_NAME, 12, 8);
    verticalNames->vertical = 1;
    verticalNames->plotAtTop = 0;
    add(PANEL_CHART_KEY, 5, 12)->plotAtTop = 0;
    LayoutPanel* secondKey = add(PANEL_CHART_KEY, 5, 7);
    secondKey->plotAtTop = 0;

    // The taller column ends at 20 + 150 = 170. Below it come the well names to 180, the vertical
    // names, 8 high, to 188, the two keys to 200 and 207, and last the header, though it is first
    // in the list. Vertical bands take a place among the columns, so the common width is 20 + 15 +
    // 30 + 12 = 77.
    chart.arrangePanels(10.0f, 20.0f);

    expectPlacements(chart, {
                                {"header below everything", 10, 207, 77, 30},
                                {"first column", 10, 20, 20, 100},
                                {"vertical key down to the lowest column", 30, 20, 15, 150},
                                {"well names below the columns", 10, 170, 77, 10},
                                {"second column", 45, 20, 30, 150},
                                {"vertical well names below too", 75, 180, 12, 8},
                                {"key below the well names", 10, 188, 77, 12},
                                {"second key below the first", 10, 200, 77, 7},
                            });
}

TEST_F(ChartLayoutTest, WellsHangOnTheDeepestDatumPick)
{
    LayoutPanel* first = add(6, 20, 300);
    first->items = {{1, 120.0f}, {2, 200.0f}};
    LayoutPanel* second = add(6, 20, 300);
    second->items = {{1, 140.0f}};
    add(PANEL_BLANK, 5, 20)->allowLabels = 1;
    LayoutPanel* third = add(6, 20, 300);
    third->items = {{1, 130.0f}, {2, 200.0f}};
    third->split = 1;
    Cline* datum = line(1, 'Y');
    Cline* other = line(2, 'N');

    // The deepest pick, 140, sets the level, and each well moves down by its distance to it: 140 -
    // 120 = 20, then 0 and 10. Hanging on the deepest means that no well here has to move up.
    chart.arrangePanels(10.0f, 10.0f);

    EXPECT_FLOAT_EQ(first->yOffset, 20.0f);
    EXPECT_FLOAT_EQ(second->yOffset, 0.0f);
    EXPECT_FLOAT_EQ(third->yOffset, 10.0f);
    EXPECT_FLOAT_EQ(first->y, 30.0f);
    EXPECT_FLOAT_EQ(datum->datumLevel, 140.0f);
    const std::vector<Point> level = {
        {10, 140, 1, 0}, {30, 140, 1, 0}, {30, 140, 1, 0}, {50, 140, 1, 0},
        {55, 140, 1, 1}, {55.5f, 140, 1, 0}, {74.5f, 140, -1, 0}, {75, 140, 1, 0},
    };
    // The third well is split, so it gives four points, with join -1 at its inner right edge. The
    // blank panel from 50 to 55 gives no point, but the label it allows is marked on the next one,
    // at 55.
    EXPECT_EQ(points(datum), level) << show(points(datum));
    // Other lines follow the shifted wells and break where a well lacks the item.
    const std::vector<Point> shifted = {
        {10, 220, 1, 0}, {30, 220, 1, 0}, {55, 210, 0, 1}, {55.5f, 210, 1, 0}, {74.5f, 210, -1, 0}, {75, 210, 1, 0},
    };
    // The second well lacks item 2, so the line has no points there, and join 0 at 55 parts it
    // from the first well. The picks at 200 become 220 and 210 by the offsets 20 and 10.
    EXPECT_EQ(points(other), shifted) << show(points(other));

    // Without a datum the columns stand unshifted again.
    setLineDatum(datum, 'N');
    chart.hangWellsOnDatum();
    for (PanelBase* panel : chart.panels())
        EXPECT_FLOAT_EQ(panel->yOffset, 0.0f);
    EXPECT_FLOAT_EQ(points(datum)[0].y, 120.0f);
}

TEST_F(ChartLayoutTest, WellsWithoutTheDatumHangOnTheSecondaryOrBreakTheLine)
{
    const std::vector<std::map<int, float>> wells = {
        {{1, 120.0f}}, {{5, 100.0f}}, {{1, 130.0f}}, {}, {{1, 110.0f}},
    };
    std::vector<LayoutPanel*> panels;
    for (const auto& items : wells) {
        panels.push_back(add(6, 20, 300));
        panels.back()->items = items;
    }
    Cline* datum = line(1, 'Y');
    Cline* secondary = line(5, 'S');

    chart.arrangePanels(10.0f, 10.0f);

    // The level is 130. The second well has just the secondary at 100, so it moves by 30 to bring
    // that to the level; the fourth has nothing to hang by and stays at 0.
    const float expectedOffsets[] = {10, 30, 0, 0, 20};
    for (std::size_t i = 0; i < panels.size(); ++i)
        EXPECT_FLOAT_EQ(panels[i]->yOffset, expectedOffsets[i]) << "well " << i;
    const std::vector<Point> level = {
        {10, 130, 1, 0}, {30, 130, 1, 0}, {50, 130, 1, 0}, {70, 130, 1, 0}, {90, 130, 0, 0}, {110, 130, 1, 0},
    };
    // The datum line runs on from 30 to 50 over the well hung on the secondary, with join 1, but
    // the well with neither pick breaks it: join 0 at 90.
    EXPECT_EQ(points(datum), level) << show(points(datum));
    const std::vector<Point> secondaryPoints = {{30, 130, 0, 0}, {50, 130, 1, 0}};
    EXPECT_EQ(points(secondary), secondaryPoints) << show(points(secondary));
}

TEST_F(ChartLayoutTest, InsertingPlacesAfterTheLastSelectedPanelAndRefusesSecondBands)
{
    for (int i = 0; i < 4; ++i)
        add(6, 10.0f + i, 50);
    chart.arrangePanels(10.0f, 10.0f);
    EXPECT_EQ(chart.insertIndex(), 4);
    chart.panels()[1]->selected = 1;
    chart.panels()[2]->selected = 1;
    EXPECT_EQ(chart.insertIndex(), 2);

    std::vector<float> extents;
    ChartExtentsSink previous =
        setChartExtentsSink([&](float w, float h) { extents = {w, h}; });
    auto* inserted = new LayoutPanel(6, 40, 60);
    // The number says after which panel to insert: after index 2, so the new panel itself becomes
    // 3 and the old fourth moves on.
    inserted->panelNumber = chart.insertIndex();
    chart.setModified(0);
    EXPECT_EQ(chart.insertPanel(inserted), 1);

    std::vector<float> widths;
    for (PanelBase* panel : chart.panels())
        widths.push_back(panel->width);
    EXPECT_EQ(widths, (std::vector<float>{10, 11, 12, 40, 13}));
    EXPECT_EQ(inserted->panelNumber, 3);
    EXPECT_FLOAT_EQ(inserted->x, 43.0f);
    EXPECT_EQ(chart.isModified(), 1);
    // 10 + (10 + 11 + 12 + 40 + 13) = 96 across and 10 + 60 = 70 down: the left and top margins
    // count, and nothing is added on the other sides.
    EXPECT_EQ(extents, (std::vector<float>{96.0f, 70.0f}));

    auto* header = new LayoutPanel(PANEL_HEADER, 5, 30);
    EXPECT_EQ(chart.insertPanel(header), 1);
    chart.setModified(0);
    for (int type : {PANEL_HEADER, PANEL_WELL_NAME, PANEL_CHART_KEY}) {
        auto* again = new LayoutPanel(type, 5, 30);
        // A refused panel stays with the caller, who deletes it; an accepted one is left to the
        // chart. Only the header is refused in this loop, as the names and the key are the first
        // of their kinds.
        EXPECT_EQ(chart.insertPanel(again), type == PANEL_HEADER ? 0 : 1) << "type " << type;
        if (type == PANEL_HEADER)
            delete again;
    }
    auto* secondKey = new LayoutPanel(PANEL_CHART_KEY, 5, 30);
    EXPECT_EQ(chart.insertPanel(secondKey), 0);
    delete secondKey;
    EXPECT_EQ(chart.count(), 8);
    // The sink refers to the local extents, so it must not outlast the test.
    setChartExtentsSink(previous);
}

TEST_F(ChartLayoutTest, WellNamesInsertedAtTheTopPushTheChartDown)
{
    add(PANEL_HEADER, 5, 30);
    LayoutPanel* column = add(6, 20, 100);
    chart.arrangePanels(CH_LMARGIN, CH_TMARGIN);
    EXPECT_FLOAT_EQ(column->y, 40.0f);

    auto* names = new LayoutPanel(PANEL_WELL_NAME, 5, 15);
    names->panelNumber = chart.insertIndex();
    // insertPanel() arranges the chart itself: the names take 40 to 55 under the header, and the
    // column gives way by their 15, though their number put them behind it in the list.
    EXPECT_EQ(chart.insertPanel(names), 1);
    EXPECT_FLOAT_EQ(column->y, 55.0f);
    EXPECT_FLOAT_EQ(names->y, 40.0f);
    EXPECT_FLOAT_EQ(names->width, 20.0f);
}

TEST_F(ChartLayoutTest, RenumberingFollowsDisplayOrder)
{
    // The numbers run backwards, 7, 6, 5, so leftovers of the old ones would show.
    for (int i = 0; i < 3; ++i)
        add(6, 10, 10)->panelNumber = 7 - i;
    chart.renumber();
    std::vector<int> numbers;
    for (PanelBase* panel : chart.panels())
        numbers.push_back(panel->panelNumber);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
}

} // namespace
