#pragma once
// The IGD type codes of interpreted data: their display names, hierarchy
// levels and level names, and the zone boundary types.
#include <string>

enum IGDType : int {
    IGD_LITHOLOGY = 1,
    IGD_LITHOSTRAT = 2,
    IGD_CHRONOSTRAT = 3,
    IGD_BIOZONE = 4,
    IGD_ENVIRONMENT = 5,
    IGD_CORE = 8,
    IGD_SEQUENCE = 10,
    IGD_CASING = 11,
    IGD_INTERVAL_LITHOLOGY = 12,
    IGD_LITHOLOGY_QUALIFIERS = 13,
    IGD_SEISMIC_MARKER = 14,
    IGD_MICRO_COMMENTS = 15,
    IGD_NANNO_COMMENTS = 16,
    IGD_PALY_COMMENTS = 17,
    IGD_MACRO_COMMENTS = 18,
    IGD_BIOSTRAT_COMMENTS = 19,
    IGD_INTERVAL_COMMENT = 24,
    IGD_BIOZONE_M = 41,
    IGD_BIOZONE_N = 42,
    IGD_BIOZONE_P = 43,
    IGD_BIOZONE_A = 44,
};

// Zone boundary types; Confident is the default of a zone.
enum IGDBoundaryType : int {
    BND_POSSIBLE = 1,
    BND_PROBABLE = 2,
    BND_CONFIDENT = 3,
    BND_UNCONFORMABLE = 4,
    BND_Q_UNCONFORMABLE = 5,
    BND_FAULT = 6,
    BND_Q_FAULT = 7,
};

// "****UNKNOWN TYPE****" for a code without a name. Types 41-44 take the
// discipline's adjective when withDiscipline is set, else read "Biozone".
std::string igdTypeName(int code, bool withDiscipline);
// Exact (case-sensitive) comparison; 0 for a name that maps to no type.
int igdTypeFromName(const std::string& name);

int igdLevelCount(int code, bool detailed, bool withScheme);
// "****UNKNOWN COLUMN****" for a level without a name. For type 13 the level
// is the qualifier letter ('A', 'Q', 'S').
std::string igdLevelName(int code, int level, bool detailed, bool withScheme);
// Case-blind reverse of igdLevelName; code 0 searches every type. 0 when
// nothing matches.
int igdLevelFromName(int code, const std::string& name, bool detailed, bool withScheme);

bool isDisciplineBiozoneType(int code);
