// The taxon panel's plot pass: sampling columns, the header of the taxon
// columns or of the totals column, the data area with one graphic per cell,
// and the frame. Painting leaves the panel as it found it: a group set's
// sweeps and a scheme without levels change only what this pass draws.
#include "panels/TaxonPanel.h"

#include "chart/ChartKeyList.h"
#include "chart/ChartLabels.h"
#include "chart/ColourFunctions.h"
#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelHeaders.h"
#include "chart/PendingMessage.h"
#include "chart/ReservedColours.h"
#include "chart/CategoryColours.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "drawing/DrawingScope.h"
#include "model/AbundanceScheme.h"
#include "model/ChartSettings.h"
#include "model/Discs.h"
#include "model/StartupPreferences.h"
#include "model/Taxon.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// Tolerance for floating-point lengths and percentages: a column no wider than this takes no room
// in the header, and a bar or curve no wider than this counts as absent.
constexpr float tiny = 0.0001f;
const zColor black(0, 0, 0);
const zColor white(255, 255, 255);
const zColor red(255, 0, 0);
const zColor blue(0, 0, 255);
const zColor cyan(0, 255, 255);

// The pointer leads into chartFontFace itself, so use it at once for creating or pushing a font
// and do not keep it.
const char* face()
{
    return chartFontFace.c_str();
}

// A text its room cannot hold: its number where the chart's key lists it,
// else as much of it as the room holds, marked as shortened.
std::string keyReference(zDisplay* d, const std::string& text, float room)
{
    // The text is offered to the key first, and the answer of lists() decides what is printed: the
    // key's mark, or a head of the text cut to the room in the font now in force.
    const int number = chartKeyList.addKey(text, true, true);
    return chartKeyList.lists(number) ? chartKeyList.mark(number) : shortenedText(d, text, room);
}

// The pattern must take exactly one double. Results longer than 63 characters are cut by snprintf,
// which still ends them with a zero.
std::string format(const char* pattern, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

float textWidth(zDisplay* d, const std::string& text)
{
    float w = 0, h = 0;
    getTextExtent(d, text.c_str(), w, h);
    return w;
}

// Extents do not turn with the font. For the names and captions written at 90 degrees, the callers
// use this height as the extent across the page and textWidth as the length up the page.
float textHeight(zDisplay* d, const std::string& text)
{
    float w = 0, h = 0;
    getTextExtent(d, text.c_str(), w, h);
    return h;
}

// The text colour for one drawing step, restored on every way out.
class ScopedTextColour {
public:
    // previous_ is read in the initialiser list, before the body sets the new colour. Scopes must
    // nest: each one puts back what it found when it was made.
    ScopedTextColour(zDisplay* d, zColor colour) : d_(d), previous_(d->textColor()) { d_->setTextColor(colour); }
    ~ScopedTextColour() { d_->setTextColor(previous_); }
    ScopedTextColour(const ScopedTextColour&) = delete;
    ScopedTextColour& operator=(const ScopedTextColour&) = delete;

private:
    zDisplay* d_;
    zColor previous_;
};

// The types that drawAbundance draws as filled bars: 5 with a thin bar, 11 centred in its column,
// 12 over the sample's depth range when it has one, and 3 as the plain bar from the column's left
// edge.
bool isHistogram(int type)
{
    return type == 3 || type == 5 || type == 11 || type == 12;
}

// Types whose width in a column does not stand for a value on the full scale; drawScaleTicks
// leaves them without ticks.
bool unitType(int type)
{
    return type == 1 || type == 2 || type == 6 || type == 7;
}

// Plot types whose cells are abundance symbols, drawn by their scheme's levels.
bool symbolCells(int type, int plotAs)
{
    // Types 6 and 7 are left out although they also draw boxes: their box has a fixed size and
    // asks no scheme. Type 8 counts as a symbol type only while individual taxa are plotted,
    // because with totals it draws category bars.
    return !(isHistogram(type) || type == 2 || type == 4 || type == 6 || type == 7 || type == 9 || type == 10 ||
             (plotAs != 0 && type == 8));
}

// Scheme 0 stands for scheme 1 here exactly as in drawSymbol. The two must agree, or countRows
// would name another row for the change to presence/absence than the drawing meets.
bool schemeHasLevels(int scheme)
{
    Abns* levels = findAbundanceScheme(scheme != 0 ? scheme : 1);
    return levels && levels->getLevelCount() > 0;
}

// How far a data row's marks, texts and bars stand from its place: the value
// and flag texts beside a cell, and the arrow of a clipped bar (twice the
// 2.2 mm bar's height from a sample's range end).
constexpr float rowReach = 5.0f;

} // namespace

// The working state of one paint, or of one key registration, handed by reference through the
// helpers. What a pass changes on its way, such as the plot type, the taxa of the sweep or the
// current brush, is changed here and not in the panel's own settings.
struct TaxonPanel::Pass {
    zDisplay* d = nullptr;
    const zRect* painted = nullptr; // the area the display shows, logical units (null: all)
    float top = 0.0f;              // the panel's top and bottom
    float bottom = 0.0f;
    int plotType = 3;            // this pass's: a scheme without levels turns it to presence/absence
    float dataOrigin = 0.0f;
    float topMetres = 0.0f;      // the panel's top mapped for its depth mode, metres
    float x = 0.0f;
    float categoryBand = 0.0f;
    float keyBand = 0.0f;
    float rowHeight = 0.0f;
    float keyRowLine = 0.0f;
    vxFont* italicFont = nullptr; // the name font's italic, made once for the header
    std::vector<PageBox> notes;  // where the notes over the taxon columns stand
    zBrush* brush = nullptr;     // the panel's, or the group's in a group-set sweep
    zPen* pen = nullptr;
    std::vector<Taxon*> taxa;    // what this sweep plots
    std::string warning;
    // True until the first sweep has run. Every group of a set is drawn with sweep number 1, so
    // this flag is what keeps the sampling columns from being drawn once per group.
    bool sampleIndexFirst = true;
    // Borrowed: it points at the panel's stored counts or at those that draw holds in a local, and
    // must not outlive that call.
    const Counts* counts = nullptr;

    // Whether anything between the two x values can show (a margin for
    // texts written beside a column).
    bool showsColumn(float left, float right) const
    {
        return inkReaches(painted, left - 1.0f, top, right + 20.0f, bottom);
    }
    // A vertical line. Dashes are laid from the line's own start whatever
    // shows of it (the drawing splits only what shows into dashes); a solid
    // line is cut to what shows, so that a long column costs what its
    // visible part costs.
    void verticalLine(float lx, float y1, float y2, int dash) const
    {
        if (!inkReaches(painted, lx - penReach, y1, lx + penReach, y2))
            return;
        // The painted area is in tenths of the units used for drawing. With painted->top at 500, a
        // solid line from 20 to 300 starts at 49, one unit above the area, so its cut end stays
        // out of sight.
        if (painted && dash == DASH_SOLID) {
            y1 = std::max(y1, float(painted->top) / 10.0f - 1.0f);
            y2 = std::min(y2, float(painted->bottom) / 10.0f + 1.0f);
        }
        drawLine(d, lx, y1, lx, y2, dash);
    }
};

// ---------------------------------------------------------------- the pass

void TaxonPanel::prepareColumns()
{
    // The sort comes before the widths because widths[i] belongs to plotted[i]: reordering one
    // without recomputing the other would put columns under the wrong names. The widths are
    // recomputed even when nothing is plotted or no well is bound.
    if (needsResort) {
        if (!plotted.empty() && well) {
            sortList.assign(plotted);
            sortList.clearSortCache();
            occurrenceSort(sortList);
            plotted = sortList.taxa();
        }
        computeColumnWidths();
        needsResort = false;
    }
    if (properties_.showCode) {
        // A code set of -1 means that none has been chosen. Set 1 is taken then, the same set that
        // drawTaxonName falls back to for a negative number.
        if (codeSet == -1)
            codeSet = 1;
        for (Taxon* t : plotted)
            t->sipmCode(codeSet);
    }
}

void TaxonPanel::prepareDrawing(zDisplay*)
{
    // The columns must be ready before the counting, since countSamples reads the plotted list and
    // countRows looks only at taxa that have a width.
    prepareColumns();
    counts_ = countSamples();
}

// Returns the stored counts while they belong to the bound well at its present data version;
// otherwise counts afresh into `own`. The reference may then lead into `own`, so the caller has to
// keep that pointer alive as long as it uses the result. The test looks at the well and its data
// version, not at the panel's settings.
const TaxonPanel::Counts& TaxonPanel::countsToDraw(std::unique_ptr<Counts>& own) const
{
    if (counts_ && counts_->well == well && (!well || counts_->wellData == well->dataVersion))
        return *counts_;
    own = countSamples();
    return *own;
}

// Works out every number the drawing needs without drawing: the accepted analyses, the cells of
// individual taxa or the totals of each sweep, the row at which symbols give way to
// presence/absence, the category totals of type 8 and the range ends of type 7. The drawing then
// reads these by row index, so a partial repaint shows the same values as a full one.
std::unique_ptr<TaxonPanel::Counts> TaxonPanel::countSamples() const
{
    const taxaProperties& p = properties_;
    auto counted = std::make_unique<Counts>();
    Counts& c = *counted;
    c.well = well;
    if (!well)
        return counted;
    c.wellData = well->dataVersion;
    c.analyses = acceptedAnalyses();
    // One index serves the analyses, the cells, the rows and the page positions. The shorter of
    // the two lists sets the number of rows, so none of them is read past its end.
    const std::size_t rows = std::min(c.analyses.size(), positions.size());
    if (p.plotAs == 0) {
        c.cells.reserve(rows);
        for (std::size_t i = 0; i < rows; ++i)
            c.cells.push_back(cellValues(*c.analyses[i].detail));
    }
    // A group set sweeps once per group, and stacks the totals of its
    // members from that group on.
    std::vector<std::vector<Taxon*>> members;
    // Without a set there is one sweep over the plotted taxa, and `members` stays empty, which is
    // how the calls below know to pass index 0.
    if (!sweepsBySet(p.plotType)) {
        c.sweeps.push_back({plotted, {}, 0});
    } else {
        for (Txgroup* set : groupingSet->groups()) {
            Counts::Sweep sweep;
            // The sweep's taxa may include members found through their preferred name, while the
            // stacked list takes a taxon by its own id. countRows sums the stacked lists for group
            // sweeps.
            sweep.taxa = setMembers(set);
            // The stacked totals count a member by its own name only.
            std::vector<Taxon*> stacked;
            for (Taxon* t : plotted)
                if (set->contains(t->id(), 1) && std::find(stacked.begin(), stacked.end(), t) == stacked.end())
                    stacked.push_back(t);
            c.sweeps.push_back(std::move(sweep));
            members.push_back(std::move(stacked));
        }
    }
    // A sweep that turns to presence/absence leaves the sweeps after it so.
    int plotType = p.plotType;
    // If sweep 1 meets a scheme without levels, sweep 2 is counted as type 6, which needs no
    // scheme, and so gets no change row of its own. This mirrors the drawing, where the pass keeps
    // type 6 from that row on.
    for (std::size_t k = 0; k < c.sweeps.size(); ++k) {
        countRows(c, c.sweeps[k], members.empty() ? 0 : int(k) + 1, members, plotType);
        if (c.sweeps[k].presenceFrom < rows)
            plotType = 6;
    }
    if (p.plotAs != 0 && p.plotType == 8 && rows > 0) {
        // Categories are gathered in the order in which the plotted taxa first show them. That
        // order fixes the sequence of the bar's segments and of the legend boxes, and each row's
        // totals are indexed by it.
        for (const Counts::Sweep& sweep : c.sweeps)
            for (Taxon* t : sweep.taxa)
                if (std::find(c.categories.begin(), c.categories.end(), t->category()) == c.categories.end())
                    c.categories.push_back(t->category());
        for (Counts::Sweep& sweep : c.sweeps)
            for (std::size_t i = 0; i < rows; ++i) {
                const Sample::Smpdtl& detail = *c.analyses[i].detail;
                std::vector<float>& totals = sweep.rows[i].categoryTotals;
                totals.assign(c.categories.size(), 0.0f);
                for (Taxon* t : sweep.taxa) {
                    // The search finds its category because the list was gathered from these same
                    // sweeps, so n is a valid index into totals.
                    const std::size_t n = std::size_t(
                        std::find(c.categories.begin(), c.categories.end(), t->category()) - c.categories.begin());
                    for (const auto& o : detail.occurrences) {
                        if (o.spec_id != t->id())
                            continue;
                        bool plus = false;
                        // A record without a value still counts if it has any split count or an
                        // abundance text; one with neither is passed over. For diversity (plotAs
                        // 2) this test is skipped and each record of the taxon adds 1.
                        if (occurrenceValue(detail, o, true, plus) <= 0.0f && p.plotAs != 2)
                            if (o.medium + o.coarse + o.fine == 0 && o.abund.empty())
                                continue;
                        float add;
                        if (p.plotAs == 2)
                            add = 1.0f;
                        else
                            add = p.deriveCounts ? float(o.getTotalCount(detail.abnsch_id))
                                                 : float(o.getSplitCount(detail.coarse, detail.medium, detail.fine));
                        // Scales the count to the standard weight: 30 specimens in a sample weight
                        // of 15 become 20 for a standard weight of 10. A weight below the
                        // tolerance leaves the count as it is, which also avoids dividing by zero.
                        if (p.plotAs != 2 && p.normaliseWeight && detail.weight >= tiny)
                            add = add * p.standardWeight / detail.weight;
                        // The fraction is dropped after each addition, not once at the end: adding
                        // 2.6 twice gives 2 and then 4, not 5. Summing first and truncating later
                        // would change the plotted shares.
                        totals[n] = std::trunc(totals[n] + add);
                    }
                }
            }
    }
    if (p.plotType == 7) {
        c.ranges = rangeEnds(false, std::string());
        int index = 0;
        // Gives each sample the index of its first accepted analysis and their number: samples
        // with 2, 0 and 3 accepted analyses get first = 0, 2 and 2. drawRangeBar uses these as
        // indices into positions, so this walk must meet the analyses in the order of
        // acceptedAnalyses.
        for (Sample* each : well->samples.samples()) {
            ShownAnalyses& a = c.shown[each];
            a.first = index;
            for (auto& dt : each->details)
                if (sampleAccepted(*each, dt->disc, dt->analyst))
                    ++a.count;
            index += a.count;
        }
    }
    return counted;
}

// Fills one sweep's rows. Index 0 is a sweep without a group set; index 1 and up is the group's
// place in the set, counted from 1. The last step finds the first row whose symbols need a scheme
// that has no levels.
void TaxonPanel::countRows(Counts& c, Counts::Sweep& sweep, int index,
                           const std::vector<std::vector<Taxon*>>& members, int plotType) const
{
    const taxaProperties& p = properties_;
    // For calculations 3 and 4 the percentages are taken of sampleTotal; otherwise they are taken
    // of the taxa this sweep or set plots.
    const bool ofSample = p.calculation == 3 || p.calculation == 4;
    const std::size_t rows = std::min(c.analyses.size(), positions.size());
    const std::unordered_map<int, int> listed = listedCounts(sweep.taxa);
    std::vector<std::unordered_map<int, int>> groups;
    for (const std::vector<Taxon*>& m : members)
        groups.push_back(listedCounts(m));
    sweep.rows.resize(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const Sample::Smpdtl& detail = *c.analyses[i].detail;
        Counts::Row& row = sweep.rows[i];
        if (p.plotAs == 0) {
            bool plus = false;
            // With individual taxa the row keeps just the common divisor of its cells; the cells'
            // own values are in c.cells.
            row.share = ofSample ? sampleTotal(detail) : totalOf(detail, listed, plus);
        } else if (index > 0) {
            // The stacked total of the groups from this one on, a share of all of them.
            for (std::size_t g = std::size_t(index) - 1; g < groups.size(); ++g) {
                // Groups with 10, 20 and 30 specimens give the values 60, 50 and 30 in sweeps 1 to
                // 3, each against a total of 60. Drawn over one another in that order, the bars
                // leave 10, 20 and 30 visible. The plus found here is dropped, so a stacked row is
                // not shown for a plus alone.
                bool plus = false;
                row.value += totalOf(detail, groups[g], plus);
            }
            if (ofSample) {
                row.total = sampleTotal(detail);
            } else {
                for (const std::unordered_map<int, int>& g : groups) {
                    bool plus = false;
                    row.total += totalOf(detail, g, plus);
                }
            }
        } else if (plotType == 10) {
            row.total = coilingTotals(detail, sweep.taxa, row.value);
        } else {
            row.value = totalOf(detail, listed, row.plus);
            // Under calculation 2 the total is the value itself, so a row with specimens reads as
            // 100 per cent of the panel. Calculation 1 ignores the total in cellScale.
            row.total = ofSample ? sampleTotal(detail) : row.value;
        }
    }
    // A scheme without levels turns the sweep to presence/absence from the
    // first row that shows a symbol with it.
    sweep.presenceFrom = rows;
    // Leaving presenceFrom equal to the number of rows means that the sweep keeps its plot type
    // throughout.
    if (!symbolCells(plotType, p.plotAs))
        return;
    for (std::size_t i = 0; i < rows; ++i) {
        const Sample::Smpdtl& detail = *c.analyses[i].detail;
        if (schemeHasLevels(detail.abnsch_id))
            continue;
        bool shows = false;
        if (p.plotAs == 0) {
            // A cell counts as shown by the same test that drawSweep uses: a positive value or an
            // abundance text. Taxa beyond the list of widths have no column and are not looked at.
            for (std::size_t t = 0; t < sweep.taxa.size() && t < widths.size() && !shows; ++t) {
                auto found = c.cells[i].find(sweep.taxa[t]->id());
                shows = found != c.cells[i].end() && (found->second.value > 0.0f || !found->second.abundance.empty());
            }
        } else {
            shows = sweep.rows[i].value != 0.0f || sweep.rows[i].plus;
        }
        if (shows) {
            sweep.presenceFrom = i;
            return;
        }
    }
}

// Paints from the back to the front: sampling headers, grid, column headers, the blanked age gaps,
// the data rows, then the header's key lines. Measuring and counting come first, so what the
// visible area leaves out does not change what the rest shows.
void TaxonPanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    const taxaProperties& p = properties_;
    // Declared before the reference that may lead into it, and kept to the end of the function
    // because the pass holds a pointer to the same counts.
    std::unique_ptr<Counts> own;
    const Counts& counts = countsToDraw(own);

    ScopedLock lock(display);
    Pass pass;
    pass.d = display;
    pass.counts = &counts;
    zRect area;
    pass.painted = shownArea(display, visible, area);
    pass.top = y;
    pass.bottom = y + height;
    pass.plotType = p.plotType;
    pass.dataOrigin = depthOriginY(y, headerHeight);
    if (well) {
        pass.topMetres = well->scaleDepth(depthMode, feetToMetres(topDepth, units), 'M', std::string(), 1);
    }
    pass.taxa = plotted;
    // The sampling column setting: 1 puts it on the left, 2 on the right, 3 on both sides; other
    // values draw none.
    const bool left = p.samplingColumn == 1 || p.samplingColumn == 3;
    const bool right = p.samplingColumn == 2 || p.samplingColumn == 3;
    if (left)
        drawSamplingHeader(pass, x);
    if (right)
        drawSamplingHeader(pass, x + width - samplingWidth);
    pass.x = x + (left ? samplingWidth : 0.0f);
    if (p.showGrid && well)
        drawGrid(pass, pass.dataOrigin, pass.x);
    if (p.plotAs == 0) {
        if (taxaWidth > tiny)
            drawTaxonHeader(pass);
    } else {
        drawTotalsHeader(pass);
    }
    display->setTextColor(black);
    // In age mode the well's age gaps are blanked beneath the rows: a row that
    // the spreading moved into a gap's band keeps its bars.
    PageIntervals gaps;
    const float blankLeft = x + (left ? samplingWidth : 0.0f);
    if (depthMode == 3 && well)
        gaps = ColumnFrame(*well, panelColumnArea(*this, blankLeft, x + width - blankLeft)).hiatuses();
    // The title and frame are drawn once either way: before the blanking when there are age gaps,
    // so that the gaps cover the frame's lines and the rows then come on top, and otherwise at the
    // end, over the data.
    if (!gaps.empty()) {
        drawTitleAndFrame(pass);
        blankIntervals(display, blankLeft, x + width, gaps, pass.dataOrigin);
    }
    {
        // pass.brush and pass.pen point at these two scoped objects and are valid only inside this
        // block. drawHeaderKeys runs after it and brings its own.
        ScopedBrush brush(display, p.colour);
        ScopedPen pen(display, p.colour, 0.1f);
        pass.brush = brush.get();
        pass.pen = pen.get();
        // Marks of the first and last rows reach into the margins round the
        // data area, never into the header or below the panel.
        ScopedClip clip(display, x, y + headerHeight, x + width, y + height);
        drawDataPass(pass);
    }
    drawHeaderKeys(pass);
    if (gaps.empty())
        drawTitleAndFrame(pass);
    // Said once: a repaint does not say it again.
    if (!pass.warning.empty() && !schemeWarningGiven) {
        setPendingMessage(pass.warning);
        schemeWarningGiven = true;
    }
}

// Draws a dashed line across the taxon columns at each major depth step. The steps are computed in
// mapped depths, so topC and baseC must go through the same depth mode before they are compared
// with the ticks.
void TaxonPanel::drawGrid(Pass& pass, float dataOrigin, float gx)
{
    const float topC = well->scaleDepth(depthMode, topDepth, units, std::string(), 1);
    const float baseC = well->scaleDepth(depthMode, baseDepth, units, std::string(), 1);
    float first = 0, major = 0, minor = 0;
    int decimals = 0;
    if (!computeDepthTicks(topC, scale, units, first, major, minor, decimals) || !(major > 0.0f))
        return;
    if (!pass.showsColumn(gx, gx + taxaWidth))
        return;
    // From the first tick that can show: a long panel costs what its visible part costs.
    const float pageStep = depthSpanToChartMm(major, scale, units);
    // Steps closer together than this would merge on the page, and a step of 0 would make the
    // division below fail.
    if (!(pageStep > 0.01f))
        return;
    int k = 0;
    // Jumps near the first visible tick. With the painted top at 1000, the origin at 40 and 5 per
    // step, (100 - 1 - 40) / 5 is 11.8, so the loop starts at tick 10, one early to allow for the
    // offset of the first tick.
    if (pass.painted)
        k = std::max(0, int((float(pass.painted->top) / 10.0f - 1.0f - dataOrigin) / pageStep) - 1);
    ScopedPen pen(pass.d, black, 0.1f);
    for (int drawn = 0; drawn < 100000; ++k, ++drawn) {
        // Each tick is computed from its number instead of by adding the step again and again, so
        // rounding errors do not grow down a long panel and a late start gives the same depths.
        const float v = first + major * float(k);
        if (!(v < baseC))
            break;
        const float gy = dataOrigin + depthSpanToChartMm(v - topC, scale, units);
        // Depths grow with k, so once a tick lies below the painted area the later ones do too.
        // The limit in the loop's head ends it should the depths ever fail to reach the base.
        if (pass.painted && toLogical(gy - penReach) > pass.painted->bottom)
            break;
        // Across the whole panel, so that its dashes stand where the whole chart's do.
        if (inkReaches(pass.painted, gx, gy - penReach, gx + taxaWidth, gy + penReach))
            drawLine(pass.d, gx, gy, gx + taxaWidth, gy, DASH_SHORT);
    }
}

// ---------------------------------------------------------------- headers

std::vector<std::string> TaxonPanel::headerNotes(int plotType)
{
    // Builds the note texts from the settings and the plot type handed in. The first entry tells
    // what the widths mean; the filter, the highlighting, the status filter and the analysts
    // follow when they are set.
    const taxaProperties& p = properties_;
    std::vector<std::string> notes;
    // A column width of 20 and a full scale of 100 give " (20mm=100%)", or " (20mm=100 counts)"
    // for absolute abundance. The tail is added by the calculation, and the whole is used only by
    // the types whose width is to scale.
    std::string calc, scalePart = format(" (%.0fmm=", columnWidth) + std::to_string(p.fullScale);
    switch (p.calculation) {
    case 1:
        calc = "Absolute abundance ";
        scalePart += " counts)";
        break;
    case 2:
        calc = "% within panel ";
        scalePart += "%)";
        break;
    case 3:
        calc = "% within discipline " + (p.minusCategory.empty() ? "" : "-" + p.minusCategory);
        scalePart += "%)";
        break;
    default:
        calc = "% of " + (calcGroupSet ? calcGroupSet->setName : std::string());
        scalePart += "%)";
        break;
    }
    switch (plotType) {
    case 1:
        calc = "Semi-quantitative, (" + usedSymbolsText() + ")";
        break;
    case 3:
    case 5:
    case 9:
    case 11:
    case 12:
        calc += scalePart;
        break;
    case 4:
        calc += scalePart;
        if (p.sawtoothEnhanced)
            calc += " (outline x" + std::to_string(p.enhancementFactor) + ")";
        break;
    case 6:
        calc = "Presence/Absence";
        break;
    case 7:
        calc = "Stratigraphic Range";
        break;
    case 8:
        calc = "XXXXXXXXXXXXXXXXXXX";
        break;
    case 10:
        // The empty text is still pushed below, so the list holds at least one entry.
        calc.clear();
        break;
    default:
        break;
    }
    notes.push_back(calc);
    if (p.filterGroupId != 0)
        if (Txgroup* g = knownGroup(p.filterGroupId))
            notes.push_back(g->name() + " filtered");
    if (p.highlightGroupId != 0)
        if (Txgroup* g = knownGroup(p.highlightGroupId))
            notes.push_back(g->name() + " highlighted");
    if (const std::string note = statusFilterNote(); !note.empty())
        notes.push_back(note);
    if (const std::string line = sourceAnalystText(); !line.empty())
        notes.push_back(line);
    return notes;
}

// Measures the notes from the title strip downwards and leaves their boxes in pass.notes, which
// drawTaxonName reads to stop names short of them. It must therefore run before any name is laid
// out, with the 2.0 font pushed. The returned texts match those boxes one for one.
std::vector<std::string> TaxonPanel::writeNotes(Pass& pass)
{
    zDisplay* d = pass.d;
    std::vector<std::string> written;
    pass.notes.clear();
    float ny = y + 4.0f + 0.5f;
    for (const std::string& note : headerNotes(pass.plotType)) {
        const float room = taxaWidth - 0.5f;
        written.push_back(fitted(d, note, room));
        // The room the note takes whether the key lists it or not, so that
        // the names below it are laid out alike before the key is known.
        const float h = textHeight(d, written.back());
        pass.notes.push_back({pass.x + 0.5f, ny, pass.x + 0.5f + std::min(textWidth(d, note), room), ny + h});
        ny += 0.3f + h;
    }
    return written;
}

// Divides the header between the bands and the name rows. A header of 80 with category band (11),
// key band (8) and two rows gives (80 - 11 - 8 - 4) / 2 = 28.5 per row, the 4 being the title
// strip. The alphabetic key takes a band and also a row of its own, the topmost.
int TaxonPanel::layOutHeaderRows(Pass& pass) const
{
    const taxaProperties& p = properties_;
    pass.categoryBand = p.showCategory ? 11.0f : 0.0f;
    pass.keyBand = p.alphabeticKey ? 8.0f : 0.0f;
    int rows = p.nameAsRecorded + p.preferredName + p.preferredName2 + p.alphabeticKey;
    // At least one row, both to avoid a division by zero and to leave a place for codes when no
    // name is shown.
    if (rows == 0)
        rows = 1;
    pass.rowHeight = (headerHeight - pass.categoryBand - pass.keyBand - 4.0f) / float(rows);
    if (p.alphabeticKey)
        pass.keyRowLine = y + 4.0f + pass.rowHeight - 8.0f;
    return rows;
}

// Stacks a column's names upwards from the bands, one row each, and returns the foot of the next
// free row. When no name row is switched on, that is where the caller writes the codes.
float TaxonPanel::drawTaxonNames(Pass& pass, Taxon* taxon, float nx, bool show)
{
    // Names are laid out (and their key numbers taken) for every column,
    // drawn only where they show.
    const taxaProperties& p = properties_;
    float lower = y + headerHeight - pass.categoryBand - pass.keyBand;
    if (p.nameAsRecorded) {
        drawTaxonName(pass, taxon, lower, pass.rowHeight, nx, show);
        lower -= pass.rowHeight;
    }
    if (p.preferredName) {
        Taxon* preferred = taxon->preferredTaxon();
        // Without a preferred taxon the row depends on what stands below it: if the recorded name
        // already has a row, null is passed and a dash is written; if not, the recorded taxon
        // fills the place so that the column is not left nameless.
        drawTaxonName(pass, preferred ? preferred : p.nameAsRecorded ? nullptr : taxon, lower, pass.rowHeight, nx,
                      show);
        lower -= pass.rowHeight;
    }
    if (p.preferredName2 && taxon->secondPreferredTaxon()) {
        drawTaxonName(pass, taxon->secondPreferredTaxon(), lower, pass.rowHeight, nx, show);
        lower -= pass.rowHeight;
    }
    return lower;
}

// The key prints the preferred name only when the columns show that name and not the recorded one,
// so that a reader finds the same name in both places.
Taxon* TaxonPanel::alphabeticKeyName(Taxon* taxon) const
{
    const taxaProperties& p = properties_;
    return p.preferredName && !p.nameAsRecorded && taxon->preferredTaxon() ? taxon->preferredTaxon() : taxon;
}

// Names that compare as equal keep their column order, which makes the key come out the same in
// registerKeys and in draw. Key numbers depend on that order.
void TaxonPanel::sortAlphabetically(std::vector<Taxon*>& taxa)
{
    std::stable_sort(taxa.begin(), taxa.end(), [](Taxon* a, Taxon* b) { return compareTaxa(*a, *b, 1) < 0; });
}

void TaxonPanel::drawTaxonHeader(Pass& pass)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const float headerBottom = y + headerHeight;
    // Notes.
    {
        // The note font lives in this block alone; the names below are measured in the turned name
        // font, and a font left pushed here would upset their lengths.
        ScopedFont font(d, face(), 2.0f, 400);
        const std::vector<std::string> notes = writeNotes(pass);
        for (std::size_t n = 0; n < notes.size(); ++n)
            drawText(d, pass.notes[n].left, pass.notes[n].top, notes[n].c_str());
    }
    // Bands and rows.
    const int rows = layOutHeaderRows(pass);
    {
        ScopedPen pen(d, black, 0.1f);
        const float x2 = pass.x + taxaWidth;
        if (p.showCategory)
            drawLine(d, pass.x, headerBottom - 11.0f, x2, headerBottom - 11.0f, DASH_SOLID);
        if (p.alphabeticKey) {
            const float ky = headerBottom - pass.categoryBand - 8.0f;
            drawLine(d, pass.x, ky, x2, ky, DASH_SOLID);
            drawLine(d, pass.x, pass.keyRowLine, x2, pass.keyRowLine, DASH_SOLID);
        }
        for (int k = 1; k < rows; ++k)
            drawLine(d, pass.x, y + 4.0f + float(k) * pass.rowHeight, x2, y + 4.0f + float(k) * pass.rowHeight,
                     DASH_SOLID);
    }
    // The columns.
    Txgroup* highlight = knownGroup(p.highlightGroupId);
    std::vector<Taxon*> keyList;
    std::vector<int> keyIndex;
    float cx = pass.x;
    int drawnColumns = 0;
    ScopedFont nameFont(d, face(), p.nameFontSize, 400, 90);
    std::unique_ptr<vxFont> italic(createFont(face(), 0.0f, p.nameFontSize, 400, 1, 90));
    // The pass only borrows the italic font. It is destroyed when this function returns, so
    // drawTaxonName must not be called later with the same pass.
    pass.italicFont = italic.get();
    // A strip of names shows where the texts centred on it reach the area.
    const float nameReach = std::max(unitWidth, textHeight(d, "X")) * 0.5f + penReach;
    auto stripShows = [&](float left) {
        const float middle = left + unitWidth * 0.5f;
        return inkReaches(pass.painted, middle - nameReach, y, middle + nameReach, headerBottom);
    };
    for (std::size_t i = 0; i < plotted.size() && i < widths.size(); ++i) {
        const float w = widths[i];
        if (w <= tiny)
            continue;
        Taxon* taxon = plotted[i];
        // Counts the columns that have a width. The separators of the unscaled types go by this
        // number, so hidden taxa do not disturb the rhythm of one line every five columns.
        ++drawnColumns;
        const bool inView = pass.showsColumn(cx, cx + w);
        if (pass.plotType != 11 && inView)
            drawScaleTicks(pass, cx, headerBottom, w);
        // The name strip is found separately from the column's left edge, and the visibility test
        // uses the strip: a wide column can show while its names do not.
        const float c = nameStripLeft(pass, cx, w);
        const bool show = stripShows(c);
        std::optional<ScopedTextColour> colour;
        // With a highlight group each name gets its colour, red for members and black for the
        // rest. The reset before the separators restores the earlier text colour.
        if (highlight)
            colour.emplace(d, highlight->contains(taxon->id(), 1) ? red : black);
        auto centred = [&](const std::string& text, float startY) {
            if (show)
                drawText(d, c + unitWidth * 0.5f - textHeight(d, text) * 0.5f, startY, text.c_str());
        };
        if (p.showCategory)
            centred(taxon->category().empty() ? "XXXX" : taxon->category(), headerBottom - 0.3f);
        // Every column has its place in the key, whichever columns show.
        if (p.alphabeticKey) {
            keyList.push_back(taxon);
            // The number is the taxon's place in the plotted list, so a column without width
            // leaves a gap: if the second of three is hidden, the others are 1 and 3. The
            // alphabetic key below finds its numbers in the same way.
            centred(std::to_string(i + 1), headerBottom - 0.3f - pass.categoryBand);
        }
        const float lower = drawTaxonNames(pass, taxon, c, show);
        if (!p.nameAsRecorded && !p.preferredName) {
            if (p.showCode) {
                char code[32];
                // The pattern fills the code with leading zeros to eight digits: 1234 is written
                // as 00001234.
                std::snprintf(code, sizeof code, "%.8d", taxon->sipmCode(codeSet));
                centred(code, lower - 0.5f);
            }
            // With the species code also shown, this text moves up by half a row so that the two
            // share the one free row.
            if (p.alphanumericCode)
                centred(taxon->codePart(0), lower - 0.5f - (p.showCode ? pass.rowHeight * 0.5f : 0.0f));
        }
        colour.reset();
        // Separator.
        {
            const int type = pass.plotType;
            ScopedPen pen(d, black, 0.1f);
            // Scaled types get a line at the left edge of each column, the zero of its bars. Type
            // 11 gets it in the middle, the axis of its centred bars, and the remaining types get
            // a dashed line every fifth column as a guide for the eye.
            if (type == 3 || type == 4 || type == 5 || type == 9 || type == 12)
                pass.verticalLine(cx, headerBottom, y + height, p.showGrid ? DASH_SOLID : DASH_SHORT);
            else if (type == 11)
                pass.verticalLine(cx + w * 0.5f, headerBottom, y + height, DASH_SOLID);
            else if (drawnColumns % 5 == 0)
                pass.verticalLine(cx, headerBottom, y + height, DASH_SHORT);
        }
        // Range bars are drawn here, before the data pass, so the sample symbols come to lie on
        // top of them.
        if (pass.plotType == 7 && inView)
            drawRangeBar(pass, *taxon, cx, w);
        cx += w;
    }
    // The alphabetic key.
    if (p.alphabeticKey && !keyList.empty()) {
        sortAlphabetically(keyList);
        float kx = pass.x;
        for (Taxon* taxon : keyList) {
            // Looks up the taxon's first column, so one plotted twice would be given the same
            // number in both entries. The numbers are the ones written under the columns above.
            auto found = std::find(plotted.begin(), plotted.end(), taxon);
            if (found == plotted.end())
                break;
            const std::size_t i = std::size_t(found - plotted.begin());
            if (widths[i] <= tiny)
                continue;
            const std::string number = std::to_string(i + 1);
            const bool show = stripShows(kx);
            if (show)
                drawText(d, kx + unitWidth * 0.5f - textHeight(d, number) * 0.5f, pass.keyRowLine + 8.0f - 0.3f,
                         number.c_str());
            drawTaxonName(pass, alphabeticKeyName(taxon), pass.keyRowLine, pass.rowHeight - 8.0f, kx, show);
            kx += unitWidth;
        }
    }
}

float TaxonPanel::nameStripLeft(const Pass& pass, float cx, float w) const
{
    // A spindle's names stand over its middle.
    return pass.plotType == 11 && w > unitWidth ? cx + w * 0.5f - unitWidth * 0.5f : cx;
}

// Writes one name upwards from ny, with author and codes behind it as far as they fit, and returns
// the length used. With `show` false it still measures and offers long names to the key, so
// numbering does not depend on the visible area. A null taxon gives a dash.
float TaxonPanel::drawTaxonName(Pass& pass, Taxon* taxon, float ny, float available, float nx, bool show)
{
    // The caller has pushed the name font and made its italic.
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    // A name stops short of the notes written over its strip.
    const float half = std::max(unitWidth, textHeight(d, "X")) * 0.5f;
    // Notes stand above the name strips. Each note that overlaps this strip sideways limits the
    // name to the distance between its foot and the note's lower edge.
    for (const PageBox& note : pass.notes)
        if (note.left < nx + unitWidth * 0.5f + half && note.right > nx + unitWidth * 0.5f - half)
            available = std::min(available, ny - note.bottom);
    ny -= 0.5f;
    float cursor = ny;
    using Piece = std::pair<std::string, bool>;   // a text, and whether it is italic
    // Runs a measurement or a drawing step with the italic font pushed for just that step. The
    // font is lent, so popping it does not delete it, and it is reused for the next name.
    auto inFont = [&](bool italic, auto measure) {
        std::optional<zPushed<vxFont>> italicFont;
        if (italic && pass.italicFont)
            italicFont.emplace(d, pass.italicFont, zLent);
        return measure();
    };
    auto piece = [&](const std::string& text, bool italic) {
        float tw = 0, th = 0;
        inFont(italic, [&] {
            getTextExtent(d, text.c_str(), tw, th);
            if (show)
                drawText(d, nx + unitWidth * 0.5f - th * 0.5f, cursor, text.c_str());
            return 0;
        });
        // The text is turned, so moving on along the line means going up the page, towards smaller
        // y.
        cursor -= tw;
    };
    if (!taxon) {
        piece(" - ", false);
        return ny - cursor;
    }
    // With italics wanted, displayName marks changes of style by backslashes. Each one toggles the
    // style, and the plain copy without them is what the key and the length test use.
    const std::string marked = taxon->displayName(0, p.italicNames, 0, 0);
    std::string plain;
    for (char ch : marked)
        if (ch != '\\')
            plain += ch;
    std::vector<Piece> pieces;
    if (!p.italicNames) {
        pieces.emplace_back(plain, false);
    } else {
        bool italic = false;
        std::size_t start = 0;
        while (start <= marked.size()) {
            const std::size_t cut = marked.find('\\', start);
            const std::string part = marked.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            if (!part.empty())
                pieces.emplace_back(part, italic);
            if (cut == std::string::npos)
                break;
            italic = !italic;
            start = cut + 1;
        }
    }
    const float room = available - 2.5f;
    // Measured in the upright font even when parts are italic. The fallback below measures each
    // piece in its own style, so it may find that all of them fit after all; nothing is cut then
    // and `shortened` stays false.
    const float nameExtent = textWidth(d, plain);
    bool keyed = false, shortened = false;
    if (nameExtent > room) {
        const int number = chartKeyList.addKey(plain, true, true);
        if (chartKeyList.lists(number)) {
            pieces = {Piece(chartKeyList.mark(number), false)};
            keyed = true;
        } else {
            // As much of the name as the row holds, each piece in its own
            // style; the mark ends the piece where the room runs out.
            std::vector<Piece> kept;
            float used = 0.0f;
            for (const auto& [text, italic] : pieces) {
                const float w = inFont(italic, [&] { return textWidth(d, text); });
                const float mark = inFont(italic, [&] { return textWidth(d, shortenedMark); });
                // A piece is kept whole only if the shortening mark would still fit behind it.
                // With room for 30, a mark of 2 and pieces of 12, 15 and 5, the first two pass (14
                // and 29), and the third is cut to the 3 that are left.
                if (!(used + w + mark > room)) {
                    kept.emplace_back(text, italic);
                    used += w;
                    continue;
                }
                kept.emplace_back(inFont(italic, [&] { return markedHead(d, text, room - used); }), italic);
                shortened = true;
                break;
            }
            pieces = std::move(kept);
        }
    }
    for (const auto& [text, italic] : pieces)
        piece(text, italic);
    std::string suffix;
    // A name that already contains " sensu" gets no author behind it.
    if (p.showAuthor && plain.find(" sensu") == std::string::npos)
        suffix = taxon->authorYearText(1);
    if (p.showCode) {
        char code[32];
        std::snprintf(code, sizeof code, "%.8d", taxon->sipmCode(codeSet < 0 ? 1 : codeSet));
        suffix += std::string(" - ") + code;
    }
    if (p.alphanumericCode)
        suffix += (suffix.empty() ? "" : " - ") + taxon->codePart(0);
    // A shortened name's mark says that more follows.
    if (suffix.empty() || shortened)
        return ny - cursor;
    // Behind a key mark the suffix starts after the mark's real length; behind a full name the
    // upright extent is taken, the same measure that decided whether the name fits.
    const float used = keyed ? ny - cursor : nameExtent;
    // A suffix that is too long goes to the key by itself, apart from the name. If it can be
    // neither listed nor shortened to more than the bare mark, it is left out.
    if (textWidth(d, suffix) + used > room) {
        const int number = chartKeyList.addKey(suffix, true, true);
        if (chartKeyList.lists(number))
            suffix = chartKeyList.mark(number);
        else if ((suffix = shortenedText(d, suffix, room - used)) == shortenedMark)
            return ny - cursor;
    }
    piece(suffix, false);
    return ny - cursor;
}

// Marks the scale at the top and the bottom of a column, with a longer tick at every fifth step
// and the longest at every tenth.
void TaxonPanel::drawScaleTicks(Pass& pass, float tx, float ty, float w)
{
    if (unitType(pass.plotType))
        return;
    // A full scale or column width of 0 or less has no ticks.
    if (properties_.fullScale <= 0 || properties_.columnWidth <= 0)
        return;
    float step = float(properties_.columnWidth) / float(properties_.fullScale);
    // A width of 20 for a full scale of 100 starts at 0.2 per unit and becomes 2, so each tick
    // stands for 10 units. The tests above are needed here: a step of 0 would stay below 1 for
    // ever.
    while (step < 1.0f)
        step *= 10.0f;
    ScopedPen pen(pass.d, black, 0.1f);
    const float bottom = y + height;
    for (int k = 1;; ++k) {
        const float at = tx + step * float(k);
        if (!(at < tx + w))
            break;
        const float length = k % 10 == 0 ? 1.0f : k % 5 == 0 ? 0.75f : 0.5f;
        drawLine(pass.d, at, ty, at, ty + length, DASH_SOLID);
        drawLine(pass.d, at, bottom, at, bottom - length, DASH_SOLID);
    }
}

// Diversity comes first, then the plot type, then the calculation, and the panel's title ends each
// caption. For a percentage without category "X" the text begins "% (-X) count: ".
std::string TaxonPanel::totalsCaption(int plotType) const
{
    const taxaProperties& p = properties_;
    std::string caption;
    if (p.plotAs == 2)
        caption = plotType == 8 ? "Category Diversity: " : "Diversity: ";
    else if (plotType == 8)
        caption = "Category %: ";
    else if (plotType == 10)
        caption = "Coiling : ";
    else if (p.calculation == 1)
        caption = "Total count: ";
    else if (p.calculation == 4)
        caption = "% of " + (calcGroupSet ? calcGroupSet->setName : std::string()) + ": ";
    else
        caption = "%" + (p.minusCategory.empty() ? std::string() : " (-" + p.minusCategory + ")") + " count: ";
    return caption + title;
}

float TaxonPanel::upwardRoom(float start) const
{
    // Short of the title strip.
    return headerHeight - start - 4.0f - 0.3f;
}

float TaxonPanel::sourceLineLift(zDisplay* d, const std::string& note)
{
    return note.empty() ? 0.0f : textWidth(d, note) - 2.0f;
}

bool TaxonPanel::sourceLineFits(zDisplay* d, float lift, const std::string& line) const
{
    // drawTotalsHeader and registerKeys both decide by this test whether the analyst line goes to
    // the key; changing it in one place only would let the key and the header disagree.
    return !(lift + textWidth(d, line) > headerHeight);
}

void TaxonPanel::drawTotalsHeader(Pass& pass)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const float headerBottom = y + headerHeight;
    const float tx = pass.x;
    // Under grouping 'S' the caption is left out, except for type 8. There it moves to a quarter
    // of the column's width, which leaves the right-hand side to the category legend.
    if (pass.plotType == 8 || p.grouping != 'S') {
        ScopedFont font(d, face(), p.nameFontSize, 400, 90);
        const std::string caption = fitted(d, totalsCaption(pass.plotType), upwardRoom(0.0f));
        const float th = textHeight(d, caption);
        drawText(d, tx + columnWidth * (pass.plotType == 8 ? 0.25f : 0.5f) - th * 0.5f, headerBottom, caption.c_str());
    }
    if (pass.plotType != 8) {
        ScopedFont font(d, face(), 2.0f, 400);
        // Coiling has a scale with two ends, S at the left and D at the right. For the other types
        // the right edge is labelled with the full scale.
        if (pass.plotType == 10) {
            const float th = textHeight(d, "100% S");
            drawText(d, tx, headerBottom - th, "100% S");
            drawText(d, tx + columnWidth - textWidth(d, "100% D"), headerBottom - th, "100% D");
        } else {
            const std::string full = std::to_string(p.fullScale);
            drawText(d, tx + columnWidth - textWidth(d, full), headerBottom - textHeight(d, full), full.c_str());
        }
    }
    {
        ScopedFont font(d, face(), 2.0f, 400, 90);
        const std::string note = statusFilterNote();
        if (!note.empty())
            drawText(d, tx + 0.5f, headerBottom - textHeight(d, note), note.c_str());
        std::string line = sourceAnalystText();
        if (!line.empty()) {
            const float lift = sourceLineLift(d, note);
            if (!sourceLineFits(d, lift, line))
                line = keyReference(d, line, headerHeight - lift);
            drawText(d, tx + 0.5f, headerBottom - textHeight(d, line) - lift, line.c_str());
        }
    }
    drawScaleTicks(pass, tx, headerBottom, columnWidth);
}

float TaxonPanel::keyLineStart() const
{
    const taxaProperties& p = properties_;
    const bool left = p.samplingColumn == 1 || p.samplingColumn == 3;
    // The bars start further in when the analysts are named in the header, because that line runs
    // up the left edge of the column.
    return x + (p.analystInHeader ? 3.5f : 1.0f) + (left ? samplingWidth : 0.0f);
}

float TaxonPanel::keyLineX() const
{
    return keyLineStart() + columnWidth * 0.25f;
}

float TaxonPanel::columnsRight() const
{
    const bool right = properties_.samplingColumn == 2 || properties_.samplingColumn == 3;
    return x + width - (right ? samplingWidth : 0.0f);
}

float TaxonPanel::headerTextsRight() const
{
    // Clear of the line at the column's edge.
    return columnsRight() - 0.3f;
}

std::string TaxonPanel::keyLineName(zDisplay* d, Txgroup& keyGroup) const
{
    // The 1.5 is the distance at which drawKeyLine writes the name behind its bar; both must
    // change together. The full name is tried first, then the abbreviation, and the key or a
    // shortened name comes last.
    const float room = headerTextsRight() - (keyLineX() + 1.5f);
    const std::string& name = keyGroup.name();
    if (!(textWidth(d, name) > room))
        return name;
    const std::string abbreviation = keyGroup.abbreviation();
    if (!abbreviation.empty() && !(textWidth(d, abbreviation) > room))
        return abbreviation;
    return keyReference(d, name, room);
}

// Counts the lines that fit between the header's foot and the title strip. For a header of 40,
// first and step 5 and 1 above each line, the condition holds for 0 to 6, giving 7 slots. The step
// must be positive, or the loop would not end.
int TaxonPanel::headerSlots(float first, float step, float above) const
{
    // Below the title strip.
    const float highest = y + 4.0f;
    int slots = 0;
    while (y + headerHeight - first - step * float(slots) - above >= highest - tiny)
        ++slots;
    return slots;
}

// Splits the names between the slots. Ten names for 7 slots show 6, and the last slot reads "4
// more: " followed by the others. Without any slot nothing is shown and no rest is named.
TaxonPanel::HeaderKeys TaxonPanel::headerKeys(const std::vector<std::string>& names, int slots)
{
    HeaderKeys keys;
    if (names.size() <= std::size_t(slots) || slots == 0) {
        keys.shown = std::min(names.size(), std::size_t(slots));
        return keys;
    }
    // The last slot names the rest.
    keys.shown = std::size_t(slots) - 1;
    keys.more = std::to_string(names.size() - keys.shown) + " more:";
    for (std::size_t i = keys.shown; i < names.size(); ++i)
        keys.more += (i == keys.shown ? " " : ", ") + names[i];
    return keys;
}

// Texts that fit pass unchanged. A longer one may be added to the chart key, so a call made merely
// to measure can still take a key number.
std::string TaxonPanel::fitted(zDisplay* d, const std::string& text, float room)
{
    return textWidth(d, text) > room ? keyReference(d, text, room) : text;
}

// Lays out the key lines of the group set; drawHeaderKeys prints the result and registerKeys calls
// it for its key entries alone. The 3.0 font must already be pushed, since both the slots and the
// names are measured with it.
TaxonPanel::HeaderKeys TaxonPanel::keyLines(zDisplay* d) const
{
    // A key line's name stands centred on its bar.
    std::vector<std::string> names;
    for (Txgroup* set : groupingSet->groups())
        names.push_back(set->name());
    HeaderKeys keys = headerKeys(names, headerSlots(5.0f, 5.0f, std::max(1.0f, textHeight(d, "X") * 0.5f)));
    for (std::size_t g = 0; g < keys.shown; ++g)
        keys.texts.push_back(keyLineName(d, *groupingSet->groups()[g]));
    keys.x = keyLineStart();
    if (!keys.more.empty())
        keys.more = fitted(d, keys.more, headerTextsRight() - keys.x);
    return keys;
}

TaxonPanel::HeaderKeys TaxonPanel::categoryLegend(zDisplay* d, const std::vector<std::string>& categories) const
{
    const taxaProperties& p = properties_;
    const bool left = p.samplingColumn == 1 || p.samplingColumn == 3;
    const float columnLeft = x + (left ? samplingWidth : 0.0f);
    const float right = headerTextsRight();
    HeaderKeys keys = headerKeys(categories, headerSlots(6.0f, 4.5f, 0.0f));
    float widest = 0.0f;
    for (std::size_t n = 0; n < keys.shown; ++n)
        widest = std::max(widest, textWidth(d, categories[n]));
    // Codes are written whole: a legend whose codes would pass the column's
    // edge moves left, short of the caption, and its codes nearer their boxes.
    keys.x = columnLeft + columnWidth * 0.5f;
    float codeX = keys.x + 6.0f;
    if (codeX + widest > right) {
        float caption = 0.0f;
        {
            ScopedFont nameFont(d, face(), p.nameFontSize, 400, 90);
            caption = columnLeft + columnWidth * 0.25f + textHeight(d, "X") * 0.5f + 0.3f;
        }
        // With the column from 0 to a right limit of 19.7, a width of 20, codes 8 wide and the
        // caption ending at 6.8, the boxes move from 10 to 6.8 and the codes from 16 to 11.7. The
        // codes stay at least 3.5 behind the box edge, which clears the box of 3.
        keys.x = std::min(keys.x, std::max(right - 6.0f - widest, caption));
        codeX = std::max(keys.x + 3.5f, std::min(keys.x + 6.0f, right - widest));
    }
    keys.textX = codeX;
    for (std::size_t n = 0; n < keys.shown; ++n)
        keys.texts.push_back(fitted(d, categories[n], right - codeX));
    if (!keys.more.empty())
        keys.more = fitted(d, keys.more, right - keys.x);
    return keys;
}

void TaxonPanel::drawKeyLine(Pass& pass, float ky, const std::string& name)
{
    // The sample drawn before the name imitates the plot type: a line with dots at its ends for 9,
    // a single dot for 10, a short bar for the others. Brush and pen are those the caller has in
    // force.
    zDisplay* d = pass.d;
    const float x1 = keyLineStart();
    const float x2 = keyLineX();
    if (pass.plotType == 9) {
        drawLine(d, x1, ky, x2, ky, DASH_SOLID);
        drawEllipse(d, x1 - 0.3f, ky - 0.3f, x1 + 0.3f, ky + 0.3f);
        drawEllipse(d, x2 - 0.3f, ky - 0.3f, x2 + 0.3f, ky + 0.3f);
    } else if (pass.plotType == 10) {
        drawEllipse(d, x1 - 0.5f, ky - 0.5f, x1 + 0.5f, ky + 0.5f);
    } else {
        drawRectangle(d, x1 + 3.0f, ky - 1.0f, x2 - 3.0f, ky + 1.0f);
    }
    if (!name.empty())
        drawText(d, x2 + 1.5f, ky - textHeight(d, name) * 0.5f, name.c_str());
}

// ---------------------------------------------------------------- the data pass

bool TaxonPanel::sweepsBySet(int plotType) const
{
    // Asked with the stored plot type when counting and with the pass's type when drawing. The two
    // agree even after a change to type 6, because only types 9 and 10 are refused and neither of
    // them changes.
    const taxaProperties& p = properties_;
    return p.grouping == 'S' && groupingSet && p.plotAs != 0 && plotType != 9 && plotType != 10;
}

std::vector<Taxon*> TaxonPanel::setMembers(Txgroup* set) const
{
    const taxaProperties& p = properties_;
    std::vector<Taxon*> members;
    // A taxon joins by its own id or, when preferred names are shown, by that of its preferred
    // taxon. The inner search keeps a taxon plotted twice from entering the list twice.
    for (Taxon* t : plotted)
        if (set->contains(t->id(), 1) ||
            (p.preferredName && t->preferredTaxon() && set->contains(t->preferredTaxon()->id(), 1)))
            if (std::find(members.begin(), members.end(), t) == members.end())
                members.push_back(t);
    return members;
}

void TaxonPanel::drawDataPass(Pass& pass)
{
    if (!well)
        return;
    const Counts& counts = *pass.counts;
    ScopedFont dataFont(pass.d, face(), 2.0f, 400);
    // A group set sweeps once per group; its totals are stacked so that the
    // first group's bar is the sum of all. Only totals are stacked: columns
    // of individual taxa belong to the panel's one plotted list.
    if (!sweepsBySet(pass.plotType)) {
        if (!counts.sweeps.empty())
            drawSweep(pass, 0, counts.sweeps.front());
    } else {
        // The groups are read in the same order as in countSamples, so sweep g belongs to group g.
        // The colour comes from the group's id, as in the header's key lines.
        const std::vector<Txgroup*> groups = groupingSet->groups();
        for (std::size_t g = 0; g < groups.size() && g < counts.sweeps.size(); ++g) {
            Txgroup* set = groups[g];
            pass.taxa = counts.sweeps[g].taxa;
            const zColor colour = getCategoryColour(std::to_string(set->id()));
            ScopedBrush brush(pass.d, colour);
            ScopedPen pen(pass.d, colour, 0.4f);
            // The group's brush and pen end with this turn of the loop, so the pass gets the
            // panel's own back before they are destroyed.
            zBrush* panelBrush = pass.brush;
            zPen* panelPen = pass.pen;
            pass.brush = brush.get();
            pass.pen = pen.get();
            drawSweep(pass, 1, counts.sweeps[g]);
            pass.brush = panelBrush;
            pass.pen = panelPen;
        }
        pass.taxa = plotted;
    }
}

void TaxonPanel::drawHeaderKeys(Pass& pass)
{
    if (!well)
        return;
    zDisplay* d = pass.d;
    // They stand in the header, above the data area's clip, within the panel.
    ScopedClip clip(d, x, y, x + width, y + headerHeight);
    if (sweepsBySet(pass.plotType)) {
        ScopedFont font(d, face(), 3.0f, 400);
        const HeaderKeys lines = keyLines(d);
        const std::vector<Txgroup*> groups = groupingSet->groups();
        // The lines run upwards from the header's foot, the first group lowest, with the distances
        // that keyLines used to count its slots.
        float ky = y + headerHeight - 5.0f;
        for (std::size_t g = 0; g < lines.shown; ++g) {
            const zColor colour = getCategoryColour(std::to_string(groups[g]->id()));
            ScopedBrush brush(d, colour);
            ScopedPen pen(d, colour, 0.4f);
            drawKeyLine(pass, ky, lines.texts[g]);
            ky -= 5.0f;
        }
        if (!lines.more.empty())
            drawText(d, lines.x, ky - textHeight(d, lines.more) * 0.5f, lines.more.c_str());
    }
    if (properties_.plotAs != 0 && pass.plotType == 8)
        drawCategoryLegend(pass);
}

// A sweep of a group set (1) draws its group's stacked totals.
void TaxonPanel::drawSweep(Pass& pass, int sweep, const Counts::Sweep& counted)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const Counts& counts = *pass.counts;
    const std::vector<Analysis>& analyses = counts.analyses;
    const bool left = p.samplingColumn == 1 || p.samplingColumn == 3;
    const bool right = p.samplingColumn == 2 || p.samplingColumn == 3;
    // The width drawn in the row above, one per taxon or a single one for totals. The joined types
    // start their line or fill from it, and it begins at 0 because nothing stands above the first
    // row.
    std::vector<float> running(p.plotAs == 0 ? pass.taxa.size() : 1, 0.0f);
    const std::size_t rows = std::min(counted.rows.size(), positions.size());
    const std::size_t presenceFrom = std::min(counted.presenceFrom, rows);

    // Saw-teeth, spindles and coiling join each row to the one above it: a
    // row drawn after one this paint passed over takes that row's widths.
    const bool joined = pass.plotType == 4 || pass.plotType == 9 || pass.plotType == 10;
    // Works out the widths a skipped row would have left behind, without drawing it. The rules
    // must stay those of drawAbundance, or a partial repaint would show a line that starts
    // elsewhere than in a full one.
    auto takeWidths = [&](std::size_t index) {
        const Counts::Row& row = counted.rows[index];
        if (p.plotAs == 0) {
            const std::unordered_map<int, TaxonCell>& cells = counts.cells[index];
            for (std::size_t i = 0; i < pass.taxa.size() && i < widths.size(); ++i) {
                auto found = cells.find(pass.taxa[i]->id());
                const bool shows =
                    found != cells.end() && (found->second.value > 0.0f || !found->second.abundance.empty());
                running[i] = shows ? joinedWidth(pass.plotType, found->second.value, row.share, int(index)) : 0.0f;
            }
        } else {
            const bool shows = row.value != 0.0f || row.plus || (pass.plotType == 10 && row.total > tiny);
            running[0] = shows ? joinedWidth(pass.plotType, row.value, row.total, int(index)) : 0.0f;
        }
    };
    // A row's ink: its marks, texts and bars about its place, its sample's
    // tick at the true depth and the leader to it, the line or fill from the
    // row above, a sample's range.
    const bool marked = (left || right) && sweep <= 1 && pass.sampleIndexFirst;
    auto rowReaches = [&](std::size_t index) {
        const float sy = pass.dataOrigin + positions[index];
        float top = sy, bottom = sy;
        auto take = [&](float at) {
            top = std::min(top, at);
            bottom = std::max(bottom, at);
        };
        if (marked && index < truePositions.size())
            take(pass.dataOrigin + truePositions[index]);
        if (joined && index > 0)
            take(pass.dataOrigin + positions[index - 1]);
        if (pass.plotType == 12) {
            // The range is taken both above and below the place, so the test holds whichever end
            // of the sample the place stands for.
            const Sample& sample = *analyses[index].sample;
            const float h = depthSpanToChartMm(float(sample.getBaseDepth(units) - sample.getTopDepth(units)), scale, units);
            take(sy - h);
            take(sy + h);
        }
        return inkReaches(pass.painted, x, top - rowReach, x + width, bottom + rowReach);
    };

    bool aboveDrawn = false;
    for (std::size_t index = 0; index < rows; ++index) {
        Sample& sample = *analyses[index].sample;
        const Sample::Smpdtl& detail = *analyses[index].detail;
        // Tested before the row may be skipped, so the change to presence/absence happens at the
        // same row, with the same warning, even if that row is outside the painted area.
        if (index == presenceFrom)
            showPresence(pass, sample, detail.analyst);
        if (!rowReaches(index)) {
            aboveDrawn = false;
            continue;
        }
        if (joined && index > 0 && !aboveDrawn)
            takeWidths(index - 1);
        aboveDrawn = true;
        float cx = x;
        if (sweep <= 1 && pass.sampleIndexFirst) {
            if (left)
                drawSampleMark(pass, x, sample, detail.analyst, int(index));
            if (right)
                drawSampleMark(pass, x + width - samplingWidth, sample, detail.analyst, int(index));
        }
        if (left)
            cx += samplingWidth;
        ScopedTextColour text(d, d->textColor());
        std::optional<ScopedBrush> analystBrush;
        zBrush* brush = pass.brush;
        // Three cases: one panel colour for everything, the analyst's colour, or, when all
        // analysts are plotted together, the colours already in force. Black in the stored
        // analysis counts as not set and is replaced by the user's colour.
        if (!p.useColours) {
            d->setTextColor(p.colour);
        } else if (!p.allAnalysts) {
            zColor colour(detail.red, detail.green, detail.blue);
            if (colour == black)
                colour = userColourFor(splitAnalystKey(detail.analyst).abbreviation, p.colour);
            analystBrush.emplace(d, colour);
            brush = analystBrush->get();
            d->setTextColor(colour);
        }
        const Counts::Row& row = counted.rows[index];
        if (p.plotAs == 0) {
            const float total = row.share;
            const std::unordered_map<int, TaxonCell>& cells = counts.cells[index];
            for (std::size_t i = 0; i < pass.taxa.size() && i < widths.size(); ++i) {
                const float w = widths[i];
                if (!pass.showsColumn(cx, cx + w)) {
                    // The place must move on even for a column that is not painted. Its running
                    // width can stay as it is, because the column is out of view for every row of
                    // this paint.
                    cx += w;
                    continue;
                }
                auto found = cells.find(pass.taxa[i]->id());
                const TaxonCell cell = found == cells.end() ? TaxonCell{} : found->second;
                zBrush* cellBrush = brush;
                zPen* cellPen = pass.pen;
                // These hold the group's brush and pen until the cell has been drawn. The pointers
                // taken from them would dangle if they were declared inside the test.
                std::optional<ScopedBrush> groupBrush;
                std::optional<zPushed<zPen>> groupPen;
                if (colourGroupSet)
                    if (Txgroup* g = colourGroupSet->groupOfSpecies(pass.taxa[i]->id(), p.preferredName)) {
                        const zColor colour(g->red(), g->green(), g->blue());
                        groupBrush.emplace(d, colour);
                        cellBrush = groupBrush->get();
                        groupPen.emplace(d, createPen(colour, 0, 0.1f, 0));
                        cellPen = groupPen->get();
                    }
                // Types 4 and 9 also draw an empty cell when the row above had a width, because
                // the fill or line still has to come back to the zero line. The next empty row
                // then finds 0 and draws nothing.
                if (cell.value > 0.0f || !cell.abundance.empty() ||
                    ((pass.plotType == 4 || pass.plotType == 9) && running[i] > tiny))
                    running[i] = drawAbundance(pass, cx, sample, int(index), cellBrush, cellPen, cell.value,
                                               running[i], total, cell.abundance, cell.marks, w, detail.abnsch_id,
                                               detail.analyst);
                else
                    running[i] = 0.0f;
                cx += w;
            }
        } else if (pass.plotType == 8) {
            drawCategoryBar(pass, cx, pass.dataOrigin + positions[index], row);
        } else {
            const float value = row.value, total = row.total;
            const bool plus = row.plus;
            // The same rule for totals, with one addition: a coiling row with a total is drawn
            // although its value is 0, since that is a real position at the left end. A value
            // below 0.01 with a plus is marked as present.
            if (value != 0.0f || plus || (pass.plotType == 10 && total > tiny) ||
                ((pass.plotType == 4 || pass.plotType == 9) && running[0] > tiny))
                running[0] = drawAbundance(pass, cx, sample, int(index), brush, pass.pen, value, running[0], total,
                                           std::string(), value < 0.01f && plus ? markPresent : 0, columnWidth,
                                           detail.abnsch_id, detail.analyst);
            else
                running[0] = 0.0f;
        }
    }
    if (sweep <= 1)
        pass.sampleIndexFirst = false;
}

// Spreads the row's totals over the full column width: 5, 10 and 5 in a column of 40 become
// segments of 10, 20 and 10. The bar shows shares, not counts, and rows without any total draw
// nothing.
void TaxonPanel::drawCategoryBar(Pass& pass, float bx, float by, const Counts::Row& row)
{
    const std::vector<std::string>& categories = pass.counts->categories;
    float sum = 0.0f;
    for (float t : row.categoryTotals)
        sum += t;
    if (sum <= 0.0f)
        return;
    float at = bx;
    for (std::size_t c = 0; c < categories.size() && c < row.categoryTotals.size(); ++c) {
        if (row.categoryTotals[c] <= 0.0f)
            continue;
        const float w = row.categoryTotals[c] * columnWidth / sum;
        ScopedBrush brush(pass.d, getCategoryColour(categories[c]));
        drawRectangle(pass.d, at, by - 0.75f, at + w, by + 0.75f);
        at += w;
    }
}

void TaxonPanel::drawCategoryLegend(Pass& pass)
{
    const float bottom = y + headerHeight;
    const std::vector<std::string>& categories = pass.counts->categories;
    ScopedFont font(pass.d, face(), 3.0f, 400);
    const HeaderKeys legend = categoryLegend(pass.d, categories);
    for (std::size_t n = 0; n < legend.shown; ++n) {
        // Box n has its top at 6 + 4.5n above the header's foot and is 3 high. categoryLegend
        // counts its slots with the same 6 and 4.5.
        const float top = bottom - 3.0f - 4.5f * float(n) - 3.0f;
        ScopedBrush brush(pass.d, getCategoryColour(categories[n]));
        drawRectangle(pass.d, legend.x, top, legend.x + 3.0f, top + 3.0f);
        drawText(pass.d, legend.textX, top, legend.texts[n].c_str());
    }
    if (!legend.more.empty())
        drawText(pass.d, legend.x, bottom - 6.0f - 4.5f * float(legend.shown), legend.more.c_str());
}

// ---------------------------------------------------------------- cell graphics

void TaxonPanel::cellScale(float value, float total, float& m, float& v, float& width) const
{
    const taxaProperties& p = properties_;
    m = v = 0.0f;
    // m is the exact value or percentage and v its whole part, raised to 1 when there is anything
    // at all. One specimen of 400 gives m = 0.25 and v = 1; on a full scale of 50 and a column of
    // 20 its width of 0.1 is raised to 0.3 so that it can be seen.
    if (p.calculation >= 2) {
        if (value > 0.0f && total > 0.0f) {
            m = value * 100.0f / total;
            v = std::trunc(m);
            if (m > tiny && v < tiny)
                v = 1.0f;
        }
    } else {
        m = v = value;
    }
    const float fullScale = float(p.fullScale);
    // With no usable full scale any value fills the column, which avoids a division by zero.
    width = fullScale > 0.0f ? m * columnWidth / fullScale : (m > tiny ? columnWidth : 0.0f);
    if (width > 0.0f && width < 0.3f)
        width = 0.3f;
}

float TaxonPanel::coilingWidth(int type, float width, float total, int index) const
{
    if (type != 10)
        return width;
    // A row that has a total but no share at the right end is moved in by 1, so its dot does not
    // sit on the column's edge and is not taken for an empty row. A full share is moved in from
    // the other edge in the same way, 20 becoming 19, except in the first row.
    if (total != 0.0f && width < tiny)
        width = 1.0f;
    if (index > 0 && width > tiny && std::fabs(columnWidth - width) < tiny)
        width -= 1.0f;
    return width;
}

// The width that drawAbundance would return for a value in a joined type, found without drawing.
// takeWidths uses it for rows that this paint skips.
float TaxonPanel::joinedWidth(int type, float value, float total, int index) const
{
    float m = 0.0f, v = 0.0f, width = 0.0f;
    cellScale(value, total, m, v, width);
    return coilingWidth(type, width, total, index);
}

void TaxonPanel::showPresence(Pass& pass, const Sample& sample, const std::string& analyst)
{
    // Changes the pass alone, so the panel's stored plot type stays as set. The rest of the pass
    // is then drawn with fixed boxes, and the first sample that caused the change is the one named
    // in the warning.
    pass.plotType = 6;
    if (pass.warning.empty())
        pass.warning = std::string("The abundance scheme has not been set (or has no entries). ") +
                       "\nAssign abundance scheme for well: " + (well ? well->name() : std::string()) +
                       ", sample=" + sample.formatDepthRange(well ? well->type : 'W', 'M', 0, 0, 0, 0) +
                       ", analyst=" + analyst + "\nPlot type for panel set to Presence/Absence.";
}

// Draws one cell or total at its row's place and returns its width, which drawSweep hands back as
// `running` for the row below. Clipping does not always shorten the returned width: curves need
// the true one to find where they cross the column's edge.
float TaxonPanel::drawAbundance(Pass& pass, float ax, const Sample& sample, int index, zBrush* brush, zPen* pen,
                                float value, float running, float total, const std::string& abundance, int marks,
                                float w, int scheme, const std::string& analyst)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const int type = pass.plotType;
    const float t = type == 5 ? 0.5f : p.showAbundanceValues ? 2.2f : 1.5f;
    float m = 0.0f, v = 0.0f, width = 0.0f;
    cellScale(value, total, m, v, width);
    std::string text;
    if (m > tiny && m < 1.0f) {
        // Shares below 1 lose the leading zero and one trailing zero: 0.25 is written as ".25" and
        // 0.5 as ".5".
        text = format("%-.2f", m).substr(1);
        if (text.size() == 3 && text[2] == '0')
            text.resize(2);
    } else if (m > tiny) {
        text = format("%.0f", m);
    } else if (v > 0.0f) {
        text = format("%.0f", v);
    } else if (!abundance.empty() && abundance[0] != '+') {
        // A recorded abundance text stands in where there is no number. One that begins with a
        // plus is left to the presence mark.
        text = abundance;
    }
    const float C = columnWidth;
    const float fullScale = float(p.fullScale);
    const float sy = pass.dataOrigin + positions[std::size_t(index)];
    float range = 0.0f;
    if (type == 12)
        range = float(sample.getBaseDepth(units) - sample.getTopDepth(units));
    // A sample whose top and base are the same depth has no range to fill and falls back to the
    // ordinary bar.
    const bool ranged = type == 12 && range > tiny;
    zPushedPen cellPen(d, pen, zLent);
    float marksAt = 0.0f, outside = 0.0f;

    if (isHistogram(type)) {
        bool clipped = false;
        // The whole part decides, not the exact value: 100.4 per cent on a full scale of 100 is
        // not clipped and gets no arrow, while 101 is.
        if (v > fullScale || (fullScale <= 0.0f && m > tiny)) {
            v = fullScale;
            clipped = true;
            width = C;
        }
        // A cell can be shown for its abundance text alone, with a width of 0; this gives it a
        // visible sliver.
        if (width < 0.3f)
            width = 0.3f;
        std::optional<ScopedBrush> sampleBrush;
        zBrush* fill = brush;
        if (p.useSampleColours) {
            sampleBrush.emplace(d, sampleColour(sample, true));
            fill = sampleBrush->get();
        }
        float left = ax, right = ax + width, end = ax + width;
        const float cx = ax + w * 0.5f + 0.1f;
        if (type == 11) {
            left = cx - width * 0.5f;
            right = end = cx + width * 0.5f;
            fillRectangle(d, left, sy - t * 0.5f, right, sy + t * 0.5f, fill);
        } else if (ranged) {
            // The place stands for the sample's top or base, so the bar grows downwards or upwards
            // from it. It is cut at the data area's ends because a sample may reach beyond the
            // panel's depth range.
            float h = depthSpanToChartMm(range, scale, units);
            if (!sampleTops)
                fillRectangle(d, ax, std::max(sy - h, pass.dataOrigin), ax + width, sy, fill);
            else
                fillRectangle(d, ax, sy, ax + width, std::min(sy + h, pass.dataOrigin + dataLength()), fill);
        } else {
            fillRectangle(d, ax, sy - t * 0.5f, ax + width, sy + t * 0.5f, fill);
        }
        if (clipped) {
            // For a bar over a range the arrow is moved to the side on which the bar lies, instead
            // of being centred on its edge.
            const float o = ranged ? (sampleTops ? t : -t) : 0.0f;
            ScopedPen arrow(d, black, 0.2f);
            drawLine(d, end - 1.0f, sy - t + o, end - 1.0f, sy + t + o, DASH_SOLID);
            drawLine(d, end - 1.0f, sy - t + o, end, sy + o, DASH_SOLID);
            drawLine(d, end - 1.0f, sy + t + o, end, sy + o, DASH_SOLID);
        }
        if (p.showAbundanceValues)
            outside = drawValueText(pass, type == 11 ? ax + w * 0.5f - width * 0.5f : ax,
                                    (type == 11 ? ax + w * 0.5f + width * 0.5f : right) - (clipped ? 1.0f : 0.0f), sy,
                                    text, 0, w, ranged);
        // Marks follow the bar's end and, by way of `outside`, any number that was written behind
        // it.
        marksAt = type == 11 ? ax + w * 0.5f + width * 0.5f : ax + std::min(width, C);
    } else if (type == 2) {
        float tw = 0, th = 0;
        getTextExtent(d, text.c_str(), tw, th);
        drawText(d, ax + unitWidth * 0.5f - tw * 0.5f, sy - th * 0.5f, text.c_str());
        width = tw * 0.5f + unitWidth * 0.5f;
        marksAt = ax + std::min(width, C);
    } else if (type == 4) {
        // The first row has no row above it to join, so it gets a line along its own width instead
        // of a fill.
        if (index == 0) {
            drawLine(d, ax, sy, ax + std::min(width, C), sy, DASH_SOLID);
        } else {
            const float py = pass.dataOrigin + positions[std::size_t(index) - 1];
            drawSawtooth(pass, ax, sy, py, running, width, w, brush, pen);
        }
        if (p.showAbundanceValues && (value != 0.0f || !abundance.empty()))
            outside = drawValueText(pass, ax, ax + std::min(width, C), sy, text, 1, w, false);
        marksAt = ax + std::min(width, C);
    } else if (type == 9 || type == 10) {
        const float dot = type == 9 ? 0.6f : 1.0f;
        if (type == 10 && total != 0.0f && width < tiny)
            width = 1.0f;
        auto drawDot = [&](float px) {
            zPushedBrush dotBrush(d, brush, zLent);
            drawEllipse(d, px - dot * 0.5f, sy - dot * 0.5f, px + dot * 0.5f, sy + dot * 0.5f);
        };
        const bool first = index == 0;
        if (type == 9 && first) {
            drawLine(d, ax, sy, ax + std::min(width, C), sy, DASH_SOLID);
            if (width <= C)
                drawDot(ax + width);
        } else if (type == 10 && (first || width <= tiny)) {
            // Coiling starts afresh here: the first row, or one without a width, draws no
            // connecting line.
            if (width > tiny && width <= C)
                drawDot(ax + width);
        } else {
            width = coilingWidth(type, width, total, index);
            const float py = pass.dataOrigin + positions[std::size_t(index) - 1];
            float x1 = ax + running, y1 = py, x2 = ax + width, y2 = sy;
            if (running > C && width > C) {
                // Both beyond the edge: along the edge between the two rows,
                // as the filled saw-tooth flattens there.
                x1 = x2 = ax + C;
            } else if (running > C) {
                x1 = ax + C;
                // Finds where the line crosses the column's edge. From a width of 30 at y 100 to
                // 10 at y 110 in a column of 20, the crossing lies at 110 - 10 * 10 / 20 = 105.
                // When the two widths are nearly equal the division is avoided and the row's own y
                // is taken.
                y1 = running - width > tiny ? sy - (C - width) * (sy - py) / (running - width) : sy;
            } else if (width > C) {
                x2 = ax + C;
                y2 = width - running > tiny ? py + (C - running) * (sy - py) / (width - running) : py;
            }
            // A coiling row is not joined to one above it that had no width, so a gap in the data
            // stays a gap in the curve.
            if (type == 9 || running > tiny)
                drawLine(d, x1, y1, x2, y2, DASH_SOLID);
            // A value beyond the column's edge has no dot; the line leaving at the edge is the
            // sign for it.
            if (width <= C)
                drawDot(ax + width);
            if (p.showAbundanceValues && (type == 9 ? value != 0.0f : value > 0.0f))
                outside = drawValueText(pass, ax, ax + std::min(width, C), sy, text, 1, w, false);
        }
        marksAt = ax + std::min(width, C);
    } else {
        // `marks` goes in by reference: drawSymbol takes the presence mark out once it has written
        // a plus itself, so the test below does not write a second one.
        width = drawSymbol(pass, ax, sy, sample, brush, value, m, abundance, marks, scheme, analyst);
        marksAt = ax + std::min(width, C);
    }
    if ((p.showFlags && marks != 0) || (marks & markPresent))
        drawOccurrenceMarks(pass, marksAt + outside, sy, marks, ranged);
    return width;
}

void TaxonPanel::drawSawtooth(Pass& pass, float ax, float sy, float py, float r, float width, float w, zBrush* brush,
                              zPen* pen)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const float C = columnWidth;
    // The greatest distance over which two rows are joined, from the chart settings, or 30 when
    // the setting is not positive.
    const float gap = CH_TXSTCO > 0.0f ? CH_TXSTCO : 30.0f;
    auto polygon = [&](float fromWidth, float fromY, float toWidth, float toY) {
        // Five corners in every case, running from the zero line out, down the slope and back. A
        // slope that passes the column's edge is bent there: from 10 at y 100 to 30 at y 110 with
        // the edge at 20, the bend is at y 105. Without clipping, the third and fourth corner
        // coincide.
        float xs[5], ys[5];
        xs[0] = ax;
        ys[0] = fromY;
        xs[1] = ax + std::min(fromWidth, C);
        ys[1] = fromY;
        if (fromWidth > C && toWidth > C) {
            xs[2] = ax + C, ys[2] = fromY, xs[3] = ax + C, ys[3] = toY;
        } else if (fromWidth > C) {
            xs[2] = ax + C;
            ys[2] = fromWidth - toWidth > tiny ? toY - (toY - fromY) * (C - toWidth) / (fromWidth - toWidth) : toY;
            xs[3] = ax + toWidth, ys[3] = toY;
        } else if (toWidth > C) {
            xs[2] = ax + C;
            ys[2] = toWidth - fromWidth > tiny ? fromY + (toY - fromY) * (C - fromWidth) / (toWidth - fromWidth)
                                               : fromY;
            xs[3] = ax + C, ys[3] = toY;
        } else {
            xs[2] = xs[3] = ax + toWidth;
            ys[2] = ys[3] = toY;
        }
        xs[4] = ax;
        ys[4] = toY;
        drawPolygon(d, xs, ys, 5);
    };
    {
        zPushedBrush fill(d, brush, zLent);
        if (sy - py <= gap) {
            polygon(r, py, width, sy);
        } else {
            // Rows too far apart are not joined. With a gap of 30 and rows 50 apart, the upper
            // tooth closes 15 below its row, the lower opens 15 above its own, and 20 stay empty
            // between them.
            polygon(r, py, 0.0f, py + gap * 0.5f);
            polygon(0.0f, sy - gap * 0.5f, width, sy);
        }
    }
    if (!p.sawtoothEnhanced)
        return;
    const float E = float(p.enhancementFactor);
    // The enlarged outline is drawn only if at least one end stays below twice the column's width.
    // With a factor of 10 and a column of 20, that means a true width under 4; larger ones would
    // just trace the edge.
    if (!((E * r < 2.0f * w && r > tiny) || (E * width < 2.0f * w && width > tiny)))
        return;
    zPushedPen outline(d, pen, zLent);
    if (sy - py <= gap) {
        float x1 = ax + E * r, y1 = py, x2 = ax + E * width, y2 = sy;
        // The same clipping as for the fill, but applied to the enlarged widths and to the width w
        // of the column that was handed in.
        if (E * r > w && E * width > w) {
            x1 = x2 = ax + w;
        } else if (E * r > w) {
            x1 = ax + w;
            y1 = r - width > tiny ? sy - (w - E * width) * (sy - py) / ((r - width) * E) : sy;
        } else if (E * width > w) {
            x2 = ax + w;
            y2 = width - r > tiny ? py + (w - E * r) * (sy - py) / ((width - r) * E) : py;
        }
        drawLine(d, x1, y1, x2, y2, DASH_SOLID);
    } else {
        float x1 = ax + E * r, y1 = py;
        if (E * r > w) {
            x1 = ax + w;
            // The outline falls to zero over half the gap. With an enlarged width of 40, an edge
            // at 20 and a gap of 30, it leaves the edge 15 - 7.5 = 7.5 below the row.
            y1 = py + gap * 0.5f - gap * 0.5f * w / (E * r);
        }
        drawLine(d, x1, y1, ax, py + gap * 0.5f, DASH_SOLID);
        float x2 = ax + E * width, y2 = sy;
        if (E * width > w) {
            x2 = ax + w;
            y2 = sy - gap * 0.5f + gap * 0.5f * w / (E * width);
        }
        drawLine(d, ax, sy - gap * 0.5f, x2, y2, DASH_SOLID);
    }
}

// Chooses between a box, whose width tells the abundance level, and a text. `box` carries the
// choice: above the tolerance a rectangle is drawn, at 0 a text. A plus comes before both. The
// result reaches from the cell's left edge to the symbol's right edge, so marks can follow it.
float TaxonPanel::drawSymbol(Pass& pass, float ax, float sy, const Sample& sample, zBrush* brush, float value, float,
                             std::string text, int& marks, int scheme, const std::string& analyst)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const float u = unitWidth;
    float box = 0.0f;
    Abns* levels = nullptr;
    if (pass.plotType == 6 || pass.plotType == 7) {
        box = 1.8f;
    } else {
        levels = findAbundanceScheme(scheme != 0 ? scheme : 1);
        if (!levels || levels->getLevelCount() == 0) {
            // Shown as presence/absence for this pass; the stored plot type stays.
            box = 1.8f;
            showPresence(pass, sample, analyst);
        } else if (text == "+" || (pass.plotType == 1 && !p.useSymbols)) {
            box = 0.0f;
        } else {
            // A counted value finds its level by number, otherwise the recorded abbreviation does.
            // Level 3 of 4 gives a box 1.8 wide; the height is the same for every level.
            const int level = value > 0.0f ? levels->levelForCount(value) : levels->levelOfAbbreviation(text);
            box = float(level) / float(levels->getLevelCount()) * 2.4f;
        }
    }
    if (text == "+") {
        ScopedTextColour colour(d, black);
        float tw = 0, th = 0;
        getTextExtent(d, "+", tw, th);
        drawText(d, ax + u * 0.5f - tw * 0.5f, sy - th * 0.5f, "+");
        // The plus has just been drawn in the cell, so the mark is cleared to keep
        // drawOccurrenceMarks from adding it again.
        marks &= ~markPresent;
    } else if (box > tiny) {
        std::optional<ScopedBrush> sampleBrush;
        zBrush* fill = brush;
        if (p.useSampleColours) {
            sampleBrush.emplace(d, sampleColour(sample, true));
            fill = sampleBrush->get();
        }
        fillRectangle(d, ax + u * 0.5f - box * 0.5f, sy - 1.2f, ax + u * 0.5f + box * 0.5f, sy + 1.2f, fill);
    } else {
        if (value > 0.0f && text.empty() && levels) {
            const int count = int(value);
            // Runs from the highest level down and takes the first whose minimum is reached. With
            // minima of 1, 5 and 20, a count of 7 gets the abbreviation of the level starting at
            // 5. Levels abbreviated with a plus are passed over.
            for (int i = levels->getLevelCount() - 1; i >= 0; --i) {
                const std::string abbreviation = levels->getAbbreviation(i);
                if (levels->getMinimum(i) <= count && abbreviation.compare(0, 1, "+") != 0) {
                    text = abbreviation;
                    break;
                }
            }
        }
        float tw = 0, th = 0;
        getTextExtent(d, text.c_str(), tw, th);
        drawText(d, ax + u * 0.5f - tw * 0.5f, sy - th * 0.5f, text.c_str());
    }
    return u * 0.5f + box * 0.5f;
}

// Writes the plus and the flags beside a cell's graphic, each in its own colour. The plus does not
// depend on the flags setting, the other three do.
void TaxonPanel::drawOccurrenceMarks(Pass& pass, float mx, float my, int marks, bool range)
{
    zDisplay* d = pass.d;
    struct Mark {
        const char* text;
        zColor colour;
    };
    std::vector<Mark> shown;
    if (marks & markPresent)
        shown.push_back({"+", black});
    if (properties_.showFlags) {
        if (marks & markQuestionable)
            shown.push_back({"?", red});
        if (marks & markCaved)
            shown.push_back({"C", cavedColour});
        if (marks & markReworked)
            shown.push_back({"R", reworkedColour});
    }
    if (shown.empty())
        return;
    float wX = 0, hX = 0;
    getTextExtent(d, "X", wX, hX);
    // Marks of a saw-tooth stand above the row's line, like its value text, and those of a range
    // bar beside the half that the bar covers.
    if (pass.plotType == 4)
        my -= hX * 0.5f;
    if (range)
        my += sampleTops ? hX * 0.5f : -hX * 0.5f;
    std::vector<std::pair<float, float>> places;
    if (shown.size() == 1) {
        places = {{mx, my}};
    } else {
        // Two marks stand one above the other, a third goes to the right between them, and four
        // form a square. At most four can be collected, so each mark has a place.
        places = {{mx, my - hX / 3.0f}, {mx, my + hX / 3.0f}};
        if (shown.size() == 3)
            places.push_back({mx + wX, my});
        if (shown.size() == 4) {
            places.push_back({mx + wX, my - hX / 3.0f});
            places.push_back({mx + wX, my + hX / 3.0f});
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ScopedTextColour colour(d, shown[i].colour);
        drawText(d, places[i].first, places[i].second - textHeight(d, shown[i].text) * 0.5f, shown[i].text);
    }
}

// Writes the number inside the bar's right end if it fits there, else behind it. Returns the
// length that stands outside, which the caller adds before placing the marks; inside, that is 0.
float TaxonPanel::drawValueText(Pass& pass, float left, float right, float vy, const std::string& text,
                                int colourMode, float w, bool range)
{
    zDisplay* d = pass.d;
    if (text.empty())
        return 0.0f;
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    const bool inside = !(right - tw < left) && !properties_.numbersOutside;
    std::optional<ScopedFont> small;
    float start = right - tw, handed = 0.0f;
    if (!inside) {
        start = right;
        // A bar of 18 with a text of 4 would pass a column of 20, so the smaller font is pushed
        // and the text measured again. The font stays in force until the text is drawn.
        if ((right - left) + tw > w) {
            small.emplace(d, face(), 1.5f, 400);
            getTextExtent(d, text.c_str(), tw, th);
        }
        handed = tw;
    }
    const zColor panel = properties_.colour;
    // A colour low in both red and green counts as dark whatever its blue. Only a text inside such
    // a colour is drawn light: white on bars, cyan on the joined curves.
    const bool dark = panel.red() < 100 && panel.green() < 100;
    ScopedTextColour colour(d, inside && dark ? (colourMode == 0 ? white : cyan) : black);
    float top = vy - th * 0.5f;
    if (pass.plotType == 4)
        top = vy - th;
    else if (range)
        top = sampleTops ? vy : vy - th;
    drawText(d, start, top, text.c_str());
    return handed;
}

// ---------------------------------------------------------------- range bars

void TaxonPanel::drawRangeBar(Pass& pass, const Taxon& taxon, float bx, float w)
{
    // Draws a taxon's range from its highest to its lowest occurrence as a thin frame. The ends
    // come from the counts, and a taxon without both of them draws nothing.
    if (!well)
        return;
    auto found = pass.counts->ranges.find(taxon.id());
    if (found == pass.counts->ranges.end())
        return;
    Sample* highest = found->second.top.sample();
    Sample* lowest = found->second.base.sample();
    if (!highest || !lowest)
        return;
    // Where a range end lies below the data origin: at its sample's plotted
    // place when the sample is shown, else at its depth, or at the data
    // area's end with an arrow when it lies beyond the range.
    auto end = [&](Sample* s, bool last, int& arrow) {
        auto shown = pass.counts->shown.find(s);
        const ShownAnalyses a = shown == pass.counts->shown.end() ? ShownAnalyses{} : shown->second;
        // The upper end takes the sample's first analysis and the lower end its last, so a sample
        // spread over several rows is enclosed by the range.
        const int k = last ? a.first + a.count - 1 : a.first;
        if (a.count > 0 && sampleAccepted(*s, discipline, std::string()) && k >= 0 && k < int(positions.size()))
            return positions[std::size_t(k)];
        const float depth = sampleDepth(*s);
        // Half a depth unit of tolerance, so that an end lying just at the panel's limit is not
        // given an arrow. The sample's place in the rows has been tried before this.
        if (depth + 0.5f < topDepth) {
            arrow = -1;
            return 0.0f;
        }
        if (depth - 0.5f > baseDepth) {
            arrow = 1;
            return depthSpanToChartMm(baseDepth - topDepth, scale, units);
        }
        const float mapped = well->scaleDepth(depthMode, feetToMetres(depth, units), 'M', s->getType(), 1);
        return depthSpanToChartMm(mapped - pass.topMetres, scale, 'M');
    };
    int upArrow = 0, downArrow = 0;
    float upper = end(highest, false, upArrow);
    float lower = end(lowest, true, downArrow);
    // If the places come out in reverse order, the arrow flags change over together with the ends
    // they belong to.
    if (upper > lower) {
        std::swap(upper, lower);
        std::swap(upArrow, downArrow);
    }
    zDisplay* d = pass.d;
    // The frame starts and ends a little over 1 short of the places, to leave room for the sample
    // symbols there, which reach 1.2 to either side.
    if (lower - upper > tiny)
        ::drawFrame(d, bx + w * 0.5f - 0.3f, pass.dataOrigin + upper + 1.15f, bx + w * 0.5f + 0.3f,
                  pass.dataOrigin + lower - 1.2f, DASH_SOLID);
    ScopedPen pen(d, black, 0.2f);
    auto arrow = [&](float at, float direction) {
        const float ay = pass.dataOrigin + at;
        drawLine(d, bx + w * 0.33f, ay, bx + w * 0.66f, ay, DASH_SOLID);
        drawLine(d, bx + w * 0.33f, ay, bx + w * 0.5f, ay + direction * 1.5f, DASH_SOLID);
        drawLine(d, bx + w * 0.66f, ay, bx + w * 0.5f, ay + direction * 1.5f, DASH_SOLID);
    };
    if (upArrow == -1)
        arrow(upper, -1.0f);
    if (downArrow == 1)
        arrow(lower, 1.0f);
}

// ---------------------------------------------------------------- sampling columns

std::string TaxonPanel::samplingHeading() const
{
    std::string heading = chartLabel("Samples ");
    // The unit is named only with symbolic sample types; drawSampleMark passes the same setting to
    // the depth texts.
    if (properties_.symbolicSampleTypes)
        heading += units == 'F' ? "(feet)" : "(metres)";
    return heading;
}

void TaxonPanel::drawSamplingHeader(Pass& pass, float xs)
{
    zDisplay* d = pass.d;
    const float s = samplingWidth;
    // The sampling column begins below the title strip, so both its height and its header are 4
    // less than the panel's.
    drawPanelHeader(d, xs, y + 4.0f, s, height - 4.0f, headerHeight - 4.0f, samplingHeading());
    ScopedFont font(d, face(), 2.0f, 400, 90);
    for (const auto& [at, label] : samplingLabels())
        drawText(d, xs + at, y + headerHeight - 0.5f, fitted(d, label, upwardRoom(0.5f)).c_str());
}

std::vector<std::pair<float, std::string>> TaxonPanel::samplingLabels() const
{
    // Each label comes with its distance from the column's left edge. draw prints the list and
    // registerKeys measures the same one, so both offer the same texts to the key.
    const taxaProperties& p = properties_;
    std::vector<std::pair<float, std::string>> labels;
    if (!p.allAnalysts)
        labels.emplace_back(samplingWidth - 10.7f, chartLabel("Analyst"));
    if (!p.showTopBaseRange)
        labels.emplace_back(0.2f, std::string("Sample depth is ") + (sampleTops ? "TOP" : "BASE") + " of depth range");
    if (p.markBarren)
        labels.emplace_back(samplingWidth - 2.2f, chartLabel("Barren"));
    return labels;
}

void TaxonPanel::drawSampleMark(Pass& pass, float xs, const Sample& sample, const std::string& analyst, int index)
{
    const taxaProperties& p = properties_;
    zDisplay* d = pass.d;
    const float s = samplingWidth;
    // The width left for tick and depth after the barren box and the analyst's column: 40 becomes
    // 29.5 with both. All places in the eighths and sixteenths below are fractions of this rest.
    const float w = s - (p.markBarren ? 2.0f : 0.0f) - (p.allAnalysts ? 0.0f : 8.5f);
    const float trueY = pass.dataOrigin + truePositions[std::size_t(index)];
    const float P = pass.dataOrigin + positions[std::size_t(index)];
    const zColor colour = sampleColour(sample, false);
    ScopedPen pen(d, colour, 0.1f);
    // The short tick stands at the sample's true depth, and the slanting line leads from it to the
    // place where the row is drawn. For a row that was not moved the two make one straight line.
    drawLine(d, xs, trueY, xs + w / 16.0f, trueY, DASH_SOLID);
    drawLine(d, xs + w / 16.0f, trueY, xs + w / 8.0f, P, DASH_SOLID);
    const std::string& type = sample.getType();
    auto correctionTick = [&] { drawLine(d, xs + 1.2f * w / 8.0f, P - 0.5f, xs + 1.2f * w / 8.0f, P + 0.5f, DASH_SOLID); };
    if (p.symbolicSampleTypes) {
        if (type == "SC") {
            ScopedBrush fill(d, colour);
            const float gx[3] = {xs + w / 8.0f, xs + 2.5f * w / 8.0f, xs + 2.5f * w / 8.0f};
            const float gy[3] = {P, P - 0.5f, P + 0.5f};
            drawPolygon(d, gx, gy, 3);
        } else if (type == "CO") {
            drawLine(d, xs + w / 8.0f, P, xs + 1.8f * w / 8.0f, P, DASH_SOLID);
            ScopedBrush fill(d, colour);
            drawEllipse(d, xs + 1.8f * w / 8.0f, P - 0.75f, xs + 1.8f * w / 8.0f + 1.5f, P + 0.75f);
            // The tick shows that the depth has been corrected. Cores go by their own setting and
            // other samples by the second one, with logs left out.
            if (CH_CORECR && sample.shifted)
                correctionTick();
        } else {
            drawLine(d, xs + w / 8.0f, P, xs + 2.5f * w / 8.0f, P, DASH_SOLID);
            if (type != "LOG" && CH_OTHERCR && sample.shifted)
                correctionTick();
        }
    }
    const bool corrected = CH_CORECR || CH_OTHERCR;
    const std::string depthText = sample.formatDepthRange(well->type, units, p.symbolicSampleTypes,
                                                          p.showTopBaseRange, 0, corrected ? 1 : 0);
    float tw = 0, th = 0;
    getTextExtent(d, depthText.c_str(), tw, th);
    // With symbols the depth is written in any case. Without them it begins at 3/16 of the width
    // and is written only if it fits in the remaining 13/16.
    if (p.symbolicSampleTypes)
        drawText(d, xs + 3.0f * w / 8.0f, P - th * 0.5f, depthText.c_str());
    else if (tw < 13.0f * w / 16.0f)
        drawText(d, xs + 3.0f * w / 16.0f, P - th * 0.5f, depthText.c_str());
    // May find no analysis, so both uses below test it first.
    const Sample::Smpdtl* detail = sample.findDetail(discipline, analyst);
    if (!p.allAnalysts) {
        std::optional<ScopedTextColour> analystColour;
        if (p.useColours) {
            // Black stands for an analysis without a colour of its own, as in drawSweep, so the
            // mark and the row's data come out alike.
            zColor c = detail ? zColor(detail->red, detail->green, detail->blue) : black;
            if (c == black)
                c = userColourFor(splitAnalystKey(analyst).abbreviation, black);
            analystColour.emplace(d, c);
        }
        const std::string abbreviation = splitAnalystKey(analyst).abbreviation;
        drawText(d, xs + w + 0.3f, P - textHeight(d, abbreviation) * 0.5f, abbreviation.c_str());
    }
    if (p.markBarren && detail && detail->barren == 'Y') {
        ScopedBrush fill(d, blue);
        drawRectangle(d, xs + s - 2.0f, P - 1.0f, xs + s, P + 1.0f);
    }
}

// ---------------------------------------------------------------- frame

std::string TaxonPanel::shownTitle(zDisplay* d) const
{
    // Measures with the bold title font, since the title is printed in it. A title too long for
    // the panel is replaced by the category code, the group's abbreviation or the short discipline
    // name, in that order; if none applies it is returned whole.
    ScopedFont font(d, face(), 3.0f, 700);
    if (!(textWidth(d, title) > width))
        return title;
    if (properties_.grouping == 'C')
        return category;
    if (properties_.grouping == 'G' && group)
        return group->abbreviation().empty() ? title : group->abbreviation();
    // The short form is used only while the title is still the discipline's own name; a title
    // given by the user is kept. The index must lie within the four labels below.
    if (discipline != 0 && title == Discs::slot(disciplineIndex(discipline)).name) {
        static const char* const labels[] = {"Micro.", "Nanno.", "Paly.", "Macro."};
        return chartLabel(labels[disciplineIndex(discipline)]);
    }
    return title;
}

void TaxonPanel::drawTitleAndFrame(Pass& pass)
{
    // registerKeys passes the same title and hint texts to its counterpart, so a change to the
    // arguments here has to be made there as well.
    const std::string name = shownTitle(pass.d);
    drawPanelHeaderColumns(pass.d, x, y, width, height, headerHeight, 1, std::string(), name,
                           properties_.grouping == 'C' ? category : name, 0);
}

// Goes through the header's texts without drawing, so that long ones get their key numbers before
// the chart is painted. It must use the same fonts, rooms and conditions as the drawing: a text
// measured differently here could be printed as a number that the key does not hold, or the other
// way round.
void TaxonPanel::registerKeys(zDisplay* display)
{
    const taxaProperties& p = properties_;
    Pass pass;
    pass.d = display;
    pass.plotType = p.plotType;
    // In the order the draw meets them: sampling columns, header, key lines, title.
    if (p.samplingColumn >= 1 && p.samplingColumn <= 3) {
        // Once is enough even with a sampling column on both sides, because the two have the same
        // texts and the same room.
        registerPanelHeaderKeys(display, samplingWidth, headerHeight - 4.0f, samplingHeading());
        ScopedFont font(display, face(), 2.0f, 400, 90);
        for (const auto& label : samplingLabels())
            fitted(display, label.second, upwardRoom(0.5f));
    }
    if (p.plotAs == 0 && taxaWidth > tiny) {
        pass.x = x + (p.samplingColumn == 1 || p.samplingColumn == 3 ? samplingWidth : 0.0f);
        {
            ScopedFont font(display, face(), 2.0f, 400);
            // Fills pass.notes before any name is laid out. Without those boxes the names would
            // seem to have more room here than they find when drawn.
            writeNotes(pass);
        }
        layOutHeaderRows(pass);
        ScopedFont nameFont(display, face(), p.nameFontSize, 400, 90);
        std::unique_ptr<vxFont> italic(createFont(face(), 0.0f, p.nameFontSize, 400, 1, 90));
        pass.italicFont = italic.get();
        std::vector<Taxon*> keyList;
        float cx = pass.x;
        for (std::size_t i = 0; i < plotted.size() && i < widths.size(); ++i)
            if (widths[i] > tiny) {
                // The walk over the columns matches drawTaxonHeader, including the skipped columns
                // and the strip's place, on which the overlap with the notes depends.
                drawTaxonNames(pass, plotted[i], nameStripLeft(pass, cx, widths[i]), false);
                keyList.push_back(plotted[i]);
                cx += widths[i];
            }
        if (p.alphabeticKey) {
            sortAlphabetically(keyList);
            float kx = pass.x;
            for (Taxon* taxon : keyList) {
                // The names of the alphabetic key have less height than those of the columns, so a
                // name that fits its column may still need a key entry here.
                drawTaxonName(pass, alphabeticKeyName(taxon), pass.keyRowLine, pass.rowHeight - 8.0f, kx, false);
                kx += unitWidth;
            }
        }
    } else if (p.plotAs != 0) {
        if (pass.plotType == 8 || p.grouping != 'S') {
            ScopedFont font(display, face(), p.nameFontSize, 400, 90);
            fitted(display, totalsCaption(pass.plotType), upwardRoom(0.0f));
        }
        ScopedFont font(display, face(), 2.0f, 400, 90);
        const std::string line = sourceAnalystText();
        // The same test as in drawTotalsHeader, made with the same turned 2.0 font.
        if (!line.empty() && !sourceLineFits(display, sourceLineLift(display, statusFilterNote()), line))
            chartKeyList.addKey(line);
    }
    if (well && sweepsBySet(pass.plotType)) {
        ScopedFont font(display, face(), 3.0f, 400);
        keyLines(display);
    }
    if (well && p.plotAs != 0 && pass.plotType == 8) {
        // Holds freshly made counts while categoryLegend reads the categories, in case the stored
        // ones no longer match the well.
        std::unique_ptr<Counts> own;
        ScopedFont font(display, face(), 3.0f, 400);
        categoryLegend(display, countsToDraw(own).categories);
    }
    const std::string name = shownTitle(display);
    registerPanelHeaderColumnsKeys(display, width, headerHeight, std::string(), name,
                                   properties_.grouping == 'C' ? category : name, 0);
}
