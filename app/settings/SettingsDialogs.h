#pragma once
// The templates of the settings dialogs (colours, scales, labels, margins,
// preferences, chart properties) with the controls their code binds.
#include "platform/zapp/zFormDialog.h"

#include <vector>

class zWindow;

std::vector<zTemplateSpec> settingsDialogTemplates();

// Stores the dialog's controls; a value the edits cannot read keeps the
// dialog open with "Error on form".
bool storeOrRefuse(zWindow* dialog);
// The dialog's help button shows the topic through the program's help.
void bindHelpButton(zWindow* dialog, int buttonId, int topic);
