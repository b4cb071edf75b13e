/*
 * Answers single questions by id or name with one query each, and keeps three name lists and the
 * discipline names in memory for repeated use. The lists are filled through loadList, which marks
 * a cache as loaded only after a complete read, so a failed read is tried again at the next
 * request. The cached state sits in one Lists object held by ChartKept. The list getters return
 * references into it, so a reload changes what earlier callers are looking at.
 */
#include "model/Lookups.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/ChartCaches.h"
#include "model/TextLimit.h"

#include <limits>

namespace {

// Trims after the cut, so that blanks which the cut leaves at the end go too.
std::string cut(std::string text, std::size_t maxBytes)
{
    text = limitText(std::move(text), maxBytes);
    trimRight(text);
    return text;
}

// A name that could not be read is said once, with its statement, and is empty.
bool readFailureSaid(SqlQuery& query)
{
    if (!query.readFailed())
        return false;
    query.close();
    query.reportFailure(false, "Error in: ");
    return true;
}

struct NameCache {
    std::vector<std::string> names;
    bool loaded = false;
};

// Runs a list's select and keeps the first rows up to the capacity.
template <class MakeEntry>
bool loadList(NameCache& cache, const std::string& sql, std::size_t capacity, MakeEntry makeEntry)
{
    // The flag goes down before the query runs, so a failed reload leaves an empty list marked as
    // not loaded, never the old names.
    cache.names.clear();
    cache.loaded = false;
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return false;
    }
    // The size is tested before next(), so no row beyond the capacity is fetched.
    while (cache.names.size() < capacity && query.next())
        cache.names.push_back(makeEntry(query));
    // A list cut short is read again when next asked for.
    if (query.fetchFailed()) {
        cache.names.clear();
        return false;
    }
    cache.loaded = true;
    return true;
}

struct DisciplineName {
    std::string name;
    char code;
};

// The lists as the open chart read them: a chart opened anew reads them again.
struct Lists {
    NameCache categories, txGroups, groupSets;
    std::vector<DisciplineName> disciplineNames;
    bool disciplineNamesLoaded = false;
};
ChartKept<Lists> lists;

// These references are bound once at start-up, after lists, which is defined above them in the
// same file. They hold only as long as lists keeps its Lists object at one address.
auto& categories = lists->categories;
auto& txGroups = lists->txGroups;
auto& groupSets = lists->groupSets;
auto& disciplineNames = lists->disciplineNames;
auto& disciplineNamesLoaded = lists->disciplineNamesLoaded;

} // namespace

std::string getWellName(int wellId)
{
    // WELL_IDENT turns the id into a well code, and WELLS gives the name for that code.
    std::string sql = "SELECT well_name FROM " + qualifyTableName("WELLS") + " w, " + qualifyTableName("WELL_IDENT") +
                      " v WHERE w.well_code = v.well_code AND v.well_id=" + longToText(wellId);
    SqlQuery query(sql);
    std::string name;
    if (query.next())
        name = cut(query.text(1), 25);
    return readFailureSaid(query) ? std::string() : name;
}

std::string getWellCode(int wellId)
{
    std::string sql = "SELECT well_code FROM " + qualifyTableName("WELL_IDENT") + " WHERE well_id =" + longToText(wellId);
    SqlQuery query(sql);
    std::string code;
    while (query.next())
        code = cut(query.text(1), 25);
    // A read that fails part-way also discards the code taken from an earlier row.
    return readFailureSaid(query) ? std::string() : code;
}

std::string getUserAbbreviation(int userId)
{
    std::string sql = "SELECT abr FROM " + qualifyTableName("USERDEF") + " WHERE user_id=" + longToText(userId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return {};
    }
    // Unlike the well texts, the abbreviation is returned as read, neither cut nor trimmed here.
    std::string abr;
    if (query.next())
        abr = query.text(1);
    return abr;
}

std::string getGroupSetName(int groupSetId)
{
    std::string sql = "SELECT name FROM " + qualifyTableName("GROUPSET") + " WHERE grpset_id=" + longToText(groupSetId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return {};
    }
    std::string name;
    if (query.next())
        name = query.text(1);
    return name;
}

int getGroupSetId(const std::string& name)
{
    std::string sql = "SELECT grpset_id FROM " + qualifyTableName("GROUPSET") + " WHERE name=" + quoteExact(name);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return 0;
    }
    // 0 stands for an unknown name and for a failed query alike; only the report tells them apart.
    int id = 0;
    if (query.next())
        id = query.integer(1);
    return id;
}

bool getIgdSchemeName(int schemeId, std::string& name)
{
    // Emptied first, so that the name is also empty when the query fails.
    name.clear();
    std::string sql = "SELECT name FROM " + qualifyTableName("IGD_SCH") + " WHERE sch_id=" + intToText(schemeId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    bool found = query.next();
    if (found)
        name = query.text(1);
    return found;
}

std::string getSpeciesCategory(int speciesId)
{
    std::string sql = "SELECT g.cat_mnem FROM " + qualifyTableName("SPECIES") + " S, " + qualifyTableName("GENUS") +
                      " G WHERE s.spec_id=" + longToText(speciesId) + " AND g.gen_id=s.gen_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return " ";
    }
    // The single blank means that no row was found. A row whose mnemonic is all blanks gives an
    // empty text instead, because cut trims it.
    std::string mnemonic = " ";
    if (query.next())
        mnemonic = cut(query.text(1), 19);
    return mnemonic;
}

const std::vector<std::string>& getCategoryList(bool reload)
{
    if (categories.loaded && !reload)
        return categories.names;
    // The largest size_t as capacity means that no row is left out for lack of room.
    loadList(categories, "SELECT cat_mnem, cat_name FROM " + qualifyTableName("CATEGORY") + " ORDER BY cat_mnem",
             std::numeric_limits<std::size_t>::max(), [](const SqlQuery& query) {
                 std::string mnemonic = query.text(1);
                 std::string name = query.text(2);
                 properCase(name);
                 trimRight(name);
                 // The limit of 59 covers the mnemonic, the blank and the name together. With an
                 // empty name, the trim in cut also removes the separating blank.
                 return cut(mnemonic + " " + name, 59);
             });
    return categories.names;
}

std::string getCategoryName(const std::string& mnemonic)
{
    // Works on the finished list lines. For the line "AB Some Name" the first blank is at 2, so
    // "AB" is compared with the mnemonic and the name starts at 3. The whole first word must
    // match: "A" does not find "AB".
    for (const std::string& entry : getCategoryList(false)) {
        std::size_t blank = entry.find(' ');
        if (entry.compare(0, blank, mnemonic) != 0)
            continue;
        // A line without a blank holds a mnemonic only, so there is no name to give.
        if (blank == std::string::npos)
            return {};
        // Skips a run of blanks, since the list joins the mnemonic to the name without trimming
        // it.
        std::size_t start = entry.find_first_not_of(' ', blank);
        return start == std::string::npos ? std::string() : entry.substr(start);
    }
    return {};
}

const std::vector<std::string>& getTxGroupNames(bool reload)
{
    if (txGroups.loaded && !reload)
        return txGroups.names;
    // The id as second sort key gives equal names a fixed order, so the same rows fall inside the
    // limit at each read.
    loadList(txGroups, "SELECT name FROM " + qualifyTableName("TXGROUP") + " ORDER BY name, grp_id", 1999,
             [](const SqlQuery& query) { return cut(query.text(1), 30); });
    return txGroups.names;
}

const std::vector<std::string>& getGroupSetNames(bool reload)
{
    if (groupSets.loaded && !reload)
        return groupSets.names;
    loadList(groupSets, "SELECT name FROM " + qualifyTableName("GROUPSET") + " ORDER BY name, grpset_id", 249,
             [](const SqlQuery& query) { return cut(query.text(1), 30); });
    return groupSets.names;
}

std::string getDisciplineName(char code)
{
    // The names are read once and then searched in memory; the flag is raised only at the end of a
    // complete read, so after a failure the next call reads again.
    if (!disciplineNamesLoaded) {
        std::string sql = "SELECT disc_name, disc_id FROM " + qualifyTableName("DISCS");
        SqlQuery query(sql);
        if (query.failed()) {
            query.reportFailure();
            return "Unrecognised ID";
        }
        disciplineNames.clear();
        // Keeps at most four rows. No order is asked for, since the search below goes by code.
        while (disciplineNames.size() < 4 && query.next()) {
            std::string name = cut(query.text(1), 49);
            disciplineNames.push_back({name, query.character(2)});
        }
        query.close();
        if (query.fetchFailed()) {
            // Rows read before the failure are dropped, so that a partial list never answers.
            disciplineNames.clear();
            return "Unrecognised ID";
        }
        disciplineNamesLoaded = true;
    }
    for (const DisciplineName& d : disciplineNames)
        if (d.code == code)
            return d.name;
    return "Unrecognised ID";
}
