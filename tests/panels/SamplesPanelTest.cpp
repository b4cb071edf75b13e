// The samples panel against small wells on a fresh database of either kind:
// which samples it accepts at the edges of its range and by discipline,
// where ticks and rows fall, the barren mark, labels, the header captions,
// a paint without a well, and its stored text.
//
// Wells: 1 "Alpha 1" in metres, 2 "Feet 1" in feet, 3 "Ridge 1" an elevation
// well. Micropalaeontology by ADM and palynology by JP on well 1.
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PendingMessage.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SamplesPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fig = RecordedFigure;

class SamplesPanelDb : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        takePendingMessage();
    }
    void TearDown() override
    {
        takePendingMessage();
        wellList.deleteWells();
        SchemaTest::TearDown();
    }

    // 1:1000 from 1000 m, 30 mm wide at x 10, micropalaeontology chosen.
    std::unique_ptr<SamplesPanel> panel(int wellId, float top = 1000.0f, float base = 2600.0f, char units = 'M')
    {
        auto p = std::make_unique<SamplesPanel>(top, base, units, 1000.0f, wellId, 0.0f);
        p->x = 10.0f;
        p->micro = 1;
        p->setWell(wellId);
        return p;
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::ranges::find(texts, text) != texts.end();
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'F1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('F1', 'Feet 1', 'W', 'F', 1), ('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8), "
        "(2, 'Jane Palyno', 'JP', 'P', 0)",
        // 101 and 102 at the top's edges; 103 a labelled core deep down; 104
        // barren for both disciplines, 105 barren only for micro; 106 has no
        // detail of a chosen discipline; 107 an outcrop sample with a long label.
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type, label) VALUES "
        "(101, 1, 999.5, 999.5, 'CU', NULL), (102, 1, 999.4, 999.4, 'CU', NULL), "
        "(103, 1, 2500, 2500.29, 'CO', 'C1'), (104, 1, 1200, 1200, 'SC', NULL), "
        "(105, 1, 1200.7, 1200.7, 'CU', NULL), (106, 1, 1300, 1300, 'CU', NULL), "
        "(107, 1, 1400, 1400, 'OC', 'LONGLABEL-12345'), "
        "(201, 2, 995, 1000, 'CU', NULL), (301, 3, 1200.29, 1200.29, 'CU', NULL)",
        "INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, abnsch_id) VALUES "
        "(1, 1, 1, 'M', 1, 0), (2, 1, 2, 'P', 1, 0), (3, 2, 1, 'M', 1, 0), (4, 3, 1, 'M', 1, 0)",
        "INSERT INTO SMPDTL (samp_id, well_id, analy_id, picker, barren) VALUES "
        "(101, 1, 1, 'ADM', 'N'), (102, 1, 1, 'ADM', 'N'), (103, 1, 1, 'ADM', 'N'), (104, 1, 1, 'ADM', 'Y'), "
        "(104, 1, 2, 'JP', 'Y'), (105, 1, 1, 'ADM', 'Y'), (105, 1, 2, 'JP', 'N'), (106, 1, 2, 'JP', 'N'), "
        "(107, 1, 1, 'ADM', 'N'), (201, 2, 3, 'ADM', 'N'), (301, 3, 4, 'ADM', 'N')",
    };

    ChartSettingsGuard settings;
};

} // namespace

TEST_P(SamplesPanelDb, AcceptsSamplesWithinHalfAUnitOfTheRangeAndOfAChosenDiscipline)
{
    auto p = panel(1);
    std::vector<int> accepted;
    Well* well = findWell(wellList, 1, 0);
    auto acceptedIds = [&] {
        std::vector<int> ids;
        for (Sample* s : well->samples.samples())
            if (p->acceptsSample(*s))
                ids.push_back(s->samp_id);
        return ids;
    };
    // 0.5 above the top is in, 0.6 is not; 106 has only palynology.
    EXPECT_EQ(acceptedIds(), (std::vector<int>{101, 104, 105, 107, 103}));

    p->micro = 0;
    EXPECT_TRUE(acceptedIds().empty());
    p->paly = 1;
    p->setWell(0);
    p->setWell(1);
    EXPECT_EQ(acceptedIds(), (std::vector<int>{104, 105, 106}));

    // Feet: 1000 m (3280.84 ft) in a feet panel from 3281.3 ft; an elevation well
    // held negated.
    auto feet = panel(2, 3281.3f, 4000.0f, 'F');
    feet->buildSampleTable();
    EXPECT_EQ(feet->rowPositions().size(), 1u);
    auto ridge = panel(3, -1300.0f, -1200.79f);
    ridge->buildSampleTable();
    ASSERT_EQ(ridge->rowPositions().size(), 1u);
    EXPECT_NEAR(ridge->rowPositions()[0], 99.71f, 0.001f);
}

TEST_P(SamplesPanelDb, RowsStandAtTheirDepthsUnlessSpread)
{
    auto p = panel(1);
    p->buildSampleTable();
    // mm below the data origin at 1:1000: 101 at -0.5, 104 at 200, 105 at
    // 200.7 (overlapping), 107 at 400, 103 (base 2500.29) at 1500.29.
    const std::vector<float> expected = {-0.5f, 200.0f, 200.7f, 400.0f, 1500.29f};
    ASSERT_EQ(p->rowPositions().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(p->rowPositions()[i], expected[i], 0.001f) << i;

    p->adjustClashes = 1;
    p->buildSampleTable();
    const std::vector<float>& spread = p->rowPositions();
    EXPECT_GE(spread[2] - spread[1], 2.2f - 0.001f);
    EXPECT_GE(spread[0], 0.0f);
    EXPECT_NEAR(spread[4], 1500.29f, 0.001f);

    // The ticks stay at the true depths: 105's tick at 200.7 mm, its row moved.
    RecordingDisplay d;
    p->draw(&d, nullptr);
    const int tickY = static_cast<int>(std::lround((71.5f + 200.7f) * 10));
    bool tick = false;
    for (const Fig& f : d.figuresOf(Fig::Line))
        tick |= f.points[0].x == 100 && f.points[1].x == 113 && std::abs(f.points[0].y - tickY) <= 1;
    EXPECT_TRUE(tick) << d.script();

    // A single sample is never moved.
    auto one = panel(1, 2400.0f, 2600.0f);
    one->adjustClashes = 1;
    one->buildSampleTable();
    ASSERT_EQ(one->rowPositions().size(), 1u);
    EXPECT_NEAR(one->rowPositions()[0], 100.29f, 0.001f);

    // A new range reaches the rows at once.
    one->setDepthRange(2450.0f, 2600.0f, 1000.0f, 'M');
    EXPECT_NEAR(one->rowPositions()[0], 50.29f, 0.001f);
}

TEST_P(SamplesPanelDb, BarrenMarksLabelsAndTexts)
{
    auto p = panel(1);
    p->paly = 1;
    p->plotBarren = 1;
    p->plotLabel = 1;
    p->typeSymbols = 1;
    p->setWell(0);
    p->setWell(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // Only 104 is barren in both chosen disciplines: one blue mark at its row.
    std::vector<Fig> marks;
    for (const Fig& f : d.figuresOf(Fig::Rectangle))
        if (f.brush.color() == zColor(0, 0, 255))
            marks.push_back(f);
    ASSERT_EQ(marks.size(), 1u) << d.script();
    EXPECT_EQ(marks[0].points[0].x, 380);
    EXPECT_NEAR(marks[0].points[0].y, (71.5f + 200.0f - 1.0f) * 10, 1);

    const std::vector<std::string> texts = d.texts();
    EXPECT_TRUE(has(texts, "C1")) << d.script();
    EXPECT_TRUE(has(texts, "2500.29")) << d.script();   // a core's two decimals
    EXPECT_TRUE(has(texts, "1200.0")) << d.script();    // a sidewall core's one
    // Wider than a 12 mm column, the label is left out.
    EXPECT_TRUE(has(texts, "LONGLABEL-12345")) << d.script();
    p->setPanelWidth(12.0f);
    RecordingDisplay narrow;
    p->draw(&narrow, nullptr);
    EXPECT_FALSE(has(narrow.texts(), "LONGLABEL-12345")) << narrow.script();
    EXPECT_TRUE(has(narrow.texts(), "C1"));

    // As text: an "OC" sample shows its label alone.
    p->typeSymbols = 0;
    RecordingDisplay text;
    p->draw(&text, nullptr);
    EXPECT_TRUE(has(text.texts(), "LONGLABEL-12345")) << text.script();
    EXPECT_TRUE(has(text.texts(), "1200.70m CU")) << text.script();
}

TEST_P(SamplesPanelDb, HeaderCaptionsStayApart)
{
    auto p = panel(1);
    p->paly = 1;
    p->macro = 1;
    p->micro = 0;
    p->plotKey = 1;
    p->plotBarren = 1;
    RecordingDisplay d;
    p->draw(&d, nullptr);
    int barrenX = -1, depthX = -1;
    bool key = false;
    for (const Fig& f : d.figuresOf(Fig::Text)) {
        if (f.text == "Barren")
            barrenX = f.points[0].x;
        if (f.text == "Sample depth is BASE of depth range")
            depthX = f.points[0].x;
        key |= f.text == "Samples in Discipline(s) : Macro,Paly";
    }
    EXPECT_TRUE(key) << d.script();
    ASSERT_GE(barrenX, 0);
    ASSERT_GE(depthX, 0);
    // Two 2 mm captions running upward side by side.
    EXPECT_GE(barrenX - depthX, 20) << d.script();

    // Alone, the depth caption keeps the anchor.
    p->plotBarren = 0;
    RecordingDisplay alone;
    p->draw(&alone, nullptr);
    for (const Fig& f : alone.figuresOf(Fig::Text))
        if (f.text == "Sample depth is BASE of depth range")
            EXPECT_EQ(f.points[0].x, barrenX);
}

TEST_P(SamplesPanelDb, APaintWithoutAWellSaysSoOnceAfterwardsAndReadsNothing)
{
    SamplesPanel unbound(1000.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
    unbound.setWell(77);
    EXPECT_EQ(unbound.getWell(), 0);
    SamplesPanel second(1000.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
    RecordingDisplay d;
    unbound.draw(&d, nullptr);
    second.draw(&d, nullptr);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(takePendingMessage(), "check well in Samples panel");

    // Drawing a bound panel reads nothing: the rows come from the loaded well.
    auto bound = panel(1);
    run("DROP TABLE SMPDTL");
    run("DROP TABLE SAMPLES");
    RecordingDisplay again;
    bound->draw(&again, nullptr);
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_TRUE(has(again.texts(), "Samples"));
    EXPECT_EQ(takePendingMessage(), "");
}

TEST_P(SamplesPanelDb, StoredTextReadsBackAndOldTextsLeaveTheNewOptionsOff)
{
    registerPanelKinds();
    PanelReadContext context;
    context.top = 1000.0f;
    context.base = 2600.0f;
    context.scale = 1000.0f;
    const std::string text = "21|70|0|0|30|1673|1000|2600|1000|M|0|Samples|30|1|0|1|1|0|1|1|1|1|0|1|0|1|1|1|1";
    auto read = [&](const std::string& t) {
        const PanelFields fields(t);
        context.title = fields.get(commonField::title);
        return std::unique_ptr<PanelBase>(findPanelKind(PANEL_SAMPLES)->read(fields, context));
    };
    auto back = read(text);
    auto& p = static_cast<SamplesPanel&>(*back);
    EXPECT_EQ(p.getWell(), 1);
    EXPECT_EQ(p.chosenDisciplines(), "MP");
    EXPECT_EQ(p.plotAnalyst, 1);
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);

    auto old = read("21|70|0|0|30|1673|1000|2600|1000|M|0|Samples|30|1|0|1|1|0|1|1|1|1|0|1|0|1");
    auto& o = static_cast<SamplesPanel&>(*old);
    EXPECT_EQ(o.plotKey, 1);
    EXPECT_EQ(o.adjustClashes + o.plotUnshiftedDepth + o.useSampleColours, 0);
}

VX_DB_SUITE(SamplesPanelDb);
