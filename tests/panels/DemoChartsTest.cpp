// The demo's stored chart and templates open through the program's own loads,
// with every registered kind's panels, and each panel writes back the text
// the demo stored (its place and height aside, which the layout sets).
#include "chart/LogFilePath.h"
#include "chart/ChartKeyList.h"
#include "chart/ChartPainting.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PageMapping.h"
#include "drawing/DrawPrimitives.h"
#include "tests/support/RecordingDisplay.h"
#include "chart/Cline.h"
#include "chart/BackgroundBands.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/LoadScope.h"
#include "model/Surface.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "db/SqlText.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "panels/ChartKeyPanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/EventsPanel.h"
#include "panels/IntLithPanel.h"
#include "panels/LogPanel.h"
#include "panels/SequencePanel.h"
#include "panels/StriplogPanel.h"
#include "panels/TaxonPanel.h"
#include "panels/ZoneColumnPanel.h"
#include "panels/ZonePanelBody.h"
#include "chart/ColumnFrame.h"
#include "chart/SequencePicks.h"
#include "platform/zapp/zTextMeasurer.h"
#include "tests/chart/BoundaryLetters.h"
#include "tests/panels/AgeMode.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/DrawnInk.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/WideTextPage.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The fields of an attributes text other than x (2), y (3) and height (5).
// Without the place the layout gives (x, y, height; a band's width too; in
// a chart hung on its datum the offset its well hangs by, 10).
std::string withoutPlace(const std::string& text, bool band = false, bool hung = false)
{
    std::string out;
    std::size_t start = 0;
    for (int n = 0;; ++n) {
        std::size_t bar = text.find('|', start);
        if (n != 2 && n != 3 && n != 5 && !(band && n == 4) && !(hung && n == 10))
            out += text.substr(start, bar == std::string::npos ? std::string::npos : bar - start) + "|";
        if (bar == std::string::npos)
            return out;
        start = bar + 1;
    }
}

} // namespace

class DemoCharts : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        DemoFixture& demo = DemoFixture::shared(GetParam());
        ASSERT_TRUE(demo.built());
        demo.use();
        connect_ = demo.database().connectString();
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
        registerPanelKinds();
    }
    void TearDown() override
    {
        clearLines();
        wellList.deleteWells();
        clearPanelKinds();
        // The demo's blank panels set the chart-wide band settings as they load.
        resetBackgroundBandSettings();
        rollbackTransaction();
    }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    // The demo's rows, columns joined by '|'.
    std::vector<std::string> rows(int columns, const std::string& sql) { return peekRows(connect_, columns, sql); }

    ScriptedMessages messages_;

private:
    KeptChartSettings kept_;
    std::string connect_;
};

TEST_P(DemoCharts, TheDemoChartOpensWithAColumnOfEveryWell)
{
    const auto wells = rows(2, "SELECT i.well_id, w.type FROM WELL_IDENT i, WELLS w WHERE i.well_code = w.well_code "
                               "ORDER BY i.well_id");
    ASSERT_FALSE(wells.empty());
    std::set<int> kinds;
    for (const auto& [id, title] : {std::pair{demoCorrelationChart, "Demo correlation"},
                                    std::pair{demoFullChart, "Demo wells in full"}}) {
        SCOPED_TRACE(title);
        // Read through the program's own connection: a header's free texts hold line breaks.
        std::vector<std::string> stored;
        ASSERT_TRUE(forEachRow("SELECT attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(id) +
                                   " ORDER BY panel_no",
                               [&](const SqlQuery& q) { stored.push_back(q.text(1)); }));

        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        std::string project, name;
        chart.getProjectAndName(project, name);
        EXPECT_EQ(project + "/" + name, std::string("Caldra Basin/") + title);
        EXPECT_EQ(chart.isPublic(), 1);
        EXPECT_EQ(CH_WELL, 0);   // several wells

        std::set<std::string> shownWells;
        const auto panels = chart.panels();
        ASSERT_EQ(panels.size(), stored.size());
        for (std::size_t n = 0; n < panels.size(); ++n) {
            std::string written;
            panels[n]->writeAttributes(written);
            const PanelRole role = panels[n]->kind().role;
            // Bands take the chart's width; a taxon panel's width follows its columns.
            const bool band = role == PanelRole::Header || role == PanelRole::WellNames ||
                              role == PanelRole::ChartKey || panels[n]->typeCode == PANEL_TAXON;
            EXPECT_EQ(withoutPlace(written, band, true), withoutPlace(stored[n], band, true));
            if (panels[n]->kind().hasDepthRange)
                shownWells.insert(std::to_string(panels[n]->getWell()) + "|" + (panels[n]->elevation ? "O" : "W"));
        }
        EXPECT_EQ(shownWells, std::set<std::string>(wells.begin(), wells.end()));
        for (PanelBase* panel : panels)
            kinds.insert(panel->typeCode);
    }
    // Every kind that exists is in one of the demo charts: the striplog in a
    // chart of its own, at a scale where its rows stand beside their samples.
    EXPECT_FALSE(kinds.count(PANEL_STRIPLOG));
    for (int other : {2, 3}) {
        PanelList more;
        ASSERT_EQ(more.loadChart(other, nullptr), 1);
        for (PanelBase* panel : more.panels())
            kinds.insert(panel->typeCode);
    }
    for (const PanelKind* kind : panelKinds())
        EXPECT_TRUE(kinds.count(kind->typeCode)) << kind->name << " is missing from the demo charts";
    EXPECT_TRUE(messages_.texts().empty());
}

// The correlation chart shows of every well the columns that correlate across
// the wells and that its lines meet, each no wider than in full; "Demo wells
// in full" shows every kind of column of every well, with the same lines, the
// log traces, the chromalog and the palaeoenvironment; both at 1:10000.
TEST_P(DemoCharts, TheCorrelationChartShowsWhatCorrelatesAndTheFullChartEveryKindOfEveryWell)
{
    struct Opened {
        std::map<int, std::vector<PanelBase*>> columns;  // of each well, in order
        std::vector<std::string> lines;
    };
    auto open = [](PanelList& chart, int id) {
        Opened o;
        EXPECT_EQ(chart.loadChart(id, nullptr), 1);
        for (PanelBase* panel : chart.panels()) {
            if (panel->kind().role == PanelRole::WellColumn)
                o.columns[panel->getWell()].push_back(panel);
            if (panel->kind().hasDepthRange) {
                EXPECT_FLOAT_EQ(panel->scale, 10000.0f) << panel->title;
            }
            if (auto* logs = dynamic_cast<LogPanel*>(panel)) {
                int plotted = 0;
                for (int i = 0; i < LogPanel::traceCount; ++i)
                    plotted += logs->isTracePlotted(i) && !logs->trace(i).title.empty() ? 1 : 0;
                EXPECT_EQ(plotted, 3) << "well " << panel->getWell();
            }
        }
        for (const Cline* line : clineList)
            o.lines.push_back(line->label + "|" + line->datum + "|" + line->kind);
        return o;
    };
    PanelList fullChart, correlationChart;
    const Opened full = open(fullChart, demoFullChart);
    const Opened correlation = open(correlationChart, demoCorrelationChart);
    ASSERT_FALSE(HasFailure());
    // The datum the wells hang on, two zone tops, an event and a surface.
    EXPECT_EQ(correlation.lines, full.lines);
    std::multiset<char> lineKinds, datums;
    for (const Cline* line : clineList) {
        lineKinds.insert(line->kind);
        datums.insert(line->datum);
    }
    EXPECT_EQ(lineKinds, (std::multiset<char>{'F', 'P', 'T', 'T'}));
    EXPECT_EQ(datums.count('Y'), 1u);

    const std::vector<int> correlating{PANEL_DEPTH_KEY,     PANEL_CHRONOSTRATIGRAPHY,    PANEL_LITHOSTRATIGRAPHY,
                                       PANEL_BIOZONE,       PANEL_INTERPRETED_LITHOLOGY, PANEL_SEQUENCE,
                                       PANEL_WIRELINE_LOG,  PANEL_EVENTS};
    // Besides those, every well shows these in full.
    const std::set<int> alsoInFull{PANEL_CORES,    PANEL_CASING,      PANEL_MARKERS,         PANEL_SAMPLE_LITHOLOGY,
                                   PANEL_COMMENTS, PANEL_SAMPLES,     PANEL_SAMPLE_AGE,      PANEL_TAXON,
                                   PANEL_INTERVAL_COMMENTS,           PANEL_PALAEOENVIRONMENT};
    ASSERT_EQ(correlation.columns.size(), full.columns.size());
    int chromalogs = 0;
    for (const auto& [well, columns] : correlation.columns) {
        SCOPED_TRACE("well " + std::to_string(well));
        ASSERT_TRUE(full.columns.count(well));
        std::vector<int> kinds;
        for (PanelBase* panel : columns)
            kinds.push_back(panel->typeCode);
        EXPECT_EQ(kinds, correlating);
        std::map<int, float> fullWidths;
        for (PanelBase* panel : full.columns.at(well)) {
            fullWidths[panel->typeCode] = panel->getWidth();
            chromalogs += panel->typeCode == PANEL_CHROMALOG ? 1 : 0;
        }
        for (PanelBase* panel : columns) {
            ASSERT_TRUE(fullWidths.count(panel->typeCode)) << panel->title;
            EXPECT_LE(panel->getWidth(), fullWidths[panel->typeCode]) << panel->title;
        }
        for (int kind : alsoInFull)
            EXPECT_TRUE(fullWidths.count(kind)) << kind;
    }
    EXPECT_EQ(chromalogs, 1);
    EXPECT_TRUE(messages_.texts().empty());
}

// At the charts' 1:10000 the events lists and the seismic markers write no
// text over another: the lists name the marker tops of the operator's
// reports, the depths of near events and the names of near markers are
// moved apart.
TEST_P(DemoCharts, TheEventListsAndMarkersReadAtTheChartsScale)
{
    for (int id : {demoCorrelationChart, demoFullChart}) {
        SCOPED_TRACE(id);
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        chart.computeExtents(chartWidth, chartHeight);
        RecordingDisplay page(zDisplayMetafile);
        chart.paint(&page);
        int lists = 0, markers = 0;
        for (PanelBase* panel : chart.panels()) {
            float left = panel->x;
            if (auto* events = dynamic_cast<EventsPanel*>(panel)) {
                if (!events->plotList)
                    continue;
                left += events->graphWidth();
                ++lists;
            } else if (panel->typeCode == PANEL_MARKERS) {
                ++markers;
            } else {
                continue;
            }
            const zRect area{int(10 * left), int(10 * (panel->y + panel->headerHeight)),
                             int(10 * (panel->x + panel->getWidth())), int(10 * (panel->y + panel->height))};
            std::vector<RecordedFigure> texts;
            for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text))
                if (f.points[0].x >= area.left && f.points[0].x < area.right && f.points[0].y >= area.top &&
                    f.points[0].y < area.bottom)
                    texts.push_back(f);
            EXPECT_GT(texts.size(), 2u) << panel->title << " of well " << panel->getWell();
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(boxesOverlap(recordedTextBox(texts[i]), recordedTextBox(texts[j])))
                        << panel->title << " of well " << panel->getWell() << ": '" << texts[i].text << "' and '"
                        << texts[j].text << "'";
        }
        EXPECT_GT(lists, 0);
        EXPECT_EQ(markers > 0, id == demoFullChart);
    }
}

TEST_P(DemoCharts, TheDemoChartLoadsInOneReadTransactionThatEndsWithTheLoad)
{
    rollbackTransaction();
    const long before = transactionCount();
    {
        PanelList chart;
        ASSERT_EQ(chart.loadChart(demoFullChart, nullptr), 1);
    }
    EXPECT_EQ(transactionCount() - before, 1);
    // Ended: the next statement begins a transaction of its own.
    ASSERT_TRUE(forEachRow("SELECT chart_id FROM VXCHARTS WHERE chart_id = 1", [](const SqlQuery&) {}));
    EXPECT_EQ(transactionCount() - before, 2);
    EXPECT_TRUE(messages_.texts().empty());
}

// Where each panel of the chart stands, as text.
std::vector<std::string> places(PanelList& chart)
{
    std::vector<std::string> out;
    for (PanelBase* panel : chart.panels())
        out.push_back(std::to_string(panel->panelNumber) + "|" + std::to_string(panel->x) + "|" +
                      std::to_string(panel->y) + "|" + std::to_string(panel->getWidth()) + "|" +
                      std::to_string(panel->height));
    return out;
}

TEST_P(DemoCharts, TheLoadedChartStandsAsItsPanelsAddedOneByOneWould)
{
    for (int id : {demoCorrelationChart, demoFullChart}) {
        SCOPED_TRACE(id);
        std::vector<std::string> extents;
        ChartExtentsSink kept = setChartExtentsSink([&](float width, float height) {
            extents.push_back(std::to_string(width) + "x" + std::to_string(height));
        });
        PanelList loaded;
        ASSERT_EQ(loaded.loadChart(id, nullptr), 1);
        ASSERT_FALSE(extents.empty());
        const std::string loadedExtent = extents.back();

        std::vector<std::string> stored;
        ASSERT_TRUE(forEachRow("SELECT attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(id) +
                                   " ORDER BY panel_no",
                               [&](const SqlQuery& q) { stored.push_back(q.text(1)); }));
        // Hung on the open's lines of correlation, as the open hangs its wells.
        PanelList added;
        for (std::size_t n = 0; n < stored.size(); ++n)
            ASSERT_EQ(added.createPanel(id, static_cast<int>(n), stored[n], 1, 0, 0, "ADM"), 1) << n;
        setChartExtentsSink(kept);
        EXPECT_EQ(places(loaded), places(added));
        EXPECT_EQ(loadedExtent, extents.back());
    }
    EXPECT_TRUE(messages_.texts().empty());
}

// Every well's points of the chart's lines, as text.
std::vector<std::string> linePoints()
{
    std::vector<std::string> out;
    for (Well* well : wellList.wells())
        for (const ClinePoint& p : well->clinePoints)
            out.push_back(std::to_string(well->well_id) + "|" + p.kind + "|" + std::to_string(p.itemId) + "|" +
                          std::to_string(p.interpId) + "|" + std::to_string(p.depth) + "|" + p.label + "|" +
                          std::to_string(p.bnd));
    return out;
}

// Every well's points of the requests, located one by one, or at once in a
// load, each well's in request order.
std::vector<std::string> locate(const std::vector<ClinePoint>& requests, bool atOnce)
{
    for (Well* well : wellList.wells())
        well->clearClinePoints();
    LoadScope load;
    if (atOnce)
        prefetchCorrelationRows(requests, wellList.wells());
    for (const ClinePoint& request : requests)
        for (Well* well : wellList.wells())
            well->locateCorrelationItem(request);
    return linePoints();
}

TEST_P(DemoCharts, TheLoadLocatesItsLinesAsEachLineAloneWould)
{
    PanelList chart;
    ASSERT_EQ(chart.loadChart(1, nullptr), 1);
    const std::vector<std::string> loaded = linePoints();
    // The chart's lines, and a line of every other kind for the same items.
    std::vector<ClinePoint> requests;
    for (const Cline* line : clineList)
        requests.push_back(locateRequest(*line));
    ASSERT_EQ(locate(requests, false), loaded);
    std::set<char> kinds;
    const std::size_t chartLines = requests.size();
    for (std::size_t n = 0; n < chartLines; ++n) {
        kinds.insert(requests[n].kind);
        for (char other : {'B', 'L', 'E'}) {
            ClinePoint request = requests[n];
            request.kind = other;
            requests.push_back(request);
        }
    }
    for (char kind : {'T', 'F', 'P'})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    // Bases of the terms that end zones of two terms.
    const auto lowerTerms = rows(1, "SELECT DISTINCT low_zone FROM IGD WHERE low_zone IS NOT NULL AND interp_id = 0");
    ASSERT_FALSE(lowerTerms.empty());
    for (const std::string& term : lowerTerms) {
        ClinePoint request;
        request.itemId = std::stoi(term);
        request.kind = 'B';
        requests.push_back(request);
    }
    const std::vector<std::string> alone = locate(requests, false);
    EXPECT_EQ(locate(requests, true), alone);
    EXPECT_GT(alone.size(), loaded.size());
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_P(DemoCharts, ATermAWellDoesNotPickCrossesAtAOneSampleZoneSpanningItsAge)
{
    PanelList chart;
    ASSERT_EQ(chart.loadChart(1, nullptr), 1);
    Well* well = wellList.wells().front();
    const std::string id = std::to_string(well->well_id);
    // A term of a scheme that the well does not pick, and two of its scheme
    // whose ages span it.
    const auto terms = rows(3, "SELECT x.igd_id, u.igd_id, l.igd_id FROM IGD_DICT x, IGD_DICT u, IGD_DICT l "
                               "WHERE x.sch_id > 0 AND u.sch_id = x.sch_id AND l.sch_id = x.sch_id AND x.u_age > 0 "
                               "AND u.u_age < x.u_age AND l.l_age > x.u_age AND x.igd_id NOT IN (SELECT upp_zone "
                               "FROM IGD WHERE well_id = " + id + " AND upp_zone IS NOT NULL) ORDER BY x.igd_id");
    ASSERT_FALSE(terms.empty());
    const std::string spanning = terms.front();
    const std::string term = spanning.substr(0, spanning.find('|'));
    std::string rest = spanning.substr(spanning.find('|') + 1);
    const std::string upper = rest.substr(0, rest.find('|')), lower = rest.substr(rest.find('|') + 1);
    const Sample* sample = well->samples.samples().at(3);
    // Not committed: the test's end rolls it back.
    int slot = executeSql("INSERT INTO IGD (well_id, igd_type, interp_id, hier, sch_id, top_id, base_id, top_bnd, "
                          "base_bnd, upp_zone, low_zone) SELECT " + id + ", 2, 0, 1, sch_id, " +
                          std::to_string(sample->samp_id) + ", " + std::to_string(sample->samp_id) + ", 2, 3, " +
                          upper + ", " + lower + " FROM IGD_DICT WHERE igd_id = " + term);
    ASSERT_NE(slot, 0) << getDbErrorText();
    closeStatement(slot);
    std::vector<ClinePoint> requests;
    for (char kind : {'T', 'B'}) {
        ClinePoint request;
        request.itemId = std::stoi(term);
        request.kind = kind;
        requests.push_back(request);
    }
    const std::vector<std::string> alone = locate(requests, false);
    const std::string crossing = id + "|T|" + term + "|0|";
    EXPECT_TRUE(std::any_of(alone.begin(), alone.end(),
                            [&](const std::string& p) { return p.rfind(crossing, 0) == 0; }));
    EXPECT_EQ(locate(requests, true), alone);
    EXPECT_TRUE(messages_.texts().empty());
    rollbackTransaction();
}

TEST_P(DemoCharts, EachTemplateOpensForTheChartWell)
{
    const auto templates = rows(3, "SELECT temp_id, owner, global FROM VXTEMPLT ORDER BY temp_id");
    EXPECT_EQ(templates, (std::vector<std::string>{"1|ADM|Y", "2|ADM|N", "3|JMH|Y", "4|JMH|N", "5|ADM|Y"}));
    const int well = std::stoi(rows(1, "SELECT MIN(well_id) FROM WELL_IDENT")[0]);
    // The open-template command has the chart well in the cache beforehand.
    ensureWellLoaded(well);
    for (const auto& row : templates) {
        SCOPED_TRACE(row);
        CH_WELL = well;
        CH_TDEPTH = 500.0f;
        CH_BDEPTH = 900.0f;
        PanelList chart;
        ASSERT_EQ(chart.loadTemplate(std::stoi(row), -1, nullptr), 1);
        ASSERT_FALSE(chart.panels().empty());
        for (PanelBase* panel : chart.panels()) {
            EXPECT_EQ(panel->getWell(), well);
            EXPECT_FLOAT_EQ(panel->topDepth, 500.0f);
        }
    }
    EXPECT_TRUE(messages_.texts().empty()) << ::testing::PrintToString(messages_.texts());
}

// Every panel text the demo stores, in its charts and its templates, is the
// text the program writes: read alone by the factory and written again it
// comes back as stored (but for the place the layout gives), and once more
// exactly.
TEST_P(DemoCharts, EveryStoredPanelTextReadsBackAsStored)
{
    // Each text with its chart and panel number (0 for a template's), by
    // which a log panel finds its trace rows.
    struct Stored {
        int chart, number;
        std::string text;
    };
    std::vector<Stored> stored;
    ASSERT_TRUE(forEachRow("SELECT chart_id, panel_no, attributes FROM VXCHPANL", [&](const SqlQuery& q) {
        stored.push_back({q.integer(1), q.integer(2), q.text(3)});
    }));
    ASSERT_TRUE(forEachRow("SELECT attributes FROM VXPANELS",
                           [&](const SqlQuery& q) { stored.push_back({0, 0, q.text(1)}); }));
    std::set<int> kinds;
    for (const auto& [chartId, number, text] : stored) {
        SCOPED_TRACE(text);
        PanelList chart;
        ASSERT_EQ(chart.createPanel(chartId, number, text, 1, 0, 0, "ADM"), 1);
        PanelBase& panel = *chart.panels().back();
        kinds.insert(panel.typeCode);
        const PanelRole role = panel.kind().role;
        // Bands take the chart's width; a taxon panel's width follows its columns.
        const bool band = role == PanelRole::Header || role == PanelRole::WellNames || role == PanelRole::ChartKey ||
                          panel.typeCode == PANEL_TAXON;
        std::string written;
        panel.writeAttributes(written);
        EXPECT_EQ(withoutPlace(written, band), withoutPlace(text, band));
        PanelList again;
        ASSERT_EQ(again.createPanel(chartId, number, written, 1, 0, 0, "ADM"), 1);
        std::string rewritten;
        again.panels().back()->writeAttributes(rewritten);
        EXPECT_EQ(rewritten, written);
    }
    for (const PanelKind* kind : panelKinds())
        EXPECT_TRUE(kinds.count(kind->typeCode)) << kind->name << " is missing from the demo's texts";
    EXPECT_TRUE(messages_.texts().empty());
}

// Each striplog of the demo chart lists in its header the analyses of its own
// well and discipline, as the database holds them, whichever striplog loaded last.
TEST_P(DemoCharts, EachStriplogHeaderListsItsOwnWellsAnalyses)
{
    // The striplog chart's panel, repeated for every well of the correlation
    // chart: all are loaded before any is drawn, so a header showing the
    // analyses of the well loaded last would be seen.
    PanelList striplogChart;
    ASSERT_EQ(striplogChart.loadChart(3, nullptr), 1);
    StriplogPanel* stored = nullptr;
    for (PanelBase* panel : striplogChart.panels())
        if (auto* s = dynamic_cast<StriplogPanel*>(panel))
            stored = s;
    ASSERT_NE(stored, nullptr);
    const char discipline = stored->getDiscipline();
    PanelList correlation;
    ASSERT_EQ(correlation.loadChart(1, nullptr), 1);
    std::set<int> wells;
    for (PanelBase* panel : correlation.panels())
        if (panel->getWell() > 0)
            wells.insert(panel->getWell());
    ASSERT_GE(wells.size(), 2u);
    std::vector<std::unique_ptr<StriplogPanel>> striplogs;
    for (int well : wells) {
        striplogs.push_back(std::make_unique<StriplogPanel>(stored->topDepth, stored->baseDepth, 'M',
                                                            stored->scale, 0, 0.0f));
        striplogs.back()->loadData(well, discipline);
    }

    std::set<std::vector<std::string>> distinct;
    for (const auto& striplog : striplogs) {
        SCOPED_TRACE("well " + std::to_string(striplog->getWell()));
        // The stored analyses of the panel's well, each as its header line.
        std::vector<std::string> expected;
        ASSERT_TRUE(forEachRow("SELECT u.abr, h.date_from, h.date_to, h.comments FROM ANALY_HDR h, USERDEF u "
                               "WHERE h.well_id = " + std::to_string(striplog->getWell()) + " AND h.disc_id = '" +
                                   std::string(1, discipline) +
                                   "' AND h.analyst = u.user_id ORDER BY u.abr, h.analy_no, h.analy_id",
                               [&](const SqlQuery& q) {
                                   // Each column is read once: a driver gives it only once.
                                   std::string line = q.text(1) + ": ";
                                   const std::string from = q.text(2), to = q.text(3);
                                   if (!from.empty()) {
                                       line += parseDate(from).asString("%d-%b-%Y") + " - ";
                                       if (!to.empty())
                                           line += parseDate(to).asString("%d-%b-%Y");
                                       line += ", ";
                                   }
                                   expected.push_back(line + q.text(4));
                               }));
        ASSERT_FALSE(expected.empty());
        distinct.insert(expected);

        // Wide enough that every line is written whole.
        striplog->setColumnWidth(2000.0f);
        RecordingDisplay display;
        striplog->draw(&display, nullptr);
        const std::vector<std::string> texts = display.texts();
        auto heading = std::find(texts.begin(), texts.end(), "ANALYSES:");
        ASSERT_NE(heading, texts.end());
        std::vector<std::string> shown;
        for (auto it = heading + 1; it + 1 < texts.end(); it += 2)
            shown.push_back(*it + *(it + 1));
        EXPECT_EQ(shown, expected);
    }
    // The wells' lists differ, so a header showing another well's would be seen.
    EXPECT_GE(distinct.size(), 2u);
    EXPECT_TRUE(messages_.texts().empty());
}

// The striplog has a chart of its own, at a scale where its rows stand
// beside their samples: the charts of every well stack no footnotes below
// themselves, and the striplog chart no more than a few rows, as its open
// lays them out and as a paint leaves them.
TEST_P(DemoCharts, TheCorrelationChartStacksNoFootnotesAndTheStriplogChartFew)
{
    for (int id : {demoCorrelationChart, 3, demoFullChart}) {
        SCOPED_TRACE(id);
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        chart.computeExtents(chartWidth, chartHeight);
        const float stacked = chart.stackedFootnoteHeight();
        if (id != 3) {
            EXPECT_EQ(stacked, 0.0f);
        } else {
            EXPECT_GT(stacked, 0.0f);
            EXPECT_LT(stacked, 0.05f * chartHeight) << chartHeight;
        }
        RecordingDisplay page;
        chart.paint(&page);
        EXPECT_EQ(chart.stackedFootnoteHeight(), stacked);
    }
    EXPECT_TRUE(messages_.texts().empty());
}

namespace {

// A background band: its blank panel's edges and the y of its corners.
struct Band {
    int left, right;
    std::vector<int> ys;
    auto operator<=>(const Band&) const = default;
};

// What one paint shows of the chart key and the background bands, in logical
// units of the chart: the "*N" labels by their place, the key's entries by
// number, and the blank panels' bands (the screen insets them less than paper).
struct ShownChart {
    std::map<std::pair<int, int>, std::multiset<std::string>> labels;
    std::map<std::string, std::string> entries;
    std::set<Band> bands;
    // The lithologies the chart keys list, by their place.
    std::map<std::pair<int, int>, std::string> keyTexts;
};

// The mapping of a printed page of the chart: fitted, or the tile of that
// index, on paper of that size (mm).
void mapPage(RecordingDisplay& page, bool fit, int index, int width, int height)
{
    const PageWindow w = printPageWindow(fit, index, chartWidth, chartExtentHeight(), width, height);
    page.setMapMode(MM_ISOTROPIC);
    page.setWindowOrg(w.originX, w.originY);
    page.setWindowExt(w.extentX, w.extentY);
    page.setViewportExt(page.sizeDevice().width, -page.sizeDevice().height);
}

zRect logicalRect(PanelBase& panel)
{
    return {int(10 * panel.x), int(10 * panel.y), int(10 * (panel.x + panel.getWidth())),
            int(10 * (panel.y + panel.height))};
}

bool inside(const zRect& r, zPoint p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

ShownChart shownChart(const RecordingDisplay& display, PanelList& chart)
{
    std::vector<zRect> keys, blanks;
    for (PanelBase* panel : chart.panels()) {
        if (panel->typeCode == PANEL_CHART_KEY)
            keys.push_back(logicalRect(*panel));
        if (panel->typeCode == PANEL_BLANK)
            blanks.push_back(logicalRect(*panel));
    }
    std::set<std::string> lithologyNames;
    for (const LithPatBase* p : lithPatList.patterns())
        lithologyNames.insert(p->descr);
    ShownChart shown;
    const std::vector<RecordedFigure> texts = display.figuresOf(RecordedFigure::Text);
    const std::regex keyNumber("\\*[0-9]+");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const RecordedFigure& t = texts[i];
        if (std::any_of(keys.begin(), keys.end(), [&](const zRect& r) { return inside(r, t.points.at(0)); }) &&
            lithologyNames.count(t.text))
            shown.keyTexts[{t.points[0].x, t.points[0].y}] = t.text;
        if (!std::regex_match(t.text, keyNumber))
            continue;
        const zPoint at = t.points.at(0);
        // The key writes each entry's text after its number.
        if (std::any_of(keys.begin(), keys.end(), [&](const zRect& r) { return inside(r, at); }) &&
            i + 1 < texts.size())
            shown.entries[t.text] = texts[i + 1].text;
        else
            shown.labels[{at.x, at.y}].insert(t.text);
    }
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Polygon))
        for (const zRect& r : blanks) {
            auto across = [&](zPoint p) { return p.x >= r.left && p.x <= r.right; };
            if (!std::all_of(f.points.begin(), f.points.end(), across))
                continue;
            Band band{r.left, r.right, {}};
            for (zPoint p : f.points)
                band.ys.push_back(p.y);
            shown.bands.insert(band);
        }
    return shown;
}

} // namespace

// Every paint of a demo chart, whichever part of it the display shows, labels
// and keys its texts as the whole chart does, lists the lithologies of the
// whole chart in its key and draws every background band that stands in it:
// a first window at the foot of the freshly opened chart, tiled A4 pages,
// the page fitted, a metafile, and screen windows scrolled to three places
// at two zooms. No drawing adds to a key its panel did not register.
TEST_P(DemoCharts, EveryPaintShowsTheWholeChartsKeyNumbersAndBands)
{
    int labelled = 0, banded = 0;
    for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        chart.computeExtents(chartWidth, chartHeight);
        // As a chart opens: no lithology drawn yet.
        lithPatList.clearUsed();
        chartKeyList.takeLateEntries();
        auto window = [&](float left, float top, float zoom) {
            RecordingDisplay screen;
            screen.setMapMode(MM_ISOTROPIC);
            screen.setWindowExt(1000, 1000);
            screen.setViewportExt(int(1000 * zoom), int(1000 * zoom));
            screen.setWindowOrg(int(10 * std::max(left, 0.0f)), int(10 * std::max(top, 0.0f)));
            chart.paint(&screen);
            EXPECT_EQ(chartKeyList.takeLateEntries(), std::vector<std::string>());
            return shownChart(screen, chart);
        };
        const ShownChart foot = window(0.0f, chartExtentHeight() - 150.0f, 1.0f);
        RecordingDisplay metafile(zDisplayMetafile);
        chart.paint(&metafile);
        EXPECT_EQ(chartKeyList.takeLateEntries(), std::vector<std::string>());
        const ShownChart whole = shownChart(metafile, chart);
        if (!foot.keyTexts.empty() || id == demoCorrelationChart) {
            EXPECT_EQ(foot.keyTexts, whole.keyTexts) << "the first paint, at the chart's foot";
        }
        // The key lists every base lithology the chart's interpreted lithology columns hold.
        std::string wells;
        for (PanelBase* panel : chart.panels())
            if (panel->typeCode == PANEL_INTERPRETED_LITHOLOGY)
                wells += (wells.empty() ? "" : ",") + std::to_string(panel->getWell());
        if (!wells.empty()) {
            std::set<std::string> keyed, held;
            for (const auto& [place, text] : whole.keyTexts)
                keyed.insert(text);
            for (const std::string& name : rows(1, "SELECT DISTINCT d.descr FROM VXILITH l, LITHDESC d WHERE "
                                                   "l.lith_id = d.lith_id AND l.lith_id < 2000 AND l.well_id IN (" +
                                                       wells + ")"))
                held.insert(name);
            EXPECT_FALSE(held.empty());
            for (const std::string& name : held)
                EXPECT_TRUE(keyed.count(name)) << name;
        }
        labelled += int(whole.labels.size());
        banded += int(whole.bands.size());

        // The pages of a print job, the screen's windows: where each shows
        // the chart and what it shows there.
        struct Paint {
            std::string name;
            zRect area;   // whole millimetres
            ShownChart shown;
        };
        std::vector<Paint> paints;
        auto paintOn = [&](const std::string& name, RecordingDisplay& display) {
            chart.paint(&display);
            EXPECT_EQ(chartKeyList.takeLateEntries(), std::vector<std::string>()) << name;
            paints.push_back({name, displayAreaMm(&display), shownChart(display, chart)});
        };
        auto page = [&](bool fit, int index, int width, int height) {
            RecordingDisplay printer(zDisplayPrinter);
            mapPage(printer, fit, index, width, height);
            paintOn((fit ? "fitted page " : "tile ") + std::to_string(index + 1), printer);
        };
        page(true, 0, 210, 297);
        const int tiles = printTiles(false, chartWidth, chartExtentHeight(), 210, 297).pages();
        for (int index = 0; index < tiles; ++index)
            page(false, index, 210, 297);
        const std::size_t tileEnd = paints.size();
        float blankX = 0.0f;
        for (PanelBase* panel : chart.panels())
            if (panel->typeCode == PANEL_BLANK && blankX == 0.0f)
                blankX = panel->x;
        for (const float zoom : {1.0f, 0.46f})
            for (const auto& [left, top] : {std::pair{0.0f, 0.0f}, std::pair{blankX - 20.0f, 60.0f},
                                            std::pair{chartWidth / 2, chartHeight / 2}}) {
                RecordingDisplay screen;
                screen.setMapMode(MM_ISOTROPIC);
                screen.setWindowExt(1000, 1000);
                screen.setViewportExt(int(1000 * zoom), int(1000 * zoom));
                screen.setWindowOrg(int(10 * std::max(left, 0.0f)), int(10 * top));
                paintOn("window at " + std::to_string(int(left)) + "," + std::to_string(int(top)) + " mm, zoom " +
                            std::to_string(zoom),
                        screen);
            }

        std::map<std::string, std::string> printedKey;
        for (std::size_t n = 0; n < paints.size(); ++n) {
            const Paint& p = paints[n];
            SCOPED_TRACE(p.name);
            for (const auto& [number, text] : p.shown.entries) {
                ASSERT_TRUE(whole.entries.count(number)) << number << " " << text;
                EXPECT_EQ(text, whole.entries.at(number)) << number;
                if (n > 0 && n < tileEnd)
                    printedKey[number] = text;
            }
            for (const auto& [place, numbers] : p.shown.labels) {
                ASSERT_TRUE(whole.labels.count(place)) << place.first << "," << place.second;
                EXPECT_EQ(numbers, whole.labels.at(place)) << place.first << "," << place.second;
            }
            // A band that reaches a millimetre into the area stands on it.
            const zRect inner{10 * p.area.left + 10, 10 * p.area.top + 10, 10 * p.area.right - 10,
                              10 * p.area.bottom - 10};
            for (const Band& band : whole.bands) {
                const auto [top, bottom] = std::minmax_element(band.ys.begin(), band.ys.end());
                if (band.left < inner.right && band.right > inner.left && *top < inner.bottom && *bottom > inner.top) {
                    EXPECT_TRUE(p.shown.bands.count(band)) << "band at " << band.left << "," << *top;
                }
            }
            for (const Band& band : p.shown.bands)
                EXPECT_TRUE(whole.bands.count(band)) << "band at " << band.left << "," << band.ys.front();
            // A key drawn at all is drawn whole.
            if (!p.shown.keyTexts.empty()) {
                EXPECT_EQ(p.shown.keyTexts, whole.keyTexts);
            }
        }
        // The tiles' key lists every text of the chart, the fitted page's too.
        EXPECT_EQ(printedKey, whole.entries);
        EXPECT_EQ(paints.front().shown.entries, whole.entries);
    }
    EXPECT_GT(labelled, 0);
    EXPECT_GT(banded, 0);
    EXPECT_TRUE(messages_.texts().empty());
}

namespace {

bool within(const zRect& box, const zRect& area)
{
    return box.left >= area.left && box.top >= area.top && box.right <= area.right && box.bottom <= area.bottom;
}

// A figure with the colours it was drawn in.
std::string figureText(const RecordedFigure& f)
{
    auto colour = [](zColor c) {
        return std::to_string(c.red()) + "." + std::to_string(c.green()) + "." + std::to_string(c.blue());
    };
    std::string key = std::to_string(int(f.kind)) + " ";
    for (zPoint p : f.points)
        key += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    key += " '" + f.text + "'";
    if (f.hasPen)
        key += " pen " + colour(f.pen.color()) + "/" + std::to_string(f.pen.width());
    if (f.hasBrush)
        key += " brush " + colour(f.brush.color());
    return key;
}

// What a paint shows in an area of what panels, blank panels' bands and
// lines of correlation draw: which panels draw some figure wholly inside it
// (by the panel's rectangle), every band that reaches into it, and the
// lines' figures wholly inside it.
struct Drawn {
    std::set<std::string> panels;
    // The panels with some figure that reaches into the area (a panel cuts
    // long lines to what shows).
    std::set<std::string> reaching;
    std::set<std::string> bands;
    std::multiset<std::string> lines;
};

Drawn drawnIn(const RecordingDisplay& display, PanelList& chart, const zRect& area)
{
    Drawn drawn;
    std::vector<std::pair<zRect, std::string>> panels, blanks;
    for (PanelBase* panel : chart.panels()) {
        const zRect r = logicalRect(*panel);
        const std::string name = std::to_string(panel->panelNumber) + " " + panel->title;
        (panel->typeCode == PANEL_BLANK ? blanks : panels).push_back({r, name});
    }
    for (const RecordedFigure& f : display.figures()) {
        if (f.kind == RecordedFigure::Move || f.points.empty())
            continue;
        const zRect box = figureBox(f);
        if (f.drawMode == R2_MASKPEN) {
            if (within(box, area))
                drawn.lines.insert(figureText(f));
            continue;
        }
        if (f.kind == RecordedFigure::Polygon && meets(box, area))
            for (const auto& [r, name] : blanks)
                if (box.left >= r.left && box.right <= r.right)
                    drawn.bands.insert(name + ": " + figureText(f));
        for (const auto& [r, name] : panels) {
            const zRect near{r.left - 10, r.top - 10, r.right + 10, r.bottom + 10};
            if (within(box, r) && within(box, area))
                drawn.panels.insert(name);
            if (within(box, near) && meets(box, area))
                drawn.reaching.insert(name);
        }
    }
    return drawn;
}

// What is in one set and not in the other, "-" before what is missing.
template <class Set>
std::vector<std::string> differences(const Set& drawn, const Set& expected)
{
    std::vector<std::string> out;
    std::set_difference(expected.begin(), expected.end(), drawn.begin(), drawn.end(), std::back_inserter(out));
    for (std::string& missing : out)
        missing = "- " + missing;
    std::vector<std::string> extra;
    std::set_difference(drawn.begin(), drawn.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    for (const std::string& e : extra)
        out.push_back("+ " + e);
    return out;
}

// A display that shows everything at the mapping it is given: one paint of
// the whole chart at the scale of the windows or pages it is compared with.
class WholeDisplay : public RecordingDisplay {
public:
    using RecordingDisplay::RecordingDisplay;
    zRect visibleArea() const override { return {-1000000, -1000000, 1000000, 1000000}; }
};

// The area a display shows, in logical units.
zRect shownLogical(const RecordingDisplay& display)
{
    zRect area;
    display.paintedArea(area);
    return area;
}

} // namespace

// A window scrolled anywhere down the chart at either zoom, and every tile
// of a print on A4 either way and on A3 landscape, shows what one paint of
// the whole chart shows there: every panel that draws inside it, every piece
// of a band that a blank panel draws between wells hung on the datum, the
// lines of correlation, and every figure whose ink reaches into it, nothing
// missing and nothing more. Windows step a millimetre at a time where rows
// wrap, beds reach out to their grain sizes, leaders run from a sample's
// depth to its moved label, and above a depth key's terminal depth.
TEST_P(DemoCharts, EveryWindowAndTileDrawsWhatTheWholeChartDrawsThere)
{
    int compared = 0, bands = 0;
    std::size_t inked = 0;
    std::set<std::string> stepped;
    for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        chart.computeExtents(chartWidth, chartHeight);
        PanelList* open = chartDocument;
        chartDocument = &chart;
        // With the footnotes the open stacked under the chart.
        const float extent = chartExtentHeight();

        auto compare = [&](const std::string& name, const RecordingDisplay& paint, const RecordingDisplay& whole,
                           const InkIndex& wholeInk) {
            const zRect area = shownLogical(paint);
            const Drawn shown = drawnIn(paint, chart, area), expected = drawnIn(whole, chart, area);
            // Every panel the whole paint shows there draws in the paint, and no other.
            std::vector<std::string> missing, more;
            std::set_difference(expected.panels.begin(), expected.panels.end(), shown.reaching.begin(),
                                shown.reaching.end(), std::back_inserter(missing));
            std::set_difference(shown.panels.begin(), shown.panels.end(), expected.reaching.begin(),
                                expected.reaching.end(), std::back_inserter(more));
            for (const std::string& m : more)
                missing.push_back("+ " + m);
            const std::multiset<std::string> ink = wholeInk.in(area);
            for (const auto& [what, diff] : {std::pair{"panels", missing},
                                             std::pair{"bands", differences(shown.bands, expected.bands)},
                                             std::pair{"lines", differences(shown.lines, expected.lines)},
                                             std::pair{"figures", differences(inkIn(paint, area), ink)}}) {
                std::string listed;
                for (std::size_t k = 0; k < diff.size() && k < 4; ++k)
                    listed += "\n  " + diff[k];
                EXPECT_TRUE(diff.empty()) << name << ": " << diff.size() << " " << what << " differ" << listed;
            }
            bands += int(expected.bands.size());
            inked += ink.size();
            ++compared;
        };

        // Everything on the screen at the windows' zoom, and the windows.
        for (const float zoom : {1.0f, 0.46f}) {
            const int viewport = int(1000 * zoom);
            WholeDisplay whole;
            whole.setMapMode(MM_ISOTROPIC);
            whole.setWindowExt(1000, 1000);
            whole.setViewportExt(viewport, viewport);
            chart.paint(&whole);
            const InkIndex wholeInk(whole);
            auto window = [&](float left, float top) {
                RecordingDisplay screen;
                screen.setMapMode(MM_ISOTROPIC);
                screen.setWindowExt(1000, 1000);
                screen.setViewportExt(viewport, viewport);
                screen.setWindowOrg(toLogical(left), toLogical(top));
                chart.paint(&screen);
                compare("window at " + std::to_string(left) + "," + std::to_string(top) + " mm, zoom " +
                            std::to_string(zoom),
                        screen, whole, wholeInk);
            };
            // Side by side across the chart, their tops down the chart and
            // its footnotes.
            const float across = 200.0f / zoom, down = zoom == 1.0f ? 7.0f : 11.0f;
            for (float left = 0.0f; left < chartWidth; left += across)
                for (float top = -7.0f; top < extent; top += down)
                    window(left, top);
            if (zoom != 1.0f)
                continue;
            for (PanelBase* panel : chart.panels()) {
                const float origin = panel->y + panel->headerHeight + 1.5f;
                auto pageY = [&](float depth) {
                    return origin + depthSpanToChartMm(depth - panel->topDepth, panel->scale, panel->units);
                };
                // The tops through every row, rows that wrap onto further lines among them.
                if (panel->typeCode == PANEL_STRIPLOG && !stepped.count("striplog")) {
                    stepped.insert("striplog");
                    for (float top = origin - 12.0f; top < panel->y + panel->height; top += 1.0f)
                        window(panel->x - 5.0f, top);
                }
                // The left edges across a grain-size strip, down the column.
                auto* lithology = dynamic_cast<IntLithPanel*>(panel);
                if (lithology && lithology->getShowGrainSize() && !stepped.count("grain sizes")) {
                    stepped.insert("grain sizes");
                    const float strip = panel->x + lithology->getLithWidth();
                    for (float top = panel->y; top < panel->y + panel->height; top += 280.0f)
                        for (float left = strip - 3.0f; left < strip + lithology->getLithWidth() + 3.0f; left += 1.0f)
                            window(left, top);
                }
                // The tops across the leader of the label spreading moved farthest.
                auto* taxa = dynamic_cast<TaxonPanel*>(panel);
                if (taxa && !taxa->samplePositions().empty()) {
                    const std::vector<float>& placed = taxa->samplePositions();
                    const std::vector<float>& depths = taxa->sampleTruePositions();
                    std::size_t farthest = 0;
                    for (std::size_t i = 0; i < placed.size() && i < depths.size(); ++i)
                        if (std::fabs(placed[i] - depths[i]) > std::fabs(placed[farthest] - depths[farthest]))
                            farthest = i;
                    if (std::fabs(placed[farthest] - depths[farthest]) > 5.0f && !stepped.count("leader")) {
                        stepped.insert("leader");
                        const float upper = origin + std::min(placed[farthest], depths[farthest]);
                        const float lower = origin + std::max(placed[farthest], depths[farthest]);
                        for (float top = upper - 6.0f; top < lower + 2.0f; top += 1.0f)
                            window(panel->x - 5.0f, top);
                    }
                }
                // Tops above a depth key's terminal depth: the labels this
                // window writes are not those the whole key does.
                auto* key = dynamic_cast<DepthKeyPanel*>(panel);
                if (key && key->showTerminalDepth) {
                    const zRect r = logicalRect(*panel);
                    for (const RecordedFigure& f : whole.figuresOf(RecordedFigure::Rectangle)) {
                        // The bar is 0.6 mm high.
                        const zRect box = figureBox(f);
                        if (std::abs(box.bottom - box.top - 6) > 1 || !within(box, r))
                            continue;
                        stepped.insert("terminal depth");
                        for (const float above : {280.0f, 200.0f, 120.0f, 60.0f, 20.0f, 4.0f})
                            window(panel->x - 10.0f, float(box.top) / 10.0f - above);
                    }
                }
            }
        }
        struct Paper {
            const char* name;
            int width, height;
        };
        for (const Paper& paper : {Paper{"A4 portrait", 210, 297}, Paper{"A4 landscape", 297, 210},
                                   Paper{"A3 landscape", 420, 297}}) {
            chart.holdKeys(true);
            auto onPage = [&](RecordingDisplay& printer, int index) {
                mapPage(printer, false, index, paper.width, paper.height);
                chart.paint(&printer);
            };
            // Everything at the pages' scale.
            WholeDisplay wholePaper(zDisplayPrinter);
            onPage(wholePaper, 0);
            const InkIndex wholeInk(wholePaper);
            const int tiles = printTiles(false, chartWidth, extent, paper.width, paper.height).pages();
            for (int index = 0; index < tiles; ++index) {
                RecordingDisplay printer(zDisplayPrinter);
                onPage(printer, index);
                compare(std::string(paper.name) + " tile " + std::to_string(index + 1), printer, wholePaper,
                        wholeInk);
            }
            chart.holdKeys(false);
        }
        chartDocument = open;
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(bands, 0) << "the demo charts draw bands between wells";
    EXPECT_GT(inked, 0u);
    EXPECT_EQ(stepped, (std::set<std::string>{"striplog", "grain sizes", "leader", "terminal depth"}));
}

namespace {

// Everything a figure was drawn with, so that two paints compare whole.
std::string figureWhole(const RecordedFigure& f)
{
    std::string out = std::to_string(int(f.kind));
    for (const zPoint& p : f.points)
        out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    out += " '" + f.text + "'";
    auto colour = [](zColor c) {
        return std::to_string(c.red()) + "." + std::to_string(c.green()) + "." + std::to_string(c.blue());
    };
    if (f.hasPen)
        out += " pen " + colour(f.pen.color()) + "/" + std::to_string(f.pen.width()) + "/" +
               std::to_string(f.pen.style());
    if (f.hasBrush)
        out += " brush " + colour(f.brush.color()) + "/" + std::to_string(f.brush.style());
    if (f.hasFont)
        out += " font " + f.font.faceName + "/" + std::to_string(f.font.height) + "/" +
               std::to_string(f.font.weight) + "/" + std::to_string(f.font.escapement) + "/" +
               std::to_string(f.font.italic);
    out += " text " + colour(f.textColor) + " mode " + std::to_string(f.drawMode);
    if (f.clipped)
        out += " clip " + std::to_string(f.clip.left) + "," + std::to_string(f.clip.top) + "," +
               std::to_string(f.clip.right) + "," + std::to_string(f.clip.bottom);
    return out;
}

std::vector<std::string> figureTexts(const RecordingDisplay& display)
{
    std::vector<std::string> out;
    for (const RecordedFigure& f : display.figures())
        out.push_back(figureWhole(f));
    return out;
}

// Where two paints (or layouts) part: the first entry that differs, and the counts.
std::string firstDifference(const std::vector<std::string>& drawn, const std::vector<std::string>& expected)
{
    std::size_t i = 0;
    while (i < drawn.size() && i < expected.size() && drawn[i] == expected[i])
        ++i;
    if (i == drawn.size() && i == expected.size())
        return std::string();
    return std::to_string(drawn.size()) + " against " + std::to_string(expected.size()) + ", first at " +
           std::to_string(i) + ":\n  " + (i < drawn.size() ? drawn[i] : "(none)") + "\n  " +
           (i < expected.size() ? expected[i] : "(none)");
}

// What the layout made of the chart, and the values the header reads back:
// each panel's stored text, place and offset, each line's points, the
// footnotes' height.
std::vector<std::string> laidOut(PanelList& chart)
{
    std::vector<std::string> out;
    char place[160];
    for (PanelBase* panel : chart.panels()) {
        std::string text;
        panel->writeAttributes(text);
        std::snprintf(place, sizeof place, " at %.4f,%.4f %.4fx%.4f offset %.4f", panel->x, panel->y,
                      panel->getWidth(), panel->height, panel->yOffset);
        out.push_back(text + place);
    }
    for (const Cline* line : clineList) {
        std::string points = line->label + " level " + std::to_string(line->datumLevel);
        for (std::size_t i = 0; i < line->x.size(); ++i)
            points += " " + std::to_string(line->x[i]) + "," + std::to_string(line->y[i]) + "/" +
                      std::to_string(line->join[i]) + "/" + std::to_string(line->pointStyle[i]) + "/" +
                      std::to_string(line->labelHere[i]);
        out.push_back(points);
    }
    out.push_back("footnotes " + std::to_string(chart.stackedFootnoteHeight()) + ", scale differs " +
                  std::to_string(scaleDiffers) + ", range differs " + std::to_string(rangeDiffers));
    return out;
}

} // namespace

// A paint draws what the layout made and changes nothing: two paints of the
// same area in a row record the same figures, and a whole paint after any
// window or tile records what one whole paint right after the chart's open
// does, on the screen and on the pages of a print job on A4 either way and
// on A3 landscape. Windows go down the whole chart, and a millimetre at a
// time through a striplog's rows where they wrap; nothing the layout made
// moves while they paint.
TEST_P(DemoCharts, APaintChangesNothingThatAnotherPaintDraws)
{
    struct Paper {
        const char* name;
        int width, height;
    };
    const Paper papers[] = {{"A4 portrait", 210, 297}, {"A4 landscape", 297, 210}, {"A3 landscape", 420, 297}};
    int windows = 0, tiles = 0;
    for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        PanelList* open = chartDocument;
        chartDocument = &chart;
        auto openChart = [&] {
            EXPECT_EQ(chart.loadChart(id, nullptr), 1);
            chart.computeExtents(chartWidth, chartHeight);
        };
        auto onScreen = [](RecordingDisplay& screen, float left, float top) {
            screen.setMapMode(MM_ISOTROPIC);
            screen.setWindowExt(1000, 1000);
            screen.setViewportExt(1000, 1000);
            screen.setWindowOrg(toLogical(left), toLogical(top));
        };
        auto onPage = [&](RecordingDisplay& printer, const Paper& paper, int index) {
            const PageWindow w =
                printPageWindow(false, index, chartWidth, chartExtentHeight(), paper.width, paper.height);
            printer.setMapMode(MM_ISOTROPIC);
            printer.setWindowOrg(w.originX, w.originY);
            printer.setWindowExt(w.extentX, w.extentY);
            printer.setViewportExt(printer.sizeDevice().width, -printer.sizeDevice().height);
        };
        // One whole paint right after an open, on the screen and on each paper.
        openChart();
        const std::vector<std::string> state = laidOut(chart);
        WholeDisplay wholeScreen;
        onScreen(wholeScreen, 0.0f, 0.0f);
        chart.paint(&wholeScreen);
        const std::vector<std::string> screenAfterOpen = figureTexts(wholeScreen);
        ASSERT_FALSE(screenAfterOpen.empty());
        std::vector<std::vector<std::string>> pagesAfterOpen;
        for (const Paper& paper : papers) {
            openChart();
            chart.holdKeys(true);
            WholeDisplay whole(zDisplayPrinter);
            onPage(whole, paper, 0);
            chart.paint(&whole);
            chart.holdKeys(false);
            pagesAfterOpen.push_back(figureTexts(whole));
        }
        auto unchanged = [&](const std::string& name) {
            const std::string diff = firstDifference(laidOut(chart), state);
            EXPECT_TRUE(diff.empty()) << name << " changed what the layout made: " << diff;
        };
        openChart();
        unchanged("the open after the paints");
        auto wholeAgain = [&](const std::string& after) {
            WholeDisplay whole;
            onScreen(whole, 0.0f, 0.0f);
            chart.paint(&whole);
            const std::string diff = firstDifference(figureTexts(whole), screenAfterOpen);
            EXPECT_TRUE(diff.empty()) << "the whole chart after " << after << ": " << diff;
            unchanged("the whole chart after " + after);
        };
        // Twice, each as the first paint after the one before.
        auto window = [&](float left, float top) {
            RecordingDisplay first, second;
            onScreen(first, left, top);
            onScreen(second, left, top);
            chart.paint(&first);
            chart.paint(&second);
            const std::string name = "the window at " + std::to_string(left) + "," + std::to_string(top) + " mm";
            const std::string diff = firstDifference(figureTexts(second), figureTexts(first));
            EXPECT_TRUE(diff.empty()) << name << " painted again: " << diff;
            unchanged(name);
            ++windows;
        };
        const float extent = chartExtentHeight();
        // The first paint after the open is a window at the chart's foot.
        window(chartWidth / 3.0f, extent - 150.0f);
        wholeAgain("a window at the foot");
        for (float left = 0.0f; left < chartWidth; left += 200.0f)
            for (float top = -7.0f; top < extent; top += 7.0f)
                window(left, top);
        wholeAgain("the windows down the chart");
        for (PanelBase* panel : chart.panels())
            if (panel->typeCode == PANEL_STRIPLOG) {
                const float origin = panel->y + panel->headerHeight + 1.5f;
                for (float top = origin - 12.0f; top < panel->y + panel->height; top += 1.0f)
                    window(panel->x - 5.0f, top);
                wholeAgain("the windows through a striplog's rows");
                break;
            }
        for (std::size_t n = 0; n < std::size(papers); ++n) {
            const Paper& paper = papers[n];
            SCOPED_TRACE(paper.name);
            chart.holdKeys(true);
            const int count = printTiles(false, chartWidth, extent, paper.width, paper.height).pages();
            for (int index = 0; index < count; ++index) {
                RecordingDisplay first(zDisplayPrinter), second(zDisplayPrinter);
                onPage(first, paper, index);
                onPage(second, paper, index);
                chart.paint(&first);
                chart.paint(&second);
                const std::string diff = firstDifference(figureTexts(second), figureTexts(first));
                EXPECT_TRUE(diff.empty()) << "tile " << index + 1 << " printed again: " << diff;
                unchanged("tile " + std::to_string(index + 1));
                ++tiles;
            }
            WholeDisplay whole(zDisplayPrinter);
            onPage(whole, paper, 0);
            chart.paint(&whole);
            chart.holdKeys(false);
            const std::string diff = firstDifference(figureTexts(whole), pagesAfterOpen[n]);
            EXPECT_TRUE(diff.empty()) << "the whole page after its tiles: " << diff;
            unchanged("the whole page");
        }
        wholeAgain("the print jobs");
        chartDocument = open;
    }
    EXPECT_GT(windows, 100);
    EXPECT_GT(tiles, 3);
    EXPECT_TRUE(messages_.texts().empty());
}

namespace {

// The program's text measures, counting the texts it is asked to measure.
class CountingMeasurer : public zTextMeasurer {
public:
    CountingMeasurer() : measurer_(textMeasurer()) { setTextMeasurer(this); }
    ~CountingMeasurer() override { setTextMeasurer(measurer_); }
    zDimension textDim(const zFont* font, const char* text, int length) override
    {
        ++measured;
        return measurer_->textDim(font, text, length);
    }
    double advance(const zFont* font, char32_t character) override
    {
        ++measured;
        return measurer_->advance(font, character);
    }
    zFontMetrics metrics(const zFont* font) override { return measurer_->metrics(font); }
    long measured = 0;

private:
    zTextMeasurer* measurer_;
};

// A recording display that measures text as every display of the program
// does; with an area, it shows only that (logical units).
class ProgramMeasures : public RecordingDisplay {
public:
    explicit ProgramMeasures(int kind = zDisplayScreen, bool whole = false) : RecordingDisplay(kind), whole_(whole) {}
    zDimension getTextDim(const char* text, int length) override { return zDisplay::getTextDim(text, length); }
    const void* textMeasuring() const override { return zDisplay::textMeasuring(); }
    zRect visibleArea() const override
    {
        return whole_ ? zRect{-1000000, -1000000, 1000000, 1000000} : RecordingDisplay::visibleArea();
    }

private:
    bool whole_;
};

// The names of the chart's lines of correlation a paint writes: each with
// its place, angle and font.
std::multiset<std::string> lineNamesWritten(const RecordingDisplay& display)
{
    std::set<std::string> names;
    for (const Cline* line : clineList)
        names.insert(line->label);
    std::multiset<std::string> written;
    for (const RecordedFigure& f : display.figuresOf(RecordedFigure::Text))
        if (names.count(f.text) && f.font.weight == 700)
            written.insert(f.text + " at " + std::to_string(f.points[0].x) + "," + std::to_string(f.points[0].y) +
                           " turned " + std::to_string(f.font.escapement) + " font " +
                           std::to_string(f.font.height));
    return written;
}

// Those of them that start inside the area (logical units).
std::multiset<std::string> lineNamesStartingIn(const RecordingDisplay& display, const zRect& area)
{
    std::multiset<std::string> inside;
    for (const std::string& name : lineNamesWritten(display)) {
        int x = 0, y = 0;
        std::sscanf(name.c_str() + name.rfind(" at ") + 4, "%d,%d", &x, &y);
        if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom)
            inside.insert(name);
    }
    return inside;
}

} // namespace

// The first tiled job after a chart opens on the screen, under a printer
// whose text measures are not the screen's, numbers its labels as a second
// identical job and the whole page do: no label comes too late for the key
// ("*0"), every number drawn has its entry and every entry is drawn.
TEST_P(DemoCharts, ATiledJobUnderOtherTextMeasuresKeysItsLabelsAsTheWholePageFromTheFirstJob)
{
    int numbered = 0;
    for (int id : {demoCorrelationChart, demoFullChart}) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        ASSERT_TRUE(openedOnScreen(chart, id));
        const float extent = chartExtentHeight();
        auto onPage = [&](RecordingDisplay& page, int index) {
            mapPage(page, false, index, 210, 297);
            chart.paint(&page);
        };
        const int tiles = printTiles(false, chartWidth, extent, 210, 297).pages();
        auto job = [&] {
            ShownChart printed;
            chart.holdKeys(true);
            for (int index = 0; index < tiles; ++index) {
                WideTextPage page;
                onPage(page, index);
                const ShownChart shown = shownChart(page, chart);
                printed.labels.insert(shown.labels.begin(), shown.labels.end());
                printed.entries.insert(shown.entries.begin(), shown.entries.end());
            }
            chart.holdKeys(false);
            return printed;
        };
        const ShownChart first = job();
        const ShownChart second = job();
        chart.holdKeys(true);
        WideTextPage wholePage(true);
        onPage(wholePage, 0);
        // An entry whose number has no room names the place of its zone.
        std::set<std::string> placeNamed;
        for (const ChartKeyList::Entry& e : chartKeyList.entries())
            if (!e.numberShown)
                placeNamed.insert("*" + std::to_string(e.number));
        chart.holdKeys(false);
        const ShownChart whole = shownChart(wholePage, chart);

        EXPECT_EQ(first.labels, whole.labels);
        EXPECT_EQ(first.entries, whole.entries);
        EXPECT_EQ(second.labels, whole.labels);
        EXPECT_EQ(second.entries, whole.entries);
        std::set<std::string> drawn;
        for (const auto& [place, numbers] : whole.labels)
            for (const std::string& number : numbers) {
                EXPECT_NE(number, "*0") << place.first << "," << place.second;
                EXPECT_TRUE(whole.entries.count(number)) << number << " at " << place.first << "," << place.second;
                drawn.insert(number);
            }
        for (const auto& [number, text] : whole.entries)
            EXPECT_TRUE(drawn.count(number) || placeNamed.count(number)) << number << " " << text;
        numbered += int(drawn.size());
    }
    EXPECT_GT(numbered, 0);
}

namespace {

// The program's own demo, whose events columns hold names wider than
// themselves.
class DefaultDemoCharts : public DefaultDemoChartTest {
protected:
    void TearDown() override
    {
        clearLines();
        resetBackgroundBandSettings();
        DefaultDemoChartTest::TearDown();
    }
};

} // namespace

// The names of the lines of correlation are placed by the layout, over the
// whole chart, before any paint: a window that shows nothing measures no
// text (once the first paint registered the key), and every window down the
// chart and every printed tile, each painted before the whole chart ever
// was, writes each name it shows where the whole chart writes it (in the
// program's own text measures, for which the layout placed them).
TEST_P(DefaultDemoCharts, TheLinesNamesArePlacedBeforeAnyPaintAndStandInEveryWindowAndTileWhereTheWholeChartWritesThem)
{
    CountingMeasurer counting;
    for (const auto& [id, byAge] : {std::pair{demoCorrelationChart, false}, std::pair{demoFullChart, false},
                                    std::pair{demoCorrelationChart, true}, std::pair{demoFullChart, true}}) {
        SCOPED_TRACE("chart " + std::to_string(id) + (byAge ? " by age" : ""));
        PanelList chart;
        PanelList* open = chartDocument;
        chartDocument = &chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        // By age the names crowd, and many are moved apart: the lines' copies
        // across age gaps too.
        if (byAge) {
            toAgeMode(chart);
            chart.chartChanged(ChartChange::Settings);
        }
        chart.computeExtents(chartWidth, chartHeight);
        const float extent = chartExtentHeight();
        auto onScreen = [](RecordingDisplay& screen, float left, float top) {
            screen.setMapMode(MM_ISOTROPIC);
            screen.setWindowExt(1000, 1000);
            screen.setViewportExt(1000, 1000);
            screen.setWindowOrg(toLogical(left), toLogical(top));
        };

        // Once the first paint has registered the chart's key.
        for (int paint = 0; paint < 2; ++paint) {
            ProgramMeasures below;
            onScreen(below, chartWidth / 3.0f, extent + 20.0f);
            counting.measured = 0;
            chart.paint(&below);
            EXPECT_TRUE(below.figures().empty());
        }
        EXPECT_EQ(counting.measured, 0) << "a window below everything measured texts";

        // Windows and tiles first, each the first paint of its place.
        struct Piece {
            std::string name;
            zRect area;
            std::multiset<std::string> written;
        };
        std::vector<Piece> pieces;
        auto keep = [&](const std::string& name, const ProgramMeasures& paint) {
            zRect area;
            EXPECT_TRUE(paint.paintedArea(area)) << name;
            pieces.push_back({name, area, lineNamesWritten(paint)});
        };
        for (float left = 0.0f; left < chartWidth; left += 150.0f)
            for (float top = -7.0f; top < extent; top += 40.0f) {
                ProgramMeasures screen;
                onScreen(screen, left, top);
                chart.paint(&screen);
                keep("window at " + std::to_string(left) + "," + std::to_string(top) + " mm", screen);
            }
        chart.holdKeys(true);
        const int tiles = printTiles(false, chartWidth, extent, 210, 297).pages();
        for (int index = 0; index < tiles; ++index) {
            ProgramMeasures page(zDisplayPrinter);
            mapPage(page, false, index, 210, 297);
            chart.paint(&page);
            keep("A4 tile " + std::to_string(index + 1), page);
        }
        ProgramMeasures wholePage(zDisplayPrinter, true);
        mapPage(wholePage, false, 0, 210, 297);
        chart.paint(&wholePage);
        chart.holdKeys(false);
        ProgramMeasures whole(zDisplayScreen, true);
        onScreen(whole, 0.0f, 0.0f);
        chart.paint(&whole);
        const std::multiset<std::string> everyName = lineNamesWritten(whole);
        ASSERT_FALSE(everyName.empty()) << "the chart writes the names of its lines";
        EXPECT_EQ(lineNamesWritten(wholePage), everyName) << "the whole page writes them as the screen does";

        std::size_t shown = 0;
        for (const auto& [name, area, written] : pieces) {
            // What it writes, the whole chart writes there; and it writes
            // every name that starts inside it.
            std::vector<std::string> astray, missing;
            std::set_difference(written.begin(), written.end(), everyName.begin(), everyName.end(),
                                std::back_inserter(astray));
            const std::multiset<std::string> inside = lineNamesStartingIn(whole, area);
            std::set_difference(inside.begin(), inside.end(), written.begin(), written.end(),
                                std::back_inserter(missing));
            EXPECT_TRUE(astray.empty()) << name << " writes " << astray.front() << " where the chart does not";
            EXPECT_TRUE(missing.empty()) << name << " leaves out " << missing.front();
            shown += inside.size();
        }
        EXPECT_GE(shown, everyName.size()) << "every name shows in some window or tile";
        chartDocument = open;
        CH_SCALET = 0;
    }
    EXPECT_EQ(textMeasurer(), &counting) << "the paints measured through the counting measurer";
    EXPECT_TRUE(messages.texts().empty());
}

// Printed in tiles on a printer whose text runs a quarter wider than the
// screen's, after the chart was painted on the screen as an open does, with
// the left margin set so that a page's edge falls across the text that
// stands furthest past its panel's box (an event name wider than its
// column): every text the whole page writes is written on every tile it
// reaches, so that each stands whole on the pages.
TEST_P(DefaultDemoCharts, ATiledJobOnWiderTextWritesEveryTextOnEveryPageItReaches)
{
    int texts = 0, overhanging = 0;
    const float margin = CH_LMARGIN;
    for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        ASSERT_TRUE(openedOnScreen(chart, id));
        struct Paper {
            const char* name;
            int width, height;
        };
        for (const Paper& paper : {Paper{"A4 portrait", 210, 297}, Paper{"A4 landscape", 297, 210},
                                   Paper{"A3 landscape", 420, 297}}) {
            SCOPED_TRACE(paper.name);
            auto onPage = [&](RecordingDisplay& page, int index) {
                mapPage(page, false, index, paper.width, paper.height);
                chart.paint(&page);
            };
            auto wholePage = [&] {
                chart.holdKeys(true);
                WideTextPage whole(true);
                onPage(whole, 0);
                chart.holdKeys(false);
                return whole.figuresOf(RecordedFigure::Text);
            };
            // The text that reaches furthest right past the box of the panel it starts in.
            CH_LMARGIN = margin;
            chart.chartChanged(ChartChange::Layout);
            chart.computeExtents(chartWidth, chartHeight);
            int reach = 0, over = 0;
            for (const RecordedFigure& t : wholePage()) {
                const zRect b = figureBox(t);
                for (PanelBase* panel : chart.panels()) {
                    const zRect r = logicalRect(*panel);
                    if (inside(r, {b.left, b.top}) && b.bottom <= r.bottom && b.right - r.right > over) {
                        over = b.right - r.right;
                        reach = r.right + over / 2;
                    }
                }
            }
            if (over < 10)
                continue;
            ++overhanging;
            // A tile shows 1 mm more than its page.
            const int tile = 10 * (paper.width + 1);
            CH_LMARGIN = margin + float((reach + tile - 1) / tile * tile - reach) / 10.0f;
            chart.chartChanged(ChartChange::Layout);
            chart.computeExtents(chartWidth, chartHeight);

            const std::vector<RecordedFigure> written = wholePage();
            texts += int(written.size());
            chart.holdKeys(true);
            const int tiles = printTiles(false, chartWidth, chartExtentHeight(), paper.width, paper.height).pages();
            for (int index = 0; index < tiles; ++index) {
                WideTextPage page;
                onPage(page, index);
                const zRect area = shownLogical(page);
                std::multiset<std::string> expected, drawn;
                for (const RecordedFigure& t : written)
                    if (meets(figureBox(t), area))
                        expected.insert(inkInside(t, area));
                for (const RecordedFigure& t : page.figuresOf(RecordedFigure::Text))
                    if (meets(figureBox(t), area))
                        drawn.insert(inkInside(t, area));
                const std::vector<std::string> diff = differences(drawn, expected);
                std::string listed;
                for (std::size_t k = 0; k < diff.size() && k < 4; ++k)
                    listed += "\n  " + diff[k];
                EXPECT_TRUE(diff.empty()) << "tile " << index + 1 << ": " << diff.size() << " texts differ" << listed;
            }
            chart.holdKeys(false);
        }
    }
    CH_LMARGIN = margin;
    EXPECT_GT(texts, 1000);
    EXPECT_GT(overhanging, 0) << "texts that stand past their panels' boxes";
}

// A number stands for a text only where the chart's key lists that text:
// "Demo range chart", which has no key, writes its long notes and names
// nowhere as numbers, on screen, on paper or in a metafile; given a key
// with room for its texts, every number written has its entry there and
// every entry its number; given a key that runs out of room, the numbers of
// the texts it cannot list are not written.
TEST_P(DemoCharts, ANumberIsWrittenOnlyWhereTheChartsKeyListsItsText)
{
    const int id = std::stoi(rows(1, "SELECT chart_id FROM VXCHARTS WHERE name = 'Demo range chart'").at(0));
    PanelList chart;
    ASSERT_EQ(chart.loadChart(id, nullptr), 1);
    chart.computeExtents(chartWidth, chartHeight);
    for (const int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile}) {
        SCOPED_TRACE("without a key, display kind " + std::to_string(kind));
        WholeDisplay display(kind);
        chart.paint(&display);
        EXPECT_FALSE(chartKeyList.entries().empty()) << "texts that do not fit";
        EXPECT_TRUE(shownChart(display, chart).labels.empty()) << display.script();
    }
    // A band at the foot of the chart with its text keys only.
    auto* key = new ChartKeyPanel(0, 1, 0, 60.0f);
    key->setTextKey(1);
    ASSERT_EQ(chart.insertPanel(key), 1);
    chart.chartChanged(ChartChange::Layout);
    chart.computeExtents(chartWidth, chartHeight);
    // One column of the key, as tall as its texts need or too short for them.
    for (const float height : {60.0f, 8.0f}) {
        key->height = height;
        key->width = 60.0f;
        chart.holdKeys(false);
        for (const int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile}) {
            SCOPED_TRACE("a key " + std::to_string(int(height)) + " mm high, display kind " + std::to_string(kind));
            WholeDisplay display(kind);
            chart.paint(&display);
            const ShownChart shown = shownChart(display, chart);
            std::set<std::string> written;
            for (const auto& [place, numbers] : shown.labels)
                written.insert(numbers.begin(), numbers.end());
            std::set<std::string> listed;
            for (const auto& [number, text] : shown.entries)
                listed.insert(number);
            EXPECT_EQ(written, listed);
            const std::size_t registered = chartKeyList.entries().size();
            if (height > 10.0f)
                EXPECT_EQ(listed.size(), registered);
            else
                EXPECT_LT(listed.size(), registered) << "a key that runs out of room";
            EXPECT_FALSE(written.empty());
        }
    }
}

// Down every zone column and sequence column of "Demo wells in full", its
// thin sub-units among them, at 1:500 to 1:20000, with the boundaries as the
// demo holds them and with every boundary made one of each type that carries
// a letter ("?", "f", "?f", "rf"): no bold letter stands over a depth, an
// age, a name or a key number.
TEST_P(DemoCharts, NoBoundaryLetterStandsOverATextOfAZoneOrSequenceColumnAtAnyScale)
{
    PanelList chart;
    ASSERT_EQ(chart.loadChart(demoFullChart, nullptr), 1);
    chart.computeExtents(chartWidth, chartHeight);
    auto everyZone = [](IGDList* list, int type) {
        list->rewind();
        while (auto* zone = dynamic_cast<IGDZone*>(static_cast<IGDBase*>(list->next()))) {
            zone->setTopBoundaryType(type);
            zone->setBaseBoundaryType(type);
        }
    };
    int letters = 0;
    for (const int type : {0, 5, 6, 7, 8, 9, 12}) {
        for (PanelBase* panel : chart.panels()) {
            Well* well = findWell(wellList, panel->getWell(), 0);
            auto* sequence = dynamic_cast<SequencePanel*>(panel);
            auto* zones = dynamic_cast<ZoneColumnPanel*>(panel);
            if (!well || (!sequence && !zones))
                continue;
            // Type 0: as stored.
            if (type != 0 && zones)
                for (int k = 0; k < zones->levelColumnCount(); ++k)
                    if (zones->levelList(k))
                        everyZone(zones->levelList(k), type);
            if (type != 0 && sequence) {
                everyZone(sequence->unitList(), type);
                everyZone(sequence->subUnitList(), type);
                sequence->picks().rewind();
                while (SQPick* pick = sequence->picks().next())
                    pick->bnd = type;
            }
            for (const float scale : {500.0f, 1000.0f, 2500.0f, 5000.0f, 10000.0f, 20000.0f}) {
                SCOPED_TRACE(panel->title + " of " + well->name() + " at 1:" + std::to_string(int(scale)) +
                             ", boundaries of type " + std::to_string(type));
                auto at = [&](float width) {
                    ColumnArea area = panelColumnArea(*panel, panel->x, width);
                    area.length *= panel->scale / scale;
                    area.scale = scale;
                    return area;
                };
                auto expectClear = [&](RecordingDisplay& column) {
                    letters += expectLettersOverNoText(column.figuresOf(RecordedFigure::Text));
                };
                chartKeyList.clear();
                if (zones)
                    for (int k = 0; k < zones->levelColumnCount(); ++k) {
                        if (!zones->levelList(k))
                            continue;
                        RecordingDisplay column(zDisplayMetafile);
                        drawZonePanel(&column, well, zones->levelList(k), at(zones->getColumnWidth()),
                                      {zones->getPlotBoundaryValues(), zones->useAbbreviations, zones->verticalText,
                                       zones->backgroundColours, zones->fontSize, zones->interpretationId});
                        expectClear(column);
                    }
                if (sequence) {
                    const ZoneColumnOptions options{sequence->getPlotBoundaryValues(), sequence->useAbbreviations,
                                                    sequence->verticalText, sequence->pickFill > 0 ? 1 : 0,
                                                    sequence->fontSize, sequence->interpretationId};
                    for (IGDList* list : {sequence->unitList(), sequence->subUnitList()}) {
                        RecordingDisplay column(zDisplayMetafile);
                        drawZonePanel(&column, well, list, at(sequence->getZoneColumnWidth()), options);
                        expectClear(column);
                    }
                    RecordingDisplay column(zDisplayMetafile);
                    drawSequencePicks(&column, well, &sequence->picks(), at(sequence->getPicksColumnWidth()),
                                      {sequence->getPlotBoundaryValues(), sequence->pickFill, sequence->fontSize,
                                       sequence->getPlotPickAges()});
                    expectClear(column);
                }
            }
        }
    }
    EXPECT_GT(letters, 0);
}

// Every text of a sequence panel's column stands clear of every other: the
// names of units against the depths of their boundaries, the picks' names
// against the depths and ages of the picks above them, the numbers of labels
// that went to the key against each other; and no two texts of the chart key
// run into each other.
TEST_P(DemoCharts, SequenceColumnsAndTheKeyWriteNoTextOverAnother)
{
    int columns = 0, keys = 0;
    std::size_t columnTexts = 0;
    for (int id : {demoCorrelationChart, 2, 3, demoFullChart}) {
        SCOPED_TRACE("chart " + std::to_string(id));
        PanelList chart;
        ASSERT_EQ(chart.loadChart(id, nullptr), 1);
        chart.computeExtents(chartWidth, chartHeight);
        RecordingDisplay page(zDisplayMetafile);
        chart.paint(&page);
        const std::vector<RecordedFigure> texts = page.figuresOf(RecordedFigure::Text);
        auto textsIn = [&](float left, float top, float right, float bottom) {
            std::vector<RecordedFigure> in;
            for (const RecordedFigure& f : texts) {
                const zRect box = recordedTextBox(f);
                const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
                if (cx >= 10 * left && cx < 10 * right && cy >= 10 * top && cy < 10 * bottom)
                    in.push_back(f);
            }
            return in;
        };
        auto expectApart = [](const std::vector<RecordedFigure>& in, const std::string& where) {
            for (std::size_t i = 0; i < in.size(); ++i)
                for (std::size_t j = i + 1; j < in.size(); ++j)
                    EXPECT_FALSE(boxesOverlap(recordedTextBox(in[i]), recordedTextBox(in[j])))
                        << where << ": '" << in[i].text << "' at " << in[i].points[0].x << "," << in[i].points[0].y
                        << " and '" << in[j].text << "' at " << in[j].points[0].x << "," << in[j].points[0].y;
        };
        for (PanelBase* panel : chart.panels()) {
            if (panel->typeCode == PANEL_CHART_KEY) {
                // The entries' texts; the headings and the letters of the boundary types are bold.
                std::vector<RecordedFigure> entries;
                for (const RecordedFigure& f :
                     textsIn(panel->x, panel->y, panel->x + panel->getWidth(), panel->y + panel->height))
                    if (f.font.weight < 700)
                        entries.push_back(f);
                keys += entries.size() > 10;
                expectApart(entries, "the key");
                continue;
            }
            auto* sequence = dynamic_cast<SequencePanel*>(panel);
            if (!sequence)
                continue;
            float left = sequence->x;
            const float zone = sequence->getZoneColumnWidth();
            for (const auto& [shown, width, name] :
                 {std::tuple{sequence->plotUnits, zone, "units"}, std::tuple{sequence->plotSubUnits, zone, "sub-units"},
                  std::tuple{sequence->plotPicks, sequence->getPicksColumnWidth(), "picks"}}) {
                if (!shown)
                    continue;
                const std::vector<RecordedFigure> in =
                    textsIn(left, sequence->y + sequence->headerHeight, left + width, sequence->y + sequence->height);
                ++columns;
                columnTexts += in.size();
                expectApart(in, std::string(name) + " of well " + std::to_string(sequence->getWell()));
                left += width;
            }
        }
    }
    EXPECT_GT(columns, 0);
    EXPECT_GT(columnTexts, 20u);
    EXPECT_GT(keys, 0);
}

INSTANTIATE_TEST_SUITE_P(Db, DemoCharts, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
VX_DB_SUITE(DefaultDemoCharts);
