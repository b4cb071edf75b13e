#pragma once
// The sections of the chart key: lithology patterns used in the chart, zone
// boundary types, reworked and caved marks, sample types with the wells' core
// corrections, correlation lines, and the levels of one abundance scheme.
// Each draws from a running cursor (the top-left corner of its next row),
// which it moves below what it drew, flowing into 48 mm columns across the
// key area; each returns 1 when all it placed fitted, 0 when it ran out of
// room and drew the "more..." mark in the key's bottom right corner.
// Item texts use the font the caller has pushed.
#include <string>

class Abns;
class zDisplay;

constexpr float keyColumnWidth = 48.0f;

struct KeyArea {
    float left = 0.0f;
    float top = 0.0f;       // where a new key column starts
    float right = 0.0f;
    float bottom = 0.0f;    // the lowest y the key may use
    float width() const { return right - left; }
};

// Moves the cursor to the next column when the space needed does not fit
// below it; 1 when the cursor's column lies inside the key's width.
int keyLayoutNextRow(float& x, float& y, float columnWidth, float spaceNeeded, float top, float left, float keyWidth,
                     float bottom);

// The used patterns with codes from lowest to highest. The patterns are
// loaded before the chart paints (loadKeyLithologies), never while it does.
int drawKeyLithologies(zDisplay* display, const KeyArea& area, long lowest, long highest, const std::string& heading,
                       float& x, float& y);
int drawKeyBoundaryTypes(zDisplay* display, const KeyArea& area, const std::string& heading, float& x, float& y);
int drawKeyReworkedCaved(zDisplay* display, const KeyArea& area, const std::string& heading, float& x, float& y);
int drawKeySampling(zDisplay* display, const KeyArea& area, const std::string& heading, float& x, float& y);
// Works 1 mm right of the cursor and hands that x back.
int drawKeyLineItem(zDisplay* display, const KeyArea& area, const std::string& heading, float& x, float& y);
int drawKeyAbundances(zDisplay* display, const KeyArea& area, const Abns& scheme, float& x, float& y);

// Loads every lithology pattern when none are loaded yet; the chart painter
// calls it before a key with a lithology section draws.
void loadKeyLithologies();
