// The chart document's own services: identity, modified flag, the selected
// panel, the chart's extents, removing the selection frames, the panels' data
// edits, and freeing every panel with the document.
#include "chart/DrawPrimitives.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "model/StartupPreferences.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept outside the panels because each destructor writes its number here while its panel is going
// away, so the order can still be read afterwards.
std::vector<int> destroyed;

// A panel kind that keeps data edits and says when it is freed.
class EditingPanel : public PanelBase {
public:
    EditingPanel(int number, float px, float py, float w, float h)
        : PanelBase(6, px, py, w, h, "Edits")
    {
        panelNumber = number;
    }
    ~EditingPanel() override { destroyed.push_back(panelNumber); }
    // Counts each question, so a test can tell whether a search stopped before it reached this
    // panel.
    int isModified() override
    {
        ++asked;
        return edited;
    }
    // Clearing the edit mark here is what lets the chart answer 0 again once its data is saved.
    bool saveEdits() override
    {
        ++saved;
        edited = 0;
        return true;
    }
    int edited = 0;
    int asked = 0;
    int saved = 0;
};

class PanelListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Panels of earlier tests also left their numbers here when their charts went.
        destroyed.clear();
        // The border switch is global, and the extents test ends with it at 1.
        CH_BORDER = 0;
    }

    // The number is read before the push, so panels count from 0 in the order added. The list
    // frees the panel, so the returned pointer is good only while the list lives.
    EditingPanel* add(PanelList& list, float px, float py, float w, float h)
    {
        auto* panel = new EditingPanel(list.count(), px, py, w, h);
        list.push(panel);
        return panel;
    }
};

TEST_F(PanelListTest, ModifiedFlagAnswersItsPreviousValue)
{
    PanelList chart;
    EXPECT_EQ(chart.isModified(), 0);
    EXPECT_EQ(chart.setModified(1), 0);
    EXPECT_EQ(chart.setModified(1), 1);
    EXPECT_EQ(chart.setModified(0), 1);
    EXPECT_EQ(chart.isModified(), 0);
}

TEST_F(PanelListTest, SavingAsANewChartKeepsTheNamesWithinTheirFields)
{
    PanelList chart;
    EXPECT_EQ(chart.chartId(), -1);
    EXPECT_EQ(chart.templateId(), -1);

    struct Case {
        std::string project, name;
        std::string expectedProject, expectedName;
    };
    // The last row overruns both fields: 40 letters of project are cut to 29, and 100 of name to
    // 81.
    const Case cases[] = {
        {"North Sea", "Well 1 correlation", "North Sea", "Well 1 correlation"},
        {"", "", "", ""},
        {std::string(40, 'p'), std::string(100, 'n'), std::string(29, 'p'), std::string(81, 'n')},
    };
    for (const Case& c : cases) {
        chart.setProjectAndName(c.project, c.name);
        // Filled beforehand so that the row of empty names shows both strings being overwritten,
        // not just left alone.
        std::string project = "x", name = "x";
        chart.getProjectAndName(project, name);
        EXPECT_EQ(project, c.expectedProject);
        EXPECT_EQ(name, c.expectedName);
        // Naming the chart moves its id from the -1 of a fresh document to -2.
        EXPECT_EQ(chart.chartId(), -2);
    }

    chart.setTemplateName("Biostrat summary");
    EXPECT_EQ(chart.getTemplateName(), "Biostrat summary");
    chart.setTemplateName(std::string(90, 't'));
    EXPECT_EQ(chart.getTemplateName(), std::string(81, 't'));
}

TEST_F(PanelListTest, SelectedPanelIsTheFirstSelectedInDisplayOrder)
{
    PanelList chart;
    EXPECT_EQ(chart.selectedPanel(), nullptr);
    std::vector<EditingPanel*> panels;
    for (int i = 0; i < 5; ++i)
        panels.push_back(add(chart, 10.0f * i, 0, 10, 10));
    EXPECT_EQ(chart.selectedPanel(), nullptr);
    // Selected out of order on purpose: 4 is marked first and 3 last, yet the answer must be panel
    // 1, the earliest in the list.
    for (int i : {4, 1, 3})
        panels[i]->selected = 1;
    EXPECT_EQ(chart.selectedPanel(), panels[1]);
}

// A kind that widens itself beyond its stored width.
class WidePanel : public EditingPanel {
public:
    WidePanel(float px, float w) : EditingPanel(0, px, 10, w, 10) {}
    float getWidth() override { return width + 100.0f; }
};

TEST_F(PanelListTest, ExtentsReachTheFarthestPanelEdgesPlusTheBorderGap)
{
    struct Case {
        const char* what;
        int border;
        bool withPanels;
        float expectedWidth, expectedHeight;
    };
    // The right edges are 10 + 30 = 40, 40 + 20 = 60 and 30 + 130 = 160, the last from the
    // overridden width; the lower edges are 230, 55 and 20. The border adds 6 to both extents,
    // even with no panels.
    const Case cases[] = {
        {"empty chart", 0, false, 0.0f, 0.0f},
        {"empty chart with border", 1, false, 6.0f, 6.0f},
        {"panels", 0, true, 160.0f, 230.0f},
        {"panels with border", 1, true, 166.0f, 236.0f},
    };
    for (const Case& c : cases) {
        CH_BORDER = c.border;
        PanelList chart;
        if (c.withPanels) {
            add(chart, 10, 20, 30, 210);   // lowest
            add(chart, 40, 5, 20, 50);
            chart.push(new WidePanel(30, 30));   // widest through its own width
        }
        // Neither value is ever expected, so an extent left unset for the empty chart would fail.
        float w = -1, h = -1;
        chart.computeExtents(w, h);
        EXPECT_FLOAT_EQ(w, c.expectedWidth) << c.what;
        EXPECT_FLOAT_EQ(h, c.expectedHeight) << c.what;
    }
}

TEST_F(PanelListTest, RemovingTheSelectionDrawsEachSelectedFrameOnceMore)
{
    PanelList chart;
    std::vector<EditingPanel*> panels;
    for (int i = 0; i < 3; ++i)
        panels.push_back(add(chart, 10.0f + 20.0f * i, 10, 15, 40));

    RecordingDisplay empty;
    chart.drawSelectionOutline(&empty);
    EXPECT_TRUE(empty.figures().empty());

    // A fresh display takes the frames of panels 0 and 2, while panel 1 stays unselected and must
    // add nothing to the second drawing.
    RecordingDisplay display;
    panels[0]->toggleSelectFrame(&display);
    panels[2]->toggleSelectFrame(&display);
    const std::string selecting = display.script();
    display.clear();
    chart.drawSelectionOutline(&display);

    // The same inverted outlines again, so the screen shows no frame.
    EXPECT_EQ(display.script(), selecting);
    for (const RecordedFigure& f : display.figures())
        if (f.kind == RecordedFigure::Line) {
            EXPECT_EQ(f.drawMode, R2_NOT);
            EXPECT_EQ(f.pen.color(), zColor(0, 0, 255));
        }
    EXPECT_EQ(chart.selectedPanel(), nullptr);
    // The inverting mode must not stay behind, or later drawing on this display would invert too.
    EXPECT_EQ(display.drawMode(), R2_COPYPEN);
}

TEST_F(PanelListTest, DataEditsAreAskedUntilOneAnswersAndSavedWhereHeld)
{
    PanelList chart;
    EXPECT_EQ(chart.anyDataModified(), 0);
    std::vector<EditingPanel*> panels;
    for (int i = 0; i < 4; ++i)
        panels.push_back(add(chart, 10.0f * i, 0, 10, 10));
    EXPECT_EQ(chart.anyDataModified(), 0);

    panels[1]->edited = 1;
    panels[3]->edited = 1;
    // The question asked above with no edits had already raised these counts.
    for (EditingPanel* p : panels)
        p->asked = 0;
    EXPECT_EQ(chart.anyDataModified(), 1);
    // Panel 1 has answered by then, so the later panels are not asked, not even panel 3 with its
    // own edit.
    EXPECT_EQ(panels[2]->asked, 0);
    EXPECT_EQ(panels[3]->asked, 0);

    chart.saveModifiedData();
    // Saving cannot stop at the first edit as the question does: panels 1 and 3 are each saved
    // once, the others not at all.
    const int expectedSaves[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panels[i]->saved, expectedSaves[i]) << "panel " << i;
    EXPECT_EQ(chart.anyDataModified(), 0);
}

TEST_F(PanelListTest, TheDocumentFreesEveryPanelFromTheLast)
{
    {
        // The inner block ends the chart's life before the order is checked.
        PanelList chart;
        for (int i = 0; i < 4; ++i)
            add(chart, 10.0f * i, 0, 10, 10);
    }
    EXPECT_EQ(destroyed, (std::vector<int>{3, 2, 1, 0}));

    destroyed.clear();
    { PanelList empty; }
    EXPECT_TRUE(destroyed.empty());
}

} // namespace
