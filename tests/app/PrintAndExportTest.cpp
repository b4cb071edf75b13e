// The demo's correlation chart on paper and into other programs, through the
// main window's own commands: printed into a PDF fitted to a page or tiled
// over many, a job stopped by its Cancel, exported as a placeable metafile
// that libwmf reads, and an empty chart's export refused.
#include "app/canvas/MainPane1.h"
#include "app/printing/PrintJob.h"
#include "app/printing/WMainPrint.h"
#include "chart/ChartPainting.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PlaceableMetafile.h"
#include "db/Database.h"
#include "db/Login.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "lithology/LithPatBase.h"
#include "model/StartupPreferences.h"
#include "panels/SampLithPanel.h"
#include "platform/zapp/qt/QtImageFile.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPrinter.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/OneFile.h"
#include "tests/app/PdfPrinters.h"
#include "tests/app/PdfReaders.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RunCommand.h"
#include "tests/support/SvgText.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int pdfPages(const fs::path& pdf)
{
    std::smatch m;
    const std::string info = runCommand("pdfinfo '" + pdf.string() + "'").text;
    return std::regex_search(info, m, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(m[1]) : -1;
}

// One page rendered in grey at 30 dpi: its size and, row by row, its pixels.
struct GreyPage {
    int width = 0, height = 0;
    std::string pixels;
    bool inked(int x, int y) const { return static_cast<unsigned char>(pixels[std::size_t(y * width + x)]) < 200; }
};

GreyPage greyPage(const fs::path& pdf, int page)
{
    const std::string n = std::to_string(page);
    std::istringstream pgm(runCommand("pdftoppm -f " + n + " -l " + n + " -r 30 -gray '" + pdf.string() + "'").text);
    GreyPage grey;
    std::string magic;
    int maximum = 0;
    pgm >> magic >> grey.width >> grey.height >> maximum;
    pgm.get();
    grey.pixels.assign(std::istreambuf_iterator<char>(pgm), std::istreambuf_iterator<char>());
    if (magic != "P5" || grey.pixels.size() < std::size_t(grey.width) * std::size_t(grey.height))
        grey = GreyPage{};
    return grey;
}

// The mean grey (0 black, 255 white) of a box of a picture, in pixels.
double meanTone(const ImageFilePixels& picture, int left, int top, int right, int bottom)
{
    double sum = 0;
    long n = 0;
    for (int y = std::max(0, top); y < std::min(bottom, picture.height); ++y)
        for (int x = std::max(0, left); x < std::min(right, picture.width); ++x, ++n) {
            const zColor c = picture.at(x, y);
            sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        }
    return n ? sum / double(n) : -1.0;
}

// The top left corner of what is drawn on a white page.
zPoint firstInk(const ImageFilePixels& page)
{
    zPoint corner{page.width, page.height};
    const zColor white(255, 255, 255);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (!(page.at(x, y) == white)) {
                corner.x = std::min(corner.x, x);
                corner.y = std::min(corner.y, y);
            }
    return corner;
}

class PrintAndExport : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        folder = fs::temp_directory_path() / ("vx-print-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const int id = chartNamed("Demo correlation");
        ASSERT_GT(id, 0);
        ASSERT_EQ(main->loadChart(id), 1);
        // The bands round the columns (blank, well names, header, key) show no title.
        for (PanelBase* panel : chartDocument->panels())
            if (panel->typeCode != 2 && (panel->typeCode < 11 || panel->typeCode > 13))
                addShownTitles(panel, titles);
        ASSERT_FALSE(titles.empty());
        keptFit = CH_FITPAGE;
    }
    void TearDown() override
    {
        CH_FITPAGE = keptFit;
        drawingSuspended = 0;
        DemoWindowTest::TearDown();
        fs::remove_all(folder);
    }
    // Every panel title and the depth keys' labels: every 200 m at the
    // correlation chart's 1:10000, 200 to 1200 m in the deepest well.
    void expectTitlesAndLabels(const std::string& text)
    {
        for (const std::string& title : titles)
            EXPECT_NE(text.find(title), std::string::npos) << title;
        std::set<int> labels;
        const std::regex label("\\b([0-9]+)m\\b");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it)
            labels.insert(std::stoi((*it)[1]));
        EXPECT_EQ(labels, (std::set<int>{200, 400, 600, 800, 1000, 1200})) << text;
    }

    fs::path folder;
    std::set<std::string> titles;
    int keptFit = 0;
};

} // namespace

TEST_P(PrintAndExport, FittedPrintIsOneA4PageWithEveryTitleAndDepthLabel)
{
    const fs::path pdf = folder / "fitted.pdf";
    PdfPrinters printers(pdf.string());
    CH_FITPAGE = 1;
    // The screen's drawing switched off does not stop printing.
    main->command(IDM_REDRAW);
    ASSERT_EQ(drawingSuspended, 1);
    EXPECT_EQ(main->command(IDM_PLOT), 1);
    EXPECT_EQ(printers.jobs, std::vector<std::string>{"Vantorix Chart"});
    EXPECT_EQ(pdfPages(pdf), 1);
    // The chart is wider than tall: the set-up starts landscape, and the
    // fitted chart fills the page in the direction that limits it (across,
    // for a chart as long as the demo's).
    ASSERT_GT(chartWidth, chartHeight);
    EXPECT_EQ(printers.orientations, std::vector<zPageOrientation>{zPageOrientation::Landscape});
    const GreyPage page = greyPage(pdf, 1);
    ASSERT_GT(page.width, page.height);
    int firstRow = page.height, lastRow = -1, firstColumn = page.width, lastColumn = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.inked(x, y)) {
                firstRow = std::min(firstRow, y);
                lastRow = y;
                firstColumn = std::min(firstColumn, x);
                lastColumn = std::max(lastColumn, x);
            }
    const double down = double(lastRow - firstRow + 1) / page.height;
    const double across = double(lastColumn - firstColumn + 1) / page.width;
    const std::string seen = std::to_string(chartWidth) + " x " + std::to_string(chartHeight) + ": rows " +
                             std::to_string(firstRow) + ".." + std::to_string(lastRow) + ", columns " +
                             std::to_string(firstColumn) + ".." + std::to_string(lastColumn);
    EXPECT_GT(std::max(down, across), 0.9) << seen;
    const std::string info = runCommand("pdfinfo '" + pdf.string() + "'").text;
    EXPECT_NE(info.find(" pts (A4)"), std::string::npos) << info;
    expectTitlesAndLabels(runCommand("pdftotext -layout '" + pdf.string() + "' -").text);
    // Every font is embedded or one of the standard fonts every PDF reader
    // carries: the PDF prints the same anywhere.
    const std::string fonts = runCommand("pdffonts '" + pdf.string() + "'").text;
    const std::regex standard("^(Helvetica(-Bold|-Oblique|-BoldOblique)?|Times-(Roman|Bold|Italic|BoldItalic)|"
                                "Courier(-Bold|-Oblique|-BoldOblique)?) +Type 1 +WinAnsi ");
    std::istringstream lines(fonts);
    std::string line;
    int listed = 0;
    for (int n = 0; std::getline(lines, line); ++n)
        if (n >= 2 && !line.empty()) {
            ++listed;
            EXPECT_TRUE(line.find(" yes ") != std::string::npos || std::regex_search(line, standard)) << line;
        }
    EXPECT_GT(listed, 0) << fonts;
    main->command(IDM_REDRAW);
    EXPECT_EQ(drawingSuspended, 0);
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        fs::copy_file(pdf, std::string(keep) + "/demo-fitted.pdf", fs::copy_options::overwrite_existing);
    // A chart taller than wide starts portrait.
    const float wide = chartWidth;
    chartWidth = chartHeight / 2.0f;
    main->command(IDM_PLOT);
    chartWidth = wide;
    EXPECT_EQ(printers.orientations.back(), zPageOrientation::Portrait);
}

TEST_P(PrintAndExport, TiledPrintCoversTheChartWithNoBlankPage)
{
    const fs::path pdf = folder / "tiled.pdf";
    PdfPrinters printers(pdf.string());
    CH_FITPAGE = 0;
    main->command(IDM_PLOT);
    // Landscape tiles 1 mm larger than the page; the chart's footnotes count in its height.
    EXPECT_EQ(printers.orientations, std::vector<zPageOrientation>{zPageOrientation::Landscape});
    const double height = chartHeight + chartDocument->stackedFootnoteHeight();
    const int across = int(std::ceil(chartWidth / 298.0)), down = int(std::ceil(height / 211.0));
    EXPECT_EQ(pdfPages(pdf), across * down) << chartWidth << " x " << height;
    EXPECT_GT(across * down, 1);
    // The demo's correlation chart reads on a handful of pages: three across
    // and two down for the three wells of the test demo.
    EXPECT_LE(across * down, 6) << chartWidth << " x " << height;
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        fs::copy_file(pdf, std::string(keep) + "/demo-tiled.pdf", fs::copy_options::overwrite_existing);
    // A title of a panel that a tile's edge cuts may be split between pages.
    titles.clear();
    for (PanelBase* panel : chartDocument->panels())
        if (panel->typeCode != 2 && (panel->typeCode < 11 || panel->typeCode > 13) &&
            int(panel->x / 298.0f) == int((panel->x + panel->getWidth()) / 298.0f))
            addShownTitles(panel, titles);
    ASSERT_FALSE(titles.empty());
    expectTitlesAndLabels(runCommand("pdftotext -layout '" + pdf.string() + "' -").text);
    // The last page holds ink: the tile count adds no blank row or column.
    // Rendered in grey, since the corner tile may hold lines and no text.
    const GreyPage last = greyPage(pdf, across * down);
    ASSERT_GT(last.width, 0) << "no picture of page " << across * down;
    std::size_t inked = 0;
    for (int y = 0; y < last.height; ++y)
        for (int x = 0; x < last.width; ++x)
            inked += last.inked(x, y);
    EXPECT_GT(inked, 0u) << "page " << across * down << " is blank";

    // A cancelled set-up prints nothing.
    fs::remove(pdf);
    printers.cancel = true;
    main->command(IDM_PLOT);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(PrintAndExport, APrintThatCannotBeWrittenIsSaid)
{
    PdfPrinters printers((folder / "no such folder" / "chart.pdf").string());
    main->command(IDM_PLOT);
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(boxes->texts()[0], printFailure);
    EXPECT_EQ(boxes->shown()[0].title, "Plot");
}

TEST_P(PrintAndExport, APrintOntoAFullDiskKeepsTheOlderFileAndIsSaid)
{
    const fs::path pdf = folder / "chart.pdf";
    PdfPrinters printers(pdf.string());
    CH_FITPAGE = 1;
    main->command(IDM_PLOT);
    ASSERT_EQ(pdfPages(pdf), 1);
    const std::string before = slurp(pdf);
    ASSERT_GT(before.size(), 8192u);
    {
        // Room for a few kilobytes only: the new document is cut short.
        FullDisk full(4096);
        ASSERT_TRUE(full.active());
        main->command(IDM_PLOT);
    }
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(boxes->texts()[0], printFailure);
    EXPECT_TRUE(slurp(pdf) == before) << "the older file was changed";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"chart.pdf"});

    // With room again the file is replaced whole.
    CH_FITPAGE = 0;
    main->command(IDM_PLOT);
    EXPECT_GT(pdfPages(pdf), 1);
    EXPECT_EQ(boxes->texts().size(), 1u);
}

TEST_P(PrintAndExport, APrintThatWasKilledLeavesNothingAfterTheNextPrint)
{
    const fs::path pdf = folder / "chart 0.7.pdf";
    // What a print killed part way leaves: its half-written file, named by
    // its process, which has ended.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const fs::path left = folder / (".chart 0.7.pdf." + std::to_string(ended) + "-0.chunk");
    std::ofstream(left, std::ios::binary) << "%PDF-1.4 half";
    PdfPrinters printers(pdf.string());
    CH_FITPAGE = 1;
    main->command(IDM_PLOT);
    EXPECT_EQ(pdfPages(pdf), 1);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"chart 0.7.pdf"});
    EXPECT_TRUE(boxes->texts().empty());
}

// A name as long as the file system takes is written; a pipe chosen as the
// file (nothing would read it) is refused, saying why, and the program goes on.
TEST_P(PrintAndExport, AnyFileNameIsWrittenAndAPipeIsRefusedSayingWhy)
{
    CH_FITPAGE = 1;
    const fs::path pdf = folder / (std::string(251, 'p') + ".pdf");
    {
        PdfPrinters printers(pdf.string());
        main->command(IDM_PLOT);
    }
    EXPECT_EQ(pdfPages(pdf), 1);
    const fs::path wmf = folder / (std::string(251, 'w') + ".wmf");
    {
        OneFile files(wmf.string());
        main->command(IDM_EXPORT_METAFILE);
    }
    EXPECT_GT(fs::file_size(wmf), 1000u);
    EXPECT_TRUE(boxes->texts().empty()) << boxes->texts()[0];

    const fs::path pipe = folder / "pipe.pdf", wmfPipe = folder / "pipe.wmf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(wmfPipe.c_str(), 0600), 0);
    alarm(120); // a writer waiting on the pipe ends the test
    {
        PdfPrinters printers(pipe.string());
        main->command(IDM_PLOT);
    }
    {
        OneFile files(wmfPipe.string());
        main->command(IDM_EXPORT_METAFILE);
    }
    alarm(0);
    EXPECT_EQ(boxes->texts(),
              (std::vector<std::string>{"Cannot write to " + pipe.string() +
                                            ": it is a named pipe, not a file. Choose a file name.",
                                        "Cannot write to " + wmfPipe.string() +
                                            ": it is a named pipe, not a file. Choose a file name."}));
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{pdf.filename().string(), wmf.filename().string(), "pipe.pdf", "pipe.wmf"}));
}

TEST_P(PrintAndExport, CancelStopsTheJobAfterThePageUnderWay)
{
    const fs::path pdf = folder / "cancelled.pdf";
    auto printer = zPdfPrinter(pdf.string(), 210, 297);
    DPrintProgress progress(main.get());
    zApp::post([] {
        if (DPrintProgress* shown = DPrintProgress::shown())
            shown->pressCancel();
    });
    EXPECT_EQ(printChartPages(*main->canvas(), *printer, false, &progress), 1);
    EXPECT_TRUE(progress.cancelled());
    EXPECT_EQ(progress.pageText().substr(0, 2), "2 ");
    progress.shutdown();
}

TEST_P(PrintAndExport, MetafileIsReadByLibwmfWithTheTitles)
{
    // A folder whose name holds ".wmf" does not stand for the extension.
    const fs::path sub = folder / "charts.wmf.d";
    fs::create_directories(sub);
    OneFile files((sub / "demo").string());
    EXPECT_EQ(main->command(IDM_EXPORT_METAFILE), 1);
    EXPECT_EQ(files.request.title, "Select output file name");
    const fs::path wmf = sub / "demo.wmf";
    ASSERT_TRUE(fs::exists(wmf)) << "no file";
    EXPECT_TRUE(boxes->shown().empty());
    const fs::path svg = folder / "demo.svg";
    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.text, "") << "libwmf complained";
    const std::string picture = svgText(slurp(svg));
    for (const std::string& title : titles)
        EXPECT_NE(picture.find(title), std::string::npos) << title;
    EXPECT_EQ(userPreferences(currentUser.user_id)["CH_WMFDIR"], sub.string());
    {
        // The header's box is the window the chart is drawn in: a reader
        // that maps one onto the other keeps the picture at its true size.
        const std::string bytes = slurp(wmf);
        auto word = [&](std::size_t at) {
            return int(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
        };
        ASSERT_GT(bytes.size(), 40u);
        int windowWidth = -1, windowHeight = -1;
        for (std::size_t at = 22 + 18; at + 6 <= bytes.size();) {
            const std::size_t size = std::size_t(word(at)) | (std::size_t(word(at + 2)) << 16);
            if (word(at + 4) == 0x020C && at + 10 <= bytes.size()) {
                windowHeight = word(at + 6);
                windowWidth = word(at + 8);
            }
            if (size < 3)
                break;
            at += 2 * size;
        }
        EXPECT_EQ(word(10), windowWidth);
        EXPECT_EQ(word(12), windowHeight);
        // Half a millimetre round the chart, so that its frame is drawn whole.
        EXPECT_EQ(windowWidth, int(10 * chartWidth + 5));
    }
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        fs::copy_file(wmf, std::string(keep) + "/demo.wmf", fs::copy_options::overwrite_existing);

    // A chart with nothing on it is not written, and an older file stays.
    chartDocument->setModified(0);
    main->command(IDM_NEW_CHART);
    ASSERT_EQ(chartWidth, 0.0f);
    const std::string before = slurp(wmf);
    main->command(IDM_EXPORT_METAFILE);
    ASSERT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(boxes->texts()[0], "Error writing metafile. Check file location and Read-only properties");
    EXPECT_EQ(slurp(wmf), before);
}

TEST_P(PrintAndExport, SampleLithologyKeepsItsToneInLibreOfficeShrunk)
{
    // The first well's sample lithology, as the export writes it, read by
    // LibreOffice at its true size on a page of 0.3 mm a pixel (the screen's
    // zoom 1) and shrunk 14/3 times. Its strips hold a line every 2 mm or
    // so: lines a pixel wide whatever the scale would run together into black.
    // The chart of every kind of column holds the sample lithology.
    const int full = chartNamed("Demo wells in full");
    ASSERT_GT(full, 0);
    ASSERT_EQ(main->loadChart(full), 1);
    SampLithPanel* panel = nullptr;
    for (PanelBase* p : chartDocument->panels())
        if ((panel = dynamic_cast<SampLithPanel*>(p)))
            break;
    ASSERT_NE(panel, nullptr);
    const std::vector<SampleLithBar> bars = panel->bars();
    ASSERT_GT(bars.size(), 20u);
    // The strips' area, in mm from the panel's corner, clear of its side lines.
    const float left = 1.0f, right = panel->width - 1.0f;
    const float top = bars.front().upper - panel->y, bottom = bars.back().lower - panel->y;
    ASSERT_GT(bottom - top, 50.0f);

    constexpr double screenMm = 0.3;
    auto image = std::make_unique<QtDisplayImage>(int(panel->width / screenMm) + 1, int(panel->height / screenMm) + 1);
    image->setMapMode(MM_ISOTROPIC);
    image->setWindowOrg(toLogical(panel->x), toLogical(panel->y));
    image->setWindowExt(3, 3);
    image->setViewportExt(1, 1);
    image->setBackMode(TRANSPARENT);
    panel->draw(image.get(), nullptr);
    const fs::path screenPng = folder / "screen.png";
    ASSERT_TRUE(image->save(screenPng.string()));
    ImageFilePixels screen;
    ASSERT_TRUE(readImageFile(screenPng.string(), screen));
    const double screenTone = meanTone(screen, int(left / screenMm), int(top / screenMm), int(right / screenMm),
                                       int(bottom / screenMm));

    zMetafileDisplay metafile;
    metafile.setUnitsPerInch(placeableUnitsPerInch(panel->width, panel->height));
    metafile.setMapMode(MM_ISOTROPIC);
    metafile.setWindowOrg(toLogical(panel->x), toLogical(panel->y));
    metafile.setWindowExt(toLogical(panel->width), toLogical(panel->height));
    metafile.setBackMode(TRANSPARENT);
    panel->draw(&metafile, nullptr);
    const fs::path wmf = folder / "strips.wmf", shrunk = folder / "shrunk.wmf";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), metafile, panel->width, panel->height));
    // The same records, the picture said to be smaller by its units per inch.
    constexpr double shrink = 14.0 / 3.0;
    PlaceableHeader header = makePlaceableHeader(panel->width, panel->height, metafile.unitsPerInch());
    header.unitsPerInch = std::uint16_t(std::lround(metafile.unitsPerInch() * shrink));
    header.checksum = placeableHeaderChecksum(header);
    const auto headerBytes = header.bytes();
    const std::string whole = slurp(wmf);
    std::ofstream(shrunk, std::ios::binary)
        << std::string(headerBytes.begin(), headerBytes.end()) << whole.substr(headerBytes.size());

    // One A4 page of 700 pixels across: 0.3 mm a pixel.
    const std::string options =
        R"(png:draw_png_Export:{"PixelWidth":{"type":"long","value":"700"},"PixelHeight":{"type":"long","value":"990"}})";
    const CommandOutput converted =
        runCommand("soffice -env:UserInstallation=file://" + (folder / "office").string() +
                   " --headless --convert-to '" + options + "' --outdir '" + folder.string() + "' '" + wmf.string() +
                   "' '" + shrunk.string() + "'");
    ASSERT_EQ(converted.status, 0) << "LibreOffice (scripts/setup installs it): " << converted.text;
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        for (const char* name : {"screen.png", "strips.png", "shrunk.png", "strips.wmf"})
            fs::copy_file(folder / name, fs::path(keep) / (std::string("samplith-") + name),
                          fs::copy_options::overwrite_existing);
    const struct {
        const char* name;
        double mmPerPixel;
    } shown[] = {{"strips.png", 210.0 / 700.0}, {"shrunk.png", 210.0 / 700.0 * shrink}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.name);
        ImageFilePixels page;
        ASSERT_TRUE(readImageFile((folder / s.name).string(), page)) << converted.text;
        const zPoint corner = firstInk(page);
        const double tone = meanTone(page, corner.x + int(left / s.mmPerPixel), corner.y + int(top / s.mmPerPixel),
                                     corner.x + int(right / s.mmPerPixel), corner.y + int(bottom / s.mmPerPixel));
        // Thin lines may be drawn a little lighter or darker than the
        // screen's pixel; their colours show through all the same.
        EXPECT_NEAR(tone, screenTone, 40.0) << "screen " << screenTone;
    }
}

VX_DB_SUITE(PrintAndExport);

// Names in every script, as the export writes them, read back from what
// LibreOffice makes of the metafile; libwmf reads the file without a word.
TEST(MetafileExport, EveryScriptReadsRightInLibreOffice)
{
    programApplication();  // the screen's measures of the text
    const fs::path folder = fs::temp_directory_path() / ("vx-scripts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string texts[] = {"עברית", "α-zone Ω ∑ 漢字 עברית", "Ωμέγα 0.7 Кириллица", "Sandstone العربية",
                                 "Zone 0.29 Öl"};
    zMetafileDisplay metafile;
    metafile.setMapMode(MM_ISOTROPIC);
    metafile.setWindowOrg(0, 0);
    metafile.setWindowExt(1000, 100 * int(std::size(texts)));
    metafile.setBackMode(TRANSPARENT);
    {
        ScopedFont font(&metafile, "Arial", 5.0f, 400);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            drawText(&metafile, 5.0f, 10.0f * float(i) + 2.0f, texts[i].c_str());
    }
    const fs::path wmf = folder / "scripts.wmf";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), metafile, 100, 10.0f * float(std::size(texts))));
    const CommandOutput office = runCommand("soffice -env:UserInstallation=file://" + (folder / "office").string() +
                                            " --headless --convert-to pdf --outdir '" + folder.string() + "' '" +
                                            wmf.string() + "'");
    ASSERT_EQ(office.status, 0) << "LibreOffice (scripts/setup installs it): " << office.text;
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        for (const char* name : {"scripts.wmf", "scripts.pdf"})
            fs::copy_file(folder / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    std::string read = runCommand("pdftotext -layout '" + (folder / "scripts.pdf").string() + "' -").text;
    // The reader's marks of direction are its own, not the text's.
    for (const char* mark : {"\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D", "\u202E"})
        for (std::size_t at; (at = read.find(mark)) != std::string::npos;)
            read.erase(at, std::strlen(mark));
    std::istringstream lines(read);
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        line.erase(0, line.find_first_not_of(" \f"));
        line.erase(line.find_last_not_of(" ") + 1);
        if (!line.empty())
            found.push_back(line);
    }
    EXPECT_EQ(found, std::vector<std::string>(std::begin(texts), std::end(texts))) << read;

    const CommandOutput libwmf = runCommand("wmf2svg -o '" + (folder / "scripts.svg").string() + "' '" + wmf.string() + "'");
    EXPECT_EQ(libwmf.status, 0) << libwmf.text;
    EXPECT_EQ(libwmf.text, "") << "libwmf complained";
    fs::remove_all(folder);
}

// A label of several scripts turned to read up the page, as the export
// writes it and LibreOffice shows it: its words stand one after another in
// one column, as the screen draws them. Each run's start was added to x
// alone, and the label fell apart into pieces in the next columns.
TEST(MetafileExport, ATurnedLabelOfSeveralScriptsStaysWholeInLibreOffice)
{
    programApplication();
    const fs::path folder = fs::temp_directory_path() / ("vx-turned-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string label = "α-zone Ω ∑ 漢字 עברית";
    zMetafileDisplay metafile;
    metafile.setMapMode(MM_ISOTROPIC);
    metafile.setWindowOrg(0, 0);
    metafile.setWindowExt(400, 800);
    metafile.setBackMode(TRANSPARENT);
    {
        ScopedFont font(&metafile, "Arial", 5.0f, 400, 90);
        drawText(&metafile, 15.0f, 70.0f, label.c_str());
    }
    const fs::path wmf = folder / "turned.wmf";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), metafile, 40, 80));
    const CommandOutput office = runCommand("soffice -env:UserInstallation=file://" + (folder / "office").string() +
                                            " --headless --convert-to pdf --outdir '" + folder.string() + "' '" +
                                            wmf.string() + "'");
    ASSERT_EQ(office.status, 0) << "LibreOffice (scripts/setup installs it): " << office.text;
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        for (const char* name : {"turned.wmf", "turned.pdf"})
            fs::copy_file(folder / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
    const std::string html = runCommand("pdftotext -bbox '" + (folder / "turned.pdf").string() + "' -").text;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    struct Box {
        std::string text;
        double left, top, right, bottom;
    };
    std::vector<Box> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    ASSERT_GE(words.size(), 3u) << html;
    std::string read;
    for (const Box& w : words)
        read += w.text;
    for (const char* piece : {"α-zone", "Ω", "∑", "漢字"})
        EXPECT_NE(read.find(piece), std::string::npos) << piece << " in " << html;
    // One column: up the page, each word stands on the line of the one
    // before it, and begins where that one ends and a space more.
    constexpr double halfMm = 72.0 / 25.4 / 2;
    std::sort(words.begin(), words.end(), [](const Box& a, const Box& b) { return a.bottom > b.bottom; });
    for (std::size_t i = 1; i < words.size(); ++i) {
        SCOPED_TRACE(words[i - 1].text + " then " + words[i].text);
        EXPECT_NEAR(words[i].left + words[i].right, words[i - 1].left + words[i - 1].right, 2 * halfMm);
        EXPECT_LT(words[i].bottom, words[i - 1].top + halfMm);
        EXPECT_GT(words[i].bottom, words[i - 1].top - 4 * halfMm);
    }
    fs::remove_all(folder);
}

// The demo's four sands side by side, each stippled with its own density of
// dots, and each one's tone as the screen shows them at zoom 1.
namespace sands {

const struct {
    long id;
    const char* header;
} kSands[] = {{1012, "1,6,6,0,&H5ADCFF"}, {1013, "1,5,5,0,&H6EE6FF"}, {1014, "1,4,4,0,&H8CF0FF"},
              {1015, "1,3,3,0,&HAAF5FA"}};
constexpr float side = 30.0f, height = 60.0f, gap = 5.0f, width = 4 * side + 3 * gap;

void fillAll(zDisplay* d)
{
    for (const auto& s : kSands) {
        LithPatBase sand(s.id);
        sand.kind = 'N';
        sand.applyHeader(s.header);
        sand.fillRect(d, float(&s - kSands) * (side + gap), 0.0f, side, height, 0, 0);
    }
}

// Each sand's tone, a millimetre and two pixels in from its edges.
std::vector<double> tones(const ImageFilePixels& picture, zPoint corner, double mmPerPixel)
{
    std::vector<double> t;
    for (std::size_t k = 0; k < std::size(kSands); ++k) {
        const double left = double(k) * (side + gap) + 1.0, right = left + side - 2.0;
        t.push_back(meanTone(picture, corner.x + int(left / mmPerPixel) + 2, corner.y + int(1.0 / mmPerPixel) + 2,
                             corner.x + int(right / mmPerPixel) - 2, corner.y + int((height - 1.0) / mmPerPixel) - 2));
    }
    return t;
}

std::vector<double> screenTones(const fs::path& folder)
{
    constexpr double screenMm = 0.3;
    auto image = std::make_unique<QtDisplayImage>(int(width / screenMm) + 1, int(height / screenMm) + 1);
    image->setMapMode(MM_ISOTROPIC);
    image->setWindowExt(3, 3);
    image->setViewportExt(1, 1);
    fillAll(image.get());
    ImageFilePixels screen;
    if (!image->save((folder / "screen.png").string()) || !readImageFile((folder / "screen.png").string(), screen))
        return {};
    return tones(screen, {0, 0}, screenMm);
}

} // namespace sands

// The demo's four sands as the export writes them and as LibreOffice and
// libwmf show them at true size and shrunk 14/3 times (a long chart fitted
// to a page): each keeps the tone the screen gives it at zoom 1. Dots of the
// picture's own are drawn a reader's pixel or more each, which blackens a
// sand or, where a reader drops them, leaves it plain.
TEST(MetafileExport, SandsKeepTheScreensToneInLibreOfficeAndLibwmfAtTrueSizeAndShrunk)
{
    using namespace sands;
    programApplication();
    const fs::path folder = fs::temp_directory_path() / ("vx-sands-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::vector<double> screenTones = sands::screenTones(folder);
    ASSERT_EQ(screenTones.size(), std::size(kSands));

    zMetafileDisplay metafile;
    metafile.setMapMode(MM_ISOTROPIC);
    metafile.setWindowOrg(0, 0);
    metafile.setWindowExt(toLogical(width), toLogical(height));
    fillAll(&metafile);
    const fs::path wmf = folder / "sands.wmf", shrunk = folder / "shrunk.wmf";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), metafile, width, height));
    constexpr double shrink = 14.0 / 3.0;
    {
        // The same records, the picture said to be smaller by its units per inch.
        std::string whole = slurp(wmf);
        PlaceableHeader header = makePlaceableHeader(width, height);
        header.unitsPerInch = std::uint16_t(std::lround(254 * shrink));
        header.checksum = placeableHeaderChecksum(header);
        const auto bytes = header.bytes();
        whole.replace(0, bytes.size(), std::string(bytes.begin(), bytes.end()));
        std::ofstream(shrunk, std::ios::binary) << whole;
    }
    // LibreOffice on an A4 page 700 pixels across; libwmf at its 72 dots an inch.
    const std::string options =
        R"(png:draw_png_Export:{"PixelWidth":{"type":"long","value":"700"},"PixelHeight":{"type":"long","value":"990"}})";
    const CommandOutput office =
        runCommand("soffice -env:UserInstallation=file://" + (folder / "office").string() + " --headless --convert-to '" +
                   options + "' --outdir '" + (folder / "office").string() + "' '" + wmf.string() + "' '" +
                   shrunk.string() + "'");
    ASSERT_EQ(office.status, 0) << "LibreOffice (scripts/setup installs it): " << office.text;
    for (const char* name : {"sands", "shrunk"}) {
        const CommandOutput gd = runCommand("wmf2gd -t png -o '" + (folder / (std::string(name) + "-libwmf.png")).string() +
                                            "' '" + (folder / (std::string(name) + ".wmf")).string() + "'");
        ASSERT_EQ(gd.status, 0) << gd.text;
    }
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        for (const char* name : {"screen.png", "office/sands.png", "office/shrunk.png", "sands-libwmf.png",
                                 "shrunk-libwmf.png", "sands.wmf"})
            fs::copy_file(folder / name, fs::path(keep) / ("sands-" + fs::path(name).filename().string()),
                          fs::copy_options::overwrite_existing);
    const struct {
        const char* file;
        double mmPerPixel;
    } shown[] = {{"office/sands.png", 210.0 / 700.0},
                 {"office/shrunk.png", 210.0 / 700.0 * shrink},
                 {"sands-libwmf.png", 25.4 / 72.0},
                 {"shrunk-libwmf.png", 25.4 / 72.0 * shrink}};
    for (const auto& s : shown) {
        SCOPED_TRACE(s.file);
        ImageFilePixels page;
        ASSERT_TRUE(readImageFile((folder / s.file).string(), page));
        const std::vector<double> seen = tones(page, firstInk(page), s.mmPerPixel);
        for (std::size_t k = 0; k < std::size(kSands); ++k)
            EXPECT_NEAR(seen[k], screenTones[k], 12.0) << "sand " << kSands[k].id;
    }
    fs::remove_all(folder);
}

// The same sands in a PDF, drawn by poppler's two renderers (those of okular
// and of evince) and by mupdf at the resolutions screens show a page at: each
// keeps the screen's tone. Dots of the page's own are drawn a pixel or more
// each by the first, which turned the sands nearly black.
TEST(PdfExport, SandsKeepTheScreensToneInPopplerAndMupdfAtScreenResolutions)
{
    using namespace sands;
    programApplication();
    const fs::path folder = fs::temp_directory_path() / ("vx-pdfsands-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::vector<double> screenTones = sands::screenTones(folder);
    ASSERT_EQ(screenTones.size(), std::size(kSands));

    const fs::path pdf = folder / "sands.pdf";
    {
        std::unique_ptr<zPrinter> printer = zPdfPrinter(pdf.string(), width, height);
        ASSERT_TRUE(printer && printer->isOpen());
        zDisplay& page = printer->display();
        page.setMapMode(MM_ISOTROPIC);
        page.setWindowExt(toLogical(width), toLogical(height));
        page.setViewportExt(page.sizeDevice().width, page.sizeDevice().height);
        fillAll(&page);
        ASSERT_TRUE(printer->end());
    }
    const CommandOutput info = runCommand("pdfinfo '" + pdf.string() + "'");
    ASSERT_EQ(info.status, 0) << info.text;
    EXPECT_EQ(info.text.find("rror"), std::string::npos) << info.text;
    for (const std::string renderer : kPdfReaders)
        for (int dpi : {60, 72, 96, 150}) {
            const std::string name = renderer + "-" + std::to_string(dpi);
            SCOPED_TRACE(name);
            const CommandOutput drawn = drawPdfPage(renderer, pdf.string(), 1, dpi, (folder / (name + ".png")).string());
            ASSERT_EQ(drawn.status, 0) << "mupdf-tools and poppler-utils (scripts/setup installs them): " << drawn.text;
            if (renderer != "mutool")
                EXPECT_EQ(drawn.text, "") << "poppler complained";
            ImageFilePixels page;
            ASSERT_TRUE(readImageFile((folder / (name + ".png")).string(), page));
            const std::vector<double> seen = tones(page, {0, 0}, 25.4 / dpi);
            for (std::size_t k = 0; k < std::size(kSands); ++k)
                EXPECT_NEAR(seen[k], screenTones[k], 12.0) << "sand " << kSands[k].id;
        }
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        for (const char* name : {"sands.pdf", "pdftoppm-96.png", "pdftocairo-96.png", "mutool-96.png", "screen.png"})
            fs::copy_file(folder / name, fs::path(keep) / (std::string("pdfsands-") + name),
                          fs::copy_options::overwrite_existing);
    fs::remove_all(folder);
}

TEST(MetafileExport, ExtensionFollowsTheFilesOwnName)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/out/chart", "/out/chart.wmf"},
        {"/out/chart.wmf", "/out/chart.wmf"},
        {"/out/chart.WMF", "/out/chart.WMF"},
        {"/out/chart.Wmf", "/out/chart.Wmf"},
        {"/out.wmf/chart", "/out.wmf/chart.wmf"},
        {"/out/chart.wmf.bak", "/out/chart.wmf.bak.wmf"},
        {"/out/chart.emf", "/out/chart.emf.wmf"},
        {"chart", "chart.wmf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(metafilePath(c.chosen), c.written) << c.chosen;
}
