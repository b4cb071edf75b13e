// The events panel against small wells on a fresh database of either kind:
// what it loads, where its list and graph land on the page, its lines of
// correlation (drawn, picked and edited in memory), and its stored text.
//
// Wells: 1 "Alpha 1" in metres, 2 "Feet 1" in feet, 3 "Ridge 1" an elevation
// well. Standard 1 runs from 0 to 500 CSU. Well 1's line of correlation
// (version 0) runs 2000 m / 900 CSU, 1200 m / 600, 1000 m / 400; version 5
// holds a straight stretch at 400 CSU from 1500 m to 1900 m.
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/CompositeStandard.h"
#include "model/EventDictionary.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/EventsLocEditor.h"
#include "panels/EventsPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/DrawnInk.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"
#include "tests/support/WideTextPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Fig = RecordedFigure;

const zColor topPen(0, 128, 128), topBar(0, 180, 180), basePen(200, 20, 20), basisRed(255, 0, 0),
    locBlue(0, 0, 200), black(0, 0, 0);

class EventsPanelDb : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        // The program-wide dictionary may hold another database's names for these ids.
        while (eventDictionary.pop()) {
        }
        for (const char* sql : rows)
            run(sql);
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
    }
    void TearDown() override
    {
        wellList.deleteWells();
        SchemaTest::TearDown();
    }

    // At x 10 on the page's top, 1 mm a metre below 900 m (1:1000): a graph
    // of 100 mm (0 to 500 CSU at 5 a millimetre) left of an 80 mm list.
    std::unique_ptr<EventsPanel> panel(int wellId, float top = 900.0f, float base = 2600.0f, char units = 'M')
    {
        auto p = std::make_unique<EventsPanel>(top, base, units, 1000.0f, wellId, 0.0f);
        p->x = 10.0f;
        p->standardId = 1;
        p->plotGraph = 1;
        p->csuMinimum = 0.0f;
        p->csuMaximum = 500.0f;
        p->csuPerMm = 5.0f;
        p->setEventColumnWidth(80.0f);
        p->setWell(wellId);
        return p;
    }

    static std::vector<Fig> linesOf(const RecordingDisplay& d, zColor colour)
    {
        std::vector<Fig> out;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.pen.color() == colour)
                out.push_back(f);
        return out;
    }
    static bool near(int a, int b) { return std::abs(a - b) <= 1; }
    static bool hasLine(const std::vector<Fig>& lines, int x1, int y1, int x2, int y2)
    {
        for (const Fig& f : lines)
            if (near(f.points[0].x, x1) && near(f.points[0].y, y1) && near(f.points[1].x, x2) &&
                near(f.points[1].y, y2))
                return true;
        return false;
    }
    static const Fig* textFig(const RecordingDisplay& d, const std::string& text)
    {
        for (const Fig& f : d.figures())
            if (f.kind == Fig::Text && f.text == text)
                return &f;
        return nullptr;
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'F1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('F1', 'Feet 1', 'W', 'F', 1), ('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(100, 1, 950, 950, 'CU'), (101, 1, 1000, 1000, 'CU'), (102, 1, 1100, 1100, 'SC'), "
        "(103, 1, 1200, 1200, 'CU'), (104, 1, 2500.3, 2500.3, 'CO'), (105, 1, 3000, 3000, 'CU'), "
        "(201, 2, 1000, 1000, 'CU'), (301, 3, 1200, 1200, 'CU')",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Default Version'), (5, 'Review 2024')",
        "INSERT INTO EVENTDIC (ev_id, ev_type, name) VALUES (11, 'R', 'Alpha'), (12, 'R', 'Beta'), "
        "(13, 'S', 'Gamma ash'), (14, 'R', 'Delta'), (15, 'R', 'Epsilon')",
        // Well 1: a top, a base and a single event with a qualifier, a top
        // 2500.3 m deep at the standard's minimum, one below the panel; one
        // top in version 5.
        "INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type, qualifier) VALUES "
        "(1, 0, 11, 101, 'F', ''), (1, 0, 12, 103, 'L', ''), (1, 0, 13, 102, 'S', 'cf.'), "
        "(1, 0, 14, 104, 'F', ''), (1, 0, 15, 105, 'F', ''), (1, 5, 11, 103, 'F', ''), "
        "(2, 0, 11, 201, 'F', ''), (3, 0, 11, 301, 'F', '')",
        "INSERT INTO CMPSTD (std_id, name, minage, maxage, topcsu, basecsu, units) VALUES "
        "(1, 'Basin Standard', 0, 500, 0, 500, 'CSU'), (2, 'Wide Standard', 0, 300, 0, 300, 'CSU')",
        "INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (1, 11, 'F', 100), (1, 12, 'L', 250.7), "
        "(1, 13, 'S', 300), (1, 14, 'F', 0), (1, 99, 'F', 400.29)",
        "INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 1, 0, 0, 200, 0.5)",
        "INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 2000, 900, 0), "
        "(1, 0, 1200, 600, 0), (1, 0, 1000, 400, 0), (1, 5, 1500, 400, 0), (1, 5, 1900, 400, 0)",
    };

    ChartSettingsGuard settings;
};

std::vector<std::string> labelTexts(const EventsPanel& p)
{
    std::vector<std::string> out;
    for (const EventLabel& l : p.labels())
        out.push_back(l.text);
    return out;
}


} // namespace

TEST_P(EventsPanelDb, ListsTheVersionsEventsBesideTheirDepths)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // The event 3000 m deep lies below the panel.
    EXPECT_EQ(labelTexts(*p), (std::vector<std::string>{"\\Top of Alpha", "\\cf. Gamma ash", "\\Base of Beta",
                                                        "\\Top of Delta"}));
    // Depth texts with the decimals of their sample type; beyond 2048 m too.
    for (const char* text : {"1000", "1100.0", "1200", "2500.30"})
        EXPECT_NE(textFig(d, text), nullptr) << text << "\n" << d.script();
    // A top's marker points left at its depth (1000 m: 171.5 mm) and its
    // label hangs below; a base's label sits above.
    const auto markers = d.figuresOf(Fig::Polygon);
    ASSERT_EQ(markers.size(), 4u);
    EXPECT_TRUE(near(markers[0].points[0].y, 1717)) << d.script();
    EXPECT_GE(textFig(d, "Top of Alpha")->points[0].y, 1715);
    EXPECT_LT(textFig(d, "Base of Beta")->points[0].y, 3715);
    // Highlighted names are red where the graph explains it.
    EXPECT_EQ(textFig(d, "Top of Alpha")->textColor, basisRed);

    // Another version's events stay with the well beside these.
    auto review = panel(1);
    review->versionId = 5;
    review->reload();
    RecordingDisplay r;
    review->draw(&r, nullptr);
    EXPECT_EQ(labelTexts(*review), std::vector<std::string>{"\\Top of Alpha"});
    p->setDepthRange(900.0f, 2600.0f, 1000.0f, 'M');
    RecordingDisplay again;
    p->draw(&again, nullptr);
    EXPECT_EQ(labelTexts(*p).size(), 4u);

    // List only: no graph, no red.
    p->plotGraph = 0;
    p->setEventColumnWidth(80.0f);
    EXPECT_FLOAT_EQ(p->getWidth(), 80.0f);
    RecordingDisplay plain;
    p->draw(&plain, nullptr);
    EXPECT_EQ(textFig(plain, "Top of Alpha")->textColor, black);
    // The list starts at x; markers stand past the depth column, which is
    // as wide as " 2600.00" (the core's two decimals: 8 characters of 1.2 mm) and 1 mm.
    EXPECT_FLOAT_EQ(p->depthColumnWidth(), 10.6f);
    EXPECT_TRUE(near(plain.figuresOf(Fig::Polygon)[0].points[0].x, 211)) << plain.script();
}

TEST_P(EventsPanelDb, GraphPlotsEachKindAgainstTheStandard)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // Top of Alpha (100 CSU, 1000 m): a plus at x 90 mm, its bar up to the
    // sample above (950 m). Top of Delta sits at the standard's minimum and
    // is not plotted.
    const auto tops = linesOf(d, topPen);
    ASSERT_EQ(tops.size(), 2u) << d.script();
    EXPECT_TRUE(hasLine(tops, 900, 1705, 900, 1725));
    EXPECT_TRUE(hasLine(tops, 890, 1715, 910, 1715));
    const auto bars = linesOf(d, topBar);
    EXPECT_TRUE(hasLine(bars, 900, 1705, 900, 1215)) << d.script();
    EXPECT_TRUE(hasLine(bars, 905, 1215, 895, 1215));
    // Base of Beta (250.7 CSU, 1200 m): a circle, its bar down to 2500.3 m.
    const auto circles = d.figuresOf(Fig::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].pen.color(), basePen);
    EXPECT_TRUE(near(circles[0].points[0].x, 588) && near(circles[0].points[0].y, 3705)) << d.script();
    EXPECT_TRUE(hasLine(linesOf(d, basisRed), 598, 3725, 598, 16718)) << d.script();
    // The ash (300 CSU, 1100 m): a square and its qualifier.
    EXPECT_TRUE(hasLine(linesOf(d, black), 490, 2705, 510, 2705)) << d.script();
    EXPECT_NE(textFig(d, "cf."), nullptr);
    // Every standard event in range is named along the top, the minimum's
    // too; those of the well in red, the others black.
    EXPECT_EQ(textFig(d, "0 Top of Delta")->textColor, basisRed);
    ASSERT_NE(textFig(d, "400.29 Top of "), nullptr) << d.script();
    EXPECT_EQ(textFig(d, "400.29 Top of ")->textColor, black);
    EXPECT_NE(textFig(d, "Composite Standard : Basin Standard"), nullptr);

    // The ash 0.7 CSU inside the graph's right edge: its qualifier stays in
    // the graph, left of its square, clear of the depths beside it.
    p->csuMinimum = 299.3f;
    p->setEventColumnWidth(80.0f);
    RecordingDisplay edge;
    p->draw(&edge, nullptr);
    const Fig* qualifier = textFig(edge, "cf.");
    ASSERT_NE(qualifier, nullptr);
    const zRect box = recordedTextBox(*qualifier);
    EXPECT_LE(box.right, int(std::lround((p->x + p->graphWidth()) * 10.0f))) << edge.script();
    EXPECT_LE(box.right, 10 * (10 + 40) - 10) << "left of the square";
    for (const Fig& f : edge.figures())
        if (f.kind == Fig::Text && &f != qualifier) {
            EXPECT_FALSE(boxesOverlap(box, recordedTextBox(f))) << f.text;
        }
    p->csuMinimum = 0.0f;

    // Graph only: the panel is the graph, no list.
    p->plotList = 0;
    p->setEventColumnWidth(80.0f);
    EXPECT_FLOAT_EQ(p->getWidth(), 100.0f);
    RecordingDisplay graph;
    p->draw(&graph, nullptr);
    EXPECT_TRUE(graph.figuresOf(Fig::Polygon).empty());
}

TEST_P(EventsPanelDb, HeaderTextsStandClearOfEachOther)
{
    // 48 standard events 0.7 CSU apart (about 0.14 mm on a graph of 5 CSU a
    // millimetre), one with a name longer than the header is high.
    run("INSERT INTO CMPSTD (std_id, name, minage, maxage, topcsu, basecsu, units) VALUES "
        "(3, 'Crowded', 0, 500, 0, 500, 'CSU')");
    for (int i = 0; i < 48; ++i) {
        const std::string id = std::to_string(300 + i);
        const std::string name = i == 47 ? "Globorotalia (Globoconella) miotumida explicata longissima var. 2"
                                         : "Taxon " + id + std::string(std::size_t(i % 7), 'a');
        run("INSERT INTO EVENTDIC (ev_id, ev_type, name) VALUES (" + id + ", 'R', '" + name + "')");
        const std::string csu = std::to_string(1000 + 7 * i) + " / 10.0";
        run("INSERT INTO CMPSTDEV (std_id, ev_id, ev_type, csu) VALUES (3, " + id + ", '" + (i % 2 ? "L" : "F") +
            "', " + csu + ")");
    }

    const struct {
        int well;
        char units;
        float scale;
    } cases[] = {{1, 'M', 5000.0f}, {1, 'M', 10000.0f}, {2, 'F', 5000.0f}, {2, 'F', 10000.0f}};
    for (const auto& c : cases) {
        const std::string where = "well " + std::to_string(c.well) + " at 1:" + std::to_string(int(c.scale));
        auto p = panel(c.well, 900.0f, 2600.0f, c.units);
        p->standardId = 3;
        p->setScale(c.scale);
        RecordingDisplay d;
        p->draw(&d, nullptr);
        const int graphLeft = int(std::lround(p->x * 10.0f)), graphRight = graphLeft + 1000;
        const int foot = int(std::lround((p->y + p->headerHeight) * 10.0f));
        std::vector<Fig> header;
        int names = 0;
        for (const Fig& f : d.figuresOf(Fig::Text)) {
            if (recordedTextBox(f).top >= foot)
                continue;
            header.push_back(f);
            if (f.text.rfind("1", 0) == 0 && f.font.escapement == 900) {
                ++names;
                EXPECT_GE(recordedTextBox(f).left, graphLeft) << where << " " << f.text;
                EXPECT_LE(recordedTextBox(f).right, graphRight) << where << " " << f.text;
            }
        }
        EXPECT_EQ(names, 48) << where;
        EXPECT_NE(textFig(d, "Units : CSU"), nullptr) << where;
        for (std::size_t i = 0; i < header.size(); ++i)
            for (std::size_t j = i + 1; j < header.size(); ++j)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(header[i]), recordedTextBox(header[j])))
                    << where << ": '" << header[i].text << "' and '" << header[j].text << "'";
        // They do not fit at the panel's font size: all are written smaller.
        EXPECT_LT(p->standardNameSize(), p->fontSize) << where;
        EXPECT_GT(p->standardNameSize(), 0.5f) << where;
    }
    // Names that fit keep the panel's font size.
    auto few = panel(1);
    RecordingDisplay d;
    few->draw(&d, nullptr);
    EXPECT_FLOAT_EQ(few->standardNameSize(), few->fontSize);
}

TEST_P(EventsPanelDb, EndlessRangesAndScalesOfZeroDrawInBoundedTime)
{
    // A range of ±1e20 m: the dashed lines are cut to the page first.
    auto wide = panel(1, -1.0e20f, 1.0e20f);
    RecordingDisplay d;
    d.limitFigures(200000);
    EXPECT_NO_THROW(wide->draw(&d, nullptr));
    EXPECT_NE(textFig(d, "Composite Standard : Basin Standard"), nullptr);

    auto p = panel(1);
    p->setScale(0.0f);
    EXPECT_EQ(p->scale, 1000.0f);
    p->setDepthRange(900.0f, 2600.0f, -1.0f, 'M');
    EXPECT_EQ(p->scale, 1000.0f);
    p->scale = 0.0f;
    RecordingDisplay zero;
    zero.limitFigures(200000);
    EXPECT_NO_THROW(p->draw(&zero, nullptr));
}

TEST_P(EventsPanelDb, LineOfCorrelationIsCutAtTheGraphsEdges)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // 1000 m / 400 CSU to 1200 m / 600 CSU leaves the graph at its left edge
    // (500 CSU, 1100 m); 1200 m to 2000 m lies wholly left of it.
    const auto lines = linesOf(d, locBlue);
    ASSERT_EQ(lines.size(), 1u) << d.script();
    EXPECT_TRUE(hasLine(lines, 100, 2715, 300, 1715)) << d.script();
    // Another version's segments are not this panel's.
    p->plotLocs = 0;
    RecordingDisplay none;
    p->draw(&none, nullptr);
    EXPECT_TRUE(linesOf(none, locBlue).empty());
}

TEST_P(EventsPanelDb, HitTestPicksTheFirstSegmentNearTheClick)
{
    auto p = panel(1);
    p->csuMaximum = 1000.0f;   // 10 + (1000 - csu) / 5 mm across
    struct Case {
        const char* what;
        float depth, csu;
        int picked;   // index in the well's list, -1 none
        LocHandle middle;
    } cases[] = {
        {"on the middle of 1000-1200 m", 1100.0f, 500.0f, 1, {109, 270, 111, 272}},
        {"at the node two segments share", 1200.0f, 600.0f, 0, {59, 770, 61, 772}},
        {"2.9 mm beside the straight stretch", 1700.0f, 385.5f, 2, {129, 870, 131, 872}},
        // 3.02 mm, and below the whole-number box.
        {"just outside its box", 1700.0f, 384.9f, -1, {}},
        {"far from every segment", 1500.0f, 100.0f, -1, {}},
    };
    Well* well = findWell(wellList, 1, 0);
    ASSERT_EQ(well->locs.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocHandle a{1, 1, 1, 1}, b{1, 1, 1, 1}, e{1, 1, 1, 1};
        EXPECT_EQ(p->hitTest(c.depth, c.csu, a, b, e), c.picked >= 0);
        for (std::size_t i = 0; i < well->locs.size(); ++i)
            EXPECT_EQ(well->locs[i]->selected, int(i) == c.picked) << i;
        EXPECT_EQ(std::vector<int>({b.left, b.top, b.right, b.bottom}),
                  std::vector<int>({c.middle.left, c.middle.top, c.middle.right, c.middle.bottom}));
        EXPECT_EQ(p->firstSelectedSegment(), c.picked >= 0 ? well->locs[c.picked].get() : nullptr);
    }
    EXPECT_FLOAT_EQ(p->xToCsu(110.0f), 500.0f);
    p->plotGraph = 0;
    EXPECT_FLOAT_EQ(p->xToCsu(110.0f), 0.0f);
}

TEST_P(EventsPanelDb, LineEditsStayInMemoryAndAreNotSaved)
{
    auto p = panel(1);
    Well* well = findWell(wellList, 1, 0);
    // Nothing selected: nothing deleted, nothing to save.
    p->deleteSelectedSegment();
    EXPECT_EQ(well->locs.size(), 3u);
    EXPECT_EQ(p->isModified(), 0);

    LocHandle a, b, e;
    ASSERT_TRUE(p->hitTest(1100.0f, 500.0f, a, b, e));
    p->deleteSelectedSegment();
    ASSERT_EQ(well->locs.size(), 2u);
    EXPECT_FLOAT_EQ(well->locs[0]->depth2, 1200.0f);
    EXPECT_FLOAT_EQ(well->locs[1]->depth2, 1500.0f);
    EXPECT_EQ(p->isModified(), 1);
    // Saving is refused with the well's word and the edits stay.
    EXPECT_FALSE(p->saveEdits());
    EXPECT_EQ(shownTexts(),
              std::vector<std::string>{"Sorry - currently not implemented here: use Depth/Age chart in Kerrowin to edit LOC."});
    EXPECT_EQ(p->isModified(), 1);
    EXPECT_EQ(well->locs.size(), 2u);
    EXPECT_FALSE(p->keepsEdits());
    // Binding the well again reads the line back from the database.
    p->reload();
    EXPECT_EQ(well->locs.size(), 3u);
    EXPECT_EQ(p->isModified(), 0);

    // Without its well a segment is refused and reported.
    EventsPanel orphan(900.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
    EXPECT_FALSE(orphan.addLOCPoint(std::make_unique<LOC>()));
    EXPECT_EQ(shownTexts().back(), "Attempt to add LOC to non-existant well");
    EXPECT_EQ(orphan.isModified(), 0);
    EXPECT_FALSE(orphan.hitTest(1100.0f, 500.0f, a, b, e));
}

TEST_P(EventsPanelDb, CorrelationLinesOfAnEventBreakAcrossTheList)
{
    auto p = panel(1);
    Well* well = findWell(wellList, 1, 0);
    ClinePoint request;
    request.itemId = 11;
    request.interpId = 0;
    request.kind = 'F';
    well->locateCorrelationItem(request);
    LineSpan span;
    ASSERT_EQ(p->panelLineSpan(11, 'F', span, 0), 1);
    EXPECT_FLOAT_EQ(span.pageY, 171.5f);
    EXPECT_FLOAT_EQ(span.left, 10.0f);
    EXPECT_FLOAT_EQ(span.right, 190.0f);
    // Across the graph, then not through the names of the list.
    EXPECT_EQ(span.split, 1);
    EXPECT_FLOAT_EQ(span.innerLeft, 111.5f);
    EXPECT_FLOAT_EQ(span.innerRight, 187.0f);
    // Without the list the line ends at the panel's right edge.
    p->plotList = 0;
    p->setEventColumnWidth(80.0f);
    ASSERT_EQ(p->panelLineSpan(11, 'F', span, 0), 1);
    EXPECT_FLOAT_EQ(span.innerLeft, 110.0f);
    EXPECT_FLOAT_EQ(span.innerRight, 110.0f);
}

TEST_P(EventsPanelDb, FeetAndElevationWells)
{
    {
        // 1000 m is 3280.84 ft: 85.6 mm below a top of 3000 ft at 1:1000.
        auto p = panel(2, 3000.0f, 3500.0f, 'F');
        RecordingDisplay d;
        p->draw(&d, nullptr);
        ASSERT_EQ(d.figuresOf(Fig::Polygon).size(), 1u) << d.script();
        EXPECT_TRUE(near(d.figuresOf(Fig::Polygon)[0].points[0].y, 1573)) << d.script();
        EXPECT_NE(textFig(d, "3281"), nullptr) << d.script();
    }
    {
        // An elevation well holds elevations; its panels hold them negated, and show them as stored.
        auto p = panel(3, -1300.0f, -1100.0f);
        RecordingDisplay d;
        p->draw(&d, nullptr);
        ASSERT_EQ(d.figuresOf(Fig::Polygon).size(), 1u);
        EXPECT_TRUE(near(d.figuresOf(Fig::Polygon)[0].points[0].y, 1717)) << d.script();
        EXPECT_NE(textFig(d, "1200"), nullptr) << d.script();
    }
}

// At 1:10000 events 1.5 m and 10 m apart stand 0.15 mm and 1 mm apart: their
// depths, 2 mm high, are written apart, each tick slanting from its event to
// its depth; a top and a base in one sample write their depth once.
TEST_P(EventsPanelDb, DepthsOfNearEventsAreWrittenApartEachOnce)
{
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(500, 1, 1150, 1150, 'CU'), (501, 1, 1151.5, 1151.5, 'SC'), (502, 1, 1160, 1160, 'CU'), "
        "(503, 1, 1170, 1170, 'CU'), (510, 2, 1150, 1150, 'CU'), (511, 2, 1151.5, 1151.5, 'SC'), "
        "(512, 2, 1160, 1160, 'CU'), (513, 2, 1170, 1170, 'CU'), (520, 3, 1150, 1150, 'CU'), "
        "(521, 3, 1151.5, 1151.5, 'SC'), (522, 3, 1160, 1160, 'CU'), (523, 3, 1170, 1170, 'CU')");
    for (int well : {1, 2, 3}) {
        const std::string w = std::to_string(well), s = std::to_string(490 + 10 * well);
        run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (" + w + ", 8, 11, " + s +
            ", 'F'), (" + w + ", 8, 12, " + s + " + 1, 'F'), (" + w + ", 8, 14, " + s + " + 2, 'L'), (" + w +
            ", 8, 15, " + s + " + 3, 'F'), (" + w + ", 8, 12, " + s + " + 3, 'L')");
    }
    struct Case {
        const char* name;
        int well;
        float top, base;   // the panel's range in its unit
        char units;
        float below;       // metres of the first event below the panel's top
        std::vector<std::string> depths;
    };
    const Case cases[] = {
        {"metres", 1, 1100.0f, 1300.0f, 'M', 50.0f, {"1150", "1151.5", "1160", "1170"}},
        {"feet", 2, 3608.9f, 4265.1f, 'F', 50.0f, {"3773", "3777.9", "3806", "3839"}},
        {"elevations", 3, -1300.0f, -1100.0f, 'M', 130.0f, {"1170", "1160", "1151.5", "1150"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panel(c.well, c.top, c.base, c.units);
        p->versionId = 8;
        p->plotGraph = 0;
        p->fontSize = 2.0f;
        p->setEventColumnWidth(45.0f);
        p->setDepthRange(c.top, c.base, 10000.0f, c.units);
        p->reload();
        RecordingDisplay d;
        p->draw(&d, nullptr);
        std::vector<Fig> written;
        for (const std::string& depth : c.depths) {
            int times = 0;
            for (const Fig& f : d.figuresOf(Fig::Text))
                if (f.text == depth) {
                    ++times;
                    written.push_back(f);
                }
            EXPECT_EQ(times, 1) << depth << "\n" << d.script();
        }
        ASSERT_EQ(written.size(), c.depths.size());
        for (std::size_t i = 0; i + 1 < written.size(); ++i) {
            EXPECT_FALSE(boxesOverlap(recordedTextBox(written[i]), recordedTextBox(written[i + 1])))
                << written[i].text << " over " << written[i + 1].text;
            EXPECT_LT(written[i].points[0].y, written[i + 1].points[0].y) << "in depth order";
        }
        // The first event, 50 m below the top at 1:10000 (5 mm below the depth
        // origin at 71.5 mm): the tick runs from it to the middle of its depth.
        const int eventY = int(std::lround(10.0f * (71.5f + c.below / 10.0f)));
        EXPECT_TRUE(hasLine(linesOf(d, black), 100, eventY, 110, written.front().points[0].y + 10)) << d.script();
    }
}

// Forty events half a metre apart at 1:1000 write 2.64 mm high depths over
// 20 mm: the 150 mm column has the 103 mm they need, and no depth is
// written over another, however long the spreading takes to settle.
TEST_P(EventsPanelDb, ACrowdOfNearEventsWritesItsDepthsApartWhereTheColumnHasRoom)
{
    for (int i = 0; i < 40; ++i) {
        const std::string id = std::to_string(1000 + i);
        const std::string depth = std::to_string(1150 + i / 2) + (i % 2 ? ".5" : "");
        run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (" + id + ", 1, " +
            depth + ", " + depth + ", 'CU')");
        run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (1, 7, 11, " + id + ", 'F')");
    }
    auto p = panel(1, 1100.0f, 1250.0f);
    p->versionId = 7;
    p->plotGraph = 0;
    p->fontSize = 2.4f;
    p->reload();
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // Cuttings write whole metres: 1150, 1151 (1150.5), 1151, ...
    std::vector<Fig> written;
    for (const Fig& f : d.figuresOf(Fig::Text))
        if (!f.text.empty() && f.text.find_first_not_of("0123456789") == std::string::npos)
            written.push_back(f);
    ASSERT_EQ(written.size(), 40u) << d.script();
    const int columnTop = 715, columnBottom = columnTop + 1500;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const zRect box = recordedTextBox(written[i]);
        EXPECT_GE(box.top, columnTop - 20) << written[i].text;
        EXPECT_LE(box.bottom, columnBottom + 20) << written[i].text;
        if (i + 1 < written.size()) {
            EXPECT_FALSE(boxesOverlap(box, recordedTextBox(written[i + 1])))
                << written[i].text << " over " << written[i + 1].text;
            EXPECT_LT(written[i].points[0].y, written[i + 1].points[0].y) << "in depth order";
        }
    }
    // Their names, 2.4 mm high each, stand apart as well.
    std::vector<Fig> names;
    for (const Fig& f : d.figuresOf(Fig::Text))
        if (f.font.height == 24 && f.text.find_first_of("0123456789") == std::string::npos)
            names.push_back(f);
    ASSERT_EQ(names.size(), 40u) << d.script();
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(boxesOverlap(recordedTextBox(names[i]), recordedTextBox(names[j])))
                << names[i].text << " at " << names[i].points[0].y << " over " << names[j].points[0].y;
}

// Forty events half a metre apart below 2000 m, tops, bases and others in
// turn, in a column with room for them all: their names and depths are
// spread as one, so that each name stands nearer its own depth than any
// other, a leader runs from its event to it and a tick to its depth; in
// metres, in feet and on an elevation well.
TEST_P(EventsPanelDb, EachNameStandsNearerItsOwnDepthThanAnyOther)
{
    const int count = 40;
    for (int k = 0; k < count; ++k) {
        const std::string depth = std::to_string(2000 + k / 2) + (k % 2 ? ".5" : ".0");
        const std::string ev = std::to_string(200 + k), kind(1, "FLS"[k % 3]);
        run("INSERT INTO EVENTDIC (ev_id, ev_type, name) VALUES (" + ev + ", 'R', 'Neogloboquadrina zélandica " +
            std::to_string(k) + "')");
        for (int well : {1, 2, 3}) {
            const std::string id = std::to_string(well * 1000 + k), w = std::to_string(well);
            run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (" + id + ", " + w + ", " +
                depth + ", " + depth + ", 'SC')");
            run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (" + w + ", 9, " + ev + ", " +
                id + ", '" + kind + "')");
        }
    }
    struct Case {
        const char* name;
        int well;
        float top, base;   // the panel's range in its unit: 200 mm at 1:1000
        char units;
        std::function<double(int)> depthOf;        // the depth event k shows
        std::function<int(int)> yOf;               // its event's page y, logical units
    };
    auto metres = [](int k) { return 2000.0 + 0.5 * k; };
    const Case cases[] = {
        {"metres", 1, 1950.0f, 2150.0f, 'M', metres,
         [&](int k) { return int(std::lround(715.0 + (metres(k) - 1950.0) * 10.0)); }},
        {"feet", 2, 6397.6f, 7053.8f, 'F', [&](int k) { return metres(k) / 0.3048; },
         [&](int k) { return int(std::lround(715.0 + (metres(k) - 6397.6 * 0.3048) * 10.0)); }},
        {"elevations", 3, -2150.0f, -1950.0f, 'M', metres,
         [&](int k) { return int(std::lround(715.0 + (2150.0 - metres(k)) * 10.0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panel(c.well, c.top, c.base, c.units);
        p->versionId = 9;
        p->plotGraph = 0;
        p->setEventColumnWidth(80.0f);
        p->reload();
        RecordingDisplay d;
        p->draw(&d, nullptr);
        ASSERT_EQ(p->labels().size(), std::size_t(count));
        std::map<int, Fig> names;
        std::vector<Fig> depths;
        const std::string prefix = "zélandica ";
        for (const Fig& f : d.figuresOf(Fig::Text)) {
            const std::size_t at = f.text.find(prefix);
            if (at != std::string::npos)
                names.emplace(std::stoi(f.text.substr(at + prefix.size())), f);
            else if (f.text.find_first_not_of("0123456789.") == std::string::npos)
                depths.push_back(f);
        }
        ASSERT_EQ(names.size(), std::size_t(count)) << d.script();
        ASSERT_EQ(depths.size(), std::size_t(count)) << d.script();
        auto middle = [](const Fig& f) {
            const zRect box = recordedTextBox(f);
            return (box.top + box.bottom) / 2;
        };
        const std::vector<Fig> lines = d.figuresOf(Fig::Line);
        int moved = 0;
        for (const auto& [k, name] : names) {
            SCOPED_TRACE(name.text);
            // Its own depth, written with one decimal.
            const double own = c.depthOf(k);
            const Fig* nearest = nullptr;
            int ownDistance = -1, otherDistance = 1 << 30;
            for (const Fig& depth : depths) {
                const int distance = std::abs(middle(depth) - middle(name));
                double shown = 0.0;
                std::from_chars(depth.text.data(), depth.text.data() + depth.text.size(), shown);
                if (std::fabs(shown - own) <= 0.051 && ownDistance < 0) {
                    ownDistance = distance;
                    nearest = &depth;
                } else {
                    otherDistance = std::min(otherDistance, distance);
                }
            }
            ASSERT_NE(nearest, nullptr) << own << "\n" << d.script();
            EXPECT_LT(ownDistance, otherDistance) << "its depth " << own;
            const zRect box = recordedTextBox(name);
            const int event = c.yOf(k);
            moved += std::abs(box.top - event) > 50;
            // The leader from the stub beside its event ends at the bar beside the name.
            const bool led = std::any_of(lines.begin(), lines.end(), [&](const Fig& l) {
                return near(l.points[0].x, box.left - 25) && std::abs(l.points[0].y - event) <= 3 &&
                       near(l.points[1].x, box.left - 5) && l.points[1].y >= box.top && l.points[1].y <= box.bottom;
            });
            EXPECT_TRUE(led) << "no leader from y " << event;
            // And the tick from its event to the middle of its depth.
            const zRect depthBox = recordedTextBox(*nearest);
            const bool ticked = std::any_of(lines.begin(), lines.end(), [&](const Fig& l) {
                return near(l.points[0].x, depthBox.left - 15) && std::abs(l.points[0].y - event) <= 1 &&
                       near(l.points[1].x, depthBox.left - 5) && near(l.points[1].y, middle(*nearest));
            });
            EXPECT_TRUE(ticked) << "no tick from y " << event;
        }
        EXPECT_GT(moved, count / 2) << "the crowd is spread";
        if (std::getenv("VX_RENDER_DIR")) {
            auto image = pictureDisplay(int(p->width * 10.0f) + 200, int(p->height * 10.0f) + 20);
            p->draw(image.get(), nullptr);
            keepPicture(*image, std::string("events-crowd-") + c.name + "-" + TestDatabase::kindName(GetParam()));
        }
        for (std::size_t i = 0; i < depths.size(); ++i)
            for (std::size_t j = i + 1; j < depths.size(); ++j)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(depths[i]), recordedTextBox(depths[j])))
                    << depths[i].text << " over " << depths[j].text;
        for (auto i = names.begin(); i != names.end(); ++i)
            for (auto j = std::next(i); j != names.end(); ++j)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(i->second), recordedTextBox(j->second)))
                    << i->second.text << " over " << j->second.text;
    }
}

// The list is laid out for the display it is drawn on: two names that share
// a line on the screen are wrapped on a printer whose text runs a quarter
// wider, as a panel drawn only there wraps them; and the panel's ink on each
// display holds every text it writes there, a name wider than the column
// that runs on past the panel too.
TEST_P(EventsPanelDb, TheListIsLaidOutForTheDisplayItIsDrawnOn)
{
    run("INSERT INTO EVENTDIC (ev_id, ev_type, name) VALUES (16, 'R', 'Rugoglobigerina septentrionalis')");
    run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type, qualifier) VALUES "
        "(1, 0, 15, 101, 'F', ''), (1, 0, 16, 100, 'F', '')");
    // 37 mm for the names: "Top of Alpha, Top of Epsilon" takes 33.6 mm on
    // the screen, 42 mm on the printer.
    auto listOf = [&] {
        auto p = panel(1);
        p->highlightInStandard = 0;
        p->setEventColumnWidth(55.6f);
        return p;
    };
    auto p = listOf();
    RecordingDisplay screen;
    WideTextPage printer, alone;
    auto expectInk = [&](RecordingDisplay& d) {
        float left = 0, top = 0, right = 0, bottom = 0;
        p->inkBounds(&d, left, top, right, bottom);
        EXPECT_GT(right, p->x + p->getWidth() + 5.0f) << "the long name runs on past the panel";
        for (const Fig& t : d.figuresOf(Fig::Text)) {
            const zRect box = figureBox(t);
            EXPECT_TRUE(box.left >= int(left * 10) && box.right <= int(right * 10) + 1 && box.top >= int(top * 10) &&
                        box.bottom <= int(bottom * 10) + 1)
                << "'" << t.text << "' past the panel's ink";
        }
    };
    p->draw(&screen, nullptr);
    expectInk(screen);
    EXPECT_NE(textFig(screen, "Top of Alpha, Top of Epsilon"), nullptr) << screen.script();
    p->draw(&printer, nullptr);
    expectInk(printer);
    listOf()->draw(&alone, nullptr);
    EXPECT_EQ(printer.texts(), alone.texts());
    EXPECT_NE(textFig(printer, "Top of Epsilon"), nullptr) << printer.script();
    EXPECT_EQ(textFig(printer, "Top of Alpha, Top of Epsilon"), nullptr);
}

TEST_P(EventsPanelDb, EveryLabelIsDrawnHoweverMany)
{
    for (int i = 0; i < 70; ++i) {
        const std::string id = std::to_string(1000 + i), depth = std::to_string(3100 + 10 * i);
        run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (" + id + ", 1, " + depth +
            ", " + depth + ", 'CU')");
        run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (1, 7, 11, " + id + ", 'F')");
    }
    auto p = panel(1, 3000.0f, 4000.0f);
    p->versionId = 7;
    p->reload();
    RecordingDisplay d;
    p->draw(&d, nullptr);
    EXPECT_EQ(p->labels().size(), 70u);
    EXPECT_EQ(d.figuresOf(Fig::Polygon).size(), 70u);
}

// An elevation well lists its events by elevation, from the deepest up: each
// label still stands beside its event, the highest at the top of the list.
TEST_P(EventsPanelDb, AnElevationWellsLabelsStandBesideTheirEvents)
{
    // Elevations 1290 m down to 1110 m, 45 mm apart at 1:1000: no label needs to move.
    const std::vector<int> elevations{1290, 1245, 1200, 1155, 1110};
    for (std::size_t i = 0; i < elevations.size(); ++i) {
        const std::string id = std::to_string(3000 + i), elevation = std::to_string(elevations[i]);
        run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (" + id + ", 3, " +
            elevation + ", " + elevation + ", 'CU')");
        run("INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (3, 7, " +
            std::to_string(11 + i) + ", " + id + ", 'F')");
    }
    auto p = panel(3, -1300.0f, -1100.0f);
    p->versionId = 7;
    p->reload();
    RecordingDisplay d;
    p->draw(&d, nullptr);
    ASSERT_EQ(p->labels().size(), elevations.size());
    for (std::size_t i = 0; i < elevations.size(); ++i) {
        const EventLabel& label = p->labels()[i];
        SCOPED_TRACE(label.text);
        EXPECT_FLOAT_EQ(label.depth, -static_cast<float>(elevations[i]));
        // A top's label hangs from its event, 1 mm a metre below the panel's top.
        EXPECT_NEAR(label.y, label.depth + 1300.0f, 0.05f);
    }
}

TEST_P(EventsPanelDb, AFailingEventsQueryIsReportedAndTheListStaysEmpty)
{
    run("DROP TABLE EVENTS");
    auto p = panel(1);
    EXPECT_FALSE(fatalDbError);
    ASSERT_FALSE(shownTexts().empty());
    EXPECT_NE(shownTexts().front().find("EVENTS"), std::string::npos);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    EXPECT_TRUE(p->labels().empty());
    EXPECT_TRUE(d.figuresOf(Fig::Polygon).empty());
    EXPECT_FALSE(fatalDbError);
}

TEST_P(EventsPanelDb, WithoutItsWellOnlyTheHeaderIsDrawn)
{
    EventsPanel p(900.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
    p.plotGraph = 1;
    p.csuMaximum = 500.0f;
    p.csuPerMm = 5.0f;
    p.setEventColumnWidth(80.0f);
    RecordingDisplay d;
    p.draw(&d, nullptr);
    EXPECT_EQ(d.texts(), std::vector<std::string>{"Events"});
    EXPECT_TRUE(d.figuresOf(Fig::Polygon).empty());
}

TEST_P(EventsPanelDb, StoredTextReadsBackThroughTheFactory)
{
    registerPanelKinds();
    auto p = panel(1);
    p->versionId = 5;
    p->reload();
    p->setTitle("Events | 2024");
    p->fontSize = 2.7f;
    p->csuMinimum = 0.29f;
    p->csuMaximum = 250.7f;
    p->csuPerMm = 1.5f;
    p->setFilterEvents(1);
    p->showDepths = 0;
    p->indicatorLines = 0;
    p->plotLocs = 0;
    p->errorBars = 0;
    p->plotEventNames = 0;
    p->highlightInStandard = 0;
    p->setEventColumnWidth(64.0f);
    std::string text;
    p->writeAttributes(text);
    const PanelFields fields(text);
    EXPECT_EQ(fields.text(0), "22");
    EXPECT_EQ(fields.text(11), "Events / 2024");
    EXPECT_EQ(text.substr(text.find("|Events / 2024|") + 15), "64|1|0|5|1|1|1|0|2.7|0.29|250.70|1.500|0|0|0|0|0|1");

    PanelReadContext context;
    context.top = 900.0f;
    context.base = 2600.0f;
    context.scale = 1000.0f;
    context.title = fields.get(commonField::title);
    auto back = std::unique_ptr<PanelBase>(findPanelKind(PANEL_EVENTS)->read(fields, context));
    auto& e = static_cast<EventsPanel&>(*back);
    EXPECT_EQ(e.getWell(), 1);
    EXPECT_EQ(e.versionId, 5);
    EXPECT_EQ(e.getFilterEvents(), 1);
    EXPECT_FLOAT_EQ(e.csuMaximum, 250.7f);
    back->x = p->x;
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);

    // A text that ends after the horizontal scale shows the list and the later options on.
    const std::string older = text.substr(0, text.find("|1.500|") + 6);
    auto old = std::unique_ptr<PanelBase>(EventsPanel::read(PanelFields(older), context));
    auto& o = static_cast<EventsPanel&>(*old);
    EXPECT_EQ(std::vector<int>({o.indicatorLines, o.plotLocs, o.highlightInStandard, o.errorBars, o.plotEventNames,
                                o.plotList}),
              std::vector<int>({1, 1, 1, 1, 1, 1}));
    clearPanelKinds();
}

TEST_P(EventsPanelDb, InsertEditAndReloadThroughAStoredChart)
{
    registerPanelKinds();
    {
        PanelList chart;
        auto* p = panel(1).release();
        chart.push(p);
        ASSERT_EQ(chart.saveChart(-2, 0, "ADM", "Caldra", "Events"), 0);
        // Edited and stored again: the row holds the panel's text.
        p->csuPerMm = 0.7f;
        p->setFilterEvents(1);
        p->versionId = 5;
        p->reload();
        p->setEventColumnWidth(80.0f);
        ASSERT_EQ(chart.saveChart(chart.chartId(), 0, "ADM", "Caldra", "Events"), 0);
        std::string text;
        p->writeAttributes(text);
        EXPECT_EQ(committedRows("SELECT attributes FROM VXCHPANL", 1), std::vector<std::string>{text});
        wellList.deleteWells();
        PanelList loaded;
        ASSERT_EQ(loaded.loadChart(chart.chartId(), nullptr), 1);
        ASSERT_EQ(loaded.count(), 1);
        auto* back = dynamic_cast<EventsPanel*>(loaded.panels()[0]);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getWell(), 1);
        EXPECT_EQ(back->versionId, 5);
        EXPECT_EQ(back->getFilterEvents(), 1);
        EXPECT_FLOAT_EQ(back->csuPerMm, 0.7f);
        std::string again;
        back->x = p->x;
        back->writeAttributes(again);
        EXPECT_EQ(again, text);
        RecordingDisplay d;
        back->draw(&d, nullptr);
        EXPECT_EQ(labelTexts(*back), std::vector<std::string>{"\\Top of Alpha"});
    }
    clearPanelKinds();
}

TEST_P(EventsPanelDb, SavedAsAndReopenedTheHeaderIsDrawnAlike)
{
    registerPanelKinds();
    // What the header draws: every figure above its foot, with its colours.
    auto header = [](PanelBase& panel) {
        RecordingDisplay d;
        panel.draw(&d, nullptr);
        const int foot = int(std::lround((panel.y + panel.headerHeight) * 10.0f));
        std::vector<std::string> out;
        for (const Fig& f : d.figures()) {
            if (f.points.empty() ||
                std::any_of(f.points.begin(), f.points.end(), [foot](const zPoint& p) { return p.y > foot; }))
                continue;
            std::string text = std::to_string(int(f.kind)) + " " + f.text + " text " +
                               std::to_string(f.textColor.red()) + "," + std::to_string(f.textColor.green()) + "," +
                               std::to_string(f.textColor.blue());
            if (f.hasPen)
                text += " pen " + std::to_string(f.pen.color().red()) + "," + std::to_string(f.pen.color().green()) +
                        "," + std::to_string(f.pen.color().blue());
            if (f.hasBrush)
                text += " brush " + std::to_string(f.brush.color().red()) + "," +
                        std::to_string(f.brush.color().green()) + "," + std::to_string(f.brush.color().blue());
            for (const zPoint& p : f.points)
                text += " " + std::to_string(p.x - int(std::lround(panel.x * 10.0f))) + "," +
                        std::to_string(p.y - int(std::lround(panel.y * 10.0f)));
            out.push_back(text);
        }
        return out;
    };
    const struct {
        int well;
        const char* range;   // top and base in the well's units
        char units;
        int scale;
    } cases[] = {{1, "900|2600", 'M', 5000}, {1, "900|2600", 'M', 10000}, {2, "2950|8530", 'F', 5000}};
    int chartId = 20;
    for (const auto& c : cases) {
        const std::string where = "well " + std::to_string(c.well) + " at 1:" + std::to_string(c.scale);
        const std::string scale = std::to_string(c.scale);
        run("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
            "scale, hdr_height, mono_lith, syn_sch, asyn_sch, interp_id) VALUES (" +
            std::to_string(chartId) + ", 'ADM', 'Y', 'Events " + std::to_string(chartId) + "', 'Caldra', " +
            std::to_string(c.well) + ", 0, 0, 'M', " + scale + ", 70, 0, 0, 0, 0)");
        const std::string stored = "22|70|10|0|160|400|" + std::string(c.range) + "|" + scale + "|" + c.units +
                                   "|0|Events|60|" + std::to_string(c.well) +
                                   "|0|0|1|0|1|1|2.5|0.29|300.70|2.290|1|1|1|1|1|1";
        run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (" + std::to_string(chartId) + ", 0, '" +
            stored + "')");

        wellList.deleteWells();
        PanelList opened;
        ASSERT_EQ(opened.loadChart(chartId, nullptr), 1) << where;
        auto& first = dynamic_cast<EventsPanel&>(*opened.panels()[0]);
        const auto before = header(first);
        for (const char* text : {"300 Gamma ash", "250.7 Base of Beta", "highlighted taxa occur in Composite Standard"})
            EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                    [text](const std::string& f) { return f.find(text) != std::string::npos; }))
                << where << " " << text;
        ASSERT_EQ(opened.saveChart(-2, 1, "ADM", "Caldra", "Copy " + std::to_string(chartId)), 0) << where;
        const int copyId = opened.chartId();
        ASSERT_NE(copyId, chartId);

        wellList.deleteWells();
        PanelList reopened;
        ASSERT_EQ(reopened.loadChart(copyId, nullptr), 1) << where;
        auto& again = dynamic_cast<EventsPanel&>(*reopened.panels()[0]);
        EXPECT_EQ(header(again), before) << where;
        // The graph's right edge, its last names and the note beside it come back as they were.
        EXPECT_FLOAT_EQ(again.graphWidth(), first.graphWidth()) << where;
        EXPECT_FLOAT_EQ(again.getWidth(), first.getWidth()) << where;
        const auto copyRow = committedRows("SELECT attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(copyId), 1);
        ASSERT_EQ(copyRow.size(), 1u);
        EXPECT_EQ(copyRow[0].substr(copyRow[0].find("|Events|")), stored.substr(stored.find("|Events|"))) << where;
        chartId += 10;
    }
    clearPanelKinds();
}

TEST_P(EventsPanelDb, FilteringKeepsTheStandardsEventsOfTheWell)
{
    auto p = panel(1);
    p->setFilterEvents(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    ASSERT_NE(p->standard(), nullptr);
    EXPECT_EQ(p->standard()->events.size(), 4u);
    EXPECT_EQ(textFig(d, "400.29 Top of "), nullptr);
    // Turning the filter off brings the whole standard back at the next layout.
    p->setFilterEvents(0);
    EXPECT_EQ(p->standard(), nullptr);
    RecordingDisplay whole;
    p->draw(&whole, nullptr);
    EXPECT_EQ(p->standard()->events.size(), 5u);
}

VX_DB_SUITE(EventsPanelDb);

// ---------------------------------------------------------------- line editing

namespace {

struct RecordingHost : LocEditHost {
    struct Band {
        float x1, y1, x2, y2;
    };
    std::vector<Band> bands;
    int handleDraws = 0;
    int repaints = 0;
    LocCursor cursor = LocCursor::Arrow;
    // The dialog's answers in turn: accepted, next segment, what the user changes.
    struct Answer {
        bool accept = true;
        int next = 0;
        std::function<void(LocSegmentValues&)> edit;
    };
    std::vector<Answer> answers;
    std::vector<LocSegmentValues> shown;
    std::vector<bool> offeredNext;

    void invertBand(float x1, float y1, float x2, float y2) override { bands.push_back({x1, y1, x2, y2}); }
    void invertHandles(const LocHandle&, const LocHandle&, const LocHandle&) override { ++handleDraws; }
    bool runSegmentDialog(LocSegmentValues& values, bool offerNext) override
    {
        shown.push_back(values);
        offeredNext.push_back(offerNext);
        Answer a = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        if (a.edit)
            a.edit(values);
        values.nextSegment = a.next;
        return a.accept;
    }
    void repaint() override { ++repaints; }
    void setCursor(LocCursor c) override { cursor = c; }
};

} // namespace

TEST_P(EventsPanelDb, DrawingASegmentStoresItShallowerFirst)
{
    auto p = panel(1);
    Well* well = findWell(wellList, 1, 0);
    const std::size_t before = well->locs.size();
    RecordingHost host;
    host.answers = {{true, 0, [](LocSegmentValues& v) {
                         v.colour = zColor(0, 128, 0);
                         v.thickness = 0.7f;
                     }}};
    LocEditor editor(host);
    editor.pick(p.get());
    EXPECT_EQ(host.cursor, LocCursor::UpArrow);
    // From 1200 m / 250 CSU up to 1000 m / 150 CSU.
    editor.press(*p, 60.0f, 371.5f);
    EXPECT_EQ(editor.state(), LocEditor::Drawing);
    editor.move(80.0f, 171.5f);
    editor.release(*p, 80.0f, 171.5f);
    // The band was drawn once and taken off again.
    ASSERT_EQ(host.bands.size(), 2u);
    EXPECT_FLOAT_EQ(host.bands[0].x2, 80.0f);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_FLOAT_EQ(host.shown[0].startDepth, 1200.0f);
    EXPECT_FLOAT_EQ(host.shown[0].endDepth, 1000.0f);
    EXPECT_FLOAT_EQ(host.shown[0].startCsu, 250.0f);
    EXPECT_FLOAT_EQ(host.shown[0].endCsu, 150.0f);
    EXPECT_TRUE(host.offeredNext[0]);
    ASSERT_EQ(well->locs.size(), before + 1);
    const LOC& made = *well->locs.back();
    EXPECT_FLOAT_EQ(made.depth1, 1000.0f);
    EXPECT_FLOAT_EQ(made.csu1, 150.0f);
    EXPECT_FLOAT_EQ(made.depth2, 1200.0f);
    EXPECT_FLOAT_EQ(made.csu2, 250.0f);
    EXPECT_EQ(made.interp_id, 0);
    EXPECT_EQ(made.std_id, 1);
    EXPECT_EQ(zColor(made.red, made.green, made.blue), zColor(0, 128, 0));
    EXPECT_FLOAT_EQ(made.lineWidth, 0.7f);
    EXPECT_EQ(lastLocColour, zColor(0, 128, 0));
    EXPECT_FLOAT_EQ(lastLocWidth, 0.7f);
    EXPECT_EQ(p->isModified(), 1);
    EXPECT_EQ(editor.state(), LocEditor::Idle);

    // A cancelled dialog keeps nothing; the next one offers the last colour.
    host.answers = {{false, 0, nullptr}};
    editor.pick(p.get());
    editor.press(*p, 60.0f, 371.5f);
    editor.move(70.0f, 400.0f);
    editor.release(*p, 70.0f, 400.0f);
    EXPECT_EQ(well->locs.size(), before + 1);
    EXPECT_EQ(host.shown.back().colour, zColor(0, 128, 0));
    EXPECT_EQ(editor.state(), LocEditor::Idle);
    lastLocColour = zColor(0, 0, 0);
    lastLocWidth = 0.5f;
}

TEST_P(EventsPanelDb, NextSegmentDigitisesAConnectedChain)
{
    auto p = panel(1);
    Well* well = findWell(wellList, 1, 0);
    const std::size_t before = well->locs.size();
    RecordingHost host;
    host.answers = {{true, 1, nullptr}, {true, 1, nullptr}, {true, 0, nullptr}};
    LocEditor editor(host);
    editor.pick(p.get());
    editor.press(*p, 60.0f, 371.5f);
    const float ends[][2] = {{70.0f, 471.5f}, {80.0f, 571.5f}, {90.0f, 671.5f}};
    for (const auto& end : ends) {
        if (&end != &ends[0]) {
            EXPECT_EQ(editor.state(), LocEditor::ReadyToContinue);
            EXPECT_EQ(host.cursor, LocCursor::UpArrow);
            editor.press(*p, 20.0f, 900.0f);   // wherever: the band starts at the last end
        }
        editor.move(end[0], end[1]);
        editor.release(*p, end[0], end[1]);
    }
    EXPECT_EQ(editor.state(), LocEditor::Idle);
    ASSERT_EQ(well->locs.size(), before + 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const LOC& s = *well->locs[before + i];
        EXPECT_FLOAT_EQ(s.depth1, 1200.0f + 100.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(s.depth2, 1300.0f + 100.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(s.csu2, 200.0f - 50.0f * float(i)) << i;
    }
}

TEST_P(EventsPanelDb, HandlesMoveAnEndOrTheWholeSegment)
{
    auto p = panel(1);
    p->csuMaximum = 1000.0f;   // 10 + (1000 - csu) / 5 mm across
    p->setEventColumnWidth(80.0f);
    Well* well = findWell(wellList, 1, 0);
    RecordingHost host;
    LocEditor editor(host);
    // Far from every segment: no handles, no drag; a release changes nothing.
    editor.press(*p, 200.0f, 1500.0f);
    EXPECT_FALSE(editor.dragging());
    EXPECT_EQ(host.handleDraws, 0);
    editor.release(*p, 200.0f, 1500.0f);
    EXPECT_EQ(p->isModified(), 0);

    // The middle handle of 1200 m / 600 CSU to 1000 m / 400 CSU moves it whole.
    editor.press(*p, 110.0f, 271.0f);
    EXPECT_EQ(editor.state(), LocEditor::MovingWhole);
    EXPECT_EQ(host.handleDraws, 1);
    editor.move(115.0f, 281.0f);
    editor.release(*p, 115.0f, 281.0f);
    const LOC& moved = *well->locs[1];
    EXPECT_FLOAT_EQ(moved.depth1, 1209.5f);
    EXPECT_FLOAT_EQ(moved.depth2, 1009.5f);
    EXPECT_FLOAT_EQ(moved.csu1, 575.0f);
    EXPECT_FLOAT_EQ(moved.csu2, 375.0f);
    // Both ends moved alike.
    EXPECT_FLOAT_EQ(moved.csu1 - 600.0f, moved.csu2 - 400.0f);
    EXPECT_EQ(moved.selected, 0);
    EXPECT_FALSE(editor.handles()[1].isSet());
    EXPECT_EQ(host.handleDraws, 2);
    EXPECT_EQ(p->isModified(), 1);
    EXPECT_EQ(editor.state(), LocEditor::Idle);

    // Its first end's handle moves that end only; the drag stays on the graph.
    editor.press(*p, 95.0f, 381.0f);
    ASSERT_EQ(editor.state(), LocEditor::MovingFirst);
    editor.move(-40.0f, 431.5f);
    editor.release(*p, -40.0f, 431.5f);
    EXPECT_FLOAT_EQ(moved.depth1, 1260.0f);
    EXPECT_FLOAT_EQ(moved.csu1, 1000.0f);
    EXPECT_FLOAT_EQ(moved.depth2, 1009.5f);
}

TEST_P(EventsPanelDb, PropertiesEditTheSelectedSegment)
{
    auto p = panel(1);
    Well* well = findWell(wellList, 1, 0);
    RecordingHost host;
    LocEditor editor(host);
    EXPECT_FALSE(editor.properties(*p));
    LocHandle a, b, e;
    ASSERT_TRUE(p->hitTest(1100.0f, 500.0f, a, b, e));
    // An end typed above the start is stored shallower first.
    host.answers = {{true, 0, [](LocSegmentValues& v) {
                         v.startDepth = 2500.29f;
                         v.endDepth = 900.7f;
                         v.thickness = 0.29f;
                     }}};
    EXPECT_TRUE(editor.properties(*p));
    EXPECT_FALSE(host.offeredNext[0]);
    EXPECT_FLOAT_EQ(host.shown[0].startDepth, 1200.0f);
    const LOC& s = *well->locs[1];
    EXPECT_FLOAT_EQ(s.depth1, 900.7f);
    EXPECT_FLOAT_EQ(s.csu1, 400.0f);
    EXPECT_FLOAT_EQ(s.depth2, 2500.29f);
    EXPECT_FLOAT_EQ(s.lineWidth, 0.29f);
    EXPECT_EQ(p->isModified(), 1);
    lastLocColour = zColor(0, 0, 0);
    lastLocWidth = 0.5f;

    // Depths go to the dialog in the panel's unit and come back in metres.
    struct Case {
        int well;
        float top, base;
        char units;
        float shown, stored;
    } cases[] = {{2, 3000.0f, 3500.0f, 'F', 3280.84f, 1000.0f}, {3, -1300.0f, -1100.0f, 'M', -1200.0f, 1200.0f}};
    for (const Case& c : cases) {
        auto q = panel(c.well, c.top, c.base, c.units);
        EXPECT_NEAR(q->toStoredDepth(c.shown), c.stored, 0.001f) << c.well;
        EXPECT_NEAR(q->fromStoredDepth(c.stored), c.shown, 0.01f) << c.well;
    }
}
