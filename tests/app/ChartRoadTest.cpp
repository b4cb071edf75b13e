// The road a user takes: a chart saved with Save As, a new chart, the saved
// chart opened again through the open dialog, painted on the screen and
// into a PDF whose text holds its panels' titles, and saved again in place.
#include "app/charts/DSelectChart.h"
#include "app/canvas/MainPane1.h"
#include "app/charts/SelectChartMngCharts.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "panels/DepthKeyPanel.h"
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
    setDialogDriver([](zFormDialog& d) {
        d.control(IDC_SAVE_PROJECT)->setText("ROAD TEST");
        d.control(IDC_SAVE_NAME)->setText("Road chart 'quoted' \\");
        d.pressOk();
    });
    main->command(IDM_SAVE_CHART_AS);
    EXPECT_GT(chartDocument->chartId(), 0);
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_EQ(main->text(), "Vantorix Welldeck - Road chart 'quoted' \\");

    // A new chart, then the saved one opened again.
    main->command(IDM_NEW_CHART);
    EXPECT_EQ(chartDocument->count(), 0);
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

VX_DB_SUITE(ChartRoad);
