// Loading wells against fetching the same rows through the same driver with
// no processing, on the large demo database (vxdemo --size large).
//
// The database is the SQLite file named by VX_BENCH_DB, or
// <temp>/vxchart_bench_large.db, built with the demo builder when missing.
//
// LargestWell: samples, sample details and occurrences of every discipline of
// the well with the most occurrences, and the heap the loaded well holds per
// occurrence. AllWells: every well one after another, as a chart of all of
// them would: identity and header (with WELLS_MASTER),
// samples, details and occurrences of every discipline, events; the wells stay
// loaded, as in the well cache, and the heap they hold is reported per 10,000
// occurrences.
#include "bench/BenchDatabase.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/EventDictionary.h"
#include "model/Event.h"
#include "model/Well.h"
#include "tools/DemoBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both the raw queries and the loaders loop over these codes, so the x_raw ratios compare the same
// work. BM_AllWells_Load spells out the same four letters when it counts occurrences, so a change
// here has to be made there too.
const char discs[4] = {'M', 'N', 'P', 'A'};

// Filled once by data(). While ready is false, why holds the reason, and each benchmark skips
// itself with that text.
struct BenchData {
    bool ready = false;
    std::string why;
    int largestWell = 0;
    long largestOccurrences = 0;
    std::vector<int> wells;
};

// The static is built on the first call, which each benchmark makes before its timing loop, so
// opening or building the database is not measured. A failure is kept as well: later calls return
// the same reason and do not try again.
BenchData& data()
{
    static BenchData d = [] {
        BenchData d;
        // The driver reads each result whole into memory; keep the heap from
        // being handed back to the system between queries, so that both sides
        // measure fetching and loading rather than page faults.
        mallopt(M_MMAP_THRESHOLD, 512 << 20);
        // 1 << 30 is 1 GiB, the amount of free memory at the top of the heap beyond which malloc
        // gives it back.
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        d.why = openBenchDatabase("VX_BENCH_DB", "vxchart_bench_large.db", DemoSize::Large);
        if (!d.why.empty())
            return d;
        // The largest count comes first, so only the first row is kept; largestWell still being 0
        // marks that row. The loop reads the remaining rows without using them.
        int slot = executeSql("SELECT well_id, count(*) FROM TAXONOCC GROUP BY well_id ORDER BY 2 DESC");
        while (slot && fetchRow(slot) == 0) {
            if (d.largestWell == 0) {
                d.largestWell = getColumnInt(slot, 1);
                d.largestOccurrences = getColumnInt(slot, 2);
            }
        }
        closeStatement(slot);
        // Wells without occurrences are in this list too. Both all-wells benchmarks walk it, so
        // they visit the same wells in the same order.
        slot = executeSql("SELECT well_id FROM WELL_IDENT ORDER BY well_id");
        while (slot && fetchRow(slot) == 0)
            d.wells.push_back(getColumnInt(slot, 1));
        closeStatement(slot);
        // As the login does.
        wellsMasterExists = tableExists("WELLS_MASTER");
        // The same flag decides whether rawHeaderAndEvents fetches the WELLS_MASTER row.
        if (wellsMasterExists)
            initWellHeaderColumns();
        // Being ready also means that largestOccurrences is at least 1, since a group has at least
        // one row; BM_LargestWell_Load divides by it.
        d.ready = d.largestWell != 0;
        if (!d.ready)
            d.why = "the database holds no occurrences";
        return d;
    }();
    return d;
}

// Fetches every row of a query, reading each column as the loaders do.
long fetchAll(const std::string& sql, const char* kinds)
{
    // A slot of 0 skips the loop, so a query that could not be run adds 0 rows and reports nothing
    // here.
    int slot = executeSql(sql);
    long rows = 0;
    // Every value read is added in, a text by its length, and the sum goes to DoNotOptimize, so
    // the compiler cannot drop the reads.
    double sink = 0;
    while (slot && fetchRow(slot) == 0) {
        ++rows;
        // One letter of kinds stands for one column in the order of the SELECT, and columns count
        // from 1: "dd" reads columns 1 and 2 as doubles. A letter too few leaves the last column
        // unread, so the string must change with its query.
        for (int c = 0; kinds[c]; ++c) {
            switch (kinds[c]) {
            case 'i': sink += getColumnInt(slot, c + 1); break;
            case 'd': sink += getColumnDouble(slot, c + 1); break;
            case 'n': { int isNull; sink += getColumnDoubleOrNull(slot, c + 1, &isNull); break; }
            case 'c': sink += getColumnChar(slot, c + 1); break;
            default: sink += static_cast<double>(getColumnText(slot, c + 1).size()); break;
            }
        }
    }
    closeStatement(slot);
    benchmark::DoNotOptimize(sink);
    return rows;
}

std::string id(int v) { return std::to_string(v); }

// Runs one query for the samples and two for each discipline, nine in all, in the order in which
// loadSamplesDetailsOccurrences makes its calls. The result is the sum of the rows of all nine.
long rawSamplesDetailsOccurrences(int well)
{
    long rows = fetchAll("SELECT samp_id, top_depth, base_depth, type, grid_x, grid_y, created, modified, creator, "
                         "modifier,label FROM SAMPLES WHERE well_id=" + id(well) + " ORDER BY samp_id",
                         "inntiittttt");
    for (char d : discs) {
        rows += fetchAll("SELECT s.samp_id,u.abr,h.analy_no,s.picker,s.source,s.barren,s.modified,s.modifier,s.weight,"
                         "s.coarse,s.medium,s.fine,s.notes,s.proximal,s.distal,h.red,h.green,h.blue,h.abnsch_id FROM "
                         "SMPDTL s,ANALY_HDR h,USERDEF u WHERE s.well_id=" + id(well) + " AND h.disc_id='" + d +
                         "' AND h.analyst=u.user_id AND s.analy_id=h.analy_id AND s.well_id=h.well_id",
                         "itittcttddddtiiiiii");
        rows += fetchAll("SELECT t.samp_id,u.abr,h.analy_no,t.spec_id,t.status,t.ident_type,t.abund,t.caved,t.marker,"
                         "t.medium,t.coarse,t.fine,t.preserv,t.colour,t.comments FROM TAXONOCC t,ANALY_HDR h,USERDEF u "
                         "WHERE t.well_id=" + id(well) + " AND t.well_id=h.well_id AND h.disc_id='" + d +
                         "' AND h.analy_id=t.analy_id  AND u.user_id=h.analyst ORDER BY t.samp_id, t.spec_id",
                         "itiicctcciiittt");
    }
    return rows;
}

long rawHeaderAndEvents(int well)
{
    long rows = 0;
    std::string code;
    // Read by hand rather than through fetchAll because the code is needed as the key of the
    // queries below; the row is therefore counted here.
    int slot = executeSql("SELECT v.well_code, v.descrip FROM WELLS w, WELL_IDENT v WHERE v.well_id=" + id(well) +
                          " AND v.well_code=w.well_code");
    if (slot && fetchRow(slot) == 0) {
        code = getColumnText(slot, 1);
        benchmark::DoNotOptimize(getColumnText(slot, 2));
        ++rows;
    }
    closeStatement(slot);
    // Holds the table as well as the condition, so each query below only adds its columns in
    // front. The same WELLS row is fetched by four queries and counts once for each in rows.
    std::string where = " FROM WELLS WHERE well_code='" + code + "'";
    rows += fetchAll("SELECT well_name,operator,country,field,grid_x,grid_y" + where, "ttttii");
    rows += fetchAll("SELECT lat_dec,long_dec" + where, "dd");
    rows += fetchAll("SELECT td,sl,sb,rte,type,units,datum,spud_date,comp_date,geoDatum,kicko" + where, "ddddccitttd");
    rows += fetchAll("SELECT ocs,county" + where, "tt");
    if (wellsMasterExists)
        rows += fetchAll("SELECT WELL_NAME,OPERATOR,COUNTRY,COUNTY,OCS,FIELD,GRID_X,GRID_Y,SPUD_DATE,COMP_DATE,LAT_DEC,"
                         "LONG_DEC,TD,SL,SB,RTE,KICKO,DATUM,TYPE,UNITS,GEODATUM FROM WELLS_MASTER WHERE well_code='" +
                         code + "'", "ttttttiittdddddddicct");
    // One query covers the events of all disciplines, so it stands outside any loop over discs.
    rows += fetchAll("SELECT ev_id, ev_type, samp_id ,disc_id,analyst,qualifier,comments,source,company,modified "
                     "FROM EVENTS WHERE well_id = " + id(well) + " AND interp_id=0", "icictttttt");
    return rows;
}

// Samples hold the details and details hold the occurrences, so each level is loaded before the
// one that hangs on it.
void loadSamplesDetailsOccurrences(Well& w)
{
    w.loadSamples(0);
    for (char d : discs) {
        w.LoadSampleDetails(d, "");
        w.loadFss(d, "", 0);
    }
}

// Covers the whole process, so only the difference between two calls says what a load took.
long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

// Mean seconds of one raw pass, left by the raw benchmarks for the load benchmarks to divide by.
// Zero means that the raw one has not run, for instance because a filter left it out.
double rawLargestSeconds = 0, rawAllSeconds = 0;

// Returns seconds. The benchmarks add these up themselves because their counters need the mean
// inside the function, where the library's own result is not yet at hand.
template <typename F>
double timed(F f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LargestWell_RawFetch(benchmark::State& state)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    long rows = 0;
    double total = 0;
    for (auto _ : state)
        total += timed([&] { rows = rawSamplesDetailsOccurrences(d.largestWell); });
    // The library may call this function several times with more iterations until the minimum time
    // is reached; each call overwrites the mean, so the last one stands.
    rawLargestSeconds = total / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["occurrences"] = static_cast<double>(d.largestOccurrences);
}

void BM_LargestWell_Load(benchmark::State& state)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    double total = 0;
    long held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Well>(d.largestWell);
        // Taken after the Well is constructed, so the empty object is not part of held.
        const long before = heapInUse();
        state.ResumeTiming();
        total += timed([&] { loadSamplesDetailsOccurrences(*w); });
        state.PauseTiming();
        // Must be read before the reset below frees the well. Each iteration overwrites it, so the
        // counter shows the last one.
        held = heapInUse() - before;
        w.reset();
        state.ResumeTiming();
    }
    double mean = total / static_cast<double>(state.iterations());
    state.counters["load_ms"] = mean * 1000.0;
    // What the loaded well holds (samples, details, occurrences) per occurrence.
    state.counters["heap_bytes_per_occ"] = static_cast<double>(held) / static_cast<double>(d.largestOccurrences);
    state.counters["raw_ms"] = rawLargestSeconds * 1000.0;
    // A mean load of 0.3 s over a raw fetch of 0.2 s gives 1.5. Without a raw time the counter is
    // left out.
    if (rawLargestSeconds > 0)
        state.counters["x_raw"] = mean / rawLargestSeconds;
}

void BM_AllWells_RawFetch(benchmark::State& state)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    long rows = 0;
    double total = 0;
    for (auto _ : state)
        total += timed([&] {
            // Cleared on each pass, so the counter shows the rows of one pass and not of all
            // iterations.
            rows = 0;
            for (int well : d.wells)
                rows += rawHeaderAndEvents(well) + rawSamplesDetailsOccurrences(well);
        });
    rawAllSeconds = total / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["wells_per_s"] = static_cast<double>(d.wells.size()) / rawAllSeconds;
}

void BM_AllWells_Load(benchmark::State& state)
{
    BenchData& d = data();
    if (!d.ready) {
        state.SkipWithError(d.why.c_str());
        return;
    }
    double total = 0;
    double bytesPer10k = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Well>> cache;
        // Shared by all wells of a pass. It is filled after the first heap reading, so its entries
        // count towards held.
        EVdictList dictionary;
        long before = heapInUse();
        long occurrences = 0;
        // Unlike in the largest-well benchmark, constructing each Well is timed here.
        total += timed([&] {
            for (int well : d.wells) {
                auto w = std::make_unique<Well>(well);
                loadSamplesDetailsOccurrences(*w);
                w->loadEvents(0, dictionary, 0, 0);
                cache.push_back(std::move(w));
            }
        });
        // Read while the cache still owns every well and before the counting below, which could
        // allocate memory of its own.
        long held = heapInUse() - before;
        state.PauseTiming();
        for (auto& w : cache)
            for (Sample* s : w->samples.samples())
                occurrences += s->countOccurrences('M', "") + s->countOccurrences('N', "") +
                               s->countOccurrences('P', "") + s->countOccurrences('A', "");
        // 50,000,000 bytes for 200,000 occurrences are 250 each, so 2,500,000 per 10,000, which
        // the counter below shows as 2.5 MB.
        bytesPer10k = occurrences ? static_cast<double>(held) / static_cast<double>(occurrences) * 10000.0 : 0;
        cache.clear();
        // pop returns an untyped pointer, so the cast is needed for the entry's destructor to run.
        // The loop ends at the first null.
        while (void* e = dictionary.pop())
            delete static_cast<EVdict*>(e);
        state.ResumeTiming();
    }
    double mean = total / static_cast<double>(state.iterations());
    state.counters["wells_per_s"] = static_cast<double>(d.wells.size()) / mean;
    state.counters["raw_wells_per_s"] = rawAllSeconds > 0 ? static_cast<double>(d.wells.size()) / rawAllSeconds : 0;
    if (rawAllSeconds > 0)
        state.counters["x_raw"] = mean / rawAllSeconds;
    state.counters["heap_MB_per_10k_occ"] = bytesPer10k / 1e6;
}

} // namespace

// Benchmarks run in the order in which they are registered, so each raw fetch must stay ahead of
// its load, or the load finds no raw time to compare with.
BENCHMARK(BM_LargestWell_RawFetch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LargestWell_Load)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed count of two passes over all wells, instead of repeating until a minimum time is
// reached.
BENCHMARK(BM_AllWells_RawFetch)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AllWells_Load)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
