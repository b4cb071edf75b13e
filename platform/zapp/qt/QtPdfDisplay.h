#pragma once
// The program's PDF files: the PDF writer with the glyph outlines of the fonts
// the screen shows, on pages laid out as Qt lays out a printer's.
#include "platform/zapp/zPdfDisplay.h"

#include <string>

class QPrinter;

class QtPdfDisplay : public zPdfDisplay {
public:
    // A PDF file with pages of the given size, printable to the edges.
    QtPdfDisplay(const std::string& path, double pageWidthMm, double pageHeightMm);
    // A PDF file with the pages the printer was set up with.
    QtPdfDisplay(const std::string& path, const QPrinter& printer, const std::string& title);
};
