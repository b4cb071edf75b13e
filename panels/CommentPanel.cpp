/*
 * Writes a well's comments beside its depths, moved apart so that their lines don't overlap.
 * setWell loads the list, layout wraps the texts and fills placed_ and offsets_, and draw joins
 * each true depth to its text by a tick. Changes to the content or the width set needsLayout, and
 * the next draw lays out again before it uses the placed comments. placed_ holds bare pointers
 * into comments_, so it must be cleared or rebuilt whenever the list changes. Stored settings are
 * applied after construction, so read reloads when they affect which comments are loaded.
 */
#include "panels/CommentPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/ReservedColours.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/Comments.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A letter's position is its index in show and in biozoneColours: macro, micro, nanno, paly. The
// order of all three must change together.
constexpr const char* disciplineLetters = "AMNP";
const zColor black(0, 0, 0);

bool correcting()
{
    return CH_CORECR || CH_OTHERCR;
}

// Two decimals and the metre sign, without the padding.
std::string plainDepth(float depth)
{
    std::string text = formatDepth(depth, 'M', 2, false);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Moves comments in depth order, whose heights together fit between topY and
// baseY, the least (in the sum of squares) that puts each below the lines of
// the one above and all inside. Less the heights stacked above each, the
// positions need only keep their order: a run out of order is pooled at its
// mean.
void settleApart(std::vector<float>& p, const std::vector<float>& h, float topY, float baseY)
{
    const std::size_t n = p.size();
    std::vector<double> stacked(n + 1, 0.0);
    // stacked[i] is the height of everything above comment i, and stacked[n] the height of all of
    // them.
    for (std::size_t i = 0; i < n; ++i)
        stacked[i + 1] = stacked[i] + h[i];
    struct Run {
        double sum;
        std::size_t count;
        double mean() const { return sum / double(count); }
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < n; ++i) {
        runs.push_back({double(p[i]) - stacked[i], 1});
        // Keeps the means of the runs in rising order; a merge can upset the run before, hence the
        // loop. Two comments at 10 and 11, each 4 high, reduce to 10 and 7. They pool at 8.5, and
        // adding the stacked heights back gives 8.5 and 12.5, so each has moved by 1.5.
        while (runs.size() > 1 && runs[runs.size() - 2].mean() > runs.back().mean()) {
            runs[runs.size() - 2].sum += runs.back().sum;
            runs[runs.size() - 2].count += runs.back().count;
            runs.pop_back();
        }
    }
    // The largest reduced position at which the whole stack still ends at the base: with a base of
    // 20 and a total height of 8 it is 12.
    const double last = double(baseY) - stacked[n];
    std::size_t i = 0;
    for (const Run& run : runs) {
        // The upper bound is held at or above topY because std::clamp requires ordered bounds, and
        // rounding can put last slightly below the top. Clamping every run to the same bounds
        // keeps them in order.
        const double at = std::clamp(run.mean(), double(topY), std::max(double(topY), last));
        for (std::size_t k = 0; k < run.count; ++k, ++i)
            p[i] = float(at + stacked[i]);
    }
}

} // namespace

std::vector<float> relaxCommentPositions(const std::vector<float>& desired, const std::vector<float>& heights,
                                         float topY, float baseY)
{
    // Both lists must have the same length and be in depth order, as layout passes them. The
    // result holds the top of each comment in that same order.
    std::vector<float> p = desired;
    const std::size_t n = p.size();
    const std::vector<float>& h = heights;
    // Where a comment's lines still end above the column's base.
    auto lowest = [&](std::size_t i) { return std::max(topY, baseY - h[i]); };
    // A comment taller than the column is put at topY, since lowest never goes above it; its lines
    // then run past the base.
    auto inside = [&] {
        for (std::size_t i = 0; i < n; ++i)
            p[i] = std::clamp(p[i], topY, lowest(i));
    };
    // The passes below read p[1] and p[n - 2], so an empty list or a single comment is finished
    // here.
    if (n < 2) {
        inside();
        return p;
    }
    // More than the column holds: from its top to its base in depth order,
    // each standing on the next by the same share of its height.
    float total = 0.0f;
    for (float height : h)
        total += height;
    if (total > baseY - topY) {
        const float above = total - h[n - 1];
        // The last comment keeps its full height and the others share what is left. In a column
        // from 0 to 10 with heights 6, 6 and 4, the share is (10 - 4) / 12 = 0.5. The tops are
        // then 0, 3 and 6, and the last comment ends exactly at 10.
        const float share = above > 0.0f ? std::max(0.0f, baseY - topY - h[n - 1]) / above : 0.0f;
        float at = topY;
        for (std::size_t i = 0; i < n; ++i) {
            p[i] = at;
            at += h[i] * share;
        }
        inside();
        return p;
    }
    // All pushes are worked out from the same positions before any comment moves, so the outcome
    // of a pass doesn't depend on the order of the loop. Negative is up the page, positive is
    // down.
    std::vector<float> push(n);
    for (int pass = 0; pass < 301; ++pass) {
        bool overlap = false;
        // An overlap of up to 0.01 doesn't count, or tiny remainders would keep the passes going
        // to their limit.
        auto note = [&](float value) { overlap = overlap || std::fabs(value) > 0.01f; };
        float gap = p[1] - p[0];
        push[0] = gap < h[0] ? gap - h[0] : 0.0f;
        note(push[0]);
        gap = p[n - 1] - p[n - 2];
        push[n - 1] = gap < h[n - 2] ? h[n - 2] - gap : 0.0f;
        note(push[n - 1]);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            push[i] = 0.0f;
            if (const float above = p[i] - p[i - 1]; above < h[i - 1]) {
                push[i] += h[i - 1] - above;
                note(push[i]);
            }
            if (const float below = p[i + 1] - p[i]; below < h[i]) {
                push[i] -= h[i] - below;
                note(push[i]);
            }
        }
        if (!overlap)
            break;
        // Both neighbours move by 0.45 of their overlap, so an overlap of 1 shrinks to 0.1 in one
        // pass when nothing else pushes them. A comment squeezed from both sides moves by the
        // difference.
        for (std::size_t i = 0; i < n; ++i)
            p[i] += 0.45f * push[i];
        p[0] = std::max(p[0], topY);
        if (p[n - 1] + h[n - 1] > baseY)
            p[n - 1] = lowest(n - 1);
        // Steps from the column's ends stay inside it.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            // A step can carry a comment past its neighbour. It is put back 0.5 beyond that
            // neighbour, which restores depth order and leaves the remaining overlap to the next
            // pass.
            if (p[i] < p[i - 1])
                p[i] = p[i - 1] + 0.5f;
            if (p[i] > p[i + 1])
                p[i] = p[i + 1] - 0.5f;
            if (p[i] < topY)
                p[i] = std::min(topY + static_cast<float>(i), lowest(i));
            if (p[i] > baseY)
                p[i] = std::max(baseY - static_cast<float>(n - i), topY);
        }
    }
    // The passes stop short of apart, or at their limit: what still overlaps
    // stands apart as near where they left it as the column allows.
    settleApart(p, h, topY, baseY);
    // The positions were rounded back to float, so the ends are clamped once more.
    inside();
    return p;
}

CommentPanel::CommentPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_COMMENTS, 0.0f, py, 30.0f, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = 70.0f;
    depthMode = 0;
    recomputeHeight();
    width = panelWidth;
    setTitle("Comments");
    // Differs from any id a caller would pass, 0 included, so that setWell doesn't take the well
    // as already bound and return early.
    wellId = -1;
    setWell(newWellId);
    needsLayout = 0;
}

CommentPanel::~CommentPanel() = default;

void CommentPanel::setWidth(float newWidth)
{
    // layout wraps the text to panelWidth, while the header and the line spans use width; the two
    // must stay equal.
    panelWidth = newWidth;
    width = newWidth;
    needsLayout = 1;
}

void CommentPanel::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    PanelBase::setDepthRange(top, base, newScale, unitsLetter);
    needsLayout = 1;
}

int CommentPanel::setUseColours(int flag)
{
    // Colours are chosen while drawing and don't affect the wrapping, so no new layout is asked
    // for.
    const int previous = useColours;
    useColours = flag;
    return previous;
}

void CommentPanel::getDisciplines(int& macro, int& micro, int& nanno, int& paly) const
{
    macro = show[0];
    micro = show[1];
    nanno = show[2];
    paly = show[3];
}

// ---------------------------------------------------------------- binding

void CommentPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    // The placed comments point into this list, so they are cleared along with it. An id with no
    // well found is still kept as wellId, with no comments.
    comments_.reset();
    placed_.clear();
    offsets_.clear();
    wellId = newWellId;
    needsLayout = 1;
    if (!well)
        return;
    comments_ = std::make_unique<CommentList>(newWellId, 'M');
    // Only the kinds switched on are loaded; setDisciplines and setPlotEvents fetch the others
    // when they are turned on.
    for (int k = 0; k < 4; ++k)
        if (show[k])
            comments_->loadBiostratComments(disciplineLetters[k], interpretationId);
    if (showEvents)
        comments_->loadEventComments(well, interpretationId);
    // Must be settled before any depth is used: chartDepth, sampleText, layout and draw all negate
    // comment depths when it is set.
    elevation = well->type == 'O' ? 1 : 0;
    filterAnalysts();
}

int CommentPanel::getWell()
{
    return wellId;
}

void CommentPanel::reload()
{
    const int previous = wellId;
    // setWell ignores an id that is already bound, so the well is released first. The second call
    // then loads everything again under the present interpretation.
    setWell(0);
    setWell(previous);
}

void CommentPanel::makeHitObjects()
{
    hitObjects.clear();
}

void CommentPanel::setDisciplines(int macro, int micro, int nanno, int paly)
{
    const int wanted[4] = {macro, micro, nanno, paly};
    for (int k = 0; k < 4; ++k) {
        // Compared with the old flag before it is overwritten, so a discipline that is already
        // shown isn't loaded a second time.
        if (comments_ && wanted[k] && !show[k])
            comments_->loadBiostratComments(disciplineLetters[k], interpretationId);
        show[k] = wanted[k];
        if (comments_ && !wanted[k])
            comments_->removeKind(disciplineLetters[k]);
    }
    // placed_ may still point at comments just removed. Nothing may read it until draw has run
    // layout, which this flag brings about.
    needsLayout = 1;
    filterAnalysts();
}

void CommentPanel::setPlotEvents(int flag)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well) {
        reportDbError("Cannot find well in setPlotEvents");
        return;
    }
    // Acts only on a change of state, so turning events on twice doesn't add them twice.
    if (!flag && showEvents) {
        if (comments_)
            comments_->removeKind('E');
        showEvents = 0;
    } else if (flag && !showEvents) {
        if (comments_)
            comments_->loadEventComments(well, interpretationId);
        showEvents = 1;
    }
    needsLayout = 1;
}

void CommentPanel::filterAnalysts()
{
    // With all analysts shown the list is left as it is. Comments that an earlier filter dropped
    // come back through reload, which builds a new list.
    if (!allAnalysts && comments_)
        comments_->keepAnalysts(analysts);
}

// ---------------------------------------------------------------- layout

float CommentPanel::chartDepth(Well& well, const Comment& comment) const
{
    // The sign is settled first, then the core shift, then the chart's depth scale. Both later
    // steps take the sample type, so two comments at one depth can land at different places on the
    // chart.
    const float depth = elevation ? -comment.depth() : comment.depth();
    return well.scaleDepth(depthMode, coreShiftedDepth(well, depth, comment.sampleType()), 'M', comment.sampleType(),
                           1);
}

std::string CommentPanel::sampleText(Well& well, const Comment& comment) const
{
    // The long depth text of a range ends with the sample's type.
    Sample* sample = findSampleById(&well.samples, comment.upperSample());
    // Without the upper sample no range can be formed, so the comment's own depth and sample type
    // are used instead. Both forms end in " : ", which separates them from the next column.
    if (showDepthRanges && sample)
        return sample->formatDepthRange(well.type, 'M', 0, 1, 1, correcting() ? 1 : 0, 0) + " : ";
    return plainDepth(elevation ? -comment.depth() : comment.depth()) + " " + comment.sampleType() + " : ";
}

void CommentPanel::layout(zDisplay* d, Well& well)
{
    placed_.clear();
    offsets_.clear();
    if (!comments_)
        return;
    // All comparisons here are in metres, whatever the panel's unit.
    const float topM = feetToMetres(topDepth, units);
    const float baseM = feetToMetres(baseDepth, units);
    const float topChart = well.scaleDepth(depthMode, topM, 'M', std::string(), 1);
    const float baseChart = well.scaleDepth(depthMode, baseM, 'M', std::string(), 1);
    // The same face and size as in draw. The font must be selected before measure is called, or
    // the wrapped lines wouldn't fit the column when drawn.
    ScopedFont font(d, chartFontFace.c_str(), fontSize, 400);
    auto measure = [d](const std::string& line) {
        float w = 0, h = 0;
        getTextExtent(d, line.c_str(), w, h);
        return w;
    };
    sampleColumnWidth = analystColumnWidth = 0.0f;
    // The top may be the larger number, so the ends are sorted. The 0.01 m margin keeps comments
    // at the very ends of the range from being lost to rounding.
    const float low = std::min(topM, baseM) - 0.01f, high = std::max(topM, baseM) + 0.01f;
    std::vector<Comment*> inRange;
    // Column widths are measured over all loaded comments, before the range test, so the text
    // column doesn't shift when only the range changes.
    for (const auto& c : comments_->comments()) {
        if (showAnalyst)
            analystColumnWidth = std::max(analystColumnWidth, measure(c->analyst() + " : "));
        if (showSamples)
            sampleColumnWidth = std::max(sampleColumnWidth, measure(sampleText(well, *c)));
        const float depth = elevation ? -c->depth() : c->depth();
        if (depth >= low && depth <= high)
            inRange.push_back(c.get());
    }
    if (inRange.empty())
        return;
    // By corrected chart depth; equal depths keep their order.
    std::ranges::stable_sort(inRange, {}, [&](Comment* c) { return chartDepth(well, *c); });
    // The 3 mm taken off is the tick margin at which draw starts its columns, so the two values
    // belong together.
    const float textWidth = panelWidth - sampleColumnWidth - analystColumnWidth - 3.0f;
    std::vector<float> desired, heights;
    for (Comment* c : inRange) {
        float widest = 0;
        c->format(measure, textWidth, widest);
        desired.push_back(depthToChartY(0.0f, headerHeight, topChart, scale, 'M', chartDepth(well, *c)));
        float h = static_cast<float>(c->displayLines(showSamples != 0)) * fontSize;
        // A comment without lines, or one reckoned higher than 100, is placed as if it had one
        // line. One extreme entry then can't squeeze the whole column.
        if (h < 0.0001f || h > 100.0f)
            h = fontSize;
        heights.push_back(h);
    }
    // Placed from the panel's own top, so that a panel moved down the page
    // (a margin, the wells hung on the datum) keeps its comments where a
    // layout at its new place puts them.
    const float topY = depthToChartY(0.0f, headerHeight, topChart, scale, 'M', topChart);
    const float baseY = depthToChartY(0.0f, headerHeight, topChart, scale, 'M', baseChart);
    const std::vector<float> placed = relaxCommentPositions(desired, heights, topY, baseY);
    // placed_ and offsets_ run in parallel: entry i of one belongs to entry i of the other, and
    // draw relies on it.
    placed_ = inRange;
    for (float p : placed)
        offsets_.push_back(p - topY);
}

// ---------------------------------------------------------------- drawing

void CommentPanel::draw(zDisplay* display, const zRect* visible)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well || panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    // Laid out once after a change, for the display's text measures (every
    // display of the program measures alike): laying out every comment of a
    // chart at the change would cost its open more than its paints.
    if (needsLayout || laidWith_ != display->textMeasuring()) {
        layout(display, *well);
        needsLayout = 0;
        laidWith_ = display->textMeasuring();
    }
    const float originY = depthOriginY(y, headerHeight);
    ScopedFont font(display, chartFontFace.c_str(), fontSize, 400);
    float textX = x + 3.0f;
    if (showSamples)
        textX += sampleColumnWidth;
    if (showAnalyst)
        textX += analystColumnWidth;
    const float topChart = well->scaleDepth(depthMode, feetToMetres(topDepth, units), 'M', std::string(), 1);
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        Comment& c = *placed_[i];
        if (c.lineCount() == 0)
            continue;
        // depthY is where the comment's depth really lies, textY where layout found room for it.
        // When the column is crowded the two differ, and the tick bridges them.
        const float depthY = originY + depthSpanToChartMm(chartDepth(*well, c) - topChart, scale, 'M');
        const float textY = originY + offsets_[i];
        const float lineTop = textY - 1.0f;
        zColor colour = black;
        // strchr also finds the terminating zero of the letters, so a kind of 0 would give index
        // 4, past the four disciplines; hence the last test. Event comments have the kind 'E',
        // which isn't in the list, and stay black.
        if (const char* at = std::strchr(disciplineLetters, c.kind()); useColours && at && c.kind() != 0)
            colour = biozoneColours[at - disciplineLetters];
        ScopedPen pen(display, colour, 0.1f);
        display->setTextColor(colour);
        if (showTicks) {
            // Three strokes: flat for a quarter of t at the true depth, slanting over the middle
            // half, then flat at the text. They end 2.75 from the panel's edge, just short of the
            // columns at 3.
            const float t = 2.75f;
            drawLine(display, x, depthY, x + 0.25f * t, depthY, DASH_SOLID);
            drawLine(display, x + 0.25f * t, depthY, x + 0.75f * t, textY, DASH_SOLID);
            drawLine(display, x + 0.75f * t, textY, x + t, textY, DASH_SOLID);
        }
        if (showSamples) {
            const std::string text = sampleText(*well, c);
            drawText(display, x + 3.0f, lineTop, text.c_str());
            float w = 0, h = 0;
            getTextExtent(display, text.c_str(), w, h);
            // An interval gets an angled arrow below its upper sample, leading to the lower
            // sample's depth on the next line. displayLines is told in layout whether samples are
            // shown, so it can allow for that line.
            if (c.isInterval()) {
                const float ax = x + 3.0f, ay = textY + 0.8f * h;
                drawLine(display, ax, lineTop + h - 0.5f, ax, ay, DASH_SOLID);
                drawLine(display, ax, ay, ax + 1.2f, ay, DASH_SOLID);
                {
                    ScopedBrush brush(display, black);
                    const float xs[3] = {ax + 0.5f, ax + 0.5f, ax + 1.2f};
                    const float ys[3] = {ay - 0.25f, ay + 0.25f, ay};
                    drawPolygon(display, xs, ys, 3);
                }
                // The arrow is drawn even if the lower sample isn't found; only its depth text is
                // left out.
                if (Sample* lower = findSampleById(&well->samples, c.lowerSample())) {
                    const auto lowerDepth = static_cast<float>(lower->getDepth('M', 0, correcting() ? 1 : 0));
                    std::string text2 = plainDepth(elevation ? -lowerDepth : lowerDepth);
                    text2 += lower->getType() == "LOG" ? " log" : " " + lower->getLabel();
                    drawText(display, ax + 1.2f, ay - 1.0f, text2.c_str());
                }
            }
        }
        if (showAnalyst) {
            const std::string text = c.analyst() + " : ";
            drawText(display, x + 3.0f + (showSamples ? sampleColumnWidth : 0.0f), lineTop, text.c_str());
        }
        if (c.formattedText())
            drawFormattedText(display, textX, lineTop, c.formattedText()->c_str(), 'L');
    }
    // The loop leaves the last comment's colour set, so black is restored before the header is
    // drawn.
    display->setTextColor(black);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
}

void CommentPanel::registerKeys(zDisplay* display)
{
    // draw shows no header without a well, so its keys are registered under the same condition.
    if (wellId > 0 && findWell(wellList, wellId, 0))
        registerPanelHeaderKeys(display, width, headerHeight, title);
}

// ---------------------------------------------------------------- stored text

std::string CommentPanel::analystListText() const
{
    // The first item tells whether all analysts are shown, and the names follow whichever it is. A
    // choice of AB and CD alone gives "N,AB,CD,".
    std::string text = allAnalysts ? "Y," : "N,";
    // The picker refuses an abbreviation the list cannot hold; one that comes otherwise is left out.
    for (const std::string& abr : analysts)
        if (storableListItem(abr))
            text += abr + ",";
    return text;
}

// Reads what analystListText writes: "N,AB,CD," gives allAnalysts 0 and the two names. Any first
// item other than "N", or an empty text, means all. The comma at the end adds no empty name, since
// the loop stops once start reaches the text's end. The loaded comments are not filtered here;
// read calls reload for that.
void CommentPanel::parseAnalystList(const std::string& text)
{
    analysts.clear();
    allAnalysts = 1;
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = text.substr(start, comma - start);
        if (first)
            allAnalysts = item == "N" ? 0 : 1;
        else if (!item.empty())
            analysts.push_back(item);
        first = false;
        start = comma + 1;
    }
}

void CommentPanel::writeAttributes(std::string& text)
{
    if (wellId == 0)
        reportDbError("WELL_ID = 0 in CommentPanel");
    PanelBase::writeAttributes(text);
    namespace f = commentField;
    StoredTextWriter out(text);
    out.put(f::width, panelWidth);
    out.put(f::macro, show[0]);
    out.put(f::micro, show[1]);
    out.put(f::nanno, show[2]);
    out.put(f::paly, show[3]);
    out.put(f::colours, useColours);
    out.put(f::samples, showSamples);
    out.put(f::well, wellId);
    out.put(f::fontSize, fontSize);
    out.put(f::depthMode, depthMode);
    out.put(f::analyst, showAnalyst);
    out.put(f::version, interpretationId);
    out.put(f::ticks, showTicks);
    out.put(f::events, showEvents);
    out.put(f::depthRanges, showDepthRanges);
    out.put(f::analysts, analystListText());
}

std::unique_ptr<PanelBase> CommentPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = commentField;
    // The constructor loads comments under the default settings. The interpretation and the
    // analysts are known only later, so read may have to load a second time.
    const int wellId = context.wellFrom(fields, f::well);
    auto panel = std::make_unique<CommentPanel>(context.top, context.base, context.units, context.scale, wellId, context.y);
    panel->setWidth(fields.get(f::width, panel->panelWidth));
    panel->setTitle(context.title.c_str());
    panel->setDisciplines(fields.get(f::macro), fields.get(f::micro), fields.get(f::nanno), fields.get(f::paly));
    panel->setUseColours(fields.get(f::colours));
    panel->showSamples = fields.get(f::samples);
    panel->fontSize = fields.get(f::fontSize, panel->fontSize);
    context.depthMode(fields, f::depthMode, *panel);
    panel->showAnalyst = fields.get(f::analyst, panel->showAnalyst);
    panel->interpretationId = fields.get(f::version, panel->interpretationId);
    panel->showTicks = fields.get(f::ticks, panel->showTicks);
    // setPlotEvents reports an error when it finds no well, so a panel without one skips it.
    if (fields.present(f::events) && wellId > 0)
        panel->setPlotEvents(fields.get(f::events));
    panel->showDepthRanges = fields.get(f::depthRanges, panel->showDepthRanges);
    if (fields.present(f::analysts))
        panel->parseAnalystList(fields.get(f::analysts));
    // Must come after the disciplines, events and analysts are set, since the reload goes by all
    // of them.
    if (fields.present(f::version) || !panel->allAnalysts)
        panel->reload();
    return panel;
}

int CommentPanel::panelLineSpan(int itemId, char lineKind, LineSpan& span, int selection)
{
    constexpr float lineMargin = 3.0f;
    // The base class decides whether there is a line and fills the span; a 0 from it is passed on
    // with the span otherwise untouched. The inner edges added here lie 3 in from either side, on
    // the left where the columns in draw begin.
    if (!PanelBase::panelLineSpan(itemId, lineKind, span, selection))
        return 0;
    span.split = 1;
    span.innerLeft = x + lineMargin;
    span.innerRight = x + width - lineMargin;
    return 1;
}
