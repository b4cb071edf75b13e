#include "chart/BackgroundBands.h"

#include "chart/ColourFunctions.h"

BackgroundBandSettings backgroundBandSettings;
std::vector<BackgroundIGD> backgroundBands;

bool BackgroundBandSettings::hasScheme(int schemeId) const
{
    for (int id : schemeIds)
        if (id == schemeId)
            return true;
    return false;
}

void resetBackgroundBandSettings()
{
    backgroundBandSettings = BackgroundBandSettings{};
    colourThreshold = 170;
}
