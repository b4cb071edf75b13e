#pragma once
// One load of a chart: its statements read in one read transaction that ends
// with the load, and the dictionary look-ups that every zone and panel repeats
// (IGD terms, lithology descriptions) go to the database once per id. Scopes
// nest; the look-ups are forgotten when the outermost ends, so that the next
// load sees what others changed meanwhile.
#include "db/Database.h"
#include "db/SqlQuery.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class LoadScope {
public:
    // A load that is refused whole when any of its reads fails (a chart's
    // open): its first failure is the one said.
    enum Refusal { Partial, WholeOrNothing };
    explicit LoadScope(Refusal refusal = Partial);
    ~LoadScope();
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

    // A statement or a fetch failed since the scope began: what was read is
    // not all there is.
    bool failed() const { return failureCount() != failuresBefore_; }

private:
    ReadTransaction reads_;
    long failuresBefore_;
    std::optional<OneFailureMessage> oneMessage_;
};

// An IGD_DICT row.
struct IgdTerm {
    std::string name;
    std::string abbreviation;
    int red = 0, green = 0, blue = 0;
    int hier = 0;
    int sch_id = 0;
    double u_age = 0, l_age = 0;
};

// The term's row; false when there is none or the query failed, which is
// reported with its SQL text when asked.
bool lookUpIgdTerm(int termId, IgdTerm& term, bool reportFailure = false);

// During a load: reads the terms in one query, for lookUpIgdTerm to answer
// from; outside a load it does nothing.
void prefetchIgdTerms(const std::vector<int>& termIds);

// The number of the load under way (scopes nested in it share it); 0 when
// none is: what a load reads for later in the same load is kept with it.
long currentLoad();

enum class LookUp { Found, Missing, Failed };

// Rows by id that a load reads once for all who ask during it: kept while a
// load is under way, forgotten when its outermost scope ends; outside a load
// nothing is kept.
class LoadCacheBase {
public:
    LoadCacheBase(const LoadCacheBase&) = delete;
    LoadCacheBase& operator=(const LoadCacheBase&) = delete;

protected:
    LoadCacheBase();
    ~LoadCacheBase();

private:
    friend class LoadScope;
    virtual void forget() = 0;
};

template <typename Row>
class LoadCache : public LoadCacheBase {
public:
    // What the load holds of the id (an empty optional when it has no row);
    // null when it holds nothing.
    const std::optional<Row>* find(int id) const
    {
        auto it = rows_.find(id);
        return it != rows_.end() ? &it->second : nullptr;
    }
    // Keeps a row (or that there is none) during a load.
    void keep(int id, std::optional<Row> row)
    {
        if (currentLoad() != 0)
            rows_.emplace(id, std::move(row));
    }
    // The id's row from what the load read, else read(row), which reports
    // its own failure; a failure is not kept.
    template <typename Read>
    LookUp get(int id, Row& row, Read read)
    {
        if (const std::optional<Row>* held = find(id)) {
            if (!*held)
                return LookUp::Missing;
            row = **held;
            return LookUp::Found;
        }
        const LookUp result = read(row);
        if (result != LookUp::Failed)
            keep(id, result == LookUp::Found ? std::optional<Row>(row) : std::nullopt);
        return result;
    }

    // get() of a one-row query: the text that sql() makes is run only when
    // the load does not hold the id; a failed query is handed to report, a
    // row to read(query, row).
    template <typename Sql, typename Report, typename Read>
    LookUp getRow(int id, Row& row, Sql sql, Report report, Read read)
    {
        return get(id, row, [&](Row& into) {
            SqlQuery query(sql());
            if (query.failed()) {
                report(query);
                return LookUp::Failed;
            }
            if (!query.next()) {
                if (!query.fetchFailed())
                    return LookUp::Missing;
                query.close();
                report(query);
                return LookUp::Failed;
            }
            read(query, into);
            return LookUp::Found;
        });
    }

private:
    void forget() override { rows_.clear(); }
    std::unordered_map<int, std::optional<Row>> rows_;
};

// What a load reads once for all who ask during it, kept as one value: a
// fresh one at each load, forgotten when its outermost scope ends.
template <typename State>
class LoadKept : public LoadCacheBase {
public:
    // The load's value; null outside a load, where nothing is kept.
    State* get() { return currentLoad() != 0 ? &state_ : nullptr; }

private:
    void forget() override { state_ = State{}; }
    State state_{};
};

// A LITHDESC row.
struct LithDescription {
    std::string description;
    std::string abbreviation;
};

// The lithology's row; a failed query is reported with its SQL text.
LookUp lookUpLithDescription(int lithId, LithDescription& row);
