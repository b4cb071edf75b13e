/*
 * Lists a well's analysed samples down a column, with a tick at the depth and a text row joined to
 * it. Placing selects and sorts the samples and works out both positions in mm; painting reads the
 * result. A dirty flag, the well and its data version tell whether the kept rows still hold, and a
 * paint that finds them out of date works from rows of its own without storing them. The
 * disciplines have to be chosen before the well is bound, because binding loads details for those
 * chosen at that moment.
 */
#include "panels/SamplesPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/PendingMessage.h"
#include "chart/ReservedColours.h"
#include "db/Login.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>

namespace {

constexpr float samplesHeaderHeight = 70.0f;
constexpr float captionHeight = 2.0f;
const zColor black(0, 0, 0);
const zColor barrenBlue(0, 0, 255);

// Holds a pointer to member instead of a value, so that one constant table serves every panel: the
// loops apply it to the panel at hand, as in this->*d.chosen.
struct Discipline {
    int SamplesPanel::*chosen;
    char letter;
    const char* name;
};
// The order of loading and of the depth mapping's letter.
constexpr Discipline disciplines[] = {
    {&SamplesPanel::micro, 'M', "Micro"},
    {&SamplesPanel::nanno, 'N', "Nanno"},
    {&SamplesPanel::paly, 'P', "Paly"},
    {&SamplesPanel::macro, 'A', "Macro"},
};

// One answer for the whole column, whatever a sample's type: the selection, the sort order and the
// main printed depth all follow it and so agree with each other.
bool correcting()
{
    return CH_CORECR || CH_OTHERCR;
}

} // namespace

SamplesPanel::SamplesPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_SAMPLES, 0.0f, py, 30.0f, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = samplesHeaderHeight;
    depthMode = 0;
    // The id is lent to recomputeHeight(), which passes it on with the depth mode, and is then
    // cleared. Left in place, it would make the later setWell() with the same id return at once
    // and load nothing.
    wellId = newWellId;
    recomputeHeight();
    wellId = 0;
    setTitle("Samples");
    setPanelWidth(30.0f);
}

void SamplesPanel::recomputeHeight()
{
    height = panelLengthForDepthRange(headerHeight, topDepth, baseDepth, scale, units, wellId, depthMode);
}

void SamplesPanel::setTopDepth(float depth)
{
    topDepth = depth;
    recomputeHeight();
    positionsDirty = 1;
}

void SamplesPanel::setBaseDepth(float depth)
{
    baseDepth = depth;
    recomputeHeight();
    positionsDirty = 1;
}

void SamplesPanel::setScale(float newScale)
{
    // The height is worked out from the scale that was kept, which need not be the one asked for.
    scale = keptScale(newScale);
    recomputeHeight();
    positionsDirty = 1;
}

void SamplesPanel::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    // The base class goes first, since the rows are placed from the range, scale and units it
    // takes over.
    PanelBase::setDepthRange(top, base, newScale, unitsLetter);
    buildSampleTable();
}

void SamplesPanel::setPanelWidth(float newWidth)
{
    // Both have to stay equal: panelWidth is what is stored and what labels are measured against,
    // while width is what the drawing uses.
    panelWidth = newWidth;
    width = newWidth;
}

std::string SamplesPanel::chosenDisciplines() const
{
    std::string letters;
    // The letters follow the table, not the order in which options were set: nanno and macro
    // together give "NA".
    for (const Discipline& d : disciplines)
        if (this->*d.chosen)
            letters += d.letter;
    return letters;
}

// ---------------------------------------------------------------- binding

void SamplesPanel::setWell(int newWellId)
{
    // A discipline switched on after binding is therefore not loaded by binding the same well
    // again; reload() does that.
    if (newWellId == wellId)
        return;
    well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    // Set before the lookup is judged, so that losing the well also makes the old rows out of
    // date.
    positionsDirty = 1;
    if (!well) {
        // Keeps 0 rather than the id that was not found, so a later call with that id looks it up
        // again.
        wellId = 0;
        return;
    }
    wellId = newWellId;
    elevation = well->type == 'O' ? 1 : 0;
    well->loadSamples(1);
    for (char disc : chosenDisciplines()) {
        // What the well holds for the letter is dropped before it is read again. The well comes
        // from the shared list, so this reaches others that use it as well.
        well->unloadDiscipline(disc, "");
        well->LoadSampleDetails(disc, "");
        well->loadFss(disc, "", 1);
    }
}

int SamplesPanel::getWell()
{
    return wellId;
}

void SamplesPanel::reload()
{
    // Saved first because setWell(0) clears it. The step through 0 is needed, as setWell() ignores
    // the id it already has.
    const int previous = wellId;
    well = nullptr;
    setWell(0);
    setWell(previous);
    positionsDirty = 1;
}

// ---------------------------------------------------------------- rows

float SamplesPanel::sampleDepth(const Sample& sample) const
{
    // Depths of an 'O' well are negated so that values grow down the panel, as the range does:
    // stored 50 and 20 become -50 and -20, and 50 comes out on top.
    const auto depth = static_cast<float>(sample.getDepth(units, 0, correcting() ? 1 : 0));
    return well && well->type == 'O' ? -depth : depth;
}

bool SamplesPanel::acceptsSample(const Sample& sample) const
{
    const float d = sampleDepth(sample);
    // Half a depth unit of tolerance at both ends: for a range from 100, a sample at 99.5 passes
    // and one at 99.4 does not.
    if (d + 0.5f < topDepth || d - 0.5f > baseDepth)
        return false;
    // One chosen discipline with details is enough. With none chosen the loop does not run and no
    // sample is accepted, which leaves the column empty.
    for (char disc : chosenDisciplines())
        if (sample.findDetail(disc, ""))
            return true;
    return false;
}

// Needs a bound well; placeRows() checks for one before calling. The sort is stable, so samples at
// equal depth stay in the order the well holds them.
std::vector<Sample*> SamplesPanel::acceptedSamples() const
{
    std::vector<Sample*> accepted;
    for (Sample* sample : well->samples.samples())
        if (acceptsSample(*sample))
            accepted.push_back(sample);
    // Down the panel: an elevation well holds its samples highest last.
    std::stable_sort(accepted.begin(), accepted.end(),
                     [this](const Sample* a, const Sample* b) { return sampleDepth(*a) < sampleDepth(*b); });
    return accepted;
}

bool SamplesPanel::barrenInChosen(const Sample& sample) const
{
    const std::string chosen = chosenDisciplines();
    // Without this test the loop would have nothing to check and every sample would count as
    // barren.
    if (chosen.empty())
        return false;
    for (char disc : chosen)
        if (!sample.testBarren(disc))
            return false;
    return true;
}

zColor SamplesPanel::sampleColour(const Sample& sample) const
{
    if (useSampleColours && sample.getType() == "CO")
        return coreSampleColour;
    if (useSampleColours && sample.getType() == "SC")
        return sidewallCoreColour;
    return black;
}

void SamplesPanel::buildSampleTable()
{
    placeRows(rows, trueDepths, placedSamples);
    // Records what the rows were placed from. The version matters even when the well pointer is
    // unchanged: once its samples are read again, the pointers in placedSamples can no longer be
    // relied on.
    placedWell = well;
    placedData = well ? well->dataVersion : 0;
    positionsDirty = 0;
}

bool SamplesPanel::placedNow() const
{
    // The pointers are compared before the version is read. An empty table placed without a well
    // counts as current while the panel still has none.
    return !positionsDirty && placedWell == well && (!well || well->dataVersion == placedData);
}

void SamplesPanel::prepareDrawing(zDisplay*)
{
    // A change of range or scale placed them at once; the well's samples may
    // have been read again since.
    if (!placedNow())
        buildSampleTable();
}

char SamplesPanel::spacedDiscipline() const
{
    const std::string chosen = chosenDisciplines();
    return chosen.size() == 1 ? chosen[0] : 0;
}

void SamplesPanel::placeRows(std::vector<float>& placed, std::vector<float>& ticks,
                             std::vector<Sample*>& accepted) const
{
    // Cleared before the early returns, so that a missing well or an empty selection gives three
    // empty lists and not leftovers. The three share one index and have to stay the same length.
    placed.clear();
    ticks.clear();
    accepted.clear();
    if (!well)
        return;
    accepted = acceptedSamples();
    if (accepted.empty())
        return;
    // The ticks are measured from the mapped top of the range, which puts 0 at the data origin. A
    // sample let in by the tolerance above the top can get a negative tick.
    const float mt = well->scaleDepth(depthMode, topDepth, units, std::string(), 1);
    for (Sample* sample : accepted) {
        const float m = well->scaleDepth(depthMode, sampleDepth(*sample), units, sample->getType(), 1);
        ticks.push_back(depthSpanToChartMm(m - mt, scale, units));
    }
    // The rows start as a copy, and that copy alone is handed over for spreading, so the ticks
    // keep their true places. Without adjustClashes the two stay equal and the joining lines run
    // level.
    placed = ticks;
    if (adjustClashes)
        spreadDepthLabels(static_cast<int>(placed.size()), well, topDepth, baseDepth, placed.data(), depthMode, units,
                          scale, nullptr, true);
}

// ---------------------------------------------------------------- drawing

void SamplesPanel::drawCaptions(zDisplay* d) const
{
    // The text is turned by 90 degrees, so captions are set apart in x and share the same bottom.
    ScopedFont font(d, chartFontFace.c_str(), captionHeight, 400, 90);
    const float bottom = y + headerHeight - 0.5f;
    const float right = x + width - 2.5f;
    if (plotBarren)
        drawText(d, right, bottom, "Barren");
    // Needed when one depth per sample is printed, as the reader cannot tell which end it is. On a
    // 30 mm panel at x = 0 this caption stands at 27.5, or at 25 when the barren caption takes
    // that place.
    if (!showTopBaseRange) {
        // Beside the barren caption rather than over it.
        const float at = plotBarren ? right - captionHeight - 0.5f : right;
        const std::string text = std::string("Sample depth is ") + (sampleTops ? "TOP" : "BASE") + " of depth range";
        drawText(d, at, bottom, text.c_str());
    }
    if (plotKey) {
        std::string text = "Samples in Discipline(s) : ";
        bool first = true;
        // This order differs from the table's, so the name is looked up by the member pointer:
        // macro and paly give "Macro,Paly".
        for (int SamplesPanel::*chosen : {&SamplesPanel::macro, &SamplesPanel::micro, &SamplesPanel::nanno,
                                          &SamplesPanel::paly}) {
            if (!(this->*chosen))
                continue;
            for (const Discipline& disc : disciplines)
                if (disc.chosen == chosen)
                    text += std::string(first ? "" : ",") + disc.name;
            first = false;
        }
        drawText(d, x + 3.0f, bottom, text.c_str());
    }
}

void SamplesPanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    // As the layout placed them; a panel not laid out since its last change,
    // or whose well's samples were read again since, places its own for
    // this paint.
    std::vector<float> ownRows, ownTicks;
    std::vector<Sample*> ownSamples;
    // Decided once for the three lists, because mixing kept and own ones would pair a sample with
    // another's position.
    const bool laidOut = placedNow();
    if (!laidOut)
        placeRows(ownRows, ownTicks, ownSamples);
    const std::vector<float>& placed = laidOut ? rows : ownRows;
    const std::vector<float>& ticks = laidOut ? trueDepths : ownTicks;
    const std::vector<Sample*>& samples = laidOut ? placedSamples : ownSamples;
    ScopedLock lock(display);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
    drawCaptions(display);
    // The header and captions are drawn by now, so an unbound panel still shows its frame and
    // leaves a message in place of rows.
    if (!well) {
        setPendingMessage("check well in Samples panel");
        return;
    }
    const float originY = depthOriginY(y, headerHeight);
    ScopedPen pen(display, black, 0.1f);
    ScopedFont font(display, chartFontFace.c_str(), 2.0f, 400);
    for (std::size_t row = 0; row < samples.size() && row < placed.size(); ++row)
        drawSample(display, *samples[row], ticks[row], placed[row], originY);
}

void SamplesPanel::registerKeys(zDisplay* display)
{
    registerPanelHeaderKeys(display, width, headerHeight, title);
}

// Works from left to right: a level tick of 1.3 mm at the depth, a line over the next 1.3 mm to
// the row, then symbol and text. With tick 40 and row 43 that line drops 3 mm.
void SamplesPanel::drawSample(zDisplay* d, const Sample& sample, float tick, float row, float originY) const
{
    const float yd = originY + tick;
    const float yr = originY + row;
    const zColor colour = sampleColour(sample);
    ScopedPen pen(d, colour, 0.1f);
    drawLine(d, x, yd, x + 1.3f, yd, DASH_SOLID);
    drawLine(d, x + 1.3f, yd, x + 2.6f, yr, DASH_SOLID);

    float tw = 0, th = 0;
    float cursor = x + 3.0f;
    // Centres the text on the row and moves the cursor past it by 1 mm, so the next text follows
    // whatever the length of this one.
    auto write = [&](const std::string& text) {
        getTextExtent(d, text.c_str(), tw, th);
        drawText(d, cursor, yr - th / 2, text.c_str());
        cursor += tw + 1.0f;
    };
    const std::string& type = sample.getType();
    const int shift = correcting() ? 1 : 0;
    if (typeSymbols) {
        // A short upright stroke marks a sample that was moved, provided the correction for its
        // kind is on: the core option for "CO", the other for the remaining line symbols except
        // "LOG".
        auto shiftTick = [&](int option) {
            if (option && sample.shifted)
                drawLine(d, x + 3.1f, yr - 0.5f, x + 3.1f, yr + 0.5f, DASH_SOLID);
        };
        // The triangle's point sits where the joining line ends.
        if (type == "SC") {
            ScopedBrush brush(d, colour);
            const float xs[3] = {x + 2.6f, x + 6.5f, x + 6.5f};
            const float ys[3] = {yr, yr - 0.5f, yr + 0.5f};
            drawPolygon(d, xs, ys, 3);
        } else if (type == "CO") {
            drawLine(d, x + 2.6f, yr, x + 5.0f, yr, DASH_SOLID);
            shiftTick(CH_CORECR);
            ScopedBrush brush(d, colour);
            drawEllipse(d, x + 5.0f, yr - 0.75f, x + 6.5f, yr + 0.75f);
        } else {
            drawLine(d, x + 2.6f, yr, x + 6.5f, yr, DASH_SOLID);
            if (type != "LOG")
                shiftTick(CH_OTHERCR);
        }
        cursor = x + 7.0f;
        const char wellType = well ? well->type : 'W';
        if (plotDepth)
            write(sample.formatDepthRange(wellType, units, 1, showTopBaseRange, 1, shift, 0));
        // Without a correction the main text is itself unshifted, so the bracketed one would
        // repeat it.
        if (correcting() && plotUnshiftedDepth)
            write("(" + sample.formatDepthRange(wellType, units, 1, showTopBaseRange, 1, 0, 0) + ")");
    } else if (plotDepth) {
        write(sample.formatDepthRange(well ? well->type : 'W', units, 0, showTopBaseRange, 0, shift, plotLabel));
    }
    // Leaves out the case of text rows with depth, where plotLabel has already been passed to
    // formatDepthRange() and the label would come twice.
    if (plotLabel && (typeSymbols || !plotDepth) && !sample.getLabel().empty()) {
        getTextExtent(d, sample.getLabel().c_str(), tw, th);
        if (tw < panelWidth)
            drawText(d, cursor, yr - th / 2, sample.getLabel().c_str());
    }
    if (plotBarren && barrenInChosen(sample)) {
        ScopedBrush brush(d, barrenBlue);
        drawRectangle(d, x + width - 2.0f, yr - 1.0f, x + width, yr + 1.0f);
    }
}

// ---------------------------------------------------------------- stored text

void SamplesPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = samplesField;
    StoredTextWriter out(text);
    out.put(f::width, panelWidth);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    out.put(f::typeSymbols, typeSymbols);
    out.put(f::plotDepth, plotDepth);
    out.put(f::topBaseRange, showTopBaseRange);
    out.put(f::barren, plotBarren);
    out.put(f::label, plotLabel);
    out.put(f::analyst, plotAnalyst);
    out.put(f::micro, micro);
    out.put(f::nanno, nanno);
    out.put(f::paly, paly);
    out.put(f::macro, macro);
    out.put(f::key, plotKey);
    out.put(f::adjustClashes, adjustClashes);
    out.put(f::unshiftedDepth, plotUnshiftedDepth);
    out.put(f::sampleColours, useSampleColours);
}

std::unique_ptr<PanelBase> SamplesPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = samplesField;
    const int wellId = context.wellFrom(fields, f::well);
    auto panel = std::make_unique<SamplesPanel>(context.top, context.base, context.units, context.scale, wellId, context.y);
    const float width = fields.get(f::width, panel->panelWidth);
    context.depthMode(fields, f::depthMode, *panel, false);
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    panel->typeSymbols = fields.get(f::typeSymbols);
    panel->plotDepth = fields.get(f::plotDepth);
    panel->showTopBaseRange = fields.get(f::topBaseRange);
    panel->plotBarren = fields.get(f::barren);
    panel->plotLabel = fields.get(f::label);
    panel->plotAnalyst = fields.get(f::analyst);
    panel->micro = fields.get(f::micro);
    panel->nanno = fields.get(f::nanno);
    panel->paly = fields.get(f::paly);
    panel->macro = fields.get(f::macro);
    panel->plotKey = fields.get(f::key);
    panel->setPanelWidth(width);
    // Older texts end at the key.
    panel->adjustClashes = fields.get(f::adjustClashes, panel->adjustClashes);
    panel->plotUnshiftedDepth = fields.get(f::unshiftedDepth, panel->plotUnshiftedDepth);
    panel->useSampleColours = fields.get(f::sampleColours, panel->useSampleColours);
    // Comes last because the disciplines start at 0: bound any earlier, the well would be given no
    // sample details. The id passed to the constructor served for the height and bound nothing.
    panel->setWell(wellId);
    return panel;
}
