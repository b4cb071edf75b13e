#pragma once
// The demo database of a benchmark: the SQLite file that an environment
// variable names, or a file of the temporary folder, built with the demo
// builder in the size asked for when it is missing, and opened as the
// program's connection. And the session started and a chart opened as the
// program starts and opens them.
#include "app/startup/LithologyLoading.h"
#include "chart/ChartPainting.h"
#include "chart/ChartScales.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/LoadScope.h"
#include "model/Sample.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "tools/DemoBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Empty when the database is open, else why not.
inline std::string openBenchDatabase(const char* variable, const char* fileName, DemoSize size)
{
#ifdef VX_ODBC_DIR
    setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
    const char* env = std::getenv(variable);
    const std::string file = env && *env ? env : (std::filesystem::temp_directory_path() / fileName).string();
    const bool exists = std::filesystem::exists(file);
    if (!openConnection(("DRIVER=SQLite3;Database=" + file + ";Timeout=10000").c_str()) || !detectDbmsKind())
        return "cannot open " + file + " (is ODBCSYSINI set?)";
    if (!exists) {
        std::fprintf(stderr, "Building the %s demo database %s ...\n", demoSizeName(size), file.c_str());
        DemoOptions options;
        options.size = size;
        std::string message;
        if (!buildDemoDatabase(options, &message))
            return "the demo database could not be built: " + message;
    }
    return std::string();
}

// The id of the stored chart of that name; 0 when there is none.
inline int storedChartId(const std::string& name)
{
    int id = 0;
    int slot = executeSql("SELECT chart_id FROM " + qualifyTableName("VXCHARTS") + " WHERE name=" + quoteText(name));
    if (slot && fetchRow(slot) == 0)
        id = getColumnInt(slot, 1);
    closeStatement(slot);
    return id;
}

// The session set up as the login and the main window's start do for the
// user ADM, and what the window reads at a chart's open beyond its panels
// (the patterns its keys show); empty when done, else why not.
inline std::string startAsTheProgram()
{
    // That reading shows the wait form, as in the window.
    ensureGuiApplication();
    setUpSession();
    if (!findUserByAbbreviation("ADM"))
        return "the database has no user ADM";
    currentUser.abbreviation = "ADM";
    registerPanelKinds();
    loadSplitFactorSettings();
    loadChartSettings(currentUser.user_id);
    geodeticDatumColumn = columnExists("WELLS", "GEODATUM");
    plotEndsColumn = columnExists("VXCHCLIN", "PLOTENDS");
    loadChartScales();
    setChartOpenReader([](PanelList& document) { loadPatternsForKeys(document, false); });
    commitWork();
    return std::string();
}

// The stored chart opened into the document, which becomes the open chart,
// through the main window's open (in one load scope, laid out with its
// lines), and its size in chartWidth and chartHeight; false when it did not
// open.
inline bool openAsTheProgram(PanelList& document, int chartId)
{
    chartDocument = &document;
    LoadScope load;
    if (!document.loadChart(chartId, nullptr))
        return false;
    document.computeExtents(chartWidth, chartHeight);
    return true;
}
