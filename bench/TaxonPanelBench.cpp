// One taxon panel of every taxon on the richest well of the large demo basin:
// binding and the first full paint against loading the well and drawing the
// same boxes straight onto the image; a window-sized repaint of the panel at
// its size and at ten times its width and length (it should cost the same:
// only what the window shows is drawn); and the memory the binding takes per
// occurrence.
//
// The database is the SQLite file named by VX_BENCH_LARGE_DB, or
// <temp>/vxchart_bench_large.db, built with the demo builder when missing.
#include "bench/BenchDatabase.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "drawing/DrawingScope.h"
#include "model/ChartTaxa.h"
#include "model/Taxon.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/TaxonPanel.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zGeometry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kWidthPx = 1600, kHeightPx = 1200;

struct BenchData {
    bool ready = false;
    std::string why;
    int wellId = 0;
    int occurrences = 0;
    float top = 0.0f, base = 0.0f;
};

BenchData& data()
{
    static BenchData d = [] {
        BenchData d;
        d.why = openBenchDatabase("VX_BENCH_LARGE_DB", "vxchart_bench_large.db", DemoSize::Large);
        if (!d.why.empty())
            return d;
        int slot = executeSql("SELECT t.well_id, COUNT(*) FROM TAXONOCC t, ANALY_HDR h WHERE t.analy_id = h.analy_id "
                              "AND h.disc_id = 'M' GROUP BY t.well_id ORDER BY 2 DESC");
        if (slot && fetchRow(slot) == 0) {
            d.wellId = getColumnInt(slot, 1);
            d.occurrences = getColumnInt(slot, 2);
        }
        closeStatement(slot);
        slot = executeSql("SELECT MIN(top_depth), MAX(base_depth) FROM SAMPLES WHERE well_id = " +
                          std::to_string(d.wellId));
        if (slot && fetchRow(slot) == 0) {
            d.top = static_cast<float>(getColumnDouble(slot, 1));
            d.base = static_cast<float>(getColumnDouble(slot, 2));
        }
        closeStatement(slot);
        wellsMasterExists = tableExists("WELLS_MASTER");
        if (wellsMasterExists)
            initWellHeaderColumns();
        d.ready = d.wellId > 0 && d.base > d.top;
        if (!d.ready)
            d.why = "the database holds no micropalaeontology occurrences";
        return d;
    }();
    return d;
}

void forget()
{
    wellList.deleteWells();
    releaseChartTaxa();
}

std::unique_ptr<TaxonPanel> boundPanel(float scale, float columnWidth)
{
    auto panel = std::make_unique<TaxonPanel>(0.0f);
    taxaProperties settings;
    settings.plotType = 3;
    settings.columnWidth = static_cast<int>(columnWidth);
    panel->setProperties(settings);
    panel->setRangeAndWidth(columnWidth, data().top, data().base, scale, 'M');
    panel->setWellDiscipline(data().wellId, 'M');
    return panel;
}

void fullImage(QtDisplayImage& image, float mmWide, float mmLong)
{
    image.clear();
    image.setMapMode(MM_ISOTROPIC);
    // The whole panel on the image.
    const int units = static_cast<int>(std::max(mmWide * 10.0f / kWidthPx, mmLong * 10.0f / kHeightPx)) + 1;
    image.setWindowExt(units, units);
    image.setViewportExt(1, 1);
    image.setBackMode(TRANSPARENT);
}

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Binding to the well and the first paint of the whole panel.
void BindAndFirstPaint(benchmark::State& state)
{
    if (!data().ready) {
        state.SkipWithError(data().why.c_str());
        return;
    }
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    long extraKb = 0;
    double bindMs = 0.0;
    for (auto _ : state) {
        forget();
        const long before = residentKb();
        const auto start = std::chrono::steady_clock::now();
        auto panel = boundPanel(5000.0f, 30.0f);
        bindMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The first binding only: later ones reuse what the earlier freed.
        if (extraKb == 0)
            extraKb = residentKb() - before;
        fullImage(image, panel->width, panel->height);
        panel->draw(&image, nullptr);
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    state.counters["occurrences"] = data().occurrences;
    state.counters["bind_ms"] = bindMs;
    state.counters["bytes_per_occurrence"] = double(extraKb) * 1024.0 / std::max(1, data().occurrences);
    forget();
}

// The yardstick: loading the same well and drawing the same primitives
// straight onto the image: a box per occurrence at its sample, a name per
// taxon, a depth per sample.
void LoadAndDrawStraight(benchmark::State& state)
{
    if (!data().ready) {
        state.SkipWithError(data().why.c_str());
        return;
    }
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    for (auto _ : state) {
        forget();
        ensureWellLoaded(data().wellId);
        Well* well = findWell(wellList, data().wellId, 0);
        well->LoadSampleDetails('M', std::string());
        well->loadFss('M', std::string(), 0);
        addChartTaxa(*well, 'M');
        const float length = (data().base - data().top) * 1000.0f / 5000.0f + 73.0f;
        fullImage(image, 2000.0f, length);
        {
            ScopedFont names(&image, "Arial", 3.0f, 400, 90);
            float x = 24.0f;
            for (Taxon* t : chartTaxa.taxa()) {
                drawText(&image, x, 69.0f, t->displayName().c_str());
                x += 3.5f;
            }
        }
        ScopedFont dataFont(&image, "Arial", 2.0f, 400);
        ScopedBrush brush(&image, zColor(0, 0, 255));
        for (Sample* s : well->samples.samples()) {
            const float y = 71.5f + (static_cast<float>(s->getDepth('M')) - data().top) * 0.2f;
            drawText(&image, 8.0f, y - 1.0f, s->formatDepthRange('W', 'M', 1, 0, 0, 0).c_str());
            for (auto& d : s->details)
                for (auto& o : d->occurrences) {
                    const float x = 24.0f + float(o.spec_id % 500) * 3.5f;
                    drawRectangle(&image, x, y - 0.75f, x + float(o.medium % 30) + 0.3f, y + 0.75f);
                }
        }
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    forget();
}

// A window-sized repaint at the panel's middle, at one and ten times its width and length.
void RepaintWindow(benchmark::State& state)
{
    if (!data().ready) {
        state.SkipWithError(data().why.c_str());
        return;
    }
    const float factor = static_cast<float>(state.range(0));
    forget();
    auto panel = boundPanel(5000.0f / factor, 30.0f * factor);
    panel->unitWidth = 3.5f * factor;
    panel->layout();
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    // Three logical units a pixel, as the canvas at zoom 1.
    const float mmWide = kWidthPx * 0.3f, mmLong = kHeightPx * 0.3f;
    const float left = panel->width * 0.5f, top = panel->height * 0.5f;
    const zRect visible{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + mmWide) + 1,
                        static_cast<int>(top + mmLong) + 1};
    for (auto _ : state) {
        image.clear();
        image.setMapMode(MM_ISOTROPIC);
        image.setWindowExt(3, 3);
        image.setViewportExt(1, 1);
        image.setWindowOrg(static_cast<int>(left * 10.0f), static_cast<int>(top * 10.0f));
        image.setBackMode(TRANSPARENT);
        panel->draw(&image, &visible);
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    state.counters["panel_mm_wide"] = panel->width;
    state.counters["panel_mm_long"] = panel->height;
    forget();
}

} // namespace

BENCHMARK(BindAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(LoadAndDrawStraight)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(RepaintWindow)->ArgName("times")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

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
