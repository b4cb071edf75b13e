// The canvas in design mode: selecting panels with the mouse, the panel menu
// of a right press, the data-mode menu that the selected panel's editor
// offers, and the table that hands the commands of these menus to the main
// window (the editing commands go back to the editor).
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "platform/zapp/zMenu.h"
#include "resources/ResourceIds.h"

#include <cmath>

// Non-zero makes a press select the neighbouring panels of the same well too, and grays the
// data-mode item in the panel menu.
int selectByWell = 0;

namespace {

// Strictly inside: a point on a panel's edge belongs to neither neighbour.
bool contains(PanelBase* panel, float x, float y)
{
    return x > panel->x && x < panel->x + panel->getWidth() && y > panel->y && y < panel->y + panel->height;
}

// Rounds down rather than towards zero, so -0.4 gives -1 and does not share a cell with 0.4. Two
// clicks at 12.3 and 12.9 count as the same place, while 12.9 and 13.1 do not.
zPoint wholeMm(float x, float y) { return zPoint{int(std::floor(x)), int(std::floor(y))}; }

} // namespace

// One table serves all the pop-up menus, so names such as savePanelData occur more than once, but
// ids must be unique because command runs the first match. Many rows share a handler, which
// receives the event and can tell the commands apart by its id. The handlers belong to the main
// window, not to the canvas.
const std::vector<MainPane1::Command>& MainPane1::commandTable()
{
    static const std::vector<Command> table = {
        {IDM_POPUP_INSERT_DEPTH_SCALE, "insertDepthScale", &WMain::insertPanel},
        {IDM_POPUP_INSERT_VERTICAL_SCALE, "insertVerticalScale", &WMain::insertPanel},
        {IDM_POPUP_INSERT_HEADER, "insertHeader", &WMain::insertPanel},
        {IDM_POPUP_INSERT_WELL_NAMES, "insertWellNames", &WMain::insertPanel},
        {IDM_POPUP_INSERT_CHART_KEY, "insertChartKey", &WMain::insertPanel},
        {IDM_POPUP_INSERT_BLANK, "insertBlank", &WMain::insertPanel},
        {IDM_POPUP_INSERT_BIOSTRATIGRAPHY, "insertBiostratigraphy", &WMain::insertPanel},
        {IDM_POPUP_INSERT_STRIPLOG, "insertStriplog", &WMain::insertPanel},
        {IDM_POPUP_INSERT_SAMPLES, "insertSamples", &WMain::insertPanel},
        {IDM_POPUP_INSERT_LITHOLOGY, "insertLithology", &WMain::insertPanel},
        {IDM_POPUP_INSERT_LITHOSTRATIGRAPHY, "insertLithostratigraphy", &WMain::insertPanel},
        {IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY, "insertChronostratigraphy", &WMain::insertPanel},
        {IDM_POPUP_INSERT_SEQUENCES, "insertSequences", &WMain::insertPanel},
        {IDM_POPUP_INSERT_BIOZONES, "insertBiozones", &WMain::insertPanel},
        {IDM_POPUP_INSERT_PALAEOENVIRONMENTS, "insertPalaeoenvironments", &WMain::insertPanel},
        {IDM_POPUP_INSERT_BIOSTRAT_COMMENTS, "insertBiostratComments", &WMain::insertPanel},
        {IDM_POPUP_INSERT_INTERVAL_COMMENTS, "insertIntervalComments", &WMain::insertPanel},
        {IDM_POPUP_INSERT_EVENTS, "insertEvents", &WMain::insertPanel},
        {IDM_POPUP_INSERT_WIRELINE_LOGS, "insertWirelineLogs", &WMain::insertPanel},
        {IDM_POPUP_INSERT_CORES, "insertCores", &WMain::insertPanel},
        {IDM_POPUP_INSERT_CASING, "insertCasing", &WMain::insertPanel},
        {IDM_POPUP_INSERT_MARKERS, "insertMarkers", &WMain::insertPanel},
        {IDM_POPUP_INSERT_SAMPLE_AGE, "insertSampleAge", &WMain::insertPanel},
        {IDM_POPUP_INSERT_SAMPLE_LITHOLOGY, "insertSampleLithology", &WMain::insertPanel},
        {IDM_POPUP_INSERT_CHROMALOG, "insertChromalog", &WMain::insertPanel},
        {IDM_POPUP_INSERT_TEMPLATE, "insertTemplate", &WMain::insertTemplate},
        {IDM_POPUP_DELETE_PANELS, "deletePanels", &WMain::deletePanels},
        {IDM_POPUP_PANEL_PROPERTIES, "panelProperties", &WMain::panelProperties},
        {IDM_POPUP_REFRESH_PANELS, "refreshPanels", &WMain::refreshPanels},
        {IDM_POPUP_DATA_MODE, "enterDataMode", &WMain::enterDataModeCommand},
        {IDM_POPUP_SHIFT_LEFT, "shiftLeft", &WMain::shiftLeft},
        {IDM_POPUP_SHIFT_RIGHT, "shiftRight", &WMain::shiftRight},
        {IDM_LITH_DELETE_GRAIN_SIZE_PROFILE, "deleteGrainSizeProfile", &WMain::editPanelData},
        {IDM_LITH_FILL_BACKGROUND, "fillBackgroundLithology", &WMain::editPanelData},
        {IDM_LITH_SAVE_PANEL_DATA, "savePanelData", &WMain::savePanelDataCommand},
        {IDM_LITH_ENTER_DESIGN_MODE, "enterDesignMode", &WMain::enterDesignModeCommand},
        {IDM_INTERVAL_DELETE_GRAIN_SIZE_PROFILE, "deleteGrainSizeProfile", &WMain::editPanelData},
        {IDM_INTERVAL_CORRELATE_TOP, "correlateTop", &WMain::correlateTop},
        {IDM_INTERVAL_CORRELATE_BASE, "correlateBase", &WMain::correlateBase},
        {IDM_INTERVAL_CORRELATION_LINES, "correlationLinesDialog", &WMain::correlationLines},
        {IDM_INTERVAL_SAVE_PANEL_DATA, "savePanelData", &WMain::savePanelDataCommand},
        {IDM_INTERVAL_ENTER_DESIGN_MODE, "enterDesignMode", &WMain::enterDesignModeCommand},
        {IDM_EVENT_PICK_LOC, "pickLOC", nullptr},
        {IDM_EVENT_DELETE_LOC, "deleteLOC", nullptr},
        {IDM_EVENT_LOC_PROPERTIES, "locProperties", nullptr},
        {IDM_EVENT_SAVE_PANEL_DATA, "savePanelData", &WMain::savePanelDataCommand},
        {IDM_EVENT_ENTER_DESIGN_MODE, "enterDesignMode", &WMain::enterDesignModeCommand},
    };
    return table;
}

WMain* MainPane1::mainWindow() const { return dynamic_cast<WMain*>(parent()); }

// Returns 1 once a handler has run, whatever that handler itself returned. The result is 0 for an
// unknown id, for a row without a handler, or when the canvas's parent is not the main window.
int MainPane1::command(zCommandEvt* e)
{
    WMain* main = mainWindow();
    if (!main || !e)
        return 0;
    for (const Command& c : commandTable())
        if (c.id == e->id) {
            if (!c.handler)
                return 0;
            (main->*c.handler)(e);
            return 1;
        }
    return 0;
}

// The left button selects the panel under the mouse, and a double click also opens its properties;
// the right button selects and then shows the panel menu. The position is converted to chart units
// first, because the panels' bounds are kept in those.
void MainPane1::designModePress(zMouseEvt* e)
{
    if (!chartDocument)
        return;
    float x = 0.0f;
    float y = 0.0f;
    deviceToChart(zPoint{e->x, e->y}, x, y);
    zDisplay* d = display();
    // This is a copy, so the loops keep a stable list even if a dialog or command changes the
    // document's own. The pointers in it may still go stale, which is why each loop stops right
    // after acting on a panel.
    const std::vector<PanelBase*> panels = chartDocument->panels();
    // The frame call is a toggle, so a panel that is already selected must be left alone or it
    // would lose its selection.
    auto select = [this, d](PanelBase* panel) {
        if (!panel->selected)
            panel->toggleSelectFrame(d);
        if (selectByWell)
            selectWellPanels(panel);
    };

    if (e->button == 1) {
        chartDocument->drawSelectionOutline(d);
        const zPoint here = wholeMm(x, y);
        // A double click counts only in the same whole millimetre as the press before it. If the
        // mouse has moved on, it is handled as a plain press and just selects.
        if (e->doubleClick && here == lastClick_) {
            for (PanelBase* panel : panels)
                if (contains(panel, x, y)) {
                    select(panel);
                    if (WMain* main = mainWindow())
                        main->editPanelProperties(panel);
                    break;  // the dialog may have laid the chart out afresh
                }
        } else {
            for (PanelBase* panel : panels)
                if (contains(panel, x, y)) {
                    select(panel);
                    break;
                }
        }
        lastClick_ = here;
    } else if (e->button == 2) {
        chartDocument->drawSelectionOutline(d);
        for (PanelBase* panel : panels)
            if (contains(panel, x, y)) {
                select(panel);
                showPanelMenu(e);
                break;  // the command may have deleted or moved the panels
            }
        // Forgetting the last left press keeps a later double click from being matched with a
        // place clicked before the menu was shown.
        lastClick_ = zPoint{};
    }
}

// Selects the unbroken run of panels of one well around p, not all panels of that well. Furniture
// is passed over: it neither joins a run nor ends one. For wells 5, 5, 7, 5 with p the last panel,
// the first two are collected, dropped at well 7, and only the last is selected; with p the first
// panel, the search stops at well 7 with two.
void MainPane1::selectWellPanels(PanelBase* p)
{
    if (!chartDocument || p->wellId <= 0)
        return;
    std::vector<PanelBase*> run;
    bool holdsP = false;
    for (PanelBase* panel : chartDocument->panels()) {
        if (isFurniture(panel))
            continue;
        if (panel->wellId == p->wellId) {
            run.push_back(panel);
            holdsP = holdsP || panel == p;
            continue;
        }
        if (holdsP)
            break;
        run.clear();
    }
    // This happens when p is itself furniture, since the loop skips it before it could be found.
    if (!holdsP)
        return;
    for (PanelBase* panel : run)
        if (!panel->selected)
            panel->toggleSelectFrame(display());
}

// The chosen command runs before this returns, so panels the caller holds may be gone afterwards.
// The result is the chosen id, or 0 if nothing was chosen; a command that was chosen but not
// carried out still gives its id.
int MainPane1::trackMenu(int resourceId, zMouseEvt* e, const std::vector<int>& grayed)
{
    zPopupMenu menu(this, resourceId);
    for (int id : grayed)
        menu.grayItem(id);
    // A command without its operation yet waits grayed.
    for (const Command& c : commandTable())
        if (!c.handler && menu.hasItem(c.id))
            menu.grayItem(c.id);
    zCommandEvt chosen;
    chosen.id = menu.track(e->x, e->y);
    if (chosen.id)
        command(&chosen);
    return chosen.id;
}

void MainPane1::showPanelMenu(zMouseEvt* e)
{
    std::vector<int> grayed;
    if (selectByWell)
        grayed.push_back(IDM_POPUP_DATA_MODE);
    // Insert commands are recognised by their shared handler, so a new row using insertPanel is
    // checked here without further changes. Inserting a template has its own handler and is not
    // subject to this test.
    for (const Command& c : commandTable())
        if (c.handler == &WMain::insertPanel && !insertOffered(c.id))
            grayed.push_back(c.id);
    trackMenu(IDR_DESIGN_POPUP, e, grayed);
}

// The selected panel's editor names the menu resource, and 0 means that it has none. The choice
// goes through the same command table as the design menu.
void MainPane1::dataModePopupMenu(zMouseEvt* e)
{
    PanelEditor* editor = selectedEditor();
    if (editor && editor->popupMenu())
        trackMenu(editor->popupMenu(), e, {});
}
