// Drawing through the chart's drawing functions against drawing with QPainter
// directly, on a screen image at the canvas's zoom 1 (three logical units a
// pixel); and recording lines into a metafile.
#include "drawing/DrawPrimitives.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/qt/QtPainterBaseline.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zMetafileDisplay.h"
#include "platform/zapp/zPen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Times three ways of putting out one fixed random scene. scene() builds lines and texts in
// millimetres on first use and hands the same data to each benchmark. DrawFunctionsOnImage gives
// the millimetres to the drawing functions, QPainterDirect gives pixels worked out beforehand to
// the baseline, and MetafileLines records the lines alone. main creates the Qt application before
// the benchmarks run.
constexpr int kLines = 100000;
constexpr int kTexts = 10000;
constexpr int kWidthPx = 1600, kHeightPx = 1200;
// Ten logical units a millimetre over three units a pixel, so the image covers 1600 / (10/3) = 480
// mm by 360 mm. It must agree with the extents set in DrawFunctionsOnImage, or the two benchmarks
// draw at different scales.
constexpr float kPixelsPerMm = 10.0f / 3.0f;

struct Scene {
    std::vector<float> lines;  // x1, y1, x2, y2 in mm
    std::vector<float> textAt; // x, y in mm
    std::vector<std::string> texts;
};

const Scene& scene()
{
    // Built once, with a fixed seed, so every benchmark of a run draws the same scene.
    static const Scene s = [] {
        Scene s;
        std::mt19937 random(20240601);
        std::uniform_real_distribution<float> x(0, kWidthPx / kPixelsPerMm), y(0, kHeightPx / kPixelsPerMm);
        std::uniform_real_distribution<float> step(-8, 8);
        for (int i = 0; i < kLines; ++i) {
            float x1 = x(random), y1 = y(random);
            // The end lies at most 8 mm from the start along each axis, so lines near an edge may
            // run off the image.
            s.lines.insert(s.lines.end(), {x1, y1, x1 + step(random), y1 + step(random)});
        }
        for (int i = 0; i < kTexts; ++i) {
            s.textAt.insert(s.textAt.end(), {x(random), y(random)});
            s.texts.push_back("Sample " + std::to_string(1000 + i));
        }
        return s;
    }();
    return s;
}

void DrawFunctionsOnImage(benchmark::State& state)
{
    const Scene& s = scene();
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    image.setMapMode(MM_ISOTROPIC);
    // 3000 units map to 1000 pixels; both y extents are negative, so the signs cancel and y keeps
    // its direction.
    image.setWindowExt(3000, -3000);
    image.setViewportExt(1000, -1000);
    image.setBackMode(TRANSPARENT);
    std::unique_ptr<zPen> pen(createPen(zColor(0, 0, 0), 0, 0, 0));
    std::unique_ptr<vxFont> font(createFont("Arial", 0, 3.0f, 400, 0, 0));
    for (auto _ : state) {
        image.clear();
        image.lock();
        image.pushPen(pen.get());
        image.pushFont(font.get());
        for (std::size_t i = 0; i < s.lines.size(); i += 4)
            drawLine(&image, s.lines[i], s.lines[i + 1], s.lines[i + 2], s.lines[i + 3], 0);
        for (std::size_t i = 0; i < s.texts.size(); ++i)
            drawText(&image, s.textAt[2 * i], s.textAt[2 * i + 1], s.texts[i].c_str());
        image.popFont();
        image.popPen();
        image.unlock();
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
}

void QPainterDirect(benchmark::State& state)
{
    const Scene& s = scene();
    std::vector<BaselineLine> lines;
    // Converted to pixels outside the timed loop, so the baseline pays for drawing only.
    for (std::size_t i = 0; i < s.lines.size(); i += 4)
        lines.push_back({s.lines[i] * kPixelsPerMm, s.lines[i + 1] * kPixelsPerMm, s.lines[i + 2] * kPixelsPerMm,
                         s.lines[i + 3] * kPixelsPerMm});
    std::vector<BaselineText> texts;
    for (std::size_t i = 0; i < s.texts.size(); ++i)
        texts.push_back({s.textAt[2 * i] * kPixelsPerMm, s.textAt[2 * i + 1] * kPixelsPerMm, s.texts[i]});
    QtPainterBaseline baseline(kWidthPx, kHeightPx);
    for (auto _ : state)
        baseline.draw(lines, texts, "Liberation Sans", 9);
}

void MetafileLines(benchmark::State& state)
{
    const Scene& s = scene();
    for (auto _ : state) {
        // A new metafile for each run, so the record does not grow from one run to the next;
        // creating it is part of the time.
        zMetafileDisplay metafile;
        metafile.setMapMode(MM_ISOTROPIC);
        metafile.setWindowExt(4800, 3600);
        for (std::size_t i = 0; i < s.lines.size(); i += 4)
            drawLine(&metafile, s.lines[i], s.lines[i + 1], s.lines[i + 2], s.lines[i + 3], 0);
        benchmark::DoNotOptimize(metafile.bits().size());
    }
}

} // namespace

BENCHMARK(DrawFunctionsOnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(MetafileLines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment. Qt reads the variable
    // when the application is created, so this comes first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
