/*
 * Runs a five-page notebook over five value objects: the controls are bound to those objects, and
 * the handlers change the objects and then redraw the pages from them. A typical handler stores
 * the pages, updates one value, lets the value object work out what follows from it, and calls
 * showPages. On OK the choices are checked, then written into the edited panel or into new ones
 * that go straight into the chart, and the properties of the last panel become the stored defaults
 * for the next.
 */
#include "dialogs/DTabbedTaxon.h"

#include "chart/CategoryColours.h"
#include "chart/PanelList.h"
#include "chart/ChartScales.h"
#include "chart/panelDefaults.h"
#include "dialogs/DAnalystPick.h"
#include "dialogs/DTaxonPicks.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMessage.h"

#include <memory>

namespace id = taxonSetupId;

namespace {

constexpr int helpTopic = 830;

void tell(zWindow* owner, const std::string& text, const std::string& title)
{
    zMessage(owner, text, title, MB_OK | MB_ICONINFORMATION);
}

void enableIf(zWindow& page, std::initializer_list<int> ids, bool on)
{
    for (int control : ids)
        if (zControl* c = page.control(control))
            c->enable(on);
}

} // namespace

// The stored defaults are loaded first because style, options and taxa start from that record, and
// data gets its defaults before grouping, which needs its discipline letter. The pages come after
// the values, since the binding tables point into them.
DTabbedTaxon::DTabbedTaxon(zWindow* parent) : zNotebookDialog(parent, "Taxon Distribution Panel")
{
    panelDefaults.loadTaxonDefaults();
    const taxaProperties& record = *panelDefaults.taxon;
    data.defaults();
    grouping.defaults(data.disciplineLetter());
    style.defaults(record);
    options.load(record, record.sortOrder);
    taxa.load(record);
    const int templates[] = {id::dataPage, id::groupingPage, id::stylePage, id::optionsPage, id::taxaPage};
    const std::vector<zBinding> tables[] = {data.bindings(), grouping.bindings(), style.bindings(),
                                            options.bindings(), taxa.bindings()};
    // Index i ties a template, its bindings, its page and its bound controls together; the rest of
    // the class addresses them by number: 0 Data, 1 Grouping, 2 Style, 3 Options, 4 Taxa.
    for (int i = 0; i < 5; ++i) {
        pages_[i] = new zDialogPage(this, templates[i]);
        controls_[i] = zBoundControls(pages_[i], tables[i]);
    }
    if (auto* scales = dynamic_cast<zComboBox*>(pages_[0]->control(id::scale)))
        fillScaleCombo(*scales);
    bindNotifications();
    bindPickButtons();
    showPages();
    centreOnParent();
}

void DTabbedTaxon::showNames()
{
    auto* box = dynamic_cast<zComboBox*>(pages_[1]->control(id::name));
    if (!box)
        return;
    box->clear();
    int chosen = -1;
    for (const std::string& row : grouping.names) {
        const int at = box->add(row);
        if (row == grouping.nameText)
            chosen = at;
    }
    box->selection(chosen);
    // A name without its row (a category no longer listed) is still shown,
    // so that storing the page keeps it.
    if (chosen < 0 && !grouping.nameText.empty())
        box->setText(grouping.nameText);
}

void DTabbedTaxon::showPages()
{
    if (showing_)
        return;
    // While this flag is up, the name box's handler and a nested showPages return at once, so
    // half-filled pages are not stored over the values being shown.
    showing_ = true;
    refreshPages();
    showNames();
    enableIf(*pages_[0], {id::pickAnalysts}, data.analystButtonEnabled);
    enableIf(*pages_[1], {id::plottedName}, grouping.plottedNameEnabled);
    enableIf(*pages_[1], {id::pickColour}, grouping.colourButtonEnabled);
    if (zControl* c = pages_[1]->control(id::colour))
        c->setBackgroundColor(grouping.colour);
    zWindow& s = *pages_[2];
    enableIf(s, {id::absolute, id::withinPanel, id::ofGroupSet, id::ofDiscipline}, style.calculationEnabled);
    enableIf(s, {id::minusCategory}, style.minusCategoryEnabled);
    enableIf(s, {id::groupSetName}, style.groupSetEnabled);
    enableIf(s, {id::pickMinusCategory}, style.minusButtonEnabled);
    enableIf(s, {id::pickGroupSet}, style.groupSetButtonEnabled);
    enableIf(s, {id::semiQuantitative, id::numbersOnly, id::presence, id::stratRange}, style.countTypesEnabled);
    showing_ = false;
}

// Every handler that shows the pages again first takes over what each page
// shows: showing them rewrites all five, and an edit not taken over is lost.
void DTabbedTaxon::bindNotifications()
{
    // The pages are stored before the button is assigned, so the assignment has the last word;
    // disciplineChanged then gets the new letter, because data.discipline is already set.
    notifyRadioClicks(controls_[0], {id::micro, id::nanno, id::palyno, id::macro}, [this](int button) {
        storePages();
        data.discipline = button;
        grouping.disciplineChanged(data.disciplineLetter());
        showPages();
    });
    // This one rewrites no page and enables a single button, so it can do without storing the
    // pages first.
    notifyRadioClicks(controls_[0], {id::allAnalysts, id::selectedAnalysts}, [this](int button) {
        data.analysts = button;
        data.analystChoiceChanged();
        enableIf(*pages_[0], {id::pickAnalysts}, data.analystButtonEnabled);
    });
    if (auto* b = dynamic_cast<zPushButton*>(pages_[0]->control(id::chooseWell)))
        b->setHandler([this] { return chooseWellAndRefresh(*pages_[0], data); });
    notifyRadioClicks(controls_[1],
                      {id::byDiscipline, id::byGroup, id::byCategory, id::bySet, id::allCategories,
                       id::perGroupOfSet},
                      [this](int button) {
                          storePages();
                          grouping.groupingChanged(button, data.disciplineLetter());
                          showPages();
                      });
    if (auto* box = dynamic_cast<zComboBox*>(pages_[1]->control(id::name)))
        box->setNotifySelChange([this, box] {
            if (showing_)
                return 0;
            storePages();
            const int row = box->selection();
            if (row >= 0)
                grouping.nameSelected(box->textAt(row));
            showPages();
            return 0;
        });
    notifyRadioClicks(controls_[2], {id::individual, id::panelTotal, id::diversity}, [this](int button) {
        storePages();
        style.plotAs = button;
        style.plotAsChanged();
        showPages();
    });
    notifyRadioClicks(controls_[2], {id::absolute, id::withinPanel, id::ofGroupSet, id::ofDiscipline},
                      [this](int button) {
                          storePages();
                          style.calculation = button;
                          style.calculationChanged();
                          showPages();
                      });
    // Each id from thick to coiling gets the plot-type handler except 417, which lies inside that
    // range and is left out.
    std::vector<int> plotTypes;
    for (int b = id::thick; b <= id::coiling; ++b)
        if (b != 417)
            plotTypes.push_back(b);
    notifyRadioClicks(controls_[2], plotTypes, [this](int button) {
        storePages();
        style.plotType = button;
        style.plotTypeChanged();
        showPages();
    });
}

// The pick is captured by value, because the handler runs long after the caller's argument has
// gone. Pages are stored before the pick so that it starts from what is on screen and the
// showPages after it loses no edit.
void DTabbedTaxon::onButton(zWindow* page, int button, std::function<bool()> pick)
{
    if (auto* b = dynamic_cast<zPushButton*>(page->control(button)))
        b->setHandler([this, pick] {
            storePages();
            // A cancelled pick leaves the page as it was.
            if (pick())
                showPages();
            return 0;
        });
}

void DTabbedTaxon::bindPickButtons()
{
    onButton(pages_[1], id::pickColour, [this] {
        zColorSelForm form(pages_[1], grouping.colour);
        if (!form.isOk())
            return false;
        grouping.colour = form.color();
        grouping.colourKind = 0;
        return true;
    });
    onButton(pages_[1], id::pickColourGroupSet, [this] { return pickColourGroupSet(this, grouping.colourGroupSet); });
    onButton(pages_[1], id::pickFilterGroup, [this] { return pickGroup(this, 1, grouping.filterGroup); });
    onButton(pages_[0], id::pickAnalysts, [this] {
        if (data.wellId == 0) {
            tell(this, "No well selected", "Vantorix");
            return false;
        }
        Danalysts pick(this);
        {
            zWaitCursor wait;
            pick.selection = panelDefaults.taxon->analysts;
            pick.fillForWellDiscipline(data.wellId, data.disciplineLetter());
        }
        if (!pick.run())
            return false;
        // The default record's list is the working selection until OK.
        panelDefaults.taxon->analysts = pick.selection;
        return true;
    });
    onButton(pages_[2], id::pickGroupSet, [this] {
        // The answer of pickGroup is dropped: a cancelled pick leaves groupSetName as it was, but
        // the handler still returns true because the calculation has changed and the pages must
        // show it.
        pickGroup(this, 3, style.groupSetName);
        // Picked or not, the calculation becomes "% of group set".
        style.calculation = id::ofGroupSet;
        style.calculationChanged();
        return true;
    });
    onButton(pages_[2], id::pickMinusCategory, [this] { return pickGroup(this, 2, style.minusCategory); });
    onButton(pages_[4], id::pickHighlightGroup, [this] { return pickGroup(this, 1, taxa.highlightGroup); });
}

void DTabbedTaxon::loadFromPanel(TaxonPanel& panel)
{
    // From here on ok() writes to this panel instead of making new ones, so the panel has to
    // outlive the notebook's run.
    editing_ = 1;
    panel_ = &panel;
    data.loadFromPanel(panel);
    grouping.loadFromPanel(panel);
    style.loadFromPanel(panel);
    options.load(panel.properties(), panel.getSortOrder());
    taxa.load(panel.properties());
    showPages();
}

void DTabbedTaxon::saveToPanel(TaxonPanel& panel)
{
    style.saveToPanel(panel);
    options.saveToPanel(panel);
    taxa.saveToPanel(panel);
    data.saveToPanel(panel);
    grouping.saveToPanel(panel);
}

void DTabbedTaxon::onHelp()
{
    showPanelDialogHelp(helpTopic);
}

TaxonPanel* DTabbedTaxon::newPanel()
{
    auto* panel = new TaxonPanel(CH_TMARGIN);
    panel_ = panel;
    return panel;
}

// A panel is listed in created even when there is no chart to put it in. With a chart, its number
// is taken from the insert index before the insertion, and the chart is renumbered once the panel
// has gone in; a refused insertion skips that.
void DTabbedTaxon::place(TaxonPanel* panel)
{
    created.push_back(panel);
    if (!chartDocument)
        return;
    panel->panelNumber = chartDocument->insertIndex();
    if (chartDocument->insertPanel(panel))
        chartDocument->renumber();
}

// One of three cases applies: a panel for each category found in the well, a panel for each group
// of the chosen set, or a single panel. With no category or an empty set the loops make nothing
// and panel_ stays null, which ok() reports as no panels created.
void DTabbedTaxon::makeNewPanels()
{
    panel_ = nullptr;
    if (grouping.isAllCategories()) {
        for (const std::string& code : collectWellCategories(data.wellId, data.disciplineLetter())) {
            TaxonPanel* panel = newPanel();
            saveToPanel(*panel);
            // These follow saveToPanel, which writes the same page values into each panel; set
            // earlier, they could be overwritten by those of the Grouping page.
            panel->setCategory(code.c_str());
            panel->setName(getCategoryName(code));
            panel->properties().colour = getCategoryColour(code);
            place(panel);
        }
        return;
    }
    if (const int setId = grouping.multiPanelGroupSetId()) {
        TxgroupList set(setId, 0);
        set.loadSet(groupList);
        for (Txgroup* group : set.groups()) {
            TaxonPanel* panel = newPanel();
            saveToPanel(*panel);
            panel->setGroup(group);
            panel->setName(group->name());
            panel->properties().colour = zColor(group->red(), group->green(), group->blue());
            place(panel);
        }
        return;
    }
    TaxonPanel* panel = newPanel();
    place(panel);
    saveToPanel(*panel);
}

// The checks run before anything in the chart is changed: a refusal tells the reason and returns 0
// with the notebook still open. After that the result's range, scale and well are filled in and
// the panels written.
int DTabbedTaxon::ok()
{
    if (!storePages()) {
        endDialog(false);
        return 0;
    }
    if (auto refusal = taxonSetupRefusal(data, grouping, style)) {
        tell(this, refusal->message, refusal->title);
        return 0;
    }
    result = PanelDialogResult{};
    result.accepted = 1;
    result.chartRange = 1;
    taxonChartRange(data, result.top, result.base, result.scale);
    result.wellId = data.wellId;
    {
        zWaitCursor wait;
        if (!editing_) {
            makeNewPanels();
        } else if (grouping.isAllCategories()) {
            tell(this, "You cannot edit a single panel to multiple category panels", "Vantorix");
            return 1;
        } else if (grouping.multiPanelGroupSetId() != 0) {
            tell(this, "You cannot edit a single panel to multiple group panels", "Vantorix");
            return 1;
        } else {
            saveToPanel(*panel_);
        }
    }
    // This is the edited panel or the last one made, so after a run that made several panels the
    // defaults take over the colour of the last category or group too.
    if (panel_) {
        *panelDefaults.taxon = panel_->properties();
        panelDefaults.saveTaxonDefaults();
    } else {
        tell(this, "No panels created. check selection criteria", "Vantorix");
    }
    if (chartDocument)
        chartDocument->chartChanged(ChartChange::Layout);
    return 1;
}

std::vector<zTemplateSpec> taxonSetupTemplateSpecs()
{
    TaxonDataValues d;
    TaxonGroupingValues g;
    TaxonStyleValues s;
    TaxonOptionsValues o;
    TaxonTaxaValues t;
    return {templateSpec(id::dataPage, d.bindings()), templateSpec(id::groupingPage, g.bindings()),
            templateSpec(id::stylePage, s.bindings()), templateSpec(id::optionsPage, o.bindings()),
            templateSpec(id::taxaPage, t.bindings())};
}

PanelDialogResult editTaxonPanel(zWindow* parent, PanelBase& panel)
{
    // Lists read in part are not offered: the dialog is refused.
    RefusedOnFailure lists;
    // The failure watcher above has to exist before the notebook, whose constructor already loads
    // its values; a failure there or in loadFromPanel gives the empty result, and the dialog is
    // not run.
    DTabbedTaxon notebook(parent);
    // The cast is unchecked: the caller must pass a TaxonPanel.
    notebook.loadFromPanel(static_cast<TaxonPanel&>(panel));
    if (lists.failed() || !notebook.run())
        return {};
    return notebook.result;
}

// The null return does not tell whether panels were made. The caller has to look at result, which
// is written after an accepted run and otherwise left as it came in.
PanelBase* insertTaxonPanels(zWindow* parent, PanelDialogResult& result)
{
    RefusedOnFailure lists;
    DTabbedTaxon notebook(parent);
    if (!lists.failed() && notebook.run())
        result = notebook.result;
    // The notebook has put its panels in the chart itself.
    return nullptr;
}
