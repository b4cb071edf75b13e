// The correlation line forms run offscreen as a user would: the pickers keep
// their choices by id and preselect the chart's version, the attributes form
// keeps one datum box ticked, the correlation lines dialog adds an event line
// of the event picked, and Correlate Intervals refills its levels.
#include "chart/Cline.h"
#include "dialogs/DClinePickers.h"
#include "dialogs/DCorrIGD.h"
#include "dialogs/DCorrelationLine.h"
#include "dialogs/Dclines.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "tests/chart/ClineDbFixture.h"
#include "tests/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds three versions and three events to the correlation line fixture. Events 11 and 12 share one
// name, so a picker that went by text could hand on the wrong one. The events are put into the
// in-memory dictionary as well as the table, and are taken out again in TearDown.
class CorrelationDialogs : public ClineDbFixture {
protected:
    // Runs once before the suite's first test, as the forms need the application to exist.
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        // The base fixture goes first, because the inserts below need its database.
        ClineDbFixture::SetUp();
        savedVersion_ = INTERP_ID;
        // The ids do not follow the order of the names: sorted by name the list reads 3, 7, 0, so
        // a row number cannot pass for an id.
        run("INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Operator picks'), (3, 'Alpha review'), "
            "(7, 'Beta review')");
        run("INSERT INTO EVENTDIC (ev_id, ev_type, generate, name) VALUES (11, 'R', 'N', 'FO Globigerina'), "
            "(12, 'R', 'N', 'FO Globigerina'), (13, 'S', 'N', 'Ash bed')");
        for (int id : {11, 12, 13})
            eventDictionary.insertByName(new EVdict(id));
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        eventDictionary.rewind();
        // Each entry is taken out of the dictionary before it is deleted, so the dictionary never
        // holds a pointer to a freed entry. The loop ends when next() gives null.
        while (auto* entry = static_cast<EVdict*>(eventDictionary.next())) {
            eventDictionary.removeCurrent();
            delete entry;
        }
        INTERP_ID = savedVersion_;
        ClineDbFixture::TearDown();
    }

    int savedVersion_ = 0;
};

// Gives null when the control is missing or is not a list. The callers use the result unchecked,
// so the id passed must be that of a list control.
zListControl* listOf(zFormDialog& d, int id)
{
    return dynamic_cast<zListControl*>(d.control(id));
}

} // namespace

TEST_P(CorrelationDialogs, EventPickerHandsOnTheEventChosenNotOneOfItsName)
{
    // Rows 1 and 2 read exactly alike and must give events 11 and 12. With row -1 nothing is
    // chosen, and OK still closes the picker, with event 0.
    struct Case {
        int chartVersion;
        int row;            // -1: nothing chosen
        int type;
        int eventId;
        int versionId;
        const char* versionText;
    } cases[] = {
        {7, 2, IDC_EVENT_BASE, 12, 7, "Beta review"},
        {7, 1, IDC_EVENT_TOP, 11, 7, "Beta review"},
        {5, -1, IDC_EVENT_TOP, 0, 3, "Alpha review"},   // a version not in INTERP: the first in name order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Set before the picker is made, so that this is the version it starts from.
        INTERP_ID = c.chartVersion;
        DselectEvent picker(nullptr);
        setDialogDriver([&](zFormDialog& d) {
            // The names are in order, with the two equal ones next to each other. Events of type
            // 'R' read "(paired)" and the one of type 'S' reads "(single)".
            EXPECT_EQ(listRows(d, IDC_EVENT_CHOICES),
                      (std::vector<std::string>{"Ash bed:   (No taxon)  (single)", "FO Globigerina:   (No taxon)  (paired)",
                                                "FO Globigerina:   (No taxon)  (paired)"}));
            EXPECT_EQ(listRows(d, IDC_PICKER_VERSION),
                      (std::vector<std::string>{"Alpha review", "Beta review", "Operator picks"}));
            listOf(d, IDC_EVENT_CHOICES)->selection(c.row);
            static_cast<zRadioButton*>(d.control(c.type))->click();
            d.pressOk();
        });
        ASSERT_EQ(picker.run(), 1);
        EXPECT_EQ(picker.eventId, c.eventId);
        EXPECT_EQ(picker.eventType, c.type);
        EXPECT_EQ(picker.versionId, c.versionId);
        EXPECT_EQ(picker.versionText, c.versionText);
    }
}

TEST_P(CorrelationDialogs, SurfacePickerListsEachSurfaceOnce)
{
    INTERP_ID = 3;
    DselectSurface picker(nullptr);
    // Added as 40, 31, 40: the repeated surface must give no second row, and the list is ordered
    // by text, not by the order of adding.
    picker.addSurface(40, "SB 5.5");
    picker.addSurface(31, "MFS 2.9");
    picker.addSurface(40, "SB 5.5");
    setDialogDriver([&](zFormDialog& d) {
        EXPECT_EQ(listRows(d, IDC_SURFACE_CHOICES), (std::vector<std::string>{"MFS 2.9", "SB 5.5"}));
        // Row 1 is "SB 5.5". By order of adding it would be surface 31, so the id 40 expected
        // below shows that the row is matched to its own surface.
        listOf(d, IDC_SURFACE_CHOICES)->selection(1);
        d.pressOk();
    });
    ASSERT_EQ(picker.run(), 1);
    EXPECT_EQ(picker.surfaceId, 40);
    EXPECT_EQ(picker.surfaceText, "SB 5.5");
    EXPECT_EQ(picker.versionId, 3);

    // No sequence panels: nothing to choose, and OK hands on no surface.
    DselectSurface empty(nullptr);
    setDialogDriver([&](zFormDialog& d) { d.pressOk(); });
    // The picker returns 1 even with nothing to choose, so a caller has to look at surfaceId for
    // -1 and not rely on the result of run().
    ASSERT_EQ(empty.run(), 1);
    EXPECT_EQ(empty.surfaceId, -1);
    EXPECT_EQ(empty.surfaceText, "");
}

TEST_P(CorrelationDialogs, AttributesFormKeepsOneDatumBoxTicked)
{
    DCorrelationLine dialog(nullptr);
    dialog.values.labelText = "Top Miocene";
    dialog.values.width = 0.7f;
    dialog.values.fontSize = 2.9f;
    dialog.values.secondaryDatum = 1;
    // Copies the values set above into the controls; the secondary box is ticked from here on.
    dialog.showValues();
    auto* primary = static_cast<zCheckBox*>(dialog.control(IDC_CLINE_PRIMARY_DATUM));
    auto* secondary = static_cast<zCheckBox*>(dialog.control(IDC_CLINE_SECONDARY_DATUM));
    setDialogDriver([&](zFormDialog& d) {
        EXPECT_EQ(d.control(IDC_CLINE_LABEL)->text(), "Top Miocene");
        EXPECT_EQ(listRows(d, IDC_CLINE_STYLE).size(), 6u);
        EXPECT_TRUE(secondary->isChecked());
        primary->check(true);
        // The box is ticked from code, so the click handler is called by hand; it is the handler
        // that clears the other box.
        dialog.datumClicked(IDC_CLINE_PRIMARY_DATUM);
        EXPECT_FALSE(secondary->isChecked());
        d.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_EQ(dialog.values.primaryDatum, 1);
    EXPECT_EQ(dialog.values.secondaryDatum, 0);
    // Width and font size were not touched in the form and must come back through OK unchanged.
    EXPECT_FLOAT_EQ(dialog.values.width, 0.7f);
    EXPECT_FLOAT_EQ(dialog.values.fontSize, 2.9f);
}

TEST_P(CorrelationDialogs, AddEventMakesTheLineOfTheEventPicked)
{
    INTERP_ID = 3;
    // The prefix is a global that the line's label is built from. It is put back by hand after the
    // run.
    const std::string savedBase = wellBasePrefix;
    wellBasePrefix = "Base of";
    int attributeRuns = 0;
    // One driver for three dialogs, told apart by resource id. The default branch is the
    // correlation lines dialog itself: its button press opens the event picker and then the
    // attributes form, and each enters the driver again before the press returns.
    setDialogDriver([&](zFormDialog& d) {
        switch (d.resourceId()) {
        case IDD_SELECT_EVENT:
            // Row 2 is the second of the two equal names, event 12, which the finished line must
            // carry as its itemId.
            listOf(d, IDC_EVENT_CHOICES)->selection(2);
            static_cast<zRadioButton*>(d.control(IDC_EVENT_BASE))->click();
            d.pressOk();
            return;
        case IDD_CORRELATION_LINE: {
            ++attributeRuns;
            auto& attributes = static_cast<DCorrelationLine&>(d);
            // Nothing remembered: 0.4 mm, "Confident", tag lines.
            EXPECT_FLOAT_EQ(attributes.values.width, 0.4f);
            EXPECT_EQ(attributes.values.styleName, "Confident");
            EXPECT_EQ(attributes.values.versionText, "Alpha review");
            d.pressOk();
            return;
        }
        default:
            static_cast<zPushButton*>(d.control(IDC_CLINES_ADD_EVENT))->press();
            EXPECT_EQ(listRows(d, IDC_CLINES_LIST), (std::vector<std::string>{"(3) Base of FO Globigerina"}));
            d.pressCancel();
        }
    });
    Dclines lines(nullptr);
    lines.run();
    // Restored ahead of the ASSERT below, since a failed ASSERT leaves the test at once and would
    // skip it.
    wellBasePrefix = savedBase;
    EXPECT_EQ(attributeRuns, 1);
    // The line is in the list although the dialog was closed with Cancel: it was added when the
    // attributes form was accepted.
    ASSERT_EQ(clineList.count(), 1u);
    const Cline* line = clineList.at(0);
    EXPECT_EQ(line->itemId, 12);
    EXPECT_EQ(line->kind, 'L');
    EXPECT_EQ(line->interpId, 3);
    EXPECT_EQ(line->style, 3);
    EXPECT_EQ(lines.modified, 0);
}

TEST_P(CorrelationDialogs, CorrelateIntervalsFormRefillsItsLevels)
{
    DCorrIGD dialog(nullptr);
    setDialogDriver([&](zFormDialog& d) {
        const std::vector<int> scheme = {IDC_CORR_SCHEME_CAPTION, IDC_CORR_SCHEME, IDC_CORR_PICK_SCHEME};
        EXPECT_TRUE(enabledControls(d, scheme).empty());
        // The levels of the first data type are kept to be compared with those that replace them.
        const std::vector<std::string> chrono = listRows(d, IDC_CORR_MIN_LEVEL);
        // A failed ASSERT inside the driver leaves the driver alone; the test goes on after run().
        ASSERT_FALSE(chrono.empty());
        auto* types = listOf(d, IDC_CORR_DATA_TYPE);
        types->selection(3);
        // The row was chosen from code, so the change handler is called by hand. It enables the
        // scheme controls and refills both level lists.
        dialog.onDataTypeChange();
        EXPECT_EQ(enabledControls(d, scheme), scheme);
        const std::vector<std::string> biozones = listRows(d, IDC_CORR_MAX_LEVEL);
        EXPECT_NE(biozones, chrono);
        // After the refill the range is as wide as it can be: the lowest level is the first row
        // and the highest is the last.
        EXPECT_EQ(listOf(d, IDC_CORR_MIN_LEVEL)->selection(), 0);
        EXPECT_EQ(listOf(d, IDC_CORR_MAX_LEVEL)->selection(), static_cast<int>(biozones.size()) - 1);
        static_cast<zCheckBox*>(d.control(IDC_CORR_BASES))->check(true);
        d.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // Data types and levels count from 1 and list rows from 0, so row 3 is type 4 and row 0 is
    // level 1.
    EXPECT_EQ(dialog.values.dataType(), 4);
    EXPECT_EQ(dialog.values.bases, 1);
    EXPECT_EQ(dialog.values.minLevel(), 1);
    EXPECT_GT(dialog.values.maxLevel(), 1);
    // Filled with values other than those expected, so that 0.4 and 1 can only have come from the
    // load.
    RememberedLineAttributes a{0.0f, 0.0f, 7, 7};
    ASSERT_TRUE(loadLineAttributes(a));
    EXPECT_FLOAT_EQ(a.width, 0.4f);
    EXPECT_EQ(a.plotEnds, 1);
}

VX_DB_SUITE(CorrelationDialogs);
