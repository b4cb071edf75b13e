// One drawing with every primitive, written as a placeable metafile that
// libwmf reads and as a PDF through the printer display.
#include "drawing/DrawPrimitives.h"
#include "chart/PlaceableMetafile.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtPdfDisplay.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zPushed.h"
#include "tests/support/RunCommand.h"
#include "tests/support/SvgText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// In millimetres. The mappings below use ten logical units a millimetre, so this chart spans 2000
// x 1500 units.
constexpr float kWidth = 200.0f, kHeight = 150.0f;

// Every primitive the panels use, on a 200 x 150 mm chart.
void drawEveryPrimitive(zDisplay* d)
{
    d->lock();
    // The smart pointers own the pens, brushes and fonts while the display gets bare pointers.
    // Whatever is pushed here is popped again before the function returns, in reverse order;
    // `thin` goes on first and comes off last.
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
    // The hatched brush is handed over as an argument, while yellow stays the pushed brush until
    // the pop below.
    fillRectangle(d, 50, 80, 80, 100, hatched.get());
    d->popBrush();

    // A clip region around a rectangle larger than it.
    d->setClipRegion({900, 800, 1300, 1000});
    d->pushPen(none.get());
    // The clip is in logical units and this call is in millimetres: 900..1300 by 800..1000 is
    // 90..130 by 80..100 mm, so 5 mm of the fill is cut off on each side. The screen test probes
    // (110, 90) inside the clip and (87, 77) in the part cut away; moving either rectangle means
    // moving those probes.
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
    // The tests look for the two halves of this text separately, so the line break between them
    // does not matter to the search.
    drawFormattedText(d, 10, 110, "Formatted first\n\nFormatted second", 'L');
    d->popFont();
    d->pushFont(mono.get());
    drawText(d, 100, 130, "Courier line");
    d->popFont();
    d->setTextColor(zColor(0, 0, 0));
    d->popPen();
    d->unlock();
}

// A file that cannot be opened gives an empty string rather than an exception, so the caller's own
// checks on the text have to catch it.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search restarts one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". A tag such as "<line" is matched as plain text, without looking at what follows
// it.
int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Long lines in the styled pens, one below the other 10 mm apart from y =
// 10 mm, 80 mm long from x = 10 mm; a solid one first measures the picture.
struct StyledLine {
    const char* name;
    int style;
    float width;
};
// The order counts: an entry's index gives its y, and the comparison pairs entries with the SVG's
// lines from top to bottom. Four entries end at 50 mm; a fifth would fall on the bottom edge of
// the 60 mm page that the test uses.
const StyledLine styledLines[] = {
    {"dash", PS_DASH, 0.0f}, {"dot", PS_DOT, 0.0f}, {"dash dot", PS_DASHDOT, 0.0f}, {"wider dash", PS_DASH, 0.2f},
};
constexpr float kLineLeft = 10.0f, kLineRight = 90.0f;

// Entry 0 lies at 20 mm and entry 3 at 50 mm; 10 mm itself is left to the solid line.
float styledLineY(int i) { return 10.0f + 10.0f * float(i + 1); }

void drawStyledLines(zDisplay* d)
{
    {
        zPushedPen solid(d, createPen(zColor(0, 0, 0), PS_SOLID, 0, 0));
        drawLine(d, kLineLeft, 10.0f, kLineRight, 10.0f, 0);
    }
    int i = 0;
    for (const StyledLine& l : styledLines) {
        zPushedPen pen(d, createPen(zColor(0, 0, 0), l.style, l.width, 1));
        drawLine(d, kLineLeft, styledLineY(i), kLineRight, styledLineY(i), 0);
        ++i;
    }
}

// What shows of a line: the inked stretches along it, in mm.
struct Stretches {
    // Both lists are in millimetres, in order along the line, and leave out its first and last
    // stretch of ink.
    std::vector<double> ink, gaps;
};

// From a row of pixels, `mmPerPixel` mm each; the stretches that the line's
// ends may cut are left out.
Stretches stretchesOf(const std::vector<bool>& inked, double mmPerPixel)
{
    Stretches s;
    // Run lengths of equal pixels as (inked, count). The row 0011011100 becomes (off, 2), (on, 2),
    // (off, 1), (on, 3), (off, 2).
    std::vector<std::pair<bool, int>> runs;
    for (bool on : inked) {
        if (runs.empty() || runs.back().first != on)
            runs.push_back({on, 0});
        ++runs.back().second;
    }
    // Blank before the line, its first and last stretch, blank after it.
    for (std::size_t k = 2; k + 2 < runs.size(); ++k)
        (runs[k].first ? s.ink : s.gaps).push_back(runs[k].second * mmPerPixel);
    return s;
}

// From intervals of ink along the line (any unit, `mmPerUnit` mm each).
Stretches stretchesOf(std::vector<std::pair<double, double>> on, double mmPerUnit)
{
    // Merging compares an interval with the last merged one only, so they must come in order of
    // their start. {0, 3}, {3, 5}, {7, 9} become {0, 5} and {7, 9}; the small tolerance joins
    // pieces that touch but for rounding, and the maximum keeps a piece lying inside a longer one
    // from shortening it.
    std::sort(on.begin(), on.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& i : on) {
        if (!merged.empty() && i.first <= merged.back().second + 1e-6)
            merged.back().second = std::max(merged.back().second, i.second);
        else
            merged.push_back(i);
    }
    Stretches s;
    // Each kept stretch brings the gap before it. Ink at 0-3, 4-7, 8-11 and 12-13 gives two dashes
    // of 3 and two gaps of 1; the gap before the last stretch is dropped, whereas the pixel
    // version keeps it. The comparison looks at the extremes of the gaps and not at their number.
    for (std::size_t k = 1; k + 1 < merged.size(); ++k) {
        s.ink.push_back((merged[k].second - merged[k].first) * mmPerUnit);
        s.gaps.push_back((merged[k].first - merged[k - 1].second) * mmPerUnit);
    }
    return s;
}

// Two showings of a pattern look alike: as many stretches over the line
// (within a fifth), and the longest and shortest dash and gap within 0.35 mm.
void expectAlike(const Stretches& got, const Stretches& screen, const std::string& what)
{
    SCOPED_TRACE(what);
    // A screen line that came out solid must not serve as the reference, and five dashes also
    // guarantee gaps between them. The three checks together keep the dereferenced minima and
    // maxima below from pointing at the end of an empty list. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_GE(screen.ink.size(), 5u);
    ASSERT_FALSE(got.ink.empty());
    ASSERT_FALSE(got.gaps.empty());
    // With 20 dashes on the screen, 16 to 24 pass.
    EXPECT_NEAR(double(got.ink.size()), double(screen.ink.size()), 0.2 * double(screen.ink.size()));
    // Taking both extremes checks the dash and the dot of a mixed pattern without having to match
    // the stretches one by one.
    auto [gotShort, gotLong] = std::minmax_element(got.ink.begin(), got.ink.end());
    auto [screenShort, screenLong] = std::minmax_element(screen.ink.begin(), screen.ink.end());
    EXPECT_NEAR(*gotLong, *screenLong, 0.35);
    EXPECT_NEAR(*gotShort, *screenShort, 0.35);
    auto [gotGap, gotWideGap] = std::minmax_element(got.gaps.begin(), got.gaps.end());
    auto [screenGap, screenWideGap] = std::minmax_element(screen.gaps.begin(), screen.gaps.end());
    EXPECT_NEAR(*gotGap, *screenGap, 0.35);
    EXPECT_NEAR(*gotWideGap, *screenWideGap, 0.35);
}

// A binary greyscale image (PGM) as rows of dark pixels.
std::vector<std::vector<bool>> readDarkPixels(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more would
    // swallow pixels whose value happens to be that of a space or a line feed.
    in.get();
    std::vector<std::vector<bool>> rows(std::size_t(std::max(h, 0)), std::vector<bool>(std::size_t(std::max(w, 0))));
    // Only the one-byte-per-pixel form is understood. Anything else, a missing file included,
    // gives no rows, which the caller tests for.
    if (magic != "P5" || max != 255)
        return {};
    for (auto& row : rows)
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = in.get() < 128;
    return rows;
}

// The row with the most ink near y (a hairline lands on one of them).
std::vector<bool> inkedRowNear(const std::vector<std::vector<bool>>& rows, int y)
{
    std::vector<bool> best;
    long most = -1;
    for (int r = y - 3; r <= y + 3; ++r) {
        if (r < 0 || r >= int(rows.size()))
            continue;
        long n = std::count(rows[std::size_t(r)].begin(), rows[std::size_t(r)].end(), true);
        if (n > most) {
            most = n;
            best = rows[std::size_t(r)];
        }
    }
    return best;
}

// The horizontal lines of an SVG by their y, each as intervals of ink along x
// (its stroke-dasharray applied).
std::map<double, std::vector<std::pair<double, double>>> svgHorizontalInk(const std::string& svg)
{
    // The map sorts by y, and the caller relies on that to walk the lines from the top down.
    std::map<double, std::vector<std::pair<double, double>>> lines;
    // A line, or a polyline of two points (a plain line's record).
    std::regex line("<(?:line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"|"
                    "polyline points=\"([-0-9.]+),([-0-9.]+)\\s+([-0-9.]+),([-0-9.]+)\\s*\")[^>]*"
                    "stroke-dasharray:([^;\"]+)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Groups 1 to 4 hold the ends of a line element, 5 to 8 those of a polyline; group 9 is
        // the dash pattern for both. A new group in the expression shifts these numbers.
        const int at = m[1].matched ? 1 : 5;
        double x1 = std::stod(m[at]), y1 = std::stod(m[at + 1]), x2 = std::stod(m[at + 2]), y2 = std::stod(m[at + 3]);
        if (std::fabs(y1 - y2) > 1e-3)
            continue;
        if (x2 < x1)
            std::swap(x1, x2);
        std::vector<double> dashes;
        std::istringstream pattern(m[9].str());
        for (double v; pattern >> v;)
            dashes.push_back(v);
        // Rounding to hundredths lets pieces of one line whose y differs by a trace share an
        // entry; their intervals are merged later by stretchesOf.
        auto& on = lines[std::round(y1 * 100) / 100];
        double total = 0;
        for (double v : dashes)
            total += v;
        // A pattern that does not start with a number, such as "none", leaves no dashes, and the
        // line is then one solid interval. A total of zero has to stop here as well, since the
        // walk below would not advance.
        if (dashes.empty() || total <= 0) {
            on.push_back({x1, x2});
            continue;
        }
        double x = x1;
        // Even entries are ink, odd ones gaps, and the pattern repeats until the line ends. From 0
        // to 12 with the pattern 3 2 the ink is 0-3, 5-8 and 10-12, the last dash cut at the
        // line's end.
        for (std::size_t k = 0; x < x2; k = (k + 1) % dashes.size()) {
            if (k % 2 == 0)
                on.push_back({x, std::min(x + dashes[k], x2)});
            x += dashes[k];
        }
    }
    return lines;
}

// Gives each test an empty place for its files. The process id in the folder's name keeps test
// programs running at the same time apart; tests within one process reuse the name, as the folder
// is deleted after each of them, also when an assertion has failed.
class ChartOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before fonts and text can be used, so this comes ahead
        // of any drawing.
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
    // Works out at 2005 x 1505 units, and is the later of the two extents set here.
    md.setWindowExt(int(10 * kWidth + 5.0), int(10 * kHeight + 5.0));
    drawEveryPrimitive(&md);
    fs::path wmf = folder_ / "chart.wmf", svg = folder_ / "chart.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, kWidth, kHeight));

    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    EXPECT_EQ(out.status, 0) << out.text;
    // Exit status zero is not enough: anything the converter prints also fails the test.
    EXPECT_EQ(out.text, "") << "libwmf complained";
    std::string s = slurp(svg);
    const std::string texts = svgText(s);
    for (const char* text : {"Plain text", "Turned text", "Formatted first", "Formatted second", "Courier line"})
        EXPECT_NE(texts.find(text), std::string::npos) << text;
    // A plain line may come out as either element, so the two are added up. The counts are lower
    // bounds, not exact numbers.
    EXPECT_GE(count(s, "<line") + count(s, "<polyline"), 8);
    EXPECT_GE(count(s, "<rect"), 2);
    EXPECT_GE(count(s, "<ellipse"), 1);
    EXPECT_GE(count(s, "<polygon"), 1);
    EXPECT_GE(count(s, "<path"), 1);  // the arc and the rounded rectangle
    // The picture keeps the chart's proportions.
    std::smatch m;
    // Takes the first width and height that stand side by side in the SVG; their ratio must be 200
    // / 150 = 1.333 within 0.01, whatever unit the converter uses.
    std::regex box("width=\"([0-9.]+)\"\\s+height=\"([0-9.]+)\"");
    ASSERT_TRUE(std::regex_search(s, m, box)) << s.substr(0, 400);
    EXPECT_NEAR(std::stod(m[1]) / std::stod(m[2]), kWidth / kHeight, 0.01);
}

TEST_F(ChartOutput, AHatchedFillShowsAsAHatchInOtherPrograms)
{
    // The "no data" hatch over a zone gap, a rectangle and a triangle, cyan
    // on a white page: lines of the hatch, never a cyan area.
    zMetafileDisplay md;
    md.setUnitsPerInch(placeableUnitsPerInch(kWidth, kHeight));
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowExt(int(10 * kWidth + 5.0), int(10 * kHeight + 5.0));
    md.setBackMode(TRANSPARENT);
    std::unique_ptr<zBrush> hatch(new zBrush(zColor(0, 255, 255), BS_HATCHED, HS_DIAGCROSS));
    fillRectangle(&md, 20.7f, 30.29f, 60.7f, 70.29f, hatch.get());
    {
        // The brush is only lent, because the unique_ptr above still owns it and has already
        // served it to the rectangle. The block ends the push before the metafile is written.
        zPushedBrush fill(&md, hatch.get(), zLent);
        const float x[] = {100, 160, 130}, y[] = {30, 30, 90};
        drawPolygon(&md, x, y, 3);
    }
    fs::path wmf = folder_ / "hatch.wmf", svg = folder_ / "hatch.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, kWidth, kHeight));
    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    ASSERT_EQ(out.status, 0) << out.text;
    // Copies the files out before TearDown deletes the folder. The variable must name a folder
    // that already exists.
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        for (const fs::path& f : {wmf, svg})
            fs::copy_file(f, fs::path(keep) / f.filename(), fs::copy_options::overwrite_existing);
    const std::string s = slurp(svg);
    int cyanLines = 0;
    std::regex element("<(line|polyline|rect|polygon|path)[^>]*>");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), element); it != std::sregex_iterator(); ++it) {
        const std::string e = it->str();
        // The same cyan can be written as a hex number, a name or an rgb() triple, so all three
        // are matched, in either case. As a fill it fails the test; as a stroke it counts as a
        // hatch line.
        const bool cyanFill = std::regex_search(e, std::regex("fill:\\s*(#00ffff|aqua|rgb\\(0,\\s*255,\\s*255\\))", std::regex::icase));
        EXPECT_FALSE(cyanFill) << e;
        if (std::regex_search(e, std::regex("stroke:\\s*(#00ffff|aqua|rgb\\(0,\\s*255,\\s*255\\))", std::regex::icase)))
            ++cyanLines;
    }
    // Lines 2 mm apart each way: some twenty across the square, as many
    // across the triangle.
    EXPECT_GE(cyanLines, 40) << s.substr(0, 2000);
}

TEST_F(ChartOutput, LargeChartMetafileStillReadsAtItsTrueSize)
{
    // At ten units a millimetre the width is 50005 units, beyond the 32767 that a signed 16-bit
    // metafile coordinate can hold. The units per inch are therefore asked for with this size.
    const float width = 5000.0f, height = 300.0f;
    zMetafileDisplay md;
    md.setUnitsPerInch(placeableUnitsPerInch(width, height));
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowExt(int(10 * width + 5.0), int(10 * height + 5.0));
    md.setBackMode(TRANSPARENT);
    // Runs to the far corner, so the drawing really uses the whole width; the primitives alone
    // stay within the first 200 mm.
    drawLine(&md, 0, 0, width, height, 0);
    drawEveryPrimitive(&md);
    fs::path wmf = folder_ / "wide.wmf", svg = folder_ / "wide.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, width, height));
    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_EQ(out.text, "");
    EXPECT_NE(svgText(slurp(svg)).find("Plain text"), std::string::npos);
}

TEST_F(ChartOutput, MetafileTextIsSpacedAsOnTheScreenInOtherPrograms)
{
    // The screen's text measure, which every display lays text out with.
    QtDisplayImage screen(10, 10, 96);
    zMetafileDisplay md;
    md.setUnitsPerInch(placeableUnitsPerInch(kWidth, kHeight));
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowExt(int(10 * kWidth + 5.0), int(10 * kHeight + 5.0));
    md.setBackMode(TRANSPARENT);
    // Depth labels and names as small as the charts write them.
    struct Label {
        float height;
        const char* text;
    };
    const Label labels[] = {{1.5f, "200.00m"}, {1.5f, "Diverse"}, {2.0f, "illicit 0.29"}, {3.0f, "Wide WMW"}};
    std::vector<std::vector<int>> starts;  // each character's start on the screen, in 0.1 mm
    float y = 20.0f;
    for (const Label& l : labels) {
        std::unique_ptr<vxFont> font(createFont("Arial", 0, l.height, 400, 0, 0));
        md.pushFont(font.get());
        screen.pushFont(font.get());
        drawText(&md, 20.0f, y, l.text);
        starts.emplace_back();
        // The width of the first n characters is where character n starts. The last value is
        // therefore the start of the last character, not the end of the text.
        for (std::size_t n = 0; n < std::strlen(l.text); ++n)
            starts.back().push_back(screen.getTextDim(l.text, int(n)).width);
        screen.popFont();
        md.popFont();
        y += 10.0f;
    }
    fs::path wmf = folder_ / "labels.wmf", svg = folder_ / "labels.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, kWidth, kHeight));
    CommandOutput out = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    ASSERT_EQ(out.status, 0) << out.text;
    const std::string s = slurp(svg);
    const std::vector<SvgCharacter> shown = svgCharacters(s);
    // The characters of all labels come as one list in drawing order, and this index marks where
    // the current label begins in it.
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        SCOPED_TRACE(labels[i].text);
        const std::string text = labels[i].text;
        // Every character drawn where the screen puts it, narrow ones too
        // (the reader scales the picture its own way).
        ASSERT_LE(at + text.size(), shown.size()) << svgText(s);
        const double span = shown[at + text.size() - 1].x - shown[at].x;
        ASSERT_GT(span, 0.0);
        // Scales the picture so that the label's first and last characters fall on the screen's
        // positions: if the last starts at 60 units on the screen and 30 further on in the
        // picture, the factor is 2. The spacing check thus bears on the characters in between,
        // each within one unit, or 0.1 mm. The span was checked above because it is the divisor
        // here.
        const double unitsPerPixel = starts[i].back() / span;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const SvgCharacter& c = shown[at + k];
            EXPECT_EQ(c.text, text.substr(k, 1)) << k;
            EXPECT_NEAR((c.x - shown[at].x) * unitsPerPixel, starts[i][k], 1.0) << k;
        }
        at += text.size();
    }
}

TEST_F(ChartOutput, PrintedToPdfAtThePageSizeWithExtractableText)
{
    fs::path pdf = folder_ / "chart.pdf";
    {
        // A page of exactly the chart's size, mapped as a fitted print maps it.
        QtPdfDisplay printer(pdf.string(), kWidth, kHeight);
        ASSERT_TRUE(printer.isOpen());
        zDimension mm = printer.sizeMm(), device = printer.sizeDevice();
        printer.setMapMode(MM_ISOTROPIC);
        // Both the window and the viewport have a negative height, so the signs cancel and y still
        // runs down the page.
        printer.setWindowExt(int(10 * kWidth), -int(10 * kHeight));
        printer.setViewportExt(device.width, -device.height);
        printer.setBackMode(TRANSPARENT);
        EXPECT_NEAR(mm.width, kWidth, 1);
        drawEveryPrimitive(&printer);
        // The document is finished, and the display destroyed at the end of the block, before
        // other programs open the file.
        ASSERT_TRUE(printer.end());
    }
    CommandOutput info = runCommand("pdfinfo '" + pdf.string() + "'");
    ASSERT_EQ(info.status, 0) << info.text;
    double w = 0, h = 0;
    std::size_t at = info.text.find("Page size:");
    ASSERT_NE(at, std::string::npos);
    std::sscanf(info.text.c_str() + at, "Page size: %lf x %lf", &w, &h);
    // PDF sizes are in points, 72 to the inch: 200 mm is 566.9 and 150 mm is 425.2. Both variables
    // start at zero, so a line that cannot be parsed fails here.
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
    // The probes are chart millimetres turned into pixels, ten units a millimetre and three units
    // a pixel: (25, 60) mm becomes pixel (83, 200) in whole numbers.
    EXPECT_EQ(screen.pixel(25 * 10 / 3, 60 * 10 / 3), zColor(255, 255, 0));   // inside the rectangle
    EXPECT_EQ(screen.pixel(110 * 10 / 3, 90 * 10 / 3), zColor(255, 255, 0));  // inside the clip
    EXPECT_EQ(screen.pixel(87 * 10 / 3, 77 * 10 / 3), zColor(255, 255, 255)); // clipped away
}

TEST_F(ChartOutput, StyledThinPensStayDashedOnPaperAndInMetafiles)
{
    constexpr float width = 100.0f, height = 60.0f;
    // The canvas at zoom 1: 0.3 mm a pixel.
    QtDisplayImage screen(int(width / 0.3f) + 1, int(height / 0.3f) + 1, 96);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, -3000);
    screen.setViewportExt(1000, -1000);
    drawStyledLines(&screen);
    // One pixel smaller each way than the image, so no read goes past its edge. Whatever is not
    // pure white counts as ink.
    std::vector<std::vector<bool>> onScreen(std::size_t(height / 0.3f), std::vector<bool>(std::size_t(width / 0.3f)));
    for (std::size_t y = 0; y < onScreen.size(); ++y)
        for (std::size_t x = 0; x < onScreen[y].size(); ++x)
            onScreen[y][x] = screen.pixel(int(x), int(y)) != zColor(255, 255, 255);

    fs::path pdf = folder_ / "styled.pdf";
    {
        QtPdfDisplay printer(pdf.string(), width, height);
        ASSERT_TRUE(printer.isOpen());
        zDimension device = printer.sizeDevice();
        printer.setMapMode(MM_ISOTROPIC);
        printer.setWindowExt(int(10 * width), -int(10 * height));
        printer.setViewportExt(device.width, -device.height);
        drawStyledLines(&printer);
        ASSERT_TRUE(printer.end());
    }
    // 254 dots an inch: one pixel a tenth of a millimetre.
    CommandOutput raster = runCommand("pdftoppm -gray -aa no -aaVector no -r 254 -singlefile '" + pdf.string() + "' '" +
                        (folder_ / "styled").string() + "'");
    ASSERT_EQ(raster.status, 0) << raster.text;
    auto paper = readDarkPixels(folder_ / "styled.pgm");
    ASSERT_FALSE(paper.empty());

    zMetafileDisplay md;
    md.setMapMode(MM_ISOTROPIC);
    md.setWindowExt(int(10 * width), int(10 * height));
    drawStyledLines(&md);
    fs::path wmf = folder_ / "styled.wmf", svg = folder_ / "styled.svg";
    ASSERT_TRUE(writePlaceableMetafile(wmf.string(), md, width, height));
    CommandOutput converted = runCommand("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'");
    ASSERT_EQ(converted.status, 0) << converted.text;
    auto svgLines = svgHorizontalInk(slurp(svg));
    // All five lines must be found at their own y, or the pairing by position in the loop would
    // slip by one.
    ASSERT_EQ(svgLines.size(), std::size(styledLines) + 1);
    // The solid line on top gives the picture's scale.
    const auto& solid = svgLines.begin()->second;
    ASSERT_EQ(solid.size(), 1u);
    // The solid line is 80 mm long; were it 320 units in the SVG, a unit would be 0.25 mm.
    double svgMm = (kLineRight - kLineLeft) / (solid[0].second - solid[0].first);

    int i = 0;
    // Starts past the solid line and then moves in step with the table.
    auto svgLine = std::next(svgLines.begin());
    for (const StyledLine& l : styledLines) {
        SCOPED_TRACE(l.name);
        float y = styledLineY(i++);
        // The screen is the reference for both other outputs. The line at 20 mm is sought near row
        // 67 here, at 0.3 mm a pixel, and near row 200 on paper, at 0.1 mm.
        Stretches seen = stretchesOf(inkedRowNear(onScreen, int(std::lround(y / 0.3f))), 0.3);
        expectAlike(stretchesOf(inkedRowNear(paper, int(y * 10)), 0.1), seen, "PDF");
        expectAlike(stretchesOf(svgLine->second, svgMm), seen, "metafile");
        ++svgLine;
    }
}

TEST_F(ChartOutput, MetafileOfAChartWithoutSizeIsRefused)
{
    // No width, no height, a width of half a logical unit, and neither.
    const struct {
        float width, height;
    } sizes[] = {{0, 297}, {210, 0}, {0.05f, 297}, {0, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        fs::path wmf = folder_ / "empty.wmf";
        {
            // The stream closes at the end of its block, so the text is on disk before the writer
            // is called.
            std::ofstream earlier(wmf);
            earlier << "an earlier file";
        }
        zMetafileDisplay md;
        md.setMapMode(MM_ISOTROPIC);
        md.setWindowExt(toLogical(size.width), toLogical(size.height));
        // Something is drawn, so the refusal is due to the size and not to an empty picture.
        md.moveTo(0, 0);
        md.lineTo(10, 10);
        EXPECT_FALSE(writePlaceableMetafile(wmf.string(), md, size.width, size.height));
        // A file that a player cannot size is not written; nothing is replaced.
        EXPECT_EQ(slurp(wmf), "an earlier file");
        // The second attempt starts with no file there and shows that a refusal does not leave a
        // new one behind either.
        fs::remove(wmf);
        EXPECT_FALSE(writePlaceableMetafile(wmf.string(), md, size.width, size.height));
        EXPECT_FALSE(fs::exists(wmf));
    }
}
