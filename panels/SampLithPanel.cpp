/*
 * Shows a well's sample lithologies as bars split into side-by-side rectangles by percentage.
 * Binding or reloading a well reads the lithologies onto its cached samples and loads the patterns
 * they name; bars() then works out the rectangles afresh from the cached well whenever it is
 * called, so no geometry is kept between paints. Painting and key registration both walk that
 * result, which ties the keys to the same rectangles the column is drawn from.
 */
#include "panels/SampLithPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Sample.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "lithology/LithPatList.h"
#include "panels/LithologyColumn.h"
#include "panels/WellColumnSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float defaultWidth = 30.0f;
// In the panel's depth units, not mm. With a range of 100 to 200, a sample based at 99.6 is kept
// (100.1 > 100) and one based at 99.4 is dropped.
constexpr float rangeMargin = 0.5f;
// In mm on the page: edges closer than this count as a sample without thickness.
constexpr float flat = 0.0001f;

} // namespace

SampLithPanel::SampLithPanel(float top, float base, char unitsLetter, float newScale, float py)
    : PanelBase(PANEL_SAMPLE_LITHOLOGY, 0.0f, py, defaultWidth, 0.0f, "Sample lithology")
{
    startWellColumn(*this, top, base, unitsLetter, newScale);
}

void SampLithPanel::setWidth(float newWidth)
{
    width = newWidth;
}

void SampLithPanel::setWell(int newWellId)
{
    // Binding the same well again reads nothing; reload() goes round this test.
    if (newWellId == wellId)
        return;
    if (Well* well = bindCachedWell(*this, newWellId))
        loadLithology(well);
}

int SampLithPanel::getWell()
{
    return wellId;
}

void SampLithPanel::reload()
{
    // The well is looked up again: the cache may have rebuilt it since it was bound.
    if (Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr)
        loadLithology(well);
}

void SampLithPanel::loadLithology(Well* well)
{
    // Tested before anything is read, so without the table the samples are not loaded from here
    // either.
    if (!tableExists("VXSLITH"))
        return;
    well->loadSamples(0);
    well->loadSampleLithology();
    // Patterns are loaded here, never while the panel paints: a paint that
    // only asks for them would draw less than the paints after it.
    std::vector<long> ids;
    // The search keeps the first sight of an id: shares of 3, 7 and 3 ask for 3 and 7.
    for (Sample* sample : well->samples.samples())
        for (const Slith& share : sample->lithology)
            if (std::find(ids.begin(), ids.end(), share.lith_id) == ids.end())
                ids.push_back(share.lith_id);
    lithPatList.loadIds(ids);
}

void SampLithPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = sampLithField;
    StoredTextWriter out(text);
    out.put(f::well, getWell());
    out.put(f::depthMode, depthMode);
    out.put(f::lithologyHeight, lithologyHeight);
}

std::unique_ptr<PanelBase> SampLithPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = sampLithField;
    // A stored well replaces the context's only when the context asks for stored wells and the
    // number is not 0; otherwise the panel binds the well the context already has.
    if (context.useStored && fields.present(f::well) && fields.get(f::well) != 0)
        context.wellFrom(fields, f::well);
    auto panel = std::make_unique<SampLithPanel>(context.top, context.base, context.units, context.scale, context.y);
    panel->setWell(context.wellId);
    panel->setTitle(context.title.c_str());
    panel->setWidth(fields.get(commonField::width));
    context.depthMode(fields, f::depthMode, *panel);
    // A text without this field leaves the class's 3 mm.
    if (fields.present(f::lithologyHeight))
        panel->lithologyHeight = fields.get(f::lithologyHeight);
    return panel;
}

std::vector<SampleLithBar> SampLithPanel::bars()
{
    std::vector<SampleLithBar> out;
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well)
        return out;
    const std::string noKey;
    // The top of the range goes through the same depth mapping as the samples, so that the
    // differences taken below lie on one axis.
    const float chartTop = well->scaleDepth(depthMode, topDepth, units, noKey, 1);
    const float originY = depthOriginY(y, headerHeight);
    // Either correction turns this on for the whole well; the sample's type is not looked at here.
    const int shifted = CH_CORECR || CH_OTHERCR ? 1 : 0;
    // An elevation well's samples are held as stored and drawn negated, where
    // the panel holds its range.
    const double sign = elevation ? -1.0 : 1.0;
    // The well's samples go down in stored depth; an elevation well's stored
    // values fall with depth, so its samples are taken from the other end to
    // go down the page like the others.
    std::vector<Sample*> samples = well->samples.samples();
    if (elevation)
        std::reverse(samples.begin(), samples.end());
    float previousBottom = 0.0f;
    for (Sample* sample : samples) {
        const float top = static_cast<float>(sign * sample->getTopDepth(units, 0, shifted));
        const float base = static_cast<float>(sign * sample->getBaseDepth(units, 0, shifted));
        if (!(base + rangeMargin > topDepth && top - rangeMargin < baseDepth))
            continue;
        const float t = well->scaleDepth(depthMode, top, units, sample->getType(), 1);
        const float b = well->scaleDepth(depthMode, base, units, sample->getType(), 1);
        float y1 = depthSpanToChartMm(t - chartTop, scale, units) + originY;
        float y2 = depthSpanToChartMm(b - chartTop, scale, units) + originY;
        // A flat sample is widened about its depth: at 50 mm with a height of 3 it runs from 48.5
        // to 51.5, before the limits below.
        if (std::fabs(y1 - y2) < flat) {
            y1 -= lithologyHeight / 2.0f;
            y2 += lithologyHeight / 2.0f;
        }
        // Bars follow on from the one above, so that they never overlap.
        float left = x;
        for (const Slith& share : sample->lithology) {
            SampleLithBar bar;
            bar.sampleId = sample->samp_id;
            bar.lithId = share.lith_id;
            bar.left = left;
            // With a 30 mm column at x = 10, shares of 25 and 75 percent run from 10 to 17.5 and
            // from 17.5 to 40.
            bar.right = left + static_cast<float>(share.percnt) * width * 0.01f;
            // If the bar above ends at 52, one from 50 to 58 is cut to 52 to 58. The origin is a
            // limit too, so that a sample starting above the range does not begin inside the
            // header.
            bar.upper = std::max(std::max(y1, previousBottom), originY);
            bar.lower = std::max(y2, previousBottom);
            out.push_back(bar);
            left = bar.right;
        }
        // A sample without shares has added no rectangle, so the last one would belong to an
        // earlier sample, or back() would be called on an empty list.
        if (!sample->lithology.empty())
            previousBottom = out.back().lower;
    }
    return out;
}

void SampLithPanel::draw(zDisplay* display, const zRect* visible)
{
    ScopedLock locked(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
    zRect area;
    const zRect* shown = shownArea(display, visible, area);
    for (const SampleLithBar& bar : bars()) {
        if (!inkReaches(shown, bar.left - penReach, bar.upper - penReach, bar.right + penReach, bar.lower + penReach))
            continue;
        const float xs[4] = {bar.left, bar.right, bar.right, bar.left};
        const float ys[4] = {bar.upper, bar.upper, bar.lower, bar.lower};
        // The fill goes first, so that the outline lies on top of the pattern.
        fillLithologyPolygon(display, bar.lithId, xs, ys, 4, 1, 0);
        ::drawFrame(display, bar.left, bar.upper, bar.right, bar.lower, DASH_SOLID);
    }
}

void SampLithPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderKeys(display, width, headerHeight, title);
    // Goes through the whole range rather than the visible part, and passes an id again for each
    // bar that uses it.
    for (const SampleLithBar& bar : bars())
        registerLithologyKey(bar.lithId);
}
