#pragma once
// How a column's value, as the fetch delivered it, reads in the kind a reader
// asks for: one set of conversions for every read path (SQLite's library and
// driver rows, MariaDB's bound and unbound columns), so that a value reads
// the same whatever was read before it and whichever path fetched it.
#include <cstddef>

// A whole number of a number: its whole part, toward zero. A number beyond a
// 32-bit integer (or none at all) reads as 0, as a conversion the database
// refuses ("Numeric value out of range") reads: never a wrapped or cut value.
int integerFromNumber(double value);
int integerFromWhole(long long value);

// The number a text begins with, in decimal whatever the locale: leading
// blanks, an optional sign, digits with an optional point and exponent; the
// rest of the text is not read. "0x1A" is 0. Beyond a double, the infinity
// of its sign. False when the text begins with no number.
bool numberFromText(const char* text, std::size_t bytes, double& value);
// The text's number as a whole number, as integerFromNumber reads it ("010"
// is 10, " 2.7" is 2, "3000000000" is 0). False when the text holds no number.
bool integerFromText(const char* text, std::size_t bytes, int& value);
