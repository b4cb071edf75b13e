// A chart of several panels painted onto an image and into a PDF file: the
// panels' outlines stand where the page puts them and their titles can be read
// back from the PDF.
#include "chart/ChartPainting.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "tests/chart/ChartPdf.h"
#include "tests/chart/SavedPageSettings.h"
#include "tests/chart/TitledPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const titles[] = {"Depth key", "Gamma 0.29", "Lithology", "Wildcat Seven"};

class ChartPaintOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        folder = fs::temp_directory_path() / ("vx-chart-paint-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        CH_BORDER = 1;
        CH_LMARGIN = 0.0f;
        CH_TMARGIN = 0.0f;
        float x = chartBorderGap;
        for (const char* title : titles) {
            auto* panel = new TitledPanel(x, chartBorderGap, 40.0f, 130.0f, title);
            chart.push(panel);
            x += 40.0f;
        }
        chart.computeExtents(chartWidth, chartHeight);
    }
    void TearDown() override { fs::remove_all(folder); }

    SavedPageSettings saved;
    PanelList chart;
    fs::path folder;
};

} // namespace

TEST_F(ChartPaintOutput, ImageShowsEveryPanelAndTheBorder)
{
    // 4 pixels a millimetre, the page's top left at the image's.
    ASSERT_FLOAT_EQ(chartWidth, 172.0f);
    ASSERT_FLOAT_EQ(chartHeight, 142.0f);
    QtDisplayImage image(int(chartWidth * 4) + 8, int(chartHeight * 4) + 8);
    image.setMapMode(MM_ISOTROPIC);
    image.setWindowExt(10, 10);
    image.setViewportExt(4, 4);
    image.setBackMode(TRANSPARENT);
    chart.paint(&image);
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        image.save(std::string(keep) + "/chart-paint.png");
    const zColor black(0, 0, 0), white(255, 255, 255);
    // Each panel's left edge, a pixel below its header line.
    for (int i = 0; i < 4; ++i) {
        int px = int((chartBorderGap + 40.0f * i) * 4);
        EXPECT_EQ(image.pixel(px, 100 * 4), black) << titles[i];
        EXPECT_EQ(image.pixel(px + 80, 100 * 4), white) << titles[i];
    }
    // The border at the page's edges, 6 mm outside the panels.
    EXPECT_EQ(image.pixel(0, 300), black);
    EXPECT_EQ(image.pixel(300, 0), black);
    EXPECT_EQ(image.pixel(int(chartWidth * 4), 300), black);
    EXPECT_EQ(image.pixel(int(chartWidth * 4) + 4, 300), white);
}

TEST_F(ChartPaintOutput, PdfTextHoldsEveryPanelsTitle)
{
    fs::path pdf = folder / "chart.pdf";
    ASSERT_TRUE(writeChartPdf(pdf.string(), [this](zDisplay* page) { chart.paint(page); }));
    std::string text = pdfText(pdf.string());
    for (const char* title : titles)
        EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
    // Depth labels every 10 mm down the whole page: a printer shows all of it.
    EXPECT_NE(text.find("110"), std::string::npos) << text;
}
