#pragma once
// The main window: menu, tool bar, status line and chart canvas. Its
// constructor logs in from the command line, reads the user's chart
// preferences and the special colours, probes the optional tables and shows
// the window maximised; its destructor commits and disconnects.
#include "platform/zapp/zAppFrame.h"

#include <string>
#include <vector>

class DWaitForm;
class MainPane1;
class PanelBase;
class tbMainMainTools;

class WMain : public zAppFrame {
public:
    WMain(zWindow* parent, const std::string& caption);
    ~WMain() override;

    int kill() override;
    int size() override;

    MainPane1* canvas() const { return canvas_; }
    tbMainMainTools* toolbar() const { return toolbar_; }

    // Stores the depths in the chart settings and shows them with the scale,
    // the well and the chart's scale type in the tool bar (which writes them
    // back as preferences).
    void setChartDepths(double top, double base, double scale, int wellId);
    // "Vantorix Welldeck - " and the chart name, or "unnamed"; a project that
    // differs from the last one written is stored as CH_PROJECT.
    void updateTitle();

    // ---- the chart's services (the wait form shows while a load runs)
    // Loads the stored chart, lays it out, titles the window and paints it,
    // telling the wait form how far it has come and closing it at the end;
    // 1 when the chart was read. Without a form, one is shown for the load.
    int loadChart(int chartId, DWaitForm& wait);
    int loadChart(int chartId);
    static constexpr const char* loadingChartMessage = "Loading chart. Please wait...";
    // The template's panels in place of the chart's (insertAt -1), or after
    // that panel number; laid out and repainted later.
    int loadTemplate(int templateId, int insertAt);
    // Extent, tool bar, scroll limits and insert items after a change of the chart.
    void updateChartSize();
    // A kind's insert items are offered while it has an insert dialog, and
    // not while the chart holds its header or its well names.
    void updateInsertMenus();
    void enterDataMode();
    void enterDesignMode();
    // The selected panel saves its data edits.
    void savePanelData();
    // Asks whether to save the panels' data edits; 1 when the user cancelled
    // or the save failed (the caller then stops and the chart stays as it is).
    int confirmDataModified();
    // Releases the data of the open chart: its correlation lines, the wells,
    // the taxon groups and the lithology patterns' used flags.
    void clearChart();
    // The depths as given, negated for an elevation well ('O').
    void wellDepthPair(int wellId, double top, double base, double& outTop, double& outBase);
    // Saves the chart in place, or through the save dialog when it was never
    // stored; true when it was stored.
    bool saveChart();

    void disableMenuItem(int id);
    void enableMenuItem(int id);
    void showReadout(const std::string& text);
    void clearReadout();
    // A text on the status line (empty clears it).
    void showStatus(const std::string& text);
    void showDataModeText(bool on);

    // Command handlers.
    int newChart(zCommandEvt*);
    int openChart(zCommandEvt*);
    int saveChart(zCommandEvt*);
    int saveChartAs(zCommandEvt*);
    int exitApp(zCommandEvt*);
    int zoomIn(zCommandEvt*);
    int zoomOut(zCommandEvt*);
    int refreshGroups(zCommandEvt*);
    int helpContents(zCommandEvt*);
    int helpThisDialog(zCommandEvt*);
    // Settings commands (WMainSettings.cpp).
    int pageMargins(zCommandEvt*);
    int fitToPage(zCommandEvt*);
    int chartPreferences(zCommandEvt*);
    int groupColours(zCommandEvt*);
    int miscColours(zCommandEvt*);
    int labelPreferences(zCommandEvt*);
    int scalePreferences(zCommandEvt*);
    int chartProperties(zCommandEvt*);
    // Chart templates (app/commands/WMainTemplates.cpp).
    int openTemplate(zCommandEvt*);
    int saveTemplateAs(zCommandEvt*);
    int manageTemplates(zCommandEvt*);
    int insertTemplate(zCommandEvt*);
    // Printing, export, redraw (app/printing/WMainPrint.cpp), the chart manager, About.
    int plot(zCommandEvt*);
    int exportMetafile(zCommandEvt*);
    int redraw(zCommandEvt*);
    int manageCharts(zCommandEvt*);
    int about(zCommandEvt*);
    // Correlation lines (app/commands/WMainCorrelate.cpp): the top (1) or base (0) of
    // the interval picked in the selected zone panel, and the lines dialog.
    void correlate(int top);
    void correlationLinesDialog();
    int correlationLines(zCommandEvt*);
    int correlateTop(zCommandEvt*);
    int correlateBase(zCommandEvt*);
    // Data mode (app/commands/WMainDataCommands.cpp).
    int lithologyPalette(zCommandEvt*);
    // A command of the selected panel's data-mode menu, run by its editor.
    int editPanelData(zCommandEvt*);
    // Opens the lithology palette when it is not open.
    void openLithologyPalette();

    // Panel commands (app/commands/WMainPanelCommands.cpp). Every insert item of a
    // kind runs the kind's insert dialog.
    int insertPanel(zCommandEvt*);
    int panelProperties(zCommandEvt*);
    void editPanelProperties(PanelBase* panel);
    int deletePanels(zCommandEvt*);
    // Destroys a panel that the chart no longer holds.
    void deletePanel(PanelBase* panel);
    // Takes out every taxon panel with no taxon column to plot, without asking.
    int deleteEmptyBioPanels(zCommandEvt*);
    // The taxa of a well and discipline that no panel plots, into and out of
    // the chart's plotted groups.
    int unplottedTaxa(zCommandEvt*);
    // The chart numbered and laid out again after panels were taken out.
    void panelsTakenOut();
    int selectByWellOrPanel(zCommandEvt*);
    int shiftLeft(zCommandEvt*);
    int shiftRight(zCommandEvt*);
    int refreshPanels(zCommandEvt*);
    int dataMode(zCommandEvt*);
    int enterDataModeCommand(zCommandEvt*);
    int enterDesignModeCommand(zCommandEvt*);
    int savePanelDataCommand(zCommandEvt*);
    int hideCorrelationLinesCommand(zCommandEvt*);
    // Takes the selected item's frame off the canvas and empties the
    // hit-rectangle list: before anything frees the items it points at.
    void dropHitRectangles();

    // Every command of the main menu in menu order; a command whose handler is not
    // built yet has none and its item is grayed.
    struct Command {
        int id;
        const char* handlerName;
        int (WMain::*handler)(zCommandEvt*);
    };
    static const std::vector<Command>& commandTable();

private:
    void readPreferences();
    // The lithology patterns that the chart's keys and an open palette show:
    // loaded before the chart paints, since loading opens a window.
    void loadPatternsForKeys();
    // "Save changes to this chart?" when the chart is modified; false when the
    // user cancelled, or answered Yes and the chart was not stored.
    bool offerToSave(const std::string& caption);
    // The modal dialog run of a chart command (tests drive it).
    bool runSaveDialog();

    MainPane1* canvas_ = nullptr;
    tbMainMainTools* toolbar_ = nullptr;
    zStatusLineEZ* statusLine_ = nullptr;
    std::string lastProject_ = "++++++++";
    // Closing was agreed: a second close request asks nothing.
    bool closeAgreed_ = false;
};

// The open chart's name as the window title shows it: "unnamed" for a chart
// without one.
std::string shownChartName();

// Well-name, header and chart key panels: they belong to no well's run.
bool isFurniture(const PanelBase* panel);

// Whether the insert item of that id is offered: its kind has an insert
// dialog, and the chart does not hold the header or the well names (a second
// chart key is offered, and refused by the chart).
bool insertOffered(int commandId);

// The hit-rectangle list draws and clears through the chart's painting.
void useHitRectangles();

// The zoom step of the zoom in and zoom out commands.
constexpr float zoomStep = 1.3f;
