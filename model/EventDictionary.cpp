#include "model/EventDictionary.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Preferences.h"
#include "db/SqlText.h"
#include "model/Taxon.h"

#include <cstring>

std::string wellTopPrefix = "Top of ";
std::string wellBasePrefix = "Base of ";
std::string standardTopPrefix = "Top of ";
std::string standardBasePrefix = "Base of ";

EVdictList eventDictionary;

namespace {

void loadPrefix(const char* key, const char* fallback, std::string& prefix)
{
    std::string value;
    if (getSystemPref(key, value)) {
        prefix = value + " ";
        if (prefix.size() > eventPrefixWidth)
            prefix.resize(eventPrefixWidth);
    } else {
        prefix = fallback;
    }
}

} // namespace

void loadEventPrefixes()
{
    loadPrefix("EVENTPRXWT", "Top of ", wellTopPrefix);
    loadPrefix("EVENTPRXWB", "Base of ", wellBasePrefix);
    loadPrefix("EVENTPRXCT", "Top of ", standardTopPrefix);
    loadPrefix("EVENTPRXCB", "Base of ", standardBasePrefix);
}

// ---------------------------------------------------------------- EVdict

EVdict::EVdict(int id) : ev_id(id) { read(); }

void EVdict::read()
{
    std::string sql = "SELECT spec_id, ev_type, generate, name, creator, created FROM " +
                      qualifyTableName("EVENTDIC") + " WHERE ev_id=" + longToText(ev_id);
    SqlQuery query(sql);
    readFailed_ = query.failed();
    if (readFailed_) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        spec_id = query.integer(1);
        if (char c = query.character(2))
            ev_type = c;
        if (char c = query.character(3))
            generate = c;
        name = query.text(4).substr(0, nameWidth);
        creator = query.text(5).substr(0, creatorWidth);
        created = parseDate(query.text(6));
    }
    query.close();
    readFailed_ = query.fetchFailed();
    if (readFailed_)
        query.reportFailure();
}

EVdict::~EVdict() = default;

Taxon* EVdict::taxon()
{
    if (spec_id == 0)
        return nullptr;
    if (!taxon_)
        taxon_ = std::make_unique<Taxon>(spec_id);
    return taxon_.get();
}

void EVdict::getTaxonName(std::string& out)
{
    Taxon* t = taxon();
    out = t ? t->displayName() : "(No taxon)";
}

void EVdict::getDisplayName(std::string& out)
{
    std::string taxonName;
    getTaxonName(taxonName);
    out = name + ":   " + taxonName + "  " + (ev_type == 'R' ? "(paired)" : "(single)");
}

void EVdict::getPlainName(const std::string&, std::string& out) const { out = name; }

// ---------------------------------------------------------------- EVdictList

int EVdictList::insertByName(EVdict* entry)
{
    int passed = 0;
    rewind();
    while (void* item = next()) {
        auto* e = static_cast<EVdict*>(item);
        if (std::strcmp(e->name.c_str(), entry->name.c_str()) > 0) {
            insert(e, entry);
            return passed;
        }
        ++passed;
    }
    push(entry);
    return passed;
}

EVdict* EVdictList::findById(int id)
{
    rewind();
    while (void* item = next())
        if (static_cast<EVdict*>(item)->ev_id == id)
            return static_cast<EVdict*>(item);
    return nullptr;
}

EVdict* EVdictList::findOrLoad(int id)
{
    if (EVdict* e = findById(id)) {
        // An entry that could not be read is read again, not taken as empty.
        if (e->readFailed())
            e->read();
        return e;
    }
    auto* e = new EVdict(id);
    insertByName(e);
    return e;
}
