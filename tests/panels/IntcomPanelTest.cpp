// The interval comments column: its stored text, the comments it loads for a
// version, and what it draws for metre, feet and elevation wells, with
// comments cut by the panel, touching each other, too long for their boxes.
#include "chart/ChartKeyList.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/IntcomPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/PanelPicture.h"
#include "tests/panels/StoredPanels.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> commentTexts(IntcomPanel& panel)
{
    std::vector<std::string> texts;
    panel.comments().rewind();
    while (const Intcom* c = panel.comments().next())
        texts.push_back(c->comments);
    return texts;
}

// The y (logical units) of the horizontal lines across the panel below its
// 70 mm header.
std::vector<int> boundaryYs(const RecordingDisplay& d)
{
    std::vector<int> ys;
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        if (f.points[0].y == f.points[1].y && f.points[1].x - f.points[0].x > 100 && f.points[0].y > 700)
            ys.push_back(f.points[0].y);
    return ys;
}

// Too long for a 4 mm box even in 1 mm type: six times a sentence.
std::string longComment()
{
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += std::string(i ? " " : "") + "Glauconitic sandstone with thin shale partings and common shell debris.";
    return text;
}

} // namespace

// Well 1 "Alpha 1" in metres, well 2 "Brae 1" an elevation well, well 3
// "Carn 1" a feet well.
class IntcomPanels : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        db = std::make_unique<SchemaDatabase>(GetParam());
        ASSERT_TRUE(db->created());
        for (const char* sql : rows)
            db->exec(sql);
        db->exec("INSERT INTO INTCMMNTS (well_id, interp_id, top_depth, base_depth, comments) VALUES "
                 "(1, 0, 2070, 2070.5, '" + longComment() + "')");
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        registerPanelKinds();
        chartKeyList.clear();
    }
    void TearDown() override
    {
        chartKeyList.clear();
        clearPanelKinds();
        wellList.deleteWells();
        rollbackTransaction();
        db.reset();
    }

    PanelBase* reread(PanelBase& panel) { return stored.reread(panel); }
    static void place(PanelBase& panel) { StoredPanels::place(panel); }

    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1'), (3, 'C1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('B1', 'Brae 1', 'O', 'M', 1), ('C1', 'Carn 1', 'W', 'F', 1)",
        // Stored out of order; one from above the panel of 2040.7 m, two that
        // touch at 2048.29 m, a thin one, one reaching below.
        "INSERT INTO INTCMMNTS (well_id, interp_id, top_depth, base_depth, comments) VALUES "
        "(1, 0, 2048.29, 2060.7, 'Grès \"propre\", très fin'), "
        "(1, 0, 2030, 2048.29, 'Top sand'), "
        "(1, 0, 2090.7, 2200, 'Chalk'), "
        "(1, 1, 2050, 2060, 'Revised'), "
        "(2, 0, 311, 300.5, 'Deeper'), (2, 0, 320, 311, 'Elevated'), "
        "(3, 0, 2048.29, 2060, 'Feet')",
    };

    ChartSettingsGuard settings;
    ScriptedMessages messages;
    std::unique_ptr<SchemaDatabase> db;
    StoredPanels stored;
};

TEST_P(IntcomPanels, StoredTextsComeBackWithTheirVersion)
{
    IntcomPanel panel(2000, 2100, 'M', 1000, 1, 20);
    EXPECT_EQ(panel.title, "Comments");
    EXPECT_FLOAT_EQ(panel.getWidth(), 60.0f);
    EXPECT_EQ(panel.zonePanel, 0);
    panel.setWidth(12.7f);
    panel.setPlotBoundaryDepths(1);
    panel.fontSize = 0.7f;
    panel.depthMode = 2;
    panel.setTitle("Kommentare \"Ölfeld\"");
    panel.setVersion(1);
    panel.reload();

    std::string text;
    panel.writeAttributes(text);
    EXPECT_EQ(text.substr(text.find("Kommentare")), "Kommentare \"Ölfeld\"|12|1|1|0.70|2|1");

    auto* back = dynamic_cast<IntcomPanel*>(reread(panel));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title, "Kommentare \"Ölfeld\"");
    EXPECT_FLOAT_EQ(back->getPanelWidth(), 12.0f);
    EXPECT_FLOAT_EQ(back->getWidth(), 12.0f);
    EXPECT_EQ(back->getPlotBoundaryDepths(), 1);
    EXPECT_FLOAT_EQ(back->fontSize, 0.7f);
    EXPECT_EQ(back->depthMode, 2);
    EXPECT_EQ(back->getVersion(), 1);
    EXPECT_EQ(commentTexts(*back), std::vector<std::string>{"Revised"}) << "the stored version's comments";

    // A panel without a well is named when written.
    IntcomPanel unbound(0, 100, 'M', 1000, 0, 0);
    std::string unboundText;
    unbound.writeAttributes(unboundText);
    EXPECT_TRUE(contains(messages.texts(), "WELL_ID = 0 in CommentPanel"));
}

TEST_P(IntcomPanels, CommentsLoadInDepthOrderAndAFailedReadKeepsThem)
{
    IntcomPanel panel(2000, 2100, 'M', 1000, 1, 0);
    EXPECT_EQ(commentTexts(panel),
              (std::vector<std::string>{"Top sand", "Grès \"propre\", très fin", longComment(), "Chalk"}));
    db->exec("INSERT INTO INTCMMNTS (well_id, interp_id, top_depth, base_depth, comments) VALUES "
             "(1, 0, 2040.7, 2041, 'New')");
    panel.setWell(1);
    EXPECT_EQ(panel.comments().count(), 4) << "the same well keeps its comments";
    panel.reload();
    EXPECT_EQ(commentTexts(panel)[1], "New");

    db->exec("DROP TABLE INTCMMNTS");
    panel.reload();
    EXPECT_EQ(panel.comments().count(), 5) << "a failed read keeps the comments";
    EXPECT_FALSE(messages.texts().empty()) << "the failure is reported";
}

TEST_P(IntcomPanels, BoxesBoundariesLabelsAndFootnotes)
{
    // From 2040.7 m at 1:1000: 1 m is 1 mm below the data's top at 71.5 mm.
    IntcomPanel panel(2040.7f, 2100.29f, 'M', 1000, 1, 0);
    place(panel);
    panel.setPlotBoundaryDepths(1);
    RecordingDisplay d;
    panel.draw(&d, nullptr);
    const std::vector<std::string> texts = d.texts();

    // The comment from above: cut at the data top, no top line, but its own
    // top depth written there.
    EXPECT_TRUE(contains(texts, "Top sand")) << d.script();
    EXPECT_TRUE(contains(texts, "2030.00"));
    // Where two comments touch, one label: the lower one's top.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "2048.29"), 1);
    EXPECT_TRUE(contains(texts, "2060.70"));
    // Quotes and accents drawn as stored.
    EXPECT_TRUE(contains(texts, "Grès \"propre\", très fin"));
    // The thin comment does not fit its 4 mm box even 1 mm smaller: a
    // footnote of its first 70 characters.
    ASSERT_EQ(chartKeyList.entries().size(), 1u);
    EXPECT_EQ(chartKeyList.entries()[0].text, longComment().substr(0, 70) + "...");
    EXPECT_TRUE(contains(texts, "*1"));
    EXPECT_FALSE(contains(texts, longComment()));
    // The comment reaching below: no base line, but its own base written
    // at the panel's base, as its top would be at the panel's top.
    EXPECT_TRUE(contains(texts, "2090.70"));
    EXPECT_TRUE(contains(texts, "2200.00"));
    EXPECT_EQ(texts.back(), "Comments");

    // Lines at 2048.29 (the base of one and the top of the next), 2060.7,
    // the widened box of 2070-2070.5 (4 mm about 2070.25) and 2090.7; none
    // at the panel's top or base.
    const std::vector<int> ys = boundaryYs(d);
    EXPECT_EQ(ys, (std::vector<int>{790, 790, 915, 990, 1030, 1215})) << d.script();

    // Drawn again: the same footnote number, no second key.
    RecordingDisplay again;
    panel.draw(&again, nullptr);
    EXPECT_EQ(chartKeyList.entries().size(), 1u);

    // Without the option no depths at all.
    panel.setPlotBoundaryDepths(0);
    RecordingDisplay plain;
    panel.draw(&plain, nullptr);
    EXPECT_FALSE(contains(plain.texts(), "2048.29"));
    EXPECT_EQ(boundaryYs(plain), ys);
}

TEST_P(IntcomPanels, FeetAndElevationWells)
{
    // 2048.29 m is 6720.11 ft; a feet panel from 6600 ft.
    IntcomPanel feet(6600, 6900, 'F', 1000, 3, 0);
    place(feet);
    feet.setPlotBoundaryDepths(1);
    RecordingDisplay f;
    feet.draw(&f, nullptr);
    EXPECT_TRUE(contains(f.texts(), "Feet")) << f.script();
    EXPECT_TRUE(contains(f.texts(), "6720.11"));
    EXPECT_TRUE(contains(f.texts(), "6758.53"));
    const std::vector<int> feetYs = boundaryYs(f);
    ASSERT_FALSE(feetYs.empty());
    EXPECT_EQ(feetYs[0], static_cast<int>((71.5f + (2048.29f - 6600 * 0.3048f)) * 10.0f + 0.5f));

    // Brae 1 stores elevations, 320 to 311 and 311 to 300.5; its panel holds
    // -400 to 0.
    IntcomPanel elevated(-400, 0, 'M', 1000, 2, 0);
    place(elevated);
    elevated.setPlotBoundaryDepths(1);
    RecordingDisplay e;
    elevated.draw(&e, nullptr);
    EXPECT_TRUE(contains(e.texts(), "Elevated")) << e.script();
    EXPECT_TRUE(contains(e.texts(), "320.00")) << "labelled as stored";
    // Held highest first, drawn down the page: the shared boundary
    // labelled once.
    const std::vector<std::string> texts = e.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "311.00"), 1) << e.script();
    EXPECT_TRUE(contains(e.texts(), "300.50"));
    EXPECT_TRUE(contains(e.texts(), "Deeper"));
    EXPECT_EQ(boundaryYs(e), (std::vector<int>{1515, 1605, 1605, 1710}));
}

TEST_P(IntcomPanels, AMissingWellDrawsNothingAtAll)
{
    IntcomPanel none(0, 100, 'M', 1000, -1, 0);
    IntcomPanel unknown(0, 100, 'M', 1000, 99, 0);
    EXPECT_EQ(unknown.comments().count(), 0);
    IntcomPanel dropped(2000, 2100, 'M', 1000, 1, 0);
    wellList.deleteWells();
    RecordingDisplay d;
    none.draw(&d, nullptr);
    unknown.draw(&d, nullptr);
    dropped.draw(&d, nullptr);
    EXPECT_TRUE(d.figures().empty()) << d.script();
}

TEST_P(IntcomPanels, AVeryLongCommentIsDrawnFromIts1023Characters)
{
    // 300 words of four letters and a blank: 1500 characters in a box of
    // 200 mm, so that the wrapping is not what cuts it.
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += (i < 204 ? "abcd" : "wxyz") + std::string(" ");
    db->exec("INSERT INTO INTCMMNTS (well_id, interp_id, top_depth, base_depth, comments) VALUES (1, 2, 1000, 1200, '" +
             text + "')");
    IntcomPanel panel(1000, 1200, 'M', 1000, 1, 0);
    panel.setVersion(2);
    panel.reload();
    place(panel);
    RecordingDisplay d;
    panel.draw(&d, nullptr);
    std::string drawn;
    for (const std::string& line : d.texts())
        drawn += line + " ";
    // 204 words are 1020 characters; the next word keeps only "wxy".
    EXPECT_NE(drawn.find("abcd wxy"), std::string::npos) << d.script();
    EXPECT_EQ(drawn.find("wxyz"), std::string::npos);
}

VX_DB_SUITE(IntcomPanels);

// ---------------------------------------------------------------- the demo

class IntcomPicturesDb : public ::testing::TestWithParam<DbKind> {
protected:
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }
    void SetUp() override
    {
        registerPanelKinds();
        chartKeyList.clear();
    }
    void TearDown() override
    {
        chartKeyList.clear();
        clearPanelKinds();
        wellList.deleteWells();
        rollbackTransaction();
    }
    ChartSettingsGuard settings;
    ScriptedMessages messages;
};

// Every demo well shows its comments of the stored version: the metre wells
// the default, the elevation well the regional review, the feet wells the
// operator's notes, one of them a footnote.
TEST_P(IntcomPicturesDb, EachDemoWellShowsItsComments)
{
    DemoFixture& fixture = DemoFixture::shared(GetParam());
    ASSERT_TRUE(fixture.built());
    fixture.use();
    // The demo's administrator, whose log folder holds the demo's log files.
    currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
    PanelList demo;
    ASSERT_EQ(demo.loadChart(demoFullChart, nullptr), 1);
    std::vector<IntcomPanel*> columns;
    for (PanelBase* panel : demo.panels())
        if (auto* comments = dynamic_cast<IntcomPanel*>(panel))
            columns.push_back(comments);
    ASSERT_FALSE(columns.empty());
    std::vector<int> versions;
    for (IntcomPanel* panel : columns) {
        const int wellId = panel->getWell();
        ASSERT_NE(findWell(wellList, wellId, 0), nullptr);
        ASSERT_GT(panel->comments().count(), 0) << "well " << wellId;
        versions.push_back(panel->getVersion());
        if (panel->getVersion() == 1) {
            for (const std::string& c : commentTexts(*panel))
                EXPECT_NE(c.find("revised"), std::string::npos) << c;
        }
        const int pictureHeight = static_cast<int>(panel->height * 10.0f) + 20;
        auto image = pictureDisplay(640, pictureHeight);
        panel->x = 1.0f;
        panel->y = 1.0f;
        panel->draw(image.get(), nullptr);
        keepPicture(*image, "comments-" + std::to_string(wellId) + "-" + TestDatabase::kindName(GetParam()));
        EXPECT_GT(pixelsOf(*image, zColor(0, 0, 0), 0, 740, 620, pictureHeight), 500) << "well " << wellId;
    }
    for (int version : {0, 1, 2})
        EXPECT_NE(std::find(versions.begin(), versions.end(), version), versions.end()) << "version " << version;
    // The operator's note too long for its box became a footnote of the key.
    ASSERT_FALSE(chartKeyList.entries().empty());
    const std::string& note = chartKeyList.entries()[0].text;
    EXPECT_EQ(note.rfind("Lost circulation", 0), 0u) << note;
    EXPECT_EQ(note.substr(note.size() - 3), "...");
    EXPECT_TRUE(messages.texts().empty()) << messages.texts().front();
}

VX_DB_SUITE(IntcomPicturesDb);
