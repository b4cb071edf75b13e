/*
 * Edits a chart key panel: which keys it shows, its title and size, and whether it is laid out
 * horizontally or vertically. Values are copied from the panel into ChartKeyValues, bound to the
 * controls and copied back by saveToPanel. The layout decides which size and title controls are
 * enabled and whether the width is checked on OK. It is held twice: layout follows the radio
 * buttons, while layoutToWrite is what the panel receives and stops following them once check has
 * passed.
 */
#include "dialogs/DChartKey.h"

#include "chart/ChartLabels.h"
#include "dialogs/PanelInsert.h"
#include "model/ChartSettings.h"
#include "panels/ChartKeyPanel.h"
#include "platform/zapp/zMessage.h"

namespace {

constexpr int titleLimit = 78;

} // namespace

void ChartKeyValues::defaults()
{
    *this = ChartKeyValues{};
    title = chartLabel("Chart Key");
}

const std::vector<int>& ChartKeyValues::enabledFor(int layout)
{
    static const std::vector<int> horizontal = {IDC_BAND_HEIGHT, IDC_DRAW_BORDER, IDC_PLOT_AT_TOP};
    static const std::vector<int> vertical = {IDC_BAND_TITLE, IDC_PANEL_WIDTH};
    // Any value other than the vertical button's id counts as horizontal. The lists are static, so
    // the returned references stay valid.
    return layout == IDC_KEY_VERTICAL ? vertical : horizontal;
}

const std::vector<int>& ChartKeyValues::disabledFor(int layout)
{
    // What one layout disables is exactly what the other enables, so a control added to either
    // list above needs no second entry here.
    return enabledFor(layout == IDC_KEY_VERTICAL ? IDC_KEY_HORIZONTAL : IDC_KEY_VERTICAL);
}

void ChartKeyValues::loadFromPanel(ChartKeyPanel& panel)
{
    plotAtTop = panel.getPlotAtTop();
    drawBorder = panel.getDrawBorder();
    baseLithology = panel.getBaseLithKey();
    qualifiers = panel.getQualifierKey();
    accessories = panel.getAccessoryKey();
    stringers = panel.getStringerKey();
    abundances = panel.getAbundanceKey();
    boundaries = panel.getBoundaryKey();
    unplacedText = panel.getTextKey();
    sampling = panel.samplingKey;
    taxonOccurrences = panel.taxonOccurrenceKey;
    correlationLines = panel.correlationLinesKey;
    // The dialog works in whole numbers, so the fraction is cut off: a height of 12.7 is shown as
    // 12.
    height = static_cast<int>(panel.height);
    // Both copies of the layout are set, so saving without touching the radio buttons writes back
    // the panel's own layout.
    layout = layoutToWrite = panel.getVertical() ? IDC_KEY_VERTICAL : IDC_KEY_HORIZONTAL;
    title = panel.title;
    width = static_cast<int>(panel.getWidth());
}

void ChartKeyValues::layoutChanged(int button)
{
    layout = button;
    // A horizontal key may be wider than a vertical one allows, so the width is cut to the limit
    // here. Switching back to horizontal does not restore the earlier width.
    if (button == IDC_KEY_VERTICAL && width > widestVertical)
        width = widestVertical;
    if (!accepted)
        layoutToWrite = button;
}

std::optional<DialogRefusal> ChartKeyValues::check(const std::string& widthText, int chosenLayout)
{
    // Works on the text in the field, not on the width member. A width equal to the minimum
    // passes, and a horizontal layout is accepted whatever the text says.
    if (chosenLayout == IDC_KEY_VERTICAL && dialogNumber(widthText) < float(minimumVerticalWidth))
        return DialogRefusal{"The column width must be 60 millimetres or greater. Please respecify.",
                             "Invalid Column Width"};
    accepted = 1;
    return std::nullopt;
}

void ChartKeyValues::saveToPanel(ChartKeyPanel& panel) const
{
    // The panel's present height goes in along with the whole number, because loading dropped its
    // fraction; the width below is treated the same way.
    panel.height = keptWhole(panel.height, height);
    panel.setPlotAtTop(plotAtTop);
    panel.setDrawBorder(drawBorder);
    panel.setWidth(keptWhole(panel.getWidth(), width));
    panel.setBaseLithKey(baseLithology);
    panel.setQualifierKey(qualifiers);
    panel.setAccessoryKey(accessories);
    panel.setStringerKey(stringers);
    panel.setAbundanceKey(abundances);
    panel.samplingKey = sampling;
    panel.taxonOccurrenceKey = taxonOccurrences;
    panel.correlationLinesKey = correlationLines;
    panel.setBoundaryKey(boundaries);
    panel.setTextKey(unplacedText);
    panel.setVertical(layoutToWrite == IDC_KEY_VERTICAL ? 1 : 0);
    panel.setTitle(title.c_str());
}

std::vector<zBinding> ChartKeyValues::bindings()
{
    using K = zControlKind;
    // Both radio buttons share one variable, which holds the id of the chosen button and not an
    // index; the comparisons with IDC_KEY_VERTICAL depend on that.
    return {
        bindRadio(IDC_KEY_HORIZONTAL, &layout),
        bindRadio(IDC_KEY_VERTICAL, &layout),
        bindFlag(IDC_PLOT_AT_TOP, &plotAtTop),
        bindFlag(IDC_DRAW_BORDER, &drawBorder),
        bindNumber(IDC_BAND_HEIGHT, &height, widthPicture),
        bindEdit(IDC_BAND_TITLE, &title, titleLimit),
        bindNumber(IDC_PANEL_WIDTH, &width, widthPicture),
        bindFlag(IDC_KEY_BASE_LITHOLOGY, &baseLithology),
        bindFlag(IDC_KEY_QUALIFIERS, &qualifiers),
        bindFlag(IDC_KEY_ACCESSORIES, &accessories),
        bindFlag(IDC_KEY_STRINGERS, &stringers),
        bindFlag(IDC_KEY_CORRELATION_LINES, &correlationLines),
        bindFlag(IDC_KEY_UNPLACED_TEXT, &unplacedText),
        bindFlag(IDC_KEY_BOUNDARIES, &boundaries),
        bindFlag(IDC_KEY_ABUNDANCES, &abundances),
        bindFlag(IDC_KEY_SAMPLING, &sampling),
        bindFlag(IDC_KEY_TAXON_OCCURRENCES, &taxonOccurrences),
        bindControl(IDC_CHART_KEY_HELP, K::PushButton),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

zTemplateSpec chartKeyTemplateSpec()
{
    ChartKeyValues values;
    return templateSpec(IDD_CHART_KEY, values.bindings());
}

DChartKey::DChartKey(zWindow* parent) : zFormDialog(parent, IDD_CHART_KEY)
{
    // Defaults come before binding and refreshing, so the controls open with the standard title
    // and a fresh set of values.
    values.defaults();
    controls_ = zBoundControls(this, values.bindings());
    notifyRadioClicks(controls_, {IDC_KEY_HORIZONTAL, IDC_KEY_VERTICAL}, [this](int button) { layoutClicked(button); });
    bindHelpButton(*this, IDC_CHART_KEY_HELP, chartKeyHelpTopic);
    refreshData();
    applyLayout(IDC_KEY_HORIZONTAL);
    centreOnParent();
}

void DChartKey::applyLayout(int layout)
{
    enableControls(*this, ChartKeyValues::enabledFor(layout), ChartKeyValues::disabledFor(layout));
}

int DChartKey::checkedLayout() const
{
    // Asks the button itself for the current state and falls back on values.layout only when the
    // group or button is missing.
    if (zRadioGroup* group = controls_.group(IDC_KEY_VERTICAL))
        if (zRadioButton* vertical = group->button(IDC_KEY_VERTICAL))
            return vertical->isChecked() ? IDC_KEY_VERTICAL : IDC_KEY_HORIZONTAL;
    return values.layout;
}

void DChartKey::loadFromPanel(ChartKeyPanel& panel)
{
    values.loadFromPanel(panel);
    // Enables the controls for the loaded panel's layout, replacing the horizontal state set by
    // the constructor.
    applyLayout(values.layout);
    refreshData();
}

void DChartKey::layoutClicked(int button)
{
    const int before = values.width;
    values.layoutChanged(button);
    applyLayout(button);
    // The field is rewritten only if layoutChanged narrowed the width; otherwise its text stays as
    // typed.
    if (values.width != before)
        if (zControl* width = control(IDC_PANEL_WIDTH))
            width->setText(std::to_string(values.width));
}

int DChartKey::ok()
{
    const zControl* width = control(IDC_PANEL_WIDTH);
    // A missing width control gives an empty text, which matters only for a vertical layout. A
    // refusal returns 0 and leaves accepted unset by this call.
    if (auto refusal = values.check(width ? width->text() : std::string(), checkedLayout())) {
        zMessage(this, refusal->message, refusal->title, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    return 1;
}

void DChartKey::saveToPanel(ChartKeyPanel& panel)
{
    values.saveToPanel(panel);
}

PanelBase* insertChartKey(zWindow* parent, PanelDialogResult& result)
{
    return insertPanel<DChartKey>(parent, result, [](const ChartKeyValues& values) {
        // Only the height is taken from the values here; the other settings are not passed to the
        // constructor.
        return new ChartKeyPanel(1, 1, 1, static_cast<float>(values.height));
    });
}
