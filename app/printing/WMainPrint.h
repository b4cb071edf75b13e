#pragma once
// The metafile export without its dialogs.
#include <string>

class MainPane1;

// The chosen name with ".wmf" added unless the file's own name ends so
// (in any case); a folder named so does not count.
std::string metafilePath(const std::string& chosen);

// Draws the whole chart into a placeable metafile written whole at `path`;
// false, leaving any older file as it was, when it could not be written or
// the chart has no size.
bool exportChartMetafile(MainPane1& canvas, const std::string& path);
