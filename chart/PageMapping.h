#pragma once
// How a chart falls onto printed pages: fitted whole onto one page, keeping its
// proportions, or cut into tiles a millimetre larger than the page, printed
// row by row from the top left. Sizes are millimetres; the chart's height
// includes the footnotes stacked under it.
struct PageTiles {
    int across = 1;
    int down = 1;
    int pages() const { return across * down; }
};

struct PageWindow {
    // The piece of the chart the page shows, in logical 0.1 mm units: its
    // origin and extent (the height negative, y growing down the page).
    int originX = 0;
    int originY = 0;
    int extentX = 0;
    int extentY = 0;
    // Off when a fitted chart is shrunk by more than 3 in either direction.
    int patternDetail = 1;
};

// The pages a job prints: one when fitting; else as many tiles as cover the
// chart, none of them wholly blank.
PageTiles printTiles(bool fit, float chartWidth, float chartHeight, int pageWidth, int pageHeight);

// The mapping of page `pageIndex` (from 0). A fitted chart is scaled by the
// larger of its two ratios to the page, up for a chart smaller than the page.
PageWindow printPageWindow(bool fit, int pageIndex, float chartWidth, float chartHeight, int pageWidth,
                           int pageHeight);
