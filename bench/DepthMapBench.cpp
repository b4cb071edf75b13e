// Depth mapping on the deviated well of the large demo database (vxdemo
// --size large): 1,000,000 depths through each vertical-scale mode, and
// through the TVD and two-way-time tables. Reports ns_per_mapping.
//
// The database is the SQLite file named by VX_BENCH_DB, or
// <temp>/vxchart_bench_large.db, built with the vxdemo program of this build
// tree when missing. The deviated well is the one with the longest TVD table.
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "model/Well.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Size of both probe vectors and the divisor behind ns_per_mapping, so one pass of a timing loop
// must make exactly this many calls.
constexpr int mappings = 1000000;

// Every early return in data() leaves ready false and puts the reason in why; the wells and depths
// may be used only once ready is true.
struct BenchData {
    bool ready = false;
    std::string why;
    int wellId = 0;
    std::string wellName;
    std::unique_ptr<Well> well;
    std::vector<float> depths;   // metres, the well's whole length and 10 % beyond
    // Two-way times: the well with the longest time table (the deviated well has none).
    std::unique_ptr<Well> timedWell;
    std::vector<float> timedDepths;
};

BenchData& data()
{
    // The benchmark library calls a benchmark function several times to settle its iteration
    // count. The static makes the build, connection and loading happen once, outside the timed
    // loops, and a failure is kept too, so each later benchmark skips with the same reason.
    static BenchData d = [] {
        namespace fs = std::filesystem;
        BenchData d;
#ifdef VX_ODBC_DIR
        // The final 0 keeps an ODBCSYSINI already set in the environment. This has to come before
        // the connection is opened.
        setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
        const char* env = std::getenv("VX_BENCH_DB");
        // A variable that is set but empty counts as unset.
        std::string file = env && *env ? env : (fs::temp_directory_path() / "vxchart_bench_large.db").string();
        if (!fs::exists(file)) {
            // Goes from the running executable up two directories: <build>/bench/x leads to
            // <build>/tools/vxdemo, whatever the current directory is.
            fs::path vxdemo = fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "vxdemo";
            std::fprintf(stderr, "Building the large demo database %s ...\n", file.c_str());
            std::string command = "'" + vxdemo.string() + "' --size large --no-logs --sqlite '" + file + "'";
            if (std::system(command.c_str()) != 0) {
                d.why = "the demo database could not be built: " + command;
                return d;
            }
        }
        if (!openConnection(("DRIVER=SQLite3;Database=" + file + ";Timeout=10000").c_str()) || !detectDbmsKind()) {
            d.why = "cannot open " + file + " (is ODBCSYSINI set?)";
            return d;
        }
        // The most rows come first, and equal counts are settled by the lowest well_id, so the
        // same database gives the same well on each run. Only the first row is read.
        int slot = executeSql("SELECT well_id, count(*) FROM WELLTVD GROUP BY well_id ORDER BY 2 DESC, 1");
        if (slot && fetchRow(slot) == 0)
            d.wellId = getColumnInt(slot, 1);
        closeStatement(slot);
        // Still 0 when the query failed or gave no row.
        if (d.wellId == 0) {
            d.why = "the database holds no deviated well";
            return d;
        }
        d.well = std::make_unique<Well>(d.wellId);
        d.well->loadSamples(0);
        d.wellName = d.well->name();
        float bottom = static_cast<float>(d.well->td) * 1.1f;
        // The fixed seed repeats the same depths from run to run, which keeps timings comparable.
        // The timed well's depths continue the same sequence, so changing the number drawn here
        // changes those as well.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> depth(0.0f, bottom);
        d.depths.resize(mappings);
        for (float& v : d.depths)
            v = depth(random);
        slot = executeSql("SELECT well_id, count(*) FROM WELLTWT GROUP BY well_id ORDER BY 2 DESC, 1");
        int timed = 0;
        if (slot && fetchRow(slot) == 0)
            timed = getColumnInt(slot, 1);
        closeStatement(slot);
        // Without a time table the deviated well stands in, so timedWell is set whenever ready is
        // true.
        d.timedWell = std::make_unique<Well>(timed ? timed : d.wellId);
        std::uniform_real_distribution<float> timedDepth(0.0f, static_cast<float>(d.timedWell->td) * 1.1f);
        d.timedDepths.resize(mappings);
        for (float& v : d.timedDepths)
            v = timedDepth(random);
        d.ready = true;
        return d;
    }();
    return d;
}

// One pass over the million depths; the mapping for the mode is built before.
void mapAll(benchmark::State& state, int mode, const std::string& type, char unit, int useTo)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    Well& w = *d.well;
    // The well is shared by the benchmarks, so each call sets its own mode instead of relying on
    // what the previous one left.
    w.setScaleMode({mode, "", 0, 0, 0});
    // A copy, because the conversion to feet must not alter the depths the other benchmarks use.
    // 304.8 m becomes 1000 ft: the same places in the well, in another unit.
    std::vector<float> probes = d.depths;
    if (unit == 'F')
        for (float& v : probes)
            v /= metresPerFootF;
    // Summing the results and handing the sum to DoNotOptimize stops the compiler from dropping
    // the calls being timed.
    double sink = 0;
    for (auto _ : state) {
        for (float depth : probes)
            sink += w.scaleDepth(mode, depth, unit, type, useTo);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["pairs"] = static_cast<double>(w.scaleMapping.size());
    // The rate multiplies mappings by the iterations and divides by the time; kInvert turns that
    // into seconds per mapping. A pass of 20 ms gives 20 ms / 1,000,000 = 20e-9, shown as 20n.
    state.counters["ns_per_mapping"] =
        benchmark::Counter(mappings, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(d.wellName);
}

void BM_Mode0_MeasuredDepth(benchmark::State& state) { mapAll(state, 0, "", 'M', 0); }
void BM_Mode1_TrueVerticalDepth(benchmark::State& state) { mapAll(state, 1, "", 'M', 0); }
void BM_Mode1_TrueVerticalDepth_Feet(benchmark::State& state) { mapAll(state, 1, "", 'F', 0); }
void BM_Mode2_EquallySpaced(benchmark::State& state) { mapAll(state, 2, "", 'M', 0); }
void BM_Mode2_EquallySpaced_TypeCU(benchmark::State& state) { mapAll(state, 2, "CU", 'M', 0); }
void BM_Mode3_Age(benchmark::State& state) { mapAll(state, 3, "", 'M', 0); }
void BM_Mode3_Age_TypeSC_UseTo(benchmark::State& state) { mapAll(state, 3, "SC", 'M', 1); }

// The tables behind the vertical scale panel: measured depth to TVD and to
// two-way time, and back.
void tableAll(benchmark::State& state, int kind, bool back)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    // Kind 4 takes the timed well and every other kind the deviated one; the probes below must
    // follow the same choice, as their range comes from that well's td.
    Well& w = kind == 4 ? *d.timedWell : *d.well;
    std::vector<float> probes = kind == 4 ? d.timedDepths : d.depths;
    // For the way back, the depths are first turned into scale values outside the timed loop, so
    // only scaleToDepth is measured.
    if (back)
        for (float& v : probes)
            v = w.depthToScale(kind, v);
    double sink = 0;
    for (auto _ : state) {
        for (float v : probes) {
            // Set again for each probe, so no lookup starts from a position the previous one left.
            int hint = 0;   // the probes are in no order
            sink += back ? w.scaleToDepth(kind, v, &hint) : w.depthToScale(kind, v);
        }
        benchmark::DoNotOptimize(sink);
    }
    // For kinds other than 4 this is the TVD table's count, or 0 when the well has none.
    state.counters["pairs"] = static_cast<double>(kind == 4 ? w.twt.size() : w.tvd ? w.tvd->count() : 0);
    state.counters["ns_per_mapping"] =
        benchmark::Counter(mappings, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(w.name());
}

void BM_Table_MdToTvd(benchmark::State& state) { tableAll(state, 1, false); }
void BM_Table_TvdToMd(benchmark::State& state) { tableAll(state, 1, true); }
void BM_Table_MdToTwt(benchmark::State& state) { tableAll(state, 4, false); }
void BM_Table_TwtToMd(benchmark::State& state) { tableAll(state, 4, true); }

} // namespace

// With a million mappings a pass, the milliseconds shown per pass equal the nanoseconds per
// mapping.
BENCHMARK(BM_Mode0_MeasuredDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode1_TrueVerticalDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode1_TrueVerticalDepth_Feet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode2_EquallySpaced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode2_EquallySpaced_TypeCU)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode3_Age)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mode3_Age_TypeSC_UseTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_MdToTvd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_TvdToMd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_MdToTwt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_TwtToMd)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
