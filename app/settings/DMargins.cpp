/*
 * Takes the chart's two margins into whole numbers, lets the form edit them through the bindings,
 * and on apply gives them back to the settings and stores them for the current user. The
 * constructor calls open before refreshData, so that the fields start from the margins in force.
 */
#include "app/settings/DMargins.h"

#include "app/settings/SettingsDialogs.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "dialogs/PanelDialog.h"
#include "model/ChartSettings.h"

void MarginValues::open()
{
    // The cast drops the fraction: 12.7 is offered as 12.
    left = static_cast<int>(CH_LMARGIN);
    top = static_cast<int>(CH_TMARGIN);
}

void MarginValues::apply() const
{
    // keptWhole gets the margin in force besides the number from the form, because open has
    // dropped any fraction.
    CH_LMARGIN = keptWhole(CH_LMARGIN, left);
    CH_TMARGIN = keptWhole(CH_TMARGIN, top);
    putUserPrefFloat(currentUser.user_id, "CH_LMARGIN", CH_LMARGIN);
    putUserPrefFloat(currentUser.user_id, "CH_TMARGIN", CH_TMARGIN);
    commitOrRollBack();
}

std::vector<zBinding> MarginValues::bindings()
{
    using K = zControlKind;
    return {
        bindNumber(IDC_LEFT_MARGIN, &left, "###"),
        bindNumber(IDC_TOP_MARGIN, &top, "###"),
        bindControl(IDC_MARGINS_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec marginsTemplateSpec()
{
    MarginValues values;
    return templateSpec(IDD_PAGE_MARGINS, values.bindings());
}

DMargins::DMargins(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    values.open();
    controls_ = zBoundControls(this, values.bindings());
    bindHelpButton(this, IDC_MARGINS_HELP, marginsHelpTopic);
    refreshData();
    centreOnParent();
}
