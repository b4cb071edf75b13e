/*
 * Holds the shared band list, which resetting the settings leaves untouched.
 */
#include "chart/BackgroundBands.h"

#include "chart/ColourFunctions.h"

std::vector<BackgroundIGD> backgroundBands;

void resetBackgroundBandSettings()
{
    backgroundBandSettings = BackgroundBandSettings{};
    colourThreshold = 170;
}
