// The interpreted lithology column's data-mode rules without a window: the
// editor takes presses, drags, releases, menu commands, drops and palette
// choices in page millimetres and answers what the canvas should show; the
// edits are saved and read back from the stored rows, on a metre well beyond
// 2048 m, a feet well and an elevation well, on both databases.
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelKind.h"
#include "model/ChartSettings.h"
#include "panels/IntLithEditor.h"
#include "panels/LithPalette.h"
#include "resources/ResourceIds.h"
#include "tests/panels/IntLithFixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

namespace {

class IntLithEditorTest : public IntLithFixture {
protected:
    void SetUp() override
    {
        IntLithFixture::SetUp();
        snap_ = CH_SNAPPNG;
        hook_ = openLithPalette;
        openLithPalette = nullptr;
        lithPalette = &palette;
        palette.setLithotype(LITHOTYPE_MAIN);   // the swatches of the patterns now loaded
        palette.selectLith(1001);
    }
    void TearDown() override
    {
        hitObjects.clear();
        lithPalette = nullptr;
        openLithPalette = hook_;
        CH_SNAPPNG = snap_;
        IntLithFixture::TearDown();
    }

    // A column at x 10, 20 mm wide, with its grain-size profile beside it.
    std::unique_ptr<IntLithPanel> column(int well, char units, float top, float base)
    {
        auto panel = std::make_unique<IntLithPanel>(top, base, units, 1000.0f, well, 0.0f);
        panel->x = 10.0f;
        panel->setLithWidth(20.0f);
        panel->setShowGrainSize(1);
        return panel;
    }

    static EditEvent at(const PanelBase& panel, float x, float depth, int button = EDIT_LEFT)
    {
        return {x, panelDepthToY(panel, depth), button, 0};
    }
    // A left drag through the middle to the end, released there, as the
    // canvas hands it on: moves and the release only while a drag is under way.
    static EditAnswer drag(IntLithEditor& editor, float x, float from, float to)
    {
        const PanelBase& p = editor.panel();
        EditAnswer a = editor.press(at(p, x, from));
        if (editor.dragging()) {
            editor.move(at(p, x, (from + to) / 2));
            editor.move(at(p, x, to));
            a = editor.release(at(p, x, to));
        }
        editor.endDrag();
        return a;
    }
    // The numbers of a stored row, read whatever the locale.
    static std::vector<double> numbers(const std::string& row)
    {
        std::vector<double> out;
        std::size_t start = 0;
        while (start <= row.size()) {
            const std::size_t end = std::min(row.find('|', start), row.size());
            double value = 0.0;
            std::from_chars(row.data() + start, row.data() + end, value);
            out.push_back(value);
            start = end + 1;
        }
        return out;
    }

    LithPalette palette;

private:
    int snap_ = 0;
    void (*hook_)() = nullptr;
};

struct Well {
    const char* name;
    int id;
    char units;
    float top, base;   // the panel's range (panel unit; negated elevations)
};
const Well wells[] = {
    {"metres beyond 2048", 1, 'M', 2000, 2200},
    {"feet", 3, 'F', 1900, 2400},
    {"elevation", 2, 'M', -1000, -100},
};

TEST_P(IntLithEditorTest, GesturesOnEveryKindOfWellAreStoredAsMade)
{
    struct Row {
        const Well& well;
        float from, to;             // a drag in a gap, snapped toward 0
        float picked;               // inside a stored interval
        int pickedLith;             // its lithology, which then becomes 1002 or 1001
        float dropAt;               // an accessory dropped 25% across the column
        float sketchFrom, sketchTo; // down the profile's width
        std::vector<std::string> intervals, qualifiers;
        std::vector<double> profile;   // stored depths, 0.05 allowed
    };
    const Row rows[] = {
        {wells[0], 2011.5f, 2032.0f, 2120, 1002, 2080.4f, 2160, 2170,
         {"2010|2030|1001", "2048.29|2100.7|1001", "2100.7|2150|1001"},
         {"2060.7|A|L|20|3001", "2070|Z|C|60|0", "2080|A|L|25|3001"},
         {2060, 2120, 2165, 2170}},
        {wells[1], 1911.5f, 1932.0f, 2100, 1002, 1950.4f, 2350, 2380,
         {"582.168|588.264|1001", "609.6|700.29|1001"},
         {"594.36|A|L|25|3001"},
         {650.29, 2365 * 0.3048, 2380 * 0.3048}},
        // Held as negated elevations, stored as the well's own.
        {wells[2], -381.5f, -362.0f, -275, 1001, -320.4f, -240, -220,
         {"300|250|1002", "380|360|1001"},
         {"320|A|L|25|3001"},
         {120, 220, 230, 275}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.well.name);
        auto panel = column(r.well.id, r.well.units, r.well.top, r.well.base);
        IntLithEditor editor(*panel);
        CH_SNAPPNG = 4;   // 5 in the panel's unit

        // A drag in a gap: the palette's lithology between the snapped depths.
        palette.selectLith(1001);
        EditAnswer a = drag(editor, 20.0f, r.from, r.to);
        EXPECT_TRUE(a.modified);
        EXPECT_EQ(a.redraw, EditAnswer::Redraw::Panel);
        EXPECT_TRUE(a.message.empty()) << a.message;
        EXPECT_EQ(palette.topText, " ") << "the palette shows no interval once it is added";

        // A press on a stored interval picks it and shows it in the palette;
        // a lithology chosen there then goes to it.
        a = editor.press(at(*panel, 20.0f, r.picked));
        EXPECT_TRUE(a.framePick);
        EXPECT_FALSE(editor.dragging());
        ASSERT_NE(hitObjects.findSelected(), nullptr);
        EXPECT_EQ(static_cast<IntLithZone*>(hitObjects.findSelected()->item())->getLithId(), r.pickedLith);
        EXPECT_EQ(palette.selectedLithId(), r.pickedLith);
        editor.endDrag();
        palette.selectLith(r.pickedLith == 1002 ? 1001 : 1002);
        a = editor.toolChanged(ToolChange::Item);
        EXPECT_EQ(a.redraw, EditAnswer::Redraw::ChartNow);
        hitObjects.clear();

        // An accessory dropped from the palette, at the snapped depth.
        a = editor.drop("3001", 15.0f, panelDepthToY(*panel, r.dropAt));
        EXPECT_TRUE(a.modified);
        EXPECT_TRUE(a.dropPicks && a.remakePicks);

        // The profile sketched downwards replaces nothing it does not cover.
        const float xg = panel->grainAxisX();
        editor.press(at(*panel, xg + 5.0f, r.sketchFrom));
        ASSERT_TRUE(editor.sketching());
        editor.move(at(*panel, xg + 6.0f, (r.sketchFrom + r.sketchTo) / 2));
        a = editor.move(at(*panel, xg + 7.0f, r.sketchTo));
        EXPECT_NE(a.readout.find(" Size: 0."), std::string::npos) << a.readout;
        EXPECT_EQ(editor.marks().size(), 2u) << "the sketch shows as it is drawn";
        a = editor.release(at(*panel, xg + 7.0f, r.sketchTo));
        editor.endDrag();
        EXPECT_EQ(a.redraw, EditAnswer::Redraw::Panel);

        ASSERT_TRUE(panel->saveEdits());
        EXPECT_EQ(stored(Stored::Intervals, r.well.id), r.intervals);
        EXPECT_EQ(stored(Stored::Qualifiers, r.well.id), r.qualifiers);
        const auto points = stored(Stored::Profile, r.well.id);
        ASSERT_EQ(points.size(), r.profile.size()) << ::testing::PrintToString(points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(numbers(points[i])[0], r.profile[i], 0.05) << points[i];
            EXPECT_GT(numbers(points[i])[1], 0.0) << points[i];
        }
        hitObjects.clear();
    }
}

// The palette shows a drag's ends to two decimals, snapped; what is stored is
// what it showed. Page points on screen pixels (0.3 mm at zoom 1) read back
// depths such as 2023.0002; a press on a grid line may read 1999.9998.
TEST_P(IntLithEditorTest, DragsAreStoredAsThePaletteShowsThem)
{
    struct Row {
        const char* what;
        const Well& well;
        int snap;
        float from, to;       // the drag's ends (panel unit)
        bool onPixels;        // moved to the nearest screen pixel
        const char* shown;    // the palette's top text, when fixed
    };
    const Row rows[] = {
        {"metres, no snap", wells[0], 0, 2003.0f, 2043.5f, true, nullptr},
        {"metres, snap 0.5", wells[0], 1, 2156.3f, 2187.9f, true, nullptr},
        {"feet, no snap", wells[1], 0, 1923.0f, 1963.5f, true, nullptr},
        {"feet, on grid lines", wells[1], 4, 1975.0f, 1995.0f, false, "1975.00'"},
        {"feet, snap 5", wells[1], 4, 2305.0f, 2331.2f, true, nullptr},
        {"elevation, no snap", wells[2], 0, -423.0f, -383.5f, true, nullptr},
        {"elevation, on grid lines", wells[2], 4, -600.0f, -500.0f, false, "600.00m"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CH_SNAPPNG = r.snap;
        auto panel = column(r.well.id, r.well.units, r.well.top, r.well.base);
        IntLithEditor editor(*panel);
        auto yOf = [&](float depth) {
            const float y = panelDepthToY(*panel, depth);
            return r.onPixels ? std::round(y / 0.3f) * 0.3f : y;
        };
        const auto before = stored(Stored::Intervals, r.well.id);

        palette.selectLith(1001);
        editor.press({20.0f, yOf(r.from), EDIT_LEFT, 0});
        ASSERT_TRUE(editor.dragging());
        editor.move({20.0f, yOf((r.from + r.to) / 2), EDIT_LEFT, 0});
        editor.move({20.0f, yOf(r.to), EDIT_LEFT, 0});
        const std::string top = palette.topText, base = palette.baseText;
        ASSERT_NE(top, " ") << "the palette shows the ends";
        if (r.shown)
            EXPECT_EQ(top, r.shown);
        const EditAnswer a = editor.release({20.0f, yOf(r.to), EDIT_LEFT, 0});
        editor.endDrag();
        EXPECT_TRUE(a.modified) << a.message;
        ASSERT_TRUE(panel->saveEdits());

        // The well's row as the palette showed it, in metres (an elevation as shown).
        auto metres = [&](const std::string& text) {
            double shown = 0.0;
            std::from_chars(text.data(), text.data() + text.size(), shown);
            return number(static_cast<float>(shown * (r.well.units == 'F' ? 0.3048 : 1.0)));
        };
        const std::string expected = metres(top) + "|" + metres(base) + "|1001";
        auto rows = stored(Stored::Intervals, r.well.id);
        for (const std::string& old : before)
            if (auto at = std::find(rows.begin(), rows.end(), old); at != rows.end())
                rows.erase(at);
        EXPECT_EQ(rows, std::vector<std::string>{expected}) << top << " - " << base;
        hitObjects.clear();
    }
}

TEST_P(IntLithEditorTest, MenuCommandsAskFirstAndStoreWhatTheyDid)
{
    struct Row {
        const Well& well;
        std::optional<float> deleteAt;   // a stored item picked at x 14 and deleted
        std::vector<std::string> intervals, qualifiers;
    };
    const Row rows[] = {
        {wells[0], 2060.7f, {"2000|2048.29|1002", "2048.29|2100.7|1001", "2100.7|2150|1002"}, {"2070|Z|C|60|0"}},
        {wells[1], std::nullopt, {"579.12|609.6|1002", "609.6|700.29|1002"}, {}},
        {wells[2], std::nullopt, {"300|250|1001", "1000|300|1002"}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.well.name);
        auto panel = column(r.well.id, r.well.units, r.well.top, r.well.base);
        IntLithEditor editor(*panel);
        EXPECT_EQ(editor.popupMenu(), IDR_LITHOLOGY_POPUP);

        // Delete takes the picked item without asking.
        if (r.deleteAt) {
            editor.press(at(*panel, 14.0f, *r.deleteAt));
            editor.endDrag();
            ASSERT_NE(hitObjects.findSelected(), nullptr);
            const EditAnswer a = editor.command(IDM_LITH_DELETE_GRAIN_SIZE_PROFILE);
            EXPECT_TRUE(a.question.empty());
            EXPECT_TRUE(a.modified && a.dropPicks && a.remakePicks);
            hitObjects.clear();
        }
        // With nothing picked it asks before the profile goes.
        EditAnswer a = editor.command(IDM_LITH_DELETE_GRAIN_SIZE_PROFILE);
        EXPECT_EQ(a.question, "Delete grain size profile?");
        EXPECT_EQ(a.questionCaption, "Vxchart");
        EXPECT_FALSE(panel->grain.depths.empty()) << "nothing goes before the answer";
        editor.confirmed(a.questionCommand);
        EXPECT_TRUE(panel->grain.depths.empty());

        // Fill background asks too, and without a lithology says so.
        a = editor.command(IDM_LITH_FILL_BACKGROUND);
        EXPECT_EQ(a.question, "Fill background lithology with currently selected pattern?");
        EXPECT_EQ(a.questionCaption, "Lithology");
        lithPalette = nullptr;
        EditAnswer refused = editor.confirmed(a.questionCommand);
        EXPECT_EQ(refused.message, "Select a lithology in the Lithology Palette first.");
        EXPECT_FALSE(refused.modified);
        lithPalette = &palette;
        palette.selectLith(1002);
        EXPECT_EQ(editor.confirmed(a.questionCommand).redraw, EditAnswer::Redraw::Chart);
        // Commands of other menus are not the column's.
        EXPECT_FALSE(editor.command(IDM_LITH_SAVE_PANEL_DATA).handled);

        ASSERT_TRUE(panel->saveEdits());
        EXPECT_EQ(stored(Stored::Intervals, r.well.id), r.intervals);
        EXPECT_EQ(stored(Stored::Qualifiers, r.well.id), r.qualifiers);
        EXPECT_TRUE(stored(Stored::Profile, r.well.id).empty());
        hitObjects.clear();
    }
}

TEST_P(IntLithEditorTest, RefusedGesturesSayWhyAndChangeNothing)
{
    auto panel = column(1, 'M', 2000, 2200);
    struct Row {
        const char* what;
        std::function<EditAnswer(IntLithEditor&)> gesture;
        const char* message;
    };
    const Row rows[] = {
        {"a press on the header", [&](IntLithEditor& e) { return drag(e, 20.0f, 1950.0f, 1990.0f); }, ""},
        {"a drag shorter than a snap step",
         [&](IntLithEditor& e) { return drag(e, 20.0f, 2010.1f, 2013.9f); }, ""},
        {"no lithology in the palette",
         [&](IntLithEditor& e) {
             lithPalette = nullptr;
             return drag(e, 20.0f, 2010.0f, 2030.0f);
         },
         "Select a lithology in the Lithology Palette first."},
        {"core-corrected depths shown",
         [&](IntLithEditor& e) {
             panel->coreDepths = 1;
             CH_CORECR = 1;
             return e.press(at(*panel, 20.0f, 2010.0f));
         },
         "You can't use data mode while displaying core corrected data"},
        {"a stringer size with no stringer picked",
         [&](IntLithEditor& e) {
             e.press(at(*panel, 20.0f, 2120.0f));   // picks an interval
             e.endDrag();
             return e.toolChanged(ToolChange::Option);
         },
         ""},
        {"a drop left of the column", [&](IntLithEditor& e) { return e.drop("3001", 9.5f, 150.0f); }, ""},
    };
    const auto intervals0 = intervals(panel->intervalList());
    const auto qualifiers0 = qualifiers(panel->qualifierList());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CH_SNAPPNG = 4;
        IntLithEditor editor(*panel);
        const EditAnswer a = r.gesture(editor);
        EXPECT_EQ(a.message, r.message);
        EXPECT_FALSE(a.modified);
        EXPECT_FALSE(editor.dragging());
        EXPECT_EQ(intervals(panel->intervalList()), intervals0);
        EXPECT_EQ(qualifiers(panel->qualifierList()), qualifiers0);
        EXPECT_EQ(panel->isModified(), 0);
        lithPalette = &palette;
        panel->coreDepths = 0;
        CH_CORECR = 0;
        hitObjects.clear();
    }
}

TEST_P(IntLithEditorTest, KindsOfferTheirEditorsThroughTheRegistry)
{
    registerPanelKinds();
    auto panel = column(1, 'M', 2000, 2200);
    struct Row {
        int typeCode;
        int menu;   // -1: no editor
    };
    const Row rows[] = {
        {PANEL_INTERPRETED_LITHOLOGY, IDR_LITHOLOGY_POPUP},
        {PANEL_CHRONOSTRATIGRAPHY, IDR_INTERVAL_POPUP},
        {PANEL_LITHOSTRATIGRAPHY, IDR_INTERVAL_POPUP},
        {PANEL_BIOZONE, IDR_INTERVAL_POPUP},
        {PANEL_CORES, 0},
        {PANEL_DEPTH_KEY, -1},
        {PANEL_HEADER, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typeCode);
        const PanelKind* kind = findPanelKind(r.typeCode);
        ASSERT_NE(kind, nullptr);
        if (r.menu < 0) {
            EXPECT_FALSE(kind->editor);
            continue;
        }
        ASSERT_TRUE(kind->editor);
        // The zone columns' editor asks nothing of the panel's own kind.
        const std::unique_ptr<PanelEditor> editor = kind->editor(*panel);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->popupMenu(), r.menu);
        EXPECT_EQ(dynamic_cast<IntLithEditor*>(editor.get()) != nullptr,
                  r.typeCode == PANEL_INTERPRETED_LITHOLOGY);
    }
}

VX_DB_SUITE(IntLithEditorTest);

} // namespace
