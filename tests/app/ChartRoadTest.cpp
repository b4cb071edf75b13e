// The road a user takes: a chart saved with Save As, a new chart, the saved
// chart opened again through the open dialog, painted on the screen and
// into a PDF whose text holds its panels' titles, and saved again in place.
#include "app/charts/DSelectChart.h"
#include "app/canvas/MainPane1.h"
#include "app/charts/SelectChartMngCharts.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "panels/BlankPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/DepthKeyPanel.h"
#include "panels/TitlePanel.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/chart/ChartPdf.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ChartRoad : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        registerPanelKinds();
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        clearPanelKinds();
        MainWindowTest::TearDown();
    }
    // Chart > Save as > Chart... under the project and name.
    void saveAs(const std::string& project, const std::string& name)
    {
        setDialogDriver([&](zFormDialog& d) {
            d.control(IDC_SAVE_PROJECT)->setText(project);
            d.control(IDC_SAVE_NAME)->setText(name);
            d.pressOk();
        });
        main->command(IDM_SAVE_CHART_AS);
    }
    // Chart > Open: the user's one private chart, found by a search of all.
    void openTheUsersChart()
    {
        setDialogDriver([](zFormDialog& d) {
            auto& dialog = static_cast<DSelectChart&>(d);
            for (int id : {IDC_OPEN_PRIVATE, IDC_OPEN_PUBLIC, IDC_OPEN_SINGLE_WELL, IDC_OPEN_MULTI_WELL,
                           IDC_OPEN_ALL_CHARTS})
                static_cast<zRadioButton*>(d.control(id))->check(id == IDC_OPEN_PRIVATE || id == IDC_OPEN_ALL_CHARTS);
            static_cast<zPushButton*>(d.control(IDC_OPEN_BLANK))->press();
            static_cast<zPushButton*>(d.control(IDC_CHART_SEARCH))->press();
            ASSERT_EQ(dialog.values.rows.size(), 1u);
            dialog.table()->doubleClickCell(0, 3);
        });
        main->command(IDM_OPEN_CHART);
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (PanelBase* p : chartDocument->panels())
            out.push_back(p->title);
        return out;
    }
};

} // namespace

TEST_P(ChartRoad, SavedAsOpenedAgainPaintedAndSavedInPlace)
{
    CH_UNITS = 'M';
    for (const char* title : {"Depth key 0.29", "Second key"})
        chartDocument->insertPanel(new DepthKeyPanel(title, 2048.5f, 2100.7f, 'C', 500.0f, CH_TMARGIN));
    main->updateChartSize();
    const std::vector<std::string> expected = {"Depth key 0.29", "Second key"};
    ASSERT_EQ(titles(), expected);

    // Save As: a new chart of the user's.
    saveAs("ROAD TEST", "Road chart 'quoted' \\");
    EXPECT_GT(chartDocument->chartId(), 0);
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_EQ(main->text(), "Vantorix Welldeck - Road chart 'quoted' \\");

    // A new chart, then the saved one opened again.
    main->command(IDM_NEW_CHART);
    EXPECT_EQ(chartDocument->count(), 0);
    openTheUsersChart();
    EXPECT_EQ(titles(), expected);
    // The name as stored: quotes become the database layer's backquotes.
    EXPECT_EQ(main->text(), "Vantorix Welldeck - Road chart `quoted` \\");
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_GT(chartWidth, 0.0f);

    // Painted: the keys without a well say so once, after the paint.
    boxes->clear();
    zApp::processEvents();
    EXPECT_LE(boxes->shown().size(), 1u);
    fs::path pdf = fs::temp_directory_path() / ("vx-road-" + std::to_string(::getpid()) + ".pdf");
    ASSERT_TRUE(writeChartPdf(pdf.string(), [this](zDisplay* page) {
        main->canvas()->pushDisplay(page);
        main->canvas()->draw(nullptr);
        main->canvas()->popDisplay();
    }));
    std::string text = pdfText(pdf.string());
    fs::remove(pdf);
    for (const std::string& title : expected)
        EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;

    // Saved in place: no dialog, the same chart.
    const int id = chartDocument->chartId();
    chartDocument->setModified(1);
    setDialogDriver([](zFormDialog& d) { ADD_FAILURE() << "dialog " << d.resourceId(); });
    boxes->clear();
    main->command(IDM_SAVE_CHART);
    EXPECT_EQ(chartDocument->chartId(), id);
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_TRUE(boxes->shown().empty()) << boxes->texts().front();
}

// A chart wider than 5 m, its header and key spanning it and one column as
// wide as the panel dialogs take: saved, it opens again without a word,
// every panel as wide as stored, and saved again it stores the same.
TEST_P(ChartRoad, AChartSixMetresWideOpensAgainAsStored)
{
    CH_UNITS = 'M';
    chartDocument->insertPanel(new TitlePanel(1, 1, 40.0f));
    chartDocument->insertPanel(new DepthKeyPanel("Depth 0.29", 2048.5f, 2100.7f, 'C', 500.0f, CH_TMARGIN));
    chartDocument->insertPanel(new BlankPanel(5500.0f));
    chartDocument->insertPanel(new DepthKeyPanel("Depth 9.6666", 2048.5f, 2100.7f, 'C', 500.0f, CH_TMARGIN));
    chartDocument->insertPanel(new BlankPanel(650.0f));
    chartDocument->insertPanel(new ChartKeyPanel(0, 1, 0, 30.0f));
    main->updateChartSize();
    ASSERT_GT(chartWidth, 6000.0f);

    saveAs("WIDE", "Six metres");
    ASSERT_EQ(chartDocument->isModified(), 0);
    const int id = chartDocument->chartId();
    auto storedPanels = [id] {
        return queryRows("SELECT attributes FROM VXCHPANL WHERE chart_id = " + std::to_string(id) +
                             " ORDER BY panel_no",
                         1);
    };
    auto widthsOf = [](const std::vector<std::string>& rows) {
        std::vector<std::string> widths;
        for (const std::string& row : rows)
            widths.push_back(PanelFields(row).text(commonField::width.position));
        return widths;
    };
    const std::vector<std::string> stored = storedPanels();
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_GT(PanelFields(stored.front()).get(commonField::width), 6000.0f) << stored.front();

    main->command(IDM_NEW_CHART);
    boxes->clear();
    openTheUsersChart();
    ASSERT_EQ(chartDocument->chartId(), id);
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
    const std::vector<PanelBase*> panels = chartDocument->panels();
    ASSERT_EQ(panels.size(), stored.size());
    for (std::size_t n = 0; n < panels.size(); ++n)
        EXPECT_EQ(panels[n]->getWidth(), PanelFields(stored[n]).get(commonField::width)) << stored[n];
    EXPECT_EQ(chartDocument->isModified(), 0);

    chartDocument->setModified(1);
    main->command(IDM_SAVE_CHART);
    EXPECT_EQ(boxes->texts(), std::vector<std::string>{});
    EXPECT_EQ(widthsOf(storedPanels()), widthsOf(stored));
}

VX_DB_SUITE(ChartRoad);
