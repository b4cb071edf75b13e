// The wireline log panel's hot paths against their floors: reading a
// 100,000-line four-curve text file and a 1,000,000-line four-curve LAS file
// (into the reader's records, and into a panel's arrays) against a plain
// line read and number parse of the same file (and one that keeps what it
// parsed), with the heap they take beside the size of the values; drawing four traces of 20,000 points
// against the same polylines drawn straight onto the image; and a
// window-sized repaint over the middle of a log and of one ten times as
// long, the display scrolled to the window as the canvas scrolls it; and a
// LAS file of a million curves chosen in the set-up dialog, listed in
// Configure Trace and read; and a file of 500,000 lines and one of 4 MB,
// its lines ended by a line feed, a carriage return and line feed, a
// carriage return alone, or each in turn, chosen and read.
#include "dialogs/DWLogPanel.h"
#include "drawing/DrawPrimitives.h"
#include "panels/LogPanel.h"
#include "panels/LogSources.h"
#include "panels/Tracer.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zTestDriver.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

// The heap in use and its peak, counted by the global allocation functions.
namespace heap {
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* take(std::size_t n, std::size_t alignment = 0)
{
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment)
                                                    : std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = live += malloc_usable_size(p);
    std::size_t high = peak.load();
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return p;
}

void give(void* p) noexcept
{
    if (p) {
        live -= malloc_usable_size(p);
        std::free(p);
    }
}
} // namespace heap

void* operator new(std::size_t n)
{
    return heap::take(n);
}
void* operator new[](std::size_t n)
{
    return heap::take(n);
}
void operator delete(void* p) noexcept
{
    heap::give(p);
}
void operator delete[](void* p) noexcept
{
    heap::give(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    heap::give(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    heap::give(p);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return heap::take(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return heap::take(n, static_cast<std::size_t>(a));
}
void operator delete(void* p, std::align_val_t) noexcept
{
    heap::give(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    heap::give(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    heap::give(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    heap::give(p);
}

namespace {

namespace fs = std::filesystem;

constexpr int kWidthPx = 1600, kHeightPx = 1200;

std::string benchPath(const std::string& name)
{
    return (fs::temp_directory_path() / ("vx-logbench-" + std::to_string(::getpid()) + "-" + name)).string();
}

// A four-curve file of `lines` data lines 0.1 m apart from 1000 m.
std::string logFile(int lines)
{
    const std::string path = benchPath(std::to_string(lines) + ".txt");
    if (!fs::exists(path)) {
        std::ofstream out(path);
        out << "DEPTH GR DT RHOB NPHI\n";
        char line[160];
        for (int k = 0; k < lines; ++k) {
            const double d = 1000.0 + 0.1 * k;
            std::snprintf(line, sizeof line, "%.2f %.3f %.3f %.4f %.4f\n", d, 75.0 + 40.0 * std::sin(k * 0.01),
                          90.0 + 20.0 * std::cos(k * 0.013), 2.4 + 0.1 * std::sin(k * 0.007),
                          0.25 + 0.05 * std::cos(k * 0.011));
            out << line;
        }
    }
    return path;
}

// A four-curve LAS file of `lines` data lines 0.1 ft apart from 3000 ft,
// with a NULL now and then, as logging companies write them.
std::string lasFile(int lines)
{
    const std::string path = benchPath(std::to_string(lines) + ".las");
    if (!fs::exists(path)) {
        std::ofstream out(path);
        out << "~VERSION INFORMATION\n VERS. 2.0 : CWLS LOG ASCII STANDARD\n WRAP. NO : ONE LINE PER DEPTH STEP\n"
               "~WELL INFORMATION\n STRT.F 3000.0 :\n NULL. -999.25 : NULL VALUE\n"
               "~CURVE INFORMATION\n DEPT.F : Depth\n GR.GAPI : Gamma ray\n DT.US/F : Sonic\n"
               " RHOB.G/C3 : Bulk density\n NPHI.V/V : Neutron porosity\n~A  DEPTH GR DT RHOB NPHI\n";
        char line[160];
        for (int k = 0; k < lines; ++k) {
            std::snprintf(line, sizeof line, "%10.1f %9.3f %9.3f %9.4f %9.4f\n", 3000.0 + 0.1 * k,
                          k % 997 == 0 ? -999.25 : 75.0 + 40.0 * std::sin(k * 0.01), 90.0 + 20.0 * std::cos(k * 0.013),
                          2.4 + 0.1 * std::sin(k * 0.007), 0.25 + 0.05 * std::cos(k * 0.011));
            out << line;
        }
    }
    return path;
}

LogReadRequest fourCurves()
{
    LogReadRequest q;
    for (int i = 0; i < 4; ++i) {
        q.columns[i] = i + 1;
        q.right[i] = 100.0f;
    }
    return q;
}

// The floor: every line read and every number on it parsed; with `keep`,
// the first five numbers of each line are kept as a record in a vector.
void plainReadAndParse(benchmark::State& state, const std::string& path, bool keep = false)
{
    for (auto _ : state) {
        std::ifstream in(path);
        std::string line;
        std::vector<LogRecord> kept;
        double sum = 0.0;
        while (std::getline(in, line)) {
            const char* p = line.data();
            const char* end = p + line.size();
            LogRecord r;
            int field = 0;
            while (p < end) {
                while (p < end && *p == ' ')
                    ++p;
                double v = 0.0;
                p = std::from_chars(p, end, v).ptr;
                sum += v;
                if (field == 0)
                    r.depth = v;
                else if (field <= 4)
                    r.values[field - 1] = static_cast<float>(v);
                ++field;
                while (p < end && *p != ' ')
                    ++p;
            }
            if (keep)
                kept.push_back(r);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(kept.data());
    }
}

// Runs the read once an iteration; it answers how many records it read and
// notes the heap in use while they are still held. Reported: what one read
// holds on the heap at its peak and when it is done, in MB, beside the
// values it read (a depth and four values a line, 24 bytes).
template <typename Read>
void measureRead(benchmark::State& state, Read read)
{
    std::size_t base = 0, held = 0;
    int count = 0;
    for (auto _ : state) {
        base = heap::live;
        heap::peak = base;
        count = read(held);
        benchmark::DoNotOptimize(count);
    }
    state.counters["peak_MB"] = static_cast<double>(heap::peak - base) / 1e6;
    state.counters["held_MB"] = static_cast<double>(held - base) / 1e6;
    state.counters["values_MB"] = static_cast<double>(count) * 24.0 / 1e6;
}

void readRecords(benchmark::State& state, const std::string& path)
{
    measureRead(state, [&](std::size_t& held) {
        LogItemsList records;
        std::string error;
        if (!readLogData(path, fourCurves(), records, error))
            state.SkipWithError(error.c_str());
        held = heap::live;
        return records.count();
    });
}

void ReadLogFile(benchmark::State& state)
{
    readRecords(state, logFile(100000));
}

void PlainReadAndParse(benchmark::State& state)
{
    plainReadAndParse(state, logFile(100000));
}

void ReadLasFile(benchmark::State& state)
{
    readRecords(state, lasFile(1000000));
}

// As the program reads it: into a panel's depth and value arrays.
void ReadLasIntoPanel(benchmark::State& state)
{
    const std::string path = lasFile(1000000);
    measureRead(state, [&](std::size_t& held) {
        LogPanel panel(3000.0f, 3000.0f + 0.1f * 1000000, 'F', 1000.0f, 0, 0.0f);
        LogTrace gr("GR", "GAPI", 0.0f, 150.0f, 0);
        for (int i = 0; i < 4; ++i) {
            gr.setColumn(i + 1);
            panel.setTrace(i, gr);
            panel.setTracePlotted(i, 1);
        }
        panel.setLogFile(path);
        panel.scanLasHeader();
        panel.readLogFile();
        held = heap::live;
        return panel.depthCount();
    });
}

void PlainReadAndParseLas(benchmark::State& state)
{
    plainReadAndParse(state, lasFile(1000000));
}

void PlainReadParseAndKeepLas(benchmark::State& state)
{
    plainReadAndParse(state, lasFile(1000000), true);
}

struct Traces {
    std::vector<float> depths;
    std::vector<float> values[4];
};

const Traces& traces()
{
    static const Traces t = [] {
        Traces t;
        for (int k = 0; k < 20000; ++k) {
            t.depths.push_back(1000.0f + 0.1f * k);
            for (int i = 0; i < 4; ++i)
                t.values[i].push_back(75.0f + 60.0f * std::sin(k * 0.05f + i));
        }
        return t;
    }();
    return t;
}

std::unique_ptr<QtDisplayImage> image()
{
    auto image = std::make_unique<QtDisplayImage>(kWidthPx, kHeightPx, 96);
    image->setMapMode(MM_ISOTROPIC);
    image->setWindowExt(3000, -3000);
    image->setViewportExt(1000, -1000);
    return image;
}

// Each run draws the four curves on a cleared image with a green pen.
template <typename DrawCurve>
void drawFourCurves(benchmark::State& state, DrawCurve drawCurve)
{
    auto display = image();
    std::unique_ptr<zPen> pen(createPen(zColor(0, 128, 0), 0, 0, 0));
    for (auto _ : state) {
        display->clear();
        display->lock();
        display->pushPen(pen.get());
        for (int i = 0; i < 4; ++i)
            drawCurve(display.get(), i);
        display->popPen();
        display->unlock();
        benchmark::DoNotOptimize(display->pixel(0, 0));
    }
}

void DrawFourTraces(benchmark::State& state)
{
    Traces t = traces();
    drawFourCurves(state, [&t](zDisplay* display, int i) {
        TraceDrawing d;
        d.x = 10.0f + 40.0f * i;
        d.width = 40.0f;
        d.y0 = 0.0f;
        d.depths = t.depths.data();
        d.count = static_cast<int>(t.depths.size());
        d.top = 1000.0f;
        d.base = 3000.0f;
        d.scale = 5000.0f;
        d.values = t.values[i].data();
        d.left = 0.0f;
        d.right = 150.0f;
        traceLog(display, d);
    });
}

void DrawStraightPolylines(benchmark::State& state)
{
    const Traces& t = traces();
    drawFourCurves(state, [&t](zDisplay* display, int i) {
        const float x = 10.0f + 40.0f * i;
        moveTo(display, x + t.values[i][0] * 40.0f / 150.0f, 0.0f);
        for (std::size_t k = 1; k < t.depths.size(); ++k)
            lineTo(display, x + t.values[i][k] * 40.0f / 150.0f, (t.depths[k] - 1000.0f) / 5.0f, DASH_SOLID);
    });
}

// A window of 480 × 360 mm over the middle of the log, at 1:1000, the
// display scrolled to it (three logical units a pixel, as the canvas at
// zoom 1). The trace pixels of the last repaint show that it drew there.
void WindowRepaint(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    LogPanel panel(1000.0f, 1000.0f + 0.1f * lines, 'M', 1000.0f, 0, 0.0f);
    panel.resize(40.0f);
    LogTrace gr("GR", "GAPI", 0.0f, 150.0f, 0);
    for (int i = 0; i < 4; ++i) {
        gr.setColumn(i + 1);
        gr.setStyle(TRACE_SAWTOOTH_LINE, zColor(0, 128, 0), 0.3f, 0, 0);
        panel.setTrace(i, gr);
        panel.setTracePlotted(i, 1);
    }
    panel.setLogFile(logFile(lines));
    panel.readLogFile();
    auto display = image();
    const int top = static_cast<int>(panel.height / 2.0f);
    const zRect window{0, top, 480, top + 360};
    display->setWindowOrg(0, top * 10);
    for (auto _ : state) {
        display->clear();
        panel.draw(display.get(), &window);
        benchmark::DoNotOptimize(display->pixel(0, 0));
    }
    int drawn = 0;
    for (int px = 0; px < kWidthPx; ++px)
        for (int py = 0; py < kHeightPx; ++py)
            drawn += display->pixel(px, py) == zColor(0, 128, 0) ? 1 : 0;
    state.counters["trace_px"] = drawn;
    state.counters["log_mm"] = panel.height;
}

// A LAS file of a million curves besides the depth, with three data lines
// of a value for each, as a writer of array logs may leave one.
std::string millionCurveFile()
{
    const std::string path = benchPath("million-curves.las");
    if (!fs::exists(path)) {
        std::ofstream out(path);
        out << "~VERSION INFORMATION\n VERS. 2.0 : CWLS LOG ASCII STANDARD\n WRAP. NO : ONE LINE PER DEPTH STEP\n"
               "~WELL INFORMATION\n STRT.M 2500.1 :\n NULL. -999.25 : NULL VALUE\n~CURVE INFORMATION\n DEPT.M : Depth\n";
        for (int k = 1; k <= 1000000; ++k)
            out << " A" << k << ".MS : array element " << k << "\n";
        out << "~A\n";
        for (int line = 0; line < 3; ++line) {
            out << 2500.1 + 0.5 * line;
            for (int k = 1; k <= 1000000; ++k)
                out << ' ' << (k % 100) + 0.29;
            out << '\n';
        }
    }
    return path;
}

// Choosing the file in the set-up dialog: the header scanned, the notes on
// it made and their box shown (and closed as soon as it shows). Reported:
// the box's size in pixels and the notes' length.
void ChooseMillionCurveFile(benchmark::State& state)
{
    const std::string path = millionCurveFile();
    zShownBoxSize shown;
    std::size_t length = 0;
    for (auto _ : state) {
        LogPanelValues values;
        values.logFile = path;
        values.scanLogFile();
        const std::string notes = values.chosenFileNotes();
        length = notes.size();
        shown = zMessageBoxSize(notes);
    }
    state.counters["box_w"] = shown.box.width;
    state.counters["box_h"] = shown.box.height;
    state.counters["notes_chars"] = static_cast<double>(length);
}

// A four-curve text file of 500,000 lines 0.1 m apart from 1000 m and,
// after its first 1,000, a line of 4 MB (a depth and a million values),
// its lines ended as `ends` gives them in turn.
std::string lineEndFile(const std::string& name, std::initializer_list<const char*> ends)
{
    const std::string path = benchPath("line-ends-" + name + ".txt");
    if (!fs::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        std::vector<const char*> cycle(ends);
        out << "DEPTH GR DT RHOB NPHI" << cycle[0];
        char line[160];
        for (int k = 0; k < 500000; ++k) {
            const char* end = cycle[static_cast<std::size_t>(k) % cycle.size()];
            if (k == 1000) {
                out << "1099.95";
                for (int v = 0; v < 1000000; ++v)
                    out << " 7.0";
                out << end;
            }
            std::snprintf(line, sizeof line, "%.2f %.3f %.3f %.4f %.4f%s", 1000.0 + 0.1 * k,
                          75.0 + 40.0 * std::sin(k * 0.01), 90.0 + 20.0 * std::cos(k * 0.013),
                          2.4 + 0.1 * std::sin(k * 0.007), 0.25 + 0.05 * std::cos(k * 0.011), end);
            out << line;
        }
    }
    return path;
}

std::string lineEndFile(int kind)
{
    switch (kind) {
    case 0:
        return lineEndFile("lf", {"\n"});
    case 1:
        return lineEndFile("crlf", {"\r\n"});
    case 2:
        return lineEndFile("cr", {"\r"});
    default:
        return lineEndFile("mixed", {"\n", "\r\n", "\r"});
    }
}

// Chosen in the set-up dialog: its header scanned and its notes made, which
// reads every line.
void ChooseFileOfLineEnds(benchmark::State& state)
{
    const std::string path = lineEndFile(static_cast<int>(state.range(0)));
    std::size_t length = 0;
    for (auto _ : state) {
        LogPanelValues values;
        values.logFile = path;
        values.scanLogFile();
        length = values.chosenFileNotes().size();
    }
    state.counters["notes_chars"] = static_cast<double>(length);
}

// Its four curves read as the panel reads them.
void ReadFileOfLineEnds(benchmark::State& state)
{
    readRecords(state, lineEndFile(static_cast<int>(state.range(0))));
}

// Its curves listed in Configure Trace.
void ListMillionCurves(benchmark::State& state)
{
    const std::string path = millionCurveFile();
    std::vector<std::string> columns;
    for (auto _ : state) {
        std::string error;
        if (!logFileColumns(path, 1, true, columns, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["offered"] = static_cast<double>(columns.size());
}

// Four of them read as the panel reads them.
void ReadMillionCurveFile(benchmark::State& state)
{
    readRecords(state, millionCurveFile());
}

} // namespace

BENCHMARK(ReadLogFile)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLasFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLasIntoPanel)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadAndParseLas)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadParseAndKeepLas)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawFourTraces)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawStraightPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowRepaint)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(ChooseMillionCurveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ListMillionCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMillionCurveFile)->Unit(benchmark::kMillisecond);
// 0: LF, 1: CR LF, 2: CR, 3: each in turn.
BENCHMARK(ChooseFileOfLineEnds)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFileOfLineEnds)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int lines : {20000, 100000, 200000})
        fs::remove(benchPath(std::to_string(lines) + ".txt"));
    fs::remove(benchPath("1000000.las"));
    fs::remove(benchPath("million-curves.las"));
    for (const char* ends : {"lf", "crlf", "cr", "mixed"})
        fs::remove(benchPath("line-ends-" + std::string(ends) + ".txt"));
    return 0;
}
