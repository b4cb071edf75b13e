#include "app/SettingsDialogs.h"

#include "app/DcolourMisc.h"
#include "app/DedColour.h"
#include "app/DMargins.h"
#include "app/DPreferences.h"
#include "app/DlabelPref.h"
#include "app/DscalePref.h"

std::vector<zTemplateSpec> settingsDialogTemplateSpecs()
{
    return {
        miscColoursTemplateSpec(),
        categoryColoursTemplateSpec(),
        scalePreferencesTemplateSpec(),
        labelPreferencesTemplateSpec(),
        marginsTemplateSpec(),
        preferencesTemplateSpec(),
    };
}
