// The zone columns' dialogs and their two pickers: the rules on plain values
// (defaults from the chart, the level boxes from the column map, titles that
// follow the version, the scheme slots, the OK check, what a write reloads),
// the pickers' statements and lists, and each form run offscreen through its
// template as a user would; the lithology column's insert keeps its width
// for the next one.
#include "chart/ChartScales.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DPlotBiozone.h"
#include "dialogs/DPlotChrono.h"
#include "dialogs/DPlotILith.h"
#include "dialogs/DPlotLithoStrat.h"
#include "dialogs/DSelectScheme.h"
#include "dialogs/DselInterp.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/Interpretation.h"
#include "model/StartupPreferences.h"
#include "panels/BioZonePanel.h"
#include "panels/ChronoPanel.h"
#include "panels/IntLithPanel.h"
#include "panels/LithoStratPanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/panels/ZoneColumnFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the chart's globals in saved_ around each test, because the dialogs both read and write
// them. The values set here are the ones the tests expect to find in fresh dialogs, such as width
// 20 from a column width of 20.7.
class ZoneDialogs : public ZoneColumnTest {
protected:
    // Before the fixture's scripted messages: the application installs the
    // kit's own message service.
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        // The base comes first here and last in TearDown(), so what is saved and restored is the
        // state the base set up, before its own clean-up runs.
        ZoneColumnTest::SetUp();
        // The order must be that of the struct's members, since the values are matched by
        // position; a setting added to one needs the same place in the other and a line in
        // TearDown().
        saved_ = {CH_UNITS, CH_SCALET, CH_WELL, CH_SCALE, CH_TDEPTH, CH_BDEPTH, CH_CLWDTH, CH_PANELHD, CH_SHOWDP,
                  chartScales};
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 1;
        CH_SCALE = 1000.0f;
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2048.29f;
        CH_CLWDTH = 20.7f;
        CH_SHOWDP = 0;
        CH_PANELHD = 70.0f;
        chartScales = {500, 1000, 2000};
        // Loading a version list can set this name, so it is cleared on both sides of a test.
        setCurrentInterpretationName("");
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        CH_UNITS = saved_.units;
        CH_SCALET = saved_.mode;
        CH_WELL = saved_.well;
        CH_SCALE = saved_.scale;
        CH_TDEPTH = saved_.top;
        CH_BDEPTH = saved_.base;
        CH_CLWDTH = saved_.width;
        CH_PANELHD = saved_.header;
        CH_SHOWDP = saved_.showValues;
        chartScales = saved_.scales;
        setCurrentInterpretationName("");
        ZoneColumnTest::TearDown();
    }

private:
    struct {
        char units;
        int mode, well;
        float scale, top, base, width, header;
        int showValues;
        std::vector<int> scales;
    } saved_;
};

// Collects the upper label of each zone from the start of the list. The walk ends at the first
// entry that is null or not an IGDZone, since dynamic_cast gives null for both.
std::vector<std::string> labels(IGDList* list)
{
    std::vector<std::string> out;
    list->rewind();
    while (auto* zone = dynamic_cast<IGDZone*>(static_cast<IGDBase*>(list->next())))
        out.push_back(zone->getUpperLabel(0));
    return out;
}

// Copies a list into id and name pairs in list order, so that a whole list can be compared in one
// check.
std::vector<std::pair<int, std::string>> items(ItemList& list)
{
    std::vector<std::pair<int, std::string>> out;
    for (int i = 0; i < list.count(); ++i) {
        int id = 0;
        std::string name;
        list.getAt(i, id, name);
        out.emplace_back(id, name);
    }
    return out;
}

} // namespace

// Fresh values take well, scale and range from the chart and their level boxes from the column
// map. The flag vectors have a fixed length, eight for ChronoValues and four for LithoStratValues,
// with 0 where the map has no column.
TEST_P(ZoneDialogs, NewPanelsTakeTheChartsSettingsAndTheColumnsOfTheMap)
{
    ChronoValues chrono;
    chrono.defaults();
    EXPECT_EQ(chrono.wellId, 1);
    EXPECT_EQ(chrono.wellName, "Alpha 1");
    EXPECT_EQ(chrono.title, "Chronostratigraphy");
    EXPECT_EQ(chrono.width, 20);
    EXPECT_EQ(chrono.scaleText, "1000");
    EXPECT_FLOAT_EQ(chrono.base, 2048.29f);
    EXPECT_EQ(chrono.plotValues, 0) << "the last choice";
    EXPECT_EQ(chrono.versionId, 0);
    EXPECT_EQ(chrono.versionText, "Default Version");
    EXPECT_EQ(chrono.verticalText, 1);
    EXPECT_EQ(chrono.levelFlags(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(chrono.levelLabels[0], "Period/Epoch");
    EXPECT_EQ(chrono.levelLabels[1], "Age");
    EXPECT_EQ(chrono.levelLabels[2], "");
    EXPECT_EQ(chrono.levelEnabled[2], 0);

    LithoStratValues litho;
    litho.defaults();
    EXPECT_EQ(litho.title, "Lithostratigraphy");
    EXPECT_EQ(litho.levelFlags(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(litho.levelLabels[3], "Bed");

    BiozoneValues bio;
    bio.defaults();
    EXPECT_EQ(bio.title, "");
    EXPECT_EQ(bio.verticalText, 0);
    EXPECT_EQ(bio.plotAnalyst, 1);
    EXPECT_EQ(bio.schemeColumn, 0);
    EXPECT_EQ(bio.levelLabels[2], "Sub Zone");

    // A map of two rows: the other boxes are blank, off and disabled; every
    // rebuild switches the mapped ones on again.
    db->exec("INSERT INTO IGD_COLMAP (well_id, interp_id, igd_type, col, title, maxhier) VALUES "
             "(1, 1, 2, 1, 'Gp', 1), (1, 1, 2, 2, 'Fm', 3)");
    // The opposite of what the map asks for, so the rebuild has to change each of the four boxes
    // to reach 1, 1, 0, 0.
    litho.levels = {0, 0, 1, 1};
    // The rows were stored for version 1, so the boxes follow them only after the version is
    // changed and the boxes are rebuilt.
    litho.versionId = 1;
    litho.updateColumnBoxes();
    EXPECT_EQ(litho.levelFlags(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(litho.levelLabels[1], "Fm");
    EXPECT_EQ(litho.levelLabels[2], "");
    EXPECT_EQ(litho.levelEnabled[1], 1);
    EXPECT_EQ(litho.levelEnabled[3], 0);
}

TEST_P(ZoneDialogs, TitlesFollowTheChosenVersion)
{
    struct Case {
        const char* title;
        int version;
        const char* versionText;
        const char* expected;
    };
    // A title without the version text gives way to the standard one with the version in brackets,
    // so "My chart" becomes "Chronostratigraphy (V2)", but "My V2 chart" already names the version
    // and stays. Going back to the default version strips the brackets from the standard title and
    // leaves other titles alone; the lower-case "chronostratigraphy (V2)" counts as another title,
    // since the comparison heeds case.
    const Case cases[] = {
        {"Chronostratigraphy", 2, "V2", "Chronostratigraphy (V2)"},
        {"Chronostratigraphy (V2)", 0, "Default Version", "Chronostratigraphy"},
        {"My V2 chart", 2, "V2", "My V2 chart"},
        {"My chart", 2, "V2", "Chronostratigraphy (V2)"},
        {"My chart", 0, "Default Version", "My chart"},
        {"chronostratigraphy (V2)", 0, "Default Version", "chronostratigraphy (V2)"},
    };
    for (const Case& c : cases) {
        ChronoValues values;
        values.title = c.title;
        values.versionId = c.version;
        values.versionText = c.versionText;
        values.titleForVersion();
        EXPECT_EQ(values.title, c.expected) << c.title;
    }
    BiozoneValues bio;
    bio.title = "Zones";
    bio.versionId = 2;
    bio.versionText = "V2";
    bio.titleForVersion();
    EXPECT_EQ(bio.title, "Zones") << "the biozone title does not follow";
}

// accept() returns a refusal with a message, or nothing when OK may go on. Each refused case has a
// single cause, so the order of the checks inside is not fixed here.
TEST_P(ZoneDialogs, ChronostratigraphyRefusesNoScaleAndEqualEnds)
{
    ChronoValues values;
    values.defaults();
    struct Case {
        float top, base;
        const char* scale;
        bool stored;
        std::optional<std::string> message;
    };
    // Nearly equal ends count as equal: 1000.004 against 1000 is refused, while a gap of 0.01
    // passes.
    const Case cases[] = {
        {1000.004f, 1000.0f, "1000", true, "The base depth is equal to the top depth. Please respecify."},
        {1000.0f, 1000.01f, "1000", true, std::nullopt},
        {0.7f, 2048.29f, "", true, "Cannot understand the required scale. Please respecify."},
        {0.7f, 2048.29f, "1000", false, "Error on form"},
    };
    for (const Case& c : cases) {
        values.top = c.top;
        values.base = c.base;
        values.plotValues = 1;
        // Reset on each pass, so that a 1 afterwards can only come from accept() storing
        // plotValues.
        CH_SHOWDP = 0;
        auto refusal = values.accept(c.scale, c.stored);
        EXPECT_EQ(refusal ? std::optional<std::string>(refusal->message) : std::nullopt, c.message) << c.top;
        EXPECT_EQ(CH_SHOWDP, c.message ? 0 : 1) << "the choice is kept only when OK passes";
    }
}

// The five slots are filled from the front without gaps, 0 marking a free one, and schemeRows runs
// parallel to them, so a row number serves as a slot number. Adding and deleting return a refusal,
// or nothing when they succeed.
TEST_P(ZoneDialogs, SchemeSlotsCloseUpAndRefuseRepeatsAndASixth)
{
    BiozoneValues bio;
    for (int id : {3, 4, 5, 6})
        EXPECT_FALSE(bio.addScheme(id, "S" + std::to_string(id)));
    EXPECT_EQ(bio.addScheme(4, "S4")->message, "Selected Scheme already in list.");
    // Slot 1 holds scheme 4; taking it out moves 5 and 6 forward, from 3, 4, 5, 6 to 3, 5, 6.
    EXPECT_FALSE(bio.deleteScheme(1));
    EXPECT_EQ(bio.schemes, (std::array<int, 5>{3, 5, 6, 0, 0}));
    EXPECT_EQ(bio.schemeRows, (std::vector<std::string>{"S3", "S5", "S6"}));
    EXPECT_FALSE(bio.addScheme(7, "S7"));
    EXPECT_FALSE(bio.addScheme(8, "S8"));
    const auto full = bio.addScheme(9, "S9");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->message, "Scheme not added - max no. of schemes per panel reached.");
    EXPECT_EQ(full->title, "Charts");
    // -1 is the selection of a list with nothing selected.
    EXPECT_EQ(bio.deleteScheme(-1)->message, "No scheme selected");
    EXPECT_FALSE(bio.deleteScheme(4));
    EXPECT_EQ(bio.schemes, (std::array<int, 5>{3, 5, 6, 7, 0}));
    EXPECT_EQ(bio.schemeRows.size(), 4u);

    // A stored scheme that is gone keeps a row, so that rows and slots match.
    BioZonePanel panel(1000, 1500, 'M', 1000, 1, 10, 4);
    panel.schemeIds = {9, 3, 0, 0, 0};
    BiozoneValues stored;
    stored.defaults();
    stored.loadFromPanel(panel);
    EXPECT_EQ(stored.schemeRows, (std::vector<std::string>{"Scheme no. 9 (no longer exists)", "Zone scheme A"}));
    // Row 0 is the missing scheme; it goes out of slot and row together, so 3 moves to the front
    // of both.
    EXPECT_FALSE(stored.deleteScheme(0));
    EXPECT_EQ(stored.schemes, (std::array<int, 5>{3, 0, 0, 0, 0}));
    EXPECT_EQ(stored.schemeRows, (std::vector<std::string>{"Zone scheme A"}));

    // The title: as typed, else the first scheme's name.
    BiozoneValues titled;
    EXPECT_EQ(titled.panelTitle(), "");
    titled.addScheme(4, "Zone scheme B");
    EXPECT_EQ(titled.panelTitle(), "Zone scheme B");
    titled.title = "Mine";
    EXPECT_EQ(titled.panelTitle(), "Mine");
}

// The flag set by setModified() serves as the probe, since reading the zones again clears it.
// ChronoPanel and BioZonePanel read again when a data choice such as the version or a scheme has
// changed, LithoStratPanel on each write.
TEST_P(ZoneDialogs, PanelsReloadOnlyWhatTheirDialogsChanged)
{
    // A modified list survives a write that changes no data choice.
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    ChronoValues chronoValues;
    chronoValues.defaults();
    chronoValues.loadFromPanel(chrono);
    chrono.levelList(0)->setModified(1);
    chronoValues.saveToPanel(chrono);
    EXPECT_EQ(chrono.isModified(), 1);
    chronoValues.versionId = 1;
    chronoValues.saveToPanel(chrono);
    EXPECT_EQ(chrono.isModified(), 0);
    EXPECT_EQ(chrono.interpretationId, 1);
    messages.clear();

    LithoStratPanel litho(1000, 1500, 'M', 1000, 1, 10);
    LithoStratValues lithoValues;
    lithoValues.defaults();
    lithoValues.loadFromPanel(litho);
    litho.levelList(0)->setModified(1);
    lithoValues.plotValues = 0;
    lithoValues.saveToPanel(litho);
    EXPECT_EQ(litho.isModified(), 0) << "every write reads the zones again";
    EXPECT_EQ(CH_SHOWDP, 0);

    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    BiozoneValues bioValues;
    bioValues.defaults();
    bioValues.loadFromPanel(bio);
    bio.levelList(1)->setModified(1);
    bioValues.saveToPanel(bio);
    EXPECT_EQ(bio.isModified(), 1);
    // The added scheme is what makes this write read again; the title was empty and so becomes its
    // name.
    bioValues.addScheme(3, "Zone scheme A");
    bioValues.appendVersionName = 1;
    bioValues.saveToPanel(bio);
    EXPECT_EQ(bio.isModified(), 0);
    EXPECT_EQ(bio.title, "Zone scheme A");
    EXPECT_EQ(bio.versionName, "") << "no name of the default version";
    EXPECT_EQ(bio.schemeIds, (std::array<int, 5>{3, 0, 0, 0, 0}));
    EXPECT_EQ(bio.getSchemeSpans()->count(), 1);
}

// A top greater than the base is taken as elevations and stored negated, so 2048.29 to 0.7 becomes
// -2048.29 to -0.7 and the panel's top is still the smaller number.
TEST_P(ZoneDialogs, ElevationRangesAndScalesAsTheFieldsHoldThem)
{
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    ChronoValues values;
    values.defaults();
    values.top = 2048.29f;
    values.base = 0.7f;
    values.scaleText = "-1";
    values.width = 12;
    values.saveToPanel(chrono);
    EXPECT_FLOAT_EQ(chrono.topDepth, -2048.29f);
    EXPECT_FLOAT_EQ(chrono.baseDepth, -0.7f);
    EXPECT_FLOAT_EQ(chrono.scale, 1000.0f) << "a scale of 0 or less keeps the panel's scale";
    // The width of 12 is for one level column and two are on, which gives 24.
    EXPECT_FLOAT_EQ(chrono.getWidth(), 24.0f);
    values.scaleText = "";
    values.saveToPanel(chrono);
    EXPECT_FLOAT_EQ(chrono.scale, 1000.0f) << "no number keeps the panel's scale";

    // A panel without a well takes the chart's current well.
    LithoStratPanel unbound(1000, 1500, 'M', 1000, 0, 10);
    LithoStratValues litho;
    litho.defaults();
    litho.loadFromPanel(unbound);
    EXPECT_EQ(litho.wellId, 1);
    litho.saveToPanel(unbound);
    EXPECT_EQ(unbound.getWell(), 1);
}

// The statements are compared as text, spaces included, so that a changed query is noticed; the
// lists are then filled from the test database.
TEST_P(ZoneDialogs, PickersListTheWellsVersionsAndSchemes)
{
    EXPECT_EQ(versionListSql(5, 3), "SELECT DISTINCT i.interp_id, i.descrip FROM INTERP i, IGD g WHERE  g.igd_type=3 "
                                    "AND  i.interp_id=g.interp_id AND g.well_id =5");
    // Type 19 has its versions looked up in BCMMNTS and so carries no igd_type condition.
    EXPECT_EQ(versionListSql(5, 19), "SELECT DISTINCT i.interp_id, i.descrip FROM INTERP i, BCMMNTS g WHERE  "
                                     "i.interp_id=g.interp_id AND g.well_id =5");
    ItemList versions(false);
    loadVersionList(versions, 1, 3);
    const auto found = items(versions);
    // Compared as a set, because the statement has no ORDER BY and the rows may come in either
    // order.
    EXPECT_EQ(std::set(found.begin(), found.end()),
              (std::set<std::pair<int, std::string>>{{0, "Default Version"}, {1, "Second look"}}));
    // The well has no data of type 10, and then not even the default version is listed.
    ItemList none(false);
    loadVersionList(none, 1, 10);
    EXPECT_EQ(none.count(), 0);

    // A default version described otherwise is marked, and named so.
    db->exec("UPDATE INTERP SET descrip = 'Basin model' WHERE interp_id = 0");
    setCurrentInterpretationName("");
    ItemList marked(false);
    loadVersionList(marked, 1, 2);
    EXPECT_EQ(items(marked), (std::vector<std::pair<int, std::string>>{{0, "Basin model (Default)"}}));
    EXPECT_EQ(currentInterpretationName(), "Basin model (Default)");

    EXPECT_EQ(schemesOfWellSql(1, 0), "SELECT DISTINCT s.sch_id, s.name FROM IGD_SCH s,IGD i WHERE i.igd_type=4 AND "
                                      "i.well_id=1 AND i.interp_id=0 AND i.sch_id=s.sch_id");
    EXPECT_EQ(schemesOfWellsSql({2, 1}), "SELECT DISTINCT s.sch_id, s.name FROM IGD_SCH s,IGD i WHERE i.igd_type=4 "
                                         "AND i.well_id IN (2,1) AND i.sch_id=s.sch_id ORDER BY name");
    // Byte-wise name order, whatever the database's.
    db->exec("UPDATE IGD_SCH SET name = 'beta' WHERE sch_id = 3");
    // The new names run against the ids, so scheme 4 has to come before scheme 3.
    db->exec("UPDATE IGD_SCH SET name = 'Alpha' WHERE sch_id = 4");
    ItemList schemes(true);
    loadSchemeList(schemes, schemesOfWellSql(1, 0));
    EXPECT_EQ(items(schemes), (std::vector<std::pair<int, std::string>>{{4, "Alpha"}, {3, "beta"}}));
    ItemList later(true);
    loadSchemeList(later, schemesOfWellSql(1, 1));
    EXPECT_EQ(later.count(), 0) << "no biozones in that version";
    EXPECT_TRUE(messages.texts().empty());
}

// Writes values into a panel, stores the panel as text and builds a second panel from that text,
// so a setting that is lost in writeAttributes() or in the loading shows up in the second panel.
TEST_P(ZoneDialogs, WhatADialogWritesSurvivesStoringAndLoading)
{
    registerPanelKinds();
    // The pointer comes from the chart's own list, so the caller declares the PanelList and keeps
    // it for as long as the panel is looked at.
    auto reloaded = [](PanelBase& panel, PanelList& chart) {
        std::string text;
        panel.writeAttributes(text);
        EXPECT_EQ(chart.createPanel(0, 0, text, 1, 0, 0, "ADM"), 1) << text;
        return chart.panels().back();
    };
    ChronoPanel chrono(1000, 1500, 'M', 1000, 1, 10);
    ChronoValues c;
    c.defaults();
    // One level is on, so the panel is as wide as a single column, 12; the six boxes not given
    // here stay 0.
    c.levels = {0, 1};
    c.versionId = 1;
    c.title = "Chronostratigraphy (Second look)";
    c.abbreviations = 1;
    c.backgroundColours = 0;
    c.fontSize = 2.5f;
    c.width = 12;
    c.scaleText = "2000";
    c.saveToPanel(chrono);
    PanelList chronoChart;
    auto* chronoBack = dynamic_cast<ChronoPanel*>(reloaded(chrono, chronoChart));
    ASSERT_NE(chronoBack, nullptr);
    EXPECT_EQ(chronoBack->getLevelColumns(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(chronoBack->interpretationId, 1);
    EXPECT_EQ(chronoBack->title, "Chronostratigraphy (Second look)");
    EXPECT_EQ(chronoBack->useAbbreviations, 1);
    EXPECT_EQ(chronoBack->backgroundColours, 0);
    EXPECT_FLOAT_EQ(chronoBack->fontSize, 2.5f);
    EXPECT_FLOAT_EQ(chronoBack->getWidth(), 12.0f);
    EXPECT_FLOAT_EQ(chronoBack->scale, 2000.0f);
    // The label is one of version 1, so the stored version also governs which zones are read on
    // loading.
    EXPECT_EQ(labels(chronoBack->levelList(1)), (std::vector<std::string>{"Lost stage"}));

    LithoStratPanel litho(1000, 1500, 'M', 1000, 1, 10);
    LithoStratValues l;
    l.defaults();
    l.levels = {1, 0, 1, 1};
    l.verticalText = 0;
    l.plotValues = 0;
    l.saveToPanel(litho);
    PanelList lithoChart;
    auto* lithoBack = dynamic_cast<LithoStratPanel*>(reloaded(litho, lithoChart));
    ASSERT_NE(lithoBack, nullptr);
    EXPECT_EQ(lithoBack->getColumns(), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(lithoBack->verticalText, 0);
    EXPECT_EQ(lithoBack->getPlotBoundaryValues(), 0);

    BioZonePanel bio(1000, 1500, 'M', 1000, 1, 10, 4);
    BiozoneValues b;
    b.defaults();
    // Slots keep the order of adding, 4 before 3, and the untitled panel takes its name from the
    // first.
    b.addScheme(4, "Zone scheme B");
    b.addScheme(3, "Zone scheme A");
    // The scheme column comes first in getColumns(), ahead of the three levels, giving 1, 0, 1, 1.
    // Three columns of the default width 20 make the 60 checked below.
    b.schemeColumn = 1;
    b.levels = {0, 1, 1};
    b.appendVersionName = 1;
    // Set as a number alone, with versionText left at the default, so "Second look" has to be
    // looked up from the number.
    b.versionId = 1;
    b.plotAnalyst = 0;
    b.saveToPanel(bio);
    PanelList bioChart;
    auto* bioBack = dynamic_cast<BioZonePanel*>(reloaded(bio, bioChart));
    ASSERT_NE(bioBack, nullptr);
    EXPECT_EQ(bioBack->schemeIds, (std::array<int, 5>{4, 3, 0, 0, 0}));
    EXPECT_EQ(bioBack->getColumns(), (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_EQ(bioBack->title, "Zone scheme B");
    EXPECT_EQ(bioBack->versionName, "Second look");
    EXPECT_EQ(bioBack->plotAnalyst, 0);
    EXPECT_FLOAT_EQ(bioBack->getWidth(), 60.0f);
    // The TearDown() above does not clear the kinds, so a test that registers them does.
    clearPanelKinds();
}

// ---------------------------------------------------------------- the forms

TEST_P(ZoneDialogs, ChronostratigraphyFormWithTheVersionPicker)
{
    // Without a positive scale in the chart the form opens with none, so the first OK is refused.
    CH_SCALE = -1.0f;
    DPlotChrono dialog(nullptr);
    bool pickerShown = false;
    // One driver serves both windows. Pressing the choose button opens the picker and calls the
    // driver again from inside press(), so the picker is finished and closed when press() returns,
    // and the lines after it see its effect.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_VERSION) {
            pickerShown = true;
            auto* list = static_cast<zListBox*>(d.control(IDC_VERSION_LIST));
            ASSERT_EQ(list->count(), 2);
            EXPECT_EQ(list->textAt(list->selection()), "Default Version") << "the default version first";
            const int second = list->find("Second look");
            zSimulateDoubleClick(list, second);
            return;
        }
        dialog.control(IDC_TOP_DEPTH)->setText("0.7");
        dialog.control(IDC_BASE_DEPTH)->setText("2048.29");
        static_cast<zPushButton*>(dialog.control(IDC_CHOOSE_VERSION))->press();
        EXPECT_EQ(dialog.control(IDC_PANEL_TITLE)->text(), "Chronostratigraphy (Second look)");
        EXPECT_EQ(dialog.control(IDC_VERSION_NAME)->text(), "Second look");
        // The form is filled again from the values after the choice, so the typed 0.7 must have
        // been read first; it comes back with two decimals.
        EXPECT_EQ(dialog.control(IDC_TOP_DEPTH)->text(), "0.70") << "typed values survive the choice";
        EXPECT_EQ(dialog.control(IDC_LEVEL_COLUMN_1)->text(), "Period/Epoch");
        EXPECT_FALSE(dialog.control(IDC_LEVEL_COLUMN_3)->isEnabled());
        dialog.pressOk();
        EXPECT_TRUE(dialog.isVisible()) << "no scale: refused";
        static_cast<zComboBox*>(dialog.control(IDC_SCALE))->selection(1);
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_TRUE(pickerShown);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Cannot understand the required scale. Please respecify.");
    EXPECT_EQ(messages.shown()[0].title, "Invalid Scale Value");
    ChronoPanel panel(1000, 1500, 'M', 1000, 0, 10);
    dialog.saveToPanel(panel);
    EXPECT_EQ(panel.title, "Chronostratigraphy (Second look)");
    EXPECT_EQ(panel.interpretationId, 1);
    EXPECT_EQ(panel.getWell(), 1);
    EXPECT_FLOAT_EQ(panel.scale, 1000.0f);
    EXPECT_FLOAT_EQ(panel.topDepth, 0.7f);
    EXPECT_FLOAT_EQ(panel.baseDepth, 2048.29f);
}

// OK is pressed twice, before any list is loaded and after loading one that stays empty, since
// well 1 has nothing of type 10. Both leave the picker open with selectedId at -1, and Cancel
// makes run() return 0.
TEST_P(ZoneDialogs, VersionPickerRefusesAnEmptyChoice)
{
    DselInterp picker(nullptr);
    setDialogDriver([&](zFormDialog&) {
        static_cast<zPushButton*>(picker.control(IDC_VERSION_OK))->press();
        picker.loadVersions(1, 10);
        static_cast<zPushButton*>(picker.control(IDC_VERSION_OK))->press();
        EXPECT_EQ(picker.selectedId, -1);
        picker.pressCancel();
    });
    EXPECT_EQ(picker.run(), 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"No Version selected", "Please select an item from the list"}));
    EXPECT_EQ(messages.shown()[0].title, "IGD");
}

// Presses Add three times and Delete twice; the picker chooses scheme B each time. The second Add
// is refused as a repeat, the first Delete for want of a selection, and the last Add works because
// the second Delete emptied the list.
TEST_P(ZoneDialogs, BiozoneFormPicksAndDropsSchemes)
{
    DPlotBiozone dialog(nullptr);
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_SCHEME) {
            auto* list = static_cast<zListBox*>(d.control(IDC_SCHEME_CHOICES));
            EXPECT_EQ(list->count(), 2);
            EXPECT_EQ(list->selection(), 0) << "the first scheme is chosen";
            list->selection(list->find("Zone scheme B"));
            d.pressOk();
            return;
        }
        auto* add = static_cast<zPushButton*>(dialog.control(IDC_ADD_SCHEME));
        add->press();
        add->press();
        auto* rows = static_cast<zListBox*>(dialog.control(IDC_SCHEME_LIST));
        EXPECT_EQ(rows->count(), 1);
        static_cast<zPushButton*>(dialog.control(IDC_DELETE_SCHEME))->press();
        rows->selection(0);
        static_cast<zPushButton*>(dialog.control(IDC_DELETE_SCHEME))->press();
        EXPECT_EQ(rows->count(), 0);
        add->press();
        static_cast<zCheckBox*>(dialog.control(IDC_SCHEME_COLUMN))->check(true);
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Selected Scheme already in list.", "No scheme selected"}));
    BioZonePanel panel(1000, 1500, 'M', 1000, 0, 10, 4);
    dialog.saveToPanel(panel);
    EXPECT_EQ(panel.schemeIds, (std::array<int, 5>{4, 0, 0, 0, 0}));
    EXPECT_EQ(panel.title, "Zone scheme B");
    EXPECT_EQ(panel.getColumns()[0], 1);
    EXPECT_EQ(panel.getSchemeSpans()->count(), 1);
}

// Loads a panel before the form is run, changes the range alone and writes it back; columns,
// width, font size and scale must come through unchanged.
TEST_P(ZoneDialogs, LithostratigraphyFormShowsAPanelOfItsWell)
{
    LithoStratPanel panel(1100, 1400, 'M', 2000, 1, 10);
    panel.setColumns({1, 0, 1, 0});
    panel.setColumnWidth(12.7f);
    panel.fontSize = 2.5f;
    // With no current well in the chart, the name on the form must come from the panel's own well.
    CH_WELL = 0;
    DPlotLithoStrat dialog(nullptr);
    dialog.loadFromPanel(panel);
    setDialogDriver([&](zFormDialog&) {
        EXPECT_EQ(dialog.control(IDC_WELL_NAME)->text(), "Alpha 1");
        EXPECT_EQ(dialog.control(IDC_PANEL_WIDTH)->text(), "12");
        EXPECT_EQ(static_cast<zCheckBox*>(dialog.control(IDC_LEVEL_COLUMN_2))->isChecked(), false);
        EXPECT_EQ(static_cast<zCheckBox*>(dialog.control(IDC_LEVEL_COLUMN_3))->isChecked(), true);
        EXPECT_EQ(dialog.control(IDC_LEVEL_COLUMN_4)->text(), "Bed");
        // Equal ends, which ChronoValues refuses, are accepted here and stored as typed.
        dialog.control(IDC_TOP_DEPTH)->setText("1200");
        dialog.control(IDC_BASE_DEPTH)->setText("1200");
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1) << "no range check";
    dialog.saveToPanel(panel);
    EXPECT_EQ(panel.getColumns(), (std::vector<int>{1, 0, 1, 0}));
    // The width shown as 12 and left so keeps its exact value.
    EXPECT_EQ(panel.getColumnWidth(), 12.7f);
    EXPECT_FLOAT_EQ(panel.fontSize, 2.5f);
    EXPECT_FLOAT_EQ(panel.topDepth, 1200.0f);
    EXPECT_FLOAT_EQ(panel.scale, 2000.0f);
}

// The lithology column has a width setting of its own, CH_LTHCOLW. An accepted insert writes the
// typed 35 to the global and to the user's preferences, and the next defaults() starts from it.
TEST_P(ZoneDialogs, AnInsertedLithologyColumnKeepsItsWidthForTheNextOne)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_INTERPRETED_LITHOLOGY);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert);
    CH_LTHCOLW = 40.7f;
    setDialogDriver([](zFormDialog& d) {
        EXPECT_EQ(d.control(IDC_PANEL_WIDTH)->text(), "40");
        d.control(IDC_PANEL_WIDTH)->setText("35");
        d.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(static_cast<IntLithPanel*>(made.get())->getLithWidth(), 35.0f);
    EXPECT_FLOAT_EQ(result.columnWidth, -1.0f) << "the chart's column width stays";
    EXPECT_FLOAT_EQ(CH_LTHCOLW, 35.0f);
    float stored = 0.0f;
    // Read back from the preferences, not from the global, to see that the value was really
    // stored.
    EXPECT_EQ(getUserPrefFloat(currentUser.user_id, "CH_LTHCOLW", stored), 1);
    EXPECT_FLOAT_EQ(stored, 35.0f);
    EXPECT_FALSE(writesPending());
    IntLithValues next;
    next.defaults();
    EXPECT_EQ(next.width, 35);
    EXPECT_TRUE(messages.texts().empty());

    // A cancelled insert leaves it.
    setDialogDriver([](zFormDialog& dialog) { dialog.pressCancel(); });
    PanelDialogResult cancelled;
    EXPECT_EQ(kind->insert(nullptr, cancelled), nullptr);
    EXPECT_FLOAT_EQ(CH_LTHCOLW, 35.0f);
    clearPanelKinds();
}

VX_ZONE_COLUMN_SUITE(ZoneDialogs);
