// The events panel's dialog and the line segment dialog: a new panel's values
// from the chart and the database, the standard's scaling, the graph and list
// switches, what reaches the panel and comes back, and both forms run
// offscreen through their templates.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "dialogs/DLOCattributes.h"
#include "dialogs/DPlotEvents.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/EventsLocEditor.h"
#include "panels/EventsPanel.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/PanelDialogFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the events dialog and the line segment dialog, from their plain values up to the forms run
// offscreen. The values objects take their defaults from the chart's version, the well's events
// and the standards in the database, and saving writes them to a panel and back to the chart's
// version. The form tests set a driver that works the open form, then run insert, edit or the
// dialog itself and check what came out. SetUp loads the same rows for each test and makes version
// 5 the chart's, which the expected version ids depend on.
class EventsDialogDb : public PanelDialogDb {
protected:
    void SetUp() override
    {
        startChart(rows);
        INTERP_ID = 5;
    }
    void TearDown() override
    {
        PanelDialogDb::TearDown();
    }

    // Well 1 has one event in version 3 and one in version 5; version 7 has an event in well 3
    // alone, so it must stay out of well 1's list, while version 0 is listed without events.
    // Standard 2 sorts before standard 1 by name, which tells order by name from order by id.
    static constexpr const char* rows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (101, 1, 1500, 1500, 'CU'), "
        "(102, 1, 2500.7, 2500.7, 'CU')",
        "INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Default Version'), (3, 'Alpha review'), "
        "(5, 'Review 2024'), (7, 'Unused')",
        "INSERT INTO EVENTDIC (ev_id, ev_type, name) VALUES (11, 'R', 'Alpha'), (12, 'R', 'Beta')",
        "INSERT INTO EVENTS (well_id, interp_id, ev_id, samp_id, ev_type) VALUES (1, 3, 11, 101, 'F'), "
        "(1, 5, 12, 102, 'L'), (3, 7, 11, 101, 'F')",
        "INSERT INTO CMPSTD (std_id, name, topcsu, basecsu) VALUES (1, 'Wide Standard', 0, 300), "
        "(2, 'Basin Standard', 0.29, 1450.7)",
    };

    KeptChartSettings kept;
};

// Gives the names in the list's own order, so that a comparison also checks the sorting.
std::vector<std::string> names(ItemList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) {
        int id = 0;
        std::string name;
        list.getAt(i, id, name);
        out.push_back(name);
    }
    return out;
}

} // namespace

TEST_P(EventsDialogDb, NewPanelStartsFromTheChartAndTheWell)
{
    EventsValues values;
    values.defaults();
    EXPECT_EQ(values.title, "Events");
    EXPECT_EQ(values.wellName, "Alpha 1");
    EXPECT_FLOAT_EQ(values.top, 1000.0f);
    EXPECT_EQ(values.width, 80);
    EXPECT_FLOAT_EQ(values.fontSize, 2.5f);
    EXPECT_EQ(values.plotGraph, 0);
    EXPECT_EQ(values.plotList, 1);
    // The default version and the versions that hold events of the well, by name.
    EXPECT_EQ(names(values.versions), (std::vector<std::string>{"Alpha review", "Default Version", "Review 2024"}));
    // The chart's version, 5, is in the list and so is taken, although it is the last row.
    EXPECT_EQ(values.versionId, 5);
    // The first standard by name.
    EXPECT_EQ(values.standardId, 2);
    // A chart version the well does not list gives the first row.
    INTERP_ID = 7;
    EventsValues other;
    other.defaults();
    // Version 7 holds no events of well 1, so the choice falls to "Alpha review", the first name,
    // and not to version 0 with the lowest id.
    EXPECT_EQ(other.versionId, 3);
}

TEST_P(EventsDialogDb, AStandardSetsTheScaling)
{
    EventsValues values;
    values.defaults();
    // 0 to 300 CSU over 150 mm.
    values.standardChosen(1);
    EXPECT_FLOAT_EQ(values.csuMinimum, 0.0f);
    EXPECT_FLOAT_EQ(values.csuMaximum, 300.0f);
    EXPECT_FLOAT_EQ(values.csuPerMm, 2.0f);
    values.standardChosen(2);
    EXPECT_FLOAT_EQ(values.csuMinimum, 0.29f);
    EXPECT_FLOAT_EQ(values.csuMaximum, 1450.7f);
    // No such standard: only the scale follows the fields.
    values.csuMaximum = 150.29f;
    values.standardChosen(9);
    EXPECT_FLOAT_EQ(values.csuMinimum, 0.29f);
    EXPECT_FLOAT_EQ(values.csuPerMm, 1.0f);
    // A failing query is said and changes nothing.
    run("DROP TABLE CMPSTD");
    values.standardChosen(1);
    EXPECT_FLOAT_EQ(values.csuMaximum, 150.29f);
    EXPECT_FLOAT_EQ(values.csuPerMm, 1.0f);
    // Stops here if nothing was shown, since front() of an empty list is undefined.
    ASSERT_FALSE(shownTexts().empty());
    EXPECT_NE(shownTexts().front().find("CMPSTD"), std::string::npos);
    EXPECT_FALSE(fatalDbError);
}

TEST_P(EventsDialogDb, ValuesReachThePanelAndComeBack)
{
    // The well must be in wellList before its events can be looked at through findWell below.
    ensureWellLoaded(1);
    EventsPanel panel(0.0f, 100.0f, 'M', 500.0f, 0, 0.0f);
    EventsValues values;
    values.defaults();
    values.versionId = 3;
    values.standardId = 1;
    values.scaleText = "2000";
    values.width = 64;
    values.plotGraph = 1;
    values.csuMaximum = 300.0f;
    values.csuPerMm = 2.0f;
    values.filterEvents = 1;
    values.saveToPanel(panel);
    EXPECT_EQ(panel.getWell(), 1);
    EXPECT_FLOAT_EQ(panel.topDepth, 1000.0f);
    EXPECT_FLOAT_EQ(panel.scale, 2000.0f);
    // The list's 64 mm and the graph's 150 mm add up, as both are plotted.
    EXPECT_FLOAT_EQ(panel.getWidth(), 64.0f + 150.0f);
    EXPECT_EQ(panel.versionId, 3);
    // Saving makes the panel's version the chart's version too.
    EXPECT_EQ(INTERP_ID, 3);
    EXPECT_EQ(panel.getFilterEvents(), 1);
    Well* well = findWell(wellList, 1, 0);
    // The table holds two events for this well, but just one belongs to version 3.
    ASSERT_EQ(well->events.count(), 1);

    // Another version for the same well: its events are loaded.
    values.versionId = 5;
    values.saveToPanel(panel);
    EXPECT_EQ(INTERP_ID, 5);
    bool review = false;
    // The list keeps its own place for next(), so the walk starts with a rewind. It looks for an
    // event of version 5 rather than counting, and so does not depend on whether those of version
    // 3 are still there.
    well->events.rewind();
    while (void* item = well->events.next())
        review = review || static_cast<EVt*>(item)->interp_id == 5;
    EXPECT_TRUE(review);

    EventsValues back;
    back.defaults();
    // The defaults would be a width of 80 and standard 2, so 64 and 1 can have come from the panel
    // alone.
    back.loadFromPanel(panel);
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.standardId, 1);
    EXPECT_EQ(back.versionId, 5);
    EXPECT_FLOAT_EQ(back.csuMaximum, 300.0f);

    // A top typed above the base is stored with both turned.
    values.top = 1300.0f;
    values.base = 1100.0f;
    values.saveToPanel(panel);
    // Turned, -1300 is less than -1100, so the top is still the smaller number.
    EXPECT_FLOAT_EQ(panel.topDepth, -1300.0f);
    EXPECT_FLOAT_EQ(panel.baseDepth, -1100.0f);
}

TEST_P(EventsDialogDb, FormInsertsAndEditsThroughItsTemplate)
{
    EXPECT_EQ(checkTemplate(eventsTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_EVENTS);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert && kind->edit);
    const std::vector<int>& graph = EventsValues::graphControls();

    std::string caption;
    std::vector<int> enabledAtFirst, enabledAfterClearing;
    std::vector<std::string> standardRows;
    std::string perMm;
    // Runs inside the insert call below, while the form is open. The order matters: each click
    // changes the state that the next step starts from.
    setDialogDriver([&](zFormDialog& d) {
        caption = d.text();
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            zSaveWindowImage(&d, std::string(folder) + "/events-dialog.png");
        enabledAtFirst = enabledControls(d, graph);
        standardRows = listRows(d, IDC_EVENTS_STANDARD);
        // Clearing the list with the graph off turns the graph on.
        zSimulateClick(d.control(IDC_EVENTS_PLOT_LIST));
        enabledAfterClearing = enabledControls(d, graph);
        // Row 1 is "Wide Standard", 0 to 300 CSU over 150 mm, so the scale field must read 2.00 at
        // once, before OK.
        static_cast<zComboBox*>(d.control(IDC_EVENTS_STANDARD))->selection(1);
        perMm = d.control(IDC_EVENTS_CSU_PER_MM)->text();
        // Neither graph nor list: refused, and the dialog stays.
        zSimulateClick(d.control(IDC_EVENTS_PLOT_GRAPH));
        d.pressOk();
        // The refused OK left both switches off; this click turns the graph on again so that the
        // second OK can be accepted.
        zSimulateClick(d.control(IDC_EVENTS_PLOT_GRAPH));
        d.control(IDC_PANEL_WIDTH)->setText("70");
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(caption, "Events Panel");
    EXPECT_TRUE(enabledAtFirst.empty());
    // enabledControls keeps the order of the ids given, so equality means that the whole graph
    // group is enabled.
    EXPECT_EQ(enabledAfterClearing, graph);
    EXPECT_EQ(standardRows, (std::vector<std::string>{"Basin Standard", "Wide Standard"}));
    EXPECT_EQ(perMm, "2.00");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"You must plot the event list or the graph, or both"});
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.wellId, 1);
    auto& events = static_cast<EventsPanel&>(*made);
    EXPECT_EQ(events.plotGraph, 1);
    EXPECT_EQ(events.plotList, 0);
    EXPECT_EQ(events.standardId, 1);
    EXPECT_FLOAT_EQ(events.csuMaximum, 300.0f);
    // The typed 70 mm is kept for the list although the list is off; the drawn width is the
    // graph's 150 mm alone.
    EXPECT_FLOAT_EQ(events.getPanelWidth(), 70.0f);
    EXPECT_FLOAT_EQ(events.getWidth(), 150.0f);

    // Editing shows the panel as it is.
    std::vector<int> enabledOnEdit;
    setDialogDriver([&](zFormDialog& d) {
        enabledOnEdit = enabledControls(d, graph);
        d.pressOk();
    });
    // Pressing OK without a change must leave the panel's choices as they were.
    EXPECT_EQ(kind->edit(nullptr, *made).accepted, 1);
    EXPECT_EQ(enabledOnEdit, graph);
    EXPECT_EQ(events.standardId, 1);
    EXPECT_EQ(events.plotList, 0);
}

TEST_P(EventsDialogDb, SegmentDialogHandsBackWhatWasTyped)
{
    EXPECT_EQ(checkTemplate(locAttributesTemplateSpec()), std::vector<std::string>{});
    // Stands in for the colour dialog, which would wait for a user. When it answers false, the
    // chosen colour is left untouched, as after a cancel.
    struct Chooser : zColorChooserService {
        bool answer = false;
        bool choose(zWindow*, zColor, zColor& chosen) override
        {
            if (answer)
                chosen = zColor(0, 128, 0);
            return answer;
        }
    } chooser;
    // The chooser is a local, so the former service is put back before the test ends. The checks
    // in between are EXPECTs, which carry on after a failure; an ASSERT could leave early with the
    // service pointing at a dead object.
    zColorChooserService* before = setColorChooserService(&chooser);

    // Going on to the next segment also counts as accepted, and nextSegment tells it from
    // finishing. The cancel case shows that a chosen colour stays in the dialog's values even
    // then, so a caller must look at the result of run() before using them.
    struct Case {
        const char* what;
        int button;   // pressed last
        bool chooseColour;
        int accepted, nextSegment;
        zColor colour;
    } cases[] = {
        {"finish", IDC_OK, true, 1, 0, zColor(0, 128, 0)},
        {"next segment", IDC_LOC_NEXT_SEGMENT, false, 1, 1, zColor(200, 0, 0)},
        {"cancel", IDC_CANCEL, true, 0, 0, zColor(0, 128, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooser.answer = c.chooseColour;
        setDialogDriver([&](zFormDialog& d) {
            zSimulateClick(d.control(IDC_LOC_CHOOSE_COLOUR));
            // An end above the start is taken as typed.
            d.control(IDC_LOC_END_DEPTH)->setText("900.7");
            zSimulateClick(d.control(c.button));
        });
        DLOCattributes dialog(nullptr);
        // The values are set before refreshData and run. The driver does not touch the start
        // depth, so 2500.29 must come back unchanged.
        dialog.values.startDepth = 2500.29f;
        dialog.values.thickness = 0.5f;
        dialog.setColour(zColor(200, 0, 0));
        dialog.refreshData();
        EXPECT_EQ(dialog.run(), c.accepted);
        EXPECT_EQ(dialog.values.nextSegment, c.nextSegment);
        EXPECT_EQ(dialog.values.colour, c.colour);
        if (c.accepted) {
            EXPECT_FLOAT_EQ(dialog.values.startDepth, 2500.29f);
            EXPECT_FLOAT_EQ(dialog.values.endDepth, 900.7f);
            EXPECT_FLOAT_EQ(dialog.values.thickness, 0.5f);
        }
    }

    // The line editing runs it through the dialogs' registration: a
    // segment's values in, what was typed out; editing one offers no going on.
    registerPanelKinds();
    registerPanelDialogs();
    bool nextEnabled = true;
    std::string shownStart;
    setDialogDriver([&](zFormDialog& d) {
        nextEnabled = d.control(IDC_LOC_NEXT_SEGMENT)->isEnabled();
        shownStart = d.control(IDC_LOC_START_DEPTH)->text();
        d.control(IDC_LOC_END_CSU)->setText("400.29");
        d.pressOk();
    });
    // The segment is both input and output: the start depth goes through the form as "3280.840"
    // and comes back equal, while the end CSU is replaced by the typed 400.29.
    LocSegmentValues segment;
    segment.startDepth = 3280.84f;
    segment.endCsu = 120.7f;
    segment.thickness = 0.5f;
    EXPECT_TRUE(runLocDialog(segment, false));
    EXPECT_FALSE(nextEnabled);
    EXPECT_EQ(shownStart, "3280.840");
    EXPECT_FLOAT_EQ(segment.endCsu, 400.29f);
    EXPECT_FLOAT_EQ(segment.startDepth, 3280.84f);
    EXPECT_EQ(segment.nextSegment, 0);
    setColorChooserService(before);
}

VX_DB_SUITE(EventsDialogDb);
