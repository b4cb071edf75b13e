/*
 * Builds the main toolbar and keeps its texts in step with the chart. The constructor lays out the
 * status texts, the display scale edit and the buttons, whose command numbers also key the tool
 * tips. A typed display scale goes to the canvas as a zoom factor, while the chart reports its
 * well, depth range, scale and size through the show methods. showChartSettings() also stores
 * those settings, except the size, as the user's preferences and in the program's CH_ variables.
 */
#include "app/tbMainMainTools.h"

#include "app/MainPane1.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Preferences.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zAppFrame.h"

#include <cmath>
#include <cstdio>

namespace {

const zControlFont arial8{"Arial", 80, 400};

} // namespace

char wellTypeCharacter(int wellId)
{
    Well* well = findOrLoadWell(wellId);
    // 0 stands for a well that could not be found or loaded; it matches no type letter.
    return well ? well->type : 0;
}

const std::vector<tbMainMainTools::Button>& tbMainMainTools::buttonTable()
{
    // Each entry is the x position, the bitmap and the command. A command needs an entry with the
    // same number in toolTipTable() to get its tip.
    static const std::vector<Button> table = {
        {5, 501, 645},   {32, 503, 646},  {59, 502, 648},  {86, 504, 635},   {126, 505, 692},
        {153, 506, 693}, {190, 507, 689}, {217, 509, 684}, {244, 510, 685},  {271, 508, 690},
        {310, 512, 656}, {337, 511, 687}, {365, 515, 688}, {425, 513, 6034}, {459, 514, 700},
    };
    return table;
}

const std::vector<std::pair<int, std::string>>& tbMainMainTools::toolTipTable()
{
    static const std::vector<std::pair<int, std::string>> tips = {
        {645, "Start a new chart"},
        {646, "Load a chart"},
        {648, "Saves the chart"},
        {635, "Plots the chart"},
        {692, "Zoom in"},
        {693, "Zoom out"},
        {689, "Shift panel left"},
        {684, "Delete panel"},
        {685, "Panel properties"},
        {690, "Shift panel right"},
        {656, "Redraw chart"},
        {687, "Toggle modes"},
        {688, "Switch between Panel and Well selection mode"},
        {6034, "Show the lithology palette"},
        {700, "Help window"},
    };
    return tips;
}

tbMainMainTools::tbMainMainTools(zAppFrame* parent) : zToolbar(parent, 61), tips_(toolTipTable())
{
    setFont(zControlFont{"MS Sans Serif", 80, 400});
    layoutFromTemplate(613);
    // Set before the edit is made on this member, so it starts from 1.
    displayScale_ = 1.0f;

    selection_ = new zStaticText(this, 102);
    selection_->setFont(zControlFont{"MS Sans Serif", 80, 400});
    selection_->hide();
    readout_ = new zStaticText(this, 911);
    readout_->setFont(zControlFont{"MS Sans Serif", 80, 400});
    readout_->hide();
    well_ = new zStaticText(this, 801);
    well_->setFont(arial8);
    depth_ = new zStaticText(this, 802);
    depth_->setFont(arial8);
    size_ = new zStaticText(this, 803);
    size_->setFont(arial8);

    scale_ = new zFloatEdit(this, 101, &displayScale_, "##.##");
    scale_->setFont(zControlFont{"Arial", 70, 400});
    scale_->setBackgroundColor(zColor(210, 210, 210));
    scale_->setNotifyChange([this] { return zoomChanged(); });
    scale_->setNotifyUpdate([] { return 0; });

    // Buttons are 28 by 27 pixels at y 4; the bitmaps follow the buttons' table order.
    for (const Button& b : buttonTable()) {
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
    // A text that cannot be read as a number leaves the zoom as it is.
    if (!scale_->store())
        return 0;
    if (displayScale_ > 0.0f && chartCanvas) {
        // The edit shows the inverse of the canvas zoom: 2 typed gives a factor of 0.5, and 0.5
        // gives 2. The test above keeps zero out of the division.
        float factor = 1.0f / displayScale_;
        // An unchanged factor is not set again, which spares the canvas needless work.
        if (factor != chartCanvas->zoom())
            chartCanvas->setZoom(factor);
    }
    return 0;
}

void tbMainMainTools::setDisplayScale(float value)
{
    displayScale_ = value;
    // Assigning the member does not change the edit by itself; refresh() brings the new value into
    // it.
    scale_->refresh();
}

void tbMainMainTools::showChartSettings(float top, float base, float scale, int wellId, int scaleType)
{
    char type = 0;
    if (wellId > 0) {
        putUserPrefInt(currentUser.user_id, "CH_WELL", wellId);
        well_->setText(getWellName(wellId));
        CH_WELL = wellId;
        // Needed below to choose the sign of the depths. It stays 0 when no well is given.
        type = wellTypeCharacter(wellId);
    } else {
        well_->setText("(No default well)");
    }

    if (CH_CLWDTH != lastColumnWidth_) {
        // Remembered once stored: a write that failed (and was said) is tried again.
        if (putUserPrefFloat(currentUser.user_id, "CH_CLWDTH", CH_CLWDTH) && commitWork())
            lastColumnWidth_ = CH_CLWDTH;
    }

    // A range of 0 to 0 means there are no depths to show: the depth text and the stored range and
    // scale stay as they were, and only the well and column width written above are committed.
    if (std::fabs(top) == 0.0f && std::fabs(base) == 0.0f) {
        commitWork();
        return;
    }

    // Turns the sign for display only, for wells of type 'O' and when wellId is exactly 0. A top
    // of -50 is then shown as 50, while the preferences below receive the original -50. A negative
    // wellId turns nothing.
    bool negate = (wellId > 0 && type == 'O') || wellId == 0;
    float shownTop = negate ? -top : top;
    float shownBase = negate ? -base : base;
    std::string text = formatDepth(shownTop, CH_UNITS, 2, false) + " - " + formatDepth(shownBase, CH_UNITS, 2, false);
    // Type 3 has no 1:n ratio; its scale is added in the switch as Ma per 10 mm.
    if (scaleType != 3)
        text += " @ 1:" + doubleToText(scale);
    switch (scaleType) {
    case 1: text += " TVD"; break;
    case 2: text += " Equal spacing"; break;
    case 3: {
        // A scale of 2500 gives 2.5, formatted with two decimals as "2.50", and the trailing zero
        // is then removed, so the text ends in "@ 10mm:2.5 Ma".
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
    putUserPrefFloat(user, "CH_TDEPTH", top);
    putUserPrefFloat(user, "CH_BDEPTH", base);
    putUserPrefFloat(user, "CH_SCALE", scale);
    // A negative type leaves both the type in force and the stored one alone, though the range and
    // scale are still saved.
    if (scaleType >= 0) {
        CH_SCALET = scaleType;
        putUserPrefInt(user, "CH_SCALET", scaleType);
    }
    // Stored as a number: 0 for 'F', 1 for any other unit.
    putUserPrefInt(user, "CH_UNITS", CH_UNITS == 'F' ? 0 : 1);
    // One commit covers the preferences written since the last one, including the well.
    commitWork();
}

void tbMainMainTools::showChartSize(float width, float height)
{
    char text[64];
    // Rounds to whole millimetres: 209.8 by 297.2 shows as "210 x 297 mm".
    std::snprintf(text, sizeof text, "%.0f x %.0f mm", width, height);
    size_->setText(text);
}

void tbMainMainTools::setReadout(const std::string& text) { readout_->setText(text); }

void tbMainMainTools::clearReadout() { readout_->setText(" "); }

void tbMainMainTools::setModeText(bool on)
{
    if (on) {
        readout_->show();
        // Starts blank, so a readout from before the mode was switched off does not reappear.
        readout_->setText(" ");
    } else {
        readout_->hide();
    }
}
