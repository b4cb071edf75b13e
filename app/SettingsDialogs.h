#pragma once
// The templates of the settings dialogs (colours, scales, labels, margins,
// preferences, chart properties) with the controls their code binds.
#include "platform/zapp/zFormDialog.h"

#include <vector>

std::vector<zTemplateSpec> settingsDialogTemplateSpecs();
