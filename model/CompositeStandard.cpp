/*
 * Reads one composite standard and then its events, each tied to its dictionary entry. The
 * constructor fills the standard's own values first, because they settle the direction of the
 * scale and loadEvents sorts by it. A failed statement or fetch sets readFailed_ and ends the
 * reading there; nothing here clears the flag again.
 */
#include "model/CompositeStandard.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/SqlText.h"
#include "model/EventDictionary.h"

compStdEvt::compStdEvt(int id, char eventKind, float value, EVdictList& dictionary)
    : ev_id(id), kind(eventKind), csu(value), dict(dictionary.findOrLoad(id))
{
}

// A kind other than 'F' or 'L' has no prefix and gives the name alone, without a leading blank. A
// prefix that already ends in a blank gets no second one.
void compStdEvt::formatName(std::string& out) const
{
    const std::string& prefix = kind == 'F' ? standardTopPrefix : kind == 'L' ? standardBasePrefix : std::string();
    out = prefix;
    if (!out.empty() && out.back() != ' ')
        out += ' ';
    out += dict ? dict->name : std::string();
}

compStd::compStd(int id, EVdictList& dictionary)
{
    std::string sql = "SELECT name, creator, created, minage, maxage, topcsu, basecsu, units FROM " +
                      qualifyTableName("CMPSTD") + " WHERE std_id=" + longToText(id);
    SqlQuery query(sql);
    if (query.failed()) {
        readFailed_ = true;
        query.reportFailure();
        return;
    }
    if (query.next()) {
        std_id = id;
        name = query.text(1);
        creator = query.text(2);
        created = parseDate(query.text(3));
        minage = static_cast<float>(query.number(4));
        maxage = static_cast<float>(query.number(5));
        topcsu = static_cast<float>(query.number(6));
        basecsu = static_cast<float>(query.number(7));
        std::string u = query.text(8);
        if (!u.empty())
            units = u;
    }
    query.close();
    // next() answers false both at the end of the rows and on a failed fetch; fetchFailed tells
    // the two apart.
    if (query.fetchFailed()) {
        readFailed_ = true;
        query.reportFailure();
        return;
    }
    topcsu = minage;
    basecsu = maxage;
    // Ends of 100 and 0 give 1, and the events are then read from the highest csu down. It must be
    // set before loadEvents.
    descending = topcsu > basecsu ? 1 : 0;
    loadEvents(dictionary);
}

void compStd::loadEvents(EVdictList& dictionary)
{
    events.clear();
    std::string sql = "SELECT ev_id, ev_type, csu FROM " + qualifyTableName("CMPSTDEV") +
                      " WHERE std_id=" + longToText(std_id) + " ORDER BY csu" + (descending ? " DESC" : "") +
                      ", ev_id, ev_type";
    SqlQuery query(sql);
    if (query.failed()) {
        readFailed_ = true;
        query.reportFailure();
        return;
    }
    // The entries are looked up after the rows are read: a lookup runs a statement of its own.
    std::vector<std::tuple<int, char, float>> rows;
    while (query.next())
        rows.emplace_back(query.integer(1), query.character(2), static_cast<float>(query.number(3)));
    query.close();
    if (query.fetchFailed()) {
        readFailed_ = true;
        query.reportFailure();
        return;
    }
    for (auto& [id, kind, csu] : rows) {
        events.push_back(std::make_unique<compStdEvt>(id, kind, csu, dictionary));
        // An event whose entry could not be read stays in the list; the flag marks the standard as
        // incomplete.
        if (events.back()->dict && events.back()->dict->readFailed())
            readFailed_ = true;
    }
}
