#pragma once
// The dialog templates that the program loads, each with the controls that
// its code binds and their kinds.
#include "platform/zapp/zFormDialog.h"

#include <vector>

const std::vector<zTemplateSpec>& programTemplateSpecs();
