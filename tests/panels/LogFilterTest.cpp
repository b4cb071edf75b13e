// The % filter and the trace drawer together against the drawing of every
// line: files of many sampling forms, read and drawn by a log panel, break
// where every line drawn breaks (at the edge across each hole wider than the
// cut-off on paper) and are drawn over the same depths, at 1:200 and
// 1:1000, as saw-tooth lines and fills, in depth and in age; and what the
// filter keeps of a file whose depths are written rounded.
#include "model/StartupPreferences.h"
#include "panels/LogPanel.h"
#include "panels/LogSources.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/chart/StorageFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Fig = RecordedFigure;
using Spans = std::vector<std::pair<int, int>>;

const zColor green(0, 128, 0);

// A number with `decimals` digits after the point, whatever the locale.
std::string fixed(double value, int decimals)
{
    char digits[48];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                             decimals).ptr);
}

// Where a trace drops to the data area's left edge (x 10 mm) across a
// hole, and the depths it is drawn over, in logical units of page y.
struct Drawn {
    Spans breaks;
    Spans over;
};

Spans joined(Spans spans)
{
    std::sort(spans.begin(), spans.end());
    Spans out;
    for (const auto& s : spans) {
        if (!out.empty() && s.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, s.second);
        else
            out.push_back(s);
    }
    return out;
}

// What the panel draws where the display shows `visible` (all of it
// without).
Drawn drawn(LogPanel& p, const zRect* visible = nullptr)
{
    RecordingDisplay d;
    p.draw(&d, visible);
    const int edge = 100;
    Drawn out;
    Spans over;
    auto take = [&](zPoint a, zPoint b, bool closing) {
        const std::pair<int, int> span{std::min(a.y, b.y), std::max(a.y, b.y)};
        if (a.x == edge && b.x == edge && a.y != b.y)
            out.breaks.push_back(span);
        else if (!closing)
            over.push_back(span);
    };
    // The trace's pen also underlines its title in the header, above y 71.5 mm.
    for (const Fig& f : d.figuresOf(Fig::Line))
        if (f.pen.color() == green && f.points[0].y >= 715)
            take(f.points[0], f.points[1], false);
    // A fill's outline but for the base edge that closes it.
    for (const Fig& f : d.figuresOf(Fig::Polygon))
        if (f.brush.color() == green)
            for (std::size_t k = 0; k + 1 < f.points.size(); ++k)
                take(f.points[k], f.points[k + 1], k + 2 == f.points.size());
    std::sort(out.breaks.begin(), out.breaks.end());
    out.over = joined(over);
    return out;
}

// What a drawing shows between the window's top and bottom.
Drawn within(Drawn drawing, const zRect& window)
{
    auto clip = [&](Spans& spans) {
        Spans kept;
        for (const auto& [from, to] : spans)
            if (to >= window.top && from <= window.bottom)
                kept.push_back({std::max(from, window.top), std::min(to, window.bottom)});
        spans = kept;
    };
    clip(drawing.breaks);
    clip(drawing.over);
    return drawing;
}

void expectNear(const Spans& got, const Spans& expected, const char* what)
{
    ASSERT_EQ(got.size(), expected.size()) << what << ": " << ::testing::PrintToString(got) << " against "
                                           << ::testing::PrintToString(expected);
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].first, expected[k].first, 1) << what << " " << k;
        EXPECT_NEAR(got[k].second, expected[k].second, 1) << what << " " << k;
    }
}

// A file's line: its depth as written, and the level of its curve's value
// (the values stay flat from one level to the next).
struct Line {
    std::string depth;
    int level = 0;
};

// The lines as a file in `folder`: a delimited one ("DEPTH GR") or a LAS
// 3.0 file in feet. Each curve value is 60 + 10 per level, plus a ripple of
// `ripple` alternately added and taken away.
std::string writeLog(const TempFolder& folder, const std::string& name, const std::vector<Line>& lines, bool las,
                     double ripple)
{
    std::string text = las ? "~VERSION INFORMATION\n VERS.   3.0 : CWLS LOG ASCII STANDARD - VERSION 3.0\n"
                             " WRAP.   NO : One line per depth step\n DLM .   COMMA : Commas\n"
                             "~Well Information\n NULL .  -999.25 : Null value\n"
                             "~Log_Definition\n DEPT .F : Measured depth {F}\n"
                             " INCLINATION .DEG : Hole inclination {F}\n~Log_Data | Log_Definition\n"
                           : "DEPTH GR\n";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double value = 60.0 + 10.0 * lines[k].level + (k % 2 ? ripple : -ripple);
        text += lines[k].depth + (las ? "," : " ") + fixed(value, 4) + "\n";
    }
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A log panel of well `well`, 15 mm from x 10, whose depth `top` lies at y
// 71.5 mm, reading the file's curve through the filter.
std::unique_ptr<LogPanel> panel(const std::string& path, float top, float base, float scale, int style, float filter,
                                char inputUnits, int well = 0)
{
    auto p = std::make_unique<LogPanel>(top, base, 'M', scale, well, 0.0f);
    p->x = 10.0f;
    p->gapSpanning = 0;
    p->filterPercent = filter;
    p->setInputUnits(inputUnits);
    p->setLogFile(path);
    p->scanLasHeader();
    LogTrace t("GR", "API", 0.0f, 300.0f, 0);
    t.setColumn(1);
    t.traceStyle = style;
    t.colour = green;
    p->setTrace(0, t);
    p->setTracePlotted(0, 1);
    p->readLogFile();
    return p;
}

// The saw-tooth cut-off at 30 mm while a test runs, put back after it.
class CutoffAt30 {
public:
    CutoffAt30() { CH_TXSTCO = 30.0f; }
    ~CutoffAt30() { CH_TXSTCO = kept_; }
    CutoffAt30(const CutoffAt30&) = delete;
    CutoffAt30& operator=(const CutoffAt30&) = delete;

private:
    float kept_ = CH_TXSTCO;
};

class LogFilter : public ::testing::Test {
protected:
    CutoffAt30 cutoff_;
    TempFolder folder_;
};

// Lines at depths first + step × k (k from 0 to count - 1, those `skip`
// leaves out), written with `decimals`, flat at `level`.
std::vector<Line> evenly(double first, double step, int count, int decimals, int level = 0,
                         const std::function<bool(int)>& skip = nullptr)
{
    std::vector<Line> lines;
    for (int k = 0; k < count; ++k)
        if (!skip || !skip(k))
            lines.push_back({fixed(first + step * k, decimals), level});
    return lines;
}

std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Each form is written three times: with a ripple far below the filter's
// threshold, read at 0 % so that every line is a change (the drawing of
// every line); flat, read at 0 %; and with a ripple the filter leaves out,
// read at 1 %. The last two leave lines out, and their drawings break and
// run where the drawing of every line does, on the whole panel and in a
// window of it; that drawing breaks as each row says.
TEST_F(LogFilter, AFilteredTraceBreaksWhereTheDrawingOfEveryLineDoes)
{
    // A deviation survey in feet: vertical to 3,000 ft, a station every
    // 100 ft (30.48 m, a hole at 1:200), then building in steps of 93 ft,
    // and the last station written twice at 9150 ft.
    std::vector<Line> survey = evenly(0.0, 100.0, 31, 2);
    for (int depth = 3093; depth < 9071; depth += 93)
        survey.push_back({fixed(depth, 2), 1 + depth % 2});
    survey.push_back({"9071.00", 3});
    survey.push_back({"9150.00", 4});
    survey.push_back({"9150.00", 4});
    // Depths 0.1524 m apart written to a tenth (steps of 0.1 and 0.2), with
    // no line from 1500 m to 1550 m.
    auto roundedWithHole = evenly(1000.0, 0.1524, 20000, 1, 0, [](int k) {
        const double depth = 1000.0 + 0.1524 * k;
        return depth > 1500.0 && depth < 1550.0;
    });
    // A line a ten-thousandth below the one before it, and a hole of 60 m.
    auto nearDuplicate = evenly(1000.0, 0.1524, 3000, 4);
    nearDuplicate.insert(nearDuplicate.begin() + 1500, Line{fixed(1000.0 + 0.1524 * 1499 + 0.0001, 4), 0});
    nearDuplicate = nearDuplicate + evenly(1517.0, 0.1524, 1000, 4);

    struct Form {
        const char* what;
        std::vector<Line> lines;
        bool las = false;
        char inputUnits = 'M';
        float top, base;
        // Where the drawing of every line breaks at 1:200 and at 1:1000
        // (from, to in metres of depth) where the row names them; the
        // number of breaks at each scale.
        Spans metres200, metres1000;
        std::size_t breaks200, breaks1000;
    } forms[] = {
        {"a hole at the first step", std::vector<Line>{{"500.0000", 0}} + evenly(1000.0, 0.1524, 2000, 4), false,
         'M', 400.0f, 1400.0f, {{503, 997}}, {{515, 985}}, 1, 1},
        {"a survey in feet, its stations wide apart, its last depth written twice", survey, true, 'M', -10.0f,
         2900.0f, {}, {}, 97, 30},
        {"5 m steps with a 10 m hole", evenly(1000.0, 5.0, 200, 1, 0, [](int k) { return k == 41; }), false, 'M',
         900.0f, 2100.0f, {{1203, 1207}}, {}, 1, 0},
        {"evenly sampled 10 m apart", evenly(1000.0, 10.0, 100, 1), false, 'M', 900.0f, 2100.0f, {}, {}, 99, 0},
        {"depths written to a tenth, with a hole", roundedWithHole, false, 'M', 900.0f, 4200.0f, {}, {}, 1, 1},
        {"a near-duplicate depth, and a hole", nearDuplicate, false, 'M', 900.0f, 1800.0f, {}, {}, 1, 1},
        {"a feet file with a hole", evenly(3280.0, 0.5, 4000, 1, 0, [](int k) { return k >= 1000 && k < 1400; }),
         false, 'F', 900.0f, 1700.0f, {}, {}, 1, 1},
        {"a flat run the panel's range cuts at both ends", evenly(500.0, 0.1524, 20000, 4), false, 'M', 1000.0f,
         2000.0f, {}, {}, 0, 0},
        // A curve breaks only where the depths go down the page.
        {"depths written from the bottom up, with a hole",
         evenly(2500.0, -0.1524, 8000, 4, 0, [](int k) { return k >= 3000 && k < 3500; }), false, 'M', 1000.0f,
         2600.0f, {}, {}, 0, 0},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        const std::string every = writeLog(folder_, "every.txt", form.lines, form.las, 0.001);
        const std::string flat = writeLog(folder_, "flat.txt", form.lines, form.las, 0.0);
        const std::string rippled = writeLog(folder_, "rippled.txt", form.lines, form.las, 0.2);
        for (float scale : {200.0f, 1000.0f}) {
            for (int style : {TRACE_SAWTOOTH_LINE, TRACE_SAWTOOTH_LEFT, TRACE_HISTOGRAM_LINE}) {
                SCOPED_TRACE("1:" + std::to_string(static_cast<int>(scale)) + ", style " + std::to_string(style));
                auto all = panel(every, form.top, form.base, scale, style, 0.0f, form.inputUnits);
                ASSERT_EQ(all->depthCount(), static_cast<int>(form.lines.size()));
                const Drawn expected = drawn(*all);
                const Spans& metres = scale == 200.0f ? form.metres200 : form.metres1000;
                // A histogram does not break.
                const bool breaks = style != TRACE_HISTOGRAM_LINE;
                EXPECT_EQ(expected.breaks.size(), !breaks ? 0 : scale == 200.0f ? form.breaks200 : form.breaks1000);
                if (breaks && !metres.empty()) {
                    // Depth d lies at y 715 + (d - top) × 10000 / scale.
                    Spans at;
                    for (const auto& [from, to] : metres)
                        at.push_back({static_cast<int>(std::lround(715 + (from - form.top) * 10000.0 / scale)),
                                      static_cast<int>(std::lround(715 + (to - form.top) * 10000.0 / scale))});
                    expectNear(expected.breaks, at, "every line");
                }
                for (const auto& [file, filter] : {std::pair{flat, 0.0f}, std::pair{rippled, 1.0f}}) {
                    SCOPED_TRACE(filter == 0.0f ? "flat at 0 %" : "rippled at 1 %");
                    auto filtered = panel(file, form.top, form.base, scale, style, filter, form.inputUnits);
                    EXPECT_LT(filtered->depthCount(), all->depthCount());
                    const Drawn got = drawn(*filtered);
                    expectNear(got.breaks, expected.breaks, "breaks");
                    expectNear(got.over, expected.over, "drawn over");
                    // A window (in millimetres of the page) on the panel's
                    // middle fifth, as the canvas repaints it.
                    const int height = static_cast<int>((form.base - form.top) * 1000.0f / scale);
                    const zRect window{0, 72 + height * 2 / 5, 40, 72 + height * 3 / 5};
                    const zRect logical{0, window.top * 10, 400, window.bottom * 10};
                    const Drawn shown = within(drawn(*filtered, &window), logical);
                    const Drawn whole = within(got, logical);
                    expectNear(shown.breaks, whole.breaks, "breaks in a window");
                    expectNear(shown.over, whole.over, "drawn over in a window");
                }
            }
        }
    }
}

// Depths written to a tenth of a metre (0.1524 m apart, steps of 0.1 and
// 0.2) are no holes: the filter keeps of them what it keeps of the same
// depths written to four decimals, the first line, the last line of each
// run of unchanged values with the line that changes it, and the last.
TEST_F(LogFilter, DepthsWrittenRoundedKeepWhatTheFilterKeepsOfExactOnes)
{
    constexpr int lines = 100000, runs = 20;
    auto kept = [&](int decimals) {
        std::vector<Line> file;
        for (int k = 0; k < lines; ++k)
            file.push_back({fixed(1000.0 + 0.1524 * k, decimals), k / (lines / runs)});
        auto p = panel(writeLog(folder_, "rounded.txt", file, false, 0.0), 900.0f, 17000.0f, 1000.0f, TRACE_SAWTOOTH_LINE, 1.0f,
                       'M');
        return p->depthCount();
    };
    const int exact = kept(4);
    EXPECT_EQ(exact, 1 + 2 * (runs - 1) + 1);
    EXPECT_EQ(kept(1), exact);
}

class LogFilterDb : public StorageTest {
protected:
    CutoffAt30 cutoff_;
    TempFolder folder_;
};

// In age mode (10 Ma at 2000 m, 40 Ma at 3000 m, a Ma 10 mm on the page) a
// flat run from 1500 m to 3500 m with no line from 2400 m to 2600 m is
// drawn, filtered, over the panel's whole range and broken across the hole
// as the drawing of every line is.
TEST_P(LogFilterDb, InAgeModeAFilteredTraceRunsAndBreaksWhereTheDrawingOfEveryLineDoes)
{
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 1)");
    db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 2000, 10, 0), "
             "(1, 0, 3000, 40, 0)");
    const auto lines = evenly(1500.0, 0.1524, 13124, 4, 0, [](int k) {
        const double depth = 1500.0 + 0.1524 * k;
        return depth > 2400.0 && depth < 2600.0;
    });
    auto aged = [&](const std::string& path, int style, float filter) {
        auto p = panel(path, 2000.0f, 3000.0f, 1000.0f, style, filter, 'M', 1);
        p->depthMode = 3;
        mapAsItsChart(*p);
        return p;
    };
    const std::string every = writeLog(folder_, "every.txt", lines, false, 0.001);
    const std::string flat = writeLog(folder_, "flat.txt", lines, false, 0.0);
    for (int style : {TRACE_SAWTOOTH_LINE, TRACE_SAWTOOTH_LEFT, TRACE_HISTOGRAM_LINE}) {
        SCOPED_TRACE("style " + std::to_string(style));
        auto all = aged(every, style, 0.0f);
        ASSERT_EQ(all->depthCount(), static_cast<int>(lines.size()));
        const Drawn expected = drawn(*all);
        // From 2400 m (22 Ma, y 191.5) to 2600 m (28 Ma, y 251.5), 15 mm in
        // from each end; the curve from y 71.5 to 371.5.
        if (style != TRACE_HISTOGRAM_LINE)
            expectNear(expected.breaks, {{2065, 2365}}, "every line");
        ASSERT_FALSE(expected.over.empty());
        EXPECT_NEAR(expected.over.front().first, 715, 1);
        EXPECT_NEAR(expected.over.back().second, 3715, 1);
        auto filtered = aged(flat, style, 0.0f);
        EXPECT_LT(filtered->depthCount(), 10);
        const Drawn got = drawn(*filtered);
        expectNear(got.breaks, expected.breaks, "breaks");
        expectNear(got.over, expected.over, "drawn over");
    }
}

VX_DB_SUITE(LogFilterDb);
