#pragma once
// Single-value lookups by id or name, and the cached name lists that fill
// combo boxes. A lookup that finds nothing gives an empty text, 0 or false.
// Texts longer than their fields are cut to them.
#include <string>
#include <vector>

std::string getWellName(int wellId);       // at most 25 characters
std::string getWellCode(int wellId);       // at most 25; the last row counts
std::string getUserAbbreviation(int userId);
std::string getGroupSetName(int groupSetId);
int getGroupSetId(const std::string& name);
// True with the name when the scheme exists; false with an empty name.
// A failed statement ends the program (exit code 1) after the report.
bool getIgdSchemeName(int schemeId, std::string& name);
// The category mnemonic of the species' genus, at most 19 characters; a single
// blank when the species is unknown. A failed statement ends the program.
std::string getSpeciesCategory(int speciesId);
// The name that follows the mnemonic in the category list (case matters);
// empty when absent.
std::string getCategoryName(const std::string& mnemonic);
// The DISCS name of a discipline code, read on the first call (a failure then
// ends the program); "Unrecognised ID" for a code DISCS does not hold.
std::string getDisciplineName(char code);

// Cached lists, filled on first use or when `reload` is set; each chart open
// starts them empty. A reload replaces the contents of the returned vector.
//
// Category lines "MNEM Proper Name" in mnemonic order, every category, each of at
// most 59 characters. A failed statement ends the program.
const std::vector<std::string>& getCategoryList(bool reload);
// TXGROUP names in name order, at most 1999 of at most 30 characters. A
// failed statement ends the program.
const std::vector<std::string>& getTxGroupNames(bool reload);
// GROUPSET names in name order, at most 249 of at most 30 characters. A
// failed statement is reported and gives an empty list.
const std::vector<std::string>& getGroupSetNames(bool reload);
