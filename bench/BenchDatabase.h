#pragma once
// The demo database of a benchmark: the SQLite file that an environment
// variable names, or a file of the temporary folder, built with the demo
// builder in the size asked for when it is missing, and opened as the
// program's connection.
#include "db/Database.h"
#include "tools/DemoBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Empty when the database is open, else why not.
inline std::string openBenchDatabase(const char* variable, const char* fileName, DemoSize size)
{
#ifdef VX_ODBC_DIR
    setenv("ODBCSYSINI", VX_ODBC_DIR, 0);
#endif
    const char* env = std::getenv(variable);
    const std::string file = env && *env ? env : (std::filesystem::temp_directory_path() / fileName).string();
    const bool exists = std::filesystem::exists(file);
    if (!openConnection(("DRIVER=SQLite3;Database=" + file + ";Timeout=10000").c_str()) || !detectDbmsKind())
        return "cannot open " + file + " (is ODBCSYSINI set?)";
    if (!exists) {
        std::fprintf(stderr, "Building the %s demo database %s ...\n", demoSizeName(size), file.c_str());
        DemoOptions options;
        options.size = size;
        std::string message;
        if (!buildDemoDatabase(options, &message))
            return "the demo database could not be built: " + message;
    }
    return std::string();
}

// The id of the stored chart of that name; 0 when there is none.
inline int storedChartId(const std::string& name)
{
    int id = 0;
    int slot = executeSql("SELECT chart_id FROM " + qualifyTableName("VXCHARTS") + " WHERE name=" + quoteText(name));
    if (slot && fetchRow(slot) == 0)
        id = getColumnInt(slot, 1);
    closeStatement(slot);
    return id;
}
