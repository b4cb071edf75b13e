#pragma once
// The main window logged in to the demo's database (either kind), as the
// program starts it, for the tests that open the demo's stored charts.
#include "app/charts/DSelectChart.h"
#include "app/charts/SelectChartMngCharts.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "panels/LogPanel.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DemoFixture.h"

#include <memory>
#include <set>
#include <string>

// In the Open chart dialog: the public charts of the well mode, every filter
// "%", Search. The charts listed.
inline std::size_t searchPublicCharts(zFormDialog& d, int wellMode)
{
    for (int button : {IDC_OPEN_PRIVATE, IDC_OPEN_PUBLIC, IDC_OPEN_SINGLE_WELL, IDC_OPEN_MULTI_WELL,
                       IDC_OPEN_ALL_CHARTS})
        static_cast<zRadioButton*>(d.control(button))->check(button == IDC_OPEN_PUBLIC || button == wellMode);
    static_cast<zPushButton*>(d.control(IDC_OPEN_BLANK))->press();
    static_cast<zPushButton*>(d.control(IDC_CHART_SEARCH))->press();
    return static_cast<DSelectChart&>(d).values.rows.size();
}

// In the Open chart dialog, picks the chart among the public charts (of
// every well mode unless told) as a user does.
inline void pickChartToOpen(zFormDialog& d, int chartId, int wellMode = IDC_OPEN_ALL_CHARTS)
{
    auto& dialog = static_cast<DSelectChart&>(d);
    searchPublicCharts(d, wellMode);
    for (std::size_t r = 0; r < dialog.values.rows.size(); ++r)
        if (dialog.values.rows[r].chartId == chartId)
            dialog.table()->doubleClickCell(static_cast<int>(r), 0);
}

// The Open chart dialog, when it next runs, picks the chart.
inline void chooseChartToOpen(int chartId)
{
    setDialogDriver([chartId](zFormDialog& d) { pickChartToOpen(d, chartId); });
}

// The program started over the demo's database, as a test fixture's part.
class DemoWindow {
protected:
    void start(DbKind kind)
    {
        programApplication();
        demo = std::make_unique<DemoFixture>(kind, 1, demoSize);
        ASSERT_TRUE(demo->built());
        demo->database().disconnect();
        registerPanelKinds();
        app = std::make_unique<AppWithArguments>(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
        boxes = std::make_unique<ScriptedMessages>();
        startWindow();
    }
    void stop()
    {
        stopWindow();
        boxes.reset();
        app.reset();
        clearPanelKinds();
        demo.reset();
    }
    // The main window made, logged in, as the program starts it.
    void startWindow()
    {
        main = std::make_unique<WMain>(nullptr, "Vantorix - Welldeck");
        app->app().setMainFrame(main.get());
        zApp::processEvents();
    }
    // The main window ended as the program ends it.
    void stopWindow()
    {
        if (app)
            app->app().setMainFrame(nullptr);
        main.reset();
    }

    // The id of the stored chart of that name.
    static int chartNamed(const std::string& name)
    {
        int id = -1;
        int slot = executeSql("SELECT chart_id FROM VXCHARTS WHERE name = " + quoteText(name));
        while (slot && fetchRow(slot) == 0)
            id = getColumnInt(slot, 1);
        closeStatement(slot);
        return id;
    }
    // The stored chart of that name opened as File > Open chart opens it,
    // found among all public charts.
    void openChart(const std::string& name) { openChart(chartNamed(name)); }
    void openChart(int chartId)
    {
        chooseChartToOpen(chartId);
        main->command(IDM_OPEN_CHART);
        setDialogDriver(nullptr);
    }

    // File > Save as a new chart of that name; its id.
    int saveAs(const std::string& name)
    {
        setDialogDriver([&](zFormDialog& d) {
            for (int field : {IDC_SAVE_PROJECT, IDC_SAVE_NAME})
                if (d.control(field) && d.control(field)->text().empty())
                    d.control(field)->setText(name);
            d.pressOk();
        });
        main->menu()->command(IDM_SAVE_CHART);
        setDialogDriver(nullptr);
        EXPECT_EQ(chartDocument->isModified(), 0) << "not saved";
        return chartDocument->chartId();
    }

    // The open chart's datum line; null without one.
    static const Cline* chartDatum()
    {
        const Cline* datum = nullptr;
        for (const Cline* line : clineList)
            if (line->datum == 'Y')
                datum = line;
        return datum;
    }
    // The whole open chart painted at 3 pixels a millimetre.
    static std::unique_ptr<QtDisplayImage> paintedChart()
    {
        auto image = std::make_unique<QtDisplayImage>(int(chartWidth * 3) + 8, int(chartHeight * 3) + 8);
        image->setMapMode(MM_ISOTROPIC);
        image->setWindowExt(10, 10);
        image->setViewportExt(3, 3);
        image->setBackMode(TRANSPARENT);
        chartDocument->paint(image.get());
        return image;
    }

    // The size of the demo built; a suite may ask for the program's own demo.
    DemoSize demoSize = DemoSize::Fixture;
    std::unique_ptr<DemoFixture> demo;
    std::unique_ptr<AppWithArguments> app;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<WMain> main;
};

class DemoWindowTest : public ::testing::TestWithParam<DbKind>, public DemoWindow {
protected:
    void SetUp() override { start(GetParam()); }
    void TearDown() override { stop(); }
};

// What a panel's header shows to name it: a log panel its traces' names,
// any other panel its title.
inline void addShownTitles(PanelBase* panel, std::set<std::string>& titles)
{
    if (auto* logs = dynamic_cast<LogPanel*>(panel)) {
        for (int i = 0; i < LogPanel::traceCount; ++i)
            if (logs->isTracePlotted(i))
                titles.insert(logs->trace(i).title);
        return;
    }
    titles.insert(panel->title);
}
