/*
 * Builds the demo data set in a test database and keeps one fixture per database kind for suites
 * to share. The fixtures take turns with the program's one connection: connectedFixture tells
 * which had it last, and use() reconnects only when that is another or the connection is closed.
 */
#include "tests/support/DemoFixture.h"

#include "db/Database.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<DbKind, std::unique_ptr<DemoFixture>>& sharedFixtures()
{
    static std::map<DbKind, std::unique_ptr<DemoFixture>> fixtures;
    return fixtures;
}

const DemoFixture* connectedFixture = nullptr;

} // namespace

DemoFixture::DemoFixture(DbKind kind, unsigned long seed, DemoSize size)
{
    if (isConnected())
        disconnectDatabase();
    db_ = std::make_unique<TestDatabase>(kind);
    connectedFixture = this;
    logFolder_ = db_->folder() + "/logs";
    DemoOptions options;
    options.size = size;
    options.seed = seed;
    options.logFolder = logFolder_;
    std::string message;
    built_ = buildDemoDatabase(options, &message, &summary_);
    if (!built_)
        ADD_FAILURE() << "The demo fixture could not be built on " << TestDatabase::kindName(kind) << ":\n"
                      << message;
}

DemoFixture::~DemoFixture()
{
    // Another fixture may have taken the connection since, and its claim must stay.
    if (connectedFixture == this)
        connectedFixture = nullptr;
}

void DemoFixture::use()
{
    if (connectedFixture == this && isConnected())
        return;
    if (isConnected())
        disconnectDatabase();
    db_->connect();
    connectedFixture = this;
}

DemoFixture& DemoFixture::shared(DbKind kind)
{
    auto& fixtures = sharedFixtures();
    auto it = fixtures.find(kind);
    // A fixture whose build failed is kept as well and not built again; built() tells.
    if (it == fixtures.end())
        it = fixtures.emplace(kind, std::make_unique<DemoFixture>(kind)).first;
    it->second->use();
    return *it->second;
}

void DemoFixture::releaseShared()
{
    sharedFixtures().clear();
}
