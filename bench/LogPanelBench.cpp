// The wireline log panel's hot paths against their floors: reading a
// 100,000-line four-curve log file against a plain line read and number
// parse of the same file; drawing four traces of 20,000 points against the
// same polylines drawn straight onto the image; and a window-sized repaint
// of a log and of one ten times as long.
#include "drawing/DrawPrimitives.h"
#include "panels/LogPanel.h"
#include "panels/LogSources.h"
#include "panels/Tracer.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zPen.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidthPx = 1600, kHeightPx = 1200;

// A four-curve file of `lines` data lines 0.1 m apart from 1000 m.
std::string logFile(int lines)
{
    const fs::path path = fs::temp_directory_path() /
                          ("vx-logbench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) + ".txt");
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
    return path.string();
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

void ReadLogFile(benchmark::State& state)
{
    const std::string path = logFile(100000);
    for (auto _ : state) {
        LogItemsList records;
        std::string error;
        readLogData(path, fourCurves(), records, error);
        benchmark::DoNotOptimize(records.count());
    }
}

void PlainReadAndParse(benchmark::State& state)
{
    const std::string path = logFile(100000);
    for (auto _ : state) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        double sum = 0.0;
        while (std::getline(in, line)) {
            const char* p = line.data();
            const char* end = p + line.size();
            while (p < end) {
                while (p < end && *p == ' ')
                    ++p;
                double v = 0.0;
                p = std::from_chars(p, end, v).ptr;
                sum += v;
                while (p < end && *p != ' ')
                    ++p;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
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

// A window of 480 × 360 mm over the middle of the log, at 1:1000.
void WindowRepaint(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    LogPanel panel(1000.0f, 1000.0f + 0.1f * lines, 'M', 1000.0f, 0, 0.0f);
    panel.resize(40.0f);
    LogTrace gr("GR", "GAPI", 0.0f, 150.0f, 0);
    for (int i = 0; i < 4; ++i) {
        gr.setColumn(i + 1);
        panel.setTrace(i, gr);
        panel.setTracePlotted(i, 1);
    }
    panel.setLogFile(logFile(lines));
    panel.readLogFile();
    auto display = image();
    const zRect window{0, 800, 480, 1160};
    for (auto _ : state) {
        display->clear();
        panel.draw(display.get(), &window);
        benchmark::DoNotOptimize(display->pixel(0, 0));
    }
}

} // namespace

BENCHMARK(ReadLogFile)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawFourTraces)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawStraightPolylines)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowRepaint)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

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
        fs::remove(fs::temp_directory_path() /
                   ("vx-logbench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) + ".txt"));
    return 0;
}
