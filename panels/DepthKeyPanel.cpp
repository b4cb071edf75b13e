#include "panels/DepthKeyPanel.h"

#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/DepthText.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"

namespace {

constexpr float defaultWidth = 30.0f;
constexpr float keyHeaderHeight = 70.0f;

char otherUnits(char units)
{
    return units == 'M' ? 'F' : 'M';
}

} // namespace

DepthKeyPanel::DepthKeyPanel(const char* title, float top, float base, char choice, float newScale, float py)
    : PanelBase(PANEL_DEPTH_KEY, 0.0f, py, defaultWidth, 0.0f, title)
{
    setUnitsChoice(choice);
    headerHeight = keyHeaderHeight;
    topDepth = top;
    baseDepth = base;
    scale = newScale;
    units = shownUnits();
    wellId = 0;
    recomputeHeight();
}

char DepthKeyPanel::shownUnits() const
{
    return unitsChoice == 'A' ? otherUnits(CH_UNITS) : CH_UNITS;
}

void DepthKeyPanel::setWidth(float newWidth)
{
    width = twoColumns(depthMode) ? 2.0f * newWidth : newWidth;
}

float DepthKeyPanel::getWidth()
{
    return width;
}

float DepthKeyPanel::getColumnWidth() const
{
    return twoColumns(depthMode) ? width / 2.0f : width;
}

void DepthKeyPanel::setDepthMode(int oldMode, int newMode)
{
    depthMode = newMode;
    if (!twoColumns(oldMode) && twoColumns(newMode))
        width *= 2.0f;
    else if (twoColumns(oldMode) && !twoColumns(newMode))
        width /= 2.0f;
}

void DepthKeyPanel::setTopDepth(float depth)
{
    topDepth = depth;
    recomputeHeight();
}

void DepthKeyPanel::setBaseDepth(float depth)
{
    baseDepth = depth;
    recomputeHeight();
}

void DepthKeyPanel::setScale(float newScale)
{
    scale = newScale;
    recomputeHeight();
}

void DepthKeyPanel::setUnits(char unitsLetter)
{
    units = unitsLetter;
    recomputeHeight();
}

void DepthKeyPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    if (!well) {
        wellId = 0;
        return;
    }
    wellId = newWellId;
    elevation = well->type == 'O' ? 1 : 0;
}

int DepthKeyPanel::getWell()
{
    return wellId;
}

void DepthKeyPanel::reload()
{
    if (wellId <= 0 || !showTerminalDepth)
        return;
    if (Well* well = findWell(wellList, wellId, 0))
        well->loadHeader();
}

void DepthKeyPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    appendText(text, unitsChoice == 'A' ? "A" : "C");
    appendInt(text, elevation ? 1 : 0);
    appendInt(text, depthMode);
    appendInt(text, wellId);
    appendInt(text, showTerminalDepth);
    appendText(text, ageLabel);
    appendInt(text, showSeaLevel);
    appendInt(text, showSeaBed);
}

PanelBase* DepthKeyPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    const char choice = fields.text(12) == "A" ? 'A' : 'C';
    float top = context.top;
    float base = context.base;
    if (choice == 'A') {
        top = feetToMetres(top, context.units);
        base = feetToMetres(base, context.units);
        if (CH_UNITS == 'M') {
            top = metresToFeet(top, 'F');
            base = metresToFeet(base, 'F');
        }
    }
    if (context.useStored && fields.present(15) && fields.integer(15) != 0)
        context.wellFrom(fields, 15);
    else if (context.useStored)
        context.wellId = 0;

    auto* panel = new DepthKeyPanel(fields.text(11).c_str(), top, base, choice, context.scale, context.y);
    panel->setWell(context.wellId);
    panel->elevation = fields.integer(13, 0) ? 1 : 0;
    panel->setWidth(fields.real(4));
    context.depthMode(fields, 14, *panel);
    panel->setUnits(choice == 'A' ? otherUnits(CH_UNITS) : context.units);
    panel->showTerminalDepth = fields.integer(16, 0);
    if (fields.present(17))
        panel->ageLabel = fields.text(17);
    panel->showSeaLevel = fields.integer(18, 0);
    panel->showSeaBed = fields.integer(19, 0);
    return panel;
}

void DepthKeyPanel::draw(zDisplay*, const zRect*) {}
