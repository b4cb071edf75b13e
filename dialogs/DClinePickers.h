#pragma once
// What a new correlation line joins: "Select Event" (template 596) picks a
// dictionary event with its top or base, "Select Surface" (template 6018) a
// sequence surface of the chart; both the version in which every well's pick
// is looked up. Choices are kept by id, not by the text shown.
#include "chart/ClineEvents.h"
#include "model/ItemList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

enum ClinePickerControl : int {
    IDD_SELECT_EVENT = 596,
    IDC_EVENT_CHOICES = 307,
    IDC_EVENT_TOP = 587,
    IDC_EVENT_BASE = 588,
    IDC_PICKER_VERSION = 282,
    IDD_SELECT_SURFACE = 6018,
    IDC_SURFACE_CHOICES = 6020,
};

// INTERP's versions in name order, the chart's version chosen (else the first).
void fillVersionCombo(zWindow& dialog, int comboId, ItemList& versions);
// The chosen version's id, -1 when none.
int chosenVersion(zWindow& dialog, int comboId, ItemList& versions);

class DselectEvent : public zFormDialog {
public:
    explicit DselectEvent(zWindow* parent);
    int ok() override;

    std::string eventText;
    int eventId = 0;        // 0 when no event was chosen
    int eventType = IDC_EVENT_TOP;
    std::string versionText;
    int versionId = -1;

    std::vector<zBinding> bindings();

private:
    std::vector<EventChoice> choices_;
    ItemList versions_{true};
    zBoundControls controls_;
};

class DselectSurface : public zFormDialog {
public:
    explicit DselectSurface(zWindow* parent);
    int ok() override;

    // Offers a surface once, in name order, however often it is picked.
    void addSurface(int id, const std::string& name);

    std::string surfaceText;
    std::string versionText;
    int versionId = -1;
    int surfaceId = -1;

    std::vector<zBinding> bindings();

private:
    ItemList surfaces_{true};
    ItemList versions_{true};
    zBoundControls controls_;
};

zTemplateSpec eventPickerTemplateSpec();
zTemplateSpec surfacePickerTemplateSpec();
