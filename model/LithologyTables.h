#pragma once
// Counts and lists of the lithology tables that the start-up and the
// preferences show before the patterns themselves are loaded.
#include <string>
#include <utility>
#include <vector>

// How many user patterns there are to load (0 when the count cannot be read,
// which is reported).
int storedPatternCount();

// The lithology schemes (id, description) in id order; none when they cannot
// be read.
std::vector<std::pair<int, std::string>> lithologySchemes();
