// Chart Properties' Apply that makes the panels again, on a demo chart whose
// interpreted lithology column lost an interval to the Delete key in data
// mode: the program asks once, as Open chart does, whether to save the edit,
// and does what each of the question's buttons says. Yes stores the edit and
// applies, No drops it and applies with nothing written, Cancel changes
// nothing; an applied chart draws as a fresh open of its save. An Apply that
// finds no data edits, or makes no panels again, asks nothing.
#include "app/canvas/MainPane1.h"
#include "app/settings/DChartProperties.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "platform/zapp/zResources.h"
#include "panels/IntLithPanel.h"
#include "tests/app/CanvasMouse.h"
#include "tests/app/ChartTables.h"
#include "tests/app/DemoWindowFixture.h"

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class DataEditsApply : public DemoWindowTest {
protected:
    void TearDown() override
    {
        keepSentStatements(nullptr);
        setDialogDriver(nullptr);
        DemoWindowTest::TearDown();
    }

    // A program started afresh on the demo chart.
    void startOnChart()
    {
        stopWindow();
        startWindow();
        app->app().loadAccelerator(IDR_MAIN_ACCELERATORS);
        canvas = main->canvas();
        openChart(chartName);
        ASSERT_NE(lithColumn(), nullptr);
    }

    // The chart's interpreted lithology column of a well in metres by depth.
    static IntLithPanel* lithColumn()
    {
        for (PanelBase* p : chartDocument->panels())
            if (auto* lith = dynamic_cast<IntLithPanel*>(p); lith && lith->units == 'M' && !lith->elevation)
                return lith;
        return nullptr;
    }

    // An interval as its row stores it.
    static std::string row(double top, double base, int lithId)
    {
        char text[80];
        std::snprintf(text, sizeof text, "%.3f|%.3f|%d", top, base, lithId);
        return text;
    }
    // The well's stored intervals.
    static std::vector<std::string> storedIntervals(int wellId)
    {
        std::vector<std::string> rows;
        forEachRow("SELECT top_depth, base_depth, lith_id FROM VXILITH WHERE well_id=" + std::to_string(wellId) +
                       " ORDER BY top_depth",
                   [&](const SqlQuery& q) { rows.push_back(row(q.number(1), q.number(2), q.integer(3))); });
        return rows;
    }

    // In data mode, a click on the first interval of the column wholly in its
    // range, then the Delete key, as a user takes an interval out; its row.
    std::string deleteAnInterval()
    {
        IntLithPanel* lith = lithColumn();
        IGDList* list = lith->intervalList();
        IntLithZone* zone = nullptr;
        list->rewind();
        while (IGDBase* z = list->next())
            if (!zone && z->getTop() > lith->topDepth && z->getBase() < lith->baseDepth)
                zone = static_cast<IntLithZone*>(z);
        if (!zone)
            return "";
        const std::string deleted = row(zone->getTop(), zone->getBase(), zone->getLithId());
        const int count = list->count();
        main->enterDataMode();
        const float x = lith->x + lith->getLithWidth() / 2;
        const float y = panelDepthToY(*lith, (zone->getTop() + zone->getBase()) / 2);
        mouse.press(x, y);
        mouse.release(x, y);
        if (!hitObjects.findSelected() || hitObjects.findSelected()->item() != zone)
            return "";
        zSimulateKey(main.get(), VK_DELETE);
        return list->count() == count - 1 && lith->isModified() ? deleted : "";
    }

    // Chart Properties: a change made in the dialog, then OK; the tables
    // written meanwhile.
    std::set<std::string> properties(const std::function<void(zFormDialog&)>& change)
    {
        std::vector<SentStatement> sent;
        keepSentStatements(&sent);
        setDialogDriver([&](zFormDialog& d) {
            change(d);
            d.pressOk();
        });
        main->command(IDM_CHART_PROPERTIES);
        setDialogDriver(nullptr);
        keepSentStatements(nullptr);
        return tablesWritten(sent);
    }
    // The scale next in the list, with "Apply to chart": the panels are made again.
    static void nextScaleApplied(zFormDialog& d)
    {
        auto* scales = static_cast<zComboBox*>(d.control(IDC_CHART_SCALE));
        scales->selection((scales->selection() + 1) % scales->count());
        static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
    }

    // The names of the chart's settings that differ from those given.
    static std::vector<std::string> settingsChanged(const ChartSettings& before)
    {
        std::vector<std::string> names;
        ChartSettings::forEachSetting([&](const char* name, auto member) {
            if (!(chartSettings.*member == before.*member))
                names.push_back(name);
        });
        return names;
    }

    const std::string chartName = "Demo correlation";
    MainPane1* canvas = nullptr;
    CanvasMouse mouse{canvas};
};

} // namespace

TEST_P(DataEditsApply, ApplyAsksOnceToSaveTheEditsAndEachAnswerDoesWhatItSays)
{
    struct Outcome {
        bool stored;    // the edit written to its table
        bool applied;   // the properties in force, the panels made again
    };
    const std::map<int, Outcome> outcomes{{IDYES, {true, true}}, {IDNO, {false, true}}, {IDCANCEL, {false, false}}};

    // The first run takes the question's first button; its buttons give the others.
    std::vector<int> buttons;
    for (std::size_t n = 0; n == 0 || n < buttons.size(); ++n) {
        ASSERT_NO_FATAL_FAILURE(startOnChart());
        const int well = lithColumn()->getWell();
        const std::vector<std::string> storedBefore = storedIntervals(well);
        const std::string deleted = deleteAnInterval();
        ASSERT_FALSE(deleted.empty()) << "no interval taken out";
        std::vector<std::string> storedEdited = storedBefore;
        std::erase(storedEdited, deleted);
        ASSERT_EQ(storedEdited.size() + 1, storedBefore.size()) << deleted;
        const std::string drawnEdited = chartAsDrawn();
        const ChartSettings settingsBefore = chartSettings;
        const int modified = chartDocument->isModified();

        boxes->clear();
        if (n > 0)
            boxes->answer(buttons[n]);
        std::set<std::string> written = properties(nextScaleApplied);
        ASSERT_EQ(boxes->shown().size(), 1u) << "one question an Apply";
        const zMessageRequest question = boxes->shown()[0];
        if (n == 0)
            buttons = ScriptedMessages::buttons(question.style);
        const int answer = buttons[n];
        SCOPED_TRACE("answered " + std::to_string(answer));
        ASSERT_TRUE(outcomes.count(answer)) << "a button no case answers";
        const Outcome expected = outcomes.at(answer);
        EXPECT_EQ(question.style & 0xF0, MB_ICONQUESTION);

        EXPECT_EQ(storedIntervals(well), expected.stored ? storedEdited : storedBefore);
        // An applied scale is kept as the user's preference, as the tool bar shows it.
        if (expected.applied)
            written.erase("PREF_USER");
        EXPECT_EQ(written, expected.stored ? std::set<std::string>{"VXILITH"} : std::set<std::string>{});
        if (expected.applied) {
            EXPECT_EQ(chartDocument->anyDataModified(), 0);
            EXPECT_FALSE(settingsChanged(settingsBefore).empty()) << "the scale not applied";
            const std::string applied = chartAsDrawn();
            const int saved = saveAs("Applied " + std::to_string(answer));
            ASSERT_GT(saved, 0);
            openChart(saved);
            const std::string fresh = chartAsDrawn();
            EXPECT_TRUE(applied == fresh) << drawingsDiffer(applied, fresh);
        } else {
            EXPECT_EQ(chartDocument->anyDataModified(), 1);
            EXPECT_EQ(chartDocument->isModified(), modified);
            EXPECT_EQ(settingsChanged(settingsBefore), std::vector<std::string>{});
            const std::string after = chartAsDrawn();
            EXPECT_TRUE(after == drawnEdited) << drawingsDiffer(after, drawnEdited);
            // It is the question Open chart asks of the same edits.
            boxes->clear();
            boxes->answer(IDCANCEL);
            main->command(IDM_OPEN_CHART);
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, question.text);
            EXPECT_EQ(boxes->shown()[0].title, question.title);
            EXPECT_EQ(boxes->shown()[0].style, question.style);
            EXPECT_EQ(chartDocument->anyDataModified(), 1);
        }
    }
    EXPECT_EQ(buttons.size(), outcomes.size());
}

// Nothing to save, or panels that stay: Apply asks nothing, and an edit the
// panels keep stays pending.
TEST_P(DataEditsApply, ApplyWithoutEditsOrWithoutNewPanelsAsksNothing)
{
    const auto renamed = [](zFormDialog& d) { d.control(IDC_CHART_NAME)->setText("Corrélation revue"); };
    struct Case {
        const char* what;
        bool edit;
        std::function<void(zFormDialog&)> change;
    };
    const Case cases[] = {
        {"no edits, a scale applied", false, nextScaleApplied},
        {"an edit, the chart renamed", true, renamed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startOnChart());
        const int well = lithColumn()->getWell();
        const std::vector<std::string> storedBefore = storedIntervals(well);
        if (c.edit) {
            ASSERT_FALSE(deleteAnInterval().empty());
        }
        boxes->clear();
        std::set<std::string> written = properties(c.change);
        written.erase("PREF_USER");
        EXPECT_TRUE(boxes->shown().empty()) << boxes->shown()[0].text;
        EXPECT_TRUE(written.empty()) << *written.begin();
        EXPECT_EQ(storedIntervals(well), storedBefore);
        EXPECT_EQ(chartDocument->anyDataModified(), c.edit ? 1 : 0);
        EXPECT_EQ(chartDocument->isModified(), 1) << "the change not made";
    }
}

// An item selected in data mode belongs to the panels Apply makes again:
// nothing stays selected of the panels it replaced, and a click picks the
// interval of the panel made anew.
TEST_P(DataEditsApply, ApplyLeavesNoSelectionOfThePanelsItReplaced)
{
    ASSERT_NO_FATAL_FAILURE(startOnChart());
    IntLithPanel* lith = lithColumn();
    main->enterDataMode();
    const float x = lith->x + lith->getLithWidth() / 2;
    const float y = lith->y + lith->headerHeight + (lith->height - lith->headerHeight) / 2;
    mouse.press(x, y);
    mouse.release(x, y);
    ASSERT_NE(hitObjects.findSelected(), nullptr) << "nothing selected before Apply";
    properties(nextScaleApplied);
    EXPECT_EQ(hitObjects.findSelected(), nullptr);
    EXPECT_EQ(hitObjects.count(), 0);
    IntLithPanel* anew = lithColumn();
    const float yAnew = anew->y + anew->headerHeight + (anew->height - anew->headerHeight) / 2;
    mouse.press(x, yAnew);
    mouse.release(x, yAnew);
    ASSERT_NE(hitObjects.findSelected(), nullptr);
    bool ofTheNewPanel = false;
    IGDList* list = anew->intervalList();
    list->rewind();
    while (IGDBase* z = list->next())
        ofTheNewPanel = ofTheNewPanel || hitObjects.findSelected()->item() == z;
    EXPECT_TRUE(ofTheNewPanel);
}

VX_DB_SUITE(DataEditsApply);
