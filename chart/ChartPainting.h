#pragma once
// What painting the chart reads and writes besides the chart document
// (PanelList::paint): the chart's extent, the view switches and the values
// the header panel reads back. Nothing modal opens while the chart paints: a
// panel that must tell the user something leaves it as a pending message
// (chart/PendingMessage.h), which the canvas shows once the paint is over.
#include "chart/PageMapping.h"

#include <functional>

class zDisplay;

// The chart's width and height in mm, border gap included; kept by the main
// window for the canvas, printing and export.
extern float chartWidth;
extern float chartHeight;
// The chart's height with the strip-log footnotes stacked below it, as the
// layout laid them out.
float chartExtentHeight();
// The same as the display lays the footnotes out: the extent that its paint,
// its scroll range or its pages hold.
float chartExtentHeight(zDisplay* display);
// The pages of a print job on the page display of its printer, and the
// mapping of each (Fit to page: one).
PageTiles chartPrintTiles(zDisplay* page, bool fit);
PageWindow chartPrintWindow(zDisplay* page, bool fit, int index);
// Maps the page display onto that piece of the chart, as a print job does.
void mapPrintPage(zDisplay* page, const PageWindow& window);

// Set by every layout: the columns do not all share one scale, or one range.
extern int scaleDiffers;
extern int rangeDiffers;

// View switches, 0 at start-up and not stored.
extern int hideCorrelationLines;
extern int drawingSuspended;

// What painting draws through that is not built yet: the hit-rectangle list.
// It registers here; while it is not registered it is passed over.
struct ChartPaintServices {
    // The hit-rectangle list: whether it holds items, drawing (again) the
    // inverting frame of its selected item, and emptying it.
    std::function<bool()> hitObjectsPresent;
    std::function<void(zDisplay* display)> drawHitSelection;
    std::function<void()> clearHitObjects;
};
ChartPaintServices& chartPaintServices();

// A display of paper output (a printer or a metafile): selection frames and the
// drawing-suspended notice stay off it.
bool isPaperDisplay(const zDisplay* display);
