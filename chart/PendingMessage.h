#pragma once
// Messages that arise while the chart paints are not shown in the middle of
// it: drawing code leaves the text here and the canvas shows it once, after
// the paint, through the common error report.
#include <string>

// A second text while one is pending is added on a line of its own, once.
void setPendingMessage(const std::string& text);
// The pending text, emptied.
std::string takePendingMessage();
