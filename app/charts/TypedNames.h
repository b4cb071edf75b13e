#pragma once
// Names typed into the save and rename dialogs are checked before anything is
// stored: a field is measured in characters, as the database measures it.
#include <cstddef>
#include <string>

class zWindow;

inline constexpr std::size_t projectFieldLimit = 25;
inline constexpr std::size_t chartNameFieldLimit = 79;
inline constexpr std::size_t templateNameFieldLimit = 79;

// Says why the typed text does not fit its field ("chart name", "project") in
// a box of that caption, and false; true when it fits.
bool typedNameFits(zWindow* owner, const std::string& field, const std::string& text, std::size_t limit,
                   const std::string& caption);
