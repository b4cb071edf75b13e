#include "model/CompositeStandard.h"

#include "db/Database.h"
#include "db/SqlText.h"
#include "model/EventDictionary.h"

compStdEvt::compStdEvt(int id, char eventKind, float value, EVdictList& dictionary)
    : ev_id(id), kind(eventKind), csu(value), dict(dictionary.findOrLoad(id))
{
}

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
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    if (fetchRow(slot) == 0) {
        std_id = id;
        name = getColumnText(slot, 1);
        creator = getColumnText(slot, 2);
        created = parseDate(getColumnText(slot, 3));
        minage = static_cast<float>(getColumnDouble(slot, 4));
        maxage = static_cast<float>(getColumnDouble(slot, 5));
        topcsu = static_cast<float>(getColumnDouble(slot, 6));
        basecsu = static_cast<float>(getColumnDouble(slot, 7));
        std::string u = getColumnText(slot, 8);
        if (!u.empty())
            units = u;
    }
    closeStatement(slot);
    topcsu = minage;
    basecsu = maxage;
    descending = topcsu > basecsu ? 1 : 0;
    loadEvents(dictionary);
}

void compStd::loadEvents(EVdictList& dictionary)
{
    events.clear();
    std::string sql = "SELECT ev_id, ev_type, csu FROM " + qualifyTableName("CMPSTDEV") +
                      " WHERE std_id=" + longToText(std_id) + " ORDER BY csu" + (descending ? " DESC" : "");
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    // The entries are looked up after the rows are read: a lookup runs a statement of its own.
    std::vector<std::tuple<int, char, float>> rows;
    while (fetchRow(slot) == 0)
        rows.emplace_back(getColumnLong(slot, 1), getColumnChar(slot, 2), static_cast<float>(getColumnDouble(slot, 3)));
    closeStatement(slot);
    for (auto& [id, kind, csu] : rows)
        events.push_back(std::make_unique<compStdEvt>(id, kind, csu, dictionary));
}
