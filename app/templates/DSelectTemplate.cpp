/*
 * Lets the user pick a stored template and the range to draw it with. The constructor loads the
 * chart's defaults and the visible templates, chooseWell may replace the well, and ok checks the
 * row and the scale before it sets chosenId. The choice is to be read after a successful ok, since
 * chosenId is 0 until then.
 */
#include "app/templates/DSelectTemplate.h"

#include "app/settings/SettingsDialogs.h"
#include "chart/ChartScales.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zMessage.h"

#include <cmath>

void OpenTemplateValues::open()
{
    defaultsFromChart();
    unitsChoice = CH_UNITS == 'F' ? IDC_TEMPLATE_FEET : IDC_TEMPLATE_METRES;
    chosenId = 0;
}

bool OpenTemplateValues::loadList(const std::string& user) { return listVisibleTemplates(user, listed); }

std::string OpenTemplateValues::entryText(std::size_t index) const
{
    return listed[index].owner + "\t" + listed[index].name;
}

// chosenId is written only when both checks pass. A missing row is refused silently, with refusal
// left empty, while a bad scale fills it for the caller to show.
int OpenTemplateValues::ok(int selectedRow, std::optional<DialogRefusal>& refusal)
{
    refusal.reset();
    if (selectedRow < 0 || selectedRow >= static_cast<int>(listed.size()))
        return 0;
    // The page arithmetic divides by the scale.
    const float scale = dialogNumber(scaleText);
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // infinity passes the comparison and needs the second test.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        refusal = DialogRefusal{"Cannot recognise the scaling value. Please respecify.", "Invalid Scale"};
        return 0;
    }
    chosenId = listed[static_cast<std::size_t>(selectedRow)].id;
    return 1;
}

TemplateSelection OpenTemplateValues::selection() const
{
    TemplateSelection s;
    s.templateId = chosenId;
    s.wellId = wellId;
    s.top = top;
    s.base = base;
    s.scale = leadingReal(scaleText);
    s.units = unitsChoice == IDC_TEMPLATE_FEET ? 'F' : 'M';
    return s;
}

std::vector<zBinding> OpenTemplateValues::bindings()
{
    using K = zControlKind;
    return {
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindRadio(IDC_TEMPLATE_FEET, &unitsChoice),
        bindRadio(IDC_TEMPLATE_METRES, &unitsChoice),
        bindListBox(IDC_TEMPLATE_LIST, &selectedText),
        bindControl(IDC_OPEN_TEMPLATE_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec openTemplateTemplateSpec()
{
    OpenTemplateValues values;
    return templateSpec(IDD_OPEN_TEMPLATE, values.bindings());
}

DSelectTemplate::DSelectTemplate(zWindow* parent, int resourceId) : zFormDialog(parent, resourceId)
{
    values.open();
    controls_ = zBoundControls(this, values.bindings());
    if (auto* scales = dynamic_cast<zComboBox*>(control(IDC_SCALE)))
        fillScaleCombo(*scales);
    values.loadList(currentUser.abbreviation);
    if (auto* list = dynamic_cast<zListBox*>(control(IDC_TEMPLATE_LIST))) {
        // Rows are added in the order of listed, because ok uses the row number as an index into
        // it.
        for (std::size_t i = 0; i < values.listed.size(); ++i)
            list->add(values.entryText(i));
        list->setNotifyDoubleClick([this] { return listDoubleClicked(); });
    }
    setButtonHandlers(this, {{IDC_CHOOSE_WELL, [this] { return chooseWell(); }}});
    bindHelpButton(this, IDC_OPEN_TEMPLATE_HELP, openTemplateHelpTopic);
    refreshData();
    centreOnParent();
}

// Leaving by Cancel ends here too, so wells read by chooseWell are released even if no template
// was opened.
DSelectTemplate::~DSelectTemplate() { wells_.deleteWells(); }

int DSelectTemplate::chooseWell()
{
    // Takes in what the user has typed so far; otherwise refreshData would put older values back
    // over it. The :: below is needed because this method hides the free function of the same
    // name.
    storeData();
    if (::chooseWell(this, values, &wells_))
        refreshData();
    return 1;
}

int DSelectTemplate::ok()
{
    // The values on screen, as the kit stores them before the choice is read.
    storeData();
    auto* list = dynamic_cast<zListBox*>(control(IDC_TEMPLATE_LIST));
    std::optional<DialogRefusal> refusal;
    if (values.ok(list ? list->selection() : -1, refusal))
        return 1;
    if (refusal)
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
    return 0;
}

int DSelectTemplate::listDoubleClicked()
{
    // Goes through the OK button's path, so a double click gets the same checks.
    pressOk();
    return 1;
}

void DSelectTemplate::getSelection(int& templateId, int& wellId, double& top, double& base, double& scale,
                                   char& units) const
{
    const TemplateSelection s = values.selection();
    templateId = s.templateId;
    wellId = s.wellId;
    top = s.top;
    base = s.base;
    scale = s.scale;
    units = s.units;
}
