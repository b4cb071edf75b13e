#pragma once
// The About box: the product line and the version with its build stamp.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

class DAbout : public zFormDialog {
public:
    explicit DAbout(zWindow* parent);
};

zTemplateSpec aboutTemplateSpec();
