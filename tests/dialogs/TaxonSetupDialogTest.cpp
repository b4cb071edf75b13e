// The taxon set-up notebook: the Style page's rules without a screen, OK's
// refusals and chart range, and the notebook run offscreen through its five
// templates making one panel, one per category or one per group of a set,
// and refusing to turn an edited panel into several.
#include "chart/CategoryColours.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/panelDefaults.h"
#include "dialogs/DAnalystPick.h"
#include "dialogs/DTabbedTaxon.h"
#include "dialogs/DTaxonPicks.h"
#include "dialogs/DunplottedTaxa.h"
#include "db/SqlQuery.h"
#include "dialogs/PanelDialogs.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/TextLimit.h"
#include "model/WellList.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/panels/TaxonFixture.h"
#include "tests/support/HostileTexts.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/TestDatabase.h"

#include "db/Login.h"
#include "db/Preferences.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace id = taxonSetupId;

// The division is in whole numbers, so leaving diversity does not always bring back the old scale:
// 105 becomes 10 and then 100, and 7 becomes 0 and stays 0.
TEST(TaxonStylePage, DiversityDividesAndMultipliesTheFullScaleByTen)
{
    struct Case {
        int fullScale, back, diversity, restored;
    } cases[] = {
        {100, id::individual, 10, 100},
        {105, id::panelTotal, 10, 100},
        {7, id::individual, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullScale);
        TaxonStyleValues style;
        style.fullScale = c.fullScale;
        style.plotAs = id::diversity;
        // plotAsChanged() compares the new choice with what was in force before, so it must be
        // called after plotAs is set, as a click on the page would do.
        style.plotAsChanged();
        EXPECT_EQ(style.fullScale, c.diversity);
        // A second click on "Diversity" divides nothing more.
        style.plotAsChanged();
        EXPECT_EQ(style.fullScale, c.diversity);
        style.plotAs = c.back;
        style.plotAsChanged();
        EXPECT_EQ(style.fullScale, c.restored);
        // The flag records that the scale stands divided; it must be 0 again after the return, or
        // the next choice of diversity would not divide.
        EXPECT_EQ(style.diversityFlag, 0);
    }
}

TEST(TaxonStylePage, TotalsRestrictThePlotTypesAndIndividualTaxaFreeThem)
{
    TaxonStyleValues style;
    // Semi-quantitative is not open to totals, so choosing panel totals has to move the plot type
    // to thick as well as disable the count types.
    style.plotType = id::semiQuantitative;
    style.plotAs = id::panelTotal;
    style.plotAsChanged();
    EXPECT_EQ(style.plotType, id::thick);
    EXPECT_FALSE(style.countTypesEnabled);
    style.plotAs = id::individual;
    style.plotAsChanged();
    EXPECT_TRUE(style.countTypesEnabled);

    // The enabling of the calculation choices by plot type.
    struct Case {
        int button;
        bool enabled;
    } types[] = {{id::thick, true},        {id::semiQuantitative, false}, {id::numbersOnly, true},
                 {id::presence, false},    {id::stratRange, false},       {id::coiling, false},
                 {id::pointSawtooth, true}};
    for (const Case& c : types) {
        style.plotType = c.button;
        style.plotTypeChanged();
        EXPECT_EQ(style.calculationEnabled, c.enabled) << c.button;
    }
    // Spindles leave the choices as they were.
    style.plotType = id::spindles;
    style.plotTypeChanged();
    EXPECT_TRUE(style.calculationEnabled == types[6].enabled);

    // The calculation choices enable the minus category or the group set.
    const int calcs[][3] = {{id::absolute, 0, 0}, {id::withinPanel, 0, 0}, {id::ofDiscipline, 1, 0},
                            {id::ofGroupSet, 0, 1}};
    for (const auto& c : calcs) {
        style.calculation = c[0];
        style.calculationChanged();
        EXPECT_EQ(style.minusCategoryEnabled, c[1] == 1) << c[0];
        EXPECT_EQ(style.groupSetEnabled, c[2] == 1) << c[0];
    }
}

TEST(TaxonStylePage, BuiltFromTheDefaultRecord)
{
    taxaProperties record;
    // The record stores plot types as numbers of its own, not as button ids: 12 selects the top
    // and base range button, and 8 further down selects thick together with panel totals.
    record.plotType = 12;
    TaxonStyleValues style;
    style.defaults(record);
    EXPECT_EQ(style.plotType, id::topBaseRange);
    EXPECT_TRUE(style.calculationEnabled);

    // Both "..." buttons end enabled for a quantitative plot type, the fields
    // only for their calculation.
    EXPECT_TRUE(style.minusButtonEnabled && style.groupSetButtonEnabled);
    EXPECT_FALSE(style.minusCategoryEnabled || style.groupSetEnabled);

    record.plotType = 8;
    TaxonStyleValues allCategories;
    allCategories.defaults(record);
    EXPECT_EQ(allCategories.plotType, id::thick);
    EXPECT_EQ(allCategories.plotAs, id::panelTotal);
    // Panel totals leave no calculation to choose, so here the "..." buttons are disabled too,
    // unlike in the first half of the test.
    EXPECT_FALSE(allCategories.calculationEnabled);
    EXPECT_FALSE(allCategories.minusButtonEnabled || allCategories.groupSetButtonEnabled);
}

// Most refused cases break several rules at once, and the message that comes back shows which is
// tested first. The order is the depth range, the scale, a percentage of a group set without a
// set, and then the rules for group set panels. The first case has equal depths, the scale "abc"
// and no group set, and is told about the depths.
TEST(TaxonSetupOk, RefusalsInTheirOrder)
{
    const char* badScale = "Cannot recognise the scaling value. Please respecify.";
    struct Case {
        float top, base;
        int calculation;
        std::string groupSet;
        int grouping, plotAs;
        const char* message;
        const char* title;
        // Cases that do not name a scale get a valid one, so the scale can be the cause of a
        // refusal only where it is written out.
        const char* scale = "5000";
    } cases[] = {
        {100.0f, 100.0f, id::ofGroupSet, "", id::bySet, id::individual,
         "The base depth is equal to the top depth. Please respecify.", "Invalid Plot Range", "abc"},
        {100.0f, 2048.7f, id::ofGroupSet, "", id::bySet, id::individual,
         "You cannot use % of group set without selecting a group set", "Taxon Panel"},
        {100.0f, 2048.7f, id::absolute, "", id::bySet, id::individual,
         "You must use panel totals or diversity with group set panels", "Taxon Panel"},
        {100.0f, 2048.7f, id::withinPanel, "", id::bySet, id::diversity,
         "You must use absolute abundance with group set diversity panels", "Taxon Panel"},
        {100.0f, 2048.7f, id::absolute, "", id::bySet, id::diversity, nullptr, nullptr},
        {100.0f, 2048.7f, id::ofGroupSet, "Ecology", id::perGroupOfSet, id::individual, nullptr, nullptr},
        // A typed scale that gives 0 or less is refused before the rest.
        {100.0f, 2048.7f, id::ofGroupSet, "", id::bySet, id::individual, badScale, "Invalid Scale", "abc"},
        {100.0f, 2048.7f, id::absolute, "", id::bySet, id::diversity, badScale, "Invalid Scale", "0"},
        {100.0f, 2048.7f, id::absolute, "", id::bySet, id::diversity, badScale, "Invalid Scale", "-2500"},
        {100.0f, 2048.7f, id::absolute, "", id::bySet, id::diversity, badScale, "Invalid Scale", ""},
        {100.0f, 2048.7f, id::absolute, "", id::bySet, id::diversity, nullptr, nullptr, "0.7"},
    };
    // The last case shows that the scale need only be above 0: "0.7" passes, while "0", "-2500",
    // "abc" and an empty text do not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        TaxonDataValues data;
        data.top = c.top;
        data.base = c.base;
        data.scaleText = c.scale;
        TaxonGroupingValues grouping;
        grouping.grouping = c.grouping;
        TaxonStyleValues style;
        style.calculation = c.calculation;
        style.groupSetName = c.groupSet;
        style.plotAs = c.plotAs;
        const auto refusal = taxonSetupRefusal(data, grouping, style);
        // No message in the case means the settings are accepted; the checks after this read the
        // refusal and must be skipped.
        if (!c.message) {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->title, c.title);
    }
}

// The range is worked out from the typed values alone, without a well: a top greater than the base
// is taken as elevations, so 200 to 100 becomes -200 to -100. The scale is the number at the start
// of the text, and the words after it are ignored.
TEST(TaxonSetupOk, ChartRange)
{
    TaxonDataValues data;
    data.top = 200.0f;
    data.base = 100.0f;
    data.scaleText = "2500 (metres)";
    double top = 0, base = 0, scale = 0;
    taxonChartRange(data, top, base, scale);
    EXPECT_FLOAT_EQ(top, -200.0f);
    EXPECT_FLOAT_EQ(base, -100.0f);
    EXPECT_FLOAT_EQ(scale, 2500.0f);

}

namespace {

// Runs the notebook against a chart document of its own. The insert command puts the panels it
// makes straight into chartDocument, so the tests read their results from that list and not from
// the command's return value.
class TaxonNotebookDb : public TaxonFixture {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        TaxonFixture::SetUp();
        // A category whose only taxon lies deepest: last by highest
        // occurrence, first by code.
        run("INSERT INTO CATEGORY (cat_mnem, cat_name, disc_id) VALUES ('AF', 'Agglutinated forms', 'M')");
        // Species 17, Textularia agglutinans, recurs in the tests below: it is in none of the
        // groups 7 and 8, so it counts as unplotted when those groups are shown.
        run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (5, 'AF', 'Textularia')");
        run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (17, 5, 'agglutinans')");
        run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, caved, medium) "
            "VALUES (108, 1, 1, 17, 'I', 'P', 'N', 0.7)");
        // The key is either a category code or a group id written as text: 'AF' colours a category
        // panel, while '8' gives the panel of group 8 the colour 4, 5, 6.
        run("INSERT INTO CATCOL (abr, red, green, blue) VALUES ('AF', 12, 200, 7), ('BF', 0, 0, 255), "
            "('PF', 255, 0, 0), ('PFX', 10, 20, 30), ('7', 1, 2, 3), ('8', 4, 5, 6)");
        // Category colours are remembered after they are read, so the rows just inserted would go
        // unseen without this.
        forgetCategoryColours();
        previous_ = chartDocument;
        // The previous pointer is kept and put back in TearDown(), because this document goes away
        // with the test object.
        chartDocument = &document;
        CH_WELL = 1;
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2500.0f;
        CH_SCALE = 1000.0f;
        CH_UNITS = 'M';
        CH_SCALET = 0;
        panelDefaults.taxon.reset();
        // Fixes the starting discipline, so the tests do not depend on the user's stored
        // preference.
        panelDefaults.discipline = 'M';
        registerPanelKinds();
        registerPanelDialogs();
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        // The panels go first, while the wells and taxa of the base fixture they were built on
        // still exist.
        document.clear();
        chartDocument = previous_;
        clearPanelKinds();
        panelDefaults.taxon.reset();
        TaxonFixture::TearDown();
    }

    // Runs the insert command with a driver that chooses the grouping button
    // (and the name row) and presses OK.
    PanelDialogResult insertWith(int groupingButton, const std::string& name = {})
    {
        setDialogDriver([&](zFormDialog& d) {
            auto& notebook = static_cast<DTabbedTaxon&>(d);
            zWindow* grouping = notebook.pages()[1];
            // The grouping is clicked before a name is looked up, because the box lists
            // categories, groups or group sets according to it.
            zSimulateClick(grouping->control(groupingButton));
            if (!name.empty()) {
                auto* box = static_cast<zComboBox*>(grouping->control(id::name));
                box->selection(box->find(name));
            }
            d.pressOk();
        });
        PanelDialogResult result;
        // Null is the expected return even when panels are made, as the notebook has inserted them
        // itself. Whether OK went through is told by the result's accepted field.
        EXPECT_EQ(findPanelKind(PANEL_TAXON)->insert(nullptr, result), nullptr);
        return result;
    }

    std::vector<std::string> titles()
    {
        std::vector<std::string> out;
        for (PanelBase* p : document.panels())
            out.push_back(p->title);
        return out;
    }

    KeptChartSettings kept;
    PanelList document;

private:
    PanelList* previous_ = nullptr;
};

} // namespace

// A first panel takes the stored default discipline, or else the user's own.
TEST_P(TaxonNotebookDb, FirstPanelTakesTheStoredOrTheUsersDiscipline)
{
    // The current user is shared by all tests, so the discipline is kept here and put back at the
    // end.
    const char own = currentUser.discipline;
    currentUser.discipline = 'P';
    // With 0 no discipline is remembered, which sends defaults() on to the stored preference and
    // then to the user's own.
    panelDefaults.discipline = 0;
    TaxonDataValues users;
    users.defaults();
    EXPECT_EQ(users.discipline, id::palyno);

    // The preference is an integer, so the letter is stored by its character code. It now wins
    // over the user's 'P'.
    ASSERT_TRUE(putUserPrefInt(currentUser.user_id, "DISC_ID", 'N'));
    // The first defaults() may have left a remembered record; cleared again, it cannot answer in
    // place of the preference.
    panelDefaults.taxon.reset();
    panelDefaults.discipline = 0;
    TaxonDataValues stored;
    stored.defaults();
    EXPECT_EQ(stored.discipline, id::nanno);
    currentUser.discipline = own;
}

TEST_P(TaxonNotebookDb, AllCategoriesMakeOnePanelPerCategoryInCodeOrder)
{
    // A taxon without a category makes no panel of its own.
    run("INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (6, NULL, 'Incertae')");
    run("INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (18, 6, 'sedis')");
    run("INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, caved, medium) "
        "VALUES (106, 1, 1, 18, 'I', 'P', 'N', 2)");
    const PanelDialogResult result = insertWith(id::allCategories);
    EXPECT_EQ(result.accepted, 1);
    EXPECT_EQ(result.wellId, 1);
    // "Agglutinated Forms" comes first by its code although its only taxon lies deepest, so an
    // order by occurrence would fail here.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Agglutinated Forms", "Benthic", "Planktonic",
                                                  "Planktonic, Other"}));
    std::vector<std::string> codes;
    for (PanelBase* p : document.panels())
        codes.push_back(static_cast<TaxonPanel*>(p)->getCategory());
    EXPECT_EQ(codes, (std::vector<std::string>{"AF", "BF", "PF", "PFX"}));
    auto* first = static_cast<TaxonPanel*>(document.panels().front());
    // The colour comes from the category's row in the colour table, not from the defaults of the
    // notebook.
    EXPECT_EQ(first->properties().colour, (zColor{12, 200, 7}));
    EXPECT_EQ(first->getWell(), 1);
    // The last panel's settings are the next notebook's defaults.
    EXPECT_EQ(panelDefaults.taxon->colour, (zColor{10, 20, 30}));

    // With a panel selected the new ones stand after it, the last made first.
    document.clear();
    auto* selected = new TaxonPanel(0.0f);
    selected->setName("Chosen");
    document.insertPanel(selected);
    // Each new panel goes directly after the selected one and pushes the earlier ones along: AF is
    // placed first, and BF, PF and PFX then each step in before it.
    selected->selected = 1;
    insertWith(id::allCategories);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Chosen", "Planktonic, Other", "Planktonic", "Benthic",
                                                  "Agglutinated Forms"}));
}

TEST_P(TaxonNotebookDb, OnePanelPerGroupOfASet)
{
    insertWith(id::perGroupOfSet, "Ecology");
    // Benthics is group 8 and Planktonics group 7, so the panels do not follow the group ids.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Benthics", "Planktonics"}));
    auto* benthics = static_cast<TaxonPanel*>(document.panels().front());
    ASSERT_NE(benthics->getGroup(), nullptr);
    EXPECT_EQ(benthics->getGroup()->id(), 8);
    EXPECT_EQ(benthics->properties().colour, (zColor{4, 5, 6}));
}

// Names are looked up as the database holds them, quotes included.
TEST_P(TaxonNotebookDb, NamesWithQuotesAreFoundAsStored)
{
    // A doubled quote in the SQL text stores one quote, so the name in the table is "Smith's
    // forms", the form in which the notebook lists it.
    run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (9, 'Smith''s forms', 'SMF')");
    run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (9, 13)");
    run("INSERT INTO GROUPSET (grpset_id, name) VALUES (6, 'Dr O''Neil''s set')");
    run("INSERT INTO SETMBR (grpset_id, grp_id) VALUES (6, 9)");
    commit();
    insertWith(id::perGroupOfSet, "Dr O'Neil's set");
    ASSERT_EQ(titles(), std::vector<std::string>{"Smith's forms"});
    auto* made = static_cast<TaxonPanel*>(document.panels().front());
    ASSERT_NE(made->getGroup(), nullptr);
    EXPECT_EQ(made->getGroup()->id(), 9);
    // Having the right group is not enough: its members must have been loaded too, and species 13
    // is the one member given above.
    EXPECT_EQ(plottedIds(*made), std::vector<int>{13});

    document.clear();
    // The same group is now reached by its own name and not through its set, which is a second
    // lookup with a quote in it.
    insertWith(id::byGroup, "Smith's forms");
    ASSERT_EQ(document.count(), 1);
    made = static_cast<TaxonPanel*>(document.panels().front());
    ASSERT_NE(made->getGroup(), nullptr);
    EXPECT_EQ(made->getGroup()->id(), 9);
    EXPECT_EQ(plottedIds(*made), std::vector<int>{13});
}

TEST_P(TaxonNotebookDb, OneCategoryPanelAndItsEditing)
{
    insertWith(id::byCategory, "PF Planktonic");
    // The row chosen starts with the code; the panel takes "PF" as its category and the rest of
    // the line as its title.
    ASSERT_EQ(titles(), std::vector<std::string>{"Planktonic"});
    auto* panel = static_cast<TaxonPanel*>(document.panels().front());
    EXPECT_EQ(panel->getCategory(), "PF");
    EXPECT_EQ(panel->properties().grouping, 'C');
    EXPECT_EQ(panel->properties().colour, (zColor{255, 0, 0}));

    // Editing into one panel per category is refused; the panel stays as it
    // was, the chart still takes the notebook's range.
    std::string tab;
    setDialogDriver([&](zFormDialog& d) {
        auto& notebook = static_cast<DTabbedTaxon&>(d);
        tab = notebook.pages()[1]->control(id::plottedName)->text();
        zWindow* data = notebook.pages()[0];
        // A top above the base is read as elevations, so the chart's range becomes -200 to -100
        // while the panel, whose edit is refused, keeps its 1000.
        data->control(id::top)->setText("200");
        data->control(id::base)->setText("100");
        zSimulateClick(notebook.pages()[1]->control(id::allCategories));
        d.pressOk();
    });
    const PanelDialogResult edited = findPanelKind(PANEL_TAXON)->edit(nullptr, *panel);
    EXPECT_EQ(tab, "Planktonic");
    // The command still counts as accepted, because the chart takes the range; the refusal shows
    // only in the message and in the unchanged panel.
    EXPECT_EQ(edited.accepted, 1);
    EXPECT_FLOAT_EQ(edited.top, -200.0f);
    EXPECT_FLOAT_EQ(edited.base, -100.0f);
    EXPECT_EQ(panel->getCategory(), "PF");
    EXPECT_FLOAT_EQ(panel->topDepth, 1000.0f);
    EXPECT_EQ(document.count(), 1);
    const auto shown = shownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "You cannot edit a single panel to multiple category panels");
}

// An edited category panel shows the line of its own category, never that
// of a longer mnemonic its code begins; a category without a line keeps its
// code through the notebook.
TEST_P(TaxonNotebookDb, AnEditedCategoryPanelSelectsItsOwnLine)
{
    struct Case {
        const char* code;
        bool withoutPf;
        const char* line;
    } cases[] = {
        {"PF", false, "PF Planktonic"},
        {"PFX", false, "PFX Planktonic, Other"},
        {"PF", true, "PF"},
    };
    for (const Case& c : cases) {
        if (c.withoutPf)
            run("DELETE FROM CATEGORY WHERE cat_mnem = 'PF'");
        // Passing true reads the list again, so the deleted category is really gone from it; the
        // later call with false uses the list as read here.
        getCategoryList(true);
        auto edited = panel(1);
        edited->setGrouping('C', 0);
        edited->setCategory(c.code);
        TaxonGroupingValues grouping;
        grouping.loadFromPanel(*edited);
        EXPECT_EQ(grouping.grouping, id::byCategory);
        EXPECT_EQ(grouping.nameText, c.line) << c.code;
        EXPECT_EQ(grouping.names, getCategoryList(false));

        // OK is pressed without any change, so whatever differs afterwards was altered by the way
        // through the notebook itself.
        setDialogDriver([](zFormDialog& d) { d.pressOk(); });
        EXPECT_EQ(findPanelKind(PANEL_TAXON)->edit(nullptr, *edited).accepted, 1);
        EXPECT_EQ(edited->getCategory(), c.code);
    }
}

TEST_P(TaxonNotebookDb, ElevationWellShowsDepthsAndStoresThemBack)
{
    // The panel holds the negated values; loading turns them into 200 and 100 for the page, and
    // saving must give back exactly what was held.
    auto ridge = panel(3, {}, -200.0f, -100.0f);
    TaxonDataValues data;
    data.defaults();
    data.loadFromPanel(*ridge);
    EXPECT_FLOAT_EQ(data.top, 200.0f);
    EXPECT_FLOAT_EQ(data.base, 100.0f);
    data.saveToPanel(*ridge);
    EXPECT_FLOAT_EQ(ridge->topDepth, -200.0f);
    EXPECT_FLOAT_EQ(ridge->baseDepth, -100.0f);
}

TEST_P(TaxonNotebookDb, NotebookRunsOffscreenAndEscapeCancels)
{
    for (const zTemplateSpec& page : taxonSetupTemplateSpecs())
        EXPECT_EQ(checkTemplate(page), std::vector<std::string>{}) << page.resourceId;
    std::string caption;
    std::vector<std::string> disabled;
    setDialogDriver([&](zFormDialog& d) {
        auto& notebook = static_cast<DTabbedTaxon&>(d);
        caption = d.text();
        if (const char* folder = std::getenv("VX_RENDER_DIR"))
            for (int page = 0; page < 5; ++page) {
                notebook.setCurrentPage(page);
                zSaveWindowImage(&d, std::string(folder) + "/taxon-notebook-" + std::to_string(page) + ".png");
            }
        EXPECT_EQ(notebook.pages().size(), 5u);
        EXPECT_EQ(notebook.pages()[0]->control(id::wellName)->text(), "Alpha 1");
        zSimulateKey(&d, VK_ESCAPE);
    });
    PanelDialogResult result;
    // A completed insert returns null here as well, so the cancel is proved by the accepted flag
    // and the empty document below.
    EXPECT_EQ(findPanelKind(PANEL_TAXON)->insert(nullptr, result), nullptr);
    EXPECT_EQ(caption, "Taxon Distribution Panel");
    EXPECT_EQ(result.accepted, 0);
    EXPECT_EQ(document.count(), 0);
}

// The well button takes the chosen well and offers its samples' range; No
// keeps the range shown. Both reach the panel that OK makes.
// The notebook opens whole over the middle of the program's window, not as
// a box centred before its pages gave it its size: it is sized before it
// shows to hold its tallest page (the Style page), so that its buttons stay
// on the screen. The Grouping page shows the colour itself, not a number.
TEST_P(TaxonNotebookDb, NotebookOpensCentredOverItsWindow)
{
    zAppFrame frame(nullptr, "Chart");
    // The frame's centre is at 800, 500, which is where the middle of the notebook is expected,
    // with some room for borders and rounding.
    frame.setGeometry({0, 0, 1600, 1000});
    // Made directly and not through the insert command, so that its place can be read before it is
    // shown.
    DTabbedTaxon notebook(&frame);
    const zRect at = notebook.geometry();
    EXPECT_GE(at.bottom - at.top, 696);
    EXPECT_NEAR((at.left + at.right) / 2, 800, 20);
    EXPECT_NEAR((at.top + at.bottom) / 2, 500, 30);
    EXPECT_GE(at.top, 0);
    notebook.show();
    // Pending events are handled first, because a late change of size would otherwise come after
    // the height is read.
    zApp::processEvents();
    const zRect shown = notebook.geometry();
    EXPECT_EQ(shown.bottom - shown.top, at.bottom - at.top) << "shown as centred";

    zWindow* colour = notebook.pages()[1]->control(id::colour);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->text(), "");
    // The text is empty and the background carries the value, so the two are checked together with
    // the colour the page holds.
    EXPECT_EQ(colour->backgroundColor(), notebook.grouping.colour);
    notebook.shutdown();
}

// A button that shows the pages again keeps what was typed or ticked on
// every page, not only on its own.
TEST_P(TaxonNotebookDb, ButtonsKeepWhatOtherPagesShow)
{
    // Each pair is a page and a button on it whose click makes the notebook show its values again;
    // the pages that hold the typed depth and the tick differ from the clicked one in most cases.
    const struct {
        int page, button;
    } clicks[] = {{2, id::panelTotal}, {2, id::thin}, {2, id::withinPanel}, {0, id::nanno}, {1, id::byDiscipline}};
    for (const auto& c : clicks) {
        document.clear();
        setDialogDriver([&](zFormDialog& d) {
            auto& notebook = static_cast<DTabbedTaxon&>(d);
            // By discipline gives a single panel, which the count after the insert relies on.
            zSimulateClick(notebook.pages()[1]->control(id::byDiscipline));
            notebook.pages()[0]->control(id::top)->setText("1234.50");
            static_cast<zCheckBox*>(notebook.pages()[3]->control(441))->check(false);   // "Show grid"
            // The click comes after the typing and the tick. If the pages were shown again from
            // the stored values without first reading what they hold, 1234.50 and the cleared box
            // would be lost.
            zSimulateClick(notebook.pages()[c.page]->control(c.button));
            d.pressOk();
        });
        PanelDialogResult result;
        findPanelKind(PANEL_TAXON)->insert(nullptr, result);
        ASSERT_EQ(document.count(), 1) << c.button;
        auto* made = static_cast<TaxonPanel*>(document.panels().front());
        EXPECT_FLOAT_EQ(made->topDepth, 1234.5f) << c.button;
        EXPECT_EQ(made->properties().showGrid, 0) << c.button;
    }
}

TEST_P(TaxonNotebookDb, ChoosingAWellOffersItsSampleRange)
{
    // Replaces the well search with one that picks well 2 at once, so the button can be pressed
    // without a second form.
    setWellSearchRunner([](zWindow*, int* chosen) {
        *chosen = 2;
        return true;
    });
    struct Case {
        int answer;
        const char* top;
        const char* base;
        float panelTop, panelBase;
    } cases[] = {{IDYES, "980.00", "1020.00", 980.0f, 1020.0f}, {IDNO, "1000.00", "2500.00", 1000.0f, 2500.0f}};
    for (const Case& c : cases) {
        document.clear();
        // The messages are cleared on each pass, so the first one read below is the question asked
        // in this pass.
        messages_->clear();
        // The answer is set before the form runs, because the question comes up while the driver
        // is still pressing the button.
        messages_->answer(c.answer);
        std::string well, top, base;
        setDialogDriver([&](zFormDialog& d) {
            zWindow* data = static_cast<DTabbedTaxon&>(d).pages()[0];
            static_cast<zPushButton*>(data->control(id::chooseWell))->press();
            well = data->control(id::wellName)->text();
            top = data->control(id::top)->text();
            base = data->control(id::base)->text();
            zSimulateClick(static_cast<DTabbedTaxon&>(d).pages()[1]->control(id::byDiscipline));
            d.pressOk();
        });
        PanelDialogResult result;
        findPanelKind(PANEL_TAXON)->insert(nullptr, result);
        EXPECT_EQ(shownTexts().front(), "Set panel depth range to 980.00 - 1020.00M");
        EXPECT_EQ(well, "Feet 1");
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(base, c.base);
        ASSERT_EQ(document.count(), 1);
        auto* made = static_cast<TaxonPanel*>(document.panels().front());
        EXPECT_EQ(made->getWell(), 2);
        EXPECT_FLOAT_EQ(made->topDepth, c.panelTop);
        EXPECT_FLOAT_EQ(made->baseDepth, c.panelBase);
        EXPECT_EQ(result.wellId, 2);
    }
    // The search runner outlives the test, so it is taken off here and the next test does not get
    // well 2 by surprise.
    setWellSearchRunner(nullptr);
}

TEST_P(TaxonNotebookDb, PickDialogsListTheFixture)
{
    for (const zTemplateSpec& pick : taxonPickTemplateSpecs())
        EXPECT_EQ(checkTemplate(pick), std::vector<std::string>{}) << pick.resourceId;
    struct Case {
        // One dialog serves three lists, and the kind passed to fill() decides both its rows and
        // its caption.
        int kind;
        std::vector<std::string> rows;
        const char* caption;
    } cases[] = {
        {1, {"Benthics", "Planktonics"}, "Vantorix - Groups"},
        {2, {"AF Agglutinated Forms", "BF Benthic", "PF Planktonic", "PFX Planktonic, Other"},
         "Category to filter from discipline"},
        {3, {"Ecology"}, "Group set for % calculation"},
    };
    for (const Case& c : cases) {
        Dgroups dialog(nullptr);
        dialog.fill(c.kind);
        EXPECT_EQ(listRows(dialog, 495), c.rows) << c.kind;
        EXPECT_EQ(dialog.text(), c.caption);
    }
    DGroupSet sets(nullptr);
    sets.fill();
    // This picker has one row more than the group set list above: the first row is how a set
    // already chosen is taken away.
    EXPECT_EQ(listRows(sets, 619), (std::vector<std::string>{"<clear selection>", "Ecology"}));
}

// Schemes that cannot be read are said, and no empty picker opens.
TEST_P(TaxonNotebookDb, SchemePickSaysWhenTheSchemesCannotBeRead)
{
    run("DROP TABLE SYNSCH");
    commit();
    // The count tells a picker that opened and was closed from one that did not open at all.
    int opened = 0;
    setDialogDriver([&](zFormDialog&) { ++opened; });
    // Starts with a text of its own, so the check below shows that a failed pick leaves the
    // caller's value alone.
    std::string chosen = "kept";
    EXPECT_FALSE(pickSynonymScheme(nullptr, chosen));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(chosen, "kept");
    ASSERT_FALSE(shownTexts().empty());
    // The message must name the table, so that the user is told what could not be read.
    EXPECT_NE(shownTexts().front().find("SYNSCH"), std::string::npos) << shownTexts().front();
}

// The id is 0 when there is no set of exactly this name. A name with quotes is compared as plain
// text, and another letter case or a space at the end does not match. By set gives 0 even for a
// known name, because that grouping makes one panel and not several.
TEST_P(TaxonNotebookDb, GroupSetOfTheMultiplePanelsIsFoundByItsWholeName)
{
    struct Case {
        int grouping;
        const char* name;
        int setId;
    } cases[] = {
        {id::perGroupOfSet, "Ecology", 5},
        {id::perGroupOfSet, "x' OR '1'='1", 0},
        {id::perGroupOfSet, "ecology ", 0},
        {id::bySet, "Ecology", 0},
    };
    for (const Case& c : cases) {
        TaxonGroupingValues grouping;
        grouping.grouping = c.grouping;
        grouping.nameText = c.name;
        EXPECT_EQ(grouping.multiPanelGroupSetId(), c.setId) << c.name;
    }
}

TEST_P(TaxonNotebookDb, PicksFillTheFieldsThatOkStores)
{
    // The edited panel starts with colour group set 5, so the 0 at the end can only come from
    // picking the clear row.
    auto edited = panel(1, [](taxaProperties& p) { p.colourGroupSetId = 5; });
    std::string shownSet;
    setDialogDriver([&](zFormDialog& d) {
        // Three forms share this driver: the notebook's buttons open the two pickers inside its
        // own call. Each picker is handled and returned from first, and what remains is the
        // notebook.
        if (d.resourceId() == 603) {
            auto* list = static_cast<zListBox*>(d.control(619));
            list->selection(list->find("<clear selection>"));
            d.pressOk();
            return;
        }
        if (d.resourceId() == 582) {
            auto* box = static_cast<zComboBox*>(d.control(495));
            box->selection(box->find("Ecology"));
            static_cast<zPushButton*>(d.control(481))->press();
            return;
        }
        auto& notebook = static_cast<DTabbedTaxon&>(d);
        shownSet = notebook.pages()[1]->control(id::colourGroupSet)->text();
        static_cast<zPushButton*>(notebook.pages()[1]->control(id::pickColourGroupSet))->press();
        static_cast<zPushButton*>(notebook.pages()[2]->control(id::pickGroupSet))->press();
        d.pressOk();
    });
    EXPECT_EQ(findPanelKind(PANEL_TAXON)->edit(nullptr, *edited).accepted, 1);
    EXPECT_EQ(shownSet, "Ecology");
    EXPECT_EQ(edited->properties().colourGroupSetId, 0);
    // Nothing clicked a calculation button: picking a group set on the Style page is itself what
    // switches the calculation to the percentage of that set.
    EXPECT_EQ(edited->properties().calculation, 4);
    EXPECT_EQ(edited->properties().calcGroupSetId, 5);
}

TEST_P(TaxonNotebookDb, SelectedAnalystsReachThePanel)
{
    EXPECT_EQ(checkTemplate(analystPickTemplateSpec()), std::vector<std::string>{});
    std::vector<std::string> listed;
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_SELECT_ANALYSTS) {
            listed = listRows(d, IDC_ANALYSTS_LIST);
            // The two keys differ only in letter case. Taking the second one shows that the keys
            // are kept apart and reach the panel as listed.
            static_cast<zListBox*>(d.control(IDC_ANALYSTS_LIST))->setSelected(1, true);
            d.pressOk();
            return;
        }
        auto& notebook = static_cast<DTabbedTaxon&>(d);
        // The choice of selected analysts is made before the pick, because the list matters to the
        // panel only in that mode.
        zSimulateClick(notebook.pages()[0]->control(id::selectedAnalysts));
        static_cast<zPushButton*>(notebook.pages()[0]->control(id::pickAnalysts))->press();
        zSimulateClick(notebook.pages()[1]->control(id::byDiscipline));
        d.pressOk();
    });
    PanelDialogResult result;
    findPanelKind(PANEL_TAXON)->insert(nullptr, result);
    EXPECT_EQ(listed, (std::vector<std::string>{"JDS", "jds"}));
    ASSERT_EQ(document.count(), 1);
    const auto& made = static_cast<TaxonPanel*>(document.panels().front())->properties();
    EXPECT_EQ(made.allAnalysts, 0);
    EXPECT_EQ(made.analysts, std::vector<std::string>{"jds"});

    // Without a well there is nobody to pick.
    CH_WELL = 0;
    setDialogDriver([&](zFormDialog& d) {
        auto& notebook = static_cast<DTabbedTaxon&>(d);
        zSimulateClick(notebook.pages()[0]->control(id::selectedAnalysts));
        static_cast<zPushButton*>(notebook.pages()[0]->control(id::pickAnalysts))->press();
    });
    findPanelKind(PANEL_TAXON)->insert(nullptr, result);
    EXPECT_EQ(shownTexts().back(), "No well selected");
}

namespace {

// Reads the members from the table itself, so the tests can compare what was stored with what the
// dialog's own lists say.
std::vector<int> storedMembers(int groupId)
{
    std::vector<int> ids;
    forEachRow("SELECT spec_id FROM GROUPMBR WHERE grp_id=" + std::to_string(groupId) + " ORDER BY spec_id",
               [&](const SqlQuery& q) { ids.push_back(q.integer(1)); });
    return ids;
}

// Sorted, so that the comparisons concern which taxa are there and not the order in which they are
// listed.
std::vector<int> ids(const std::vector<Taxon*>& taxa)
{
    std::vector<int> out;
    for (Taxon* t : taxa)
        out.push_back(t->id());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST_P(TaxonNotebookDb, UnplottedTaxaGoIntoAndOutOfThePlottedGroups)
{
    // The vector of owners keeps the panels alive; the plain pointers beside it, which are passed
    // on to the values, are good only as long as it is.
    std::vector<std::unique_ptr<TaxonPanel>> owned;
    std::vector<TaxonPanel*> panels;
    for (int group : {7, 8}) {
        owned.push_back(panel(1));
        owned.back()->setGrouping('G', 0);
        owned.back()->setGroupById(group);
        panels.push_back(owned.back().get());
    }
    UnplottedTaxaValues values;
    values.fill(1, 'M', panels);
    // Groups 7 and 8 plot the species 11, 12 and 13, so the remaining taxa 15, 16 and 17 are on
    // offer.
    EXPECT_EQ(ids(values.unplotted), (std::vector<int>{15, 16, 17}));
    EXPECT_EQ(values.groupNames(), (std::vector<std::string>{"Benthics", "Planktonics"}));
    const std::string agglutinans = "AF    Textularia agglutinans";
    ASSERT_EQ(values.unplottedItems().back(), agglutinans);

    // add() returns the text of a refusal, or nothing when there is none. Both refusals here come
    // before any write, so the changed flag stays 0.
    EXPECT_EQ(values.add({}, 8), std::optional<std::string>("No taxon selected"));
    EXPECT_EQ(values.add({agglutinans}, 0),
              std::optional<std::string>("No group selected (see help for details)"));
    EXPECT_EQ(values.changed, 0);

    // Two chosen taxa both leave the unplotted list and are stored.
    const std::vector<std::string> before = values.unplottedItems();
    // The id is read now, because the first taxon leaves the list with the add. It is 15 or 16, so
    // in the sorted members it stands between 13 and 17.
    const int firstId = values.unplotted.front()->id();
    EXPECT_EQ(values.add({before[0], agglutinans}, 8), std::nullopt);
    EXPECT_EQ(values.changed, 1);
    EXPECT_EQ(values.unplottedItems(), std::vector<std::string>{before[1]});
    EXPECT_EQ(storedMembers(8), (std::vector<int>{13, firstId, 17}));
    EXPECT_EQ(values.members(8).size(), 3u);

    // Taken out again: back among the unplotted taxa, in name order.
    EXPECT_EQ(values.remove(agglutinans, 8), std::nullopt);
    EXPECT_EQ(values.unplottedItems().back(), agglutinans);
    EXPECT_EQ(storedMembers(8), (std::vector<int>{13, firstId}));

    // A failed write is said; the lists, the group and the table stay as they were.
    run("DROP TABLE GROUPMBR");
    commit();
    const auto unplottedBefore = values.unplottedItems();
    const auto said = shownTexts().size();
    // A failed write is not a refusal: the return is empty and the failure appears as a message. A
    // caller must therefore not read an empty return as proof that the taxon was stored.
    EXPECT_EQ(values.add({agglutinans}, 7), std::nullopt);
    EXPECT_GT(shownTexts().size(), said);
    EXPECT_EQ(values.unplottedItems(), unplottedBefore);
    EXPECT_EQ(values.members(7).size(), 2u);
    EXPECT_EQ(values.remove(values.members(8).front(), 8), std::nullopt);
    // Group 8 still has species 13 and the taxon added first, since a failed removal must not
    // shorten its list either.
    EXPECT_EQ(values.members(8).size(), 2u);
}

// Two offered groups of one name: each row shows and changes its own group's
// members, on screen and in the table.
TEST_P(TaxonNotebookDb, GroupsSharingANameAreToldApartByTheirIds)
{
    run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (20, 'Ostracods', 'OS1'), (21, 'Ostracods', 'OS2')");
    // Each group gets a different member, so the member list on screen shows which of the two
    // equal names was really followed.
    run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (20, 11), (21, 13)");
    std::vector<std::unique_ptr<TaxonPanel>> owned;
    std::vector<TaxonPanel*> panels;
    for (int group : {20, 21}) {
        owned.push_back(panel(1));
        owned.back()->setGrouping('G', 0);
        owned.back()->setGroupById(group);
        panels.push_back(owned.back().get());
    }
    std::vector<std::string> names, firstMembers, secondMembers, secondAfterAdd;
    setDialogDriver([&](zFormDialog& d) {
        auto* groups = static_cast<zComboBox*>(d.control(532));
        names = listRows(d, 532);
        // The rows are chosen by number, because a search by name would find the first "Ostracods"
        // both times.
        groups->selection(0);
        firstMembers = listRows(d, 533);
        groups->selection(1);
        secondMembers = listRows(d, 533);
        auto* list = static_cast<zListBox*>(d.control(529));
        list->setSelected(list->find("AF    Textularia agglutinans"), true);
        // The add is written at the press of the button, so the Escape that closes the form
        // afterwards takes nothing back.
        static_cast<zPushButton*>(d.control(530))->press();
        secondAfterAdd = listRows(d, 533);
        zSimulateKey(&d, VK_ESCAPE);
    });
    DunplottedTaxa dialog(nullptr);
    dialog.fillUnplottedTaxa(1, 'M', panels);
    dialog.run();
    EXPECT_EQ(names, (std::vector<std::string>{"Ostracods", "Ostracods"}));
    EXPECT_EQ(firstMembers, std::vector<std::string>{"PF    Globigerina bulloides"});
    EXPECT_EQ(secondMembers, std::vector<std::string>{"BF    Ammonia beccarii"});
    EXPECT_EQ(secondAfterAdd, (std::vector<std::string>{"BF    Ammonia beccarii", "AF    Textularia agglutinans"}));
    // Group 20 must be untouched: the taxon was added while the second row was chosen.
    EXPECT_EQ(storedMembers(20), std::vector<int>{11});
    EXPECT_EQ(storedMembers(21), (std::vector<int>{13, 17}));
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(shownTexts().empty()) << shownTexts().front();
}

// Group names that hold whatever a user can type (cut to the column's 30
// characters), two of them alike: each is offered as stored and shows and
// takes members by its own id.
TEST_P(TaxonNotebookDb, HostileGroupNamesAreOfferedAsStoredAndKeptApart)
{
    std::vector<std::string> names;
    for (const std::string& text : hostileTexts)
        names.push_back(limitCharacters(text, 30));
    // The first name is used a second time, so the last group shares its name with group 100 and
    // only the id tells them apart.
    names.push_back(names.front());
    std::vector<std::unique_ptr<TaxonPanel>> owned;
    std::vector<TaxonPanel*> panels;
    std::vector<std::pair<std::string, int>> expected;
    for (std::size_t n = 0; n < names.size(); ++n) {
        // The ids run from 100 in the order of the names, clear of the fixture's groups 7 and 8,
        // and the same sum finds each group again in the second loop.
        const int id = 100 + static_cast<int>(n);
        run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (" + std::to_string(id) + ", " + quoteText(names[n]) +
            ", 'G')");
        // Every other group holds Ammonia already.
        if (n % 2)
            run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (" + std::to_string(id) + ", 13)");
        owned.push_back(panel(1));
        owned.back()->setGrouping('G', 0);
        owned.back()->setGroupById(id);
        panels.push_back(owned.back().get());
        // What is expected is the form in which the database gives the name back, which need not
        // equal the text that was sent.
        expected.emplace_back(hostileReadForm(names[n]), id);
    }
    commit();
    UnplottedTaxaValues values;
    values.fill(1, 'M', panels);
    // Sorted by name and then by id, the order in which the groups are offered; the id decides
    // between the two equal names.
    std::sort(expected.begin(), expected.end());
    std::vector<std::pair<std::string, int>> offered;
    for (const auto& [id, name] : values.groups)
        offered.emplace_back(name, id);
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(values.groupNames().size(), names.size());

    const std::string agglutinans = "AF    Textularia agglutinans";
    for (std::size_t n = 0; n < names.size(); ++n) {
        const int id = 100 + static_cast<int>(n);
        SCOPED_TRACE(names[n]);
        EXPECT_EQ(values.members(id), n % 2 ? std::vector<std::string>{"BF    Ammonia beccarii"}
                                            : std::vector<std::string>{});
        // Added to this group alone, and taken out again.
        values.unplotted = {values.unplotted.back()};
        ASSERT_EQ(values.unplottedItems(), std::vector<std::string>{agglutinans});
        EXPECT_EQ(values.add({agglutinans}, id), std::nullopt);
        EXPECT_EQ(storedMembers(id), n % 2 ? (std::vector<int>{13, 17}) : std::vector<int>{17});
        // Counted over the whole table: one row means that no other group received the taxon as
        // well.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM GROUPMBR WHERE spec_id = 17", 1), std::vector<std::string>{"1"});
        EXPECT_EQ(values.remove(agglutinans, id), std::nullopt);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM GROUPMBR WHERE spec_id = 17", 1), std::vector<std::string>{"0"});
    }
    EXPECT_TRUE(shownTexts().empty()) << shownTexts().front();
}

// A refusal part-way through an add: the taxa added before it are stored
// and leave the unplotted list on screen; the refused one stays offered.
TEST_P(TaxonNotebookDb, UnplottedListShowsWhatARefusedAddLeft)
{
    // The Benthics panel filters out its member Textularia, which is thus
    // offered.
    run("INSERT INTO TXGROUP (grp_id, name, abr) VALUES (9, 'Reworked', 'RWK')");
    // Species 17 is a member of group 8 and also of group 9, which serves as the filter below. It
    // is therefore left out of the Benthics plot and offered as unplotted, although an add to
    // group 8 must be refused.
    run("INSERT INTO GROUPMBR (grp_id, spec_id) VALUES (8, 17), (9, 17)");
    auto planktonics = panel(1), benthics = panel(1, [](taxaProperties& p) { p.filterGroupId = 9; });
    planktonics->setGrouping('G', 0);
    planktonics->setGroupById(7);
    benthics->setGrouping('G', 0);
    benthics->setGroupById(8);
    std::vector<std::string> offered, left, members;
    int keptChosen = 0;
    setDialogDriver([&](zFormDialog& d) {
        offered = listRows(d, 529);
        auto* list = static_cast<zListBox*>(d.control(529));
        list->setSelected(list->find("PF    Neogloboquadrina pachyderma DEX"), true);
        list->setSelected(list->find("AF    Textularia agglutinans"), true);
        // No group is chosen when the dialog opens; the refusal keeps the choice.
        static_cast<zPushButton*>(d.control(530))->press();
        for (int row = 0; row < list->count(); ++row)
            keptChosen += list->isSelected(row) ? 1 : 0;
        auto* groups = static_cast<zComboBox*>(d.control(532));
        groups->selection(groups->find("Benthics"));
        // The chosen taxa are added in list order: Neogloboquadrina goes in, and Textularia is
        // then refused because group 8 already has it.
        static_cast<zPushButton*>(d.control(530))->press();
        left = listRows(d, 529);
        members = listRows(d, 533);
        zSimulateKey(&d, VK_ESCAPE);
    });
    DunplottedTaxa dialog(nullptr);
    dialog.fillUnplottedTaxa(1, 'M', {planktonics.get(), benthics.get()});
    dialog.run();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(keptChosen, 2);
    // One message for the missing group and one for the taxon that was already a member; the
    // successful add says nothing.
    ASSERT_EQ(shownTexts().size(), 2u);
    EXPECT_EQ(shownTexts().front(), "No group selected (see help for details)");
    EXPECT_EQ(shownTexts().back(), "Taxon is already member of selected group! (check filter group)");
    // Of the three rows offered only the first is gone, since the refused taxon was not taken from
    // the list.
    EXPECT_EQ(left, (std::vector<std::string>{offered[1], offered[2]}));
    EXPECT_EQ(left.back(), "AF    Textularia agglutinans");
    EXPECT_EQ(storedMembers(8), (std::vector<int>{13, 15, 17}));
    EXPECT_EQ(members.size(), 3u);
    // The refusal came after one taxon had been stored, so the dialog must still report a change.
    EXPECT_EQ(dialog.values.changed, 1);
}

// A panel of a group set shows the taxa of the set's groups: they are not
// offered, the others are.
TEST_P(TaxonNotebookDb, TaxaOfAGroupSetPanelAreNotOffered)
{
    auto bySet = panel(1);
    // Set 5 is "Ecology", with the groups 7 and 8. The set is loaded and handed over before the
    // panel's grouping is switched to it.
    auto set = std::make_unique<TxgroupList>(5, 0);
    set->loadSet(groupList);
    bySet->setGroupingSet(std::move(set));
    bySet->setGrouping('S', 1);
    UnplottedTaxaValues values;
    values.fill(1, 'M', {bySet.get()});
    // The same three taxa are left as with one panel for each of the two groups, since the set
    // covers the same members.
    EXPECT_EQ(ids(values.unplotted), (std::vector<int>{15, 16, 17}));
    std::vector<int> plotted;
    for (Taxon* t : bySet->plottedTaxa())
        plotted.push_back(t->id());
    std::sort(plotted.begin(), plotted.end());
    EXPECT_EQ(plotted, (std::vector<int>{11, 12, 13}));
}

// The filter group's pick with nothing chosen takes the filter off.
TEST_P(TaxonNotebookDb, AFilterGroupIsTakenOffByPickingNothing)
{
    auto edited = panel(1, [](taxaProperties& p) { p.filterGroupId = 7; });
    std::string shown;
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == 582) {
            // The pick is accepted with no row chosen, and here that is an answer in itself: the
            // filter id goes from 7 to 0.
            static_cast<zPushButton*>(d.control(481))->press();
            return;
        }
        auto& notebook = static_cast<DTabbedTaxon&>(d);
        shown = notebook.pages()[1]->control(id::filterGroup)->text();
        static_cast<zPushButton*>(notebook.pages()[1]->control(id::pickFilterGroup))->press();
        d.pressOk();
    });
    EXPECT_EQ(findPanelKind(PANEL_TAXON)->edit(nullptr, *edited).accepted, 1);
    // The page showed the filter's name before the pick, so the 0 is a change and not a filter
    // that failed to load.
    EXPECT_EQ(shown, "Planktonics");
    EXPECT_EQ(edited->properties().filterGroupId, 0);
}

TEST_P(TaxonNotebookDb, WellDisciplinePickAndItsTemplates)
{
    for (const zTemplateSpec& form : unplottedTaxaTemplateSpecs())
        EXPECT_EQ(checkTemplate(form), std::vector<std::string>{}) << form.resourceId;
    // Three panels but two rows: a and b share well and discipline and are listed once, while c
    // lies on well 3.
    auto a = panel(1), b = panel(1), c = panel(3);
    std::vector<TaxonPanel*> panels{a.get(), b.get(), c.get()};
    std::vector<std::string> rows;
    setDialogDriver([&](zFormDialog& d) {
        rows = listRows(d, 528);
        static_cast<zPushButton*>(d.control(481))->press();   // nothing chosen: refused
        // The refusal before this leaves the form open, so a row can still be chosen and accepted
        // in the same run.
        static_cast<zListBox*>(d.control(528))->selection(1);
        static_cast<zPushButton*>(d.control(481))->press();
    });
    DwellDis pick(nullptr, panels);
    ASSERT_EQ(pick.run(), 1);
    ASSERT_EQ(rows.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this checks how the row
    // begins and leaves the rest of it open.
    EXPECT_EQ(rows[0].rfind("Alpha 1 (A1 ) ", 0), 0u) << rows[0];
    EXPECT_EQ(pick.wellId, 3);
    EXPECT_EQ(pick.discipline, 'M');
    EXPECT_EQ(shownTexts().back(), "Please make a selection");
}

VX_DB_SUITE(TaxonNotebookDb);
