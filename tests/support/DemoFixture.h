#pragma once
// The demo builder's small data set (size "fixture"; a test may ask for
// another) in a fresh test database of either kind, with its LAS and
// delimited log files in the database's folder. Suites share one fixture per
// database kind: shared() builds it on first use and makes it the program's
// connection; releaseShared() (from TearDownTestSuite) drops it. Tests must
// not change its data.
#include "tests/support/TestDatabase.h"
#include "tools/DemoBuilder.h"

#include <memory>
#include <string>

// The demo's stored charts: "Demo correlation" (the columns that correlate),
// "Demo range chart", "Demo striplog" and "Demo wells in full" (every kind
// of column of every well).
constexpr int demoCorrelationChart = 1;
constexpr int demoRangeChart = 2;
constexpr int demoFullChart = 4;

class DemoFixture {
public:
    // Builds the fixture into a fresh database; a failed build fails the test.
    explicit DemoFixture(DbKind kind, unsigned long seed = 1, DemoSize size = DemoSize::Fixture);
    ~DemoFixture();
    DemoFixture(const DemoFixture&) = delete;
    DemoFixture& operator=(const DemoFixture&) = delete;

    bool built() const { return built_; }
    TestDatabase& database() { return *db_; }
    const DemoSummary& summary() const { return summary_; }
    const std::string& logFolder() const { return logFolder_; }
    // Makes this database the program's connection again (after another test
    // database was used).
    void use();

    static DemoFixture& shared(DbKind kind);
    static void releaseShared();

private:
    std::unique_ptr<TestDatabase> db_;
    DemoSummary summary_;
    std::string logFolder_;
    bool built_ = false;
};
