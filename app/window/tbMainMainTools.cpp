/*
 * Ties the tool bar's fields to the open canvas and the user's stored preferences. The constructor
 * lays out the dialog template, then builds the buttons from two static tables joined by command
 * id. Typing in the scale field passes through zoomChanged to the canvas, and zoomEntered settles
 * the final entry from the canvas zoom. showChartSettings works the other way: it takes a chart's
 * values, writes them to the fields and the CH_ globals, and stores them, ending each path with a
 * commit or rollback.
 */
#include "app/window/tbMainMainTools.h"

#include "app/canvas/MainPane1.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zAppFrame.h"
#include "platform/zapp/zMessage.h"
#include "resources/ResourceIds.h"

#include <cmath>
#include <cstdio>

namespace {

const zControlFont arial8{"Arial", 80, 400};

} // namespace

// Gives 0 when the well can't be found or loaded. As 0 equals no type letter, showChartSettings
// then leaves the depths' signs alone.
char wellTypeCharacter(int wellId)
{
    Well* well = findOrLoadWell(wellId);
    return well ? well->type : 0;
}

const std::vector<tbMainMainTools::Button>& tbMainMainTools::buttonTable()
{
    static const std::vector<Button> table = {
        {5, IDB_NEW_CHART, IDM_NEW_CHART},
        {32, IDB_OPEN_CHART, IDM_OPEN_CHART},
        {59, IDB_SAVE_CHART, IDM_SAVE_CHART},
        {86, IDB_PLOT, IDM_PLOT},
        {126, IDB_ZOOM_IN, IDM_ZOOM_IN},
        {153, IDB_ZOOM_OUT, IDM_ZOOM_OUT},
        {190, IDB_SHIFT_LEFT, IDM_SHIFT_LEFT},
        {217, IDB_DELETE_PANELS, IDM_DELETE_PANELS},
        {244, IDB_PANEL_PROPERTIES, IDM_PANEL_PROPERTIES},
        {271, IDB_SHIFT_RIGHT, IDM_SHIFT_RIGHT},
        {310, IDB_REDRAW, IDM_REDRAW},
        {337, IDB_DATA_MODE, IDM_DATA_MODE},
        {365, IDB_SELECT_BY_WELL_OR_PANEL, IDM_SELECT_BY_WELL_OR_PANEL},
        {425, IDB_LITHOLOGY_PALETTE, IDM_LITHOLOGY_PALETTE},
        {459, IDB_HELP_CONTENTS, IDM_HELP_CONTENTS},
    };
    return table;
}

// Matched to the buttons by command id, not by position, so a new button needs a row here as well
// as in buttonTable.
const std::vector<std::pair<int, std::string>>& tbMainMainTools::toolTipTable()
{
    static const std::vector<std::pair<int, std::string>> tips = {
        {IDM_NEW_CHART, "Start a new chart"},
        {IDM_OPEN_CHART, "Load a chart"},
        {IDM_SAVE_CHART, "Saves the chart"},
        {IDM_PLOT, "Plots the chart"},
        {IDM_ZOOM_IN, "Zoom in"},
        {IDM_ZOOM_OUT, "Zoom out"},
        {IDM_SHIFT_LEFT, "Shift panel left"},
        {IDM_DELETE_PANELS, "Delete panel"},
        {IDM_PANEL_PROPERTIES, "Panel properties"},
        {IDM_SHIFT_RIGHT, "Shift panel right"},
        {IDM_REDRAW, "Redraw chart"},
        {IDM_DATA_MODE, "Toggle modes"},
        {IDM_SELECT_BY_WELL_OR_PANEL, "Switch between Panel and Well selection mode"},
        {IDM_LITHOLOGY_PALETTE, "Show the lithology palette"},
        {IDM_HELP_CONTENTS, "Help window"},
    };
    return tips;
}

tbMainMainTools::tbMainMainTools(zAppFrame* parent) : zToolbar(parent, 61), tips_(toolTipTable())
{
    setFont(zControlFont{"MS Sans Serif", 80, 400});
    layoutFromTemplate(IDD_MAIN_TOOLS);
    displayScale_ = 1.0f;

    selection_ = new zStaticText(this, IDC_SELECTION_LABEL);
    selection_->setFont(zControlFont{"MS Sans Serif", 80, 400});
    selection_->hide();
    readout_ = new zStaticText(this, IDC_READOUT_FIELD);
    readout_->setFont(zControlFont{"MS Sans Serif", 80, 400});
    readout_->hide();
    well_ = new zStaticText(this, IDC_WELL_FIELD);
    well_->setFont(arial8);
    depth_ = new zStaticText(this, IDC_DEPTH_FIELD);
    depth_->setFont(arial8);
    size_ = new zStaticText(this, IDC_SIZE_FIELD);
    size_->setFont(arial8);

    // The field works on displayScale_ through this pointer: store() moves the typed text into it
    // and refresh() shows it again.
    scale_ = new zFloatEdit(this, IDC_DISPLAY_SCALE, &displayScale_, "##.##");
    scale_->setFont(zControlFont{"Arial", 70, 400});
    scale_->setBackgroundColor(zColor(210, 210, 210));
    scale_->setNotifyChange([this] { return zoomChanged(); });
    scale_->setNotifyUpdate([this] { return zoomEntered(); });
    // Taken before any key arrives, so that the first refused key has a text to go back to.
    heldScaleText_ = scale_->text();

    // Buttons are 28 by 27 pixels at y 4; the bitmaps follow the buttons' table order.
    for (const Button& b : buttonTable()) {
        // The rectangle holds edges, not sizes: the button at x 5 spans 5 to 33 across and 4 to 31
        // down.
        auto* button = new zToolButton(this, zRect{b.x, 4, b.x + 28, 4 + 27}, b.bitmap, b.command);
        button->show();
        tips_.addTool(button);
        buttons_.push_back(button);
    }
    readout_->setText(" ");
    readout_->show();
}

tbMainMainTools::~tbMainMainTools() = default;

int tbMainMainTools::zoomChanged()
{
    // The field zooms at each key, with no form to refuse a number its
    // picture cannot hold: such a key is not taken.
    if (!scale_->picture().accepts(scale_->text()))
        scale_->setText(heldScaleText_);
    heldScaleText_ = scale_->text();
    // Text that can't be stored leaves the zoom as it is, without a message, since the user may
    // still be typing.
    if (!scale_->store())
        return 0;
    // A value of 0 is passed over here, as it occurs on the way to 0.5, and dividing by it would
    // give no usable zoom.
    if (displayScale_ > 0.0f && chartCanvas) {
        // The zoom is the reciprocal of the display scale: 2 gives 0.5, and 0.5 gives 2.
        float factor = 1.0f / displayScale_;
        if (factor != chartCanvas->zoom())
            chartCanvas->setZoom(factor);
    }
    return 0;
}

int tbMainMainTools::zoomEntered()
{
    // store() may already have put a 0 into displayScale_, so the value to restore is worked out
    // from the canvas zoom instead.
    if (scale_->store() && displayScale_ > 0.0f)
        return 0;
    // Put back before the message takes the focus, so that leaving the field
    // finds it settled.
    setDisplayScale(chartCanvas ? 1.0f / chartCanvas->zoom() : 1.0f);
    zFormError(this);
    return 0;
}

// The held text is renewed too; otherwise the next refused key would bring back the number shown
// before this call.
void tbMainMainTools::setDisplayScale(float value)
{
    displayScale_ = value;
    scale_->refresh();
    heldScaleText_ = scale_->text();
}

void tbMainMainTools::showChartSettings(double top, double base, double scale, int wellId, int scaleType)
{
    char type = 0;
    if (wellId > 0) {
        putUserPrefInt(currentUser.user_id, "CH_WELL", wellId);
        well_->setText(getWellName(wellId));
        CH_WELL = wellId;
        type = wellTypeCharacter(wellId);
    } else {
        well_->setText("(No default well)");
    }

    if (CH_CLWDTH != lastColumnWidth_) {
        // Remembered once stored: a write that failed (and was said) is tried again.
        if (putUserPrefFloat(currentUser.user_id, "CH_CLWDTH", CH_CLWDTH) && commitOrRollBack())
            lastColumnWidth_ = CH_CLWDTH;
    }

    // With both depths zero, the depth field and the stored depths, scale and units stay as they
    // were. The commit is still needed for the CH_WELL preference written above.
    if (std::fabs(top) == 0.0f && std::fabs(base) == 0.0f) {
        commitOrRollBack();
        return;
    }

    // A multi-well chart (well 0) holds plain depths: negating them showed
    // its 0-3500 m range as "0.00m - -3500.00m".
    bool negate = wellId > 0 && type == 'O';
    // For an 'O' well, a top of 250 and a base of -900 show as -250 and 900. Only the shown text
    // is turned; the preferences below get the depths as passed.
    float shownTop = negate ? -top : top;
    float shownBase = negate ? -base : base;
    std::string text = formatDepth(shownTop, CH_UNITS, 2, false) + " - " + formatDepth(shownBase, CH_UNITS, 2, false);
    // A scale of none set (-1) is no scale to show.
    const bool scaled = scale > 0.0;
    if (scaleType != 3 && scaled)
        text += " @ 1:" + doubleToText(scale);
    switch (scaleType) {
    case 1: text += " TVD"; break;
    case 2: text += " Equal spacing"; break;
    case 3: {
        if (!scaled)
            break;
        // A scale of 2500 gives 2.5 here, the Ma figure for 10 mm of chart.
        std::string ma = formatFloat(scale * 0.001, 2);
        stripTrailingZeros(ma, true);
        text += " @ 10mm:" + ma + " Ma";
        break;
    }
    default: break;
    }
    depth_->setText(text);

    CH_SCALE = scale;
    int user = currentUser.user_id;
    putUserPrefDouble(user, "CH_TDEPTH", top);
    putUserPrefDouble(user, "CH_BDEPTH", base);
    putUserPrefDouble(user, "CH_SCALE", scale);
    // A negative type means none was given, so the previous CH_SCALET and its preference stay.
    if (scaleType >= 0) {
        CH_SCALET = scaleType;
        putUserPrefInt(user, "CH_SCALET", scaleType);
    }
    putUserPrefInt(user, "CH_UNITS", CH_UNITS == 'F' ? 0 : 1);
    commitOrRollBack();
}

void tbMainMainTools::showChartSize(float width, float height)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f x %.0f mm", width, height);
    size_->setText(text);
}

void tbMainMainTools::setReadout(const std::string& text) { readout_->setText(text); }

void tbMainMainTools::clearReadout() { readout_->setText(" "); }

// Switching on blanks the text left from the last time; switching off only hides it.
void tbMainMainTools::setModeText(bool on)
{
    if (on) {
        readout_->show();
        readout_->setText(" ");
    } else {
        readout_->hide();
    }
}
