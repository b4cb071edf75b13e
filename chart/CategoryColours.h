#pragma once
// Colours that users can change, kept in CATCOL by key: taxon category
// mnemonics, taxon group ids written in decimal, and special keys beginning
// with '*'. Lookups are remembered with the open chart (up to 100 keys), and
// every open reads the whole table again, the special colours with it
// (chart/ReservedColours.h).
#include "platform/zapp/zColor.h"

#include <string>

// The colour of the key; black when CATCOL has none, or when it could not be
// read (said once, and read again once the chart is opened anew).
// The key is compared with the upper-cased stored keys, so only an upper-case
// key can match.
zColor getCategoryColour(const std::string& key);
// Reads every colour, so that the lookups of the chart being opened ask the
// database nothing; false (said) when the table could not be read.
bool readCategoryColours();
// Reads them as an open does unless the chart holds them; false (said) when
// the table could not be read.
bool holdCategoryColours();
// Updates the key's row, or inserts one; does not commit. A key beginning
// with a letter or '*' also updates the remembered colour.
void setCategoryColour(const std::string& key, zColor colour);

// How many keys are remembered.
int categoryColourCacheCount();
// Forgets every key, as at the start of a run (tests that play several runs).
void forgetCategoryColours();
