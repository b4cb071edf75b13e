#include "model/Well.h"

#include "db/Database.h"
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
    char buf[64];
    std::snprintf(buf, sizeof buf, format, id);
    return buf;
}

} // namespace

void initWellHeaderColumns()
{
    for (auto& c : headerColumns)
        c.present = columnExists("wells_master", c.name);
    headerColumnsReady = true;
}

// ---------------------------------------------------------------- construction and header

Well::Well(int wellId)
{
    std::string sql = "SELECT v.well_code, v.descrip FROM " + qualifyTableName("WELLS") + " w, " +
                      qualifyTableName("well_ident") + " v WHERE v.well_id=" + longToText(wellId) +
                      " AND v.well_code=w.well_code";
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    if (fetchRow(slot) == 0) {
        well_code = getColumnText(slot, 1);
        descrip = getColumnText(slot, 2);
        well_id = wellId;
    } else {
        well_id = wellId;
        well_name = placeholder("**Unnamed well ID=%d", wellId);
        well_code = placeholder("**No well code for ID=%d", wellId);
    }
    closeStatement(slot);
    if (!well_code.empty())
        loadHeader();
}

Well::~Well()
{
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

    auto run = [&](const std::string& columns, auto read) {
        std::string sql = "SELECT " + columns + from;
        int slot = executeSql(sql);
        if (slot == 0 && geoDatumColumn_ && columns.find("geoDatum") != std::string::npos) {
            std::string why = getDbErrorText();
            if (!columnExists("WELLS", "geoDatum")) {
                geoDatumColumn_ = false;
                return;
            }
            reportDbError(sql + "\n" + why);
            return;
        }
        if (slot == 0) {
            reportSqlFailure(sql);
            return;
        }
        if (fetchRow(slot) == 0)
            read(slot);
        closeStatement(slot);
    };

    run("well_name,operator,country,field,grid_x,grid_y", [&](int slot) {
        well_name = getColumnText(slot, 1);
        operatorName = getColumnText(slot, 2);
        country = getColumnText(slot, 3);
        field = getColumnText(slot, 4);
        grid_x = getColumnLong(slot, 5);
        grid_y = getColumnLong(slot, 6);
    });
    run("lat_dec,long_dec", [&](int slot) {
        lat_dec = getColumnDouble(slot, 1);
        long_dec = getColumnDouble(slot, 2);
    });
    // The geodetic datum is an optional column: without it the rest of the row still counts.
    std::string third = "td,sl,sb,rte,type,units,datum,spud_date,comp_date,geoDatum,kicko";
    if (!geoDatumColumn_)
        third = "td,sl,sb,rte,type,units,datum,spud_date,comp_date,kicko";
    auto readThird = [&](int slot) {
        td = getColumnDouble(slot, 1);
        sl = getColumnDouble(slot, 2);
        sb = getColumnDouble(slot, 3);
        rte = getColumnDouble(slot, 4);
        char c = getColumnChar(slot, 5);
        if (c)
            type = c;
        c = getColumnChar(slot, 6);
        if (c)
            units = c;
        datum = getColumnInt(slot, 7);
        spud_date = parseDate(getColumnText(slot, 8));
        comp_date = parseDate(getColumnText(slot, 9));
        if (geoDatumColumn_) {
            geoDatum = getColumnText(slot, 10);
            kicko = getColumnDouble(slot, 11);
        } else {
            kicko = getColumnDouble(slot, 10);
        }
    };
    run(third, readThird);
    if (!geoDatumColumn_ && third.find("geoDatum") != std::string::npos)
        run("td,sl,sb,rte,type,units,datum,spud_date,comp_date,kicko", readThird);
    run("ocs,county", [&](int slot) {
        ocs = getColumnText(slot, 1);
        county = getColumnText(slot, 2);
    });
    syncFromMaster(1);
}

int Well::syncFromMaster(int update)
{
    if (!wellsMasterExists)
        return 0;
    if (!headerColumnsReady)
        initWellHeaderColumns();
    std::string list;
    for (auto& c : headerColumns)
        if (c.present)
            list += (list.empty() ? "" : ",") + std::string(c.name);
    if (list.empty())
        return 0;
    std::string sql = "SELECT " + list + " FROM " + qualifyTableName("WELLS_MASTER") +
                      " WHERE well_code=" + quoteText(well_code);
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql, true);
        return 0;
    }
    unsigned long changed = 0;
    if (fetchRow(slot) == 0) {
        int col = 0;
        for (int i = 0; i < headerColumnCount; ++i) {
            if (!headerColumns[i].present)
                continue;
            ++col;
            auto text = [&](std::string& fieldValue) {
                std::string v = getColumnText(slot, col);
                if (storedForm(v) != storedForm(fieldValue)) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto number = [&](double& fieldValue) {
                double v = getColumnDouble(slot, col);
                if (v != fieldValue) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto integer = [&](int& fieldValue) {
                int v = getColumnInt(slot, col);
                if (v != fieldValue) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto date = [&](RWDate& fieldValue) {
                RWDate v = parseDate(getColumnText(slot, col));
                if (!(v == fieldValue)) {
                    fieldValue = v;
                    changed |= 1ul << i;
                }
            };
            auto letter = [&](char& fieldValue, char a, char b) {
                char v = getColumnChar(slot, col);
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
                if (geoDatumColumn_)
                    text(geoDatum);
                break;
            }
        }
    }
    closeStatement(slot);
    if (!update || changed == 0)
        return 0;
    // The write-back runs inside whatever the caller has going (a loop over
    // an open statement, writes not yet committed): under a savepoint, so that
    // a failure takes back only these updates, and never a commit or rollback
    // of the caller's work. Updates of a transaction that held no writes are
    // committed as soon as no statement is open.
    bool callerWrote = writesPending();
    Savepoint own("vxwellsync");
    if (!updateWellsRow(changed)) {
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
    auto run = [](const std::string& sql) {
        int slot = executeSql(sql);
        if (slot == 0) {
            reportSqlFailure(sql);
            return false;
        }
        closeStatement(slot);
        return true;
    };
    // The four groups of the header row, each written as one statement of its
    // changed columns (one statement per column when that would be too long).
    const std::vector<std::vector<int>> groups = {
        {colWellName, colOperator, colCountry, colField, colGridX, colGridY, colSpudDate, colCompDate},
        {colLatDec, colLongDec, colGeoDatum},
        {colTd, colKicko, colSl, colSb, colRte, colType, colUnits, colDatum},
        {colOcs, colCounty},
    };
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
        if ((table + joined + where).size() <= maxSqlLength) {
            if (!run(table + joined + where))
                return 0;
            continue;
        }
        for (const auto& s : sets)
            if (!run(table + s + where))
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
int degrees(double v) { return static_cast<int>(std::fabs(v)); }
double fraction(double v) { return std::fabs(v - std::trunc(v)); }
int minutes(double v) { return static_cast<int>(fraction(v) * 60.0); }
double seconds(double v) { return (fraction(v) * 60.0 - minutes(v)) * 60.0; }
} // namespace

int Well::latitudeDegrees() const { return degrees(lat_dec); }
int Well::longitudeDegrees() const { return degrees(long_dec); }
int Well::latitudeMinutes() const { return minutes(lat_dec); }
int Well::longitudeMinutes() const { return minutes(long_dec); }
double Well::latitudeSeconds() const { return seconds(lat_dec); }
double Well::longitudeSeconds() const { return seconds(long_dec); }
