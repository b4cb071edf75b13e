#include "chart/BackgroundBands.h"

BackgroundBandSettings backgroundBandSettings;
std::vector<BackgroundIGD> backgroundBands;

bool BackgroundBandSettings::hasScheme(int schemeId) const
{
    for (int id : schemeIds)
        if (id == schemeId)
            return true;
    return false;
}
