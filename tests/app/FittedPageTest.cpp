// A page that shrinks the chart (File > Plot with Fit to page) tells what the
// screen tells at the page's own scale: every demo chart fitted to A4 and A3,
// its page recorded figure by figure as the print job draws it, beside the
// screen painted under the same mapping. A "probable" or "possible" boundary
// the screen draws broken is broken on the page, in its own pattern, however
// short its segment (half a millimetre of the paper holds a dash, a gap and
// a dash of its line); two touching beds of one lithology that the screen
// frames apart are framed apart on the page.
#include "app/canvas/MainPane1.h"
#include "chart/ChartPainting.h"
#include "chart/PageMapping.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zPrinter.h"
#include "resources/ResourceIds.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A page recorded figure by figure, a hundred device units to the paper's
// millimetre, so that a gap between dashes a fitted page draws shows.
class RecordedPage : public RecordingDisplay {
public:
    RecordedPage(int kind, zDimension mm) : RecordingDisplay(kind), mm_(mm) {}
    zDimension sizeMm() const override { return mm_; }
    zDimension sizeDevice() const override { return {100 * mm_.width, 100 * mm_.height}; }

private:
    zDimension mm_;
};

// A printer of one page of that size, whose figures are kept when the job ends.
class RecordingPrinter : public zPrinter {
public:
    RecordingPrinter(std::vector<RecordedFigure>& kept, zDimension mm) : kept_(kept), page_(zDisplayPrinter, mm) {}
    zDisplay& display() override { return page_; }
    bool isOpen() const override { return true; }
    bool newPage() override { return false; }
    bool end() override
    {
        kept_ = page_.figures();
        return true;
    }
    void abort() override {}

private:
    std::vector<RecordedFigure>& kept_;
    RecordedPage page_;
};

class RecordingPrinters : public zPrinterService {
public:
    explicit RecordingPrinters(zDimension portrait) : portrait_(portrait), previous_(setPrinterService(this)) {}
    ~RecordingPrinters() override { setPrinterService(previous_); }
    std::unique_ptr<zPrinter> setup(zWindow*, const std::string&, zPageOrientation orientation) override
    {
        mm = orientation == zPageOrientation::Landscape ? zDimension{portrait_.height, portrait_.width} : portrait_;
        return std::make_unique<RecordingPrinter>(figures, mm);
    }
    std::vector<RecordedFigure> figures;
    zDimension mm{};

private:
    zDimension portrait_;
    zPrinterService* previous_;
};

struct Point {
    double x = 0, y = 0;
};

Point at(const zPoint& p) { return {double(p.x), double(p.y)}; }

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A dashed line the screen draws: its ends (device units) and its style.
struct DashedRun {
    Point from, to;
    bool longDashes = false;
    // The screen's figures of the run itself.
    std::vector<const RecordedFigure*> own;
};

// The dashed lines among the screen's figures: consecutive pieces along one
// line, each as long as a dash of the style and starting a period after the
// one before (logical units of the chart, as the screen keeps them), then
// the rest of the line.
std::vector<DashedRun> dashedRuns(const std::vector<RecordedFigure>& figures)
{
    std::vector<const RecordedFigure*> lines;
    for (const RecordedFigure& f : figures)
        if (f.kind == RecordedFigure::Line)
            lines.push_back(&f);
    std::vector<DashedRun> runs;
    struct Style {
        double dash, period;
        bool longDashes;
    };
    const Style styles[] = {{30, 40, true}, {5, 15, false}};
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t next = i + 1;
        for (const Style& s : styles) {
            const Point a = at(lines[i]->points[0]), b = at(lines[i]->points[1]);
            const double len = distance(a, b);
            if (std::fabs(len - s.dash) > 1.5)
                continue;
            const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
            std::size_t k = i + 1;
            for (; k < lines.size(); ++k) {
                const Point p = at(lines[k]->points[0]);
                const Point expected{a.x + ux * s.period * double(k - i), a.y + uy * s.period * double(k - i)};
                if (distance(p, expected) > 1.5)
                    break;
                const Point q = at(lines[k]->points[1]);
                const double along = (q.x - p.x) * ux + (q.y - p.y) * uy;
                if (along <= 0 || std::fabs((q.x - p.x) * uy - (q.y - p.y) * ux) > 1.5)
                    break;
                if (std::fabs(along - s.dash) > 1.5) {
                    ++k;  // the rest of the line, drawn solid
                    break;
                }
            }
            if (k - i < 2)
                continue;
            runs.push_back({at(lines[i]->device[0]), at(lines[k - 1]->device[1]), s.longDashes,
                            std::vector<const RecordedFigure*>(lines.begin() + long(i), lines.begin() + long(k))});

            next = k;
            break;
        }
        i = next;
    }
    return runs;
}

// What the page draws along the run: the stretches of it that carry ink,
// in device units from its start.
std::vector<std::pair<double, double>> inkAlong(const std::vector<RecordedFigure>& page, const DashedRun& run,
                                               bool othersOnly = false)
{
    const double len = distance(run.from, run.to);
    const double ux = (run.to.x - run.from.x) / len, uy = (run.to.y - run.from.y) / len;
    std::vector<std::pair<double, double>> pieces;
    for (const RecordedFigure& f : page) {
        if (f.kind != RecordedFigure::Line || (f.hasPen && f.pen.style() == PS_NULL))
            continue;
        if (othersOnly && std::find(run.own.begin(), run.own.end(), &f) != run.own.end())
            continue;
        double t[2];
        bool on = true;
        for (int e = 0; e < 2; ++e) {
            const Point p = at(f.device[std::size_t(e)]);
            const double dx = p.x - run.from.x, dy = p.y - run.from.y;
            t[e] = dx * ux + dy * uy;
            on = on && std::fabs(dx * uy - dy * ux) <= 6.0;
        }
        // The screen's last dash may end before the line does: a piece of
        // the page that starts on the run belongs to it.
        const double start = std::min(t[0], t[1]);
        on = on && start >= -6.0 && start <= len + 6.0;
        if (on && t[0] != t[1])
            pieces.emplace_back(std::min(t[0], t[1]), std::max(t[0], t[1]));
    }
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::pair<double, double>> ink;
    for (const auto& p : pieces) {
        if (!ink.empty() && p.first <= ink.back().second)
            ink.back().second = std::max(ink.back().second, p.second);
        else
            ink.push_back(p);
    }
    return ink;
}

// What is wrong with the page's drawing of a run the screen draws broken
// ("" when nothing): it must be broken too, with gaps a reader shows, its
// dashes longer than its gaps in long dashes and shorter in short ones. The
// page's line, a tenth of the paper's millimetre wide (10 device units) with
// round ends, reaches half its width beyond each end of a piece.
std::string brokenAsOnTheScreen(const std::vector<std::pair<double, double>>& ink, bool longDashes)
{
    constexpr double visibleGap = 5.0;  // device units: 0.05 mm of the paper
    constexpr double width = 10.0;
    if (ink.empty())
        return "nothing drawn along it";
    if (ink.size() < 2)
        return "drawn solid, as a confident boundary";
    for (std::size_t k = 0; k + 1 < ink.size(); ++k) {
        const double dash = ink[k].second - ink[k].first + width, gap = ink[k + 1].first - ink[k].second - width;
        if (gap < visibleGap)
            return "a gap of " + std::to_string(gap / 100) + " mm";
        if (longDashes != (dash > gap))
            return "dashes of " + std::to_string(dash / 100) + " mm and gaps of " + std::to_string(gap / 100) +
                   " mm, in the other style's pattern";
    }
    return "";
}

// An outlined, filled rectangle of the screen: its device box and ground.
struct Framed {
    double left, top, right, bottom;
    zColor ground;
};

bool outlinedInBlack(const RecordedFigure& f)
{
    return f.hasPen && f.pen.style() != PS_NULL && f.pen.color() == zColor(0, 0, 0);
}

std::vector<Framed> framedAreas(const std::vector<RecordedFigure>& figures)
{
    std::vector<Framed> areas;
    for (const RecordedFigure& f : figures) {
        if (f.kind != RecordedFigure::Polygon || f.device.size() != 4 || !outlinedInBlack(f) || !f.hasBrush ||
            f.brush.style() != BS_SOLID)
            continue;
        double l = 1e18, t = 1e18, r = -1e18, b = -1e18;
        for (const zPoint& p : f.device) {
            l = std::min(l, double(p.x));
            r = std::max(r, double(p.x));
            t = std::min(t, double(p.y));
            b = std::max(b, double(p.y));
        }
        areas.push_back({l, t, r, b, f.brush.color()});
    }
    return areas;
}

// Whether the page draws a black line along y from x0 to x1, as a side of
// an outlined figure or as a line.
bool edgeDrawn(const std::vector<RecordedFigure>& page, double y, double x0, double x1)
{
    for (const RecordedFigure& f : page) {
        if (!outlinedInBlack(f) || f.device.size() < 2)
            continue;
        if (f.kind != RecordedFigure::Polygon && f.kind != RecordedFigure::Line && f.kind != RecordedFigure::Rectangle)
            continue;
        std::vector<Point> corners;
        for (const zPoint& p : f.device)
            corners.push_back(at(p));
        if (f.kind == RecordedFigure::Rectangle)
            corners = {corners[0], {corners[1].x, corners[0].y}, corners[1], {corners[0].x, corners[1].y}};
        const std::size_t sides = f.kind == RecordedFigure::Line ? 1 : corners.size();
        for (std::size_t k = 0; k < sides; ++k) {
            const Point a = corners[k], b = corners[(k + 1) % corners.size()];
            if (std::fabs(a.y - y) <= 1 && std::fabs(b.y - y) <= 1 && std::min(a.x, b.x) <= x0 + 1 &&
                std::max(a.x, b.x) >= x1 - 1)
                return true;
        }
    }
    return false;
}

class FittedPage : public DemoWindowTest {
protected:
    FittedPage() { demoSize = DemoSize::Default; }
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        keptFit = CH_FITPAGE;
    }
    void TearDown() override
    {
        CH_FITPAGE = keptFit;
        DemoWindowTest::TearDown();
    }

    // The open chart through File > Plot fitted onto a page of that size,
    // and the screen painted under the page's mapping.
    void printAndPaint(zDimension portrait, std::vector<RecordedFigure>& printed, std::vector<RecordedFigure>& screen)
    {
        RecordingPrinters printers(portrait);
        CH_FITPAGE = 1;
        ASSERT_EQ(main->command(IDM_PLOT), 1);
        ASSERT_TRUE(boxes->texts().empty()) << boxes->texts()[0];
        printed = printers.figures;
        ASSERT_FALSE(printed.empty());

        RecordedPage shown(zDisplayScreen, printers.mm);
        MainPane1& canvas = *main->canvas();
        canvas.pushDisplay(&shown);
        const PageWindow w = chartPrintWindow(&shown, true, 0);
        mapPrintPage(&shown, w);
        const int detail = patternDetail;
        patternDetail = w.patternDetail;
        canvas.draw(nullptr);
        patternDetail = detail;
        canvas.popDisplay();
        screen = shown.figures();
    }

    int keptFit = 0;
};

} // namespace

TEST_P(FittedPage, UncertainBoundariesAndTheBoundariesOfBedsShowAsOnTheScreenAtThePagesScale)
{
    const std::vector<std::string> charts = queryRows("SELECT name FROM VXCHARTS ORDER BY chart_id", 1);
    ASSERT_FALSE(charts.empty());
    const struct {
        const char* name;
        zDimension portrait;
    } papers[] = {{"A4", {210, 297}}, {"A3", {297, 420}}};
    long runsChecked = 0, longRuns = 0, shortRuns = 0, pairsChecked = 0;
    for (const std::string& chart : charts) {
        ASSERT_EQ(main->loadChart(chartNamed(chart)), 1) << chart;
        for (const auto& paper : papers) {
            SCOPED_TRACE(chart + " fitted to " + paper.name);
            std::vector<RecordedFigure> printed, screen;
            printAndPaint(paper.portrait, printed, screen);
            if (HasFatalFailure())
                return;

            int faults = 0;
            for (const DashedRun& run : dashedRuns(screen)) {
                const auto ink = inkAlong(printed, run);
                // A pattern's own dashed lines keep the paper's scale: drawn elsewhere.
                if (ink.empty())
                    continue;
                // A boundary runs across its column; where another line runs
                // along it (a correlation line, a mark) the two are one ink.
                // A dash, a gap and a dash of a line a tenth of a millimetre
                // wide need half a millimetre of the paper.
                constexpr double room = 50.0;
                if (std::fabs(run.from.y - run.to.y) > 0.5 || distance(run.from, run.to) < room ||
                    !inkAlong(screen, run, true).empty())
                    continue;
                ++runsChecked;
                ++(run.longDashes ? longRuns : shortRuns);
                const std::string fault = brokenAsOnTheScreen(ink, run.longDashes);
                if (!fault.empty() && ++faults <= 5)
                    ADD_FAILURE() << (run.longDashes ? "a long-dashed (probable)" : "a short-dashed (possible)")
                                  << " line the screen draws broken, " << distance(run.from, run.to) / 100
                                  << " mm long on the paper at (" << run.from.x / 100 << ", " << run.from.y / 100
                                  << ") mm: " << fault;
            }
            EXPECT_EQ(faults, 0) << "dashed lines drawn unlike the screen";

            const std::vector<Framed> areas = framedAreas(screen);
            int merged = 0;
            for (const Framed& upper : areas)
                for (const Framed& lower : areas) {
                    if (&upper == &lower || upper.ground != lower.ground || std::fabs(upper.bottom - lower.top) > 0.5 ||
                        upper.left != lower.left || upper.right != lower.right || upper.bottom <= upper.top)
                        continue;
                    ++pairsChecked;
                    if (!edgeDrawn(printed, upper.bottom, upper.left, upper.right) && ++merged <= 5)
                        ADD_FAILURE() << "two touching areas of one colour, framed apart on the screen, run together "
                                         "on the page at y "
                                      << upper.bottom / 100 << " mm, x " << upper.left / 100 << "-" << upper.right / 100
                                      << " mm";
                }
            EXPECT_EQ(merged, 0) << "boundaries between touching beds of one lithology lost";
        }
    }
    // The demo draws boundaries of both uncertain kinds and touching beds of one lithology.
    EXPECT_GT(longRuns, 0);
    EXPECT_GT(shortRuns, 0);
    EXPECT_GT(pairsChecked, 0);
    RecordProperty("runs", int(runsChecked));
    RecordProperty("pairs", int(pairsChecked));
}

INSTANTIATE_TEST_SUITE_P(Db, FittedPage, ::testing::Values(DbKind::SQLite),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
