#pragma once
// Colour functions of the drawing code: fading by the chart's colour
// threshold, lightening dark colours, and the analysts' own colours.
#include "model/ChartSettings.h"
#include "platform/zapp/zColor.h"

#include <string>

// The colour with its saturation reduced by colourThreshold / 255 (the chart
// setting, 0 to 255: 0 leaves colours as they are).
zColor convertPixelColour(zColor colour);
// Doubled (or raised by 150 where a component is 0) until every component is
// at least 50; components stop at 255.
zColor lightenColour(zColor colour);
// The user's colour from USERDEF.COLOUR ("r,g,b"), cached per abbreviation
// with the open chart; the default when the column or the user is missing.
zColor userColourFor(const std::string& abbreviation, zColor fallback);
// Reads every user's colour once for the open chart, so that a paint reads
// none; a failed read is reported and keeps none of them.
void readUserColours();
// Forgets the cache and the column probe (a new connection).
void clearUserColours();
