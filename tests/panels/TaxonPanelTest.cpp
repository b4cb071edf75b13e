// The taxon distribution panel against small wells on a fresh database of
// either kind: which sample analyses it shows and where, the values and
// totals under its filters, its column widths, its stored text, and what its
// plot types put on the page.
#include "chart/ColourFunctions.h"
#include "chart/ChartKeyList.h"
#include "chart/KeptPanel.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/AbundanceScheme.h"
#include "model/ChartSettings.h"
#include "model/ChartTaxa.h"
#include "model/Taxon.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "tests/panels/NamedTexts.h"
#include "tests/panels/PanelPicture.h"
#include "tests/panels/TaxonFixture.h"
#include "tests/support/DrawnInk.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Fig = RecordedFigure;
const zColor blue(0, 0, 255);

class TaxonPanelDb : public TaxonFixture {};

TEST_P(TaxonPanelDb, ShowsTheAnalysesItsFiltersAcceptAtTheirDepths)
{
    auto p = panel(1);
    // 102 (0.005 m above the top), 101, 105 (barren), 107, 108, and both
    // analyses of 104 (below 2048 m); not 103 (0.02 m below the base) nor 106.
    const std::vector<float>& at = p->samplePositions();
    ASSERT_EQ(at.size(), 7u);
    const float expected[] = {-0.005f, 0.0f, 500.0f, 1000.0f, 1200.0f, 1400.7f, 1400.7f};
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], expected[i], 0.01f) << i;
    EXPECT_EQ(p->sources(), "OPS,LAB");
    // jds is JDS case-blind: the analyst is named once.
    EXPECT_EQ(p->analystsShown(), "JDS");

    // One analyst selected: the other differs only in case and is left out.
    // Each row names its analyst, in the analyst's colour.
    run("UPDATE USERDEF SET COLOUR='0,128,0' WHERE user_id=1");
    clearUserColours();
    auto one = panel(1, [](taxaProperties& s) {
        s.allAnalysts = 0;
        s.analysts = {"JDS"};
        s.useColours = 1;
    });
    EXPECT_EQ(one->sampleCount(), 6);
    RecordingDisplay rows;
    one->draw(&rows, nullptr);
    int named = 0;
    for (const Fig& f : rows.figuresOf(Fig::Text))
        if (f.text == "JDS") {
            ++named;
            EXPECT_EQ(f.textColor, zColor(0, 128, 0));
        }
    EXPECT_EQ(named, 6) << rows.script();

    // Clashing positions spread 2.2 mm apart about where they were; the
    // sample just above the top stays at the top of the data area.
    auto spread = panel(1, [](taxaProperties& s) { s.adjustClashing = 1; });
    EXPECT_NEAR(spread->samplePositions()[0], 0.0f, 0.001f);
    EXPECT_NEAR(spread->samplePositions()[1], 2.2f, 0.001f);
    EXPECT_NEAR(spread->samplePositions()[5], 1399.6f, 0.01f);
    EXPECT_NEAR(spread->samplePositions()[6], 1401.8f, 0.01f);

    // Feet and elevation wells.
    auto feet = panel(2, {}, 3000.0f, 3500.0f, 'F');
    ASSERT_EQ(feet->sampleCount(), 1);
    EXPECT_NEAR(feet->samplePositions()[0], 85.6f, 0.01f);   // 280.84 ft at 1:1000
    auto ridge = panel(3, {}, -1300.0f, -1100.0f);
    ASSERT_EQ(ridge->sampleCount(), 1);
    EXPECT_NEAR(ridge->samplePositions()[0], 100.0f, 0.01f);

    // An elevation well's samples stand at their own elevations, highest at
    // the top, with clashing positions spread or not.
    run("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (302, 3, 1500, 1500, 'CU')");
    run("INSERT INTO SMPDTL (samp_id, well_id, analy_id, barren, weight, coarse, medium, fine, source) VALUES "
        "(302, 3, 4, 'N', 0, 0, 0, 0, NULL)");
    run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, medium) "
        "VALUES (302, 3, 4, 11, 'I', 'P', NULL, 'N', 0.29)");
    for (int adjust : {0, 1}) {
        wellList.deleteWells();
        auto high = panel(3, [adjust](taxaProperties& s) { s.adjustClashing = adjust; }, -1600.0f, -1100.0f);
        ASSERT_EQ(high->sampleCount(), 2) << adjust;
        EXPECT_NEAR(high->samplePositions()[0], 100.0f, 0.01f) << adjust;
        EXPECT_NEAR(high->samplePositions()[1], 400.0f, 0.01f) << adjust;
    }
}

TEST_P(TaxonPanelDb, ValuesAndTotalsFollowTheFilters)
{
    struct Case {
        const char* name;
        std::function<void(taxaProperties&)> change;
        int sample;
        int taxon;
        float value;         // the cell's value
        float panelTotal;
        float sampleTotal;
    };
    const Case cases[] = {
        {"counts", {}, 101, 11, 20.0f, 40.0f, 40.0f},
        {"normalised: 20 x 100 / 50", [](taxaProperties& s) { s.normaliseWeight = 1; }, 101, 11, 40.0f, 80.0f,
         80.0f},
        {"a detail of weight 0 keeps its count", [](taxaProperties& s) { s.normaliseWeight = 1; }, 104, 11, 50.0f,
         54.0f, 54.0f},
        {"reworked off: out of the panel total, in the discipline total",
         [](taxaProperties& s) {
             s.reworked = 0;
             s.calculation = 3;
         },
         101, 12, 0.0f, 20.0f, 40.0f},
        {"diversity counts occurrences", [](taxaProperties& s) { s.plotAs = 2; }, 104, 11, 1.0f, 2.0f, 2.0f},
        {"split fraction 0.7 of 10 medium", {}, 108, 12, 7.0f, 7.0f, 7.0f},
        {"without the split factor", [](taxaProperties& s) { s.useSplitFactor = 0; }, 108, 12, 10.0f, 10.0f, 10.0f},
        {"questionable off", [](taxaProperties& s) { s.questionable = 0; }, 104, 12, 0.0f, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panel(1, c.change);
        const Sample::Smpdtl& d = detailOf(*p, c.sample);
        const auto& taxa = p->plottedTaxa();
        auto t = std::find_if(taxa.begin(), taxa.end(), [&](Taxon* x) { return x->id() == c.taxon; });
        ASSERT_NE(t, taxa.end());
        EXPECT_FLOAT_EQ(p->cellValue(d, **t).value, c.value);
        bool plus = false;
        EXPECT_FLOAT_EQ(p->panelTotal(d, plus), c.panelTotal);
        EXPECT_FLOAT_EQ(p->sampleTotal(d), c.sampleTotal);
    }
    // The caved questionable occurrence raises both marks; an abundance code
    // without a count is present without a count.
    auto p = panel(1);
    const auto& taxa = p->plottedTaxa();
    const Taxon& universa = **std::find_if(taxa.begin(), taxa.end(), [](Taxon* t) { return t->id() == 12; });
    EXPECT_EQ(p->cellValue(detailOf(*p, 104), universa).marks, markQuestionable | markCaved);
    const TaxonCell coded = p->cellValue(detailOf(*p, 102), *taxa[0]);
    EXPECT_EQ(coded.abundance, "C");
    EXPECT_FLOAT_EQ(coded.value, 0.0f);
    // Coiling: 10 dextral of 40.
    float dextral = 0.0f;
    EXPECT_FLOAT_EQ(p->coilingTotals(detailOf(*p, 107), dextral), 40.0f);
    EXPECT_FLOAT_EQ(dextral, 10.0f);
}

TEST_P(TaxonPanelDb, ListsWidthsAndLayout)
{
    // Highest occurrence first, equal depths in name order; 12 is reworked
    // at 1000 m and caved at 2400.7 m, so its in-situ top at 2200 m counts.
    auto p = panel(1);
    EXPECT_EQ(plottedIds(*p), (std::vector<int>{13, 11, 15, 16, 12}));
    // 13 only a code: one unit; 11 largest 50: 15 mm grows to 17.5; 15: 3
    // to 3.5; 16: 9 to 10.5; 12: 6 mm to 7.
    EXPECT_EQ(p->columnWidths(), (std::vector<float>{3.5f, 17.5f, 3.5f, 10.5f, 7.0f}));
    EXPECT_FLOAT_EQ(p->getTaxaWidth(), 42.0f);
    EXPECT_FLOAT_EQ(p->width, 66.0f);

    // Presence/absence: a unit each.
    auto presence = panel(1, [](taxaProperties& s) { s.plotType = 6; });
    EXPECT_EQ(presence->columnWidths(), (std::vector<float>(5, 3.5f)));

    // Totals with sampling columns on both sides: 30 + 2 x 24.
    auto totals = panel(1, [](taxaProperties& s) {
        s.plotAs = 1;
        s.samplingColumn = 3;
    });
    EXPECT_FLOAT_EQ(totals->width, 78.0f);

    // Nothing plotted and no sampling column: the sampling width, empty.
    auto none = panel(0, [](taxaProperties& s) { s.samplingColumn = 0; });
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FLOAT_EQ(none->width, 24.0f);

    // Category with sub-categories, then a group; a group that no longer
    // exists is reported and not made up.
    auto byCategory = panel(1, [](taxaProperties& s) {
        s.grouping = 'C';
        s.includeSubCategories = 1;
    });
    byCategory->setCategory("PF");
    EXPECT_EQ(plottedIds(*byCategory), (std::vector<int>{11, 15, 16, 12}));
    byCategory->properties().includeSubCategories = 0;
    byCategory->setCategory("PF");
    EXPECT_EQ(plottedIds(*byCategory), (std::vector<int>{11, 15, 16}));

    auto byGroup = panel(1, [](taxaProperties& s) { s.grouping = 'G'; });
    byGroup->setGroupById(7);
    EXPECT_EQ(plottedIds(*byGroup), (std::vector<int>{11, 12}));
    byGroup->setGroupById(77);
    EXPECT_EQ(byGroup->getGroup()->id(), 7);
    EXPECT_EQ(groupList.findOrAdd(77, 0), nullptr);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_NE(shownTexts()[0].find("Taxon group (no. 77)"), std::string::npos) << shownTexts()[0];
}

TEST_P(TaxonPanelDb, StoredTextReadsBackThroughTheFactory)
{
    registerPanelKinds();
    // As a saved chart holds it: plot type 10 in two digits, a 5 mm column
    // as two blanks and the digit, one analyst selected.
    const std::string settings = "1,100,0,D,10,2,1,0,0,0,0,  5,12,200,7,0,1,0,0,1,1,1,0,1,0,0,0,0,1,1,1,1,1,1,"
                                 "0,0,PF   ,0,0,100,0,0,10,3.00,0,0,0,1,0,1,1,0,1,0";
    const std::string stored = "14|70|10|0|40|1573|1000|2500|1000|M|0|Forams|" + settings +
                               "|5|M|0|^^^^|1|D|N,JDS,|0|0";
    run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (1, 0, '" + stored + "')");
    const std::vector<std::string> read = rows("SELECT attributes FROM VXCHPANL WHERE chart_id = 1", 1);
    ASSERT_EQ(read.size(), 1u);
    const PanelFields fields(read[0]);
    PanelReadContext context;
    context.top = 1000.0f;
    context.base = 2500.0f;
    context.scale = 1000.0f;
    context.title = fields.get(commonField::title);
    std::unique_ptr<PanelBase> back = TaxonPanel::read(fields, context);
    ASSERT_NE(back, nullptr);
    auto& taxa = static_cast<TaxonPanel&>(*back);
    EXPECT_EQ(taxa.getWell(), 1);
    EXPECT_EQ(taxa.getDiscipline(), 'M');
    EXPECT_EQ(taxa.properties().plotType, 10);
    EXPECT_EQ(taxa.properties().columnWidth, 5);
    EXPECT_EQ(taxa.properties().colour, zColor(12, 200, 7));
    EXPECT_EQ(taxa.properties().minusCategory, "PF");
    EXPECT_EQ(taxa.properties().analysts, std::vector<std::string>{"JDS"});
    EXPECT_EQ(taxa.sampleCount(), 6);
    back->x = 10.0f;
    back->width = 40.0f;
    back->height = 1573.0f;
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, stored);

    // Grouping by a set without a stored set falls back to the discipline; a
    // text without its settings makes no panel.
    const PanelFields noSet("14|70|10|0|40|1573|1000|2500|1000|M|0|Forams|" + settings + "|5|M|0|^^^^|1|S|Y,|0");
    std::unique_ptr<PanelBase> plain = TaxonPanel::read(noSet, context);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(static_cast<TaxonPanel&>(*plain).properties().grouping, 'D');
    EXPECT_EQ(TaxonPanel::read(PanelFields("14|70|10|0|40|1573|1000|2500|1000|M|0|Forams"), context), nullptr);
    EXPECT_TRUE(shownTexts().empty());

    // Values beyond what their fields carry are bounded as they are set, so
    // the settings text always fits and is stored as set.
    auto wide = panel(1);
    taxaProperties huge = wide->properties();
    huge.fullScale = 2000000000;
    huge.columnWidth = 1000000;
    huge.highlightGroupId = 2000000000;
    huge.calcGroupSetId = 2000000000;
    huge.colourGroupSetId = 2000000000;
    huge.enhancementFactor = 2000000000;
    huge.standardWeight = 3.0e38f;
    huge.nameFontSize = 3.0e38f;
    wide->setProperties(huge);
    std::string bounded;
    wide->writeAttributes(bounded);
    const PanelFields boundedFields(bounded);
    EXPECT_LE(boundedFields.text(12).size(), 255u);
    taxaProperties reread;
    reread.parse(boundedFields.text(12));
    EXPECT_EQ(reread.fullScale, wide->properties().fullScale);
    EXPECT_EQ(reread.enhancementFactor, wide->properties().enhancementFactor);
    EXPECT_TRUE(shownTexts().empty()) << shownTexts()[0];

    // A record changed in place past what its text holds is refused with the
    // message, and the settings last stored stand.
    taxa.properties().standardWeight = 3.0e38f;
    taxa.properties().nameFontSize = 3.0e38f;
    taxa.properties().fullScale = 2000000000;
    taxa.properties().highlightGroupId = 2000000000;
    taxa.properties().enhancementFactor = 2000000000;
    taxa.properties().filterGroupId = 2000000000;
    taxa.properties().calcGroupSetId = 2000000000;
    taxa.properties().colourGroupSetId = 2000000000;
    taxa.properties().showGrid = -2000000000;
    std::string refused;
    back->writeAttributes(refused);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Taxon panel properties exceeds allowable length"});
    EXPECT_EQ(PanelFields(refused).text(12), settings);
    clearPanelKinds();
}

// A stored chart whose panels hold scales no depth range can be drawn at:
// each such panel stands where it would at the chart's scale, with its
// samples, and the one message names them; a chart's own damaged scale is
// its first column's; with no scale to take, the panel is kept as stored.
TEST_P(TaxonPanelDb, StoredScalesThatCannotBeDrawnAreMendedAndNamed)
{
    registerPanelKinds();
    const std::string settings = "1,100,0,D,6,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,1,1,1,1,1,1,"
                                 "0,0,     ,0,0,100,0,0,10,3.00,0,0,0,1,0,1,1,0,1,0";
    auto taxa = [&](int number, const std::string& title, int well, const std::string& range,
                    const std::string& scale, const char* units) {
        return "INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (" + std::to_string(number / 100) +
               ", " + std::to_string(number % 100) + ", '14|70|0|0|40|0|" + range + "|" + scale + "|" + units +
               "|0|" + title + "|" + settings + "|30|M|0|^^^^|" + std::to_string(well) + "|D|Y,|0|0')";
    };
    run("INSERT INTO VXCHARTS (chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, "
        "scale) VALUES (1, 'ADM', 'Y', 'Scales', 'P', NULL, 1000, 2500, 'M', 2500), "
        "(2, 'ADM', 'Y', 'Damaged', 'P', NULL, 1000, 2500, 'M', -5000), "
        "(3, 'ADM', 'Y', 'None', 'P', NULL, 1000, 2500, 'M', -1)");
    struct Well {
        int id;
        std::string range;
        const char* units;
    };
    const Well wells[] = {{1, "1000|2500", "M"}, {2, "3000|3500", "F"}, {3, "-1300|-1100", "M"}};
    const char* damaged[] = {"-5000", "0.29", "abc"};
    for (int w = 0; w < 3; ++w) {
        run(taxa(100 + 2 * w, "Sound " + std::to_string(w), wells[w].id, wells[w].range, "2500", wells[w].units));
        run(taxa(101 + 2 * w, "Mended " + std::to_string(w), wells[w].id, wells[w].range, damaged[w],
                 wells[w].units));
    }
    run(taxa(200, "Before", 1, "1000|2500", "-0.7", "M"));
    run(taxa(201, "First column", 1, "1000|2500", "5000", "M"));
    run(taxa(300, "No scale", 1, "1000|2500", "-5000", "M"));
    const std::string mended =
        "Stored values of these panels were missing or out of range and have been corrected:\n";

    PanelList chart;
    ASSERT_EQ(chart.loadChart(1, nullptr), 1);
    EXPECT_FLOAT_EQ(CH_SCALE, 2500.0f);
    const auto panels = chart.panels();
    ASSERT_EQ(panels.size(), 6u);
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(damaged[w]);
        auto& sound = static_cast<TaxonPanel&>(*panels[2 * w]);
        auto& taken = static_cast<TaxonPanel&>(*panels[2 * w + 1]);
        EXPECT_FLOAT_EQ(taken.scale, 2500.0f);
        EXPECT_GT(taken.height, taken.headerHeight);
        EXPECT_FLOAT_EQ(taken.height, sound.height);
        ASSERT_EQ(taken.sampleCount(), sound.sampleCount());
        ASSERT_GT(taken.sampleCount(), 0);
        for (int s = 0; s < taken.sampleCount(); ++s)
            EXPECT_FLOAT_EQ(taken.samplePositions()[s], sound.samplePositions()[s]);
    }
    EXPECT_EQ(shownTexts(), std::vector<std::string>{mended + "'Mended 0', Taxon distribution\n'Mended 1', Taxon "
                                                              "distribution\n'Mended 2', Taxon distribution"});

    messages_->clear();
    PanelList damagedChart;
    ASSERT_EQ(damagedChart.loadChart(2, nullptr), 1);
    EXPECT_FLOAT_EQ(CH_SCALE, 5000.0f);
    ASSERT_EQ(damagedChart.count(), 2);
    EXPECT_FLOAT_EQ(damagedChart.panels()[0]->scale, 5000.0f);
    EXPECT_FLOAT_EQ(damagedChart.panels()[0]->height, damagedChart.panels()[1]->height);
    EXPECT_EQ(shownTexts(),
              std::vector<std::string>{mended + "the chart's own scale\n'Before', Taxon distribution"});
    // Saved, the scales taken are stored, and the chart loads again without a word.
    ASSERT_EQ(damagedChart.save("ADM"), 0);
    const std::vector<std::string> chartScale = rows("SELECT scale FROM VXCHARTS WHERE chart_id = 2", 1);
    ASSERT_EQ(chartScale.size(), 1u);
    EXPECT_EQ(std::stod(chartScale[0]), 5000.0);
    for (const std::string& row : rows("SELECT attributes FROM VXCHPANL WHERE chart_id = 2", 1))
        EXPECT_EQ(PanelFields(row).text(8), "5000");
    messages_->clear();
    PanelList again;
    ASSERT_EQ(again.loadChart(2, nullptr), 1);
    EXPECT_FLOAT_EQ(again.panels()[0]->scale, 5000.0f);
    EXPECT_TRUE(shownTexts().empty());

    messages_->clear();
    PanelList noScale;
    ASSERT_EQ(noScale.loadChart(3, nullptr), 1);
    EXPECT_FLOAT_EQ(CH_SCALE, -1.0f);
    ASSERT_EQ(noScale.count(), 1);
    EXPECT_NE(dynamic_cast<KeptPanel*>(noScale.panels()[0]), nullptr);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{
                                "These panels cannot be shown by this program and are kept as they were stored:\n"
                                "'No scale', Taxon distribution: neither its stored scale nor the chart's can be "
                                "drawn at"});
    clearPanelKinds();
}

// A taxon recorded twice by one analysis with two codes shows one of them,
// the same on every database whatever order the rows were stored in.
TEST_P(TaxonPanelDb, ATaxonRecordedTwiceShowsTheSameCodeOnEveryDatabase)
{
    for (const char* code : {"Fw", "Cm"})
        run(std::string("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, "
                        "medium) VALUES (106, 1, 1, 13, 'I', 'P', '") +
            code + "', 'N', NULL)");
    auto p = panel(1, [](taxaProperties& s) { s.plotType = 2; });
    RecordingDisplay d;
    p->draw(&d, nullptr);
    const auto texts = d.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cm"), 1) << d.script();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fw"), 0);
}

TEST_P(TaxonPanelDb, HistogramsStandAtTheirValuesAndSamples)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    const auto bars = filledIn(d, blue);
    // Taxon 11's column starts at 10 + 24 + 3.5: 20 of 100 is 6 mm at 1000 m
    // (y 71.5), 50 is 15 mm at 2400.7 m, 1.5 mm high.
    auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    auto has = [&](int l, int t, int r, int b) {
        return std::any_of(bars.begin(), bars.end(), [&](const Fig& f) {
            return near(f.points[0].x, l) && near(f.points[0].y, t) && near(f.points[1].x, r) &&
                   near(f.points[1].y, b);
        });
    };
    EXPECT_TRUE(has(375, 707, 435, 722)) << d.script();
    EXPECT_TRUE(has(375, 14714, 525, 14729)) << d.script();
    // The code-only taxon draws a 0.3 mm stub in the first column.
    EXPECT_TRUE(has(340, 707, 343, 722)) << d.script();
    // The column's name runs upwards from the header's foot.
    const auto texts = d.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Globigerina bulloides"), texts.end()) << ::testing::PrintToString(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Absolute abundance  (30mm=100 counts)"), texts.end());
}

TEST_P(TaxonPanelDb, EveryPlotTypeDrawsItsGraphic)
{
    struct Case {
        int plotType;
        int plotAs;
        std::function<bool(const RecordingDisplay&)> shows;
        const char* what;
    };
    auto boxesOf = [](const RecordingDisplay& d, int width) {
        int n = 0;
        for (const Fig& f : filledIn(d, blue))
            n += std::abs(f.points[1].x - f.points[0].x - width) <= 1 && std::abs(f.points[1].y - f.points[0].y - 24) <= 1;
        return n;
    };
    const Case cases[] = {
        {1, 0, [&](const RecordingDisplay& d) { return boxesOf(d, 18) > 0; }, "a level 3 of 4 box, 1.8 mm"},
        {2, 0,
         [](const RecordingDisplay& d) {
             const auto t = d.texts();
             return std::count(t.begin(), t.end(), "50") == 1 && std::count(t.begin(), t.end(), "20") == 2;
         },
         "the counts as numbers"},
        {4, 0, [](const RecordingDisplay& d) { return !filledIn(d, blue, Fig::Polygon).empty(); }, "sawtooth shapes"},
        {5, 0,
         [](const RecordingDisplay& d) {
             const auto r = d.figuresOf(Fig::Rectangle);
             return std::any_of(r.begin(), r.end(), [](const Fig& f) { return f.points[1].y - f.points[0].y == 5; });
         },
         "0.5 mm bars"},
        {6, 0, [&](const RecordingDisplay& d) { return boxesOf(d, 18) >= 7; }, "a 1.8 mm box per occurrence"},
        {7, 0,
         [](const RecordingDisplay& d) {
             // Taxon 11 from 1000 m down to 2500.02 m (just below the range,
             // so at its depth): a 0.6 mm wide frame in the middle of its column.
             for (const Fig& f : d.figuresOf(Fig::Line)) {
                 const int top = std::min(f.points[0].y, f.points[1].y), bottom = std::max(f.points[0].y, f.points[1].y);
                 if (f.points[0].x == f.points[1].x && f.points[0].x >= 375 && f.points[0].x <= 550 &&
                     std::abs(top - 726) <= 1 && std::abs(bottom - 15703) <= 1)
                     return true;
             }
             return false;
         },
         "range bars"},
        {9, 0, [](const RecordingDisplay& d) { return !filledIn(d, blue, Fig::Ellipse).empty(); }, "dots"},
        {10, 1, [](const RecordingDisplay& d) { return !filledIn(d, blue, Fig::Ellipse).empty(); },
         "coiling dots"},
        {11, 0, [](const RecordingDisplay& d) { return !filledIn(d, blue).empty(); }, "spindles"},
        {12, 0, [](const RecordingDisplay& d) { return !filledIn(d, blue).empty(); }, "range histograms"},
        {3, 1, [](const RecordingDisplay& d) { return !filledIn(d, blue).empty(); }, "panel totals"},
        {8, 1,
         [](const RecordingDisplay& d) {
             const auto r = d.figuresOf(Fig::Rectangle);
             return std::any_of(r.begin(), r.end(), [](const Fig& f) {
                 return f.points[0].y > 700 && std::abs(f.points[1].y - f.points[0].y - 15) <= 1;
             });
         },
         "category bars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = panel(1, [&](taxaProperties& s) {
            s.plotType = c.plotType;
            s.plotAs = c.plotAs;
        });
        RecordingDisplay d;
        p->draw(&d, nullptr);
        EXPECT_TRUE(c.shows(d)) << d.script();
        EXPECT_EQ(p->properties().plotType, c.plotType);
    }
}

TEST_P(TaxonPanelDb, PaintingLeavesThePanelAsItWas)
{
    // A scheme without levels: presence boxes for this paint, one warning
    // after it, and the stored plot type unchanged.
    auto feet = panel(2, [](taxaProperties& s) { s.plotType = 1; }, 3000.0f, 3500.0f, 'F');
    RecordingDisplay d;
    feet->draw(&d, nullptr);
    feet->draw(&d, nullptr);
    EXPECT_EQ(feet->properties().plotType, 1);
    const std::string warning = takePendingMessage();
    EXPECT_EQ(warning.find("The abundance scheme has not been set (or has no entries). \nAssign abundance scheme "
                           "for well: Feet 1"),
              0u)
        << warning;
    EXPECT_EQ(warning.find("Plot type"), warning.rfind("Plot type")) << "shown once";
    feet->draw(&d, nullptr);
    EXPECT_EQ(takePendingMessage(), "") << "a repaint says it again";

    // A group-set pass keeps the panel's group and plotted list.
    auto set = panel(1, [](taxaProperties& s) { s.plotAs = 1; });
    auto groups = std::make_unique<TxgroupList>(5, 0);
    groups->fillFromSet(groupList);
    set->setGroupingSet(std::move(groups));
    set->setGrouping('S', 1);
    const std::vector<int> before = plottedIds(*set);
    RecordingDisplay stacked;
    set->draw(&stacked, nullptr);
    EXPECT_EQ(plottedIds(*set), before);
    EXPECT_EQ(set->getGroup(), nullptr);
    EXPECT_EQ(set->properties().grouping, 'S');
    // Two key lines, 5 mm apart upwards from 5 mm above the header's foot.
    const auto texts = stacked.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Benthics"), texts.end()) << stacked.script();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Planktonics"), texts.end());
}

// What a panel writes in its header stands where the header shows it, on
// screen, on paper and in a metafile, also where a paint shows the header
// only: the category legend of a totals panel of plot type 8 (a box and a
// code a category) and a grouping set's key lines (a bar and a name a group).
TEST_P(TaxonPanelDb, TheHeadersLegendAndKeyLinesAreSeen)
{
    run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (9, 'Pachyderms', 'PAC')");
    run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (9, 15), (9, 16)");
    run("INSERT INTO SETMBR (grpset_id, grp_id) VALUES (5, 9)");
    auto legend = panel(1, [](taxaProperties& s) {
        s.plotAs = 1;
        s.plotType = 8;
    });
    auto keyed = panel(1, [](taxaProperties& s) { s.plotAs = 1; });
    auto groups = std::make_unique<TxgroupList>(5, 0);
    groups->fillFromSet(groupList);
    keyed->setGroupingSet(std::move(groups));
    keyed->setGrouping('S', 1);
    struct Expected {
        TaxonPanel* panel;
        std::vector<std::string> texts;
        int boxHeight;   // of the legend's boxes, the key lines' bars (logical units)
    };
    const Expected cases[] = {{legend.get(), {"PF", "PFX", "BF"}, 30},
                              {keyed.get(), {"Planktonics", "Benthics", "Pachyderms"}, 20}};
    for (const Expected& c : cases) {
        TaxonPanel& p = *c.panel;
        const zRect header{int(std::lround(p.x * 10)), int(std::lround(p.y * 10)),
                           int(std::lround((p.x + p.getWidth()) * 10)),
                           int(std::lround((p.y + p.headerHeight) * 10))};
        const zRect headerMm{header.left / 10, header.top / 10, header.right / 10 + 1, header.bottom / 10};
        for (const int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile})
            for (const zRect* shown : {static_cast<const zRect*>(nullptr), &headerMm}) {
                SCOPED_TRACE(c.texts.front() + " on display kind " + std::to_string(kind) +
                             (shown ? ", the header alone" : ""));
                RecordingDisplay d(kind);
                c.panel->draw(&d, shown);
                auto seen = [&](const Fig& f) {
                    const zRect box = figureBox(f);
                    return (!f.clipped || (box.left >= f.clip.left && box.right <= f.clip.right &&
                                           box.top >= f.clip.top && box.bottom <= f.clip.bottom)) &&
                           box.left >= header.left && box.right <= header.right && box.top >= header.top &&
                           box.bottom <= header.bottom;
                };
                std::vector<std::string> texts;
                for (const Fig& f : d.figuresOf(Fig::Text))
                    if (seen(f) && std::find(c.texts.begin(), c.texts.end(), f.text) != c.texts.end())
                        texts.push_back(f.text);
                std::vector<std::string> expected = c.texts;
                std::sort(texts.begin(), texts.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(texts, expected) << d.script();
                std::set<int> boxes;
                for (const Fig& f : d.figuresOf(Fig::Rectangle))
                    if (seen(f) && f.points[1].y - f.points[0].y == c.boxHeight)
                        boxes.insert(f.points[0].y);
                EXPECT_EQ(boxes.size(), c.texts.size()) << d.script();
            }
    }
}

// A group set's key lines and a category legend stand in their panel's header
// below its title strip, each over no other text of the header, on screen,
// on paper and in a metafile, for 1 to 8 of them in headers 20 and 40 mm
// high, in narrow and wide panels without a sampling column and with one on
// the right, whether the chart's key lists texts or not. A key line names its
// group (by its name, its abbreviation, a listed number or shortened), a
// legend writes its codes whole, and the line above those the header holds
// names the rest, as many as the header has no room for.
TEST_P(TaxonPanelDb, HeaderKeysStayInTheirHeaderOverNoOtherText)
{
    // Eight groups: set 30 + n holds the first n. Eight categories, one
    // species each in sample 106: group 40 + n holds the first n.
    run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (60, 'Pachyderms', 'PAC'), "
        "(61, 'Agglutinated benthics', NULL), (62, 'Ostracoda', 'OS'), (63, 'Diatomées', 'DIA'), "
        "(64, 'Radiolaria', 'RAD'), (65, 'Calcareous nannofossils', 'CN')");
    const int groupIds[] = {7, 8, 60, 61, 62, 63, 64, 65};
    const std::vector<std::string> codes = {"OS", "DIA", "BFC", "RAD", "ÄQ", "NANN", "SPX", "BFA"};
    for (int k = 0; k < 8; ++k) {
        const std::string id = std::to_string(700 + k);
        run("INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('" + codes[k] + "', 'Kind', 'M')");
        run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (" + id + ", '" + codes[k] + "', 'Genus" + id + "')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (" + id + ", " + id + ", 'sp')");
        run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, caved, medium) "
            "VALUES (106, 1, 1, " + id + ", 'I', 'P', 'N', " + std::to_string(k + 1) + ")");
    }
    for (int n = 1; n <= 8; ++n) {
        const std::string set = std::to_string(30 + n), legend = std::to_string(40 + n);
        run("INSERT INTO GROUPSET (grpset_id, name) VALUES (" + set + ", 'Set " + set + "')");
        run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (" + legend + ", 'Legend " + legend + "', NULL)");
        for (int k = 0; k < n; ++k) {
            run("INSERT INTO SETMBR (grpset_id, grp_id) VALUES (" + set + ", " + std::to_string(groupIds[k]) + ")");
            run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (" + legend + ", " + std::to_string(700 + k) + ")");
        }
    }
    auto moreText = [](const std::vector<std::string>& names, std::size_t shown) {
        std::string more = std::to_string(names.size() - shown) + " more:";
        for (std::size_t i = shown; i < names.size(); ++i)
            more += (i == shown ? " " : ", ") + names[i];
        return more;
    };
    int linesCut = 0, legendsCut = 0;
    for (const bool legend : {false, true})
        for (int n = 1; n <= 8; ++n)
            for (const float headerHeight : {20.0f, 40.0f})
                for (const float columnWidth : {15.0f, 20.0f, 30.0f})
                    for (const int side : {0, 2}) {
                        auto p = panel(1, [&](taxaProperties& s) {
                            s.plotAs = 1;
                            s.plotType = legend ? 8 : 3;
                            s.samplingColumn = side;
                        });
                        p->setColumnWidth(columnWidth);
                        p->headerHeight = headerHeight;
                        if (legend) {
                            p->setGrouping('G', 1);
                            p->setGroupById(40 + n);
                        } else {
                            auto groups = std::make_unique<TxgroupList>(30 + n, 0);
                            groups->fillFromSet(groupList);
                            p->setGroupingSet(std::move(groups));
                            p->setGrouping('S', 1);
                        }
                        // As the panel holds them: its groups in the set's order, its categories as they first come.
                        std::vector<std::string> names;
                        if (legend) {
                            for (Taxon* t : p->plottedTaxa())
                                if (std::find(names.begin(), names.end(), t->category()) == names.end())
                                    names.push_back(t->category());
                        } else {
                            for (Txgroup* g : p->getGroupingSet()->groups())
                                names.push_back(g->name());
                        }
                        ASSERT_EQ(names.size(), std::size_t(n));
                        const int left = toLogical(p->x), top = toLogical(p->y + 4.0f),
                                  right = toLogical(p->x + p->getWidth() - (side == 2 ? p->getSamplingWidth() : 0.0f)),
                                  bottom = toLogical(p->y + p->headerHeight);
                        if (std::getenv("VX_RENDER_DIR")) {
                            // The header as the screen draws it, with a chart without a key.
                            chartKeyList.clear();
                            chartKeyList.setListed(0);
                            auto image = pictureDisplay(int((p->x + p->getWidth()) * 10) + 20,
                                                        int((p->y + p->headerHeight) * 10) + 40);
                            p->draw(image.get(), nullptr);
                            keepPicture(*image, std::string(legend ? "taxon-legend-" : "taxon-key-lines-") +
                                                    std::to_string(n) + "-" + std::to_string(int(headerHeight)) +
                                                    "mm-" + std::to_string(int(columnWidth)) + "mm-side-" +
                                                    std::to_string(side));
                        }
                        for (const int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile})
                            for (const bool listed : {true, false}) {
                                const std::string where =
                                    std::string(legend ? "legend" : "key lines") + " of " + std::to_string(n) +
                                    " in a " + std::to_string(int(headerHeight)) + " mm header, " +
                                    std::to_string(int(columnWidth)) + " mm wide, sampling side " +
                                    std::to_string(side) + ", display kind " + std::to_string(kind) +
                                    (listed ? "" : ", no key");
                                SCOPED_TRACE(where);
                                chartKeyList.clear();
                                if (!listed)
                                    chartKeyList.setListed(0);
                                RecordingDisplay d(kind);
                                p->draw(&d, nullptr);
                                // The header's items: the 3 mm upright texts, the key lines' bars, the legend's boxes.
                                std::vector<const Fig*> items, symbols, others;
                                for (const Fig& f : d.figures()) {
                                    const zRect box = figureBox(f);
                                    if (f.kind == Fig::Text && f.font.escapement == 0 && std::abs(f.font.height) == 30 &&
                                        f.font.weight == 400)
                                        items.push_back(&f);
                                    else if (f.kind == Fig::Rectangle && box.top < bottom &&
                                             (box.bottom - box.top == 20 || (box.bottom - box.top == 30 &&
                                                                              box.right - box.left == 30)))
                                        symbols.push_back(&f);
                                    else if (f.kind == Fig::Text && box.top < bottom)
                                        others.push_back(&f);
                                }
                                std::sort(symbols.begin(), symbols.end(),
                                          [](const Fig* a, const Fig* b) { return a->points[0].y > b->points[0].y; });
                                std::sort(items.begin(), items.end(),
                                          [](const Fig* a, const Fig* b) { return a->points[0].y > b->points[0].y; });
                                for (const std::vector<const Fig*>* group : {&items, &symbols})
                                    for (const Fig* f : *group) {
                                        const zRect box = figureBox(*f);
                                        EXPECT_TRUE(box.left >= left - 1 && box.right <= right + 1 && box.top >= top - 1 &&
                                                    box.bottom <= bottom + 1)
                                            << "'" << f->text << "' outside the header";
                                        for (const std::vector<const Fig*>* texts : {&items, &others})
                                            for (const Fig* t : *texts)
                                                if (t != f)
                                                    EXPECT_FALSE(boxesOverlap(box, recordedTextBox(*t)))
                                                        << "'" << f->text << "' over '" << t->text << "'";
                                    }
                                // Each symbol with its text, from the bottom up; then the line of the rest.
                                const std::size_t shown = symbols.size();
                                ASSERT_LE(shown, names.size());
                                ASSERT_GE(items.size(), shown);
                                for (std::size_t k = 0; k < shown; ++k) {
                                    const std::string& written = items[k]->text;
                                    if (legend) {
                                        // Whole, but for a code of four letters beside the caption of a 15 mm panel.
                                        if (columnWidth >= 20.0f || names[k].size() <= 3)
                                            EXPECT_EQ(written, names[k]);
                                        else
                                            EXPECT_TRUE(namesText(written, names[k])) << written;
                                    } else {
                                        Txgroup* g = groupList.findOrAddByName(names[k], 0);
                                        ASSERT_NE(g, nullptr);
                                        EXPECT_TRUE(namesText(written, names[k]) || written == g->abbreviation())
                                            << written << " for " << names[k];
                                    }
                                }
                                if (shown == names.size()) {
                                    EXPECT_EQ(items.size(), shown);
                                    continue;
                                }
                                ASSERT_EQ(items.size(), shown + 1);
                                EXPECT_TRUE(namesText(items.back()->text, moreText(names, shown)))
                                    << items.back()->text << " for " << moreText(names, shown);
                                // The rest start where the header has no room for one more.
                                const float step = legend ? 4.5f : 5.0f;
                                EXPECT_LT(float(recordedTextBox(*items.back()).top) / 10.0f - step, p->y + 4.0f);
                                (legend ? legendsCut : linesCut) += 1;
                            }
                    }
    EXPECT_GT(linesCut, 0);
    EXPECT_GT(legendsCut, 0);
}

// The notes over the taxon columns stay readable: a column's name, in fonts
// from small to large, stops short of them, and is written whole, by its
// number where the key lists it, or shortened with its mark.
TEST_P(TaxonPanelDb, NamesStopShortOfTheNotesOverTheirColumns)
{
    for (const float font : {2.0f, 3.0f, 3.6f, 3.9f, 4.5f})
        for (const bool listed : {true, false}) {
            SCOPED_TRACE(std::to_string(font) + " mm names" + (listed ? "" : ", no key"));
            auto p = panel(1, [&](taxaProperties& s) {
                s.nameFontSize = font;
                s.filterGroupId = 7;
                s.highlightGroupId = 8;
                s.caved = 0;
            });
            p->headerHeight = 40.0f;
            chartKeyList.clear();
            if (!listed)
                chartKeyList.setListed(0);
            RecordingDisplay d;
            p->draw(&d, nullptr);
            std::vector<zRect> notes;
            std::vector<const Fig*> names;
            const std::vector<Fig> texts = d.figuresOf(Fig::Text);
            for (const Fig& f : texts) {
                const zRect box = recordedTextBox(f);
                if (f.points[0].y > toLogical(p->y + p->headerHeight) ||
                    (box.left + box.right) / 2 < toLogical(p->x + p->getSamplingWidth()))
                    continue;
                if (f.font.escapement == 0)
                    notes.push_back(box);
                else
                    names.push_back(&f);
            }
            ASSERT_EQ(notes.size(), 4u) << "calculation, filter, highlight and occurrence kinds";
            float cx = p->x + p->getSamplingWidth();
            for (std::size_t i = 0; i < p->plottedTaxa().size(); ++i) {
                const float w = p->columnWidths()[i];
                if (!(w > 0.0001f))
                    continue;
                std::string written;
                for (const Fig* f : names) {
                    const zRect box = recordedTextBox(*f);
                    if ((box.left + box.right) / 2 < toLogical(cx) || (box.left + box.right) / 2 > toLogical(cx + 3.5f))
                        continue;
                    written += f->text;
                    for (const zRect& note : notes)
                        EXPECT_FALSE(boxesOverlap(box, note)) << "'" << f->text << "' over a note";
                }
                const std::string plain = plainName(*p->plottedTaxa()[i]);
                EXPECT_TRUE(namesText(written, plain)) << "'" << written << "' for '" << plain << "'";
                cx += w;
            }
        }
}

TEST_P(TaxonPanelDb, KeyNumbersDoNotDependOnWhatIsRepainted)
{
    // Names too long for a 12 mm header are key references; a repaint of the
    // last column only gives it the number a full paint gives it.
    auto full = panel(1, [](taxaProperties& s) { s.plotType = 6; });
    full->headerHeight = 12.0f;
    RecordingDisplay all;
    chartKeyList.clear();
    full->draw(&all, nullptr);
    const std::vector<ChartKeyList::Entry> keys = chartKeyList.entries();
    ASSERT_GE(keys.size(), 4u);
    chartKeyList.clear();
    const float lastColumn = full->x + full->getSamplingWidth() + 4.0f * 3.5f;
    const zRect strip{int(lastColumn), 0, int(lastColumn) + 3, 12};
    RecordingDisplay part;
    full->draw(&part, &strip);
    EXPECT_EQ(chartKeyList.entries().size(), keys.size());
    const auto shown = part.texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "*" + std::to_string(keys.back().number)), shown.end())
        << part.script();
}

// A window over a stretch of the panel draws there what one paint of the whole
// panel draws, whatever rows above it the window passes over: a saw-tooth or
// a line of values joining a row to the one above, and the presence boxes
// that an analysis by a scheme without levels turns the later rows to.
TEST_P(TaxonPanelDb, AWindowDrawsWhatTheWholePanelDrawsThere)
{
    // At 1000 m an analysis by scheme 9, which has no levels.
    run("INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES (5, 1, 2, 'M', 2, 9)");
    run("INSERT INTO SMPDTL (samp_id, well_id, analy_id, barren, weight, coarse, medium, fine, source) VALUES "
        "(101, 1, 5, 'N', 0, 0, 0, 0, NULL)");
    run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, caved, medium) "
        "VALUES (101, 1, 5, 11, 'I', 'P', NULL, 'N', 9)");
    struct Case {
        const char* name;
        int plotType;
        int plotAs;
    };
    for (const Case& c : {Case{"saw-tooth", 4, 0}, Case{"line of values", 9, 0}, Case{"stacked totals", 4, 1},
                          Case{"symbols by a scheme without levels", 1, 0}}) {
        SCOPED_TRACE(c.name);
        forgetProgramWideData();
        auto p = panel(1, [&](taxaProperties& s) {
            s.plotType = c.plotType;
            s.plotAs = c.plotAs;
            s.samplingColumn = 1;
        });
        // 1:20000: the rows at 2000, 2200 and 2400.7 m stand 10 mm apart.
        p->setDepthRange(1000.0f, 2500.0f, 20000.0f, 'M');
        RecordingDisplay whole;
        p->draw(&whole, nullptr);
        if (c.plotType == 1) {
            EXPECT_NE(takePendingMessage().find("Plot type for panel set to Presence/Absence"), std::string::npos);
        }
        int windows = 0, differing = 0;
        std::size_t inked = 0;
        for (int top = int(p->y + p->headerHeight); top < int(p->y + p->height); ++top) {
            const zRect visible{int(p->x) - 1, top, int(p->x + p->getWidth()) + 2, top + 12};
            const zRect area{10 * visible.left, 10 * visible.top, 10 * visible.right, 10 * visible.bottom};
            RecordingDisplay window;
            p->draw(&window, &visible);
            const std::multiset<std::string> expected = inkIn(whole, area), drawn = inkIn(window, area);
            ++windows;
            inked += expected.size();
            if (drawn != expected && ++differing <= 3) {
                std::vector<std::string> missing;
                std::set_difference(expected.begin(), expected.end(), drawn.begin(), drawn.end(),
                                    std::back_inserter(missing));
                ADD_FAILURE() << "window from " << top << " mm misses " << missing.size() << " figures, the first "
                              << (missing.empty() ? std::string() : missing.front());
            }
        }
        EXPECT_EQ(differing, 0) << "of " << windows << " windows";
        EXPECT_GT(inked, std::size_t(windows));
        takePendingMessage();
    }
}

TEST_P(TaxonPanelDb, CategoryBarsTakeEveryCategory)
{
    // 120 categories in sample 106 (1600 m): each gets its share of the bar
    // and its place in the legend: a box where the header has room, else its
    // name in the line above the boxes, here by that line's number in the key.
    for (int c = 0; c < 120; ++c) {
        const std::string id = std::to_string(1000 + c);
        run("INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('C" + id + "', 'Many', 'M')");
        run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (" + id + ", 'C" + id + "', 'Genus" + id + "')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (" + id + ", " + id + ", 'sp')");
        run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, caved, medium) "
            "VALUES (106, 1, 1, " + id + ", 'I', 'P', 'N', 1)");
    }
    auto p = panel(1, [](taxaProperties& s) {
        s.plotAs = 1;
        s.plotType = 8;
    });
    RecordingDisplay d;
    p->draw(&d, nullptr);
    auto legendOf = [](const RecordingDisplay& shown) {
        std::set<std::string> legend;
        for (std::string t : shown.texts()) {
            if (t.size() > 1 && t[0] == '*')
                for (const ChartKeyList::Entry& e : chartKeyList.entries())
                    if ("*" + std::to_string(e.number) == t)
                        t = e.text;
            for (std::size_t at = t.find('C'); at != std::string::npos; at = t.find('C', at + 1))
                if (at + 5 <= t.size() && std::all_of(t.begin() + at + 1, t.begin() + at + 5, ::isdigit) &&
                    (at + 5 == t.size() || t[at + 5] == ','))
                    legend.insert(t.substr(at, 5));
        }
        return legend;
    };
    std::set<std::string> expected;
    for (int c = 0; c < 120; ++c)
        expected.insert("C" + std::to_string(1000 + c));
    EXPECT_EQ(legendOf(d), expected);
    // A window over the header alone, far above every bar, shows the whole legend.
    const zRect header{int(p->x) - 1, int(p->y), int(p->x + p->getWidth()) + 2, int(p->y + p->headerHeight) - 6};
    RecordingDisplay top;
    p->draw(&top, &header);
    EXPECT_EQ(legendOf(top), expected);
    // Sample 106's bar: 120 pieces of 30 / 120 mm side by side, 1.5 mm high at 600 mm below the origin.
    float covered = 0.0f;
    for (const Fig& f : d.figuresOf(Fig::Rectangle))
        if (std::abs(f.points[0].y - 6707) <= 1 && std::abs(f.points[1].y - 6722) <= 1)
            covered += float(f.points[1].x - f.points[0].x) / 10.0f;
    EXPECT_NEAR(covered, 30.0f, 1.3f);
}

TEST_P(TaxonPanelDb, ZeroScalesAndWidthsDrawInBoundedTime)
{
    for (auto change : std::vector<std::function<void(taxaProperties&)>>{
             [](taxaProperties& s) { s.fullScale = 0; }, [](taxaProperties& s) { s.columnWidth = 0; },
             [](taxaProperties& s) { s.fullScale = -5; }}) {
        auto p = panel(1, change);
        RecordingDisplay d;
        const auto start = std::chrono::steady_clock::now();
        p->draw(&d, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        for (float w : p->columnWidths())
            EXPECT_TRUE(std::isfinite(w));
    }
}

TEST_P(TaxonPanelDb, ADepthScaleOfZeroIsRefusedAndStillDrawsInBoundedTime)
{
    auto p = panel(1);
    const float scale = p->scale;
    ASSERT_GT(scale, 0.0f);
    for (float refused : {0.0f, -2500.0f, std::numeric_limits<float>::quiet_NaN()}) {
        p->setPanelScale(refused);
        EXPECT_EQ(p->scale, scale);
        p->setDepthRange(p->topDepth, p->baseDepth, refused, p->units);
        EXPECT_EQ(p->scale, scale);
    }
    // Given one directly, its dashed separators run to the end of the page,
    // not on without end.
    p->scale = 0.0f;
    RecordingDisplay d;
    d.limitFigures(200000);
    EXPECT_NO_THROW(p->draw(&d, nullptr));
    EXPECT_GT(d.count(RecordedFigure::Line), 0);
}

TEST_P(TaxonPanelDb, PopUpTextDescribesTheOccurrenceUnderThePoint)
{
    auto p = panel(1);
    // 104 at 2400.7 m, y 71.5 + 1400.7 (its first analysis); taxon 12's
    // column from 69 to 76.
    EXPECT_EQ(p->describeOccurrence(72.0f, 1472.2f),
              " 2400.70m CU (JDS)  Orbulina universa,  Abund : R,  Questionable,  Caved,  Counts: 4");
    EXPECT_EQ(p->describeOccurrence(72.0f, 1474.8f), "");
    // Over the sampling column: the sample only.
    EXPECT_EQ(p->describeOccurrence(20.0f, 1472.2f), " 2400.70m CU (JDS)");
}

} // namespace

VX_DB_SUITE(TaxonPanelDb);
