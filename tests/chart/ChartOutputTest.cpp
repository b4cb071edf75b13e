// One drawing with every primitive, written as a placeable metafile that
// libwmf reads and as a PDF through the printer display.
#include "chart/DrawPrimitives.h"
#include "chart/PlaceableMetafile.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtDisplayPrinter.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPen.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr float kWidth = 200.0f, kHeight = 150.0f;

// Every primitive the panels use, on a 200 x 150 mm chart.
void drawEveryPrimitive(zDisplay* d)
{
    d->lock();
    std::unique_ptr<zPen> thin(createPen(zColor(0, 0, 0), 0, 0, 0));
    std::unique_ptr<zPen> wide(createPen(zColor(200, 0, 0), 0, 0.5f, 0));
    std::unique_ptr<zPen> dotted(createPen(zColor(0, 0, 200), 2, 0, 1));
    std::unique_ptr<zPen> none(createPen(zColor(0, 0, 0), 5, 0, 1));
    std::unique_ptr<zBrush> yellow(createBrush(zColor(255, 255, 0)));
    std::unique_ptr<zBrush> hatched(new zBrush(zColor(0, 128, 0), BS_HATCHED, HS_DIAGCROSS));
    std::unique_ptr<vxFont> plain(createFont("Arial", 0, 4.0f, 400, 0, 0));
    std::unique_ptr<vxFont> bold(createFont("Arial", 0, 3.0f, 700, 0, 0));
    std::unique_ptr<vxFont> turned(createFont("Arial", 0, 4.0f, 400, 0, 90));
    std::unique_ptr<vxFont> mono(createFont("Courier New", 0, 3.0f, 400, 1, 0));

    d->pushPen(thin.get());
    for (int style = 0; style < 3; ++style)
        drawLine(d, 10, 10.0f + 5 * style, 90, 10.0f + 5 * style, style);
    drawFrame(d, 100, 10, 190, 30, 1);
    d->pushPen(wide.get());
    drawLine(d, 10, 30, 90, 35, 0);
    d->popPen();
    d->pushPen(dotted.get());
    drawLine(d, 10, 40, 90, 40, 0);
    d->popPen();

    d->pushBrush(yellow.get());
    drawRectangle(d, 10, 50, 40, 70);
    drawRoundRect(d, 50, 50, 80, 70, 6);
    drawEllipse(d, 90, 50, 130, 70);
    drawArc(d, 140, 50, 180, 70, 180, 60, 160, 50);
    const float x[] = {10, 40, 25}, y[] = {80, 80, 100};
    drawPolygon(d, x, y, 3);
    fillRectangle(d, 50, 80, 80, 100, hatched.get());
    d->popBrush();

    // A clip region around a rectangle larger than it.
    d->setClipRegion({900, 800, 1300, 1000});
    d->pushPen(none.get());
    fillRectangle(d, 85, 75, 135, 105, yellow.get());
    d->popPen();
    d->removeClipRegion();

    d->setTextColor(zColor(0, 0, 128));
    d->pushFont(plain.get());
    drawText(d, 140, 80, "Plain text");
    d->popFont();
    d->pushFont(turned.get());
    drawText(d, 185, 140, "Turned text");
    d->popFont();
    d->pushFont(bold.get());
    drawFormattedText(d, 10, 110, "Formatted first\n\nFormatted second", 'L');
    d->popFont();
    d->pushFont(mono.get());
    drawText(d, 100, 130, "Courier line");
    d->popFont();
    d->setTextColor(zColor(0, 0, 0));
    d->popPen();
    d->unlock();
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class ChartOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        folder_ = fs::temp_directory_path() / ("vx-chart-output-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

} // namespace

TEST_F(ChartOutput, MetafileIsReadAndDrawnByLibwmf)
{
    // Set up as the metafile export sets up its display.
    zMetafileDisplay md;
    md.setUnitsPerInch(placeableUnitsPerInch(kWidth, kHeight));
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowOrg(0, 0);
    md.setWindowExt(toLogical(kWidth), toLogical(kHeight));
    md.setBackMode(TRANSPARENT);
    md.setWindowExt(int(10 * kWidth + 5.0), int(10 * kHeight + 5.0));
    drawEveryPrimitive(&md);
    fs::path wmf = folder_ / "chart.wmf", svg = folder_ / "chart.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, kWidth, kHeight));

    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.text, "") << "libwmf complained";
    std::string s = slurp(svg);
    for (const char* text : {"Plain text", "Turned text", "Formatted first", "Formatted second", "Courier line"})
        EXPECT_NE(s.find(text), std::string::npos) << text;
    EXPECT_GE(count(s, "<line") + count(s, "<polyline"), 8);
    EXPECT_GE(count(s, "<rect"), 2);
    EXPECT_GE(count(s, "<ellipse"), 1);
    EXPECT_GE(count(s, "<polygon"), 1);
    EXPECT_GE(count(s, "<path"), 1);  // the arc and the rounded rectangle
    // The picture keeps the chart's proportions.
    std::smatch m;
    std::regex box("width=\"([0-9.]+)\"\\s+height=\"([0-9.]+)\"");
    ASSERT_TRUE(std::regex_search(s, m, box)) << s.substr(0, 400);
    EXPECT_NEAR(std::stod(m[1]) / std::stod(m[2]), kWidth / kHeight, 0.01);
}

TEST_F(ChartOutput, LargeChartMetafileStillReadsAtItsTrueSize)
{
    const float width = 5000.0f, height = 300.0f;
    zMetafileDisplay md;
    md.setUnitsPerInch(placeableUnitsPerInch(width, height));
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowExt(int(10 * width + 5.0), int(10 * height + 5.0));
    md.setBackMode(TRANSPARENT);
    drawLine(&md, 0, 0, width, height, 0);
    drawEveryPrimitive(&md);
    fs::path wmf = folder_ / "wide.wmf", svg = folder_ / "wide.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, width, height));
    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.text, "");
    EXPECT_NE(slurp(svg).find("Plain text"), std::string::npos);
}

TEST_F(ChartOutput, PrintedToPdfAtThePageSizeWithExtractableText)
{
    fs::path pdf = folder_ / "chart.pdf";
    {
        // A page of exactly the chart's size, mapped as a fitted print maps it.
        QtDisplayPrinter printer(pdf.string(), kWidth, kHeight);
        ASSERT_TRUE(printer.isOpen());
        zDimension mm = printer.sizeMm(), device = printer.sizeDevice();
        printer.setMapMode(MM_ISOTROPIC);
        printer.setWindowExt(int(10 * kWidth), -int(10 * kHeight));
        printer.setViewportExt(device.width, -device.height);
        printer.setBackMode(TRANSPARENT);
        EXPECT_NEAR(mm.width, kWidth, 1);
        drawEveryPrimitive(&printer);
        ASSERT_TRUE(printer.end());
    }
    CommandOutput info = runCommand("pdfinfo '" + pdf.string() + "'");
    ASSERT_EQ(info.status, 0) << info.text;
    double w = 0, h = 0;
    std::size_t at = info.text.find("Page size:");
    ASSERT_NE(at, std::string::npos);
    std::sscanf(info.text.c_str() + at, "Page size: %lf x %lf", &w, &h);
    EXPECT_NEAR(w, kWidth / 25.4 * 72, 1.0);
    EXPECT_NEAR(h, kHeight / 25.4 * 72, 1.0);
    CommandOutput text = runCommand("pdftotext '" + pdf.string() + "' -");
    for (const char* t : {"Plain text", "Formatted first", "Formatted second", "Courier line"})
        EXPECT_NE(text.text.find(t), std::string::npos) << t << "\n" << text.text;
}

TEST_F(ChartOutput, ScreenImageShowsTheDrawing)
{
    // The canvas's mapping at zoom 1: three logical units a pixel.
    QtDisplayImage screen(700, 520, 96);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, -3000);
    screen.setViewportExt(1000, -1000);
    screen.setBackMode(TRANSPARENT);
    drawEveryPrimitive(&screen);
    fs::path png = folder_ / "chart.png";
    EXPECT_TRUE(screen.save(png.string()));
    EXPECT_EQ(screen.pixel(25 * 10 / 3, 60 * 10 / 3), zColor(255, 255, 0));   // inside the rectangle
    EXPECT_EQ(screen.pixel(110 * 10 / 3, 90 * 10 / 3), zColor(255, 255, 0));  // inside the clip
    EXPECT_EQ(screen.pixel(87 * 10 / 3, 77 * 10 / 3), zColor(255, 255, 255)); // clipped away
}
