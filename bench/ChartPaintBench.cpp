// Repainting one screen-sized window of a chart: the cost must not grow with
// the chart's length, since the painting is limited to the visible area.
// And measuring the chart's texts: each font and text is measured once.
// And a window of the basin chart (the large demo's "Demo wells in full",
// every kind of column of all 32 wells) that shows nothing of it: its repaint
// should cost no more than 1 ms above clearing the window, for a paint only
// draws what the layout made. The chart is opened as the program opens it:
// the session started as the login and the main window start it, and the
// chart through the window's own open, laid out with its lines of
// correlation. The database is the SQLite file that VX_BENCH_DB names, or
// <temp>/vxchart_bench_large.db, built when missing.
#include "bench/BenchDatabase.h"
#include "chart/ChartPainting.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "panels/DepthKeyPanel.h"
#include "lithology/LithPatBase.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zTextExtentCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1920, kScreenHeight = 1080;
constexpr int kColumns = 12;
constexpr float kRangeMetres = 1000.0f;  // of the 1x chart, at 1:500
constexpr float kScale = 500.0f;

// A screen-sized image at the canvas's zoom 1, scrolled down to the page y.
void mapLikeTheCanvas(QtDisplayImage& screen, float pageY)
{
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, 3000);
    screen.setViewportExt(1000, 1000);
    screen.setBackMode(TRANSPARENT);
    screen.setWindowOrg(0, int(10 * pageY));
}

// Twelve depth keys side by side, 1x or 10x as long, painted on a screen image
// at the canvas's zoom 1 (three logical units a pixel), scrolled to the middle.
void RepaintScreenWindow(benchmark::State& state)
{
    ensureGuiApplication();
    registerPanelKinds();
    const float length = kRangeMetres * float(state.range(0));
    CH_UNITS = 'M';
    PanelList chart;
    for (int i = 0; i < kColumns; ++i)
        chart.insertPanel(new DepthKeyPanel("Depth", 2048.5f, 2048.5f + length, 'C', kScale, 0.0f));
    chart.computeExtents(chartWidth, chartHeight);
    QtDisplayImage screen(kScreenWidth, kScreenHeight, 96);
    mapLikeTheCanvas(screen, chartHeight / 2);
    for (auto _ : state) {
        screen.clear();
        chart.paint(&screen);
        takePendingMessage();
    }
    state.counters["chart_mm"] = chartHeight;
}
BENCHMARK(RepaintScreenWindow)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Twelve lithology columns, each one interval as long as the chart (1x or
// 10x), filled with stipple, a brick grid and a pattern of definition lines
// in turn, on the same screen window scrolled to the middle: a fill costs
// what the window shows of it.
void RepaintLithologyWindow(benchmark::State& state)
{
    ensureGuiApplication();
    const float length = 2.0f * kRangeMetres * float(state.range(0));  // mm at 1:500
    LithPatBase dots(1013), bricks(1021), lines(5000);
    for (LithPatBase* p : {&dots, &bricks})
        p->applyHeader("1,4,4,0,&H80C0FF");
    lines.applyHeader("1,4,4,3,&H00FFFF");
    lines.applyLine(1, "L,0,1,4,1");
    lines.applyLine(2, "L,2,1,2,3");
    lines.applyLine(3, "C,1,3,0.4");
    LithPatBase* patterns[] = {&dots, &bricks, &lines};
    QtDisplayImage screen(kScreenWidth, kScreenHeight, 96);
    mapLikeTheCanvas(screen, length / 2);
    for (auto _ : state) {
        screen.clear();
        for (int i = 0; i < kColumns; ++i)
            patterns[i % 3]->fillRect(&screen, 10.0f + 45.0f * float(i), 5.0f, 40.0f, length, 0, 1);
    }
    state.counters["chart_mm"] = length;
}
BENCHMARK(RepaintLithologyWindow)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A chart's worth of labels (depths every 10 m of 10 wells) measured as the
// panels measure them at every paint: through the cache, and with a cache
// too small to hold anything (every text measured again).
void MeasureLabels(benchmark::State& state, bool cached)
{
    ensureGuiApplication();
    QtDisplayImage image(10, 10);
    auto* installed = dynamic_cast<zTextExtentCache*>(textMeasurer());
    if (!installed) {
        state.SkipWithError("no text extent cache installed");
        return;
    }
    zTextExtentCache uncached(installed->measurer(), 1);
    std::unique_ptr<vxFont> font(new vxFont([] {
        zLogFont f;
        f.height = 25;
        f.faceName = "Arial";
        return f;
    }()));
    image.pushFont(font.get());
    std::vector<std::string> labels;
    for (int depth = 0; depth < 5000; depth += 10)
        labels.push_back(std::to_string(depth) + ".00m");
    zTextMeasurer* measurer = cached ? static_cast<zTextMeasurer*>(installed) : &uncached;
    for (auto _ : state)
        for (int well = 0; well < 10; ++well)
            for (const std::string& label : labels)
                benchmark::DoNotOptimize(measurer->textDim(font.get(), label.c_str(), int(label.size())));
    image.popFont();
    state.SetItemsProcessed(state.iterations() * 10 * int64_t(labels.size()));
}
BENCHMARK_CAPTURE(MeasureLabels, cached, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureLabels, measured_each_time, false)->Unit(benchmark::kMillisecond);

// The basin chart, opened once as the program opens it; empty when open,
// else why not.
std::string openBasinChart(PanelList& chart)
{
    if (std::string why = openBenchDatabase("VX_BENCH_DB", "vxchart_bench_large.db", DemoSize::Large); !why.empty())
        return why;
    if (std::string why = startAsTheProgram(); !why.empty())
        return why;
    const int id = storedChartId("Demo wells in full");
    if (id <= 0 || !openAsTheProgram(chart, id))
        return "the chart \"Demo wells in full\" does not load";
    return std::string();
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A 1920 x 1080 window at the canvas's zoom 1, a third across the basin chart
// and 20 mm below everything it draws, repainted after the chart was shown at
// its top left: over_clear_ms, what a repaint costs above clearing the window
// (medians; clear_ms the clearing alone), and within_1ms, 1 when that is at
// most 1 ms.
void RepaintBasinWindowShowingNothing(benchmark::State& state)
{
    ensureGuiApplication();
    static PanelList chart;
    static const std::string why = openBasinChart(chart);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    QtDisplayImage screen(kScreenWidth, kScreenHeight, 96);
    mapLikeTheCanvas(screen, 0.0f);
    chart.paint(&screen);
    takePendingMessage();
    screen.setWindowOrg(int(10 * chartWidth / 3.0f), int(10 * (chartExtentHeight() + 20.0f)));
    std::vector<double> clears, paints;
    for (auto _ : state) {
        const auto cleared = std::chrono::steady_clock::now();
        screen.clear();
        benchmark::ClobberMemory();
        clears.push_back(msSince(cleared));
        const auto painted = std::chrono::steady_clock::now();
        chart.paint(&screen);
        takePendingMessage();
        paints.push_back(msSince(painted));
    }
    const double over = median(paints);
    state.counters["clear_ms"] = median(clears);
    state.counters["over_clear_ms"] = over;
    state.counters["within_1ms"] = over <= 1.0 ? 1.0 : 0.0;
    state.counters["panels"] = double(chart.panels().size());
    state.counters["height_mm"] = chartExtentHeight();
    state.SetLabel("opened as the main window opens it");
}
BENCHMARK(RepaintBasinWindowShowingNothing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
