#include "model/AbundanceScheme.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/ChartCaches.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

// The schemes of the two conversions, reloaded when another id is asked for.
struct WorkingScheme {
    std::unique_ptr<Abns> scheme;
    int lastId = 0;
    bool readFailed = false;

    Abns& forId(int id);
};

// What is kept of the schemes, for the open chart: a chart opened anew reads
// them again.
struct Schemes {
    std::map<int, std::unique_ptr<Abns>> cache;
    WorkingScheme countToCode;
    WorkingScheme codeToCount;
    std::set<int> reportedMissing;
};
ChartKept<Schemes> schemes;

auto& schemeCache = schemes->cache;
auto& countToCode = schemes->countToCode;
auto& codeToCount = schemes->codeToCount;
auto& reportedMissing = schemes->reportedMissing;

Abns& WorkingScheme::forId(int id)
{
    if (!scheme || lastId != id) {
        // A scheme that a chart's open read is not read again by its paint.
        if (auto held = schemeCache.find(id); held != schemeCache.end()) {
            scheme = std::make_unique<Abns>(*held->second);
            readFailed = false;
            lastId = id;
            return *scheme;
        }
        scheme = std::make_unique<Abns>();
        // A scheme that could not be read whole is read again when next asked for.
        readFailed = !scheme->loadById(id);
        lastId = readFailed ? 0 : id;
    }
    return *scheme;
}

std::string cut(std::string text, std::size_t width)
{
    if (text.size() > width)
        text.resize(width);
    return text;
}

} // namespace

bool Abns::loadById(int schemeId)
{
    std::string sql = "SELECT name FROM " + qualifyTableName("ABNSCHME") + " WHERE scheme_id=" + intToText(schemeId);
    SqlQuery query(sql);
    name_.clear();
    scheme_id = 0;
    levels_.clear();
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return false;
    }
    if (query.next()) {
        name_ = cut(query.text(1), nameWidth);
        scheme_id = schemeId;
    }
    query.close();
    if (query.fetchFailed())
        return false;
    return loadLevels();
}

bool Abns::loadLevels()
{
    levels_.clear();
    if (scheme_id == 0)
        return true;
    std::string sql = "SELECT entry_name, abr, min, output_val FROM " + qualifyTableName("ABNSCHMBR") +
                      " WHERE scheme_id=" + intToText(scheme_id) + " ORDER BY entry_no";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return false;
    }
    while (query.next()) {
        if (static_cast<int>(levels_.size()) >= maxLevels) {
            std::fputs("\nMaximum number of abundance levels reached ", stderr);
            continue;
        }
        Level level;
        level.entryName = query.text(1);
        trimLeft(level.entryName);
        level.entryName = cut(level.entryName, entryNameWidth);
        level.abbreviation = query.text(2);
        trimLeft(level.abbreviation);
        level.abbreviation = cut(level.abbreviation, abbreviationWidth);
        level.minimum = static_cast<short>(query.integer(3));
        level.outputValue = query.integer(4);
        levels_.push_back(std::move(level));
    }
    // Levels cut short would turn counts into the wrong codes: none are kept.
    if (query.fetchFailed()) {
        levels_.clear();
        return false;
    }
    return true;
}

std::string Abns::getAbbreviation(int index) const
{
    if (index < 0 || index >= getLevelCount())
        return "Undefined";
    return levels_[index].abbreviation;
}

std::string Abns::getEntryName(int index) const
{
    if (index < 0 || index >= getLevelCount())
        return "Undefined";
    return levels_[index].entryName;
}

int Abns::getMinimum(int index) const
{
    if (index < 0 || index >= getLevelCount())
        return 0;
    return levels_[index].minimum;
}

std::string Abns::abbreviationForCount(int count) const
{
    int i = getLevelCount() - 1;
    while (i >= 0) {
        // The first level is taken even when its minimum is above the count.
        while (i > 0 && levels_[i].minimum > count)
            --i;
        if (levels_[i].abbreviation.empty() || levels_[i].abbreviation[0] != '+')
            return levels_[i].abbreviation;
        --i;
    }
    return {};
}

int Abns::countForAbbreviation(const std::string& abbreviation) const
{
    if (abbreviation == "+" || levels_.empty())
        return 0;
    int i = getLevelCount() - 1;
    while (i > 0 && levels_[i].abbreviation != abbreviation)
        --i;
    return levels_[i].outputValue != 0 ? levels_[i].outputValue : levels_[i].minimum;
}

int Abns::levelOfAbbreviation(const std::string& abbreviation) const
{
    for (int i = getLevelCount() - 1; i >= 0; --i)
        if (levels_[i].abbreviation == abbreviation)
            return i + 1;
    return 1;
}

int Abns::levelForCount(float count) const
{
    for (int i = getLevelCount() - 1; i >= 0; --i)
        if (static_cast<float>(levels_[i].minimum) <= count)
            return i + 1;
    return 1;
}

Abns* findAbundanceScheme(int schemeId)
{
    auto found = schemeCache.find(schemeId);
    if (found != schemeCache.end())
        return found->second.get();
    auto scheme = std::make_unique<Abns>();
    // A failed read is not kept: the next request reads the scheme again.
    if (!scheme->loadById(schemeId))
        return nullptr;
    Abns* result = scheme.get();
    schemeCache.emplace(schemeId, std::move(scheme));
    return result;
}

std::string abbreviationForCountInScheme(int count, int schemeId)
{
    return countToCode.forId(schemeId).abbreviationForCount(count);
}

int countForAbbreviationInScheme(const std::string& abbreviation, int schemeId)
{
    Abns& scheme = codeToCount.forId(schemeId);
    // A failed read has said so already.
    if (codeToCount.readFailed)
        return 0;
    if (scheme.scheme_id == 0) {
        // A code without a scheme says nothing about a count; the load goes on.
        if (reportedMissing.insert(schemeId).second)
            reportDbError("Cannot get abundance scheme for ID: " + std::to_string(schemeId));
        return 0;
    }
    return scheme.countForAbbreviation(abbreviation);
}

void releaseAbundanceSchemes()
{
    *schemes = Schemes{};
}
