// Chart properties: the units toggled without drift, the values handed back,
// the synonym scheme look-up, and what applying them does to the panels.
#include "app/settings/DChartProperties.h"
#include "chart/ChartScales.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "dialogs/DTaxonPicks.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/DepthKeyPanel.h"
#include "panels/SampLithPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include "tests/app/SettingsFixture.h"

namespace {

// The tests run on a private PanelList that stands in for the global chartDocument, with the chart
// globals set to a known start: metres, 1000 to 2500, scale 1000, no well, version 0 and scheme 1
// for both scheme settings. A test that needs another state sets the global first and calls open
// or builds the dialog afterwards, since both take their values from these globals.
class ChartProperties : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        registerPanelKinds();
        // The pointer in force is kept for TearDown. The replacement is a member of the fixture
        // and dies with it, so leaving chartDocument on it would leave the global dangling.
        previousDocument_ = chartDocument;
        chartDocument = &document;
        CH_UNITS = 'M';
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2500.0f;
        CH_SCALE = 1000.0f;
        CH_SCALET = 0;
        CH_WELL = -1;
        INTERP_ID = 0;
        SYN_SCH = 1;
        ASYN_SCH = 1;
        CH_MSYN = 0;
        // The order matters: the scale list is expected to open at place 1 for a CH_SCALE of 1000,
        // which is the middle entry here.
        chartScales = {500, 1000, 2500};
        // Id 4 differs from the 1 that both scheme settings start with, so a 4 at the end of a
        // test shows that the scheme was really looked up or picked.
        db->exec("INSERT INTO SYNSCH (sch_id, name) VALUES (4, 'Ostracod revision')");
        // The ids 0 and 2 leave a gap on purpose for the checks: the second row of the version
        // list is row 1 but id 2, so a row number handed back in place of an id is noticed.
        db->exec("INSERT INTO INTERP (interp_id, descrip) VALUES (0, 'Operator picks')");
        db->exec("INSERT INTO INTERP (interp_id, descrip) VALUES (2, 'Regional 2021')");
    }
    void TearDown() override
    {
        // The chart is emptied while chartDocument still points to it; only then does the earlier
        // pointer return.
        document.clear();
        chartDocument = previousDocument_;
        // The well list is global, so wells left in it would carry over into the next test.
        wellList.deleteWells();
        SettingsTest::TearDown();
    }
    // A panel of the type with a depth range, in its own units: a sample
    // lithology column (a kind that reads nothing without a well), or a bare
    // panel of the type.
    PanelBase* column(int type, float top, float base, char units)
    {
        PanelBase* p = type == PANEL_SAMPLE_LITHOLOGY
                           ? new SampLithPanel(top, base, units, 1000.0f, 0.0f)
                           : new PanelBase(type, 0.0f, 0.0f, 20.0f, 100.0f, "column");
        // The bare PanelBase gets no depths from its constructor, so the range, scale and units
        // are set here for both kinds.
        p->setDepthRange(top, base, 1000.0f, units);
        document.insertPanel(p);
        return p;
    }
    // Adds a depth key whose depths are already in the units given; nothing is converted here. For
    // example 0 to 3280.84 with 'F' is the same stretch as 0 to 1000 with 'M'. The constructor
    // takes no units, so they are set before the key joins the chart.
    DepthKeyPanel* key(char choice, float top, float base, char units)
    {
        auto* k = new DepthKeyPanel("Depth", top, base, choice, 1000.0f, 0.0f);
        k->setUnits(units);
        document.insertPanel(k);
        return k;
    }
    // The panel at that place in the chart: Apply makes the panels again.
    PanelBase* at(std::size_t n) { return document.panels().at(n); }
    // Puts top, base and units in one string, so a single comparison covers all three. Two
    // decimals keep float noise out of it: 100 m is 328.0840 ft and reads "328.08".
    static std::string range(const PanelBase* p)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f..%.2f %c", p->topDepth, p->baseDepth, p->units);
        return text;
    }

    PanelList document;

private:
    PanelList* previousDocument_ = nullptr;
};

} // namespace

TEST_P(ChartProperties, UnitsGoBackAndForthWithoutDrift)
{
    ChartPropertiesValues values;
    values.open(document);
    std::string top = values.topText(), base = values.baseText();
    EXPECT_EQ(top, "1000.00");
    EXPECT_FALSE(values.unitsChanged(IDC_METRES, top, base)) << "the units in force convert nothing";
    // Both texts are rewritten in place, and the result tells whether anything was converted. With
    // 0.3048 m to the foot, 1000 / 0.3048 gives 3280.84 and 2500 / 0.3048 gives 8202.10.
    ASSERT_TRUE(values.unitsChanged(IDC_FEET, top, base));
    EXPECT_EQ(top, "3280.84");
    EXPECT_EQ(base, "8202.10");
    ASSERT_TRUE(values.unitsChanged(IDC_METRES, top, base));
    EXPECT_EQ(top, "1000.00");
    EXPECT_EQ(base, "2500.00");

    // Feet shown with two decimals lose a little in metres; going back must not.
    struct Case {
        char chartUnits;
        float top, base;
    };
    // Values that rounded text would spoil. 100.01 ft is 30.483 m, shown as 30.48, and 30.48 /
    // 0.3048 is 100.00, a hundredth short. 2048.293 m is shown as 2048.29, so reading the text
    // back would lose the last digit even without a change of units.
    for (const Case& c : {Case{'F', 100.01f, 8202.13f}, Case{'M', 0.29f, 2048.293f}}) {
        SCOPED_TRACE(c.top);
        CH_UNITS = c.chartUnits;
        CH_TDEPTH = c.top;
        CH_BDEPTH = c.base;
        ChartPropertiesValues v;
        v.open(document);
        // Home is the unit the chart opened in. Each round ends there, so the last text can be
        // compared with the first one shown.
        const int home = v.units, away = home == IDC_FEET ? IDC_METRES : IDC_FEET;
        std::string t = v.topText(), b = v.baseText();
        const std::string shownTop = t;
        for (int i = 0; i < 10; ++i) {
            v.unitsChanged(away, t, b);
            v.unitsChanged(home, t, b);
        }
        EXPECT_EQ(t, shownTop);
        v.takeDepths(t, b);
        // The floats are compared exactly, not within a tolerance: a depth nobody retyped must
        // come back as the very value that was opened.
        EXPECT_EQ(v.top, c.top) << "the exact value, not the rounded text";
        EXPECT_EQ(v.base, c.base);
    }

    // A typed depth is a value of the units it was typed in.
    ChartPropertiesValues typed;
    CH_UNITS = 'M';
    typed.open(document);
    // Only the top is typed; the base is still the 2048.293 of the last case. "100" differs from
    // the text shown for the top, so it counts as a new value in metres.
    std::string t = "100", b = typed.baseText();
    typed.unitsChanged(IDC_FEET, t, b);
    EXPECT_EQ(t, "328.08");
    typed.unitsChanged(IDC_METRES, t, b);
    EXPECT_EQ(t, "100.00");
    typed.takeDepths(t, b);
    // Converting the shown 328.08 ft back would give 99.9988, which still prints as "100.00". The
    // exact comparison therefore proves that the typed 100 itself was kept.
    EXPECT_EQ(typed.top, 100.0f);
}

TEST_P(ChartProperties, SchemesAreLookedUpByNameAndTheDefaultHasIdOne)
{
    ChartPropertiesValues values;
    values.open(document);
    EXPECT_EQ(values.scheme1Name, "Default Scheme");
    // Both settings hold id 1, yet only the first scheme is shown by its name; the second name
    // stays blank.
    EXPECT_EQ(values.scheme2Name, "");
    int id = 0;
    ASSERT_TRUE(values.schemeId("Default Scheme", id));
    EXPECT_EQ(id, 1);
    ASSERT_TRUE(values.schemeId("Ostracod revision", id));
    EXPECT_EQ(id, 4);
    SYN_SCH = 4;
    // The same object may be opened again; it then takes the names afresh from the globals.
    values.open(document);
    EXPECT_EQ(values.scheme1Name, "Ostracod revision");
}

TEST_P(ChartProperties, FormHandsBackWhatWasPickedNotWhatWasTyped)
{
    // The picker is registered before the dialog is built, because without one the choose buttons
    // are grayed.
    setSynonymSchemePicker([](zWindow*, std::string& name) {
        name = "Ostracod revision";
        return true;
    });
    DChartProperties dialog(nullptr);
    EXPECT_EQ(static_cast<zComboBox*>(dialog.control(IDC_CHART_SCALE))->selection(), 1) << "1000 is shown";
    EXPECT_EQ(static_cast<zComboBox*>(dialog.control(IDC_SCALE_TYPE))->textAt(3), "Absolute age");
    // The driver runs inside dialog.run() and plays the user. Text typed into the well and scheme
    // fields must be dropped in favour of what was picked, while the project field does take typed
    // text, cut to 25 characters.
    setDialogDriver([&](zFormDialog&) {
        dialog.control(IDC_CHART_PROJECT)->setText(std::string(30, 'P'));
        dialog.control(IDC_CHART_WELL)->setText("Typed Well");
        dialog.control(IDC_SCHEME2)->setText("Typed scheme");
        static_cast<zPushButton*>(dialog.control(IDC_CHOOSE_SCHEME1))->press();
        static_cast<zRadioButton*>(dialog.control(IDC_FEET))->click();
        EXPECT_EQ(dialog.control(IDC_CHART_TOP)->text(), "3280.84");
        // Row 1 of the list is the version with id 2, and the id is what the values must hand
        // back.
        static_cast<zComboBox*>(dialog.control(IDC_VERSION_NAME))->selection(1);
        if (std::string path = imagePath("chart-properties"); !path.empty())
            zSaveWindowImage(&dialog, path.c_str());
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // The picker is global too; the test that expects grayed buttons needs it unset.
    setSynonymSchemePicker(nullptr);
    const ChartPropertiesValues& v = dialog.values;
    EXPECT_EQ(v.project, std::string(25, 'P'));
    EXPECT_EQ(v.wellId, -1) << "no default well and none picked";
    EXPECT_EQ(v.scheme1Id, 4);
    EXPECT_EQ(v.scheme1Name, "Ostracod revision");
    // The typed "Typed scheme" has no effect: the second scheme keeps the id the chart came with.
    EXPECT_EQ(v.scheme2Id, 1);
    EXPECT_EQ(v.unitsLetter(), 'F');
    EXPECT_FLOAT_EQ(v.top, 3280.8398f);
    EXPECT_FLOAT_EQ(v.scale(), 1000.0f);
    EXPECT_EQ(v.interpretationId, 2);
}

TEST_P(ChartProperties, ProjectButtonOpensTheProjectChooserAndSchemeButtonsWaitForTheirPicker)
{
    // The project chooser lists the projects of the stored charts, so these two rows supply the
    // two names it should offer.
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project) VALUES (1, 'JP', 'N', 'A', 'GULF')");
    db->exec("INSERT INTO VXCHARTS (chart_id, owner, global, name, project) VALUES (2, 'JP', 'N', 'B', 'NORTH SEA')");
    DChartProperties dialog(nullptr);
    std::vector<bool> schemeButtons;
    std::vector<std::string> offered;
    std::string shown;
    setDialogDriver([&](zFormDialog& d) {
        // One driver serves both dialogs. The click on the project button below opens the chooser,
        // which calls this driver again from inside the first call; the resource id tells the two
        // apart.
        if (d.resourceId() == IDD_SELECT_PROJECT) {
            auto* list = static_cast<zListBox*>(d.control(IDC_PROJECT_LIST));
            for (int i = 0; i < list->count(); ++i)
                offered.push_back(list->textAt(i));
            list->selection(list->find("NORTH SEA"));
            d.pressOk();
            return;
        }
        for (int id : {IDC_SCHEME1, IDC_CHOOSE_SCHEME1, IDC_SCHEME2, IDC_CHOOSE_SCHEME2})
            schemeButtons.push_back(d.control(id)->isEnabled());
        zSimulateClick(d.control(IDC_CHOOSE_PROJECT));
        // The chooser has already closed by the time the click returns, so the field holds the
        // project picked in it.
        shown = d.control(IDC_CHART_PROJECT)->text();
        d.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // Sorted because the order of the chooser's list is not what is tested.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"GULF", "NORTH SEA"}));
    EXPECT_EQ(shown, "NORTH SEA");
    EXPECT_EQ(dialog.values.project, "NORTH SEA");
    // Without a registered scheme picker the fields show the schemes and their buttons are grayed.
    EXPECT_EQ(schemeButtons, (std::vector<bool>{true, false, true, false}));
}

// The program's scheme picker: Escape changes nothing; a chosen scheme is
// shown and its id kept.
TEST_P(ChartProperties, SchemeButtonsPickASynonymScheme)
{
    // A lower case name that belongs between the other two. A plain byte order would put it last,
    // so the expected list shows that names are sorted without regard to case.
    db->exec("INSERT INTO SYNSCH (sch_id, name) VALUES (5, 'lumped taxa')");
    setSynonymSchemePicker(pickSynonymScheme);
    DChartProperties dialog(nullptr);
    std::vector<std::string> offered;
    std::string caption, before, afterEscape;
    int picks = 0;
    setDialogDriver([&](zFormDialog& d) {
        // The picker's own dialog, recognised by its resource id, reaches the same driver. The
        // first time it is left with Escape, the second time a scheme is chosen.
        if (d.resourceId() == 580) {
            caption = d.text();
            auto* list = static_cast<zListBox*>(d.control(483));
            // Emptied on each opening, so the list compared at the end is that of the second
            // opening alone.
            offered.clear();
            for (int i = 0; i < list->count(); ++i)
                offered.push_back(list->textAt(i));
            if (picks++ == 0) {
                zSimulateKey(&d, VK_ESCAPE);
                return;
            }
            list->selection(list->find("Ostracod revision"));
            d.pressOk();
            return;
        }
        before = d.control(IDC_SCHEME2)->text();
        static_cast<zPushButton*>(d.control(IDC_CHOOSE_SCHEME2))->press();
        afterEscape = d.control(IDC_SCHEME2)->text();
        static_cast<zPushButton*>(d.control(IDC_CHOOSE_SCHEME2))->press();
        d.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    setSynonymSchemePicker(nullptr);
    EXPECT_EQ(caption, "Select Synonym Scheme");
    EXPECT_EQ(offered, (std::vector<std::string>{"Default Scheme", "lumped taxa", "Ostracod revision"}));
    EXPECT_EQ(afterEscape, before);
    EXPECT_EQ(dialog.values.scheme2Id, 4);
    EXPECT_EQ(dialog.values.scheme2Name, "Ostracod revision");
}

// Here the name fields go off along with their buttons, whereas a missing picker grays the buttons
// only. The state is read straight after construction, without running the dialog.
TEST_P(ChartProperties, WithoutSynonymySchemesTheirFieldsAreOff)
{
    SYN_SCH = 0;
    ASYN_SCH = 0;
    DChartProperties dialog(nullptr);
    for (int id : {IDC_SCHEME1, IDC_CHOOSE_SCHEME1, IDC_SCHEME2, IDC_CHOOSE_SCHEME2})
        EXPECT_FALSE(dialog.control(id)->isEnabled()) << id;
    EXPECT_EQ(dialog.values.scheme1Id, 0);
    EXPECT_EQ(dialog.values.scheme2Id, 0);
}

TEST_P(ChartProperties, AUnitsChangeConvertsEachPanelFromItsOwnUnits)
{
    PanelBase* lith = column(PANEL_SAMPLE_LITHOLOGY, 100.0f, 200.0f, 'M');
    PanelBase* blank = column(PANEL_BLANK, 100.0f, 200.0f, 'M');
    // Two keys over the same stretch in opposite units. After the change to feet the metre key
    // must read feet and the foot key metres, so one target unit for every panel would be wrong.
    DepthKeyPanel* chartKey = key('C', 0.0f, 1000.0f, 'M');
    DepthKeyPanel* otherKey = key('A', 0.0f, 3280.84f, 'F');
    // Taken as text now, since the panel itself is made again by the apply.
    const std::string blankRange = range(blank);
    ChartPropertiesValues values;
    values.open(document);
    std::string t = values.topText(), b = values.baseText();
    values.unitsChanged(IDC_FEET, t, b);
    values.takeDepths(t, b);
    const std::vector<PanelBase*> before = document.panels();
    // Places are worked out before the apply, while the pointers still match the list. Afterwards
    // panels are reached by place only.
    const auto place = [&](const PanelBase* p) { return std::find(before.begin(), before.end(), p) - before.begin(); };
    const std::size_t places[] = {std::size_t(place(lith)), std::size_t(place(blank)), std::size_t(place(chartKey)),
                                  std::size_t(place(otherKey))};
    // No interval is applied here, so the ranges change by conversion alone: 100 to 200 m becomes
    // 328.08 to 656.17 ft, and the key's 3280.84 ft becomes 1000.00 m.
    ASSERT_FALSE(applyChartProperties(values, document, nullptr).refused);
    EXPECT_EQ(CH_UNITS, 'F');
    EXPECT_EQ(range(at(places[0])), "328.08..656.17 F");
    EXPECT_EQ(range(at(places[1])), blankRange) << "blank panels keep theirs";
    EXPECT_EQ(range(at(places[2])), "0.00..3280.84 F");
    EXPECT_EQ(range(at(places[3])), "0.00..1000.00 M") << "a key in the other unit turns the other way";
}

// The interval replaces whatever range a panel had, and each panel receives it in its own units.
// In the metre case the other key takes 500 / 0.3048 = 1640.42 and 100 / 0.3048 = 328.08, both
// negated; negating makes 500 to 100 run upwards in value, from -500 to -100.
TEST_P(ChartProperties, AnAppliedIntervalReachesThePanelsInTheChartsUnits)
{
    struct Case {
        char units;
        float top, base;
        std::string column, otherKey;
    };
    const Case cases[] = {
        // An elevation range is held negated.
        {'M', 500.0f, 100.0f, "-500.00..-100.00 M", "-1640.42..-328.08 F"},
        // A chart in feet: the panels take feet, the key in metres takes metres.
        {'F', 3280.84f, 8202.1f, "3280.84..8202.10 F", "1000.00..2500.00 M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        CH_UNITS = c.units;
        PanelBase* lith = column(PANEL_SAMPLE_LITHOLOGY, 1.0f, 2.0f, c.units);
        DepthKeyPanel* otherKey = key('A', 0.0f, 1.0f, c.units == 'F' ? 'M' : 'F');
        ChartPropertiesValues values;
        values.open(document);
        // The depths are set directly and must be in the chart's units, as no text passes through
        // takeDepths here.
        values.top = c.top;
        values.base = c.base;
        values.applyInterval = 1;
        values.applyScale = 1;
        // The scale is handed over as text, as the dialog's list holds it, and must reach the
        // panel as the number 2500.
        values.scaleText = "2500";
        const std::vector<PanelBase*> before = document.panels();
        // The first case's panels are still in the chart during the second, so the places are
        // looked up anew each time.
        const std::size_t lithAt = std::find(before.begin(), before.end(), lith) - before.begin();
        const std::size_t keyAt = std::find(before.begin(), before.end(), otherKey) - before.begin();
        ASSERT_FALSE(applyChartProperties(values, document, nullptr).refused);
        EXPECT_EQ(range(at(lithAt)), c.column);
        EXPECT_FLOAT_EQ(at(lithAt)->scale, 2500.0f);
        EXPECT_EQ(range(at(keyAt)), c.otherKey);
    }
}

TEST_P(ChartProperties, AWellNotPickedBindsNoPanel)
{
    PanelBase* lith = column(PANEL_SAMPLE_LITHOLOGY, 100.0f, 200.0f, 'M');
    lith->wellId = 77;
    ChartPropertiesValues values;
    values.open(document);
    // The flag asks for the well to be applied, so only the id -1, meaning none picked, can keep
    // the panel on well 77.
    values.applyWell = 1;
    values.wellId = -1;
    applyChartProperties(values, document, nullptr);
    EXPECT_EQ(lith->wellId, 77);
}

TEST_P(ChartProperties, SchemesAndMergeFlagAreStoredAndTaxonChartsWarned)
{
    // The warning is expected with a taxon panel in the chart, the merge flag on and the schemes
    // changed. The test of a renamed chart has none of these and expects no message box.
    document.insertPanel(new PanelBase(PANEL_TAXON, 0, 0, 10, 10, "taxa"));
    CH_MSYN = 1;
    ChartPropertiesValues values;
    values.open(document);
    values.scheme1Id = 4;
    values.scheme2Id = 4;
    applyChartProperties(values, document, nullptr);
    EXPECT_EQ(SYN_SCH, 4);
    EXPECT_EQ(ASYN_SCH, 4);
    // Each row comes back as its columns joined by a bar, and the ORDER BY puts ASYN_SCH before
    // SYN_SCH.
    EXPECT_EQ(peek("SELECT pref_key, pref_value FROM PREF_USER ORDER BY pref_key", 2),
              (std::vector<std::string>{"ASYN_SCH|4", "SYN_SCH|4"}));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "vxchart");
    EXPECT_EQ(boxes->shown()[0].text, "Warning : data may have been merged using previous synonym scheme. Save and "
                                      "reload chart to ensure correct display");
}

TEST_P(ChartProperties, ARenamedChartIsModifiedAndToBeStoredAnew)
{
    ChartPropertiesValues values;
    values.open(document);
    values.project = "NORTH SEA";
    values.chartName = "Correlation 2";
    const auto outcome = applyChartProperties(values, document, nullptr);
    EXPECT_TRUE(outcome.renamed);
    EXPECT_EQ(document.isModified(), 1);
    // The id -2 marks the chart as one to be stored as new instead of over an existing one.
    EXPECT_EQ(document.chartId(), -2);
    EXPECT_TRUE(boxes->shown().empty());
}

// The age table version list opens on the chart's version, the default
// version 0 too (else on its first entry), and OK untouched hands it back.
TEST_P(ChartProperties, TheChartsVersionIsShownAndKept)
{
    // A second version with the same description as id 2. Looking the choice up by its text could
    // not tell 2 from 5, so the row itself has to lead to the id.
    db->exec("INSERT INTO INTERP (interp_id, descrip) VALUES (5, 'Regional 2021')");
    struct Case {
        int chartVersion;
        int shownRow;
        int handedBack;
    } cases[] = {{0, 0, 0}, {2, 1, 2}, {5, 2, 5}, {7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chartVersion);
        INTERP_ID = c.chartVersion;
        DChartProperties dialog(nullptr);
        // No case expects -2, so a driver that never ran makes the test fail.
        int shown = -2;
        std::vector<std::string> rows;
        setDialogDriver([&](zFormDialog&) {
            auto* list = static_cast<zComboBox*>(dialog.control(IDC_VERSION_NAME));
            shown = list->selection();
            for (int i = 0; i < list->count(); ++i)
                rows.push_back(list->textAt(i));
            dialog.pressOk();
        });
        ASSERT_EQ(dialog.run(), 1);
        setDialogDriver(nullptr);
        // The table holds plain "Operator picks"; the list adds "(Default)" to the entry for
        // version 0.
        EXPECT_EQ(rows, (std::vector<std::string>{"Operator picks (Default)", "Regional 2021", "Regional 2021"}));
        EXPECT_EQ(shown, c.shownRow);
        EXPECT_EQ(dialog.values.interpretationId, c.handedBack);
    }
}

// TEST_P cases run only once their suite is instantiated with parameters, so the tests above
// depend on this line.
VX_DB_SUITE(ChartProperties);
