/*
 * Gives the part of the chart a display shows, in whole millimetres.
 */
#include "chart/DisplayArea.h"

#include "chart/ChartPainting.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>

void displayAreaMm(zRect& area, zDisplay* display)
{
    if (display->kind() != zDisplayScreen) {
        area = {0, 0, static_cast<int>(chartWidth), static_cast<int>(chartHeight)};
        return;
    }
    // The corners are converted one by one and then put in order, because the logical axes may run
    // against the device's.
    zRect shown = display->visibleArea();
    zPoint a = display->dpToLp({shown.left, shown.top});
    zPoint b = display->dpToLp({shown.right, shown.bottom});
    // Logical units are tenths of a millimetre; the division truncates.
    area = {std::min(a.x, b.x) / 10, std::min(a.y, b.y) / 10, std::max(a.x, b.x) / 10, std::max(a.y, b.y) / 10};
}
