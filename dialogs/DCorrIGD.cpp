/*
 * Collects the settings for joining interval boundaries across wells. CorrelateIntervalsValues
 * keeps the choices and the rules for data types, while DCorrIGD fills the combos, binds them to
 * that object and repaints what a choice changes. Picking a data type replaces the level names and
 * may switch the scheme controls on or off. ok() reads the version id and the bound fields, then
 * saves the line's look and ends the transaction.
 */
#include "dialogs/DCorrIGD.h"

#include "chart/ClineAttributes.h"
#include "db/Transaction.h"
#include "dialogs/DClinePickers.h"
#include "dialogs/DCorrelationLine.h"
#include "dialogs/DSelectScheme.h"
#include "dialogs/PanelDialog.h"
#include "model/StartupPreferences.h"

namespace {

void fillCombo(zWindow& dialog, int id, const std::vector<std::string>& rows)
{
    if (auto* combo = dynamic_cast<zComboBox*>(dialog.control(id))) {
        // Clears the old rows first, since the level lists are refilled at each change of data
        // type.
        combo->clear();
        for (const std::string& row : rows)
            combo->add(row);
    }
}

} // namespace

// Static and given its targets as arguments, so the template specification can list the same
// controls without opening a dialog.
std::vector<zBinding> DCorrIGD::bindings(CorrelateIntervalsValues& v, std::string& version, std::string& swatch)
{
    using K = zControlKind;
    return {
        bindCombo(IDC_CORR_VERSION, &version),
        bindCombo(IDC_CORR_DATA_TYPE, &v.dataTypeText),
        bindCombo(IDC_CORR_MIN_LEVEL, &v.minLevelText),
        bindCombo(IDC_CORR_MAX_LEVEL, &v.maxLevelText),
        bindControl(IDC_CORR_SCHEME_CAPTION, K::StaticText),
        bindReadOnly(IDC_CORR_SCHEME, &v.schemeName),
        bindControl(IDC_CORR_PICK_SCHEME, K::PushButton),
        bindReadOnly(IDC_CORR_SWATCH, &swatch),
        bindControl(IDC_CORR_PICK_COLOUR, K::PushButton),
        bindFlag(IDC_CORR_PLOT_LABEL, &v.plotLabel),
        bindNumber(IDC_CORR_FONT_SIZE, &v.fontSize, "##.#"),
        bindCombo(IDC_CORR_STYLE, &v.styleName),
        bindNumber(IDC_CORR_WIDTH, &v.width, "##.##"),
        bindFlag(IDC_CORR_PLOT_ENDS, &v.plotEnds),
        bindFlag(IDC_CORR_TOPS, &v.tops),
        bindFlag(IDC_CORR_BASES, &v.bases),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DCorrIGD::DCorrIGD(zWindow* parent) : zFormDialog(parent, IDD_CORRELATE_INTERVALS)
{
    // Defaults come first, because the level lists, the scheme controls and the first refresh
    // below all read from values.
    values.defaults();
    controls_ = zBoundControls(this, bindings(values, versionText, swatch_));
    fillVersionCombo(*this, IDC_CORR_VERSION, versions_);
    // Copies the version that fillVersionCombo() selected into the bound text. Otherwise
    // refreshData() below would show an empty versionText in place of that selection.
    if (auto* combo = dynamic_cast<zComboBox*>(control(IDC_CORR_VERSION)); combo && combo->selection() >= 0)
        versionText = combo->textAt(combo->selection());
    fillCombo(*this, IDC_CORR_DATA_TYPE, CorrelateIntervalsValues::dataTypeNames());
    fillCombo(*this, IDC_CORR_STYLE, lineStyleNames());
    if (auto* types = dynamic_cast<zComboBox*>(control(IDC_CORR_DATA_TYPE)))
        types->setNotifySelChange([this] {
            onDataTypeChange();
            return 0;
        });
    setButtonHandlers(this, {{IDC_CORR_PICK_SCHEME,
                              [this] {
                                  pickScheme();
                                  return 0;
                              }},
                             {IDC_CORR_PICK_COLOUR, [this] {
                                  pickColour();
                                  return 0;
                              }}});
    // Without the plot ends column the box is disabled.
    if (!plotEndsColumn)
        enableControls(*this, {}, {IDC_CORR_PLOT_ENDS});
    // The level lists need their rows before refreshData() shows the level texts in them.
    showLevels();
    refreshData();
    // The colour is not one of the bound values, so refreshData() does not show it and the swatch
    // is painted separately.
    paintColourSwatch(*this, IDC_CORR_SWATCH, values.colour);
    centreOnParent();
}

void DCorrIGD::showLevels()
{
    fillCombo(*this, IDC_CORR_MIN_LEVEL, values.levelNames);
    fillCombo(*this, IDC_CORR_MAX_LEVEL, values.levelNames);
    const std::vector<int> scheme = {IDC_CORR_SCHEME_CAPTION, IDC_CORR_SCHEME, IDC_CORR_PICK_SCHEME};
    // The caption, the name and the pick button are switched together, so a scheme can be picked
    // only when the data type uses one.
    if (values.schemeEnabled())
        enableControls(*this, scheme, {});
    else
        enableControls(*this, {}, scheme);
}

void DCorrIGD::onDataTypeChange()
{
    auto* types = dynamic_cast<zComboBox*>(control(IDC_CORR_DATA_TYPE));
    if (!types || types->selection() < 0)
        return;
    // The values must change before showLevels(), which reads the new level names and the scheme
    // rule from them.
    values.dataTypeChanged(types->textAt(types->selection()));
    showLevels();
    // Refilling cleared both combos, so each is refreshed to show its bound level text again.
    // Other controls are left alone, which keeps edits not yet stored.
    for (int id : {IDC_CORR_MIN_LEVEL, IDC_CORR_MAX_LEVEL})
        if (auto* combo = dynamic_cast<zComboBox*>(control(id)))
            combo->refresh();
}

void DCorrIGD::pickScheme()
{
    DSelectScheme picker(this);
    picker.fillForAllWells();
    if (!picker.run())
        return;
    // Id and name are set together, and only on acceptance. Just the name field is refreshed, so
    // edits elsewhere in the form remain.
    picker.selectedScheme(values.schemeId, values.schemeName);
    if (auto* edit = dynamic_cast<zEditLine*>(control(IDC_CORR_SCHEME)))
        edit->refresh();
}

void DCorrIGD::pickColour()
{
    if (chooseColour(this, values.colour))
        paintColourSwatch(*this, IDC_CORR_SWATCH, values.colour);
}

int DCorrIGD::ok()
{
    // The version is taken by id from the combo's row, not from versionText, and is -1 when none
    // is selected.
    values.versionId = chosenVersion(*this, IDC_CORR_VERSION, versions_);
    if (!storeData())
        return 0;
    // Reached only when every field was stored. The width, font size, label and ends settings are
    // saved, and the call below then closes the transaction, so a cancelled dialog saves none of
    // them.
    saveLineAttributes({values.width, values.fontSize, values.plotLabel, values.plotEnds});
    commitOrRollBack();
    return 1;
}

zTemplateSpec correlateIntervalsTemplateSpec()
{
    CorrelateIntervalsValues values;
    std::string version, swatch;
    return templateSpec(IDD_CORRELATE_INTERVALS, DCorrIGD::bindings(values, version, swatch));
}
