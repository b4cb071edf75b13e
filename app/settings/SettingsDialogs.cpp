/*
 * Gathers the templates of the settings dialogs and gives those dialogs two shared helpers: one
 * wires a help button to a topic, the other stores the controls or reports an error.
 */
#include "app/settings/SettingsDialogs.h"

#include "app/startup/AppMain.h"

#include "app/settings/DcolourMisc.h"
#include "app/settings/DedColour.h"
#include "app/settings/DChartProperties.h"
#include "app/settings/DMargins.h"
#include "app/settings/DPreferences.h"
#include "app/settings/DlabelPref.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zHelp.h"
#include "platform/zapp/zMessage.h"
#include "app/settings/DscalePref.h"

std::vector<zTemplateSpec> settingsDialogTemplates()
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
    // A missing control, or one that is no push button, is skipped without a message.
    if (auto* button = dynamic_cast<zPushButton*>(dialog->control(buttonId)))
        button->setHandler([topic] {
            // Looked up at each click, not when bound, so help created later still works and
            // absent help does nothing.
            if (zHelp* help = helpObject())
                help->showTopic(static_cast<long>(topic));
            return 0;
        });
}

bool storeOrRefuse(zWindow* dialog)
{
    if (dialog->storeData())
        return true;
    zFormError(dialog);
    return false;
}
