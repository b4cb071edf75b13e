#pragma once
// The chart's correlation lines written for other programs as comma-separated
// text: every pick of every line in every cached well. Lines end in CR LF, as
// the files that Windows users exchange do.
#include <string>

class zWindow;

// The whole file's text.
std::string correlationLineFileText();
// Writes the text to the file, replacing it; false (after telling the user)
// when the file cannot be opened or written.
bool writeCorrelationLineFile(zWindow* owner, const std::string& path);
// "Write file...": asks for the file (starting in the folder of the last
// one), remembers it in the user's preferences and writes it.
void exportCorrelationLines(zWindow* owner);
