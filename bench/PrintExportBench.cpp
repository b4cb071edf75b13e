// Two demo charts: "Demo wells in full", every kind of column of every well
// (of the large demo by default: the 32-well basin chart), and "Demo
// correlation" with three crowded striplogs added (every sample of three
// wells at the chart's 1:10000, so that most rows become footnotes stacked
// under the chart). Each on a screen image (the whole chart at the canvas's
// zoom 1, three logical units a pixel), printed into a PDF fitted to an A4
// page and tiled over A4 pages (landscape for a chart wider than tall, as the
// print job offers) through the print job's own page loop on the canvas, as
// File > Plot prints, and recorded and written as a placeable metafile.
// Printing and export should cost no more than twice the screen paint
// (x_screen: the print over the median of three screen paints of the same
// chart, in wall time; x_screen_cpu, in processor time, which a busy machine
// disturbs less), and a tiled page no more than 1.5 times the fitted page; the file
// sizes are counters. The pages hold the strip-log footnotes stacked under
// the chart, as the print job's do. And one screen-sized window of each chart
// repainted where it stands: at the top, in the middle, over the footnotes
// (the chart's foot where it has none) and below everything; it should cost
// about the same wherever it stands, and below everything next to nothing.
// The first argument of each benchmark is the chart (0 wells in full, 1 the
// footnoted correlation), each opened as the program opens it: the session
// started as the login and the main window start it, the chart through the
// window's own open, laid out with its lines of correlation, and the
// striplogs inserted as panels are. VX_BENCH_DEMO_SIZE picks the demo: "large", the
// default, is the SQLite file that VX_BENCH_DB names, or
// <temp>/vxchart_bench_large.db, built when missing; "fixture" and "default"
// (the demo that scripts/demo opens) are built afresh into the temporary
// folder. VX_KEEP_IMAGES names a folder that keeps the pictures, PDFs and
// metafiles.
#include "app/canvas/MainPane1.h"
#include "app/printing/PrintJob.h"
#include "bench/BenchDatabase.h"
#include "chart/ChartPainting.h"
#include "chart/Cline.h"
#include "chart/PageMapping.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "chart/PlaceableMetafile.h"
#include "drawing/DrawPrimitives.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/TxgroupList.h"
#include "model/WellList.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPrinter.h"
#include "tools/DemoBuilder.h"
#include "tools/DemoStriplog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name)
{
    return fs::temp_directory_path() / ("vxchart_bench_print_" + std::to_string(getpid()) + name);
}

void dropFiles()
{
    disconnectDatabase();
    std::error_code ec;
    for (const char* name : {".db", ".pdf", ".wmf"})
        fs::remove(scratch(name), ec);
}

// The demo database, opened once; empty when ready, else why not.
const std::string& demoDatabase()
{
    static const std::string why = []() -> std::string {
#ifdef VX_ODBC_DIR
        setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
        ensureGuiApplication();
        DemoOptions options;
        options.size = DemoSize::Large;
        if (const char* size = std::getenv("VX_BENCH_DEMO_SIZE"); size && !parseDemoSize(size, &options.size))
            return std::string("unknown demo size ") + size;
        std::atexit(dropFiles);
        if (options.size == DemoSize::Large) {
            if (std::string why = openBenchDatabase("VX_BENCH_DB", "vxchart_bench_large.db", DemoSize::Large);
                !why.empty())
                return why;
        } else {
            const std::string connect = "DRIVER=SQLite3;Database=" + scratch(".db").string() + ";Timeout=10000";
            if (!openConnection(connect.c_str()) || !detectDbmsKind())
                return "cannot open " + connect + " (is ODBCSYSINI set?)";
            std::string message;
            if (!buildDemoDatabase(options, &message))
                return "the demo database could not be built: " + message;
        }
        return startAsTheProgram();
    }();
    return why;
}

// Three striplogs after the correlation chart's columns, each of a well of
// the chart over that well's range, at the chart's scale.
bool addCrowdedStriplogs(PanelList& chart)
{
    std::vector<PanelBase*> wells;
    for (PanelBase* panel : chart.panels())
        if (panel->getWell() > 0 && (wells.empty() || wells.back()->getWell() != panel->getWell()))
            wells.push_back(panel);
    if (wells.size() < 3)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        PanelBase& column = *wells[i];
        const DemoColumnRange range{column.topDepth, column.baseDepth, column.scale, column.units};
        const int count = static_cast<int>(chart.panels().size());
        if (!chart.createPanel(-1, count, demoStriplogText(column.getWell(), range), 1, -1, 0, "ADM"))
            return false;
    }
    return true;
}

// A chart of the demo, loaded once: its document and its extent.
// What an open reads into the program's shared places: its wells, taxon
// groups and lines. An open replaces them, so the chart that is not open keeps
// its own here.
struct SharedReads {
    std::vector<Well*> wells;
    std::vector<Txgroup*> groups;
    std::vector<Cline*> lines;
};

template <typename List, typename Item>
void exchangeAll(List& list, std::vector<Item*>& items)
{
    std::vector<Item*> taken;
    while (Item* item = static_cast<Item*>(list.pop()))
        taken.push_back(item);
    std::reverse(taken.begin(), taken.end());
    for (Item* item : items)
        list.push(item);
    items = std::move(taken);
}

void exchangeShared(SharedReads& reads)
{
    exchangeAll<WellList, Well>(wellList, reads.wells);
    exchangeAll<TxgroupList, Txgroup>(groupList, reads.groups);
    exchangeLines(reads.lines);
}

struct BenchChart {
    PanelList document;
    SharedReads parked;
    float width = 0.0f;
    float height = 0.0f;
    std::string why;   // empty when loaded
};

BenchChart charts[2];
int chartInPlace = -1;

// The chart's reads take the shared places; the other chart's are parked.
void putInPlace(int which)
{
    if (chartInPlace == which)
        return;
    if (chartInPlace >= 0)
        exchangeShared(charts[chartInPlace].parked);
    exchangeShared(charts[which].parked);
    chartInPlace = which;
}

BenchChart& loadedChart(int which)
{
    static bool tried[2] = {false, false};
    BenchChart& chart = charts[which];
    putInPlace(which);
    if (tried[which])
        return chart;
    tried[which] = true;
    if (!demoDatabase().empty()) {
        chart.why = demoDatabase();
        return chart;
    }
    const int id = storedChartId(which == 0 ? "Demo wells in full" : "Demo correlation");
    // The open stacks the footnotes, which the pages print with the chart.
    if (id <= 0 || !openAsTheProgram(chart.document, id))
        chart.why = "the demo chart does not load";
    else if (which == 1 && !addCrowdedStriplogs(chart.document))
        chart.why = "the striplogs were not added to the correlation chart";
    if (!chart.why.empty())
        return chart;
    chart.document.computeExtents(chart.width, chart.height);
    chartWidth = chart.width;
    chartHeight = chart.height;
    return chart;
}

// The chart of the benchmark's first argument becomes the open chart; false
// (the benchmark skipped) when it could not be loaded.
bool openChart(benchmark::State& state)
{
    BenchChart& chart = loadedChart(static_cast<int>(state.range(0)));
    if (!chart.why.empty()) {
        state.SkipWithError(chart.why.c_str());
        return false;
    }
    chartDocument = &chart.document;
    chartWidth = chart.width;
    chartHeight = chart.height;
    state.SetLabel("opened as the main window opens it");
    return true;
}

const char* chartTag(const benchmark::State& state)
{
    return state.range(0) == 0 ? "" : "-footnoted";
}

void PaintScreenImage(benchmark::State& state)
{
    if (!openChart(state))
        return;
    QtDisplayImage screen(int(chartWidth / 0.3f) + 1, int(chartExtentHeight() / 0.3f) + 1, 96);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, 3000);
    screen.setViewportExt(1000, 1000);
    screen.setBackMode(TRANSPARENT);
    for (auto _ : state) {
        screen.clear();
        chartDocument->paint(&screen);
        takePendingMessage();
    }
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        screen.save(std::string(keep) + "/bench-screen" + chartTag(state) + ".png");
    state.counters["width_mm"] = chartWidth;
    state.counters["height_mm"] = chartExtentHeight();
}
BENCHMARK(PaintScreenImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 1920 x 1080 window at the canvas's zoom 1 (three logical units a pixel),
// a third across the chart, with its top at the chart's top (0), a third down
// the chart (1), in the footnotes, where the chart has any (2), and 20 mm
// below everything (3); clear_ms, what clearing the window alone takes.
void RepaintWindow(benchmark::State& state)
{
    if (!openChart(state))
        return;
    const float tops[] = {0.0f, chartHeight / 3.0f, chartHeight + chartDocument->stackedFootnoteHeight() / 2.0f,
                          chartExtentHeight() + 20.0f};
    QtDisplayImage screen(1920, 1080, 96);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, 3000);
    screen.setViewportExt(1000, 1000);
    screen.setBackMode(TRANSPARENT);
    screen.setWindowOrg(toLogical(chartWidth / 3.0f), toLogical(tops[state.range(1)]));
    // The clearing alone, which every repaint pays whatever it shows.
    constexpr int clears = 50;
    const auto cleared = std::chrono::steady_clock::now();
    for (int i = 0; i < clears; ++i) {
        screen.clear();
        benchmark::ClobberMemory();
    }
    state.counters["clear_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cleared).count() / clears;
    for (auto _ : state) {
        screen.clear();
        chartDocument->paint(&screen);
        takePendingMessage();
    }
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        screen.save(std::string(keep) + "/bench-window" + chartTag(state) + "-" + std::to_string(state.range(1)) +
                    ".png");
    state.counters["top_mm"] = tops[state.range(1)];
}
BENCHMARK(RepaintWindow)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

void keepFile(const std::string& path, const std::string& name)
{
    if (const char* keep = std::getenv("VX_KEEP_IMAGES")) {
        std::error_code ec;
        fs::copy_file(path, std::string(keep) + "/" + name, fs::copy_options::overwrite_existing, ec);
    }
}

// The canvas of a main window, as the plot command prints from it.
MainPane1& benchCanvas()
{
    // Never deleted: a window destroyed at exit, after the application, crashes.
    static zAppFrame* frame = nullptr;
    static MainPane1* canvas = nullptr;
    if (!canvas) {
        frame = new zAppFrame(nullptr, "Print bench");
        canvas = new MainPane1(frame, 0);
        frame->setClient(canvas);
        frame->setGeometry({0, 0, 1920, 1080});
    }
    return *canvas;
}

// Wall and processor time since it was made, ms.
struct Clocks {
    static double cpuNow()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = cpuNow();
    double wallMs() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    }
    double cpuMs() const { return cpuNow() - cpu; }
};

struct PaintTimes {
    double wallMs, cpuMs;
};

// The medians of three paints of the whole chart on a screen image.
PaintTimes screenPaintMs()
{
    QtDisplayImage screen(int(chartWidth / 0.3f) + 1, int(chartExtentHeight() / 0.3f) + 1, 96);
    screen.setMapMode(MM_ISOTROPIC);
    screen.setWindowExt(3000, 3000);
    screen.setViewportExt(1000, 1000);
    screen.setBackMode(TRANSPARENT);
    std::vector<double> wall, cpu;
    for (int i = 0; i < 3; ++i) {
        screen.clear();
        const Clocks clocks;
        chartDocument->paint(&screen);
        wall.push_back(clocks.wallMs());
        cpu.push_back(clocks.cpuMs());
        takePendingMessage();
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[1], cpu[1]};
}

// The chart on A4 pages through the print job's page loop, with its progress
// window, as File > Plot prints it: fitted on one, or tiled.
void PrintPdf(benchmark::State& state, bool fit)
{
    if (!openChart(state))
        return;
    MainPane1& canvas = benchCanvas();
    const PaintTimes screen = screenPaintMs();
    const std::string path = scratch(".pdf").string();
    const bool landscape = chartWidth > chartExtentHeight();
    int pages = 0;
    double printMs = 0.0, printCpuMs = 0.0;
    for (auto _ : state) {
        const Clocks clocks;
        auto printer = zPdfPrinter(path, landscape ? 297 : 210, landscape ? 210 : 297);
        DPrintProgress progress(canvas.parent());
        pages = printChartPages(canvas, *printer, fit, &progress);
        progress.shutdown();
        printMs += clocks.wallMs();
        printCpuMs += clocks.cpuMs();
        takePendingMessage();
        if (pages <= 0) {
            state.SkipWithError("the print job printed nothing");
            return;
        }
    }
    keepFile(path, std::string(fit ? "bench-fitted" : "bench-tiled") + chartTag(state) + ".pdf");
    state.counters["file_bytes"] = double(fs::file_size(path));
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] =
        benchmark::Counter(double(pages) / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["screen_ms"] = screen.wallMs;
    state.counters["x_screen"] = printMs / double(state.iterations()) / screen.wallMs;
    state.counters["x_screen_cpu"] = printCpuMs / double(state.iterations()) / screen.cpuMs;
}
BENCHMARK_CAPTURE(PrintPdf, fitted, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintPdf, tiled, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a PDF costs before anything is drawn on it: the file and its page.
void EmptyPdf(benchmark::State& state)
{
    ensureGuiApplication();
    const std::string path = scratch(".pdf").string();
    for (auto _ : state)
        zPdfPrinter(path, 210, 297)->end();
}
BENCHMARK(EmptyPdf)->Unit(benchmark::kMillisecond);

void ExportMetafile(benchmark::State& state)
{
    if (!openChart(state))
        return;
    const std::string path = scratch(".wmf").string();
    for (auto _ : state) {
        zMetafileDisplay metafile;
        metafile.setUnitsPerInch(placeableUnitsPerInch(chartWidth, chartExtentHeight()));
        metafile.setMapMode(MM_ISOTROPIC);
        metafile.setWindowOrg(0, 0);
        metafile.setWindowExt(toLogical(chartWidth) + 5, toLogical(chartExtentHeight()) + 5);
        metafile.setBackMode(TRANSPARENT);
        chartDocument->paint(&metafile);
        takePendingMessage();
        if (!writePlaceableMetafile(path, metafile, chartWidth, chartExtentHeight())) {
            state.SkipWithError("the metafile was not written");
            return;
        }
    }
    keepFile(path, std::string("bench") + chartTag(state) + ".wmf");
    state.counters["file_bytes"] = double(fs::file_size(path));
}
BENCHMARK(ExportMetafile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
