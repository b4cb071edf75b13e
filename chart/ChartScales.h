#pragma once
// The scales 1:n that the program offers wherever a scale is picked, from
// VXSCALES, loaded at start-up in ascending order.
#include <vector>

class zComboBoxBase;

// The denominators n, in the order loaded or inserted.
extern std::vector<int> chartScales;

// Empties the list and reads every scale above 0 in ascending order (a failed
// query or fetch is reported and leaves the list empty, never in part).
void loadChartScales();
// Appends one row per scale ("%d") to the combo box; it does not empty it first.
void fillScaleCombo(zComboBoxBase& combo);
