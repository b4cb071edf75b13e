/*
 * Gathers the templates of the settings dialogs into one list and gives those dialogs two shared
 * helpers, one for the help button and one for storing the form.
 */
#include "app/SettingsDialogs.h"

#include "app/AppMain.h"

#include "app/DcolourMisc.h"
#include "app/DedColour.h"
#include "app/DChartProperties.h"
#include "app/DMargins.h"
#include "app/DPreferences.h"
#include "app/DlabelPref.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zHelp.h"
#include "platform/zapp/zMessage.h"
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
        chartPropertiesTemplateSpec(),
    };
}

void bindHelpButton(zWindow* dialog, int buttonId, int topic)
{
    // If the id is missing or is not a push button, nothing is bound. The help object is looked up
    // at the click, so it need not exist yet when the dialog is built.
    if (auto* button = dynamic_cast<zPushButton*>(dialog->control(buttonId)))
        button->setHandler([topic] {
            if (zHelp* help = helpObject())
                help->showTopic(static_cast<long>(topic));
            return 0;
        });
}

bool storeOrRefuse(zWindow* dialog)
{
    // False tells the caller to keep the dialog open; the user has then already seen the message.
    if (dialog->storeData())
        return true;
    zMessage(dialog, "Error on form", "Error", MB_OK | MB_ICONINFORMATION);
    return false;
}
