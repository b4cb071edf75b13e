/*
 * Loads a well's depth pairs into two parallel arrays of fixed size and converts depths either way
 * by linear interpolation. load also records whether each column never falls, which decides how
 * convert searches it. Both directions share convert with the arrays swapped, so a pair must keep
 * the same index in both.
 */
#include "model/TVDepth.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/DepthText.h"
#include "db/SqlText.h"
#include "model/TableSearch.h"

namespace {


bool neverFalls(const std::vector<float>& v, int n)
{
    // Equal neighbours pass, and fewer than two values count as ascending. The negated test makes
    // a NaN count as a fall, which sends the search to the plain walk.
    for (int i = 1; i < n; ++i)
        if (!(v[i] >= v[i - 1]))
            return false;
    return true;
}

} // namespace

TVDepth::TVDepth(int capacity)
    : md_(static_cast<std::size_t>(capacity > 0 ? capacity : 0), emptySlot),
      tvd_(static_cast<std::size_t>(capacity > 0 ? capacity : 0), emptySlot)
{
}

bool TVDepth::load(int wellId)
{
    // Well id 0 reads nothing and keeps the pairs already held.
    if (wellId == 0)
        return true;
    if (unsaved_) {
        reportDbError("Attempt to load tvd data over unsaved data");
        return true;
    }
    std::string sql = "SELECT ddepth, tvdepth FROM " + qualifyTableName("WELLTVD") +
                      " WHERE well_id=" + longToText(wellId) + " ORDER BY ddepth ";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    std::fill(md_.begin(), md_.end(), emptySlot);
    std::fill(tvd_.begin(), tvd_.end(), emptySlot);
    count_ = 0;
    bool full = false;
    while (query.next()) {
        // The flag is set only when a further row arrives, so a table that fits exactly gives no
        // warning. Rows come by ascending depth, so the deepest ones are dropped.
        if (count_ >= capacity()) {
            full = true;
            break;
        }
        md_[static_cast<std::size_t>(count_)] = static_cast<float>(query.number(1));
        tvd_[static_cast<std::size_t>(count_)] = static_cast<float>(query.number(2));
        ++count_;
    }
    query.close();
    // A table cut short would place depths wrongly: it is not kept.
    if (query.fetchFailed()) {
        query.reportFailure();
        std::fill(md_.begin(), md_.end(), emptySlot);
        std::fill(tvd_.begin(), tvd_.end(), emptySlot);
        count_ = 0;
        return false;
    }
    // Only the filled slots are tested: the -9999 in the empty ones would look like a fall.
    mdAscending_ = neverFalls(md_, count_);
    tvdAscending_ = neverFalls(tvd_, count_);
    if (full)
        reportDbError("Warning: not all TVD values read. Re-read deviation survey into database using a depth filter "
                      "to reduce number of values");
    return true;
}

void TVDepth::getPair(int index, float* md, float* tvd, char unit) const
{
    float m = 0, t = 0;
    if (index >= 0 && index < count_) {
        m = md_[static_cast<std::size_t>(index)];
        t = tvd_[static_cast<std::size_t>(index)];
    }
    if (unit == 'F') {
        m = static_cast<float>(m * feetPerMetre);
        t = static_cast<float>(t * feetPerMetre);
    }
    if (md)
        *md = m;
    if (tvd)
        *tvd = t;
}

float TVDepth::convert(const std::vector<float>& keys, const std::vector<float>& values, bool ascending, float x) const
{
    if (count_ < 2)
        return x;
    auto key = [&](std::size_t i) { return keys[i]; };
    Bracket b = bracketKeys(static_cast<std::size_t>(count_), key, x, ascending);
    // The two meet when x equals a key after the first or lies beyond the last one, and the stored
    // value is then the answer.
    if (b.lo == b.hi)
        return values[b.lo];
    // Above the first pair the line runs from the surface (0, 0); a table that
    // starts at the surface itself is extended along its first interval.
    if (b.lo == 0 && x < keys[0] && keys[0] != 0.0f)
        return static_cast<float>(static_cast<double>(x) * values[0] / keys[0]);
    // With pairs (1000, 990) and (2000, 1900), x = 1500 gives 990 + 500 * 910 / 1000 = 1445, while
    // x = 500 took the proportional branch above and gave 495.
    return static_cast<float>(interpolateLinear(x, keys[b.lo], values[b.lo], keys[b.hi], values[b.hi]));
}

float TVDepth::mdToTvd(float x) const { return convert(md_, tvd_, mdAscending_, x); }

// The rows are sorted by measured depth only, so true vertical depth can fall along the table and
// needs a flag of its own.
float TVDepth::tvdToMd(float x) const { return convert(tvd_, md_, tvdAscending_, x); }
