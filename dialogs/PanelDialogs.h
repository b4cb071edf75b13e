#pragma once
// The templates of every panel dialog with the controls their code binds.
#include "platform/zapp/zFormDialog.h"

#include <vector>

std::vector<zTemplateSpec> panelDialogTemplateSpecs();
