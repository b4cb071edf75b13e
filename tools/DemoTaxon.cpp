/*
 * Writes the stored text of a taxon panel from a DemoTaxonPanel and fills in such panels for two
 * charts. demoTaxonText is the common end of both paths: it turns the settings record and its
 * analysts into strings, starts the text with the column's common part and appends the panel's own
 * fields. The functions for the charts only change settings that differ from the defaults and then
 * call it, so a change to the stored fields belongs there.
 */
#include "tools/DemoTaxon.h"

#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "panels/TaxonPanel.h"

std::string demoTaxonText(int wellId, const DemoColumnRange& range, const DemoTaxonPanel& panel)
{
    namespace f = taxonField;
    std::string settings, analysts;
    panel.settings.write(settings);
    panel.settings.writeAnalysts(analysts);
    std::string text = demoColumnCommon(PANEL_TAXON, 40, range, panel.title);
    StoredTextWriter out(text);
    out.put(f::settings, settings);
    out.put(f::columnWidth, panel.settings.columnWidth);
    out.put(f::discipline, panel.discipline);
    out.put(f::group, panel.groupId);
    // A panel without a category gets this fixed text in place of an empty field.
    out.put(f::category, panel.category.empty() ? "^^^^" : panel.category);
    out.put(f::well, wellId);
    out.put(f::grouping, panel.grouping);
    out.put(f::analysts, analysts);
    out.put(f::depthMode, 0);
    out.put(f::groupSet, 0);
    return text;
}

namespace {

// By category: the range chart is also a template, and categories need no
// re-mapping when a template moves to another database.
DemoTaxonPanel byCategory(const char* title, const char* category, int plotType)
{
    DemoTaxonPanel p;
    p.title = title;
    // The grouping is stored twice, as a field of its own and within the settings text, so both
    // copies are set together.
    p.grouping = p.settings.grouping = 'C';
    p.category = category;
    p.settings.plotType = plotType;
    p.settings.samplingColumn = 0;
    return p;
}

} // namespace

std::string demoDiversityText(int wellId, const DemoColumnRange& range)
{
    DemoTaxonPanel diversity;
    diversity.title = "Diversity";
    diversity.settings.plotAs = 2;
    diversity.settings.plotType = 4;
    diversity.settings.fullScale = 40;
    diversity.settings.columnWidth = 12;
    diversity.settings.samplingColumn = 0;
    return demoTaxonText(wellId, range, diversity);
}

std::vector<std::string> demoRangeChartTexts(int wellId, const DemoColumnRange& range)
{
    std::vector<DemoTaxonPanel> panels;
    DemoTaxonPanel ranges = byCategory("Planktonics", "PF", 7);
    ranges.settings.samplingColumn = 1;
    panels.push_back(ranges);
    panels.push_back(byCategory("Calc. benthics", "BFC", 6));
    DemoTaxonPanel symbols = byCategory("Radiolaria", "RAD", 1);
    panels.push_back(symbols);
    DemoTaxonPanel percent = byCategory("Ostracods", "OS", 3);
    percent.settings.calculation = 2;
    percent.settings.fullScale = 50;
    percent.settings.columnWidth = 15;
    panels.push_back(percent);
    DemoTaxonPanel sawtooth = byCategory("Diatoms", "DIA", 4);
    sawtooth.settings.columnWidth = 20;
    panels.push_back(sawtooth);
    DemoTaxonPanel total;
    total.title = "Forams";
    total.settings.plotAs = 1;
    total.settings.plotType = 3;
    total.settings.samplingColumn = 0;
    panels.push_back(total);
    // Copied from the totals panel to inherit its discipline, grouping and missing sampling
    // column; later changes to total do not reach it.
    DemoTaxonPanel diversity = total;
    diversity.title = "Species";
    diversity.settings.plotAs = 2;
    diversity.settings.plotType = 4;
    panels.push_back(diversity);
    DemoTaxonPanel category = byCategory("Agglutinated", "BFA", 5);
    category.settings.calculation = 3;
    category.settings.samplingColumn = 2;
    panels.push_back(category);

    std::vector<std::string> texts;
    for (const DemoTaxonPanel& p : panels)
        texts.push_back(demoTaxonText(wellId, range, p));
    return texts;
}
