#include "app/SettingsDialogs.h"

#include "app/DcolourMisc.h"

std::vector<zTemplateSpec> settingsDialogTemplateSpecs()
{
    return {
        miscColoursTemplateSpec(),
    };
}
