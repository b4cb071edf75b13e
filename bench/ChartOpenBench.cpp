// Opening a stored chart as a user meets it, against a floor that reads the
// program's own statements of that open set-wise through the SQLite C API.
//
// The database is the SQLite file named by VX_BENCH_DB, or
// <temp>/vxchart_bench_large.db, built with the demo builder (vxdemo --size
// large) when missing. VX_BENCH_CONNECT names another connection (a MariaDB
// database that already holds the large demo, as DRIVER=MariaDB;SERVER=...;
// PORT=...;UID=...;PWD=...;DATABASE=..., the test server's text with its
// database): the opens run on it, and the floor reads the same statements
// through the MariaDB C client library in one connection.
//
// Chart32: the demo's chart "Demo wells in full" of all 32 wells, every kind
// of column of every well. OneWell: a chart of the first well's panels of it,
// stored once as "One well (bench)".
//
// A user's first open of the day runs in a fresh program, so each round runs
// fresh processes of this benchmark:
// - the open: the session set up as the login and the main window's start do,
//   then the chart opened through the main window's own open (one load scope
//   around the read and the layout with the lines), from an empty well cache, the
//   statements the db layer sends kept, and the window's first paint of it
//   (1920 x 1080 at its top left, zoom 1); then the chart, the lines and the
//   well cache emptied and the chart opened again;
// - the floor: the statements of that first open read through the SQLite C
//   API in one transaction (rolled back), every column of every row read as
//   the type it is stored in, the rows counted; on MariaDB through its client
//   library, each statement one query with its values escaped by the library,
//   in the session the program sets up, every column of every row read as
//   the type of its field.
// Rounds alternate which of the two runs first.
//
// Figures, medians over the rounds: first_open_ms (wall time of the first
// open), reopen_ms (of the second open in the same process), floor_ms (of the
// floor's read), x_floor (first open over floor, the median of the rounds'
// ratios), the same spans' processor times (first_open_cpu_ms, floor_cpu_ms,
// x_floor_cpu), statements (of the first open) and rows (the floor's);
// first_paint_ms and x_open_drawn, the first open and paint over the open:
// what a double click waits for until the chart shows.
#include "bench/BenchDatabase.h"
#include "chart/ChartScales.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/LoadScope.h"
#include "model/Sample.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"

#include <benchmark/benchmark.h>
#include <mysql.h>
#include <sqlite3.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char* const fullChartName = "Demo wells in full";
const char* const oneWellName = "One well (bench)";

// ---------------------------------------------------------------- set-up

// Opens the benchmark's database as the program's connection; empty when
// open, else why not. The SQLite file's name goes to *file ("" elsewhere).
std::string openDatabase(std::string* file)
{
    file->clear();
    const char* connect = std::getenv("VX_BENCH_CONNECT");
    if (connect && *connect) {
#ifdef VX_ODBC_DIR
        setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
        if (!openConnection(connect) || !detectDbmsKind())
            return "cannot open " + maskedConnectString(connect);
        return std::string();
    }
    std::string why = openBenchDatabase("VX_BENCH_DB", "vxchart_bench_large.db", DemoSize::Large);
    const char* env = std::getenv("VX_BENCH_DB");
    *file = env && *env ? env : (std::filesystem::temp_directory_path() / "vxchart_bench_large.db").string();
    return why;
}

// The parent's once: the database there (built when missing), both charts
// stored. Empty when ready, else why not.
struct BenchState {
    std::string why;
    std::string file;
    std::string server;   // the MariaDB connection text, "" on SQLite
};

BenchState& state()
{
    static BenchState b = [] {
        BenchState b;
        b.why = openDatabase(&b.file);
        if (const char* connect = std::getenv("VX_BENCH_CONNECT"); connect && *connect)
            b.server = connect;
        if (b.why.empty())
            b.why = startAsTheProgram();
        if (!b.why.empty())
            return b;
        const int fullChart = storedChartId(fullChartName);
        if (fullChart == 0) {
            b.why = std::string("the database has no chart \"") + fullChartName +
                    "\" (a demo built before it was added: remove the database to build it again)";
            return b;
        }
        if (storedChartId(oneWellName) == 0) {
            PanelList chart;
            if (!chart.loadChart(fullChart, nullptr)) {
                b.why = std::string("the chart \"") + fullChartName + "\" does not load";
                return b;
            }
            int firstWell = 0;
            PanelList one;
            for (PanelBase* panel : chart.panels()) {
                if (panel->getWell() > 0 && firstWell == 0)
                    firstWell = panel->getWell();
                if (panel->getWell() != firstWell)
                    continue;
                std::string text;
                panel->writeAttributes(text);
                one.createPanel(0, one.count(), text, 1, 0, 0, "ADM");
            }
            clearLines();
            if (one.saveChart(-2, 1, "ADM", "Bench", oneWellName) != 0)
                b.why = "the one-well chart could not be stored";
            wellList.deleteWells();
            clearLines();
        }
        // The rounds' processes open their own connections.
        disconnectDatabase();
        return b;
    }();
    return b;
}

// ---------------------------------------------------------------- measures

struct Clocks {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = processSeconds();

    static double processSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double wallMs() const { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(); }
    double cpuMs() const { return (processSeconds() - cpu) * 1000.0; }
};

// Figures a round's process hands back, one "name value" a line.
using Figures = std::map<std::string, double>;

void writeFigures(const std::string& path, const Figures& figures)
{
    std::ofstream out(path);
    out.precision(17);
    for (const auto& [name, value] : figures)
        out << name << ' ' << value << '\n';
}

Figures readFigures(const std::string& path)
{
    Figures figures;
    std::ifstream in(path);
    std::string name;
    double value = 0;
    while (in >> name >> value)
        figures[name] = value;
    return figures;
}

// The statements, each as its value count, text and values, every text
// preceded by its length.
void writeStatements(const std::string& path, const std::vector<SentStatement>& statements)
{
    std::ofstream out(path, std::ios::binary);
    for (const SentStatement& s : statements) {
        out << s.values.size() << ' ' << s.sql.size() << ' ' << s.sql;
        for (const std::string& v : s.values)
            out << ' ' << v.size() << ' ' << v;
        out << '\n';
    }
}

std::vector<SentStatement> readStatements(const std::string& path)
{
    std::vector<SentStatement> statements;
    std::ifstream in(path, std::ios::binary);
    auto text = [&in](std::string& into) {
        std::size_t length = 0;
        if (!(in >> length) || in.get() != ' ')
            return false;
        into.resize(length);
        return static_cast<bool>(in.read(into.data(), static_cast<std::streamsize>(length)));
    };
    std::size_t count = 0;
    while (in >> count) {
        SentStatement s;
        in.get();
        if (!text(s.sql))
            break;
        s.values.resize(count);
        for (std::string& v : s.values)
            if (in.get() != ' ' || !text(v))
                return statements;
        statements.push_back(std::move(s));
    }
    return statements;
}

// A fresh process: the chart opened twice, the first open's statements kept.
int runOpen(const std::string& chartName, const std::string& statementsPath, const std::string& figuresPath)
{
    std::string file;
    std::string why = openDatabase(&file);
    if (why.empty())
        why = startAsTheProgram();
    const int chartId = why.empty() ? storedChartId(chartName) : 0;
    if (why.empty() && chartId == 0)
        why = "no chart " + chartName;
    if (!why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    ensureGuiApplication();
    Figures figures;
    std::vector<SentStatement> sent;
    for (int open = 0; open < 2; ++open) {
        PanelList document;
        keepSentStatements(open == 0 ? &sent : nullptr);
        Clocks clocks;
        if (!openAsTheProgram(document, chartId)) {
            std::fprintf(stderr, "the chart does not load\n");
            return 1;
        }
        figures[open == 0 ? "first_open_ms" : "reopen_ms"] = clocks.wallMs();
        figures[open == 0 ? "first_open_cpu_ms" : "reopen_cpu_ms"] = clocks.cpuMs();
        keepSentStatements(nullptr);
        if (open == 0) {
            // What the window shows next: its top left, at zoom 1.
            QtDisplayImage screen(1920, 1080, 96);
            screen.setMapMode(MM_ISOTROPIC);
            screen.setWindowExt(3000, 3000);
            screen.setViewportExt(1000, 1000);
            screen.setBackMode(TRANSPARENT);
            screen.setWindowOrg(0, 0);
            Clocks paint;
            document.paint(&screen);
            figures["first_paint_ms"] = paint.wallMs();
            takePendingMessage();
        }
        document.clear();
        chartDocument = nullptr;
        clearLines();
        wellList.deleteWells();
    }
    figures["statements"] = static_cast<double>(sent.size());
    writeStatements(statementsPath, sent);
    writeFigures(figuresPath, figures);
    return 0;
}

// A fresh process: the statements read through the SQLite C API.
int runFloor(const std::string& databaseFile, const std::string& statementsPath, const std::string& figuresPath)
{
    const std::vector<SentStatement> statements = readStatements(statementsPath);
    // The library as the program sets it up.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", databaseFile.c_str());
        return 1;
    }
    Clocks clocks;
    long rows = 0, failed = 0;
    double sink = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const SentStatement& s : statements) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.c_str(), static_cast<int>(s.sql.size()), &statement, nullptr) != SQLITE_OK) {
            ++failed;
            continue;
        }
        for (std::size_t i = 0; i < s.values.size(); ++i)
            sqlite3_bind_text(statement, static_cast<int>(i + 1), s.values[i].data(),
                              static_cast<int>(s.values[i].size()), SQLITE_STATIC);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    sink += static_cast<double>(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    sink += sqlite3_column_double(statement, c);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    if (const unsigned char* text = sqlite3_column_text(statement, c))
                        sink += text[0] + sqlite3_column_bytes(statement, c);
                }
            }
        }
        if (rc != SQLITE_DONE)
            ++failed;
        sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Figures figures;
    figures["floor_ms"] = clocks.wallMs();
    figures["floor_cpu_ms"] = clocks.cpuMs();
    sqlite3_close(db);
    benchmark::DoNotOptimize(sink);
    figures["rows"] = static_cast<double>(rows);
    figures["failed"] = static_cast<double>(failed);
    writeFigures(figuresPath, figures);
    return 0;
}

// The value of KEY (or of its other name) in an ODBC connection text, "" when absent.
std::string connectionValue(const std::string& text, const char* key, const char* otherName = nullptr)
{
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find(';', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(from, end - from);
        const std::size_t equals = pair.find('=');
        std::string name = pair.substr(0, equals);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (equals != std::string::npos && (name == key || (otherName && name == otherName)))
            return pair.substr(equals + 1);
        from = end + 1;
    }
    return std::string();
}

// A fresh process: the statements read through the MariaDB client library.
int runMariaDbFloor(const std::string& connect, const std::string& statementsPath, const std::string& figuresPath)
{
    const std::vector<SentStatement> statements = readStatements(statementsPath);
    MYSQL* db = mysql_init(nullptr);
    mysql_options(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const std::string host = connectionValue(connect, "SERVER"), user = connectionValue(connect, "UID", "USER"),
                      password = connectionValue(connect, "PWD", "PASSWORD"),
                      database = connectionValue(connect, "DATABASE", "DB"),
                      socket = connectionValue(connect, "SOCKET");
    const unsigned port = static_cast<unsigned>(std::atoi(connectionValue(connect, "PORT").c_str()));
    if (!mysql_real_connect(db, host.empty() ? nullptr : host.c_str(), user.c_str(), password.c_str(),
                            database.c_str(), port, socket.empty() ? nullptr : socket.c_str(), 0)) {
        std::fprintf(stderr, "cannot connect: %s\n", mysql_error(db));
        return 1;
    }
    // The session as the program sets it up.
    mysql_query(db, "SET SESSION sql_mode=CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')");
    mysql_autocommit(db, 0);
    Clocks clocks;
    long rows = 0, failed = 0;
    double sink = 0;
    std::string query, escaped;
    for (const SentStatement& s : statements) {
        query.clear();
        std::size_t value = 0;
        for (char c : s.sql) {
            if (c != '?' || value >= s.values.size()) {
                query += c;
                continue;
            }
            const std::string& v = s.values[value++];
            escaped.resize(v.size() * 2 + 1);
            escaped.resize(mysql_real_escape_string(db, escaped.data(), v.data(), static_cast<unsigned long>(v.size())));
            query += '\'';
            query += escaped;
            query += '\'';
        }
        MYSQL_RES* result = nullptr;
        if (mysql_real_query(db, query.data(), static_cast<unsigned long>(query.size())) != 0 ||
            !(result = mysql_store_result(db))) {
            if (mysql_field_count(db) != 0 || mysql_errno(db) != 0)
                ++failed;
            continue;
        }
        const unsigned columns = mysql_num_fields(result);
        const MYSQL_FIELD* fields = mysql_fetch_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            ++rows;
            const unsigned long* lengths = mysql_fetch_lengths(result);
            for (unsigned c = 0; c < columns; ++c) {
                if (!row[c])
                    continue;
                const char* from = row[c];
                const char* to = from + lengths[c];
                switch (fields[c].type) {
                case MYSQL_TYPE_TINY:
                case MYSQL_TYPE_SHORT:
                case MYSQL_TYPE_LONG:
                case MYSQL_TYPE_INT24:
                case MYSQL_TYPE_LONGLONG: {
                    long long v = 0;
                    std::from_chars(from, to, v);
                    sink += static_cast<double>(v);
                    break;
                }
                case MYSQL_TYPE_FLOAT:
                case MYSQL_TYPE_DOUBLE:
                case MYSQL_TYPE_DECIMAL:
                case MYSQL_TYPE_NEWDECIMAL: {
                    double v = 0;
                    std::from_chars(from, to, v);
                    sink += v;
                    break;
                }
                default:
                    sink += static_cast<unsigned char>(from[0]) + lengths[c];
                }
            }
        }
        mysql_free_result(result);
    }
    mysql_rollback(db);
    Figures figures;
    figures["floor_ms"] = clocks.wallMs();
    figures["floor_cpu_ms"] = clocks.cpuMs();
    mysql_close(db);
    benchmark::DoNotOptimize(sink);
    figures["rows"] = static_cast<double>(rows);
    figures["failed"] = static_cast<double>(failed);
    writeFigures(figuresPath, figures);
    return 0;
}

// Runs this program again with the arguments; the figures it wrote, empty
// when it failed.
Figures runFresh(const std::vector<std::string>& arguments, const std::string& figuresPath)
{
    std::vector<std::string> all{"/proc/self/exe"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    all.push_back(figuresPath);
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::filesystem::remove(figuresPath);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return readFigures(figuresPath);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void openBench(benchmark::State& s, const char* chartName)
{
    BenchState& b = state();
    if (!b.why.empty()) {
        s.SkipWithError(b.why.c_str());
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const std::string statements = (folder / ("vx_bench_open_" + tag + ".sql")).string();
    const std::string openFigures = (folder / ("vx_bench_open_" + tag + ".txt")).string();
    const std::string floorFigures = (folder / ("vx_bench_floor_" + tag + ".txt")).string();
    std::map<std::string, std::vector<double>> rounds;
    int round = 0;
    for (auto _ : s) {
        Figures open, floor;
        // The floor reads what the open sent, so the first round opens first.
        const bool hasFloor = !b.file.empty() || !b.server.empty();
        const bool floorFirst = round % 2 == 1 && hasFloor;
        auto runFloorNow = [&] {
            floor = b.server.empty() ? runFresh({"--floor", b.file, statements}, floorFigures)
                                     : runFresh({"--floor-mariadb", b.server, statements}, floorFigures);
        };
        if (floorFirst)
            runFloorNow();
        open = runFresh({"--open", chartName, statements}, openFigures);
        if (open.empty()) {
            s.SkipWithError("the open's process failed");
            break;
        }
        if (!floorFirst && hasFloor)
            runFloorNow();
        s.SetIterationTime(open["first_open_ms"] / 1000.0);
        for (const auto& [name, value] : open)
            rounds[name].push_back(value);
        if (!floor.empty()) {
            for (const auto& [name, value] : floor)
                rounds[name].push_back(value);
            rounds["x_floor"].push_back(open["first_open_ms"] / floor["floor_ms"]);
            rounds["x_floor_cpu"].push_back(open["first_open_cpu_ms"] / floor["floor_cpu_ms"]);
        }
        rounds["x_open_drawn"].push_back((open["first_open_ms"] + open["first_paint_ms"]) / open["first_open_ms"]);
        ++round;
    }
    for (const auto& [name, values] : rounds)
        s.counters[name] = median(values);
    s.SetLabel("opened as the main window opens it");
    for (const std::string& path : {statements, openFigures, floorFigures})
        std::filesystem::remove(path);
}

void BM_Chart32(benchmark::State& s) { openBench(s, fullChartName); }
void BM_OneWell(benchmark::State& s) { openBench(s, oneWellName); }

} // namespace

BENCHMARK(BM_Chart32)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_OneWell)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--open") == 0)
        return runOpen(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--floor") == 0)
        return runFloor(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--floor-mariadb") == 0)
        return runMariaDbFloor(argv[2], argv[3], argv[4]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
