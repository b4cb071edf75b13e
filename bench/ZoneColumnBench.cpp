// Painting a correlation chart of the demo's five wells (a depth key and the
// chronostratigraphy, lithostratigraphy and biozone columns of each) into a
// screen-sized image, as the canvas repaints its window: at three zooms, and
// the same window of a chart ten times longer (the repaint should cost about
// the same: only what the window shows is drawn).
//
// The database is the SQLite file named by VX_BENCH_DEFAULT_DB, or
// <temp>/vxchart_bench_default.db, built with the demo builder when missing.
#include "bench/BenchDatabase.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zGeometry.h"
#include "tools/DemoBuilder.h"
#include "tools/DemoZoneColumns.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidthPx = 1600, kHeightPx = 1200;

struct WellRange {
    int id;
    float top, base;
};

struct BenchData {
    bool ready = false;
    std::string why;
    std::vector<WellRange> wells;
};

BenchData& data()
{
    static BenchData d = [] {
        BenchData d;
        d.why = openBenchDatabase("VX_BENCH_DEFAULT_DB", "vxchart_bench_default.db", DemoSize::Default);
        if (!d.why.empty())
            return d;
        int slot = executeSql("SELECT well_id, MIN(top_depth), MAX(base_depth) FROM SAMPLES GROUP BY well_id "
                              "ORDER BY well_id");
        while (slot && fetchRow(slot) == 0)
            d.wells.push_back({getColumnInt(slot, 1), static_cast<float>(getColumnDouble(slot, 2)),
                               static_cast<float>(getColumnDouble(slot, 3))});
        closeStatement(slot);
        wellsMasterExists = tableExists("WELLS_MASTER");
        if (wellsMasterExists)
            initWellHeaderColumns();
        d.ready = d.wells.size() >= 5;
        if (!d.ready)
            d.why = "the database holds fewer than five wells";
        return d;
    }();
    return d;
}

// The chart of every well at the scale: depth key and three zone columns.
std::unique_ptr<PanelList> correlationChart(float scale)
{
    CH_LMARGIN = CH_TMARGIN = 0.0f;
    CH_PANELHD = 70.0f;
    CH_UNITS = 'M';
    registerPanelKinds();
    auto chart = std::make_unique<PanelList>();
    int number = 0;
    for (const WellRange& w : data().wells) {
        const std::string key = "1|70|0|0|15|0|" + std::to_string(w.top) + "|" + std::to_string(w.base) + "|" +
                                std::to_string(scale) + "|M|0|Depth|C|0|0|" + std::to_string(w.id) + "|1";
        chart->createPanel(0, number++, key, 1, 0, 0, "ADM");
        for (const std::string& text : demoZoneColumnTexts(w.id, w.id % 2, {w.top, w.base, scale, 'M'}))
            chart->createPanel(0, number++, text, 1, 0, 0, "ADM");
    }
    return chart;
}

// One repaint of the window at the chart's top left: `unitsPerPixel`
// logical units (0.1 mm) a pixel.
void paint(PanelList& chart, QtDisplayImage& image, int unitsPerPixelTimes2)
{
    image.clear();
    image.setMapMode(MM_ISOTROPIC);
    image.setWindowExt(unitsPerPixelTimes2, unitsPerPixelTimes2);
    image.setViewportExt(2, 2);
    image.setBackMode(TRANSPARENT);
    const float mmPerPixel = static_cast<float>(unitsPerPixelTimes2) / 20.0f;
    const zRect visible{0, 0, static_cast<int>(kWidthPx * mmPerPixel) + 1, static_cast<int>(kHeightPx * mmPerPixel) + 1};
    for (PanelBase* panel : chart.panels())
        panel->draw(&image, &visible);
}

// Zoom as the canvas counts it: 1 is three logical units a pixel.
void PaintChart(benchmark::State& state)
{
    if (!data().ready) {
        state.SkipWithError(data().why.c_str());
        return;
    }
    const int unitsPerPixelTimes2 = static_cast<int>(state.range(0));
    const float lengthFactor = static_cast<float>(state.range(1));
    auto chart = correlationChart(5000.0f / lengthFactor);
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    for (auto _ : state) {
        paint(*chart, image, unitsPerPixelTimes2);
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    float chartHeight = 0.0f;
    for (PanelBase* panel : chart->panels())
        chartHeight = std::max(chartHeight, panel->y + panel->height);
    state.counters["chart_mm"] = chartHeight;
    wellList.deleteWells();
    clearPanelKinds();
}

} // namespace

// Zooms 2, 1 and 0.5 (1.5, 3 and 6 units a pixel), and zoom 1 on a chart ten times longer.
BENCHMARK(PaintChart)
    ->ArgNames({"units_x2", "longer"})
    ->Args({3, 1})
    ->Args({6, 1})
    ->Args({12, 1})
    ->Args({6, 10})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
