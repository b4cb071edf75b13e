#pragma once
// SQL text services shared by the data classes: date literals in the form
// each kind of database reads, the next free id of a table, and a few small
// switches and tests used while SQL texts are built.
#include "platform/rw/RWCString.h"
#include "platform/rw/RWDate.h"

#include <string>

// The date as a literal for the connected kind of database (dbmsKind);
// "NULL" for an invalid date.
std::string sqlDateLiteral(const RWDate& date);
// A date column read as text: year, month and day joined by '-' (anything
// after the day is ignored); an invalid date when the text holds no such date.
RWDate parseDate(const std::string& text);

// The largest value of the column plus 1; 1 for an empty table or a failed
// statement (reported).
int nextId(const std::string& column, const std::string& table);

// executeSql for a text built as a string object.
int executeSqlString(const RWCString& sql);

// A typed LIKE pattern whose backslashes stay backslashes: MariaDB and
// PostgreSQL take a backslash as LIKE's escape character, so there they are
// doubled; '%' and '_' keep their meaning everywhere.
std::string likePattern(const std::string& text);

// Cuts trailing blanks in place; false only for exactly "%", the filter that
// matches everything.
bool isFilterText(std::string& text);

// The bit of sample type n in a type mask: 2 to the power n; 0 for n below 0
// or above 30.
int bitValue(int n);

// Taxon queries add their category-code condition only when this answers
// true; it never does.
bool useCategoryCode();

// Printed taxon names carry no id in front from now on (taxonIdPrefix).
void clearTaxonIdPrefix();
