/*
 * Answers look-ups of dictionary terms and lithology descriptions from caches that live as long as
 * a load. Scopes may nest: the outermost one starts a new load number, and when the last one ends
 * every registered cache forgets its rows. Single look-ups go through getRow, while
 * prefetchIgdTerms fills the term cache beforehand with few statements. The counters and the cache
 * registry are shared by all scopes.
 */
#include "model/LoadScope.h"

#include "db/SqlQuery.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

int scopes = 0;
long loads = 0;

std::vector<LoadCacheBase*>& loadCaches()
{
    // Created on first use, so a global cache in another source file can register whatever the
    // order of initialization, and the registry outlives the global caches.
    static std::vector<LoadCacheBase*> caches;
    return caches;
}

LoadCache<IgdTerm> igdTerms;
LoadCache<LithDescription> lithDescriptions;

const char* const termColumns = "name, abr, red, green, blue, hier, sch_id, u_age, l_age";

// The columns of termColumns from the first one on.
IgdTerm readTermFrom(const SqlQuery& query, int first)
{
    // The order must match termColumns. lookUpIgdTerm reads from column 1, the prefetch from
    // column 2 because igd_id comes first there.
    return {query.text(first),        query.text(first + 1),    query.integer(first + 2),
            query.integer(first + 3), query.integer(first + 4), query.integer(first + 5),
            query.integer(first + 6), query.number(first + 7),  query.number(first + 8)};
}

IgdTerm readTerm(const SqlQuery& query) { return readTermFrom(query, 1); }

LithDescription readDescription(const SqlQuery& query) { return {query.text(1), query.text(2)}; }

} // namespace

LoadCacheBase::LoadCacheBase() { loadCaches().push_back(this); }

LoadCacheBase::~LoadCacheBase()
{
    auto& caches = loadCaches();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

LoadScope::LoadScope(Refusal refusal) : failuresBefore_(failureCount())
{
    // Only the outermost scope counts up, so nested scopes share its number. The first load is 1,
    // which leaves 0 to mean that no scope is open.
    if (scopes++ == 0)
        ++loads;
    if (refusal == WholeOrNothing)
        oneMessage_.emplace();
}

long currentLoad() { return scopes > 0 ? loads : 0; }

LoadScope::~LoadScope()
{
    if (--scopes == 0)
        for (LoadCacheBase* cache : loadCaches())
            cache->forget();
}

bool lookUpIgdTerm(int termId, IgdTerm& term, bool reportFailure)
{
    // Most look-ups of a load are answered from what it read: the text is made only when it runs.
    auto sql = [termId] {
        return std::string("SELECT ") + termColumns + " FROM " + qualifyTableName("IGD_DICT") +
               " WHERE igd_id=" + longToText(termId);
    };
    return igdTerms.getRow(
               termId, term, sql,
               [&](const SqlQuery&) {
                   if (reportFailure)
                       reportSqlFailure(sql());
               },
               [](const SqlQuery& query, IgdTerm& row) { row = readTerm(query); }) == LookUp::Found;
}

void prefetchIgdTerms(const std::vector<int>& termIds)
{
    // Kept rows are dropped by the end of a scope, so nothing is fetched ahead without one.
    if (scopes == 0)
        return;
    const std::string head = std::string("SELECT igd_id, ") + termColumns + " FROM " + qualifyTableName("IGD_DICT") +
                             " WHERE igd_id IN (";
    std::vector<int> wanted;
    // Ids already in the cache and repeats are passed over: 7, 7, 9 with 9 cached leaves only 7.
    for (int id : termIds)
        if (!igdTerms.find(id) && std::find(wanted.begin(), wanted.end(), id) == wanted.end())
            wanted.push_back(id);
    // As many ids a statement as its length allows; the ids of a statement
    // that fails are looked up alone.
    std::size_t next = 0;
    while (next < wanted.size()) {
        std::string list;
        std::size_t end = next;
        while (end < wanted.size()) {
            const std::string id = longToText(wanted[end]);
            // The two ones stand for the comma and the closing bracket. With a head of 120, a list
            // of 5 and an id of 3 characters the statement would be 130 long. The first id is
            // taken unchecked, so each round moves on.
            if (end > next && head.size() + list.size() + 1 + id.size() + 1 > maxSqlLength)
                break;
            list += (list.empty() ? "" : ",") + id;
            ++end;
        }
        const std::string sql = head + list + ")";
        // Reached only when a single id already makes the statement too long.
        if (sql.size() > maxSqlLength)
            return;
        SqlQuery query(sql);
        if (query.failed())
            return;
        std::unordered_map<int, IgdTerm> read;
        while (query.next()) {
            const int id = query.integer(1);
            read.emplace(id, readTermFrom(query, 2));
        }
        // Ids a failed read did not reach are not known to be missing.
        if (query.fetchFailed())
            return;
        query.close();
        for (std::size_t n = next; n < end; ++n) {
            auto it = read.find(wanted[n]);
            // An id without a row is kept as nullopt, which records it as missing; hence the
            // return above when the fetch broke off.
            igdTerms.keep(wanted[n], it != read.end() ? std::optional<IgdTerm>(it->second) : std::nullopt);
        }
        next = end;
    }
}

LookUp lookUpLithDescription(int lithId, LithDescription& description)
{
    auto sql = [lithId] {
        return "SELECT descr, abr FROM " + qualifyTableName("LITHDESC") + " WHERE lith_id=" + longToText(lithId);
    };
    return lithDescriptions.getRow(
        lithId, description, sql, [&](const SqlQuery&) { reportSqlFailure(sql()); },
        [](const SqlQuery& query, LithDescription& row) { row = readDescription(query); });
}
