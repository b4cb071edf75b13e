// The depth mappings answer by search what a walk down the pairs answers, on
// the demo wells (a deviated well, an elevation well, a vertical well with
// two-way times) in every mode, each mapping built down the well.
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/TableSearch.h"
#include "model/Well.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace {

// The demo's fixture-size data, built by the vxdemo program of this build tree
// into a fresh database (the data model and the builder are not linked into
// one program: both define record types of the same names).
class DemoData {
public:
    explicit DemoData(DbKind kind) : db_(std::make_unique<TestDatabase>(kind))
    {
        namespace fs = std::filesystem;
        fs::path vxdemo = fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "tools" / "vxdemo";
        if (!fs::exists(vxdemo)) {
            why_ = vxdemo.string() + " is not built";
            return;
        }
        disconnectDatabase();
        std::string log = db_->folder() + "/vxdemo.log";
        std::string command = "'" + vxdemo.string() + "' --size fixture --no-logs '" + db_->connectString() + "' > '" +
                              log + "' 2>&1";
        built_ = std::system(command.c_str()) == 0;
        if (!built_)
            why_ = command + " failed (see " + log + ")";
        db_->connect();
    }
    bool built() const { return built_; }
    const std::string& why() const { return why_; }

    static DemoData& shared(DbKind kind)
    {
        auto& all = instances();
        auto it = all.find(kind);
        if (it == all.end())
            it = all.emplace(kind, std::make_unique<DemoData>(kind)).first;
        else {
            disconnectDatabase();
            it->second->db_->connect();
        }
        return *it->second;
    }
    static void release() { instances().clear(); }

private:
    static std::map<DbKind, std::unique_ptr<DemoData>>& instances()
    {
        static std::map<DbKind, std::unique_ptr<DemoData>> all;
        return all;
    }

    std::unique_ptr<TestDatabase> db_;
    bool built_ = false;
    std::string why_;
};

// The mapping as a walk down its pairs in list order: a pair within 0.01 m
// (of the type asked) gives its value; between two pairs the line joins the
// value below the upper one to the value above the lower one; above a first
// pair below the datum the line runs from the origin; beyond the ends the
// interval next to the end pair goes on from that pair's outer value.
float walkedScaleDepth(const Well& w, float depth, char unit, const std::string& type, int useTo)
{
    const DepthPairList& m = w.scaleMapping;
    if (w.scaleMode < 1 || m.empty())
        return depth;
    auto inUnit = [unit](double v) { return static_cast<float>(unit == 'F' ? v / 0.3048 : v); };
    double d = unit == 'F' ? depth * 0.3048 : depth;
    const bool fromOrigin = m[0].from > 0;
    if (fromOrigin && std::fabs(d) < 0.0001)
        return 0;
    bool typeTest = !type.empty() && (w.scaleMode == 2 || w.scaleMode == 3);
    const depthPair* above = nullptr;
    const depthPair* below = nullptr;
    for (const depthPair& p : m) {
        if (std::fabs(p.from - d) < 0.01 && (!typeTest || p.label == type))
            return inUnit(useTo ? p.to : p.to2);
        if (p.from > d) {
            below = &p;
            break;
        }
        above = &p;
    }
    if (above && below) {
        // In double throughout: a difference of two single-precision values
        // taken in single precision is rounded once more.
        const double v0 = above->to2, v1 = below->to, k0 = above->from, k1 = below->from;
        return inUnit(v0 + (d - k0) * (v1 - v0) / (k1 - k0));
    }
    if (below && fromOrigin)
        return inUnit(below->to * d / below->from);
    const std::size_t n = m.size();
    const depthPair& end = below ? m[0] : m[n - 1];
    double slope = !below && fromOrigin ? end.to / end.from : 1.0;
    for (std::size_t k = 1; k < n; ++k) {
        const depthPair& next = below ? m[k] : m[n - 1 - k];
        if (next.from != end.from) {
            slope = below ? (next.to - end.to2) / (next.from - end.from) : (end.to - next.to2) / (end.from - next.from);
            break;
        }
    }
    return inUnit((below ? end.to : end.to2) + slope * (d - end.from));
}

// Depths at, near and between the pairs, beyond both ends, and at random.
std::vector<float> probeDepths(const DepthPairList& m, std::mt19937& random)
{
    std::vector<float> depths = {0.0f, 0.00005f, -25.0f};
    float lowest = 0, highest = 0;
    for (const depthPair& p : m) {
        for (float offset : {0.0f, 0.005f, -0.005f, 0.0099f, 0.02f, -0.5f})
            depths.push_back(p.from + offset);
        lowest = std::min(lowest, p.from);
        highest = std::max(highest, p.from);
    }
    std::uniform_real_distribution<float> any(lowest - 200, highest + 200);
    for (int i = 0; i < 300; ++i)
        depths.push_back(any(random));
    return depths;
}

} // namespace

class DepthSearchTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        sampleTops = false;
        wellsMasterExists = false;
        DemoData& demo = DemoData::shared(GetParam());
        ASSERT_TRUE(demo.built()) << demo.why();
        messages_ = std::make_unique<ScriptedMessages>();
        int slot = executeSql("SELECT well_id FROM WELL_IDENT ORDER BY well_id");
        while (slot && fetchRow(slot) == 0)
            wells_.push_back(getColumnInt(slot, 1));
        closeStatement(slot);
        ASSERT_FALSE(wells_.empty());
    }
    void TearDown() override
    {
        rollbackTransaction();
        messages_.reset();
    }
    static void TearDownTestSuite() { DemoData::release(); }

    std::unique_ptr<ScriptedMessages> messages_;
    std::vector<int> wells_;
};

TEST_P(DepthSearchTest, EveryModeOfEveryDemoWellAnswersAsAWalk)
{
    std::mt19937 random(7);
    struct Mode {
        int mode, interp, core, other;
    } modes[] = {{1, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 1, 1}, {3, 0, 0, 0}, {3, 1, 1, 0}};
    const std::string types[] = {"", "CU", "SC", "CO", "LOG"};
    int deviated = 0, outOfOrder = 0;
    for (int id : wells_) {
        for (const Mode& m : modes) {
            Well w(id);
            w.loadSamples(0);
            if (m.core || m.other)
                w.applyCoreShifts(m.core, m.other);
            w.setScaleMode({m.mode, "", m.core, m.other, m.interp});
            if (m.mode == 1 && !w.scaleMapping.empty() &&
                w.scaleMapping[w.scaleMapping.size() - 1].to < w.scaleMapping[w.scaleMapping.size() - 1].from - 10)
                ++deviated;
            if (!w.scaleMapping.ascendingFrom())
                ++outOfOrder;
            if (m.mode != 1) {
                EXPECT_FALSE(w.scaleMapping.empty()) << "well " << id << " mode " << m.mode;
            }
            int mismatches = 0;
            for (float depth : probeDepths(w.scaleMapping, random))
                for (const std::string& type : types)
                    for (char unit : {'M', 'F'})
                        for (int useTo : {0, 1}) {
                            float probe = unit == 'F' ? static_cast<float>(depth / 0.3048) : depth;
                            float found = w.scaleDepth(m.mode, probe, unit, type, useTo);
                            float walked = walkedScaleDepth(w, probe, unit, type, useTo);
                            if (found != walked && ++mismatches <= 5)
                                ADD_FAILURE() << "well " << id << " mode " << m.mode << " interp " << m.interp
                                              << ": " << probe << unit << " '" << type << "' useTo " << useTo
                                              << " gives " << found << ", the walk " << walked;
                        }
        }
    }
    EXPECT_GE(deviated, 1) << "the demo fixture has a deviated well";
    EXPECT_EQ(outOfOrder, 0) << "every mapping is built down the well";
    EXPECT_TRUE(messages_->texts().empty());
}

TEST(DepthSearch, BinaryAndWalkingNeighbourSearchesAgree)
{
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> size(1, 12);
        std::vector<float> keys(static_cast<std::size_t>(size(random)));
        std::uniform_int_distribution<int> step(0, 2);   // repeated keys too
        float k = 0;
        for (float& key : keys)
            key = k += static_cast<float>(step(random)) * 5.0f;
        auto key = [&](std::size_t i) { return keys[i]; };
        for (double x = -5; x <= k + 5; x += 2.5)
            for (std::size_t start = 0; start < keys.size(); ++start) {
                Bracket fast = bracketKeys(keys.size(), key, x, true, start);
                Bracket walked = bracketKeys(keys.size(), key, x, false, start);
                EXPECT_EQ(fast.lo, walked.lo) << x;
                EXPECT_EQ(fast.hi, walked.hi) << x;
            }
    }
}

VX_DB_SUITE(DepthSearchTest);
