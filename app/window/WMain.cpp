#include "app/window/WMain.h"

#include "app/startup/AppMain.h"
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "chart/ChartScales.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "model/Sample.h"
#include "model/StartupPreferences.h"
#include "model/TxgroupList.h"
#include "model/WellList.h"
#include "chart/Cline.h"
#include "chart/PanelList.h"
#include "platform/win/Files.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zMenu.h"
#include "resources/ResourceIds.h"

#include <cstdlib>


WMain::WMain(zWindow* parent, const std::string& caption) : zAppFrame(parent, caption)
{
    setFont(zControlFont{"MS Sans Serif", 80, 400});
    layoutFromTemplate(IDD_MAIN_CLIENT);
    CH_LMARGIN = 0.0f;
    CH_TMARGIN = 0.0f;

    setMenu(new zMenu(this, IDR_MAIN_MENU));
    for (const Command& c : commandTable()) {
        if (c.handler) {
            auto handler = c.handler;
            menu()->setCommand(c.id, [this, handler](zCommandEvt* e) {
                // A preference the command cannot read or store is said once, at its end.
                OnePreferenceMessage action;
                return (this->*handler)(e);
            });
        } else {
            // Its handler comes later: shown, but not offered yet.
            menu()->grayItem(c.id);
        }
    }
    setIcon(IDI_MAIN);

    canvas_ = new MainPane1(this, IDC_CANVAS);
    canvas_->setBackgroundColor(zColor(255, 255, 255));
    toolbar_ = new tbMainMainTools(this);
    addToolbar(toolbar_);
    toolbar_->show();
    statusLine_ = new zStatusLineEZ(this);
    setStatusLine(statusLine_);
    statusLine_->show();
    setClient(canvas_);

    // Login: the whole command line, or the build's default connection text.
    std::string connection = zApp::app() ? zApp::app()->commandLine() : std::string();
    if (connection.empty())
        connection = defaultConnectionText();
    if (!connectDatabase(connection))
        std::exit(1);
    StartNeedsConnection started;
    // Start-up is one piece of work: a table it cannot read is said once,
    // and it goes on with the built-in settings.
    OneFailureMessage startupFailures;
    OnePreferenceMessage startupPreferences;

    if (!chartDocument)
        chartDocument = new PanelList;
    // Every layout reports the chart's size, and the tool bar shows it.
    setChartExtentsSink([this](float width, float height) {
        chartWidth = width;
        chartHeight = height;
        toolbar_->showChartSize(width, height);
    });
    setChartOpenReader([this](PanelList&) { loadPatternsForKeys(); });
    loadSplitFactorSettings();
    getCurrentFolder();
    readPreferences();
    menu()->checkItem(IDM_FIT_TO_PAGE, CH_FITPAGE != 0);
    setChartDepths(CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_WELL);
    chartCanvas = canvas_;
    useHitRectangles();
    updateInsertMenus();
    // The project of the user's last chart is the new chart's.
    chartDocument->setProjectAndName(CH_PROJECT, "");
    updateTitle();
    createHelp("chart.zhp");
    // Start-up reads the user's own settings and what the schema holds; the
    // rows a chart draws are read by its open.
    geodeticDatumColumn = columnExists("WELLS", "GEODATUM");
    plotEndsColumn = columnExists("VXCHCLIN", "PLOTENDS");
    loadChartScales();
    groupList.sort(1);
    showMaximized();
}

WMain::~WMain()
{
    commitWork();
    disconnectDatabase();
    delete chartDocument;
    chartDocument = nullptr;
    setChartExtentsSink(nullptr);
    setChartOpenReader(nullptr);
    wellList.deleteWells();
    // The rows read for the chart go with it.
    chartCaches::dropAll();
    clearLines();
    if (chartCanvas == canvas_)
        chartCanvas = nullptr;
}

void WMain::readPreferences()
{
    loadChartSettings(currentUser.user_id);
}

int WMain::size() { return 0; }

void WMain::setChartDepths(double top, double base, double scale, int wellId)
{
    CH_TDEPTH = top;
    CH_BDEPTH = base;
    toolbar_->showChartSettings(top, base, scale, wellId, CH_SCALET);
}

std::string shownChartName()
{
    std::string project, chartName;
    if (chartDocument)
        chartDocument->getProjectAndName(project, chartName);
    return chartName.empty() ? std::string("unnamed") : chartName;
}

void WMain::updateTitle()
{
    std::string project, chartName;
    chartDocument->getProjectAndName(project, chartName);
    if (project != lastProject_) {
        // Remembered once stored: a write that failed (and was said) is tried again.
        if ((project.empty() || putUserPref(currentUser.user_id, "CH_PROJECT", project)) && commitOrRollBack())
            lastProject_ = project;
    }
    setText("Vantorix Welldeck - " + shownChartName());
}

void WMain::disableMenuItem(int id)
{
    if (menu() && menu()->hasItem(id))
        menu()->grayItem(id);
}

void WMain::enableMenuItem(int id)
{
    if (menu() && menu()->hasItem(id))
        menu()->enableItem(id);
}

void WMain::showReadout(const std::string& text) { toolbar_->setReadout(text); }
void WMain::clearReadout() { toolbar_->clearReadout(); }
void WMain::showStatus(const std::string& text) { statusLine_->showText(text); }
void WMain::showDataModeText(bool on) { toolbar_->setModeText(on); }
