#pragma once
// A PDF page of exactly the chart's size, mapped as a fitted print maps it, and
// the text that poppler reads back from the file.
#include "chart/ChartPainting.h"
#include "platform/zapp/qt/QtPdfDisplay.h"
#include "tests/support/RunCommand.h"

#include <functional>
#include <string>

// Paints with `paint` on the page; false when the file could not be written.
inline bool writeChartPdf(const std::string& path, const std::function<void(zDisplay*)>& paint)
{
    QtPdfDisplay printer(path, chartWidth, chartHeight);
    if (!printer.isOpen())
        return false;
    zDimension device = printer.sizeDevice();
    printer.setMapMode(MM_ISOTROPIC);
    printer.setWindowExt(int(10 * chartWidth), -int(10 * chartHeight));
    printer.setViewportExt(device.width, -device.height);
    printer.setBackMode(TRANSPARENT);
    paint(&printer);
    return printer.end();
}

inline std::string pdfText(const std::string& path)
{
    return runCommand("pdftotext -layout '" + path + "' -").text;
}
