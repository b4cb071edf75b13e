// Taxon panels set up from the running program: the Panel menu's insert makes
// one panel per category and one per group of a set on the demo's range chart,
// the properties command changes one, the chart keeps them through a save and
// reopening, a metre, a feet and an elevation well each get a panel over
// their samples, and a taxon no panel shows goes into a plotted group.
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "chart/PanelList.h"
#include "db/SqlQuery.h"
#include "dialogs/DTabbedTaxon.h"
#include "dialogs/DunplottedTaxa.h"
#include "dialogs/PanelDialogs.h"
#include "dialogs/TaxonSetupValues.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/Taxon.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

namespace id = taxonSetupId;

// Each test follows one pattern: install a dialog driver, fire a menu command, clear the driver,
// then read the outcome from the global chartDocument. The driver runs while the command shows its
// dialog, so it has to be in place before the command is fired.
class TaxonSetupMenu : public DemoWindowTest {
protected:
    void SetUp() override
    {
        // Emptied before the base set-up, so that nothing done there starts from groups cached for
        // another database.
        forgetGroups();
        DemoWindowTest::SetUp();
        registerPanelDialogs();
    }
    void TearDown() override
    {
        // Cleared again here because a failed ASSERT leaves a test before its own reset, and the
        // driver may hold references to locals of that test.
        setDialogDriver(nullptr);
        DemoWindowTest::TearDown();
        forgetGroups();
    }
    // The groups an earlier test's database held are not this one's.
    static void forgetGroups()
    {
        // pop hands out an untyped pointer and gives null once the list is empty, which ends the
        // loop. The cast back to Txgroup is needed for its destructor to run.
        while (void* g = groupList.pop())
            delete static_cast<Txgroup*>(g);
    }

    static std::vector<TaxonPanel*> taxonPanels()
    {
        // The pointers are borrowed from the document and keep its panel order. Across a reload
        // the tests compare codes, titles and depths instead of these pointers.
        std::vector<TaxonPanel*> out;
        for (PanelBase* p : chartDocument->panels())
            if (auto* t = dynamic_cast<TaxonPanel*>(p))
                out.push_back(t);
        return out;
    }

    // Code (or group id) and title of each category (group) panel, in
    // display order.
    static std::vector<std::pair<std::string, std::string>> categoryPanels()
    {
        std::vector<std::pair<std::string, std::string>> out;
        // A panel grouped by category but without a category code is left out, so every pair
        // returned has a code to compare.
        for (TaxonPanel* t : taxonPanels())
            if (t->properties().grouping == 'C' && !t->getCategory().empty())
                out.emplace_back(t->getCategory(), t->title);
        return out;
    }
    static std::vector<std::pair<int, std::string>> groupPanels()
    {
        std::vector<std::pair<int, std::string>> out;
        // The group is tested for null before its id and name are read, so a group panel without a
        // group is skipped.
        for (TaxonPanel* t : taxonPanels())
            if (t->properties().grouping == 'G' && t->getGroup())
                out.emplace_back(t->getGroup()->id(), t->title);
        return out;
    }
    // The taxon panels the last command added.
    std::vector<TaxonPanel*> added(const std::vector<TaxonPanel*>& before)
    {
        // New panels are told apart by pointer, so the snapshot must come from the same loaded
        // chart. The result keeps display order, which lets a caller match it index by index with
        // a list of codes.
        std::vector<TaxonPanel*> out;
        for (TaxonPanel* t : taxonPanels())
            if (std::find(before.begin(), before.end(), t) == before.end())
                out.push_back(t);
        return out;
    }

    // The insert command with the notebook driven to micropalaeontology and
    // the grouping button (with its name row).
    void insertThroughTheMenu(int groupingButton, const std::string& name = {})
    {
        // Button and name are captured by value. An ASSERT in here leaves just the lambda, so on a
        // wrong dialog OK is not pressed.
        setDialogDriver([=](zFormDialog& d) {
            auto* notebook = dynamic_cast<DTabbedTaxon*>(&d);
            ASSERT_NE(notebook, nullptr) << d.resourceId();
            zSimulateClick(notebook->pages()[0]->control(id::micro));
            zWindow* grouping = notebook->pages()[1];
            // The grouping is clicked before the name is searched, because find looks in the combo
            // box as it stands after that click.
            zSimulateClick(grouping->control(groupingButton));
            // Without a name the row is left as the dialog filled it, which is how the insert of
            // all categories uses this helper.
            if (!name.empty()) {
                auto* box = static_cast<zComboBox*>(grouping->control(id::name));
                box->selection(box->find(name));
            }
            d.pressOk();
        });
        // A failure here returns from this helper, not from the calling test, which goes on and
        // then fails its own count of new panels.
        ASSERT_TRUE(main->menu()->isEnabled(IDM_INSERT_BIOSTRATIGRAPHY));
        main->menu()->command(IDM_INSERT_BIOSTRATIGRAPHY);
        setDialogDriver(nullptr);
    }

    // Columns stand left to right in display order without overlapping.
    static void expectLaidOut()
    {
        // Starting at 1 lets a chart with no panel or a single one pass. The 0.01 absorbs float
        // rounding: after a panel at 10 with width 25, a neighbour at 34.995 is accepted and one
        // at 34.9 is not.
        const std::vector<PanelBase*> all = chartDocument->panels();
        for (std::size_t i = 1; i < all.size(); ++i)
            EXPECT_GE(all[i]->x + 0.01f, all[i - 1]->x + all[i - 1]->getWidth()) << all[i]->title;
    }
};

} // namespace

// One chart is carried through four steps that build on each other: insert by category, insert by
// group set, edit the first category panel, save and reload. The snapshots taken between the steps
// separate the panels of one insert from those of the next.
TEST_P(TaxonSetupMenu, CategoryAndGroupSetPanelsComeFromThePanelMenuAndStayThroughASave)
{
    ASSERT_EQ(main->loadChart(chartNamed("Demo range chart")), 1);
    const int wellId = CH_WELL;
    ASSERT_GT(wellId, 0);
    const std::vector<TaxonPanel*> before = taxonPanels();

    // One panel per category of the well's micropalaeontology, in code order,
    // named after it.
    insertThroughTheMenu(id::allCategories);
    const std::vector<std::string> codes = collectWellCategories(wellId, 'M');
    // At least two categories are required, since with one a single panel for everything would
    // pass as a panel per category.
    ASSERT_GE(codes.size(), 2u);
    const std::vector<TaxonPanel*> byCategory = added(before);
    // This has to be an ASSERT: the loop below indexes byCategory with positions taken from codes.
    ASSERT_EQ(byCategory.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(byCategory[i]->getCategory(), codes[i]);
        EXPECT_EQ(byCategory[i]->title, getCategoryName(codes[i]));
        EXPECT_EQ(byCategory[i]->getDiscipline(), 'M');
        EXPECT_GT(byCategory[i]->sampleCount(), 0) << codes[i];
    }

    // One panel per group of the set, each showing its group.
    const std::vector<TaxonPanel*> withCategories = taxonPanels();
    insertThroughTheMenu(id::perGroupOfSet, "Micropalaeontology standard");
    const std::vector<TaxonPanel*> byGroup = added(withCategories);
    // Collecting the ids in a set makes the comparison below independent of the order in which the
    // group panels stand.
    std::set<int> groupIds;
    for (TaxonPanel* t : byGroup) {
        ASSERT_NE(t->getGroup(), nullptr) << t->title;
        groupIds.insert(t->getGroup()->id());
        EXPECT_EQ(t->title, t->getGroup()->name());
        EXPECT_FALSE(t->plottedTaxa().empty()) << t->title;
    }
    EXPECT_EQ(groupIds, (std::set<int>{1, 2, 3, 4, 5}));
    // This runs over the chart's original panels as well as the inserted ones, so neither insert
    // may have moved a panel to another well.
    for (TaxonPanel* t : taxonPanels())
        EXPECT_EQ(t->getWell(), wellId) << t->title;
    expectLaidOut();
    // Painting exercises the drawing of the new panels even when no image is kept.
    main->canvas()->invalidate();
    main->canvas()->paintNow();
    // The variable names a folder. When it is unset getenv gives null and nothing is written.
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        paintedChart()->save(std::string(keep) + "/taxon-setup-menu.png");

    // Its properties: the notebook shows the panel's own category line; a new
    // plotted name becomes the title.
    TaxonPanel* edited = byCategory.front();
    // The properties command works on the selection, so every other panel is deselected in the
    // same pass and the edited one is left as its sole target.
    for (PanelBase* p : chartDocument->panels())
        p->selected = p == edited;
    std::string shownLine;
    setDialogDriver([&](zFormDialog& d) {
        // The cast to a reference throws if another dialog turns up. shownLine is captured by
        // reference because it is checked after the dialog has closed.
        auto& notebook = dynamic_cast<DTabbedTaxon&>(d);
        auto* box = static_cast<zComboBox*>(notebook.pages()[1]->control(id::name));
        // A negative selection means no line is chosen. It becomes an empty text, so the
        // comparison below fails cleanly instead of asking for a line at -1.
        shownLine = box->selection() >= 0 ? box->textAt(box->selection()) : std::string();
        notebook.pages()[1]->control(id::plottedName)->setText("Renamed category");
        d.pressOk();
    });
    main->menu()->command(IDM_PANEL_PROPERTIES);
    setDialogDriver(nullptr);
    // The line starts with the category code and a space, so a line "AB Some name" is cut to "AB".
    // Without a space the whole line is compared.
    EXPECT_EQ(shownLine.substr(0, shownLine.find(' ')), codes.front());
    EXPECT_EQ(edited->title, "Renamed category");
    // The plotted name changes the title alone; the panel must still be tied to its category.
    EXPECT_EQ(edited->getCategory(), codes.front());

    // Saved and opened again, the chart holds them all.
    const auto categories = categoryPanels();
    const auto groups = groupPanels();
    // The total also covers the chart's original taxon panels, which the two lists above may leave
    // out because of their grouping.
    const std::size_t count = taxonPanels().size();
    EXPECT_EQ(count, before.size() + codes.size() + byGroup.size());
    // The last message box text explains a failed save. The check for an empty list is needed
    // because back() on an empty vector is undefined.
    ASSERT_TRUE(main->saveChart()) << (boxes->texts().empty() ? "" : boxes->texts().back());
    ASSERT_EQ(main->loadChart(chartDocument->chartId()), 1);
    EXPECT_EQ(categoryPanels(), categories);
    EXPECT_EQ(groupPanels(), groups);
    EXPECT_EQ(taxonPanels().size(), count);
}

// The chart is reduced to a single group panel so that some taxa are left unplotted. One of them
// is then added to that group through the dialog, and the result is checked in the modified flag,
// in the panel and in the database.
TEST_P(TaxonSetupMenu, AnUnplottedTaxonJoinsAPlottedGroupAndItsPanelShowsIt)
{
    ASSERT_EQ(main->loadChart(chartNamed("Demo range chart")), 1);
    const int wellId = CH_WELL;
    // The chart's own taxon panels show every taxon of the well: they go.
    for (PanelBase* p : chartDocument->panels()) {
        // The flag is written for each panel, so any earlier selection is dropped too. One Yes is
        // queued per taxon panel for the questions of the delete command.
        p->selected = p->typeCode == PANEL_TAXON;
        if (p->selected)
            boxes->answer(IDYES);
    }
    main->menu()->command(IDM_DELETE_PANELS);
    ASSERT_TRUE(taxonPanels().empty());
    // One group panel: the taxa of the other groups are offered.
    std::string firstGroup;
    // The name is read from the database, so the test depends on the group's id and not on its
    // wording. Columns count from 1.
    forEachRow("SELECT name FROM TXGROUP WHERE grp_id = 1", [&](const SqlQuery& q) { firstGroup = q.text(1); });
    insertThroughTheMenu(id::byGroup, firstGroup);
    ASSERT_EQ(taxonPanels().size(), 1u);
    ASSERT_TRUE(main->menu()->isEnabled(IDM_UNPLOTTED_TAXA));

    std::string added, group;
    int groupId = 0;
    // The driver is called for each dialog the command opens: first the choice of well and
    // discipline, which is answered and left by return, then the dialog of unplotted taxa.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == 585) {
            auto& pick = dynamic_cast<DwellDis&>(d);
            // The list box has its rows in the order of values.pairs, so the distance from the
            // beginning is the row to select: the third pair is row 2.
            const auto at = std::find(pick.values.pairs.begin(), pick.values.pairs.end(), std::make_pair(wellId, 'M'));
            ASSERT_NE(at, pick.values.pairs.end());
            static_cast<zListBox*>(d.control(528))->selection(int(at - pick.values.pairs.begin()));
            static_cast<zPushButton*>(d.control(481))->press();
            return;
        }
        auto& dialog = dynamic_cast<DunplottedTaxa&>(d);
        ASSERT_FALSE(dialog.values.unplotted.empty());
        ASSERT_FALSE(dialog.values.groups.empty());
        // The texts and the id are copied to locals because the checks run after the dialog has
        // closed.
        added = taxonItemText(*dialog.values.unplotted.front());
        groupId = dialog.values.groups.front().first;
        group = dialog.values.groups.front().second;
        auto* list = static_cast<zListBox*>(d.control(529));
        // The row is searched by its text, so the test does not assume that the list box has the
        // same order as values.unplotted.
        list->setSelected(list->find(added), true);
        auto* groups = static_cast<zComboBox*>(d.control(532));
        groups->selection(groups->find(group));
        // This button carries out the move at once. Escape afterwards just closes the dialog, and
        // the new membership must survive it.
        static_cast<zPushButton*>(d.control(530))->press();
        zSimulateKey(&d, VK_ESCAPE);
    });
    // The flag is reset after the delete and the insert, so that the 1 expected below can come
    // from the unplotted taxa command alone.
    chartDocument->setModified(0);
    main->menu()->command(IDM_UNPLOTTED_TAXA);
    setDialogDriver(nullptr);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(chartDocument->isModified(), 1) << "the group's panel shows another taxon";

    // Stored, and the group's panel now plots it.
    TaxonPanel* shown = nullptr;
    for (TaxonPanel* t : taxonPanels())
        if (t->properties().grouping == 'G' && t->getGroup() && t->getGroup()->id() == groupId)
            shown = t;
    ASSERT_NE(shown, nullptr) << group;
    std::vector<std::string> plotted;
    for (Taxon* t : shown->plottedTaxa())
        plotted.push_back(taxonItemText(*t));
    EXPECT_NE(std::find(plotted.begin(), plotted.end(), added), plotted.end()) << added;
    int stored = 0;
    // The join counts members that have a row in SPECIES. That number must equal the count of the
    // group in memory, which shows that the two were updated together.
    forEachRow("SELECT COUNT(*) FROM GROUPMBR m, SPECIES s WHERE m.grp_id = " + std::to_string(groupId) +
                   " AND m.spec_id = s.spec_id",
               [&](const SqlQuery& q) { stored = q.integer(1); });
    EXPECT_EQ(stored, shown->getGroup()->memberCount());
}

// Unplotted taxa opened on a chart as opened and closed without a change
// leaves every panel where it stood and the chart unmodified: Exit asks
// nothing.
TEST_P(TaxonSetupMenu, UnplottedTaxaClosedUnchangedLeavesTheChartUnmodified)
{
    // The defaulted comparison is exact on all four floats: a panel that shifts by the smallest
    // rounding step counts as moved.
    struct Place {
        float x, y, width, height;
        bool operator==(const Place&) const = default;
    };
    auto places = [] {
        std::vector<Place> out;
        for (PanelBase* p : chartDocument->panels())
            out.push_back({p->x, p->y, p->getWidth(), p->height});
        return out;
    };
    // Charts without a taxon panel are skipped below, so this counts the charts really tried. The
    // final check for at least two keeps the test from passing on skips.
    int shown = 0;
    for (const char* chart : {"Demo correlation", "Demo wells in full", "Demo range chart", "Demo striplog"}) {
        SCOPED_TRACE(chart);
        openChart(chart);
        ASSERT_EQ(main->text(), std::string("Vantorix Welldeck - ") + chart);
        ASSERT_EQ(chartDocument->isModified(), 0);
        if (taxonPanels().empty())
            continue;
        const std::vector<Place> before = places();
        const float width = chartWidth, height = chartHeight;
        int runs = 0;
        setDialogDriver([&](zFormDialog& d) {
            // Counting the dialogs proves that the command opened something. It is 1 when the taxa
            // dialog comes at once and 2 when the choice of well comes first.
            ++runs;
            if (d.resourceId() == 585) {
                static_cast<zListBox*>(d.control(528))->selection(0);
                static_cast<zPushButton*>(d.control(481))->press();
                return;
            }
            ASSERT_NE(dynamic_cast<DunplottedTaxa*>(&d), nullptr);
            zSimulateKey(&d, VK_ESCAPE);
        });
        // Messages from opening the chart are dropped, so the empty list expected below speaks for
        // this command alone.
        boxes->clear();
        main->menu()->command(IDM_UNPLOTTED_TAXA);
        setDialogDriver(nullptr);
        ASSERT_GE(runs, 1);
        ++shown;
        EXPECT_TRUE(boxes->shown().empty());
        EXPECT_TRUE(places() == before);
        EXPECT_EQ(chartWidth, width);
        EXPECT_EQ(chartHeight, height);
        EXPECT_EQ(chartDocument->isModified(), 0);
    }
    EXPECT_GE(shown, 2);
    boxes->clear();
    EXPECT_EQ(main->kill(), 0);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // box, so index 0 exists.
    EXPECT_TRUE(boxes->shown().empty()) << boxes->shown()[0].text;
}

// A metre, a feet and an elevation well each get a panel over their samples'
// range from the well button, drawn, and kept through a save.
TEST_P(TaxonSetupMenu, EveryKindOfWellGetsAPanelOverItsSamples)
{
    ASSERT_EQ(main->loadChart(chartNamed("Demo range chart")), 1);
    // Holds what each panel had when it was made, as values, for the comparison after the reload.
    struct Made {
        int well;
        float top, base;
    };
    std::vector<Made> made;
    for (const char* name : {"Fixture Deviated-1", "Fixture Vertical-1", "Fixture Section-1"}) {
        // Both stay 0 if the query finds no row, and the ASSERT after it then stops the test with
        // the well's name.
        int wellId = 0;
        char type = 0;
        forEachRow(std::string("SELECT v.well_id, w.type FROM WELL_IDENT v, WELLS w WHERE v.well_code = w.well_code "
                               "AND w.well_name = '") + name + "'",
                   [&](const SqlQuery& q) {
                       wellId = q.integer(1);
                       type = q.character(2);
                   });
        ASSERT_GT(wellId, 0) << name;
        // Replaces the well search with a fixed answer; returning true reports that a well was
        // chosen. It is removed after the command so that the next round can set its own well.
        setWellSearchRunner([wellId](zWindow*, int* chosen) {
            *chosen = wellId;
            return true;
        });
        boxes->answer(IDYES);
        std::string top, base;
        const std::vector<TaxonPanel*> before = taxonPanels();
        setDialogDriver([&](zFormDialog& d) {
            auto& notebook = dynamic_cast<DTabbedTaxon&>(d);
            zWindow* data = notebook.pages()[0];
            // Choosing the well fills the depth fields, so it must come before top and base are
            // read.
            static_cast<zPushButton*>(data->control(id::chooseWell))->press();
            top = data->control(id::top)->text();
            base = data->control(id::base)->text();
            zSimulateClick(data->control(id::micro));
            // Grouping by discipline gives one panel for the whole discipline, hence the single
            // new panel expected below.
            zSimulateClick(notebook.pages()[1]->control(id::byDiscipline));
            d.pressOk();
        });
        main->menu()->command(IDM_INSERT_BIOSTRATIGRAPHY);
        setDialogDriver(nullptr);
        setWellSearchRunner(nullptr);
        const std::vector<TaxonPanel*> fresh = added(before);
        ASSERT_EQ(fresh.size(), 1u) << name;
        TaxonPanel* panel = fresh.front();
        // An elevation well's panel holds its elevations negated.
        const float sign = type == 'O' ? -1.0f : 1.0f;
        EXPECT_EQ(panel->getWell(), wellId);
        // Negating keeps depths growing downwards: elevations of 50 at the top and -200 at the
        // base become -50 and 200, so top stays below base in value. The tolerance allows for
        // field texts rounded to two decimals.
        EXPECT_NEAR(panel->topDepth, sign * std::stof(top), 0.005f) << name << " " << top;
        EXPECT_NEAR(panel->baseDepth, sign * std::stof(base), 0.005f) << name << " " << base;
        EXPECT_LT(panel->topDepth, panel->baseDepth) << name;
        EXPECT_GT(panel->sampleCount(), 0) << name << " " << top << " " << base << " " << panel->topDepth << " " << panel->baseDepth;
        EXPECT_FALSE(panel->plottedTaxa().empty()) << name;
        made.push_back({wellId, panel->topDepth, panel->baseDepth});
    }
    main->canvas()->invalidate();
    main->canvas()->paintNow();
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        paintedChart()->save(std::string(keep) + "/taxon-every-well.png");

    ASSERT_TRUE(main->saveChart()) << (boxes->texts().empty() ? "" : boxes->texts().back());
    ASSERT_EQ(main->loadChart(chartDocument->chartId()), 1);
    for (const Made& m : made) {
        // A match needs the well and both depths, because the well alone would also accept another
        // panel on the same well.
        bool found = false;
        for (TaxonPanel* t : taxonPanels())
            if (t->getWell() == m.well && std::fabs(t->topDepth - m.top) < 0.01f &&
                std::fabs(t->baseDepth - m.base) < 0.01f)
                found = true;
        EXPECT_TRUE(found) << m.well;
    }
}

// TEST_P bodies run only when their suite is instantiated with parameters, which this line does.
VX_DB_SUITE(TaxonSetupMenu);
