#pragma once
// The stored texts of a well's chronostratigraphy, lithostratigraphy and
// biozone columns for the demo charts, as the program writes them: one
// interpretation version, the well's depth range at a scale, both biozone
// schemes with their scheme column.
#include <string>
#include <vector>

struct DemoColumnRange {
    float top = 0.0f;     // in the unit
    float base = 0.0f;
    float scale = 1000.0f;
    char units = 'M';
};

// How wide the columns are drawn and which of them: by default every level of
// the well's lithostratigraphic map, the super zones and the scheme column.
struct DemoZoneColumnLayout {
    float chronoWidth = 15.0f;  // of each column
    float lithoWidth = 15.0f;
    float bioWidth = 15.0f;
    int lithoLevels = 4;        // at most; the first well's map has three
    bool superZones = true;
    bool schemeColumn = true;
};

// Chronostratigraphy, lithostratigraphy and biozones, in that order. Version
// 0 is the default version; the others are named in the titles.
std::vector<std::string> demoZoneColumnTexts(int wellId, int interpretationId, const DemoColumnRange& range,
                                             const DemoZoneColumnLayout& layout = {});

// A column's title with the version it shows, as the version picker names
// it: "Events (Operator completion reports)"; the default version's alone.
std::string demoVersionTitle(const std::string& title, int interpretationId);

// The common fields of a column's text: type, header, place and size, range,
// scale, unit, offset, title.
std::string demoColumnCommon(int type, float width, const DemoColumnRange& range, const std::string& title);
