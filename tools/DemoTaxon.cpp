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
    out.put(f::category, panel.category.empty() ? "^^^^" : panel.category);
    out.put(f::well, wellId);
    out.put(f::grouping, panel.grouping);
    out.put(f::analysts, analysts);
    out.put(f::depthMode, 0);
    out.put(f::groupSet, 0);
    return text;
}

namespace {

DemoTaxonPanel grouped(const char* title, int groupId, int plotType)
{
    DemoTaxonPanel p;
    p.title = title;
    p.grouping = 'G';
    p.groupId = groupId;
    p.settings.grouping = 'G';
    p.settings.plotType = plotType;
    p.settings.samplingColumn = 0;
    return p;
}

} // namespace

std::string demoMarkerRangeText(int wellId, const DemoColumnRange& range)
{
    DemoTaxonPanel markers = grouped("Foram markers", 13, 7);
    markers.settings.samplingColumn = 1;
    markers.settings.nameFontSize = 2.5f;
    return demoTaxonText(wellId, range, markers);
}

std::vector<std::string> demoRangeChartTexts(int wellId, const DemoColumnRange& range)
{
    std::vector<DemoTaxonPanel> panels;
    DemoTaxonPanel ranges = grouped("Planktonics", 1, 7);
    ranges.settings.samplingColumn = 1;
    panels.push_back(ranges);
    panels.push_back(grouped("Calc. benthics", 2, 6));
    DemoTaxonPanel symbols = grouped("Markers", 13, 1);
    symbols.settings.showFlags = 1;
    panels.push_back(symbols);
    DemoTaxonPanel percent = grouped("Ostracods", 4, 3);
    percent.settings.calculation = 2;
    percent.settings.fullScale = 50;
    percent.settings.columnWidth = 15;
    panels.push_back(percent);
    DemoTaxonPanel sawtooth = grouped("Siliceous", 5, 4);
    sawtooth.settings.columnWidth = 20;
    panels.push_back(sawtooth);
    DemoTaxonPanel total;
    total.title = "Forams";
    total.settings.plotAs = 1;
    total.settings.plotType = 3;
    total.settings.samplingColumn = 0;
    panels.push_back(total);
    DemoTaxonPanel diversity = total;
    diversity.title = "Species";
    diversity.settings.plotAs = 2;
    diversity.settings.plotType = 4;
    panels.push_back(diversity);
    DemoTaxonPanel category = grouped("Agglutinated", 0, 5);
    category.grouping = category.settings.grouping = 'C';
    category.category = "BFA";
    category.settings.calculation = 3;
    category.settings.samplingColumn = 2;
    panels.push_back(category);

    std::vector<std::string> texts;
    for (const DemoTaxonPanel& p : panels)
        texts.push_back(demoTaxonText(wellId, range, p));
    return texts;
}
