// The commands that change the panels of the open chart: insert a panel of a
// kind after the selection, open the selected panel's properties, delete the
// selected panels, move them left or right, refresh one, and the view and
// mode switches of the panel menu.
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/HitRectangles.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "dialogs/DunplottedTaxa.h"
#include "dialogs/DPlotWellBlock.h"
#include "model/ChartSettings.h"
#include "model/ClinePoint.h"
#include "model/Well.h"
#include "model/Txgroup.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <memory>

namespace {

// Unlinks the panel from the chart document; the caller owns it then.
std::unique_ptr<PanelBase> takePanel(PanelBase* panel)
{
    chartDocument->rewind();
    while (PanelBase* p = chartDocument->next())
        if (p == panel)
            return chartDocument->takeCurrent();
    return nullptr;
}

std::vector<PanelBase*> selectedPanels()
{
    std::vector<PanelBase*> selected;
    for (PanelBase* panel : chartDocument->panels())
        if (panel->selected)
            selected.push_back(panel);
    return selected;
}

} // namespace

bool isFurniture(const PanelBase* panel)
{
    const PanelRole role = panel->kind().role;
    return role == PanelRole::WellNames || role == PanelRole::Header || role == PanelRole::ChartKey;
}

bool insertOffered(int commandId)
{
    const PanelKind* kind = panelKindForCommand(commandId);
    if (!kind || !kind->insert)
        return false;
    if (kind->grayedWhileHeld)
        for (PanelBase* panel : chartDocument->panels())
            if (&panel->kind() == kind)
                return false;
    return true;
}

void useHitRectangles()
{
    ChartPaintServices& services = chartPaintServices();
    services.hitObjectsPresent = [] { return hitObjects.count() > 0; };
    services.drawHitSelection = [](zDisplay* display) { hitObjects.redrawSelection(display); };
    services.clearHitObjects = [] { hitObjects.clear(); };
}

void WMain::dropHitRectangles()
{
    if (hitObjects.findSelected())
        hitObjects.drawSelection(canvas_->display());
    hitObjects.clear();
}

int WMain::insertPanel(zCommandEvt* e)
{
    const PanelKind* kind = e ? panelKindForCommand(e->id) : nullptr;
    if (!kind || !kind->insert)
        return 1;
    PanelDialogResult result;
    std::unique_ptr<PanelBase> panel(kind->insert(this, result));
    if (!panel) {
        // A dialog that made its panels puts them in the chart itself.
        if (result.accepted) {
            if (result.chartRange)
                setChartDepths(result.top, result.base, result.scale, result.wellId);
            chartDocument->chartChanged(ChartChange::Layout);
            canvas_->invalidate();
            updateChartSize();
        }
        return 1;
    }
    if (result.columnWidth >= 0.0f)
        CH_CLWDTH = result.columnWidth;
    if (result.chartRange)
        setChartDepths(result.top, result.base, result.scale, result.wellId);
    // A panel that is all header (a blank) keeps the height its dialog gave it.
    if (kind->heightRule != HeightRule::HeaderIsHeight)
        panel->setHeaderHeight(CH_PANELHD);
    panel->panelNumber = chartDocument->insertIndex();
    // A second panel of a kind the chart holds once is refused and destroyed.
    if (chartDocument->insertPanel(panel.get())) {
        panel.release();
        chartDocument->renumber();
    }
    chartDocument->chartChanged(ChartChange::Layout);
    canvas_->invalidate();
    updateChartSize();
    return 1;
}

int WMain::panelProperties(zCommandEvt*)
{
    if (PanelBase* panel = chartDocument->selectedPanel())
        editPanelProperties(panel);
    return 1;
}

void WMain::editPanelProperties(PanelBase* panel)
{
    const PanelKind& kind = panel->kind();
    if (!kind.edit && !selectByWell)
        return;
    // Saving the dialog reloads the panel's lists.
    dropHitRectangles();
    // Selected by well, the range and well of the whole selection are set at once.
    PanelDialogResult result =
        selectByWell ? editPanelGroup(this, *panel, chartDocument->panels()) : kind.edit(this, *panel);
    if (!result.accepted)
        return;
    if (selectByWell) {
        setChartDepths(result.top, result.base, result.scale, result.wellId);
        chartDocument->chartChanged(ChartChange::Layout);
        canvas_->invalidate();
        updateChartSize();
        return;
    }
    if (result.chartRange)
        setChartDepths(result.top, result.base, result.scale, result.wellId);
    chartDocument->chartChanged(ChartChange::Layout);
    canvas_->invalidate();
    canvas_->paintNow();
    updateChartSize();
}

int WMain::deletePanels(zCommandEvt*)
{
    // In data mode Delete takes out what is picked on the selected panel, as
    // the Delete of its data-mode menu does, and leaves the panel.
    if (canvas_->dataMode && canvas_->deleteInDataMode())
        return 1;
    int deleted = 0;
    for (PanelBase* panel : selectedPanels()) {
        zMessage sure(this, "Delete panel : \r\n\r\n" + panel->title, "Delete Panel", MB_YESNO | MB_ICONQUESTION);
        if (!sure.isYes())
            continue;
        if (panel->isModified() && panel->keepsEdits()) {
            zMessage save(this, "Save changes to this panels data before deleting?", "Delete Panel",
                          MB_YESNOCANCEL | MB_ICONQUESTION);
            if (save.isCancel())
                break;
            if (save.isYes()) {
                zWaitCursor busy;
                if (!panel->saveEdits())
                    break;
            }
        }
        deletePanel(takePanel(panel).release());
        ++deleted;
    }
    if (deleted)
        panelsTakenOut();
    return 1;
}

void WMain::panelsTakenOut()
{
    chartDocument->renumber();
    chartDocument->chartChanged(ChartChange::Layout);
    canvas_->invalidate();
    updateChartSize();
}

int WMain::deleteEmptyBioPanels(zCommandEvt*)
{
    int deleted = 0;
    for (PanelBase* panel : chartDocument->panels())
        if (auto* taxa = dynamic_cast<TaxonPanel*>(panel); taxa && taxa->isEmpty()) {
            deletePanel(takePanel(panel).release());
            ++deleted;
        }
    if (deleted)
        panelsTakenOut();
    return 1;
}

int WMain::unplottedTaxa(zCommandEvt*)
{
    std::vector<TaxonPanel*> taxa;
    for (PanelBase* panel : chartDocument->panels())
        if (auto* t = dynamic_cast<TaxonPanel*>(panel))
            taxa.push_back(t);
    if (taxa.empty()) {
        zMessage(this, "There are no Biostratigraphy panels", "Charts", MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    int wellId = taxa.front()->getWell();
    char discipline = taxa.front()->getDiscipline();
    const bool several = std::any_of(taxa.begin(), taxa.end(), [&](TaxonPanel* t) {
        return t->getWell() != wellId || t->getDiscipline() != discipline;
    });
    if (several) {
        DwellDis pick(this, taxa);
        if (!pick.run())
            return 1;
        wellId = pick.wellId;
        discipline = pick.discipline;
    }
    const int wasModified = chartDocument->isModified();
    DunplottedTaxa dialog(this);
    dialog.fillUnplottedTaxa(wellId, discipline, taxa);
    dialog.run();
    if (dialog.changed()) {
        zWaitCursor busy;
        for (TaxonPanel* t : taxa)
            if (t->properties().grouping == 'G' && t->getGroup())
                t->setGroupById(t->getGroup()->id());
    }
    dropHitRectangles();
    chartDocument->chartChanged(ChartChange::Layout);
    // Without a change of groups the layout is the one shown before: the
    // chart is no more modified than it was.
    if (!dialog.changed())
        chartDocument->setModified(wasModified);
    canvas_->invalidate();
    updateChartSize();
    return 1;
}

void WMain::deletePanel(PanelBase* panel)
{
    // The rectangles may stand for the panel's items.
    dropHitRectangles();
    if (!panel)
        return;
    const PanelKind& kind = panel->kind();
    delete panel;
    // The chart's one header or well names gone, its insert item is offered again.
    if (kind.grayedWhileHeld)
        for (int id : kind.insertCommands)
            enableMenuItem(id);
}

int WMain::selectByWellOrPanel(zCommandEvt*)
{
    chartDocument->drawSelectionOutline(canvas_->display());
    selectByWell = selectByWell ? 0 : 1;
    menu()->checkItem(IDM_SELECT_BY_WELL_OR_PANEL, selectByWell != 0);
    return 1;
}

namespace {

// After a move by panel the picked item goes with its panel.
struct MovedItem {
    gfxObject* item = nullptr;
    float offset = 0.0f;

    MovedItem(PanelBase* panel)
    {
        if (!selectByWell && panel && (item = hitObjects.findSelected()))
            offset = item->x - panel->x;
    }
    void follow(PanelBase* panel, zDisplay* display)
    {
        if (!item)
            return;
        item->setX(panel->x + offset);
        item->drawSelection(display);
    }
};

// The panels, in their order, after the panel of that number. The layout of
// each insertion numbers the panels again, so each goes after the one before.
void putAfter(const std::vector<PanelBase*>& moving, int number)
{
    for (PanelBase* panel : moving) {
        takePanel(panel).release();  // back in below
        panel->panelNumber = number;
        chartDocument->insertPanel(panel);
        number = panel->panelNumber;
    }
}

// In front of the panel before it; by well, in front of the well run before it.
void moveLeft(const std::vector<PanelBase*>& selected)
{
    PanelBase* first = selected.front();
    if (!selectByWell) {
        std::unique_ptr<PanelBase> panel = takePanel(first);
        panel->panelNumber -= 2;
        chartDocument->insertPanel(panel.release());
        return;
    }
    int runWell = -1;
    int runStart = 0;
    for (PanelBase* panel : chartDocument->panels()) {
        if (panel == first)
            break;
        if (isFurniture(panel))
            continue;
        if (panel->wellId != runWell) {
            runStart = panel->panelNumber;
            runWell = panel->wellId;
        }
    }
    putAfter(selected, runStart - 1);
}

// Behind the panel after it; by well, behind the well run after it.
void moveRight(const std::vector<PanelBase*>& selected)
{
    PanelBase* first = selected.front();
    std::vector<PanelBase*> panels = chartDocument->panels();
    if (!selectByWell) {
        auto at = std::find(panels.begin(), panels.end(), first);
        if (at + 1 != panels.end()) {
            std::unique_ptr<PanelBase> next = takePanel(*(at + 1));
            next->panelNumber = first->panelNumber - 1;
            chartDocument->insertPanel(next.release());
        }
        return;
    }
    PanelBase* anchor = nullptr;
    int runWell = -1;
    bool started = false;
    for (PanelBase* panel : panels) {
        started = started || panel == first;
        if (!started || panel->selected || isFurniture(panel))
            continue;
        if (runWell < 0) {
            anchor = panel;
            runWell = panel->wellId;
        } else if (panel->wellId == runWell) {
            anchor = panel;
        } else {
            break;
        }
    }
    if (!anchor)
        return;
    // Out first, so that the anchor's number is its place without them.
    for (PanelBase* panel : selected)
        takePanel(panel).release();
    chartDocument->renumber();
    putAfter(selected, anchor->panelNumber);
}

void shiftSelection(MainPane1* canvas, void (*move)(const std::vector<PanelBase*>&))
{
    chartDocument->renumber();
    std::vector<PanelBase*> selected = selectedPanels();
    if (!selected.empty()) {
        MovedItem moved(selected.front());
        move(selected);
        chartDocument->renumber();
        chartDocument->chartChanged(ChartChange::Layout);
        canvas->invalidate();
        moved.follow(selected.front(), canvas->display());
    }
    chartDocument->setModified(1);
}

} // namespace

int WMain::shiftLeft(zCommandEvt*)
{
    shiftSelection(canvas_, &moveLeft);
    return 1;
}

int WMain::shiftRight(zCommandEvt*)
{
    shiftSelection(canvas_, &moveRight);
    return 1;
}

int WMain::refreshPanels(zCommandEvt*)
{
    zWaitCursor busy;
    PanelBase* panel = chartDocument->selectedPanel();
    if (panel) {
        // The reload frees the items the rectangles stand for.
        dropHitRectangles();
        const int well = panel->getWell();
        Well* cached = well > 0 ? findWell(wellList, well, 0) : nullptr;
        if (cached && panel->kind().locatesCorrelations) {
            cached->clearClinePoints();
            for (Cline* line : clineList) {
                ClinePoint key;
                key.itemId = line->itemId;
                key.interpId = line->interpId;
                key.kind = line->kind;
                cached->locateCorrelationItem(key);
            }
        }
        // A panel whose width its data give may come back wider or narrower.
        const float width = panel->getWidth();
        panel->reload();
        const bool resized = panel->getWidth() != width;
        chartDocument->chartChanged(panel->kind().columnsFollowData || resized ? ChartChange::Layout
                                                                               : ChartChange::Drawing);
    }
    canvas_->invalidate();
    return 1;
}

int WMain::dataMode(zCommandEvt* e)
{
    if (canvas_->dataMode) {
        enterDesignMode();
        return 1;
    }
    return enterDataModeCommand(e);
}

int WMain::enterDataModeCommand(zCommandEvt*)
{
    if (CH_SCALET != 0) {
        zMessage(this, "Chart | properties | 'scale type' must be 'drilled/logged depth' to use data mode", "Vxchart",
                 MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    enterDataMode();
    return 1;
}

int WMain::enterDesignModeCommand(zCommandEvt*)
{
    enterDesignMode();
    return 1;
}

int WMain::savePanelDataCommand(zCommandEvt*)
{
    savePanelData();
    return 1;
}

int WMain::hideCorrelationLinesCommand(zCommandEvt*)
{
    hideCorrelationLines = hideCorrelationLines ? 0 : 1;
    menu()->checkItem(IDM_HIDE_CORRELATION_LINES, hideCorrelationLines != 0);
    canvas_->invalidate();
    return 1;
}
