#pragma once
// The PDF readers of a Linux desktop: poppler's own renderer (pdftoppm, as
// okular draws), poppler's cairo renderer (pdftocairo, as evince draws) and
// mupdf (mutool).
#include "tests/support/RunCommand.h"

#include <string>

inline const char* const kPdfReaders[] = {"pdftoppm", "pdftocairo", "mutool"};

// Draws one page (from 1) of the PDF into a PNG file at so many dots an
// inch; the reader's words on its outputs, and its exit status.
inline CommandOutput drawPdfPage(const std::string& reader, const std::string& pdf, int page, int dpi,
                                 const std::string& png)
{
    const std::string n = std::to_string(page), r = std::to_string(dpi);
    if (reader == "mutool")
        return runCommand("mutool draw -q -r " + r + " -o '" + png + "' '" + pdf + "' " + n);
    // Poppler's tools add the extension to the name they are given.
    const std::string stem = png.size() > 4 ? png.substr(0, png.size() - 4) : png;
    return runCommand(reader + " -png -singlefile -f " + n + " -l " + n + " -r " + r + " '" + pdf + "' '" + stem + "'");
}
