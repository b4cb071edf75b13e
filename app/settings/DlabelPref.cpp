/*
 * Edits the local texts of the chart labels, the chart font and the title multiplier.
 * LabelPrefValues reads, checks and stores them without touching a window, and DlabelPref moves
 * its values to and from the controls. Opening fills the values first and the controls from them.
 * OK goes the other way: controls into values, the multiplier checked and stored, the table cells
 * copied back, and the labels written last. A 0 from ok() keeps the dialog open, so each step that
 * fails leaves the user on the form.
 */
#include "app/settings/DlabelPref.h"

#include "app/settings/SettingsDialogs.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "model/ChartSettings.h"
#include "model/SettingsTables.h"
#include "platform/zapp/zFontSelForm.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"

namespace {

const std::string defaultFace = "Arial";
constexpr int localColumn = 1;

} // namespace

void LabelPrefValues::open()
{
    multiplier = CHRTTIMUL;
    fill();
    // fill() has just set storedFont, so it has to run before this line. Without a stored font the
    // face in force is taken.
    fontFace = storedFont.value_or(chartFontFace);
    labelTableExists = tableExists("CHLABELS");
}

void LabelPrefValues::fill()
{
    for (int i = 0; i < chartLabelCount; ++i)
        defaults[i] = builtInChartLabel(i);
    // The texts as stored, whatever the open chart was drawn with.
    readChartLabels(locals, storedFont);
}

std::optional<DialogRefusal> LabelPrefValues::checkMultiplier() const
{
    // Refuses zero, negative and very small values; 0.0001 itself passes.
    if (multiplier < 0.0001f)
        return DialogRefusal{"You must have a positive title multiplier", "VXchart"};
    return std::nullopt;
}

void LabelPrefValues::storeMultiplier()
{
    CHRTTIMUL = multiplier;
    putUserPrefFloat(currentUser.user_id, "CHRTTIMUL", multiplier);
    // Settles this write before saveLabels() begins its own, so a failure there does not take the
    // multiplier back.
    commitOrRollBack();
}

bool LabelPrefValues::saveLabels()
{
    std::vector<std::pair<std::string, std::string>> changed;
    std::string texts[chartLabelCount];
    for (int i = 0; i < chartLabelCount; ++i) {
        const std::string builtIn = builtInChartLabel(i);
        // An emptied cell is no local text: the label keeps its built-in one.
        texts[i] = locals[i].empty() ? builtIn : locals[i];
        // Each pair is keyed by the built-in text. If that is "Depth", a cell that is empty or
        // holds "Depth" adds no pair, while "Tiefe" adds ("Depth", "Tiefe").
        if (texts[i] != builtIn)
            changed.emplace_back(builtIn, texts[i]);
    }
    if (!writeChartLabels(fontFace != defaultFace ? std::optional<std::string>(fontFace) : std::nullopt, changed))
        return false;
    // Copied only after the write succeeded, so the labels in memory never run ahead of the stored
    // ones.
    for (int i = 0; i < chartLabelCount; ++i)
        chartLabels[i] = texts[i];
    return true;
}

std::vector<zBinding> LabelPrefValues::bindings()
{
    using K = zControlKind;
    return {
        bindControl(IDC_LABEL_TABLE, K::Table),
        bindEdit(IDC_CHART_FONT, &fontFace, maxLabelText),
        bindControl(IDC_CHOOSE_FONT, K::PushButton),
        bindNumber(IDC_TITLE_MULTIPLIER, &multiplier, "#.#"),
        bindControl(IDC_LABEL_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec labelPreferencesTemplateSpec()
{
    // A temporary set of values is enough here: the template needs the list of controls, not what
    // they hold.
    LabelPrefValues values;
    return templateSpec(IDD_LABEL_PREFERENCES, values.bindings());
}

labelPreflabelTable::labelPreflabelTable(zWindow* parent, int id) : zTable(parent, id)
{
    setSize(chartLabelCount, 2);
    setColumnLabels(loadStringList(IDL_LABEL_COLUMNS));
    setColumnWidth(0, 220);
    setColumnWidth(1, 220);
    setColumnLabelHeight(20);
    setRowLabelWidth(0);
    setEditLimit(maxLabelText);
    // The built-in column keeps this fixed face; fillLabelTable() gives the local column the
    // chosen one.
    setColumnFont(0, zControlFont{defaultFace, 80, 400});
}

DlabelPref::DlabelPref(zWindow* parent, int templateId) : zFormDialog(parent, templateId)
{
    controls_ = zBoundControls(this, values.bindings());
    table_ = new labelPreflabelTable(this, IDC_LABEL_TABLE);
    static_cast<zPushButton*>(control(IDC_CHOOSE_FONT))->setHandler([this] { return chooseFont(); });
    bindHelpButton(this, IDC_LABEL_HELP, labelHelpTopic);
    // Has to come before fillLabelTable() and refreshData(), which take the face and the
    // multiplier from the values set here.
    values.open();
    fillLabelTable(values.fontFace);
    refreshData();
    if (!values.labelTableExists)
        zMessage(this, "Table CHLABELS does not exist. You will not be able to save your labels", "VXchart",
                 MB_OK | MB_ICONINFORMATION);
    centreOnParent();
}

void DlabelPref::fillLabelTable(const std::string& face)
{
    table_->setColumnFont(localColumn, zControlFont{face, 80, 400});
    values.fill();
    for (int i = 0; i < chartLabelCount; ++i) {
        table_->setCellText(i, 0, values.defaults[i]);
        table_->setCellText(i, localColumn, values.locals[i]);
    }
    table_->invalidate();
}

int DlabelPref::chooseFont()
{
    zFontSelForm chooser(this, zColor(0, 0, 0));
    if (!chooser.isOk())
        return 0;
    values.fontFace = chooser.faceName();
    control(IDC_CHART_FONT)->setText(values.fontFace);
    fillLabelTable(values.fontFace);
    return 0;
}

int DlabelPref::ok()
{
    if (!storeOrRefuse(this))
        return 0;
    if (auto refusal = values.checkMultiplier()) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    values.storeMultiplier();
    // The table is bound without a member, so its cells are copied by hand; storeOrRefuse() covers
    // the font and the multiplier.
    for (int i = 0; i < chartLabelCount; ++i)
        values.locals[i] = table_->cellText(i, localColumn);
    return values.saveLabels() ? 1 : 0;
}
