#pragma once
// The templates of the correlation line dialogs, with the controls their code binds.
#include "platform/zapp/zFormDialog.h"

#include <vector>

std::vector<zTemplateSpec> correlationDialogTemplateSpecs();
