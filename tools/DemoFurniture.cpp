#include "tools/DemoFurniture.h"

#include "chart/PanelFields.h"
#include "panels/BlankPanel.h"
#include "panels/ChartKeyPanel.h"
#include "panels/TitlePanel.h"
#include "panels/WellNamePanel.h"

namespace vxdemo {

namespace {

// The common fields of a piece of furniture: place and size (the layout sets
// them again), no depth range of its own, and the title. The header keeps no
// panel header height.
std::string common(int type, float width, float height, const std::string& title)
{
    std::string text;
    writeCommonFields(text, {type, type == PANEL_HEADER ? 0.0f : 70.0f, 0.0f, 0.0f, width, height, 0.0f, 0.0f, -1.0f,
                             'M', 0.0f, title});
    return text;
}

// What differs between a correlation header and a single well's.
struct HeaderValues {
    std::string subTitle;
    int wellData = 0;  // operator, single well, well code; spud and position; description
    int wellId = 0;
    std::string freeFormat;
    std::string enclosure;
    float centreSize = 0.0f;
    std::string centreTitle;
};

// At the top, 40 mm, bordered; author, title and sub-title.
std::string header(const std::string& title, const HeaderValues& v)
{
    namespace f = titleField;
    std::string text = common(PANEL_HEADER, 30, 40, "Chart Header");
    StoredTextWriter out(text);
    out.put(f::plotAtTop, 1);
    out.put(f::height, 40);
    out.put(f::border, 1);
    out.put(f::author, "Caldra Basin study group");
    out.put(f::title, title);
    out.put(f::subTitle, v.subTitle);
    out.put(f::showOperator, v.wellData);
    out.put(f::singleWell, v.wellData);
    out.put(f::wellCode, v.wellData);
    out.put(f::well, v.wellId);
    out.put(f::freeFormat, v.freeFormat);
    out.put(f::project, 1);
    out.put(f::enclosure, v.enclosure);
    out.put(f::boldCentre, 0);
    out.put(f::spudCompletion, v.wellData);
    out.put(f::latLong, v.wellData);
    out.put(f::centreSize, v.centreSize);
    out.put(f::plotBold, 0);
    out.put(f::plotOnRight, 1);
    out.put(f::centreTitle, v.centreTitle);
    out.put(f::description, v.wellData);
    return text;
}

// A band of 10 mm at the top, bordered, names in 4 mm.
std::string wellNames()
{
    namespace f = wellNameField;
    std::string text = common(PANEL_WELL_NAME, 40, 10, "Well Name Panel");
    StoredTextWriter out(text);
    out.put(f::vertical, 0);
    out.put(f::plotAtTop, 1);
    out.put(f::height, 10);
    out.put(f::border, 1);
    out.put(f::wellCode, 0);
    out.put(f::fontSize, 4.0);
    return text;
}

// A band of 45 mm at the base with the lithologies, the boundary types,
// sampling, the correlation lines and the text keys.
std::string chartKey()
{
    namespace f = chartKeyField;
    std::string text = common(PANEL_CHART_KEY, 30, 45, "Chart Key");
    StoredTextWriter out(text);
    out.put(f::vertical, 0);
    out.put(f::height, 45);
    out.put(f::plotAtTop, 0);
    out.put(f::baseLithology, 1);
    out.put(f::boundaries, 1);
    out.put(f::texts, 1);
    out.put(f::qualifiers, 1);
    out.put(f::accessories, 1);
    out.put(f::stringers, 0);
    out.put(f::abundance, 0);
    out.put(f::sampling, 1);
    out.put(f::border, 1);
    out.put(f::correlationLines, 1);
    out.put(f::taxonOccurrence, 0);
    return text;
}

// Line labels allowed, and between the wells of a correlation wide enough for
// them; bands of the chronostratigraphic periods, lightened by the
// recommended threshold.
std::string blank(bool correlation, int correlationWidth)
{
    namespace f = blankField;
    const int width = correlation ? correlationWidth : 12;
    std::string text = common(PANEL_BLANK, static_cast<float>(width), 70, "Blank " + std::to_string(width) + "mm");
    StoredTextWriter out(text);
    out.put(f::lineLabels, 1);
    out.put(f::bands, correlation ? 1 : 0);
    out.put(f::bandType, 3);
    out.put(f::highestLevel, 3);
    out.put(f::threshold, 170);
    out.put(f::spare, 0);
    out.put(f::schemes, "");
    return text;
}

} // namespace

DemoFurniture demoFurniture(const std::vector<int>& wellIds, const std::string& title, int blankWidth)
{
    DemoFurniture f;
    const bool correlation = wellIds.size() > 1;
    if (correlation)
        f.header = header(title, {"Flattened on the datum line", 0, 0,
                                  "Caldra Basin, 57\u00B0N\r\nCorrelation of " + std::to_string(wellIds.size()) +
                                      " wells",
                                  "Enclosure 2", 14.0f, "CALDRA BASIN"});
    else
        f.header = header(title, {"Biostratigraphic summary", 1, wellIds.empty() ? 0 : wellIds[0], "", "Enclosure 1",
                                  20.0f, ""});
    f.wellNames = wellNames();
    f.chartKey = chartKey();
    f.blank = blank(correlation, blankWidth);
    return f;
}

} // namespace vxdemo
