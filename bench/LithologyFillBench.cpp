// Filling lithology intervals with their patterns against drawing the very
// same lines and shapes through the drawing functions, on a screen-sized
// image at the canvas's zoom 1 (three logical units a pixel).
//
// DemoIntervals: 1,000 intervals of the demo's interpreted lithology (the lith
// ids of its VXILITH rows in depth order, repeated), 24 mm wide and 7.2 mm
// high, in 20 columns: the pattern interpreter and the program's own painters
// (LithologyFill) against a replay of the primitives they issued, captured
// once beforehand (PrimitivesReplay). Density: one 40 x 30 mm area filled
// with a pattern of one line and one circle per cell, cells from 8 mm down to
// 1 mm, each way. The patterns are read from the demo database: the SQLite
// file named by VX_BENCH_LITH_DB, or <temp>/vxchart_bench_fixture.db, built
// with the demo builder (fixture size) when missing.
#include "bench/BenchDatabase.h"
#include "drawing/DrawPrimitives.h"
#include "db/Database.h"
#include "db/TextUtils.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "panels/LithologyColumn.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zPen.h"
#include "tools/DemoBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Measures what pattern filling costs beyond the drawing itself. CaptureDisplay stands in for the
// image and records each primitive a fill issues; Replay then issues the recorded primitives
// through the drawing functions, and the difference between the two timings is the work of
// choosing and computing them. data() opens the database and lays out the intervals once, shared
// by the two interval benchmarks, while the Density pair builds its own pattern and needs no
// database. In each replay benchmark the capture is taken before the timed loop and must outlive
// the Replay that refers to it.
constexpr int kWidthPx = 1600, kHeightPx = 1200;
constexpr int kIntervals = 1000, kColumns = 20;
// Twenty columns of 24 mm make 480 mm and the 50 rows of 7.2 mm make 360 mm, which is exactly the
// 1600 x 1200 pixel image at 10/3 pixels a millimetre.
constexpr float kIntervalWidth = 24.0f, kIntervalHeight = 7.2f;

// A display that keeps what it is asked to draw, with the objects in force.
class CaptureDisplay : public zDisplay {
public:
    struct Figure {
        enum Kind { Line, Rectangle, Ellipse, Arc, Polygon, Text } kind;
        // In logical units. A box is kept as its top left and bottom right corners; an arc adds
        // its two further points after them, and a text has one point. Replay::draw reads them
        // back by these positions.
        std::vector<zPoint> points;
        std::string text;
        int pen, brush, font;   // indexes into the tables, -1 none
        bool clipped;
        zRect clip;
    };

    CaptureDisplay() : zDisplay(zDisplayScreen) {}
    // The same area in millimetres that the image shows, so a fill meets a display of equal size
    // in both cases.
    zDimension sizeMm() const override { return {480, 360}; }
    zDimension sizeDevice() const override { return {kWidthPx, kHeightPx}; }

    std::vector<Figure> figures;
    std::vector<zPen> pens;
    std::vector<zBrush> brushes;
    std::vector<zLogFont> fonts;

protected:
    void renderLine(zPoint from, zPoint to) override { add(Figure::Line, {from, to}); }
    void renderRectangle(const zRect& b) override { add(Figure::Rectangle, {{b.left, b.top}, {b.right, b.bottom}}); }
    void renderRoundRect(const zRect& b, int, int) override { add(Figure::Rectangle, {{b.left, b.top}, {b.right, b.bottom}}); }
    void renderEllipse(const zRect& b) override { add(Figure::Ellipse, {{b.left, b.top}, {b.right, b.bottom}}); }
    void renderArc(const zRect& b, zPoint s, zPoint e) override
    {
        add(Figure::Arc, {{b.left, b.top}, {b.right, b.bottom}, s, e});
    }
    // The points are copied, since the caller's array need not last beyond the call.
    void renderPolygon(const zPoint* p, int n) override { add(Figure::Polygon, std::vector<zPoint>(p, p + n)); }
    void renderText(int x, int y, const char* text, int length) override
    {
        add(Figure::Text, {{x, y}}).text.assign(text, std::size_t(length));
    }

private:
    template <typename T>
    static int indexOf(std::vector<T>& table, const T* value)
    {
        // No object in force gives -1. Otherwise an equal object already in the table is reused,
        // so a pen set anew for each interval still takes one entry and Replay need not switch
        // between equal pens.
        if (value == nullptr)
            return -1;
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i] == *value)
                return int(i);
        table.push_back(*value);
        return int(table.size()) - 1;
    }
    Figure& add(Figure::Kind kind, std::vector<zPoint> points)
    {
        const zLogFont* f = font() ? &font()->logFont() : nullptr;
        // The table entries are copies, so the figure stays usable after the painter has destroyed
        // its pen, brush or font. The reference returned below holds only until the next figure is
        // added; renderText fills in its text at once.
        figures.push_back({kind, std::move(points), {}, indexOf(pens, pen()), indexOf(brushes, brush()),
                           indexOf(fonts, f), hasClipRegion(), clipRegion()});
        return figures.back();
    }
};

// Turns a logical unit back into millimetres, aiming at the middle of the unit so that float error
// cannot drop it into the one below. Unit 72 becomes 7.25 mm, which is 72.5 units and truncates to
// 72 again; a plain 7.2 mm could come out just under 72.
float mm(int logical) { return (float(logical) + 0.5f) * 0.1f; }

// The captured primitives drawn again through the drawing functions, with
// the same pens, brushes, fonts and clip regions.
class Replay {
public:
    explicit Replay(const CaptureDisplay& c) : capture_(c)
    {
        // Each table is rebuilt in the same order, so the indexes in the figures fit these vectors
        // too. Making the objects here keeps their creation out of the timed draw.
        for (const zPen& p : c.pens)
            pens_.push_back(std::make_unique<zPen>(p));
        for (const zBrush& b : c.brushes)
            brushes_.push_back(std::make_unique<zBrush>(b));
        for (const zLogFont& f : c.fonts)
            fonts_.push_back(std::make_unique<vxFont>(f));
    }

    void draw(zDisplay* d) const
    {
        // -2 matches no index, not even the -1 of a figure without an object, so the first figure
        // always goes through select.
        int pen = -2, brush = -2, font = -2;
        bool clipped = false;
        zRect clip{};
        for (const CaptureDisplay::Figure& f : capture_.figures) {
            select(f.pen, pen, pens_, [d](zPen* p) { d->pushPen(p); }, [d] { d->popPen(); });
            select(f.brush, brush, brushes_, [d](zBrush* b) { d->pushBrush(b); }, [d] { d->popBrush(); });
            select(f.font, font, fonts_, [d](vxFont* t) { d->pushFont(t); }, [d] { d->popFont(); });
            // The region is touched only when it changes: switched on or off, or moved while on.
            // The remembered rectangle counts only while clipping is on.
            if (f.clipped != clipped || (f.clipped && !(f.clip == clip))) {
                if (f.clipped)
                    d->setClipRegion(f.clip);
                else
                    d->removeClipRegion();
                clipped = f.clipped;
                clip = f.clip;
            }
            const std::vector<zPoint>& p = f.points;
            switch (f.kind) {
            case CaptureDisplay::Figure::Line:
                drawLine(d, mm(p[0].x), mm(p[0].y), mm(p[1].x), mm(p[1].y), DASH_SOLID);
                break;
            case CaptureDisplay::Figure::Rectangle:
                drawRectangle(d, mm(p[0].x), mm(p[0].y), mm(p[1].x), mm(p[1].y));
                break;
            case CaptureDisplay::Figure::Ellipse:
                drawEllipse(d, mm(p[0].x), mm(p[0].y), mm(p[1].x), mm(p[1].y));
                break;
            case CaptureDisplay::Figure::Arc:
                drawArc(d, mm(p[0].x), mm(p[0].y), mm(p[1].x), mm(p[1].y), mm(p[2].x), mm(p[2].y), mm(p[3].x),
                        mm(p[3].y));
                break;
            case CaptureDisplay::Figure::Polygon: {
                // Fixed arrays spare a heap allocation for each polygon while timing; at most the
                // first 64 points are drawn.
                float xs[64], ys[64];
                const int n = int(std::min<std::size_t>(p.size(), 64));
                for (int i = 0; i < n; ++i) {
                    xs[i] = mm(p[std::size_t(i)].x);
                    ys[i] = mm(p[std::size_t(i)].y);
                }
                drawPolygon(d, xs, ys, n);
                break;
            }
            case CaptureDisplay::Figure::Text:
                drawText(d, mm(p[0].x), mm(p[0].y), f.text.c_str());
                break;
            }
        }
        // select leaves at most one object of each sort pushed, so one pop each gives the display
        // back as it came. Without this the stacks would grow with every timed run.
        if (pen >= 0)
            d->popPen();
        if (brush >= 0)
            d->popBrush();
        if (font >= 0)
            d->popFont();
        if (clipped)
            d->removeClipRegion();
    }

private:
    // Puts the object of a figure in force in place of the one before.
    template <typename T, typename Push, typename Pop>
    static void select(int wanted, int& current, const std::vector<std::unique_ptr<T>>& table, Push push, Pop pop)
    {
        if (wanted == current)
            return;
        // The old object is popped before the new one is pushed, so the stack never gets deeper
        // than one. For -1 nothing is pushed and the display's own object is in force again.
        if (current >= 0)
            pop();
        if (wanted >= 0)
            push(table[std::size_t(wanted)].get());
        current = wanted;
    }

    // A reference, not a copy: the capture must outlive this object and gain no figures with new
    // pens, brushes or fonts after it is built, as those would have no entry in the vectors below.
    const CaptureDisplay& capture_;
    std::vector<std::unique_ptr<zPen>> pens_;
    std::vector<std::unique_ptr<zBrush>> brushes_;
    std::vector<std::unique_ptr<vxFont>> fonts_;
};

struct Interval {
    long lithId;
    float x, y;
};

struct BenchData {
    // Set last, once the intervals are filled in; while it is false, why holds the message the
    // benchmarks report.
    bool ready = false;
    std::string why;
    std::vector<Interval> intervals;
};

BenchData& data()
{
    // Runs on the first call only, so both interval benchmarks share one opened database and one
    // outcome, even a failed one.
    static BenchData d = [] {
        BenchData d;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ensureGuiApplication();
        d.why = openBenchDatabase("VX_BENCH_LITH_DB", "vxchart_bench_fixture.db", DemoSize::Fixture);
        if (!d.why.empty())
            return d;
        lithPatList.loadAll();
        std::vector<long> ids;
        int slot = executeSql("SELECT lith_id FROM VXILITH ORDER BY well_id, top_depth");
        while (slot && fetchRow(slot) == 0)
            ids.push_back(getColumnInt(slot, 1));
        closeStatement(slot);
        if (ids.empty()) {
            d.why = "the demo database has no interpreted lithology";
            return d;
        }
        // The ids start over when they run out: with 300 of them, interval 300 takes the first
        // again. Places go row by row, so interval 45 is in column 5 of row 2, at x = 120 mm and y
        // = 14.4 mm.
        for (int i = 0; i < kIntervals; ++i)
            d.intervals.push_back({ids[std::size_t(i) % ids.size()], float(i % kColumns) * kIntervalWidth,
                                   float(i / kColumns) * kIntervalHeight});
        d.ready = true;
        return d;
    }();
    return d;
}

void prepare(QtDisplayImage& image)
{
    image.setMapMode(MM_ISOTROPIC);
    // 3000 logical units become 1000 pixels on each axis; the two negative y extents cancel, so y
    // is not flipped.
    image.setWindowExt(3000, -3000);
    image.setViewportExt(1000, -1000);
    image.setBackMode(TRANSPARENT);
}

// Used for the image and for the capture alike, so that both get the same calls.
void fillIntervals(zDisplay* d, const std::vector<Interval>& intervals)
{
    for (const Interval& i : intervals)
        fillLithologyRect(d, i.lithId, i.x, i.y, kIntervalWidth, kIntervalHeight, 0);
}

void LithologyFill(benchmark::State& state)
{
    BenchData& d = data();
    if (!d.ready) {
        // The library wants a skipped benchmark to return without entering its timed loop.
        state.SkipWithError(d.why.c_str());
        return;
    }
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    prepare(image);
    for (auto _ : state) {
        image.clear();
        image.lock();
        fillIntervals(&image, d.intervals);
        image.unlock();
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    // Counted on a separate display after the loop, so that recording adds nothing to the measured
    // time.
    CaptureDisplay capture;
    fillIntervals(&capture, d.intervals);
    state.counters["primitives"] = double(capture.figures.size());
}

void PrimitivesReplay(benchmark::State& state)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    CaptureDisplay capture;
    // The patterns are interpreted here once, before timing; the loop below only replays the
    // outcome.
    fillIntervals(&capture, d.intervals);
    Replay replay(capture);
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    prepare(image);
    for (auto _ : state) {
        image.clear();
        image.lock();
        replay.draw(&image);
        image.unlock();
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    state.counters["primitives"] = double(capture.figures.size());
}

// A pattern of one line and one small circle per cell of the given size.
LithPatBase densityPattern(float cell)
{
    LithPatBase p(1500);
    p.kind = 'N';
    // One size for both directions makes the cell square.
    const std::string size = formatFloat(cell, 3);
    p.applyHeader("1," + size + "," + size + ",3,&H90D0F0");
    // The line's length and the circle's place grow with the cell, while the 0.2 values stay
    // fixed. For a cell of 8 mm the line ends at 6.4 and the circle sits at 4, 4.8.
    p.applyLine(1, "L,0,0.2," + formatFloat(cell * 0.8f, 3) + ",0.2");
    p.applyLine(2, "C," + formatFloat(cell * 0.5f, 3) + "," + formatFloat(cell * 0.6f, 3) + ",0.2");
    p.applyLine(3, "CP,0,1,0,0,0");
    return p;
}

void Density(benchmark::State& state, bool interpreted)
{
    // The arguments 1, 2, 4 and 8 give cells of 8, 4, 2 and 1 mm.
    const float cell = 8.0f / float(state.range(0));
    LithPatBase pattern = densityPattern(cell);
    CaptureDisplay capture;
    // Must have the same arguments as the fill in the loop, or the replay would draw something
    // else.
    pattern.fillRect(&capture, 10, 10, 40, 30, 0, 0);
    Replay replay(capture);
    QtDisplayImage image(kWidthPx, kHeightPx, 96);
    prepare(image);
    for (auto _ : state) {
        // The image is not cleared between runs, unlike in the interval benchmarks: the area is
        // small and clearing the whole image would weigh on its time.
        image.lock();
        if (interpreted)
            pattern.fillRect(&image, 10, 10, 40, 30, 0, 0);
        else
            replay.draw(&image);
        image.unlock();
        benchmark::DoNotOptimize(image.pixel(0, 0));
    }
    // Whole cells that fit each way plus one for the part cell or edge: 6 x 4 = 24 for 8 mm, 41 x
    // 31 = 1271 for 1 mm. It is worked out from the sizes, not counted from the capture.
    state.counters["cells"] = double((long(40 / cell) + 1) * (long(30 / cell) + 1));
    state.counters["primitives"] = double(capture.figures.size());
}

void DensityInterpreted(benchmark::State& state) { Density(state, true); }
void DensityReplay(benchmark::State& state) { Density(state, false); }

} // namespace

BENCHMARK(LithologyFill)->Unit(benchmark::kMillisecond);
BENCHMARK(PrimitivesReplay)->Unit(benchmark::kMillisecond);
// The multiplier of 2 gives the steps 1, 2, 4 and 8; the library's default of 8 would try only the
// two ends.
BENCHMARK(DensityInterpreted)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(DensityReplay)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Has to come before the application is created, which reads it; a value already in the
    // environment is kept.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ensureGuiApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
