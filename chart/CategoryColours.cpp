#include "chart/CategoryColours.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartCaches.h"

#include <cctype>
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

Cache& cache()
{
    static Cache c;
    return c;
}

int byte(int v) { return v & 0xFF; }

} // namespace

int categoryColourCacheCount() { return cache().count; }

void forgetCategoryColours() { cache() = Cache{}; }

namespace {

// The open chart's colours: a chart opened anew reads them again.
KeptState<Cache> keptColours(cache());

} // namespace

zColor getCategoryColour(const std::string& key)
{
    if (Entry* e = cache().find(key))
        return e->colour;
    std::string sql = "SELECT red, green, blue FROM " + qualifyTableName("CATCOL") + " WHERE UPPER(abr) = " +
                      quoteText(key);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return zColor();
    }
    zColor colour;
    while (query.next())
        colour = zColor(byte(query.integer(1)), byte(query.integer(2)), byte(query.integer(3)));
    query.close();
    // A colour that could not be read is not kept: the next paint asks again.
    if (query.fetchFailed()) {
        query.reportFailure();
        return zColor();
    }
    cache().add(key, colour);
    return colour;
}

void setCategoryColour(const std::string& key, zColor colour)
{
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
