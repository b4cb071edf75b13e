/*
 * Shows and edits the settings of one correlation line, and supplies the colour chooser and swatch
 * painting that the interval dialog shares. CorrelationLineValues holds the settings and the rules
 * linking the two datum flags, and the dialog binds its controls to them. Since values is public,
 * a caller that fills it after construction has to call showValues() to bring the form and the
 * swatch up to date.
 */
#include "dialogs/DCorrelationLine.h"

#include "dialogs/PanelDialog.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zColorSelForm.h"

void paintColourSwatch(zWindow& dialog, int swatchId, zColor colour)
{
    if (zControl* swatch = dialog.control(swatchId))
        swatch->setBackgroundColor(colour);
}

bool chooseColour(zWindow* parent, zColor& colour)
{
    zColorSelForm chooser(parent, colour);
    // Cancelling leaves the caller's colour unchanged and returns false, so callers repaint only
    // after a real choice.
    if (!chooser.isOk())
        return false;
    colour = chooser.color();
    return true;
}

std::vector<zBinding> DCorrelationLine::bindings(CorrelationLineValues& v, std::string& swatch)
{
    using K = zControlKind;
    // Label, version and line number are bound read-only: the form shows which line is being
    // edited but does not let the user change it.
    return {
        bindReadOnly(IDC_CLINE_LABEL, &v.labelText),
        bindReadOnly(IDC_CLINE_VERSION, &v.versionText),
        bindReadOnly(IDC_CLINE_NUMBER, &v.lineNumberText),
        bindReadOnly(IDC_CLINE_SWATCH, &swatch),
        bindControl(IDC_CLINE_PICK_COLOUR, K::PushButton),
        bindFlag(IDC_CLINE_PRIMARY_DATUM, &v.primaryDatum),
        bindFlag(IDC_CLINE_SECONDARY_DATUM, &v.secondaryDatum),
        bindFlag(IDC_CLINE_PLOT_LABEL, &v.plotLabel),
        bindNumber(IDC_CLINE_FONT_SIZE, &v.fontSize, "##.#"),
        bindCombo(IDC_CLINE_STYLE, &v.styleName),
        bindNumber(IDC_CLINE_WIDTH, &v.width, "##.##"),
        bindFlag(IDC_CLINE_PLOT_ENDS, &v.plotEnds),
        bindControl(IDC_OK, K::PushButton),
        bindControl(IDC_CLINE_HELP, K::PushButton),
        bindControl(IDC_CANCEL, K::PushButton),
    };
}

DCorrelationLine::DCorrelationLine(zWindow* parent) : zFormDialog(parent, IDD_CORRELATION_LINE)
{
    controls_ = zBoundControls(this, bindings(values, swatch_));
    // The styles are added before showValues(), so that the bound style name can be found among
    // the rows.
    if (auto* styles = dynamic_cast<zComboBox*>(control(IDC_CLINE_STYLE)))
        for (const std::string& name : lineStyleNames())
            styles->add(name);
    // Both boxes share one handler, which gets the id of the box clicked.
    for (int id : {IDC_CLINE_PRIMARY_DATUM, IDC_CLINE_SECONDARY_DATUM})
        if (auto* box = dynamic_cast<zCheckBox*>(control(id)))
            box->setNotifyClick([this, id] { return datumClicked(id); });
    setButtonHandlers(this, {{IDC_CLINE_PICK_COLOUR, [this] {
                                  pickColour();
                                  return 0;
                              }}});
    bindHelpButton(*this, IDC_CLINE_HELP, correlationLineHelpTopic);
    if (!plotEndsColumn)
        enableControls(*this, {}, {IDC_CLINE_PLOT_ENDS});
    showValues();
    centreOnParent();
}

int DCorrelationLine::datumClicked(int boxId)
{
    auto* box = dynamic_cast<zCheckBox*>(control(boxId));
    if (!box)
        return 0;
    // Copies the new tick into its bound flag first, because the datum rules below are given the
    // flag and not the control.
    box->store();
    if (boxId == IDC_CLINE_PRIMARY_DATUM)
        values.primaryDatumClicked(values.primaryDatum);
    else
        values.secondaryDatumClicked(values.secondaryDatum);
    // The rule may alter the other flag too, so both boxes are refreshed from values. The rest of
    // the form is not, which preserves edits not yet stored.
    for (int id : {IDC_CLINE_PRIMARY_DATUM, IDC_CLINE_SECONDARY_DATUM})
        if (auto* other = dynamic_cast<zCheckBox*>(control(id)))
            other->refresh();
    return 0;
}

void DCorrelationLine::showValues()
{
    refreshData();
    // The swatch is bound only to a text, so its colour needs painting after each refresh.
    paintColourSwatch(*this, IDC_CLINE_SWATCH, values.colour);
}

void DCorrelationLine::setColour(zColor colour)
{
    // Value and swatch change together here, so the colour shown is the one the caller will read.
    values.colour = colour;
    paintColourSwatch(*this, IDC_CLINE_SWATCH, colour);
}

void DCorrelationLine::pickColour()
{
    // Works on a copy, so values.colour changes only through setColour().
    zColor colour = values.colour;
    if (chooseColour(this, colour))
        setColour(colour);
}

zTemplateSpec correlationLineTemplateSpec()
{
    // Temporary values are enough here, as only the list of controls is wanted and no dialog is
    // opened.
    CorrelationLineValues values;
    std::string swatch;
    return templateSpec(IDD_CORRELATION_LINE, DCorrelationLine::bindings(values, swatch));
}
