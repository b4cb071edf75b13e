// The biostratigraphic comments panel: the relaxation that keeps comments
// apart as a pure function, and against a small well on a fresh database
// of either kind the comments placed at the edges of the range, the
// disciplines and analysts chosen, what is written, and the stored text.
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Comments.h"
#include "model/WellList.h"
#include "panels/CommentPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

TEST(CommentRelaxation, KeepsCommentsApartAroundTheirDepths)
{
    // Two at one depth, 4 mm high each: pushed apart symmetrically.
    const std::vector<float> two = relaxCommentPositions({500.0f, 500.0f}, {4.0f, 4.0f}, 100.0f, 900.0f);
    EXPECT_GE(two[1] - two[0], 3.99f);
    EXPECT_NEAR(500.0f - two[0], two[1] - 500.0f, 0.001f);

    // One alone stays at its depth inside the column.
    EXPECT_EQ(relaxCommentPositions({500.7f}, {4.0f}, 100.0f, 900.0f), std::vector<float>{500.7f});

    // Three crowded at the base end inside it, in order.
    const std::vector<float> three =
        relaxCommentPositions({898.0f, 898.0f, 899.0f}, {2.0f, 2.0f, 2.0f}, 100.0f, 900.0f);
    EXPECT_LE(three[2] + 2.0f, 900.0f + 0.001f);
    EXPECT_LT(three[0], three[1]);
    EXPECT_LT(three[1], three[2]);
}

// However many crowd the column, every comment stands below its top with
// its lines ending above its base, in depth order; where their heights
// together fit the column no two overlap, and those already apart inside it
// stay at their depths.
TEST(CommentRelaxation, EveryCommentStaysInsideItsColumn)
{
    struct Case {
        const char* name;
        std::vector<float> desired, heights;
        float top, base;
    };
    auto many = [](int n, float from, float step) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i)
            v.push_back(from + step * float(i));
        return v;
    };
    auto alternating = [](int n, float a, float b) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i)
            v.push_back(i % 2 ? b : a);
        return v;
    };
    const Case cases[] = {
        {"one at the top edge, above it by a rounding", {99.99f}, {4.0f}, 100.0f, 900.0f},
        {"one at the base, its lines below it", {900.0f}, {6.0f}, 100.0f, 900.0f},
        {"one taller than the column", {120.0f}, {30.0f}, 100.0f, 120.7f},
        {"two at the base", {899.7f, 900.0f}, {4.0f, 4.0f}, 100.0f, 900.0f},
        {"twelve at one depth in the middle", many(12, 150.0f, 0.0f), std::vector<float>(12, 2.5f), 100.0f, 200.7f},
        {"twelve that just fit, all at the base", many(12, 130.29f, 0.0f), std::vector<float>(12, 2.5f), 100.0f,
         130.29f},
        {"twelve of 2.5 mm in 30.29 mm at one depth", many(12, 2115.7f, 0.0f), std::vector<float>(12, 2.5f),
         2100.0f, 2130.29f},
        {"twelve of 2.5 mm in 30.29 mm in the upper half", many(12, 2100.0f, 1.29f), std::vector<float>(12, 2.5f),
         2100.0f, 2130.29f},
        {"one and two lines that just fit, near the top", many(15, 100.7f, 0.2f), alternating(15, 2.5f, 5.0f),
         100.0f, 155.29f},
        {"apart already, the last on the base", {100.7f, 104.99f, 896.0f}, {4.29f, 4.0f, 4.0f}, 100.0f, 900.0f},
        {"24 comments in 12.4 mm", many(24, 1200.0f, 0.5f), std::vector<float>(24, 4.0f), 1200.0f, 1212.4f},
        {"300 comments of two lines in 96.6666 mm", many(300, 100.0f, 0.3222f), std::vector<float>(300, 4.0f),
         100.0f, 196.6666f},
        {"500 at the base", std::vector<float>(500, 900.0f), std::vector<float>(500, 2.0f), 100.0f, 900.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> p = relaxCommentPositions(c.desired, c.heights, c.top, c.base);
        ASSERT_EQ(p.size(), c.desired.size());
        float total = 0.0f;
        bool apart = true;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            total += c.heights[i];
            apart = apart && c.desired[i] >= c.top && c.desired[i] + c.heights[i] <= c.base &&
                    (i == 0 || c.desired[i] - c.desired[i - 1] >= c.heights[i - 1]);
        }
        const bool fits = total <= c.base - c.top;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_GE(p[i], c.top) << i;
            if (c.heights[i] <= c.base - c.top)
                EXPECT_LE(p[i] + c.heights[i], c.base + 0.001f) << i;
            if (i > 0) {
                EXPECT_GE(p[i], p[i - 1]) << i;
                if (fits)
                    EXPECT_GE(p[i] - p[i - 1], c.heights[i - 1] - 0.001f) << i;
            }
        }
        if (apart)
            EXPECT_EQ(p, c.desired);
    }
}

namespace {

class CommentPanelDb : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
        ensureWellLoaded(1);
    }
    void TearDown() override
    {
        wellList.deleteWells();
        SchemaTest::TearDown();
    }

    std::unique_ptr<CommentPanel> panel(float top = 1000.0f, float base = 2500.0f)
    {
        auto p = std::make_unique<CommentPanel>(top, base, 'M', 1000.0f, 1, 0.0f);
        p->x = 10.0f;
        p->setDisciplines(0, 1, 0, 1);
        return p;
    }
    static std::vector<std::string> placedTexts(const CommentPanel& p)
    {
        std::vector<std::string> out;
        for (Comment* c : p.placedComments())
            out.push_back(c->text());
        return out;
    }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8), "
        "(2, 'Jane Palyno', 'JP', 'P', 0)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1200, 1200.7, 'CU'), (102, 1, 2500.005, 2500.005, 'SC'), (103, 1, 2500.02, 2500.02, 'CO'), "
        "(104, 1, 1800, 1800.29, 'CU')",
        "INSERT INTO BCMMNTS (well_id, usamp_id, lsamp_id, analyst, disc_id, interp_id, comments) VALUES "
        "(1, 101, NULL, 1, 'M', 0, 'first'), (1, 101, 104, 2, 'P', 0, 'second'), "
        "(1, 102, NULL, 1, 'M', 0, 'at the base'), (1, 103, NULL, 1, 'M', 0, 'below the base'), "
        "(1, 104, NULL, 2, 'A', 0, 'macro')",
    };

    ChartSettingsGuard settings;
};

} // namespace

TEST_P(CommentPanelDb, PlacesTheCommentsOfItsRangeApart)
{
    auto p = panel();
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // 0.005 m below the base is placed, 0.02 m is not.
    EXPECT_EQ(placedTexts(*p), (std::vector<std::string>{"first", "second", "at the base"}));
    const std::vector<float>& offsets = p->placedOffsets();
    ASSERT_EQ(offsets.size(), 3u);
    // The two at 1200.7 m (200.7 mm down) pushed apart by the same amount.
    EXPECT_GE(offsets[1] - offsets[0], 2.0f - 0.01f);
    EXPECT_NEAR(200.7f - offsets[0], offsets[1] - 200.7f, 0.01f);
    const std::vector<std::string> written = d.texts();
    for (const char* text : {"first", "second", "at the base", "Comments"})
        EXPECT_TRUE(std::ranges::find(written, text) != written.end()) << text << "\n" << d.script();

    // Switching a discipline off removes its comments; on, loads them.
    p->setDisciplines(0, 1, 0, 0);
    RecordingDisplay fewer;
    p->draw(&fewer, nullptr);
    EXPECT_EQ(placedTexts(*p), (std::vector<std::string>{"first", "at the base"}));
    p->setDisciplines(1, 1, 0, 0);
    EXPECT_EQ(p->comments()->count(), 4);

    // Selected analysts with none chosen: nothing after the next binding.
    p->allAnalysts = 0;
    p->reload();
    EXPECT_EQ(p->comments()->count(), 0);
}

TEST_P(CommentPanelDb, WritesSamplesAnalystsAndIntervalArrows)
{
    auto p = panel();
    p->showSamples = 1;
    p->showAnalyst = 1;
    p->setUseColours(1);
    p->setNeedsLayout(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    const std::vector<std::string> texts = d.texts();
    auto has = [&](const std::string& t) { return std::ranges::find(texts, t) != texts.end(); };
    EXPECT_TRUE(has("1200.70m CU : ")) << d.script();
    EXPECT_TRUE(has("JP : ")) << d.script();
    // "second" runs from 101 down to 104: an arrow to 1800.29 m.
    EXPECT_TRUE(has("1800.29m ")) << d.script();
    EXPECT_EQ(d.count(RecordedFigure::Polygon), 1);

    // Chosen analysts' comments name their analyst as all analysts' do.
    auto chosen = panel();
    chosen->showAnalyst = 1;
    chosen->allAnalysts = 0;
    chosen->analysts = {"JP"};
    chosen->reload();
    chosen->setNeedsLayout(1);
    RecordingDisplay one;
    chosen->draw(&one, nullptr);
    const std::vector<std::string> shown = one.texts();
    EXPECT_NE(std::ranges::find(shown, "JP : "), shown.end()) << one.script();
    EXPECT_EQ(std::ranges::find(shown, "ADM : "), shown.end()) << one.script();
}

TEST_P(CommentPanelDb, StoredTextKeepsItsFieldsWhateverTheAnalysts)
{
    registerPanelKinds();
    auto p = panel();
    p->allAnalysts = 0;
    p->analysts = {"ADM", "J|P", "X,Y"};
    p->fontSize = 2.5f;
    std::string text;
    p->writeAttributes(text);
    const PanelFields fields(text);
    EXPECT_EQ(fields.count(), 28);
    // The pick refuses the keys the list cannot hold; one that comes otherwise is
    // left out rather than stored as another analyst's.
    EXPECT_EQ(fields.text(27), "N,ADM,");
    EXPECT_EQ(fields.text(20), "2.50");

    PanelReadContext context;
    context.top = 1000.0f;
    context.base = 2500.0f;
    context.scale = 1000.0f;
    context.title = fields.get(commonField::title);
    auto back = std::unique_ptr<PanelBase>(findPanelKind(PANEL_COMMENTS)->read(fields, context));
    auto& c = static_cast<CommentPanel&>(*back);
    EXPECT_EQ(c.allAnalysts, 0);
    EXPECT_EQ(c.analysts, (std::vector<std::string>{"ADM"}));
    // Only ADM's comments are left.
    EXPECT_EQ(c.comments()->count(), 3);
    back->x = p->x;
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);
}

VX_DB_SUITE(CommentPanelDb);
