/*
 * Reads dictionary entries on demand into one list ordered by name, and holds the four prefixes
 * that event names begin with. An id is first sought in the list; its row is read only when it is
 * not there or an earlier read failed. When a chart is replaced, the cache object moves entries
 * and prefixes onto a stack and starts afresh, and later puts them back or drops them.
 * prefixesRead tells whether the prefixes still have to be fetched.
 */
#include "model/EventDictionary.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Preferences.h"
#include "db/SqlText.h"
#include "model/ChartCaches.h"
#include "model/Taxon.h"

#include <cstring>
#include <vector>

std::string wellTopPrefix = "Top of ";
std::string wellBasePrefix = "Base of ";
std::string standardTopPrefix = "Top of ";
std::string standardBasePrefix = "Base of ";

EVdictList eventDictionary;

namespace {

// The three arrays run in parallel: index i means the same prefix in each. A further prefix needs
// the same place in all of them, and the count of 4 raised in the loops and in the arrays sized by
// it.
const char* const prefixKeys[] = {"EVENTPRXWT", "EVENTPRXWB", "EVENTPRXCT", "EVENTPRXCB"};
std::string* const prefixes[] = {&wellTopPrefix, &wellBasePrefix, &standardTopPrefix, &standardBasePrefix};
const char* const builtInPrefixes[] = {"Top of ", "Base of ", "Top of ", "Base of "};
bool prefixesRead = false;

void builtIn()
{
    for (int i = 0; i < 4; ++i)
        *prefixes[i] = builtInPrefixes[i];
    prefixesRead = false;
}

// The dictionary entries and the prefixes that the open chart's events are
// named with: a chart opened anew reads them again.
class DictionaryCache : public ChartCache {
public:
    void setAside() override
    {
        Kept kept;
        // Entries come off the end, so a list A, B, C is kept as C, B, A; putBack walks the vector
        // backwards to restore the order without comparing names.
        while (auto* entry = static_cast<EVdict*>(eventDictionary.pop()))
            kept.entries.push_back(entry);
        for (int i = 0; i < 4; ++i)
            kept.prefixes[i] = *prefixes[i];
        kept.prefixesRead = prefixesRead;
        // Sets are stacked, the newest at the back. putBack and drop both take that one, so each
        // needs a setAside before it.
        kept_.push_back(std::move(kept));
        builtIn();
    }
    void putBack() override
    {
        // The entries read since setAside are deleted first; otherwise they would stay in the
        // list, mixed with those of the restored chart.
        deleteEntries();
        Kept& kept = kept_.back();
        // pop() took them from the end.
        for (auto it = kept.entries.rbegin(); it != kept.entries.rend(); ++it)
            eventDictionary.push(*it);
        for (int i = 0; i < 4; ++i)
            *prefixes[i] = kept.prefixes[i];
        prefixesRead = kept.prefixesRead;
        kept_.pop_back();
    }
    void drop() override
    {
        // Deletes the set that was put aside; the entries now in eventDictionary stay.
        for (EVdict* entry : kept_.back().entries)
            delete entry;
        kept_.pop_back();
    }
    // Every open names its events with the prefixes stored now.
    bool readForOpen() override
    {
        // After setAside the flag is false, so this reads the settings; it is still false
        // afterwards if that read failed, and the caller is told so.
        readEventPrefixes();
        return prefixesRead;
    }

private:
    static void deleteEntries()
    {
        while (auto* entry = static_cast<EVdict*>(eventDictionary.pop()))
            delete entry;
    }
    struct Kept {
        std::vector<EVdict*> entries;
        std::string prefixes[4];
        bool prefixesRead = false;
    };
    std::vector<Kept> kept_;
} dictionaryCache;

} // namespace

void loadEventPrefixes()
{
    if (fatalDbError)
        return;
    // The four in one statement: a failure is said once and changes none.
    std::string sql = "SELECT pref_key, pref_value FROM " + qualifyTableName("PREF_SYSTEM") + " WHERE pref_key IN (";
    for (int i = 0; i < 4; ++i)
        sql += std::string(i ? "," : "") + quoteText(prefixKeys[i]);
    sql += ")";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "", "Error selecting from PREF_SYSTEM table: ");
        return;
    }
    // Values are collected here and copied to the prefixes only after the last row, so a failure
    // halfway leaves all four as they were.
    std::string read[4];
    bool found[4] = {};
    while (query.next()) {
        const std::string key = query.text(1);
        // The first row of a key counts; found makes later rows with the same key pass unused.
        for (int i = 0; i < 4; ++i)
            if (!found[i] && key == prefixKeys[i]) {
                found[i] = true;
                read[i] = query.text(2);
            }
    }
    query.close();
    // The loop also ends when a fetch fails, so the end of the rows is not yet proof that all were
    // read.
    if (query.fetchFailed()) {
        query.reportFailure(false, "", "Error selecting from PREF_SYSTEM table: ");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (found[i]) {
            *prefixes[i] = read[i] + " ";
            // The cut comes after the blank is added: "Top of" becomes "Top of " with 7
            // characters, but a value of 19 characters grows to 20 and loses the blank again.
            if (prefixes[i]->size() > eventPrefixWidth)
                prefixes[i]->resize(eventPrefixWidth);
        } else {
            *prefixes[i] = builtInPrefixes[i];
        }
    }
    // Set only after a complete read. While it is false, the next readEventPrefixes tries again.
    prefixesRead = true;
}

void readEventPrefixes()
{
    if (!prefixesRead)
        loadEventPrefixes();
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
    // An id without a row is no failure: the fields keep their defaults, the name stays empty, and
    // findOrLoad does not read it again.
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

// Defined here because deleting the unique_ptr's Taxon needs the complete type, which the header
// only declares.
EVdict::~EVdict() = default;

// The taxon is made at the first call and then kept. It belongs to the entry, so callers must not
// delete the pointer or use it after the entry is gone.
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
        // Equal names do not stop the walk, so a new entry goes behind its namesakes. The
        // comparison is by byte: "Zone" comes before "alpha".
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
    // The entry is listed even if its row could not be read, so the caller gets an entry in any
    // case and a later call can repeat the read.
    insertByName(e);
    return e;
}
