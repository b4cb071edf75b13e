#pragma once
// The tables the settings dialogs read and write: local chart labels, chart
// scales, synonym schemes, and the category and group rows of the colour editor.
#include "model/LoadScope.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Replaces the stored labels: the chart font face when there is one, then each (built-in text, local text) pair. Committed
// whole, or rolled back with the failure reported.
bool writeChartLabels(const std::optional<std::string>& fontFace, const std::vector<std::pair<std::string, std::string>>& labels);
// Replaces the stored chart scales, as writeChartLabels.
bool writeChartScales(const std::vector<int>& scales);

// The id of the synonym scheme of this name (1 when there is none); false
// after the statement and the driver's text were reported.
bool synonymSchemeId(const std::string& name, int& id);
// The synonym scheme names in name order; false after the statement and the
// driver's text were reported.
bool synonymSchemeNames(std::vector<std::string>& names);

// The rows the colour editor lists for a discipline letter: for 'G' the taxon
// groups (id in decimal, name) by name, else the discipline's categories
// (mnemonic, name) by mnemonic. False, and no rows, after a failed read was
// reported with its statement.
bool colourEditorEntries(char type, std::vector<std::pair<std::string, std::string>>& entries);
// The stored colour of a key in any letter case; a failed read is reported
// with its statement.
LookUp storedKeyColour(const std::string& key, int& red, int& green, int& blue);
