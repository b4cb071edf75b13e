#pragma once
// The main window: menu, tool bar, status line and chart canvas. Its
// constructor logs in from the command line, reads the user's chart
// preferences and the special colours, probes the optional tables and shows
// the window maximised; its destructor commits and disconnects.
#include "platform/zapp/zAppFrame.h"

#include <string>
#include <vector>

class MainPane1;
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
    void setChartDepths(float top, float base, float scale, int wellId);
    // "Vantorix Welldeck - " and the chart name, or "unnamed"; a project that
    // differs from the last one written is stored as CH_PROJECT.
    void updateTitle(const std::string& project, const std::string& chartName);
    void disableMenuItem(int id);
    void enableMenuItem(int id);
    void showReadout(const std::string& text);
    void clearReadout();
    void showDataModeText(bool on);

    // Command handlers.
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
    // Chart templates (app/WMainTemplates.cpp).
    int openTemplate(zCommandEvt*);
    int saveTemplateAs(zCommandEvt*);
    int manageTemplates(zCommandEvt*);
    int insertTemplate(zCommandEvt*);

    // Loads a template in place of the panels (insertAt -1) or after the
    // panel numbered insertAt, lays the chart out and updates its size.
    void loadTemplate(int templateId, int insertAt);
    // The depths as given, turned for an elevation well ('O').
    void wellDepthPair(int wellId, float top, float base, float& outTop, float& outBase);
    // Asks to save the panels' data edits: 1 when the user cancelled.
    int confirmDataModified();
    // Releases the data of the chart before another one is opened.
    void clearChart();
    // The chart's extent into the tool bar and the scroll ranges; the insert
    // items of the header and well-name panels follow the chart.
    void updateChartSize();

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
    void readSpecialColours();

    MainPane1* canvas_ = nullptr;
    tbMainMainTools* toolbar_ = nullptr;
    zStatusLineEZ* statusLine_ = nullptr;
    std::string lastProject_ = "++++++++";
};

// The zoom step of the zoom in and zoom out commands.
constexpr float zoomStep = 1.3f;
