// vxdemo: builds the vxchart demo database.
#include "db/Database.h"
#include "db/Login.h"
#include "db/SqlQuery.h"
#include "model/StartupPreferences.h"
#include "model/TemplateExchange.h"
#include "tools/DemoBuilder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char* const usage =
    "Usage: vxdemo [options] CONNECTION\n"
    "Creates the vxchart schema in an empty database and fills it with a demo basin,\n"
    "and writes its first public template as demo-template.dex beside the database\n"
    "file (or beside the log folder).\n"
    "\n"
    "CONNECTION is an ODBC connection string (\"DSN=VXDEMO\", \"DRIVER=SQLite3;Database=/path/demo.db\")\n"
    "or a data source name alone.\n"
    "\n"
    "Options:\n"
    "  --sqlite FILE     build into the SQLite file FILE (in place of CONNECTION)\n"
    "  --size SIZE       fixture, default or large (default: default)\n"
    "  --seed N          seed of the generated data, 0 to 4294967295 (default: 1)\n"
    "  --logs FOLDER     folder for the LAS and delimited log files\n"
    "                    (default: \"logs\" beside an SQLite database file)\n"
    "  --no-logs         write no log files\n"
    "  --help            show this text\n";

// Returns 2 so that main can hand it straight back as the exit status, which keeps wrong arguments
// apart from a failed connection or build, both of which end with 1.
int usageError(const std::string& text)
{
    std::cerr << "vxdemo: " << text << "\n\n" << usage;
    return 2;
}

// A seed is a whole number from 0 to 4294967295, the same on every platform.
bool parseSeed(const std::string& text, unsigned long* seed)
{
    // Digits alone are accepted because stoull would also take leading spaces and a sign. The
    // limit of ten characters keeps it from throwing: 9999999999 still fits in 64 bits. Leading
    // zeros count towards the ten.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    unsigned long long value = std::stoull(text);
    // Ten digits can still be too large: 4294967296 passes the check above and is refused here.
    // The cast below then loses nothing, even where unsigned long has 32 bits.
    if (value > 4294967295ull)
        return false;
    *seed = static_cast<unsigned long>(value);
    return true;
}

// A file name that would change the connection text it goes into.
bool changesConnectionText(const std::string& name)
{
    // Read as unsigned char, since with a signed char the bytes of a UTF-8 name from 0x80 up would
    // be negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == ';' || c == '{' || c == '}' || c == '=')
            return true;
    return false;
}

// Removes an SQLite database file that this run made, with its journals.
void removeDatabaseFile(const std::string& file)
{
    // With an error code, remove does not throw. A journal that isn't there is the normal case,
    // and the code is not looked at.
    std::error_code ec;
    for (const char* tail : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(file + tail, ec);
}

// The value of "Database=" in a connection string, "" when absent.
std::string databaseFile(const std::string& connection)
{
    // The search runs on an upper-case copy, so the key matches in any case. The copy has the same
    // length, so positions found in it hold for the original, from which the value is cut with its
    // own case.
    std::string upper = connection;
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t at = 0;
    while ((at = upper.find("DATABASE=", at)) != std::string::npos) {
        // The key counts only at the start or right after a semicolon, so "MyDatabase=x" is passed
        // over and the search goes on behind it.
        if (at == 0 || upper[at - 1] == ';')
            break;
        at += 9;
    }
    if (at == std::string::npos)
        return "";
    // The value runs to the next semicolon or to the end: "Database=/path/demo.db;Timeout=10000"
    // gives "/path/demo.db".
    std::size_t start = at + 9, end = connection.find(';', start);
    return connection.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Writes the first public template of the demo, as the template export does,
// to the file; the line to show.
std::string exportDemoTemplate(const std::string& path)
{
    // Stays 0 when the query fails as well as when it finds no row, so both end in the same line
    // below.
    int id = 0;
    SqlQuery query("SELECT temp_id FROM " + qualifyTableName("VXTEMPLT") + " WHERE global = 'Y' ORDER BY temp_id");
    if (query.failed())
        query.reportDriverFailure();
    else if (query.next())
        id = query.integer(1);
    query.close();
    if (id == 0)
        return "No template file written: the demo holds no public template.";
    logTemplateTraces = tableExists("VXLOGTPL");
    std::string error;
    if (!exportStoredTemplate(id, path, &error))
        return "No template file written: " + error;
    return "Template file written to " + path;
}

} // namespace

int main(int argc, char** argv)
{
    DemoOptions options;
    std::string connection;
    bool noLogs = false, logsGiven = false, sqlite = false;
    std::string sqliteFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read it again as an
        // option. It is taken whatever it looks like: "--logs --no-logs" names a folder
        // "--no-logs".
        auto value = [&](std::string* out) {
            if (i + 1 >= argc)
                return false;
            *out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        } else if (arg == "--size") {
            if (!value(&v) || !parseDemoSize(v, &options.size))
                return usageError("--size takes fixture, default or large");
        } else if (arg == "--seed") {
            if (!value(&v) || !parseSeed(v, &options.seed))
                return usageError("--seed takes a whole number from 0 to 4294967295");
        } else if (arg == "--logs") {
            if (!value(&options.logFolder) || options.logFolder.empty())
                return usageError("--logs takes a folder");
            logsGiven = true;
        } else if (arg == "--no-logs") {
            noLogs = true;
        } else if (arg == "--sqlite") {
            // The connection is already filled by an earlier CONNECTION or an earlier --sqlite, so
            // either one is refused here.
            if (!value(&v) || v.empty() || !connection.empty())
                return usageError("--sqlite takes a file, in place of a connection string");
            sqliteFile = std::filesystem::absolute(v).string();
            // Checked on the absolute path, because the names of the folders above the file go
            // into the connection text too.
            if (changesConnectionText(sqliteFile))
                return usageError("--sqlite takes a file whose name holds no ';', '{', '}', '=' or control "
                                  "characters");
            connection = "DRIVER=SQLite3;Database=" + sqliteFile + ";Timeout=10000";
            sqlite = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and is taken as a data source name.
            return usageError("unknown option " + arg);
        } else if (connection.empty()) {
            // Without an equals sign the argument is a bare name: "VXDEMO" becomes "DSN=VXDEMO".
            connection = arg.find('=') == std::string::npos ? "DSN=" + arg : arg;
        } else {
            return usageError(sqlite ? "give either --sqlite or a connection string"
                                     : "more than one connection string");
        }
    }
    if (connection.empty())
        return usageError("no connection string given");
    if (noLogs && logsGiven)
        return usageError("give either --logs or --no-logs");

    // A database file made by this run goes again when the run fails.
    bool newFile = sqlite && !std::filesystem::exists(sqliteFile);
    // newFile has to be settled before this call, as SQLite can create a missing file on opening,
    // and an existing database could then no longer be told from a new one.
    if (!openConnection(connection.c_str())) {
        std::cerr << "vxdemo: cannot connect with \"" << maskedConnectString(connection) << "\":\n" << getDbErrorText() << "\n";
        if (newFile)
            removeDatabaseFile(sqliteFile);
        return 1;
    }
    detectDbmsKind();
    // A server's DATABASE= names no file to put anything beside.
    const std::string file = dbmsKind == SQLite ? databaseFile(connection) : std::string();
    // For /data/demo.db the logs go to /data/logs. An explicit --logs is left as given.
    if (!noLogs && !logsGiven && !file.empty())
        options.logFolder = (std::filesystem::absolute(file).parent_path() / "logs").string();
    if (noLogs)
        options.logFolder.clear();

    auto start = std::chrono::steady_clock::now();
    std::string message;
    DemoSummary summary;
    bool ok = buildDemoDatabase(options, &message, &summary);
    // Comes before the template export, so that the rollback after it cannot take back the built
    // data.
    commitTransaction();
    // Beside the database file, or beside the log folder of a database without one.
    std::string folder = !file.empty() ? std::filesystem::absolute(file).parent_path().string()
             : !options.logFolder.empty() ? std::filesystem::absolute(options.logFolder).parent_path().string()
                                          : std::string();
    // The export needs the connection still open and a finished build. After a failed build, or
    // with no folder known, the line stays empty and nothing about a template is shown.
    const std::string templateLine =
        ok && !folder.empty() ? exportDemoTemplate(folder + "/demo-template.dex") : std::string();
    rollbackTransaction();
    // The connection is closed before a failed run's file is removed, as some platforms refuse to
    // delete an open file.
    disconnectDatabase();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::cerr << "vxdemo: " << message << "\n";
        // A database file that was there before the run is kept.
        if (newFile)
            removeDatabaseFile(sqliteFile);
        return 1;
    }
    std::cout << message << "\n";
    if (options.logFolder.empty())
        std::cout << "No log files written.\n";
    else
        std::cout << summary.files << " log files written to " << options.logFolder << "\n";
    // This line may also tell why no template was written; the run still ends with 0, since the
    // database itself is built.
    if (!templateLine.empty())
        std::cout << templateLine << "\n";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    std::cout << "Done in " << buf << " s.\n";
    return 0;
}
