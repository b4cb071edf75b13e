#include "chart/PageMapping.h"

#include <algorithm>
#include <cmath>

namespace {

// A tile shows a piece 1 mm wider and higher than the page, so that no line
// is lost at a cut.
constexpr double tileOverlap = 1.0;

int tilesFor(double chart, int page)
{
    // A chart an exact number of tiles long prints no empty tile; float noise
    // just above a whole count is not a tile either.
    const double count = chart / (page + tileOverlap);
    return std::max(1, int(std::ceil(count - 1e-4)));
}

} // namespace

PageTiles printTiles(bool fit, float chartWidth, float chartHeight, int pageWidth, int pageHeight)
{
    if (fit || pageWidth <= 0 || pageHeight <= 0)
        return {};
    return {tilesFor(chartWidth, pageWidth), tilesFor(chartHeight, pageHeight)};
}

PageWindow printPageWindow(bool fit, int pageIndex, float chartWidth, float chartHeight, int pageWidth,
                           int pageHeight)
{
    double width = pageWidth + tileOverlap;
    double height = pageHeight + tileOverlap;
    int column = 0, row = 0;
    PageWindow w;
    if (fit) {
        const double rx = pageWidth > 0 ? double(chartWidth) / pageWidth : 0.0;
        const double ry = pageHeight > 0 ? double(chartHeight) / pageHeight : 0.0;
        // The page scaled by the larger ratio holds the whole chart.
        double ratio = std::max(rx, ry);
        if (ratio <= 0.0)
            ratio = 1.0;
        width = pageWidth * ratio;
        height = pageHeight * ratio;
        w.patternDetail = rx > 3.0 || ry > 3.0 ? 0 : 1;
    } else {
        const int across = printTiles(false, chartWidth, chartHeight, pageWidth, pageHeight).across;
        row = pageIndex / across;
        column = pageIndex % across;
    }
    w.originX = int(column * 10.0 * width);
    w.originY = int(row * 10.0 * height);
    w.extentX = std::max(1, int(10.0 * width));
    w.extentY = -std::max(1, int(10.0 * height));
    return w;
}
