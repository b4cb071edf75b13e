#pragma once
// What painting the chart reads and writes besides the chart document
// (PanelList::paint): the chart's extent, the view switches, the values the
// header panel reads back, and the text that drawing code leaves for the
// canvas to show once the paint is over. Nothing modal opens while the chart
// paints: a panel that must tell the user something sets pendingMessage.
#include <functional>
#include <string>

class Cline;
class zDisplay;

// The chart's width and height in mm, border gap included; kept by the main
// window for the canvas, printing and export.
extern float chartWidth;
extern float chartHeight;

// Set by every paint: the columns do not all share one scale, or one range.
extern int scaleDiffers;
extern int rangeDiffers;

// View switches, 0 at start-up and not stored.
extern int hideCorrelationLines;
extern int drawingSuspended;

// The blank panels' shared "Draw scheme background colours" setting.
extern int drawSchemeBackgrounds;

// A message raised while the chart paints; the canvas shows it after the paint
// and empties it.
extern std::string pendingMessage;

// The program-wide lists that painting empties or draws through but that live
// with their own code: the chart key list of the panel kinds, the background
// bands of the zone panels, the correlation line painter and the hit-rectangle
// list. Each registers here; what is not registered is passed over.
struct ChartPaintServices {
    std::function<void()> clearChartKeys;
    std::function<void()> clearBackgroundBands;
    std::function<void(Cline& line, zDisplay* display)> drawCorrelationLine;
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
