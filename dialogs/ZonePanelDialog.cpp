/*
 * Carries a zone column panel's settings through a dialog: values start from the chart or an
 * existing panel, pass through a table of bindings into the form's controls, and go back into a
 * panel on request. The well, the version id and the kind's data type together pick a column map,
 * which decides the level boxes, so a change of well or version must be followed by a rebuild of
 * the boxes. The button handlers first store the form, then alter the values, then refresh the
 * controls from them.
 */
#include "dialogs/ZonePanelDialog.h"

#include "chart/ChartScales.h"
#include "db/Database.h"
#include "dialogs/DselInterp.h"
#include "model/ChartSettings.h"
#include "model/IGDColMap.h"
#include "model/Interpretation.h"
#include "model/Lookups.h"
#include "model/StartupPreferences.h"
#include "panels/ZoneColumnPanel.h"

namespace {

constexpr std::size_t versionFieldWidth = 25;

} // namespace

// ---------------------------------------------------------------- values

void ZoneDialogValues::zoneDefaults()
{
    defaultsFromChart();
    plotValues = CH_SHOWDP;
    fontSize = 3.0f;
    title = kind.kindTitle;
    versionId = 0;
    levels.fill(0);
    for (int i = 0; i < kind.levelColumns; ++i)
        levels[static_cast<std::size_t>(i)] = 1;
    abbreviations = 0;
    verticalText = 1;
    backgroundColours = 1;
    // Both calls depend on the version id set above, and the box update also on the well taken
    // from the chart.
    showVersion();
    updateColumnBoxes();
}

// Overwrites the ticks as well as labels and enabling, so earlier choices are lost. With five
// level columns and a map of three, boxes 0 to 2 are ticked and 3 and 4 are cleared. The kind's
// column count must not exceed maxLevels, the size of the arrays.
void ZoneDialogValues::updateColumnBoxes()
{
    const IGDColMap map(wellId, versionId, kind.igdType);
    for (int i = 0; i < kind.levelColumns; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool mapped = map.count() > i;
        levels[k] = mapped ? 1 : 0;
        levelEnabled[k] = mapped ? 1 : 0;
        levelLabels[k] = mapped ? map.title(i) : std::string();
    }
}

// Version id 0 stands for the default version, whose name comes from currentInterpretationName
// instead of an Interp record.
void ZoneDialogValues::showVersion()
{
    versionText = versionId != 0 ? Interp(versionId).descrip : currentInterpretationName();
}

void ZoneDialogValues::loadZonePanel(ZoneColumnPanel& panel)
{
    // Elevations are held negated in the panel; turning the sign here shows them as the user
    // enters them, the reverse of writeRange.
    top = panel.elevation ? -panel.topDepth : panel.topDepth;
    base = panel.elevation ? -panel.baseDepth : panel.baseDepth;
    width = static_cast<int>(panel.getColumnWidth());
    scaleText = doubleToText(panel.scale);
    plotValues = panel.getPlotBoundaryValues();
    if (panel.getWell() > 0) {
        wellId = panel.getWell();
        wellName = getWellName(wellId);
    }
    title = panel.title;
    versionId = panel.interpretationId;
    // Must come after the well and version are set and before the panel's flags are copied, since
    // it resets every tick. If the panel holds two flags and the map has four columns, the last
    // two stay ticked.
    updateColumnBoxes();
    const std::vector<int>& shown = panel.getLevelColumns();
    for (std::size_t k = 0; k < shown.size() && k < levels.size(); ++k)
        levels[k] = shown[k];
    abbreviations = panel.useAbbreviations;
    verticalText = panel.verticalText;
    backgroundColours = panel.backgroundColours;
    fontSize = panel.fontSize;
    showVersion();
}

// With a base of "Zones", choosing version "B" turns "Zones (A)" into "Zones (B)", and going back
// to id 0 gives "Zones". A title that already contains the version text is kept; any other, even
// one typed by the user, is replaced. versionText must be current before the call.
void ZoneDialogValues::titleForVersion()
{
    const std::string base = kind.kindTitle;
    if (base.empty())
        return;
    if (versionId != 0) {
        if (title.find(versionText) == std::string::npos)
            title = base + " (" + versionText + ")";
    } else if (title.find(base + " (") != std::string::npos) {
        title = base;
    }
}

void ZoneDialogValues::writeRange(PanelBase& panel) const
{
    panel.depthMode = CH_SCALET;
    // Fields of 500 and 200 are stored as -500 and -200, so the panel's top is still the smaller
    // number.
    if (top > base) {
        panel.setTopDepth(-top);
        panel.setBaseDepth(-base);
    } else {
        panel.setTopDepth(top);
        panel.setBaseDepth(base);
    }
}

float ZoneDialogValues::scaleFor(const PanelBase& panel) const
{
    // A scale of 0 or less would make the panel endless: the panel keeps its own.
    const float typed = dialogNumber(scaleText);
    return typed > 0.0f ? typed : panel.scale;
}

void ZoneDialogValues::writeOptions(ZoneColumnPanel& panel) const
{
    panel.useAbbreviations = abbreviations;
    panel.verticalText = verticalText;
    panel.backgroundColours = backgroundColours;
    panel.fontSize = fontSize;
}

// Only the kind's own columns are returned, without the unused tail of the fixed array.
std::vector<int> ZoneDialogValues::levelFlags() const
{
    return std::vector<int>(levels.begin(), levels.begin() + kind.levelColumns);
}

std::vector<zBinding> ZoneDialogValues::frameAndVersionBindings()
{
    using K = zControlKind;
    zBinding version = bindReadOnly(IDC_VERSION_NAME, &versionText);
    version.maxLength = static_cast<int>(versionFieldWidth);
    return {
        bindReadOnly(IDC_WELL_NAME, &wellName),
        bindControl(IDC_CHOOSE_WELL, K::PushButton),
        version,
        bindControl(IDC_CHOOSE_VERSION, K::PushButton),
        bindEdit(IDC_PANEL_TITLE, &title, 80),
        bindNumber(IDC_TOP_DEPTH, &top, depthPicture),
        bindNumber(IDC_BASE_DEPTH, &base, depthPicture),
        bindCombo(IDC_SCALE, &scaleText),
        bindControl(IDC_COLUMNS_GROUP, K::GroupBox),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindNumber(IDC_FONT_SIZE, &fontSize, fontSizePicture),
        bindFlag(IDC_PLOT_BOUNDARY_VALUES, &plotValues),
        bindFlag(IDC_PLOT_ABBREVIATIONS, &abbreviations),
    };
}

// The table holds addresses of this object's members, so the object must stay in place while the
// form uses it. Level box ids have to run consecutively from IDC_LEVEL_COLUMN_1.
std::vector<zBinding> ZoneDialogValues::zoneBindings()
{
    using K = zControlKind;
    std::vector<zBinding> table = frameAndVersionBindings();
    table.insert(table.end(), {
        bindFlag(IDC_VERTICAL_TEXT, &verticalText),
        bindFlag(IDC_BACKGROUND_COLOURS, &backgroundColours),
        bindControl(kind.helpButton, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    });
    for (int i = 0; i < kind.levelColumns; ++i)
        table.push_back(bindFlag(IDC_LEVEL_COLUMN_1 + i, &levels[static_cast<std::size_t>(i)]));
    return table;
}

// ---------------------------------------------------------------- form

ZonePanelDialog::ZonePanelDialog(zWindow* parent, int templateId) : zFormDialog(parent, templateId) {}

// Keeps a pointer to the values, which must therefore outlive the form's use of them. The controls
// are bound before the handlers are attached, and a button or scale list the template lacks is
// skipped.
void ZonePanelDialog::setUp(ZoneDialogValues& values, const std::vector<zBinding>& table, bool checksScaleItself)
{
    zone = &values;
    controls_ = zBoundControls(this, table);
    if (auto* scales = dynamic_cast<zComboBox*>(control(IDC_SCALE)))
        fillScaleCombo(*scales);
    if (!checksScaleItself)
        refuseScaleOfZero(*this);
    auto button = [this](int id, zNotifyHandler handler) {
        if (auto* b = dynamic_cast<zPushButton*>(control(id)))
            b->setHandler(std::move(handler));
    };
    button(IDC_CHOOSE_WELL, [this] { return chooseWellButton(); });
    button(IDC_CHOOSE_VERSION, [this] { return chooseVersionButton(); });
    const int topic = values.kind.helpTopic;
    button(values.kind.helpButton, [topic] {
        showPanelDialogHelp(topic);
        return 0;
    });
    refreshData();
    showColumnBoxes();
    centreOnParent();
}

std::string ZonePanelDialog::fieldText(int id) const
{
    const zControl* c = control(id);
    return c ? c->text() : std::string();
}

void ZonePanelDialog::showColumnBoxes()
{
    for (int i = 0; i < zone->kind.levelColumns; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (auto* box = dynamic_cast<zCheckBox*>(control(IDC_LEVEL_COLUMN_1 + i))) {
            box->setText(zone->levelLabels[k]);
            box->check(zone->levels[k] != 0);
            box->enable(zone->levelEnabled[k] != 0);
        }
    }
}

int ZonePanelDialog::chooseWellButton()
{
    // Saves what was typed so far, because refreshData below fills the controls from the values
    // again.
    storeData();
    if (!chooseWell(this, *zone))
        return 0;
    zone->updateColumnBoxes();
    refreshData();
    showColumnBoxes();
    return 0;
}

int ZonePanelDialog::chooseVersionButton()
{
    storeData();
    DselInterp picker(this);
    picker.loadVersions(zone->wellId, zone->kind.igdType);
    if (!picker.run())
        return 0;
    zone->versionText = picker.selectedText;
    zone->versionId = picker.selectedId;
    // The title and the version's text and id must all be in place before titleForVersion compares
    // them.
    zone->title = fieldText(IDC_PANEL_TITLE);
    zone->titleForVersion();
    // Runs before the boxes and controls are updated, so whatever an override changes in the
    // values still reaches the form.
    versionChosen();
    zone->updateColumnBoxes();
    refreshData();
    showColumnBoxes();
    return 0;
}
