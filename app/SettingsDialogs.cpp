#include "app/SettingsDialogs.h"

#include "app/DcolourMisc.h"
#include "app/DedColour.h"

std::vector<zTemplateSpec> settingsDialogTemplateSpecs()
{
    return {
        miscColoursTemplateSpec(),
        categoryColoursTemplateSpec(),
    };
}
