// Opening a stored chart as the program does, against a floor that reads the
// same wells' data set-wise through the SQLite C API.
//
// The database is the SQLite file named by VX_BENCH_DB, or
// <temp>/vxchart_bench_large.db, built with the demo builder (vxdemo --size
// large) when missing. VX_BENCH_CONNECT names another connection (a MariaDB
// database that already holds the large demo): the program's opens run on it
// and the floor is skipped.
//
// Chart32: the demo's chart "Demo wells in full" of all 32 wells, every kind
// of column of every well. OneWell: a chart of the first well's panels of it,
// stored once as "One well (bench)". Each open
// starts from an empty well cache and runs as the main window's does (one
// load scope around the read and the arrangement of the panels); the
// statements the db layer ran per open are counted. Floor: the chart's rows,
// then for every well of it what its panels read - identity, header and
// master header, samples, sample details and occurrences of every
// discipline, the species and genera that occur, sample lithologies, zones
// with their terms and the whole schemes of their terms, column maps,
// environments, strontium ages, interval and biostratigraphic comments,
// lithology qualifiers and intervals, cores, core shifts, markers, grain
// sizes, casing, sequence picks with their surfaces, events, lines of
// correlation - one query per table per well in one read transaction, every
// column of every row read.
#include "bench/BenchDatabase.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/ChartLabels.h"
#include "chart/ChartScales.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "model/LoadScope.h"
#include "model/Sample.h"
#include "model/StartupPreferences.h"
#include "model/Well.h"
#include "model/WellList.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const fullChartName = "Demo wells in full";
const char* const oneWellName = "One well (bench)";

struct BenchState {
    bool ready = false;
    std::string why;
    std::string file;       // the SQLite file, empty on another database
    int fullChart = 0;
    int oneWellChart = 0;
    std::vector<int> wells; // of the full chart
};

BenchState& state()
{
    static BenchState b = [] {
        BenchState b;
        const char* connect = std::getenv("VX_BENCH_CONNECT");
        if (connect && *connect) {
#ifdef VX_ODBC_DIR
            setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
            if (!openConnection(connect) || !detectDbmsKind()) {
                b.why = std::string("cannot open ") + connect;
                return b;
            }
        } else {
            b.why = openBenchDatabase("VX_BENCH_DB", "vxchart_bench_large.db", DemoSize::Large);
            if (!b.why.empty())
                return b;
            const char* env = std::getenv("VX_BENCH_DB");
            b.file = env && *env ? env : (std::filesystem::temp_directory_path() / "vxchart_bench_large.db").string();
        }
        // As the login and the main window's start do.
        setUpSession();
        if (!findUserByAbbreviation("ADM")) {
            b.why = "the database has no user ADM";
            return b;
        }
        currentUser.abbreviation = "ADM";
        registerPanelKinds();
        loadSplitFactorSettings();
        loadChartSettings(currentUser.user_id);
        loadEventPrefixes();
        loadChartLabels(true);
        loadChartScales();
        plotEndsColumn = columnExists("VXCHCLIN", "PLOTENDS");
        commitWork();

        b.fullChart = storedChartId(fullChartName);
        if (b.fullChart == 0) {
            b.why = std::string("the database has no chart \"") + fullChartName +
                    "\" (a demo built before it was added: remove the database to build it again)";
            return b;
        }
        PanelList chart;
        if (!chart.loadChart(b.fullChart, nullptr)) {
            b.why = std::string("the chart \"") + fullChartName + "\" does not load";
            return b;
        }
        for (PanelBase* panel : chart.panels()) {
            int well = panel->getWell();
            if (well > 0 && std::find(b.wells.begin(), b.wells.end(), well) == b.wells.end())
                b.wells.push_back(well);
        }
        b.oneWellChart = storedChartId(oneWellName);
        if (b.oneWellChart == 0 && !b.wells.empty()) {
            PanelList one;
            for (PanelBase* panel : chart.panels()) {
                if (panel->getWell() != b.wells.front())
                    continue;
                std::string text;
                panel->writeAttributes(text);
                one.createPanel(0, one.count(), text, 1, 0, 0, "ADM");
            }
            clearLines();
            if (one.saveChart(-2, 1, "ADM", "Bench", oneWellName) != 0) {
                b.why = "the one-well chart could not be stored";
                return b;
            }
            b.oneWellChart = one.chartId();
        }
        wellList.deleteWells();
        clearLines();
        b.ready = true;
        return b;
    }();
    return b;
}

bool ready(benchmark::State& s)
{
    if (!state().ready)
        s.SkipWithError(state().why.c_str());
    return state().ready;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// ---------------------------------------------------------------- the floor

double floorChartSeconds = 0, floorWellSeconds = 0;

long fetchAll(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    long rows = 0;
    double sink = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                sink += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))).size();
            else
                sink += sqlite3_column_double(statement, c);
        }
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(sink);
    return rows;
}

long floorWell(sqlite3* db, int well)
{
    const std::string id = std::to_string(well);
    const std::string ofWell = " WHERE well_id=" + id;
    // The taxa that occur in the well, and their genera.
    const std::string wellTaxa = "SELECT DISTINCT spec_id FROM TAXONOCC" + ofWell;
    long rows = fetchAll(db, "SELECT v.well_code, v.descrip, w.* FROM WELLS w, WELL_IDENT v WHERE v.well_id=" + id +
                                 " AND v.well_code=w.well_code");
    rows += fetchAll(db, "SELECT m.* FROM WELLS_MASTER m, WELL_IDENT v WHERE v.well_id=" + id +
                         " AND m.well_code=v.well_code");
    rows += fetchAll(db, "SELECT samp_id, top_depth, base_depth, type, grid_x, grid_y, created, modified, creator, "
                         "modifier, label FROM SAMPLES" + ofWell + " ORDER BY samp_id");
    rows += fetchAll(db, "SELECT h.disc_id, s.samp_id, u.abr, h.analy_no, s.picker, s.source, s.barren, s.modified, "
                         "s.modifier, s.weight, s.coarse, s.medium, s.fine, s.notes, s.proximal, s.distal, h.red, "
                         "h.green, h.blue, h.abnsch_id FROM SMPDTL s, ANALY_HDR h, USERDEF u WHERE s.well_id=" + id +
                         " AND h.analyst=u.user_id AND s.analy_id=h.analy_id AND s.well_id=h.well_id");
    rows += fetchAll(db, "SELECT h.disc_id, t.samp_id, u.abr, h.analy_no, t.spec_id, t.status, t.ident_type, t.abund, "
                         "t.caved, t.marker, t.medium, t.coarse, t.fine, t.preserv, t.colour, t.comments "
                         "FROM TAXONOCC t, ANALY_HDR h, USERDEF u WHERE t.well_id=" + id +
                         " AND t.well_id=h.well_id AND h.analy_id=t.analy_id AND u.user_id=h.analyst "
                         "ORDER BY h.disc_id, t.samp_id, t.spec_id");
    rows += fetchAll(db, "SELECT spec_id, q1, species, q2, q3, sub_spec, q4, author, year, gen_id, alphaCode "
                         "FROM SPECIES WHERE spec_id IN (" + wellTaxa + ")");
    rows += fetchAll(db, "SELECT gen_id, cat_mnem, q1, genus, q2, q3, sub_genus, q4 FROM GENUS WHERE gen_id IN "
                         "(SELECT gen_id FROM SPECIES WHERE spec_id IN (" + wellTaxa + "))");
    rows += fetchAll(db, "SELECT s.samp_id, l.descr, l.abr, s.lith_id, s.percnt FROM VXSLITH s, LITHDESC l "
                         "WHERE s.well_id=" + id + " AND s.lith_id=l.lith_id ORDER BY s.samp_id, s.lith_id");
    rows += fetchAll(db, "SELECT i.igd_type, i.top_id, i.base_id, i.sch_id, i.q_uzone, i.q_lzone, i.upp_inf, "
                         "i.low_inf, i.top_bnd, i.base_bnd, i.hier, i.upp_zone, i.low_zone, i.sep, i.modified, "
                         "i.modifier, u.name, u.abr, u.red, u.green, u.blue, l.name, l.abr, l.red, l.green, l.blue "
                         "FROM IGD i LEFT JOIN IGD_DICT u ON u.igd_id=i.upp_zone LEFT JOIN IGD_DICT l ON "
                         "l.igd_id=i.low_zone WHERE i.well_id=" + id + " AND i.interp_id=0 "
                         "ORDER BY i.igd_type, i.hier DESC");
    // The whole schemes of the well's zones, as the zone columns list them.
    rows += fetchAll(db, "SELECT igd_id, sch_id, igd_type, hier, name, abr, u_age, l_age, red, green, blue, created, "
                         "creator FROM IGD_DICT WHERE sch_id IN (SELECT DISTINCT sch_id FROM IGD" + ofWell +
                         " AND interp_id=0) ORDER BY sch_id, u_age, hier, l_age");
    rows += fetchAll(db, "SELECT igd_type, col, title, maxhier FROM IGD_COLMAP" + ofWell +
                         " AND interp_id=0 ORDER BY igd_type, col");
    rows += fetchAll(db, "SELECT top_id, base_id, up, ud, lp, ld, modified, modifier, qual, envsch_id FROM IGD_ENV" +
                         ofWell + " AND (interp_id IS NULL OR interp_id=0)");
    rows += fetchAll(db, "SELECT samp_id, ratio, age, age_below, ageplus, ageminus FROM VXSSR" + ofWell);
    rows += fetchAll(db, "SELECT top_depth, base_depth, comments FROM INTCMMNTS" + ofWell);
    rows += fetchAll(db, "SELECT c.disc_id, c.usamp_id, c.lsamp_id, u.abr, c.comments FROM BCMMNTS c, USERDEF u "
                         "WHERE c.well_id=" + id + " AND c.interp_id=0 AND c.analyst=u.user_id");
    rows += fetchAll(db, "SELECT q.top_depth, q.type, q.alignment, q.plotpos, q.lith_id, q.txt, l.descr, l.abr "
                         "FROM VXQLITH q LEFT JOIN LITHDESC l ON l.lith_id=q.lith_id WHERE q.well_id=" + id +
                         " ORDER BY q.top_depth, q.plotpos");
    rows += fetchAll(db, "SELECT s.top_depth, s.base_depth, l.descr, l.abr, s.lith_id FROM VXILITH s, LITHDESC l "
                         "WHERE s.well_id=" + id + " AND l.lith_id=s.lith_id ORDER BY s.top_depth");
    rows += fetchAll(db, "SELECT top_depth, base_depth, corenum, recovered FROM CORES" + ofWell +
                         " ORDER BY top_depth");
    rows += fetchAll(db, "SELECT depth, shift FROM CORESHIFT" + ofWell + " ORDER BY depth");
    rows += fetchAll(db, "SELECT depth, name FROM WELLSMARK" + ofWell);
    rows += fetchAll(db, "SELECT depth, grain_size FROM VXGS" + ofWell + " ORDER BY depth");
    rows += fetchAll(db, "SELECT depth, diam FROM CASING" + ofWell);
    rows += fetchAll(db, "SELECT p.samp_id, p.surface_id, p.inf, p.bnd, p.qualifier, s.age, s.name, s.type, "
                         "s.sch_id FROM SQPICK p LEFT JOIN SURFACE s ON s.surface_id=p.surface_id WHERE p.well_id=" +
                         id + " AND p.interp_id=0");
    rows += fetchAll(db, "SELECT e.ev_id, e.ev_type, e.samp_id, e.disc_id, e.analyst, e.qualifier, e.comments, "
                         "e.source, e.company, e.modified, u.abr FROM EVENTS e LEFT JOIN USERDEF u ON "
                         "u.user_id=e.analyst WHERE e.well_id=" + id + " AND e.interp_id=0");
    rows += fetchAll(db, "SELECT interp_id, std_id, red, green, blue, linewidth FROM LOC" + ofWell);
    rows += fetchAll(db, "SELECT interp_id, depth, csu, bnd FROM LOCNODE" + ofWell +
                         " ORDER BY interp_id, depth DESC, bnd, csu DESC");
    return rows;
}

long floorOpen(sqlite3* db, int chartId, const std::vector<int>& wells)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    long rows = fetchAll(db, "SELECT * FROM VXCHARTS WHERE chart_id=" + std::to_string(chartId));
    rows += fetchAll(db, "SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id=" + std::to_string(chartId) +
                         " ORDER BY panel_no");
    rows += fetchAll(db, "SELECT * FROM VXCHCLIN WHERE chart_id=" + std::to_string(chartId) + " ORDER BY line_no");
    rows += fetchAll(db, "SELECT panel_no, trace_no, attributes FROM VXLOGTRC WHERE chart_id=" +
                         std::to_string(chartId) + " ORDER BY panel_no, trace_no");
    for (int well : wells)
        rows += floorWell(db, well);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return rows;
}

void floorBench(benchmark::State& s, bool oneWell)
{
    if (!ready(s))
        return;
    BenchState& b = state();
    if (b.file.empty()) {
        s.SkipWithError("the floor reads an SQLite file");
        return;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(b.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        s.SkipWithError("sqlite3_open_v2 failed");
        sqlite3_close(db);
        return;
    }
    std::vector<int> wells = oneWell ? std::vector<int>{b.wells.front()} : b.wells;
    double total = 0;
    long rows = 0;
    for (auto _ : s) {
        auto t0 = std::chrono::steady_clock::now();
        rows = floorOpen(db, oneWell ? b.oneWellChart : b.fullChart, wells);
        total += seconds(t0);
    }
    sqlite3_close(db);
    (oneWell ? floorWellSeconds : floorChartSeconds) = total / static_cast<double>(s.iterations());
    s.counters["rows"] = static_cast<double>(rows);
    s.counters["wells"] = static_cast<double>(wells.size());
}

// ---------------------------------------------------------------- the program

void openBench(benchmark::State& s, bool oneWell)
{
    if (!ready(s))
        return;
    BenchState& b = state();
    const int chartId = oneWell ? b.oneWellChart : b.fullChart;
    double total = 0;
    // The program's first open fills a fresh heap; later iterations reuse
    // what the earlier ones freed and come out faster.
    double first = -1;
    long statements = 0;
    for (auto _ : s) {
        PanelList document;
        const long before = statementCount();
        auto t0 = std::chrono::steady_clock::now();
        {
            LoadScope load;
            if (!document.loadChart(chartId, nullptr)) {
                s.SkipWithError("the chart does not load");
                return;
            }
            document.arrangePanels(CH_LMARGIN, CH_TMARGIN);
        }
        const double took = seconds(t0);
        total += took;
        if (first < 0)
            first = took;
        statements = statementCount() - before;
        s.PauseTiming();
        document.clear();
        clearLines();
        wellList.deleteWells();
        s.ResumeTiming();
    }
    const double mean = total / static_cast<double>(s.iterations());
    const double floor = oneWell ? floorWellSeconds : floorChartSeconds;
    s.counters["open_ms"] = mean * 1000.0;
    s.counters["first_open_ms"] = first * 1000.0;
    s.counters["statements"] = static_cast<double>(statements);
    if (floor > 0) {
        s.counters["floor_ms"] = floor * 1000.0;
        s.counters["x_floor"] = mean / floor;
    }
}

void BM_Chart32_Floor(benchmark::State& s) { floorBench(s, false); }
void BM_Chart32_Open(benchmark::State& s) { openBench(s, false); }
void BM_OneWell_Floor(benchmark::State& s) { floorBench(s, true); }
void BM_OneWell_Open(benchmark::State& s) { openBench(s, true); }

} // namespace

BENCHMARK(BM_Chart32_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Chart32_Open)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneWell_Floor)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneWell_Open)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
