// Printed charts as the PDF readers of a Linux desktop draw them: every demo
// chart of the program's own demo fitted on an A4 and on an A3 page, and a
// tile at true size, drawn by poppler's two renderers and by mupdf. A fill
// that one reader draws solid and another in its tone is a plainly wrong
// picture in one of them: the readers must agree on every patch of the page.
// "Demo wells in full" shrinks thirteen times on its fitted A4 page: a hatch
// at the chart's scale, the outlines of its thin beds and bars, dashes and
// lines below a reader's pixel all go solid in poppler there and not in mupdf.
#include "chart/ChartPainting.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/qt/QtImageFile.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/app/PdfPrinters.h"
#include "tests/app/PdfReaders.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A printer's resolution, at which poppler still draws a pattern of a page
// shrunk many times solid; cells of half a millimetre, averaged, as an eye
// sees the tone.
constexpr int kDpi = 300;
constexpr int kCellPixels = 6;
constexpr double kCellMm = 25.4 * kCellPixels / kDpi;
constexpr int kPatchCells = 3;

// The mean colour of each cell of a picture, row by row.
struct CellTones {
    int across = 0, down = 0;
    std::vector<std::array<float, 3>> mean;
};

CellTones cellTones(const ImageFilePixels& p, int across, int down)
{
    CellTones t;
    t.across = across;
    t.down = down;
    t.mean.assign(std::size_t(across) * std::size_t(down), {0, 0, 0});
    const float n = float(kCellPixels * kCellPixels);
    for (int y = 0; y < down * kCellPixels; ++y)
        for (int x = 0; x < across * kCellPixels; ++x) {
            const zColor c = p.at(x, y);
            std::array<float, 3>& m = t.mean[std::size_t(y / kCellPixels) * std::size_t(across) + std::size_t(x / kCellPixels)];
            m[0] += float(c.r) / n;
            m[1] += float(c.g) / n;
            m[2] += float(c.b) / n;
        }
    return t;
}

// Where two readers differ: cells whose mean differs by more than a quarter
// of the scale in a colour, and patches of three by three such cells (a
// millimetre and a half square), which a reader's hairline or the shapes of
// its letters do not make, but a fill drawn solid in one reader and in its
// tone in the other does.
struct Difference {
    int across = 0, down = 0;
    long cells = 0, total = 0;
    std::vector<std::pair<int, int>> patches;  // top-left cell of each
};

// Where the patches lie, as the boxes (left, top, right, bottom in mm from the
// page's top left) of the areas they cover together, largest first.
std::vector<std::array<int, 4>> patchAreas(const Difference& d)
{
    std::vector<int> area(std::size_t(d.across) * std::size_t(d.down), 0);
    auto index = [&](int x, int y) { return std::size_t(y) * std::size_t(d.across) + std::size_t(x); };
    for (const auto& [x, y] : d.patches)
        for (int v = 0; v < kPatchCells; ++v)
            for (int u = 0; u < kPatchCells; ++u)
                area[index(x + u, y + v)] = -1;
    std::vector<std::pair<long, std::array<int, 4>>> found;
    for (int y = 0; y < d.down; ++y)
        for (int x = 0; x < d.across; ++x) {
            if (area[index(x, y)] != -1)
                continue;
            std::array<int, 4> box{x, y, x, y};
            long size = 0;
            std::vector<std::pair<int, int>> open{{x, y}};
            area[index(x, y)] = 1;
            while (!open.empty()) {
                const auto [cx, cy] = open.back();
                open.pop_back();
                ++size;
                box = {std::min(box[0], cx), std::min(box[1], cy), std::max(box[2], cx), std::max(box[3], cy)};
                const std::pair<int, int> next[] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (const auto& [nx, ny] : next)
                    if (nx >= 0 && ny >= 0 && nx < d.across && ny < d.down && area[index(nx, ny)] == -1) {
                        area[index(nx, ny)] = 1;
                        open.emplace_back(nx, ny);
                    }
            }
            found.push_back({size, {int(box[0] * kCellMm), int(box[1] * kCellMm), int((box[2] + 1) * kCellMm + 0.5),
                                    int((box[3] + 1) * kCellMm + 0.5)}});
        }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::array<int, 4>> boxes;
    for (const auto& f : found)
        boxes.push_back(f.second);
    return boxes;
}

Difference differences(const CellTones& a, const CellTones& b)
{
    Difference d;
    const int across = std::min(a.across, b.across), down = std::min(a.down, b.down);
    d.across = across;
    d.down = down;
    std::vector<char> differs(std::size_t(across) * std::size_t(down), 0);
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x) {
            const auto& p = a.mean[std::size_t(y) * std::size_t(a.across) + std::size_t(x)];
            const auto& q = b.mean[std::size_t(y) * std::size_t(b.across) + std::size_t(x)];
            float most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::fabs(p[std::size_t(c)] - q[std::size_t(c)]));
            if (most > 255.0f / 4) {
                differs[std::size_t(y) * std::size_t(across) + std::size_t(x)] = 1;
                ++d.cells;
            }
        }
    d.total = long(across) * long(down);
    auto at = [&](int x, int y) { return differs[std::size_t(y) * std::size_t(across) + std::size_t(x)] != 0; };
    for (int y = 0; y + kPatchCells <= down; ++y)
        for (int x = 0; x + kPatchCells <= across; ++x) {
            bool all = true;
            for (int v = 0; all && v < kPatchCells; ++v)
                for (int u = 0; all && u < kPatchCells; ++u)
                    all = at(x + u, y + v);
            if (all)
                d.patches.emplace_back(x, y);
        }
    return d;
}

class PdfReaders : public DemoWindowTest {
protected:
    PdfReaders() { demoSize = DemoSize::Default; }
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        folder = fs::temp_directory_path() / ("vx-readers-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        keptFit = CH_FITPAGE;
    }
    void TearDown() override
    {
        CH_FITPAGE = keptFit;
        DemoWindowTest::TearDown();
        fs::remove_all(folder);
    }

    // The open chart through File > Plot onto pages of that size.
    void print(const fs::path& pdf, bool fit, double shortSide, double longSide)
    {
        PdfPrinters printers(pdf.string(), shortSide, longSide);
        CH_FITPAGE = fit ? 1 : 0;
        ASSERT_EQ(main->command(IDM_PLOT), 1);
        ASSERT_TRUE(boxes->texts().empty()) << boxes->texts()[0];
        const CommandOutput check = runCommand("qpdf --check '" + pdf.string() + "'");
        EXPECT_EQ(check.status, 0) << "qpdf (scripts/setup installs it): " << check.text;
    }

    // The page drawn by each reader, compared cell by cell with the others.
    void expectReadersAgree(const fs::path& pdf, int page, const std::string& name)
    {
        SCOPED_TRACE(name);
        std::vector<CellTones> tones;
        for (const std::string reader : kPdfReaders) {
            const fs::path png = folder / (name + "-" + reader + ".png");
            const CommandOutput drawn = drawPdfPage(reader, pdf.string(), page, kDpi, png.string());
            ASSERT_EQ(drawn.status, 0) << "mupdf-tools and poppler-utils (scripts/setup installs them): " << drawn.text;
            if (reader != "mutool") {
                EXPECT_EQ(drawn.text, "") << reader << " complained";
            }
            ImageFilePixels picture;
            ASSERT_TRUE(readImageFile(png.string(), picture)) << png;
            tones.push_back(cellTones(picture, picture.width / kCellPixels, picture.height / kCellPixels));
            if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
                fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing);
            else
                fs::remove(png);
        }
        if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
            fs::copy_file(pdf, fs::path(keep) / (name + ".pdf"), fs::copy_options::overwrite_existing);
        for (std::size_t i = 0; i < tones.size(); ++i)
            for (std::size_t k = i + 1; k < tones.size(); ++k) {
                const Difference d = differences(tones[i], tones[k]);
                std::ostringstream where;
                const std::vector<std::array<int, 4>> areas = patchAreas(d);
                for (std::size_t n = 0; n < std::min<std::size_t>(areas.size(), 8); ++n)
                    where << " x " << areas[n][0] << "-" << areas[n][2] << " y " << areas[n][1] << "-" << areas[n][3]
                          << ";";
                EXPECT_EQ(d.patches.size(), 0u)
                    << kPdfReaders[i] << " against " << kPdfReaders[k] << ": " << d.cells << " of " << d.total
                    << " cells differ by more than a quarter, in " << d.patches.size() << " patches of 1.5 mm square, "
                    << areas.size() << " areas (mm from the page's top left, largest first):" << where.str();
            }
    }

    fs::path folder;
    int keptFit = 0;
};

} // namespace

TEST_P(PdfReaders, EveryDemoChartFittedOrTiledLooksAlikeInPopplerAndMupdf)
{
    const std::vector<std::string> charts = queryRows("SELECT name FROM VXCHARTS ORDER BY chart_id", 1);
    ASSERT_FALSE(charts.empty());
    const struct {
        const char* name;
        double shortSide, longSide;
    } papers[] = {{"A4", 210, 297}, {"A3", 297, 420}};
    for (const std::string& chart : charts) {
        const int id = chartNamed(chart);
        ASSERT_GT(id, 0) << chart;
        ASSERT_EQ(main->loadChart(id), 1) << chart;
        for (const auto& paper : papers) {
            const std::string name = chart + " fitted " + paper.name;
            const fs::path pdf = folder / (name + ".pdf");
            print(pdf, true, paper.shortSide, paper.longSide);
            expectReadersAgree(pdf, 1, name);
        }
    }
    // A tile at true size of the chart of every kind of column: the first
    // well's zone columns with their hatched gaps and its lithology.
    ASSERT_EQ(main->loadChart(chartNamed("Demo wells in full")), 1);
    const fs::path tiled = folder / "tiled.pdf";
    print(tiled, false, 210, 297);
    expectReadersAgree(tiled, 1, "Demo wells in full tile 1");
}

INSTANTIATE_TEST_SUITE_P(Db, PdfReaders, ::testing::Values(DbKind::SQLite),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
