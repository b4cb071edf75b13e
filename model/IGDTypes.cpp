/*
 * Translates between IGD type codes, hierarchy levels and display names by means of fixed tables.
 * Where a type has a level table, an entry's position gives its level: igdLevelName indexes with
 * level - 1, and levelOfName searches the same table and adds one. Biozones shift that numbering
 * by one when schemes do not count as a level. Type names are compared exactly, level names
 * without regard to case. No call leaves state behind, and unknown input gives a marker text or 0
 * instead of an error.
 */
#include "model/IGDTypes.h"

#include "model/Discs.h"

#include <strings.h>

namespace {

const char* const unknownType = "****UNKNOWN TYPE****";
const char* const unknownColumn = "****UNKNOWN COLUMN****";

// The order of the entries is the level numbering: index 0 is level 1, so "Member" is level 3.
// Moving an entry renumbers the levels, and the table sizes 4, 8 and 2 are written out again in
// the functions below.
const char* const lithostratLevels[] = {"Group", "Formation", "Member", "Bed"};
const char* const chronoDetailedLevels[] = {"Eon",   "Era",       "Period", "Sub Period",
                                            "Epoch", "Sub Epoch", "Age",    "Sub Age"};
// "Scheme" has to stay first, because the numbering without schemes is made by shifting the whole
// table down by one.
const char* const biozoneLevels[] = {"Scheme", "Super Zone", "Zone", "Sub Zone"};
const char* const sequenceLevels[] = {"Sequence", "Sub Sequence"};

// Indexed by code - IGD_BIOZONE_M, so the letters must stand in the order of the codes 41 to 44;
// code 43 gives index 2, 'P'.
const char disciplineLetters[] = {'M', 'N', 'P', 'A'};

bool sameIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The name of the single level of the one-level types, or null.
const char* singleLevelName(int code)
{
    switch (code) {
    case IGD_LITHOLOGY: return "Lithology";
    case IGD_ENVIRONMENT: return "Palaeoenvironment";
    case IGD_CORE: return "Core";
    case IGD_CASING: return "Casing";
    case IGD_INTERVAL_LITHOLOGY: return "Interval Lithology";
    default: return nullptr;
    }
}

std::string disciplineBiozoneName(char letter)
{
    return Discs::slot(disciplineIndex(letter)).adjective + " Biozone";
}

// The level of a name within one type's table; 0 when it has no such name.
// matched tells a real match from the level 0 of "Scheme" without schemes.
int levelOfName(int code, const std::string& name, bool detailed, bool withScheme, bool& matched)
{
    // Cleared on each call, because igdLevelFromName passes the same variable through several
    // types.
    matched = false;
    // The offset moves the numbering of a table. "Zone" stands at index 2 of the biozone levels: 2
    // + 1 + 0 = 3 with schemes, 2 + 1 - 1 = 2 without.
    auto inTable = [&](const char* const* table, int n, int offset) {
        for (int i = 0; i < n; ++i) {
            if (sameIgnoringCase(name, table[i])) {
                matched = true;
                return i + 1 + offset;
            }
        }
        return 0;
    };
    switch (code) {
    case IGD_CHRONOSTRAT:
        if (detailed)
            return inTable(chronoDetailedLevels, 8, 0);
        // The short numbering has two names of its own, so "Age" is level 2 here but 7 in the
        // detailed table, and "Period" alone matches nothing.
        if (sameIgnoringCase(name, "Period/Epoch")) {
            matched = true;
            return 1;
        }
        if (sameIgnoringCase(name, "Age")) {
            matched = true;
            return 2;
        }
        return 0;
    case IGD_LITHOSTRAT:
        return inTable(lithostratLevels, 4, 0);
    case IGD_BIOZONE:
    case IGD_BIOZONE_M:
    case IGD_BIOZONE_N:
    case IGD_BIOZONE_P:
    case IGD_BIOZONE_A:
        return inTable(biozoneLevels, 4, withScheme ? 0 : -1);
    case IGD_SEQUENCE:
        return inTable(sequenceLevels, 2, 0);
    // The levels of this type are character codes, not positions, so a loop from 1 to
    // igdLevelCount does not reach them.
    case IGD_LITHOLOGY_QUALIFIERS:
        if (sameIgnoringCase(name, "Lithology Accessory")) {
            matched = true;
            return 'A';
        }
        if (sameIgnoringCase(name, "Lithology Qualifier")) {
            matched = true;
            return 'Q';
        }
        if (sameIgnoringCase(name, "Lithology Stringer")) {
            matched = true;
            return 'S';
        }
        return 0;
    default:
        if (const char* single = singleLevelName(code); single && sameIgnoringCase(name, single)) {
            matched = true;
            return 1;
        }
        return 0;
    }
}

} // namespace

// A range test, which holds only while the four discipline codes are consecutive with
// IGD_BIOZONE_M lowest and IGD_BIOZONE_A highest.
bool isDisciplineBiozoneType(int code) { return code >= IGD_BIOZONE_M && code <= IGD_BIOZONE_A; }

std::string igdTypeName(int code, bool withDiscipline)
{
    switch (code) {
    case IGD_LITHOLOGY: return "Lithology";
    case IGD_LITHOSTRAT: return "Lithostratigraphy";
    case IGD_CHRONOSTRAT: return "Chronostratigraphy";
    case IGD_BIOZONE: return "Biozone";
    case IGD_ENVIRONMENT: return "Palaeoenvironment";
    case IGD_CORE: return "Core";
    case IGD_SEQUENCE: return "Sequence";
    case IGD_CASING: return "Casing";
    case IGD_INTERVAL_LITHOLOGY: return "Interval Lithology";
    case IGD_LITHOLOGY_QUALIFIERS: return "Lithology Qualifiers";
    case IGD_MICRO_COMMENTS: return "Micro. Comments";
    case IGD_NANNO_COMMENTS: return "Nanno. Comments";
    case IGD_PALY_COMMENTS: return "Paly Comments";
    case IGD_MACRO_COMMENTS: return "Macro. Comments";
    case IGD_BIOSTRAT_COMMENTS: return "Biostrat. Comments";
    default: break;
    }
    if (isDisciplineBiozoneType(code))
        return withDiscipline ? disciplineBiozoneName(disciplineLetters[code - IGD_BIOZONE_M]) : "Biozone";
    return unknownType;
}

int igdTypeFromName(const std::string& name)
{
    // Four names lead to 13, so a name need not survive the way there and back: "Lithology
    // Stringer" gives 13, which igdTypeName reads as "Lithology Qualifiers". The comment types 15
    // to 19 have display names but no entry here, and give 0.
    static const struct {
        const char* name;
        int code;
    } names[] = {
        {"Chronostratigraphy", 3},  {"Lithostratigraphy", 2},    {"Biozone", 4},
        {"Sequence", 10},           {"Interval Lithology", 12},  {"Lithology", 1},
        {"Lithology Qualifiers", 13}, {"Lithology Accessory", 13}, {"Lithology Qualifier", 13},
        {"Lithology Stringer", 13}, {"Palaeoenvironment", 5},    {"Core", 8},
        {"Casing", 11},
    };
    for (const auto& n : names)
        if (name == n.name)
            return n.code;
    // Plain "Biozone" has already returned 4 above; a name with a discipline's adjective gets the
    // code at the letter's index, so i = 1 gives 42.
    for (int i = 0; i < 4; ++i)
        if (name == disciplineBiozoneName(disciplineLetters[i]))
            return IGD_BIOZONE_M + i;
    return 0;
}

int igdLevelCount(int code, bool detailed, bool withScheme)
{
    switch (code) {
    case IGD_CHRONOSTRAT: return detailed ? 8 : 2;
    case IGD_LITHOSTRAT: return 4;
    case IGD_SEQUENCE: return 2;
    default: break;
    }
    if (code == IGD_BIOZONE || isDisciplineBiozoneType(code))
        return withScheme ? 4 : 3;
    // Codes without a level table count as one level, and so do unknown codes; the count does not
    // show that a code is valid.
    return 1;
}

std::string igdLevelName(int code, int level, bool detailed, bool withScheme)
{
    switch (code) {
    case IGD_CHRONOSTRAT:
        if (!detailed)
            return level == 1 ? "Period/Epoch" : "Age";
        if (level >= 1 && level <= 8)
            return chronoDetailedLevels[level - 1];
        return unknownColumn;
    case IGD_LITHOSTRAT:
        if (level >= 1 && level <= 4)
            return lithostratLevels[level - 1];
        return unknownColumn;
    case IGD_SEQUENCE:
        if (level >= 1 && level <= 2)
            return sequenceLevels[level - 1];
        return unknownColumn;
    case IGD_LITHOLOGY_QUALIFIERS:
        switch (level) {
        case 'A': return "Lithology Accessory";
        case 'Q': return "Lithology Qualifier";
        case 'S': return "Lithology Stringer";
        default: return unknownColumn;
        }
    default:
        break;
    }
    if (code == IGD_BIOZONE || isDisciplineBiozoneType(code)) {
        // Brings the level back to the table's numbering. Without schemes level 2 becomes 3 and
        // reads index 2, "Zone"; level 0 becomes 1 and reads "Scheme", which mirrors levelOfName.
        int withSchemeLevel = withScheme ? level : level + 1;
        if (withSchemeLevel >= 1 && withSchemeLevel <= 4)
            return biozoneLevels[withSchemeLevel - 1];
        return unknownColumn;
    }
    if (const char* single = singleLevelName(code); single && level == 1)
        return single;
    return unknownColumn;
}

int igdLevelFromName(int code, const std::string& name, bool detailed, bool withScheme)
{
    bool matched = false;
    if (code != 0)
        return levelOfName(code, name, detailed, withScheme, matched);
    // The discipline codes are left out because they share the table of IGD_BIOZONE. No name
    // stands under two of these types, so the order does not change the level found; the caller
    // does not learn which type matched.
    static const int searchOrder[] = {IGD_CHRONOSTRAT,        IGD_LITHOSTRAT, IGD_BIOZONE,
                                      IGD_SEQUENCE,           IGD_INTERVAL_LITHOLOGY,
                                      IGD_LITHOLOGY,          IGD_LITHOLOGY_QUALIFIERS,
                                      IGD_ENVIRONMENT,        IGD_CORE,       IGD_CASING};
    for (int type : searchOrder) {
        int level = levelOfName(type, name, detailed, withScheme, matched);
        if (matched)
            return level;
    }
    return 0;
}
