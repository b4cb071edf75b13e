/*
 * Builds a well's identity and header from the database, brings the header in step with
 * WELLS_MASTER, and formats its unit and position for display. The constructor finds the well
 * code, loadHeader reads the WELLS row by that code in several queries, and syncFromMaster then
 * compares the result with the master row. Differences are gathered as one bit per header column,
 * and updateWellsRow turns those bits into UPDATE statements. The column enum, the table of master
 * columns and the bits share one numbering, so they have to change together.
 */
#include "model/Well.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Login.h"
#include "db/SqlText.h"
#include "model/EventDictionary.h"
#include "model/Taxon.h"
#include "model/TaxonList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// ---------------------------------------------------------------- master columns

enum HeaderColumn {
    // The values index headerColumns and give the bit positions in the changed mask, so a new
    // column goes at the same place in both lists. There are 21 columns, which fit the 32 bits
    // that unsigned long has at least.
    colWellName, colOperator, colCountry, colCounty, colOcs, colField, colGridX, colGridY, colSpudDate,
    colCompDate, colLatDec, colLongDec, colTd, colSl, colSb, colRte, colKicko, colDatum, colType, colUnits,
    colGeoDatum, headerColumnCount
};

struct WellHeaderColumn {
    const char* name;
    bool present;
};

WellHeaderColumn headerColumns[headerColumnCount] = {
    {"WELL_NAME", false}, {"OPERATOR", false}, {"COUNTRY", false}, {"COUNTY", false}, {"OCS", false},
    {"FIELD", false},     {"GRID_X", false},   {"GRID_Y", false},  {"SPUD_DATE", false}, {"COMP_DATE", false},
    {"LAT_DEC", false},   {"LONG_DEC", false}, {"TD", false},      {"SL", false},     {"SB", false},
    {"RTE", false},       {"KICKO", false},    {"DATUM", false},   {"TYPE", false},   {"UNITS", false},
    {"GEODATUM", false},
};
bool headerColumnsReady = false;

// Runs during static initialisation and hands the set-up function over; the comma expression only
// serves to give the constant a value. syncFromMaster calls the function itself if it has not run
// by then.
const bool registered = (setWellsMasterSetUp(&initWellHeaderColumns), true);

// A text as the database keeps it once written (quoteText turns a quote into
// a backquote): two texts that store alike are not a difference.
std::string storedForm(std::string text)
{
    std::replace(text.begin(), text.end(), '\'', '`');
    return text;
}

std::string placeholder(const char* format, int id)
{
    // The longest text used here, the missing code with a ten-digit negative id, takes 33
    // characters, and snprintf would cut a longer one rather than overrun the buffer.
    char buf[64];
    std::snprintf(buf, sizeof buf, format, id);
    return buf;
}

} // namespace

void initWellHeaderColumns()
{
    // Each flag is assigned afresh, so a repeated call picks up the table's present columns.
    for (auto& c : headerColumns)
        c.present = columnExists("wells_master", c.name);
    headerColumnsReady = true;
}

// ---------------------------------------------------------------- construction and header

Well::Well(int wellId)
{
    // The join needs a row in both tables: an id known to WELL_IDENT whose code is absent from
    // WELLS also ends in the placeholder branch.
    std::string sql = "SELECT v.well_code, v.descrip FROM " + qualifyTableName("WELLS") + " w, " +
                      qualifyTableName("well_ident") + " v WHERE v.well_id=" + longToText(wellId) +
                      " AND v.well_code=w.well_code";
    SqlQuery query(sql);
    if (query.failed()) {
        // A failed query leaves well_id at 0 and both texts empty, unlike a missing row, which
        // keeps the id and gets placeholders.
        query.reportFailure();
        return;
    }
    if (query.next()) {
        well_code = query.text(1);
        descrip = query.text(2);
        well_id = wellId;
    } else {
        well_id = wellId;
        well_name = placeholder("**Unnamed well ID=%d", wellId);
        well_code = placeholder("**No well code for ID=%d", wellId);
    }
    query.close();
    if (!well_code.empty())
        loadHeader();
}

Well::~Well()
{
    // The lists hand out untyped pointers, so each is cast back to its own type before delete;
    // otherwise the destructor would not run.
    while (void* s = samples.pop())
        delete static_cast<Sample*>(s);
    while (void* l = lithology.pop())
        delete static_cast<Litho*>(l);
    while (void* e = events.pop())
        delete static_cast<EVt*>(e);
    // ---- depth services: what they hold is owned through the members.
    tvd.reset();
    locs.clear();
    cores.clear();
    coreShifts.clear();
}

void Well::loadHeader()
{
    if (well_id == 0)
        return;
    const std::string from = " FROM " + qualifyTableName("wells") + " WHERE well_code=" + quoteText(well_code);

    // Runs one SELECT on the well's row and passes the first row to the reader. Without a row, or
    // after a failure, the fields keep the values they had, so one failing column list does not
    // cost the others.
    auto run = [&](const std::string& columns, auto read) {
        std::string sql = "SELECT " + columns + from;
        SqlQuery query(sql);
        if (query.failed() && geoDatumColumn_ && columns.find("geoDatum") != std::string::npos) {
            // The error text is fetched before columnExists, which goes to the database itself and
            // could replace it.
            std::string why = getDbErrorText();
            if (!columnExists("WELLS", "geoDatum")) {
                // Clearing the flag without a report is the signal for the retry below; a failure
                // with the column present is reported as a real error.
                geoDatumColumn_ = false;
                return;
            }
            reportDbError(sql + "\n" + why);
            return;
        }
        if (query.failed()) {
            query.reportFailure();
            return;
        }
        if (query.next())
            read(query);
    };

    run("well_name,operator,country,field,grid_x,grid_y", [&](const SqlQuery& query) {
        well_name = query.text(1);
        operatorName = query.text(2);
        country = query.text(3);
        field = query.text(4);
        grid_x = query.integer(5);
        grid_y = query.integer(6);
    });
    run("lat_dec,long_dec", [&](const SqlQuery& query) {
        lat_dec = query.number(1);
        long_dec = query.number(2);
    });
    // The geodetic datum is an optional column: without it the rest of the row still counts.
    std::string third = "td,sl,sb,rte,type,units,datum,spud_date,comp_date,geoDatum,kicko";
    if (!geoDatumColumn_)
        third = "td,sl,sb,rte,type,units,datum,spud_date,comp_date,kicko";
    auto readThird = [&](const SqlQuery& query) {
        td = query.number(1);
        sl = query.number(2);
        sb = query.number(3);
        rte = query.number(4);
        char c = query.character(5);
        // An empty type or unit leaves the member's value, at first 'W' and 'M', instead of
        // storing a zero character.
        if (c)
            type = c;
        c = query.character(6);
        if (c)
            units = c;
        datum = query.integer(7);
        spud_date = parseDate(query.text(8));
        comp_date = parseDate(query.text(9));
        // The position of kicko depends on the column list: it is 11th behind geoDatum and 10th
        // without it. The flag has to agree with the list that was run.
        if (geoDatumColumn_) {
            geoDatum = query.text(10);
            kicko = query.number(11);
        } else {
            kicko = query.number(10);
        }
    };
    run(third, readThird);
    // True only when the first attempt asked for geoDatum and found the column missing. A later
    // loadHeader on this well starts with the short list and needs no second query.
    if (!geoDatumColumn_ && third.find("geoDatum") != std::string::npos)
        run("td,sl,sb,rte,type,units,datum,spud_date,comp_date,kicko", readThird);
    run("ocs,county", [&](const SqlQuery& query) {
        ocs = query.text(1);
        county = query.text(2);
    });
    // Comes last because the comparison needs the WELLS values in the fields; run earlier, it
    // would take the defaults for differences.
    syncFromMaster(1);
}

int Well::syncFromMaster(int update)
{
    if (!wellsMasterExists)
        return 0;
    if (!headerColumnsReady)
        initWellHeaderColumns();
    std::string list;
    // Columns are listed in enum order, which the reading loop below relies on to match results to
    // fields.
    for (auto& c : headerColumns)
        if (c.present)
            list += (list.empty() ? "" : ",") + std::string(c.name);
    if (list.empty())
        return 0;
    std::string sql = "SELECT " + list + " FROM " + qualifyTableName("WELLS_MASTER") +
                      " WHERE well_code=" + quoteText(well_code);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return 0;
    }
    unsigned long changed = 0;
    if (query.next()) {
        int col = 0;
        for (int i = 0; i < headerColumnCount; ++i) {
            if (!headerColumns[i].present)
                continue;
            // Counts the selected columns only, so it falls behind i once a column is absent.
            // Without OPERATOR, for example, COUNTRY has i = 2 and is result column 2, whereas
            // with it the column would be 3.
            ++col;
            auto text = [&](std::string& fieldValue) {
                std::string v = query.text(col);
                // With O`Neil read from WELLS and O'Neil in the master, both have the stored form
                // O`Neil, so nothing is written. Compared directly, they would differ at every
                // load.
                if (storedForm(v) != storedForm(fieldValue)) {
                    fieldValue = v;
                    // Bit i stands for enum value i: a changed TD, value 12, sets 4096. The field
                    // already holds the new value, from which updateWellsRow later writes.
                    changed |= 1ul << i;
                }
            };
            auto number = [&](double& fieldValue) {
                double v = query.number(col);
                if (v != fieldValue) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto integer = [&](int& fieldValue) {
                int v = query.integer(col);
                if (v != fieldValue) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto date = [&](RWDate& fieldValue) {
                RWDate v = parseDate(query.text(col));
                if (!(v == fieldValue)) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto letter = [&](char& fieldValue, char a, char b) {
                char v = query.character(col);
                // Only the two letters given are accepted, so an empty or unknown code in the
                // master never replaces the well's own.
                if ((v == a || v == b) && v != fieldValue) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            switch (i) {
            case colWellName: text(well_name); break;
            case colOperator: text(operatorName); break;
            case colCountry: text(country); break;
            case colCounty: text(county); break;
            case colOcs: text(ocs); break;
            case colField: text(field); break;
            case colGridX: integer(grid_x); break;
            case colGridY: integer(grid_y); break;
            case colSpudDate: date(spud_date); break;
            case colCompDate: date(comp_date); break;
            case colLatDec: number(lat_dec); break;
            case colLongDec: number(long_dec); break;
            case colTd: number(td); break;
            case colSl: number(sl); break;
            case colSb: number(sb); break;
            case colRte: number(rte); break;
            case colKicko: number(kicko); break;
            case colDatum: integer(datum); break;
            case colType: letter(type, 'W', 'O'); break;
            case colUnits: letter(units, 'F', 'M'); break;
            case colGeoDatum:
                // Skipped when WELLS lacks the column, since the UPDATE would name it and fail,
                // taking the other changes back with it.
                if (geoDatumColumn_)
                    text(geoDatum);
                break;
            }
        }
    }
    // Closed before the write-back so that this query is not itself an open statement when
    // commitWhenIdle is called.
    query.close();
    // Without update the fields still take the master's values; only the write to WELLS is left
    // out.
    if (!update || changed == 0)
        return 0;
    // The write-back runs inside whatever the caller has going (a loop over
    // an open statement, writes not yet committed): under a savepoint, so that
    // a failure takes back only these updates, and never a commit or rollback
    // of the caller's work. Updates of a transaction that held no writes are
    // committed as soon as no statement is open.
    bool callerWrote = writesPending();
    // callerWrote has to be read before the updates, because afterwards their own writes would
    // count as pending too.
    Savepoint own("vxwellsync");
    if (!updateWellsRow(changed)) {
        // Only the table is taken back: the fields keep the master's values, and the next load
        // meets the same differences again.
        own.rollback();
        return 0;
    }
    own.release();
    if (!callerWrote)
        commitWhenIdle();
    return 1;
}

int Well::updateWellsRow(unsigned long changed)
{
    // Gives one "column=value" assignment from the current field, with the quoting or number
    // format its type needs.
    auto value = [this](int column) -> std::string {
        switch (column) {
        case colWellName: return "well_name=" + quoteText(well_name);
        case colOperator: return "operator=" + quoteText(operatorName);
        case colCountry: return "country=" + quoteText(country);
        case colCounty: return "county=" + quoteText(county);
        case colOcs: return "ocs=" + quoteText(ocs);
        case colField: return "field=" + quoteText(field);
        case colGridX: return "grid_x=" + longToText(grid_x);
        case colGridY: return "grid_y=" + longToText(grid_y);
        case colSpudDate: return "spud_date=" + sqlDateLiteral(spud_date);
        case colCompDate: return "comp_date=" + sqlDateLiteral(comp_date);
        case colLatDec: return "lat_dec=" + doubleToText(lat_dec);
        case colLongDec: return "long_dec=" + doubleToText(long_dec);
        case colTd: return "td=" + doubleToText(td);
        case colSl: return "sl=" + doubleToText(sl);
        case colSb: return "sb=" + doubleToText(sb);
        case colRte: return "rte=" + doubleToText(rte);
        case colKicko: return "kicko=" + doubleToText(kicko);
        case colDatum: return "datum=" + intToText(datum);
        case colType: return "type=" + quoteChar(type);
        case colUnits: return "units=" + quoteChar(units);
        case colGeoDatum: return "geoDatum=" + quoteText(geoDatum);
        }
        return {};
    };
    const std::string table = "UPDATE " + qualifyTableName("wells") + " SET ";
    const std::string where = " WHERE well_code=" + quoteText(well_code);
    // The four groups of the header row, each written as one statement of its
    // changed columns (one statement per column when that would be too long).
    const std::vector<std::vector<int>> groups = {
        {colWellName, colOperator, colCountry, colField, colGridX, colGridY, colSpudDate, colCompDate},
        {colLatDec, colLongDec, colGeoDatum},
        {colTd, colKicko, colSl, colSb, colRte, colType, colUnits, colDatum},
        {colOcs, colCounty},
    };
    // A column is written only if one of the groups names it, so a new enum value needs a place
    // there as well as a case above.
    for (const auto& group : groups) {
        std::vector<std::string> sets;
        for (int c : group)
            if (changed & (1ul << c))
                sets.push_back(value(c));
        if (sets.empty())
            continue;
        std::string joined;
        for (const auto& s : sets)
            joined += (joined.empty() ? "" : ",") + s;
        // The length counts the whole statement, table and WHERE clause included, not just the
        // assignments.
        if ((table + joined + where).size() <= maxSqlLength) {
            // Stopping midway may leave earlier groups updated; the caller's savepoint undoes
            // them.
            if (!runStatement(table + joined + where))
                return 0;
            continue;
        }
        for (const auto& s : sets)
            if (!runStatement(table + s + where))
                return 0;
    }
    return 1;
}

std::string Well::unitText(int kind) const
{
    switch (kind) {
    case 1: return std::string(1, units);
    case 2: return units == 'M' ? "m" : "'";
    case 3: return units == 'F' ? "feet" : "metres";
    case 4: return units == 'F' ? "FT" : "M";
    default: return std::string(1, units);
    }
}

namespace {
// Whole hundredths of a second, the finest the position is shown in: split
// from them, 57.8 degrees is 57 48' 0.00", not 57 47' 60.00".
long long hundredths(double v) { return std::llround(std::fabs(v) * 360000.0); }
// The three parts split the same rounded number, so a carry reaches all of them. 12.5125 degrees
// becomes 4504500 hundredths: 12 whole degrees leave 184500, which is 30 minutes and a rest of
// 4500, or 45.00 seconds.
int degrees(double v) { return static_cast<int>(hundredths(v) / 360000); }
int minutes(double v) { return static_cast<int>(hundredths(v) % 360000 / 6000); }
double seconds(double v) { return static_cast<double>(hundredths(v) % 6000) / 100.0; }
} // namespace

// The sign is dropped in these parts, so a southern or western position shows only through the
// hemisphere letters.
int Well::latitudeDegrees() const { return degrees(lat_dec); }
int Well::longitudeDegrees() const { return degrees(long_dec); }
int Well::latitudeMinutes() const { return minutes(lat_dec); }
int Well::longitudeMinutes() const { return minutes(long_dec); }
double Well::latitudeSeconds() const { return seconds(lat_dec); }
double Well::longitudeSeconds() const { return seconds(long_dec); }
