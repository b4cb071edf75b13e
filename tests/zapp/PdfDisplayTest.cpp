// The program's PDF files: each text one run that a reader finds where the
// screen puts it, the page drawn as the screen draws it, and the file put in
// place only when whole.
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/qt/QtPrinter.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zPrinter.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/support/FullDisk.h"
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

const zColor black(0, 0, 0), white(255, 255, 255);

class PdfDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureGuiApplication();
        folder = fs::temp_directory_path() / ("vx-pdf-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

zFont font(const char* face, int height, int weight = 400, bool italic = false, int angle = 0)
{
    zLogFont lf;
    lf.height = height;
    lf.weight = weight;
    lf.italic = italic;
    lf.escapement = lf.orientation = angle;
    lf.faceName = face;
    return zFont(lf);
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page streams of the file, inflated.
std::string pageStreams(const fs::path& pdf)
{
    const std::string file = slurp(pdf);
    std::string all;
    const std::regex head(R"(/Filter\s*/FlateDecode[^>]*>>\s*stream\r?\n)");
    for (auto it = std::sregex_iterator(file.begin(), file.end(), head); it != std::sregex_iterator(); ++it) {
        const std::size_t start = std::size_t(it->position() + it->length());
        const std::size_t end = file.find("endstream", start);
        if (end == std::string::npos)
            break;
        z_stream zs{};
        inflateInit(&zs);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + start));
        zs.avail_in = uInt(end - start);
        char buffer[1 << 16];
        int status = Z_OK;
        while (status == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = sizeof buffer;
            status = inflate(&zs, Z_NO_FLUSH);
            all.append(buffer, sizeof buffer - zs.avail_out);
        }
        inflateEnd(&zs);
    }
    return all;
}

int count(const std::string& text, const std::regex& what)
{
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), what), std::sregex_iterator()));
}

// A word as pdftotext finds it, in points from the page's top-left corner.
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<Word> words(const fs::path& pdf)
{
    const std::string html = runCommand("pdftotext -bbox '" + pdf.string() + "' -").text;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> found;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        found.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return found;
}

// The page mapped in tenths of a millimetre, as the charts map paper.
void mapTenthsOfMm(zDisplay& page, double widthMm, double heightMm)
{
    const zDimension device = page.sizeDevice();
    page.setMapMode(MM_ISOTROPIC);
    page.setWindowExt(int(10 * widthMm), -int(10 * heightMm));
    page.setViewportExt(device.width, -device.height);
}

constexpr double kPointsPerTenthMm = 72.0 / 254.0;

} // namespace

TEST_F(PdfDisplayTest, EveryTextIsOneRunThatAReaderFindsWhereTheScreenPutsIt)
{
    const fs::path pdf = folder / "texts.pdf";
    zFont arial = font("Arial", 40), timesBold = font("Times New Roman", 40, 700, true), mono = font("Courier New", 40);
    zFont upwards = font("Arial", 40, 400, false, 900);
    const struct {
        zFont* font;
        int x, y;
        const char* text;
    } texts[] = {
        {&arial, 100, 100, "0.29"},
        {&arial, 400, 100, "α-zone"},
        {&arial, 100, 250, "Biozone—NN12"},
        {&timesBold, 100, 400, "Sequence"},
        {&mono, 600, 400, "CS3"},
        {&arial, 100, 550, "(Top)\\base"},
        {&upwards, 900, 700, "Upwards"},
    };
    {
        auto printer = zPdfPrinter(pdf.string(), 100, 80);
        ASSERT_TRUE(printer && printer->isOpen());
        zDisplay& page = printer->display();
        mapTenthsOfMm(page, 100, 80);
        page.setBackMode(TRANSPARENT);
        for (const auto& t : texts) {
            page.pushFont(t.font);
            page.TextOutA(t.x, t.y, t.text, int(std::strlen(t.text)));
            page.popFont();
        }
        ASSERT_TRUE(printer->end());
    }
    const std::string streams = pageStreams(pdf);
    EXPECT_EQ(count(streams, std::regex(R"(\bTj\b)")), int(std::size(texts))) << streams.substr(0, 2000);
    EXPECT_EQ(count(streams, std::regex(R"(\bTJ\b)")), 0);

    const std::vector<Word> found = words(pdf);
    QtDisplayImage screen(10, 10);
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        auto at = std::find_if(found.begin(), found.end(), [&](const Word& w) { return w.text == t.text; });
        ASSERT_NE(at, found.end()) << runCommand("pdftotext '" + pdf.string() + "' -").text;
        screen.pushFont(t.font);
        const zDimension size = screen.getTextDim(t.text, int(std::strlen(t.text)));
        screen.popFont();
        // Across the page from the point, or up it when turned; in the middle
        // of the character cell, which starts at the point.
        const bool up = t.font == &upwards;
        const double along = up ? at->yMax : at->xMin, length = up ? at->yMax - at->yMin : at->xMax - at->xMin;
        const double middle = up ? (at->xMin + at->xMax) / 2 : (at->yMin + at->yMax) / 2;
        EXPECT_NEAR(along, (up ? t.y : t.x) * kPointsPerTenthMm, 0.5);
        EXPECT_NEAR(length, size.width * kPointsPerTenthMm, 0.3);
        EXPECT_NEAR(middle, ((up ? t.x : t.y) + size.height / 2.0) * kPointsPerTenthMm,
                    size.height * 0.15 * kPointsPerTenthMm);
    }
}

// A font of the document holds 255 glyphs; a text of more different
// characters beyond WinAnsi still reads back whole, in its place.
TEST_F(PdfDisplayTest, ATextOfMoreThan255DifferentCharactersReadsBackWhole)
{
    const fs::path pdf = folder / "many.pdf";
    std::string text;
    for (char32_t c = 0x0410; c < 0x0410 + 300; ++c) {
        text += char(0xC0 | (c >> 6));
        text += char(0x80 | (c & 0x3F));
    }
    zFont arial = font("Arial", 20);
    {
        auto printer = zPdfPrinter(pdf.string(), 500, 40);
        ASSERT_TRUE(printer && printer->isOpen());
        zDisplay& page = printer->display();
        mapTenthsOfMm(page, 500, 40);
        page.setBackMode(TRANSPARENT);
        page.pushFont(&arial);
        page.TextOutA(100, 100, text.c_str(), int(text.size()));
        page.popFont();
        ASSERT_TRUE(printer->end());
    }
    std::string read = runCommand("pdftotext '" + pdf.string() + "' -").text;
    read.erase(std::remove_if(read.begin(), read.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
               read.end());
    EXPECT_EQ(read, text);
    const std::vector<Word> found = words(pdf);
    ASSERT_FALSE(found.empty());
    QtDisplayImage screen(10, 10);
    screen.pushFont(&arial);
    const double width = screen.getTextDim(text.c_str(), int(text.size())).width * kPointsPerTenthMm;
    screen.popFont();
    EXPECT_NEAR(found.front().xMin, 100 * kPointsPerTenthMm, 0.5);
    // Each run starts where the one before ends; pdftotext boxes a glyph
    // font's last character a little short, so the end is held to 1 %.
    for (std::size_t w = 1; w < found.size(); ++w)
        EXPECT_NEAR(found[w].xMin, found[w - 1].xMax, 0.5) << w;
    EXPECT_NEAR(found.back().xMax, 100 * kPointsPerTenthMm + width, 0.01 * width);
}

namespace {

// A text, a hatched area and a dashed line, in tenths of a millimetre.
void drawScene(zDisplay& d)
{
    d.setBackMode(TRANSPARENT);
    zFont arial = font("Arial", 60);
    d.pushFont(&arial);
    d.TextOutA(60, 40, "Zone 0.29", 9);
    d.popFont();
    zPen none(black, PS_NULL, 0);
    zBrush hatch(black, BS_HATCHED, HS_BDIAGONAL);
    d.pushPen(&none);
    d.pushBrush(&hatch);
    d.rectangle(60, 150, 540, 300);
    d.popBrush();
    d.popPen();
    zPen dashed(black, PS_DASH, 0);
    d.pushPen(&dashed);
    d.moveTo(60, 360);
    d.lineTo(540, 360);
    // A black square, its right half inverted.
    zBrush solid(black);
    d.pushPen(&none);
    d.pushBrush(&solid);
    d.rectangle(420, 20, 540, 110);
    d.setDrawMode(R2_NOT);
    d.rectangle(480, 20, 540, 110);
    d.setDrawMode(R2_COPYPEN);
    // A black rectangle cut by the clip region.
    d.setClipRegion({565, 150, 590, 250});
    d.rectangle(545, 140, 600, 300);
    d.removeClipRegion();
    d.popBrush();
    d.popPen();
    d.popPen();
}

// Pixels darker than mid-grey, row by row.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> dark;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && dark[std::size_t(y * width + x)]; }
    // The dark stretches of a row between two columns: [start, end) pairs.
    std::vector<std::pair<int, int>> stretches(int y, int from, int to) const
    {
        std::vector<std::pair<int, int>> s;
        for (int x = from; x < to; ++x)
            if (at(x, y) && (s.empty() || s.back().second != x))
                s.push_back({x, x + 1});
            else if (at(x, y))
                s.back().second = x + 1;
        return s;
    }
    // The row between two with the most dark pixels.
    int darkestRow(int from, int to) const
    {
        int best = from, most = -1;
        for (int y = from; y < to; ++y) {
            int n = 0;
            for (int x = 0; x < width; ++x)
                n += at(x, y) ? 1 : 0;
            if (n > most) {
                best = y;
                most = n;
            }
        }
        return best;
    }
    // The share of the region's dark pixels that have a dark pixel of the
    // other next to them.
    double near(const Ink& other, int left, int top, int right, int bottom) const
    {
        int dark = 0, matched = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (at(x, y)) {
                    ++dark;
                    bool found = false;
                    for (int dy = -1; dy <= 1 && !found; ++dy)
                        for (int dx = -1; dx <= 1 && !found; ++dx)
                            found = other.at(x + dx, y + dy);
                    matched += found ? 1 : 0;
                }
        return dark > 0 ? double(matched) / dark : 0.0;
    }
    // The dark pixels' bounding box within a region: left, top, right, bottom.
    std::array<int, 4> box(int left, int top, int right, int bottom) const
    {
        std::array<int, 4> b = {right, bottom, left - 1, top - 1};
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (at(x, y))
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        return b;
    }
};

Ink inkOf(const QtDisplayImage& image, int width, int height)
{
    Ink ink{width, height, std::vector<bool>(std::size_t(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const zColor c = image.pixel(x, y);
            ink.dark[std::size_t(y * width + x)] = c.r + c.g + c.b < 3 * 128;
        }
    return ink;
}

Ink inkOf(const std::string& pgm)
{
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    const std::string pixels{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Ink ink{width, height, std::vector<bool>(std::size_t(width * height))};
    if (magic != "P5" || pixels.size() < ink.dark.size())
        return Ink{};
    for (std::size_t i = 0; i < ink.dark.size(); ++i)
        ink.dark[i] = static_cast<unsigned char>(pixels[i]) < 128;
    return ink;
}

} // namespace

TEST_F(PdfDisplayTest, PageLooksAsTheScreenAtTheTextTheHatchAndTheDashes)
{
    // 60 x 40 mm; the screen at the canvas's zoom 1, three tenths of a
    // millimetre a pixel, the page rendered at the same size.
    const int width = 200, height = 133;
    QtDisplayImage screen(width, height);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, 3000);
    screen.setViewportExt(1000, 1000);
    drawScene(screen);
    const Ink seen = inkOf(screen, width, height);

    const fs::path pdf = folder / "scene.pdf";
    {
        auto printer = zPdfPrinter(pdf.string(), 60, 40);
        ASSERT_TRUE(printer && printer->isOpen());
        mapTenthsOfMm(printer->display(), 60, 40);
        drawScene(printer->display());
        ASSERT_TRUE(printer->end());
    }
    const CommandOutput raster =
        runCommand("pdftoppm -gray -aa no -aaVector no -r " + std::to_string(254.0 / 3.0) + " -singlefile '" +
                   pdf.string() + "' '" + (folder / "scene").string() + "'");
    ASSERT_EQ(raster.status, 0) << raster.text;
    const Ink paper = inkOf(slurp(folder / "scene.pgm"));
    ASSERT_EQ(paper.width, width);
    ASSERT_EQ(paper.height, height);

    {
        SCOPED_TRACE("text");
        const auto s = seen.box(0, 5, 135, 45), p = paper.box(0, 5, 135, 45);
        ASSERT_LT(s[0], s[2]);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p[i], s[i], 2) << i;
    }
    {
        SCOPED_TRACE("hatch");
        const auto s = seen.box(0, 45, 182, 115), p = paper.box(0, 45, 182, 115);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(p[i], s[i], 1) << i;
        for (int y : {60, 75, 90}) {
            const auto s = seen.stretches(y, 25, 175), p = paper.stretches(y, 25, 175);
            ASSERT_GT(s.size(), 10u) << y;
            // A line at the edge may fall either side of it.
            EXPECT_NEAR(double(p.size()), double(s.size()), 1) << y;
        }
        // Every line where the screen has it, running the same way.
        EXPECT_GT(seen.near(paper, 20, 50, 180, 100), 0.95);
        EXPECT_GT(paper.near(seen, 20, 50, 180, 100), 0.95);
    }
    {
        SCOPED_TRACE("inverted");
        for (const Ink* ink : {&seen, &paper}) {
            EXPECT_TRUE(ink->at(150, 20));
            EXPECT_FALSE(ink->at(170, 20));
        }
    }
    {
        SCOPED_TRACE("clipped");
        for (const Ink* ink : {&seen, &paper}) {
            EXPECT_TRUE(ink->at(192, 60));
            EXPECT_FALSE(ink->at(192, 90));
            EXPECT_FALSE(ink->at(198, 60));
            EXPECT_FALSE(ink->at(184, 60));
        }
    }
    {
        SCOPED_TRACE("dashes");
        const auto s = seen.stretches(seen.darkestRow(115, 125), 0, width);
        const auto p = paper.stretches(paper.darkestRow(115, 125), 0, width);
        ASSERT_GT(s.size(), 4u);
        ASSERT_EQ(p.size(), s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_NEAR(p[i].first, s[i].first, 1) << i;
            EXPECT_NEAR(p[i].second, s[i].second, 1) << i;
        }
    }
}

namespace {

// The strokes of page content, each with the colour and width in force: the
// width 0 the thinnest the reader draws.
struct Stroke {
    std::string colour;
    double width = 1;
    std::vector<std::array<double, 4>> lines;
};

std::vector<Stroke> strokes(const std::string& content)
{
    std::vector<Stroke> out;
    std::vector<std::string> stack;
    std::string colour = "0 0 0";
    double width = 1, px = 0, py = 0;
    std::vector<std::array<double, 4>> path;
    std::vector<std::pair<std::string, double>> saved;
    std::istringstream in(content);
    for (std::string token; in >> token;) {
        auto number = [&](std::size_t back) { return std::stod(stack[stack.size() - back]); };
        if (token == "w") {
            width = number(1);
        } else if (token == "RG") {
            colour = stack[stack.size() - 3] + " " + stack[stack.size() - 2] + " " + stack[stack.size() - 1];
        } else if (token == "m") {
            px = number(2);
            py = number(1);
        } else if (token == "l") {
            path.push_back({px, py, number(2), number(1)});
            px = number(2);
            py = number(1);
        } else if (token == "S") {
            out.push_back({colour, width, path});
        } else if (token == "q") {
            saved.emplace_back(colour, width);
        } else if (token == "Q" && !saved.empty()) {
            std::tie(colour, width) = saved.back();
            saved.pop_back();
        }
        if (token == "S" || token == "n" || token == "f" || token == "B" || token == "f*" || token == "B*")
            path.clear();
        const bool operand = !token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) ||
                                                token[0] == '-' || token[0] == '.');
        if (operand)
            stack.push_back(token);
        else
            stack.clear();
    }
    return out;
}

} // namespace

TEST_F(PdfDisplayTest, APageThatShrinksTheChartDrawsItsLinesAndHatchesAtThePapersScale)
{
    // The same lines and hatched area on a 60 x 40 mm page at true size and
    // shrinking the chart 13 times, as a wide chart fitted to it. On the
    // shrunk page no line is thinner than a tenth of the paper's millimetre,
    // where readers would widen a thinner one each their own way, and the
    // hatch lies 2 mm apart on the paper as at true size, where the chart's
    // 2 mm would pack its lines solid.
    for (double shrink : {1.0, 13.0}) {
        SCOPED_TRACE("shrinking " + std::to_string(shrink) + " times");
        const fs::path pdf = folder / "lines.pdf";
        double paper = 0, chart = 0;   // device units a tenth of a millimetre
        {
            auto printer = zPdfPrinter(pdf.string(), 60, 40);
            ASSERT_TRUE(printer && printer->isOpen());
            zDisplay& d = printer->display();
            mapTenthsOfMm(d, 60 * shrink, 40 * shrink);
            paper = d.patternScale();
            chart = d.scaleX();
            ASSERT_NEAR(paper, 1200.0 / 254.0, 0.05);
            ASSERT_NEAR(chart * shrink, paper, 0.01 * paper);
            const int step = int(30 * shrink);
            zPen hairline(zColor(255, 0, 0), PS_SOLID, 0), tenthPen(zColor(0, 255, 0), PS_SOLID, 1),
                thickPen(zColor(0, 0, 255), PS_SOLID, 29), none(black, PS_NULL, 0);
            int y = step;
            for (zPen* pen : {&hairline, &tenthPen, &thickPen}) {
                d.pushPen(pen);
                d.moveTo(step, y);
                d.lineTo(15 * step, y);
                d.popPen();
                y += step;
            }
            zBrush hatch(zColor(255, 0, 255), BS_HATCHED, HS_HORIZONTAL);
            d.pushPen(&none);
            d.pushBrush(&hatch);
            d.rectangle(step, 5 * step, 15 * step, 12 * step);
            d.popBrush();
            d.popPen();
            ASSERT_TRUE(printer->end());
        }
        const std::vector<Stroke> drawn = strokes(pageStreams(pdf));
        auto widthOf = [&](const std::string& colour) {
            for (const Stroke& s : drawn)
                if (s.colour == colour)
                    return s.width;
            return -1.0;
        };
        // At true size a hairline is the thinnest the reader draws (0).
        EXPECT_NEAR(widthOf("1 0 0"), shrink == 1 ? 0.0 : paper, 0.01);
        EXPECT_NEAR(widthOf("0 1 0"), paper, 0.01);
        EXPECT_NEAR(widthOf("0 0 1"), 29 * chart, 0.01);
        std::vector<double> rows;
        for (const Stroke& s : drawn)
            if (s.colour == "1 0 1") {
                EXPECT_NEAR(s.width, paper, 0.01);
                for (const auto& l : s.lines)
                    rows.push_back(l[1]);
            }
        ASSERT_GE(rows.size(), 5u);
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_NEAR(rows[i] - rows[i - 1], 20 * paper, 1.0) << i;
    }
}

TEST_F(PdfDisplayTest, AShortHatchedAreaOnAPageThatShrinksTheChartKeepsItsTone)
{
    // Horizontally hatched areas as a zone column's gaps, 20 mm wide and as
    // high as the rows say on the paper, on a page shrinking the chart 13
    // times: one too low for the paper's 2 mm takes its lines closer, so that
    // it shows a tone as the screen at that scale does, no closer than half
    // a millimetre of the paper; a high one keeps the paper's 2 mm.
    struct Row {
        double heightMm;   // on the paper
        double stepMm;     // between lines on the paper
    };
    const Row rows[] = {{1.2, 0.5}, {2.9, 0.725}, {6.0, 1.5}, {9.6666, 2.0}, {30.0, 2.0}};
    constexpr double shrink = 13.0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.heightMm) + " mm high on the paper");
        const fs::path pdf = folder / "gap.pdf";
        double paper = 0;
        {
            auto printer = zPdfPrinter(pdf.string(), 60, 40);
            ASSERT_TRUE(printer && printer->isOpen());
            zDisplay& d = printer->display();
            mapTenthsOfMm(d, 60 * shrink, 40 * shrink);
            paper = d.patternScale();
            zPen none(black, PS_NULL, 0);
            zBrush hatch(zColor(255, 0, 255), BS_HATCHED, HS_HORIZONTAL);
            d.pushPen(&none);
            d.pushBrush(&hatch);
            const int top = int(50 * shrink), height = int(std::lround(10 * row.heightMm * shrink));
            d.rectangle(int(50 * shrink), top, int(250 * shrink), top + height);
            d.popBrush();
            d.popPen();
            ASSERT_TRUE(printer->end());
        }
        std::vector<double> ys;
        for (const Stroke& s : strokes(pageStreams(pdf)))
            if (s.colour == "1 0 1")
                for (const auto& l : s.lines)
                    ys.push_back(l[1]);
        std::sort(ys.begin(), ys.end());
        ASSERT_GE(ys.size(), row.heightMm / row.stepMm - 1) << "lines across the area";
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], 10 * row.stepMm * paper, 0.5) << i;
    }
}

TEST_F(PdfDisplayTest, FileIsReplacedOnlyWhenWhole)
{
    const fs::path pdf = folder / "chart.pdf";
    auto draw = [&](zPrinter& printer) -> bool {
        zDisplay& page = printer.display();
        mapTenthsOfMm(page, 210, 297);
        zFont arial = font("Arial", 40);
        page.pushFont(&arial);
        page.TextOutA(100, 20, "Rich dinocyst assemblage 0.29", 29);
        // Enough to fill a disk that is nearly full.
        for (int i = 0; i < 2000; ++i)
            page.TextOutA(100 + i % 17, 100 + i, "Sparse assemblage", 17);
        page.popFont();
        const bool next = printer.newPage();
        page.rectangle(100, 100, 500, 500);
        return next;
    };
    auto onlyTheFile = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    };
    {
        std::ofstream(pdf) << "older";
    }
    {
        SCOPED_TRACE("aborted");
        auto printer = zPdfPrinter(pdf.string(), 210, 297);
        ASSERT_TRUE(printer->isOpen());
        draw(*printer);
        printer->abort();
        printer.reset();
        EXPECT_EQ(slurp(pdf), "older");
        EXPECT_EQ(onlyTheFile(), std::vector<std::string>{"chart.pdf"});
    }
    {
        SCOPED_TRACE("disk full");
        auto printer = zPdfPrinter(pdf.string(), 210, 297);
        ASSERT_TRUE(printer->isOpen());
        bool ended = true;
        {
            FullDisk disk(1024);
            ASSERT_TRUE(disk.active());
            draw(*printer);
            ended = printer->end();
        }
        EXPECT_FALSE(ended);
        printer.reset();
        EXPECT_EQ(slurp(pdf), "older");
        EXPECT_EQ(onlyTheFile(), std::vector<std::string>{"chart.pdf"});
    }
    {
        SCOPED_TRACE("written");
        auto printer = zPdfPrinter(pdf.string(), 210, 297);
        EXPECT_TRUE(draw(*printer));
        EXPECT_TRUE(printer->end());
        printer.reset();
        EXPECT_EQ(onlyTheFile(), std::vector<std::string>{"chart.pdf"});
        const std::string info = runCommand("pdfinfo '" + pdf.string() + "'").text;
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        EXPECT_NE(runCommand("pdftotext -f 1 -l 1 '" + pdf.string() + "' -").text.find("Rich dinocyst assemblage 0.29"),
                  std::string::npos);
    }
    {
        SCOPED_TRACE("no folder");
        auto printer = zPdfPrinter((folder / "none" / "x.pdf").string(), 210, 297);
        EXPECT_FALSE(printer->isOpen());
        printer->display().TextOutA(0, 0, "x", 1);
        EXPECT_FALSE(printer->newPage());
        EXPECT_FALSE(printer->end());
    }
}

TEST_F(PdfDisplayTest, PrintToAFileFromThePrintDialogIsWrittenTheSameWay)
{
    const fs::path pdf = folder / "chosen.pdf";
    setPrintDialogDriver([&](std::string& file) {
        file = pdf.string();
        return true;
    });
    zPrinterService* previous = setPrinterService(&qtPrinterService());
    std::unique_ptr<zPrinter> printer = zPrinterSetup(nullptr, "Vantorix Chart", zPageOrientation::Landscape);
    setPrinterService(previous);
    setPrintDialogDriver(nullptr);
    ASSERT_TRUE(printer && printer->isOpen());
    zDisplay& page = printer->display();
    EXPECT_GT(page.sizeMm().width, page.sizeMm().height);
    zFont arial = font("Arial", 40);
    page.pushFont(&arial);
    page.TextOutA(100, 100, "Rich dinocyst assemblage", 24);
    page.popFont();
    ASSERT_TRUE(printer->end());
    EXPECT_EQ(count(pageStreams(pdf), std::regex(R"(\bTj\b)")), 1);
    const std::string info = runCommand("pdfinfo '" + pdf.string() + "'").text;
    EXPECT_NE(info.find("Title:           Vantorix Chart"), std::string::npos) << info;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) << info;
    EXPECT_GT(std::stod(size[1]), std::stod(size[2]));
    // The printable area starts inside the page's margins, as the dialog set them up.
    const std::vector<Word> found = words(pdf);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_GE(found[0].xMin, 100 * 72.0 / 1200 - 0.5);
}

// Texts of every script as the screen sets them: right-to-left runs turned,
// joined forms (lam and alef as one), a box for each character the fonts
// lack, and a text that begins in a right-to-left script read from the
// right, its left-to-right words at its left end; pdftotext reads each in
// its stored order, and pdftoppm draws each where the screen draws it.
TEST_F(PdfDisplayTest, EveryScriptIsSetAsOnTheScreenAndReadsInItsOrder)
{
    const std::string texts[] = {"עברית", "α-zone Ω ∑ 漢字 עברית", "Sandstone العربية", "سلام", "Ωμέγα 0.7 Кириллица",
                                 "طبقة ١٢ — Ωμέγα"};
    // pdftotext lists a line's words from the left when most of a page's
    // letters read that way: this text's words are read from the right.
    const std::string fromTheRight = texts[5];
    // 20 pixels a millimetre, on the screen and the page rendered alike.
    constexpr int width = 1600, height = 240;
    zFont arial = font("Arial", 60);
    const fs::path pdf = folder / "scripts.pdf";
    {
        auto printer = zPdfPrinter(pdf.string(), 80, 12);
        ASSERT_TRUE(printer && printer->isOpen());
        zDisplay& page = printer->display();
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            if (i > 0)
                ASSERT_TRUE(printer->newPage());
            mapTenthsOfMm(page, 80, 12);
            page.setBackMode(TRANSPARENT);
            page.pushFont(&arial);
            page.TextOutA(50, 30, texts[i].c_str(), int(texts[i].size()));
            page.popFont();
        }
        ASSERT_TRUE(printer->end());
    }
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        fs::copy_file(pdf, fs::path(keep) / "scripts.pdf", fs::copy_options::overwrite_existing);
    const CommandOutput raster = runCommand("pdftoppm -gray -aa no -aaVector no -scale-to-x 1600 -scale-to-y 240 '" + pdf.string() + "' '" +
                                            (folder / "script").string() + "'");
    ASSERT_EQ(raster.status, 0) << raster.text;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        const std::string n = std::to_string(i + 1);
        std::string read = runCommand("pdftotext -f " + n + " -l " + n + " '" + pdf.string() + "' -").text;
        // The reader's marks of direction are its own, not the text's.
        for (const char* mark : {"\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D", "\u202E"})
            for (std::size_t at; (at = read.find(mark)) != std::string::npos;)
                read.erase(at, std::strlen(mark));
        read.erase(read.find_last_not_of(" \n\f") + 1);
        if (texts[i] == fromTheRight) {
            std::istringstream leftToRight(read);
            std::vector<std::string> found{std::istream_iterator<std::string>(leftToRight),
                                           std::istream_iterator<std::string>()};
            read.clear();
            for (auto w = found.rbegin(); w != found.rend(); ++w)
                read += (read.empty() ? "" : " ") + *w;
        }
        EXPECT_EQ(read, texts[i]);

        QtDisplayImage screen(width, height);
        screen.setMapMode(MM_ISOTROPIC);
        screen.setWindowExt(1, 1);
        screen.setViewportExt(2, 2);
        screen.setBackMode(TRANSPARENT);
        screen.pushFont(&arial);
        screen.TextOutA(50, 30, texts[i].c_str(), int(texts[i].size()));
        screen.popFont();
        const Ink seen = inkOf(screen, width, height);
        const Ink paper = inkOf(slurp(folder / ("script-" + n + ".pgm")));
        ASSERT_EQ(paper.width, width);
        // Every stroke where the screen has it: a word turned the wrong way
        // round, or letters in the forms they take alone, do not match.
        EXPECT_GT(seen.near(paper, 0, 0, width, height), 0.9);
        EXPECT_GT(paper.near(seen, 0, 0, width, height), 0.9);
    }
}
