/*
 * Holds what the panel dialogs have in common: moving a depth range, scale, width and title
 * between a panel and a form, checking them, choosing a well, and wiring up shared controls.
 * RangeSettings is the state in the middle: it is filled from the chart or a panel, bound to the
 * controls, and written back by writeRange. Depths on the form have their sign turned for
 * elevations, so each way in or out must turn it consistently. Help goes through one function that
 * the program sets.
 */
#include "dialogs/PanelDialog.h"

#include "chart/ChartScales.h"
#include "chart/PanelBase.h"
#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "db/Database.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zMessage.h"

#include <cmath>
#include <utility>

namespace {

std::function<void(int)>& helpShower()
{
    static std::function<void(int)> show;
    return show;
}

const DialogRefusal errorOnForm{"Error on form", "Error"};
const DialogRefusal equalDepths{"The base depth is equal to the top depth. Please respecify.", "Invalid Plot Range"};

} // namespace

float dialogNumber(const std::string& text)
{
    return static_cast<float>(leadingReal(text));
}

// Ids of 0 or less mean no well and are answered before the well cache is asked. Type 'O' marks
// the wells whose depths are shown as elevations.
bool isElevationWell(int wellId)
{
    if (wellId <= 0)
        return false;
    const Well* well = findOrLoadWell(wellId);
    return well && well->type == 'O';
}

void RangeSettings::defaultsFromChart(float widthShare)
{
    scaleText = doubleToText(CH_SCALE);
    wellId = 0;
    wellName.clear();
    bool elevationWell = false;
    // -1 is no well: asking the cache for it would make a placeholder well.
    if (CH_WELL > 0) {
        if (const Well* well = findOrLoadWell(CH_WELL)) {
            wellId = CH_WELL;
            wellName = well->name();
            elevationWell = well->type == 'O';
        }
    }
    // A chart range of 100 to 500 becomes -100 to -500 for an elevation well. If no well is found,
    // wellId stays 0 and the signs are kept.
    top = elevationWell ? -CH_TDEPTH : CH_TDEPTH;
    base = elevationWell ? -CH_BDEPTH : CH_BDEPTH;
    width = static_cast<int>(CH_CLWDTH * widthShare);
}

void RangeSettings::fillFromPanel(PanelBase& panel)
{
    // The panel's own elevation flag decides the sign here, not the type of its well.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    width = static_cast<int>(panel.getWidth());
    scaleText = doubleToText(panel.scale);
    title = panel.title;
    const int id = panel.getWell();
    // A panel without a well leaves the well id and name already in the settings.
    if (id > 0) {
        wellId = id;
        wellName = getWellName(id);
    }
}

// The form shows the width as a whole number, which would lose the fraction on each save. With an
// exact width of 12.7, a given 12 is taken as unchanged and returns 12.7, while 13 returns 13.
float keptWhole(float exact, int given)
{
    return std::isfinite(exact) && std::trunc(exact) == static_cast<float>(given) ? exact
                                                                                 : static_cast<float>(given);
}

void RangeSettings::writeRange(PanelBase& panel) const
{
    panel.depthMode = CH_SCALET;
    float newTop = top;
    float newBase = base;
    // A top greater than the base is read as a pair of elevations, and both signs are turned. Top
    // 50 and base -100 become -50 and 100, which puts the smaller value first for setDepthRange.
    if (newTop > newBase) {
        newTop = -newTop;
        newBase = -newBase;
    }
    panel.setDepthRange(newTop, newBase, dialogNumber(scaleText), panel.units);
    panel.setWidth(keptWhole(panel.getWidth(), width));
    panel.setTitle(title.c_str());
}

void RangeSettings::chartDepths(double& chartTop, double& chartBase, double& chartScale) const
{
    // Goes by the well's type, unlike writeRange, which goes by the order of the two depths. With
    // wellId 0 nothing is turned.
    const bool turned = isElevationWell(wellId);
    chartTop = turned ? -top : top;
    chartBase = turned ? -base : base;
    chartScale = leadingReal(scaleText);
}

// The bindings point at this object's fields, so it must stay in place for as long as they are
// used. The caller's own bindings follow the shared ones.
std::vector<zBinding> RangeSettings::frameBindings(std::vector<zBinding> own, int titleLength, int titleId)
{
    std::vector<zBinding> bindings = {
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, zControlKind::PushButton),
        bindEdit(titleId, &title, titleLength),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
    };
    bindings.insert(bindings.end(), own.begin(), own.end());
    return bindings;
}

// Refuses depths only when they are exactly equal, and reports that before a scale below 1. Depths
// 100 and 100.005 pass here but are refused by checkRangeB, whose limit is 0.01 and which reports
// the scale first.
std::optional<DialogRefusal> checkRangeA(const std::string& topText, const std::string& baseText,
                                         const std::string& scaleText, bool stored)
{
    const float top = dialogNumber(topText);
    const float base = dialogNumber(baseText);
    if (!stored)
        return errorOnForm;
    const float scale = dialogNumber(scaleText);
    if (base == top)
        return equalDepths;
    if (scale < 1.0f)
        return DialogRefusal{"Cannot recognise the scaling value. Please respecify.", "Invalid Scale"};
    return std::nullopt;
}

std::optional<DialogRefusal> checkRangeB(float top, float base, const std::string& scaleText, bool stored)
{
    if (!stored)
        return errorOnForm;
    if (dialogNumber(scaleText) < 1.0f)
        return DialogRefusal{"Cannot understand the required scale. Please respecify.", "Invalid Scale Value"};
    if (std::fabs(base - top) < 0.01f)
        return equalDepths;
    return std::nullopt;
}

std::optional<DialogRefusal> checkTypedScale(const std::string& scaleText)
{
    // Written as "not greater than 0" so that a NaN is refused as well. A scale of 0.5 passes
    // here, though both range checks refuse it.
    if (!(dialogNumber(scaleText) > 0.0f))
        return DialogRefusal{"Cannot recognise the scaling value. Please respecify.", "Invalid Scale"};
    return std::nullopt;
}

// Installs the check on the form, to run when OK is pressed. A window that is not a zFormDialog is
// left without one.
void refuseScaleOfZero(zWindow& dialog, int scaleId)
{
    auto* form = dynamic_cast<zFormDialog*>(&dialog);
    if (!form)
        return;
    form->setOkCheck([form, scaleId] {
        // A list of scales offers none of 0 or less: only a typed one is checked.
        const auto* field = dynamic_cast<const zListControl*>(form->control(scaleId));
        if (!field || !field->typed())
            return true;
        if (auto refusal = checkTypedScale(field->text())) {
            zMessage(form, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        return true;
    });
}

// Returns true once a well is chosen, even if no depth range comes back; the old depths then stay
// beside the new well. With no well chosen the settings are untouched. A null cache means the
// shared wellList.
bool chooseWell(zWindow* parent, RangeSettings& settings, WellList* cache)
{
    const int id = selectWellDialog(parent);
    if (id <= 0)
        return false;
    settings.wellId = id;
    settings.wellName = getWellName(id);
    std::string topText;
    std::string baseText;
    if (askWellDepthRange(parent, id, &topText, &baseText, cache ? *cache : wellList)) {
        settings.top = dialogNumber(topText);
        settings.base = dialogNumber(baseText);
    }
    return true;
}

void bindRangeFrame(zWindow& dialog, std::function<int()> chooseWellButton, bool checksScaleItself)
{
    if (!checksScaleItself)
        refuseScaleOfZero(dialog);
    if (auto* scales = dynamic_cast<zComboBox*>(dialog.control(IDC_SCALE)))
        fillScaleCombo(*scales);
    if (auto* well = dynamic_cast<zPushButton*>(dialog.control(IDC_CHOOSE_WELL)))
        well->setHandler(std::move(chooseWellButton));
}

int chooseWellAndRefresh(zWindow& dialog, RangeSettings& settings)
{
    // Stores what the user has typed first, because refreshData rewrites the controls from the
    // bound values and would discard it. If no well is chosen there is no refresh.
    dialog.storeData();
    if (chooseWell(&dialog, settings))
        dialog.refreshData();
    return 0;
}

void setPanelDialogHelp(std::function<void(int topic)> show)
{
    helpShower() = std::move(show);
}

void showPanelDialogHelp(int topic)
{
    // Until a help function has been set, a request does nothing; calling the empty function would
    // throw.
    if (helpShower())
        helpShower()(topic);
}

void bindHelpButton(zWindow& dialog, int buttonId, int topic)
{
    if (auto* help = dynamic_cast<zPushButton*>(dialog.control(buttonId)))
        help->setHandler([topic] {
            showPanelDialogHelp(topic);
            return 0;
        });
}

void enableControls(zWindow& dialog, const std::vector<int>& enabled, const std::vector<int>& disabled)
{
    // Enabling comes before disabling, so an id in both lists ends up disabled. Ids the dialog
    // does not have are skipped.
    for (int id : enabled)
        if (zControl* c = dialog.control(id))
            c->enable(true);
    for (int id : disabled)
        if (zControl* c = dialog.control(id))
            c->enable(false);
}

// Each button keeps its own copy of the handler and its id, so the function passed in need not
// outlive this call. Ids without a group or button are skipped.
void notifyRadioClicks(const zBoundControls& controls, const std::vector<int>& buttons,
                       const std::function<void(int button)>& handler)
{
    for (int id : buttons)
        if (zRadioGroup* group = controls.group(id))
            if (zRadioButton* radio = group->button(id))
                radio->setNotifyClick([handler, id] {
                    handler(id);
                    return 0;
                });
}

