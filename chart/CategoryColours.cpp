#include "chart/CategoryColours.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "chart/ReservedColours.h"
#include "model/ChartCaches.h"

#include <cctype>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr int cacheSize = 100;

struct Entry {
    std::string key;
    zColor colour;
};

struct Cache {
    Entry entries[cacheSize];
    int count = 0;
    // The whole table, once an open has read it, by upper-cased key and by
    // the key as stored: lookups are then answered without a query.
    std::map<std::string, zColor> table;
    std::map<std::string, zColor> byStoredKey;
    bool tableRead = false;
    // Taken from the table when it is read.
    SpecialColours specials;

    Entry* find(const std::string& key)
    {
        for (int i = 0; i < count; ++i)
            if (entries[i].key == key)
                return &entries[i];
        return nullptr;
    }
    // A new entry, or nullptr when all are in use: the caller then works
    // with the database alone.
    Entry* add(const std::string& key, zColor colour)
    {
        if (count >= cacheSize)
            return nullptr;
        entries[count] = Entry{key, colour};
        return &entries[count++];
    }
};

bool readTable(Cache& cache);

// The open chart's colours: every open reads the table again.
ChartKept<Cache>& colours()
{
    static ChartKept<Cache> kept([](Cache& c) { return c.tableRead || readTable(c); });
    return kept;
}

Cache& cache() { return *colours(); }

int byte(int v) { return v & 0xFF; }

} // namespace

int categoryColourCacheCount() { return cache().count; }

void forgetCategoryColours() { cache() = Cache{}; }

zColor getCategoryColour(const std::string& key)
{
    if (Entry* e = cache().find(key))
        return e->colour;
    if (cache().tableRead) {
        auto it = cache().table.find(key);
        zColor colour = it == cache().table.end() ? zColor() : it->second;
        cache().add(key, colour);
        return colour;
    }
    std::string sql = "SELECT red, green, blue FROM " + qualifyTableName("CATCOL") + " WHERE UPPER(abr) = " +
                      quoteText(key);
    SqlQuery query(sql);
    // A colour that could not be read is said once and drawn black until the
    // chart is opened again, which reads it afresh: a paint never asks.
    if (query.failed()) {
        query.reportFailure();
        cache().add(key, zColor());
        return zColor();
    }
    zColor colour;
    while (query.next())
        colour = zColor(byte(query.integer(1)), byte(query.integer(2)), byte(query.integer(3)));
    query.close();
    if (query.fetchFailed()) {
        query.reportFailure();
        colour = zColor();
    }
    cache().add(key, colour);
    return colour;
}

namespace {

std::optional<zColor> found(const std::map<std::string, zColor>& table, const std::string& key)
{
    auto it = table.find(key);
    return it == table.end() ? std::nullopt : std::optional<zColor>(it->second);
}

void takeSpecialColours(Cache& c)
{
    c.specials = specialColoursFrom([&](const std::string& key) { return found(c.byStoredKey, key); },
                                    [&](const std::string& key) { return found(c.table, key); });
}

bool readTable(Cache& c)
{
    std::map<std::string, zColor> table, byStoredKey;
    if (!forEachRow("SELECT abr, UPPER(abr), red, green, blue FROM " + qualifyTableName("CATCOL"),
                    [&](const SqlQuery& query) {
                        const zColor colour(byte(query.integer(3)), byte(query.integer(4)), byte(query.integer(5)));
                        byStoredKey[query.text(1)] = colour;
                        table[query.text(2)] = colour;
                    }))
        return false;
    c.table = std::move(table);
    c.byStoredKey = std::move(byStoredKey);
    c.tableRead = true;
    takeSpecialColours(c);
    return true;
}

} // namespace

bool readCategoryColours() { return readTable(cache()); }

bool holdCategoryColours() { return cache().tableRead || readTable(cache()); }

SpecialColours& specialColours() { return cache().specials; }

void setCategoryColour(const std::string& key, zColor colour)
{
    if (cache().tableRead) {
        std::string upper = key;
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        cache().table[upper] = colour;
        // The write below reaches every row whose key folds alike.
        bool stored = false;
        for (auto& [storedKey, storedColour] : cache().byStoredKey) {
            std::string folded = storedKey;
            for (auto& c : folded)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (folded == upper) {
                storedColour = colour;
                stored = true;
            }
        }
        if (!stored)
            cache().byStoredKey[key] = colour;
        takeSpecialColours(cache());
    }
    if (!key.empty() && (std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '*')) {
        if (Entry* e = cache().find(key))
            e->colour = colour;
        else
            cache().add(key, colour);
    }
    std::string table = qualifyTableName("CATCOL");
    std::string literal = quoteText(key);
    std::string sql = "SELECT green FROM " + table + " WHERE UPPER(abr) = UPPER(" + literal + ")";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    bool exists = query.next();
    query.close();
    std::string r = intToText(colour.red()), g = intToText(colour.green()), b = intToText(colour.blue());
    if (exists)
        sql = "UPDATE " + table + " SET green=" + g + ", blue=" + b + ", red=" + r + " WHERE UPPER( abr )=UPPER(" +
              literal + ")";
    else
        sql = "INSERT INTO " + table + " ( abr, green, blue, red ) VALUES(" + literal + "," + g + "," + b + "," +
              r + ")";
    // The outcome of the write is not reported.
    SqlQuery write(sql);
}
