#pragma once
// The demo database builder: creates the vxchart schema in the connected
// database and fills it with a small basin of realistic wells, generated
// deterministically from a seed. Used by the vxdemo program and by the tests
// (the "fixture" size).
#include <string>

enum class DemoSize {
    Fixture,   // three short wells, coarse sampling: the database tests' fixture
    Default,   // five wells, cuttings every 10 m, logs every 0.5 m
    Large,     // 32 wells, 1,500 samples and 60,000 occurrences per well
};

// "fixture", "default", "large"; false for any other text.
bool parseDemoSize(const std::string& text, DemoSize* size);
const char* demoSizeName(DemoSize size);

struct DemoOptions {
    DemoSize size = DemoSize::Default;
    unsigned long seed = 1;
    // Folder for the LAS and delimited text log files; empty: none written.
    std::string logFolder;
};

struct DemoSummary {
    int wells = 0;
    int taxa = 0;
    long samples = 0;
    long occurrences = 0;
    long logValues = 0;
    int files = 0;
};

// Builds the demo into the database of the open connection (the program's
// connection, see db/Database.h). The database must not hold any vxchart
// table yet; tables of other names do not matter. On failure the tables
// created and the files written are removed again, and the message says why.
bool buildDemoDatabase(const DemoOptions& options, std::string* message, DemoSummary* summary = nullptr);
