/*
 * Loads a scheme and keeps its terms in sorted lists. The constructor reads the scheme's own row,
 * then either just the age range or, through loadTerms, the terms. loadTerms takes them from a
 * cache shared by all schemes and hands each to addTerm, which stores it in owned_ and places the
 * same pointer in the lists by level, age and name.
 */
#include "model/igd_sch.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/IGDBase.h"
#include "model/LoadScope.h"
#include "db/SqlText.h"

#include <cmath>

namespace {

std::string upperName(const igdDict* term)
{
    std::string s = term->getName();
    strToUpper(s);
    return s;
}

LoadCache<std::vector<igdDict>> schemeTerms;

} // namespace

igd_sch::igd_sch(int schemeId, bool loadTerms)
{
    std::string sql = "SELECT name, igd_type, created, creator FROM " + qualifyTableName("IGD_SCH") +
                      " WHERE sch_id=" + longToText(schemeId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        name_ = limitText(query.text(1), nameWidth);
        igdType_ = query.integer(2);
        created_ = parseDate(query.text(3));
        creator_ = limitText(query.text(4), creatorWidth);
        schemeId_ = schemeId;
    }
    query.close();
    if (query.fetchFailed()) {
        schemeId_ = 0;
        return;
    }

    levelCount_ = 0;
    youngestAge_ = 0.0f;
    oldestAge_ = 0.0f;
    if (!loadTerms) {
        agesOnly_ = true;
        sql = "SELECT MIN(u_age), MAX(l_age) FROM " + qualifyTableName("IGD_DICT") + " WHERE sch_id=" +
              longToText(schemeId);
        SqlQuery ages(sql);
        if (ages.failed()) {
            ages.reportFailure();
            return;
        }
        if (ages.next()) {
            youngestAge_ = static_cast<float>(ages.number(1));
            oldestAge_ = static_cast<float>(ages.number(2));
        }
    } else if (schemeId_ != 0) {
        this->loadTerms();
    }
}

const igdDictList& igd_sch::levelList(int level) const
{
    static const igdDictList none;
    // The list is static because a reference to it is returned.
    if (level < 1 || level > maxLevels)
        return none;
    return levels_[level - 1];
}

void igd_sch::loadTerms()
{
    if (termsLoaded_)
        return;
    // The extremes start at opposite ends so that the first term replaces them; the constructor's
    // 0 would otherwise stay the youngest age.
    youngestAge_ = 99999.0f;
    oldestAge_ = 0.0f;
    lowestLevel_ = 1000;
    highestLevel_ = -1;

    // The scheme's terms in one query, once a load for all who list them.
    std::vector<igdDict> terms;
    const int schemeId = schemeId_;
    if (schemeTerms.get(schemeId_, terms, [schemeId](std::vector<igdDict>& read) {
            SqlQuery query("SELECT igd_id, " + std::string(igdDict::columns) + " FROM " +
                           qualifyTableName("IGD_DICT") + " WHERE sch_id=" + longToText(schemeId) +
                           " ORDER BY u_age, hier, l_age, igd_id");
            if (query.failed()) {
                query.reportFailure();
                return LookUp::Failed;
            }
            // Column 1 is igd_id, so the term's own columns start at 2.
            while (query.next())
                read.emplace_back(query.integer(1), query, 2);
            // Terms cut short are neither kept nor shown.
            if (query.fetchFailed()) {
                query.close();
                query.reportFailure();
                read.clear();
                return LookUp::Failed;
            }
            // A scheme without terms also counts as found, and so as loaded.
            return LookUp::Found;
        }) == LookUp::Failed)
        return;
    for (igdDict& term : terms)
        addTerm(std::make_unique<igdDict>(std::move(term)));
    // A failed read has returned before this, so a later call tries again.
    termsLoaded_ = true;
    agesOnly_ = false;
}

void igd_sch::addTerm(std::unique_ptr<igdDict> owned)
{
    // The plain pointer is taken before the move empties `owned`; it stays valid when owned_
    // grows, since only the unique_ptrs move.
    igdDict* term = owned.get();
    owned_.push_back(std::move(owned));
    int level = term->getHierarchy();
    // These two count every level: a term of level 9 raises highestLevel_ to 9 but leaves
    // levelCount_ alone.
    if (level < lowestLevel_)
        lowestLevel_ = level;
    if (level > highestLevel_)
        highestLevel_ = level;
    // Schemes have at most 8 levels; a term beyond them has no level list.
    if (level <= maxLevels && level > levelCount_)
        levelCount_ = level;

    if (level <= maxLevels) {
        igdDictList& list = levels_[level - 1];
        auto at = list.begin();
        for (; at != list.end(); ++at) {
            const igdDict* e = *at;
            if (e->getUpperAge() > term->getUpperAge())
                break;
            // Upper ages closer than 0.001 count as equal, and the lower age decides: 10 to 15
            // goes before 10 to 20. A term equal in both goes after.
            if (std::fabs(e->getUpperAge() - term->getUpperAge()) < 0.001f &&
                (e->getHierarchy() < level || e->getLowerAge() > term->getLowerAge()))
                break;
        }
        list.insert(at, term);
    }

    auto byAge = byAge_.begin();
    for (; byAge != byAge_.end(); ++byAge) {
        const igdDict* e = *byAge;
        // All four tests must hold, otherwise the term is appended and the query's order stands.
        // Given equal ages and levels, B followed by A ends as A, B.
        if (e->getUpperAge() >= term->getUpperAge() && e->getHierarchy() >= level &&
            e->getLowerAge() >= term->getLowerAge() && e->getName() > term->getName())
            break;
    }
    byAge_.insert(byAge, term);

    std::string key = upperName(term);
    auto byName = byName_.begin();
    // Strictly greater, so names that differ only in case keep their order of arrival.
    for (; byName != byName_.end(); ++byName)
        if (upperName(*byName) > key)
            break;
    byName_.insert(byName, term);

    if (term->getUpperAge() < youngestAge_)
        youngestAge_ = term->getUpperAge();
    if (term->getLowerAge() > oldestAge_)
        oldestAge_ = term->getLowerAge();
}
