/*
 * Builds the stored text of an events column by appending the panel's own fields to the common
 * column text.
 */
#include "tools/DemoEvents.h"

#include "chart/PanelFields.h"
#include "panels/EventsPanel.h"

std::string demoEventsText(int wellId, const DemoColumnRange& range, int oldestAge, float listWidth,
                           float graphWidth, int version)
{
    namespace f = eventsField;
    // The column takes the raw widths, so a part of width 0 adds no room even though its fields
    // below keep a fallback size.
    std::string text =
        demoColumnCommon(PANEL_EVENTS, listWidth + graphWidth, range, demoVersionTitle("Events", version));
    StoredTextWriter out(text);
    out.put(f::columnWidth, listWidth > 0.0f ? listWidth : 60.0f);
    out.put(f::well, wellId);
    out.put(f::depthMode, 0);
    out.put(f::version, version);
    out.put(f::standard, 1);
    out.put(f::filterEvents, 1);
    out.put(f::plotGraph, graphWidth > 0.0f ? 1 : 0);
    out.put(f::showDepths, 1);
    out.put(f::fontSize, 2.0f);
    out.put(f::csuMinimum, 0);
    out.put(f::csuMaximum, oldestAge);
    // An oldest age of 100 on a 50 mm graph gives 2 per mm.
    out.put(f::csuPerMm, oldestAge / (graphWidth > 0.0f ? graphWidth : 50.0f));
    out.put(f::indicatorLines, 1);
    out.put(f::plotLocs, 1);
    out.put(f::highlight, 1);
    out.put(f::errorBars, 1);
    out.put(f::eventNames, 1);
    out.put(f::plotList, listWidth > 0.0f ? 1 : 0);
    return text;
}
