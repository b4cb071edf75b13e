/*
 * Draws an environment panel of a well: intervals spread over the term columns of a scheme, a
 * curve read from a file, and a range line for each sample that has one. The scheme id and version
 * select which intervals are loaded, so both must be set before the load, and the panel's width is
 * fitted after it because the intervals decide which columns count as used. Each drawing lays the
 * columns out afresh and passes them to the header, the intervals, the curve and the samples, so
 * that these share one horizontal scale. The stored-text functions save the settings and replay
 * them through the setters in an order that respects these dependencies.
 */
#include "panels/EnvironmentPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/HitRectangles.h"
#include "chart/LogFilePath.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/PendingMessage.h"
#include "chart/ZoneDrawing.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/EnvScheme.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Sample.h"
#include "model/SampleList.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/AgeGapBreaks.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float environmentHeaderHeight = 70.0f;
constexpr float tiny = 0.0001f;
constexpr int fullScore = 8;
const zColor black(0, 0, 0);
const zColor cyan(0, 255, 255);
const zColor green(0, 255, 0);
const zColor blue(0, 0, 255);
const zColor red(255, 0, 0);

struct Point {
    float x, y;
};

// A dot one page unit across, drawn with the pen and brush the caller has in force.
void drawCircle(zDisplay* display, float cx, float cy)
{
    drawEllipse(display, cx - 0.5f, cy - 0.5f, cx + 0.5f, cy + 0.5f);
}

} // namespace

// Page edges of the term columns, indexed from 0 although the terms themselves count from 1. A
// column that is not used keeps zero edges, so test used[] before reading left[] or right[].
struct EnvironmentPanel::Columns {
    int n = 0;
    bool used[env_scheme::maxTerms] = {};
    float left[env_scheme::maxTerms] = {};
    float right[env_scheme::maxTerms] = {};

    // A position in columns from the left edge of column 0. One beyond the
    // columns (a file's 1e20) is held at the edge of the used ones, as a log
    // trace holds a value beyond its scale.
    float positionX(float v) const
    {
        // The limits are compared before the cast, because converting a float such as 1e20 to int
        // is undefined. Writing the test as !(v >= 0) also sends a NaN to -1, together with the
        // negative values.
        const int k = !(v >= 0.0f) ? -1 : v >= static_cast<float>(n) ? n : static_cast<int>(v);
        // The whole part picks the column and the fraction the place in it. With the panel at x
        // 100 and all columns shown 15 wide, 2.5 gives 130 + 0.5 * 15 = 137.5.
        if (k >= 0 && k < n && used[k])
            return left[k] + (v - static_cast<float>(k)) * (right[k] - left[k]);
        // A position in a hidden column moves to the left edge of the next used one. A negative
        // position starts the search at column 0 and so lands on the first used edge; with no used
        // column to the right, the right edge of the last used one serves.
        for (int i = std::max(k + 1, 0); i < n; ++i)
            if (used[i])
                return left[i];
        for (int i = n - 1; i >= 0; --i)
            if (used[i])
                return right[i];
        return 0.0f;
    }
};

// The order matters. wellId is zeroed first because setWell compares against it, schemeId is set
// before setWell because the intervals are loaded for that scheme, and setColumnWidth comes last
// because it may count the terms those intervals use.
EnvironmentPanel::EnvironmentPanel(float top, float base, char unitsLetter, float newScale, int newWellId,
                                   int newSchemeId, float py)
    : PanelBase(PANEL_PALAEOENVIRONMENT, 0.0f, py, 30.0f, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = environmentHeaderHeight;
    depthMode = 0;
    wellId = 0;
    zonePanel = 1;
    height = depthRangeLength();
    setTitle("Palaeoenvironment");
    schemeId = newSchemeId;
    environmentSchemes();
    setWell(newWellId);
    setColumnWidth(15.0f);
}

EnvironmentPanel::~EnvironmentPanel() = default;

Well* EnvironmentPanel::boundWell() const
{
    return wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
}

// The scheme to draw with: the panel's own or, if that is not found, the one with id 0. Unlike
// setColumnWidth, this leaves schemeId as it is and reports nothing. Null means that no schemes
// are held or that neither id was found.
env_scheme* EnvironmentPanel::layoutScheme() const
{
    EnvSchemeList* schemes = heldEnvironmentSchemes();
    if (!schemes)
        return nullptr;
    if (env_scheme* s = schemes->find(schemeId))
        return s;
    return schemes->find(0);
}

// ---------------------------------------------------------------- data

void EnvironmentPanel::loadIntervals(Well* well)
{
    // Uses schemeId and versionId as they stand at the call, so a change to either takes effect
    // only through a new load. Assigning the new list destroys the old one, and pointers to the
    // old list must not be kept across this.
    intervals_ = std::make_unique<IGDList>(IGD_ENVIRONMENT, 0, 0, well, 'M', schemeId, versionId);
}

// Binds the panel to a well and loads its intervals. The id already bound returns at once without
// reading anything, so a forced reload has to pass through 0 first, as reload() and read() do. An
// id that is not found leaves the panel unbound, with no intervals.
void EnvironmentPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    intervals_.reset();
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    if (!well) {
        wellId = 0;
        return;
    }
    well->loadSamples(0);
    loadIntervals(well);
    wellId = newWellId;
    // The same well type makes the drawing code turn the sign of its depths.
    elevation = well->type == 'O' ? 1 : 0;
    intervals_->removeZonesWithMissingSamples(well);
}

// Changes the scheme and reloads the intervals for it, but leaves the width alone. Schemes can
// differ in their number of terms, so follow this with setColumnWidth, as read() does.
void EnvironmentPanel::setScheme(int id)
{
    if (id == schemeId)
        return;
    schemeId = id;
    Well* well = boundWell();
    loadIntervals(well);
}

// Returns the flag as it was, so that a caller can put it back. The width follows at the next
// setColumnWidth, reload or prepareDrawing.
int EnvironmentPanel::setPlotUsedColumnsOnly(int flag)
{
    const int previous = usedColumnsOnly;
    usedColumnsOnly = flag;
    return previous;
}

// Sample details are loaded only when the flag goes from off to on, and only for the well bound at
// that moment. Bind the well before switching this on.
void EnvironmentPanel::setPlotSamples(int flag)
{
    if (!plotSamples && flag)
        if (Well* well = boundWell()) {
            well->loadSamples(0);
            for (char disc : {'M', 'N', 'P', 'A'})
                well->LoadSampleDetails(disc, std::string());
        }
    plotSamples = flag;
}

// Sets the flag of each term that an interval names as a corner or as its qualifier. Terms merely
// lying between the corners are not marked: corners 2, 2, 5, 5 mark 2 and 5 but not 3 and 4. Flags
// are never cleared, so pass a zeroed array. The parameter fixes the array length at 30, which
// env_scheme::maxTerms has to equal for the calls to compile.
void EnvironmentPanel::markUsedTerms(int n, bool (&used)[30]) const
{
    if (!intervals_)
        return;
    // This moves the list's own read position, so the function must not be called from inside
    // another loop over intervals_. draw() lays out its columns before it starts its loop.
    intervals_->rewind();
    while (auto* item = static_cast<IGDBase*>(intervals_->next())) {
        auto* env = dynamic_cast<Environment*>(item);
        if (!env)
            continue;
        for (int term : {env->getUp(), env->getUd(), env->getLp(), env->getLd(), env->getQualifier()})
            if (term >= 1 && term <= n)
                used[term - 1] = true;
    }
}

// If the panel's scheme is missing, the one with id 0 replaces it for good: schemeId is
// overwritten, so later lookups and the stored text carry the replacement. The warning is
// therefore not repeated on the next call.
void EnvironmentPanel::setColumnWidth(float newWidth)
{
    EnvSchemeList* schemes = environmentSchemes();
    env_scheme* scheme = schemes ? schemes->find(schemeId) : nullptr;
    if (!scheme && schemes) {
        scheme = schemes->find(0);
        if (scheme) {
            reportDbError("Warning : Palaeoenvironment scheme not found, using '" + scheme->getName() + "' instead");
            schemeId = scheme->envsch_id();
        }
    }
    columnWidth = newWidth;
    fitWidthToTerms(scheme);
}

// Derives the panel's width from the column width. At 15 per column, a scheme of six terms gives
// 90, and 30 if only two are used and the used-only flag is on. Single-column mode, a missing
// scheme and a used-only panel with nothing marked each get one column, so the panel does not
// shrink to nothing.
void EnvironmentPanel::fitWidthToTerms(const env_scheme* scheme)
{
    const int n = scheme ? scheme->termCount() : 0;
    if (singleColumnOnly || n == 0) {
        width = columnWidth;
    } else if (usedColumnsOnly) {
        bool used[env_scheme::maxTerms] = {};
        markUsedTerms(n, used);
        const int count = static_cast<int>(std::count(std::begin(used), std::end(used), true));
        width = count > 0 ? static_cast<float>(count) * columnWidth : columnWidth;
    } else {
        width = static_cast<float>(n) * columnWidth;
    }
}

void EnvironmentPanel::prepareDrawing(zDisplay*)
{
    // Only in this mode does the width depend on the intervals, which callers can reach through
    // itemListAt and change between drawings. In the other modes it depends on the scheme and the
    // settings alone.
    if (usedColumnsOnly && !singleColumnOnly)
        if (const env_scheme* scheme = layoutScheme())
            fitWidthToTerms(scheme);
}

// The path is kept even while the curve is off, so that it is still stored and can be read later.
// Old points are dropped before the test, so none remain when the curve is off. Set curveOn and
// curveUnits before calling.
void EnvironmentPanel::readCurveFile(const std::string& path)
{
    curveFile = path;
    curve.clear();
    if (!curveOn)
        return;
    std::string message;
    readTrvFile(dataFileToRead(path), curveUnits, curve, message);
    if (!message.empty())
        reportDbError(message);
}

// Unbinding first defeats setWell's early return for an unchanged id. The width is fitted last,
// since it may depend on the terms used by the freshly loaded intervals. If the well can no longer
// be found, the panel stays unbound.
void EnvironmentPanel::reload()
{
    const int previous = wellId;
    setWell(0);
    setWell(previous);
    readCurveFile(curveFile);
    fitWidthToTerms(layoutScheme());
}

// There is one list for the whole panel, whatever the position asked for. The panel keeps
// ownership, and the pointer is good only until setWell or setScheme replaces the list.
IGDList* EnvironmentPanel::itemListAt(float)
{
    return intervals_.get();
}

int EnvironmentPanel::isModified()
{
    return intervals_ && intervals_->isModified() ? 1 : 0;
}

void EnvironmentPanel::columnExtent(float, float& left, float& right)
{
    left = x;
    right = x + width;
}

void EnvironmentPanel::makeHitObjects()
{
    hitObjects.clear();
    if (!intervals_)
        return;
    Well* well = boundWell();
    const int negate = well && well->type == 'O';
    // The chart's range may be in feet, while the interval depths are handled in metres, so the
    // limits are converted once here and the y positions are worked out with 'M'.
    const float topM = feetToMetres(topDepth, units);
    const float baseM = feetToMetres(baseDepth, units);
    // The core shift depends on the type of the sample a boundary hangs on, so top and base are
    // corrected separately. Without a well or a matching sample the depth is used unshifted.
    auto corrected = [&](float depth, int sampleId) {
        if (!well)
            return depth;
        const Sample* s = findSampleById(&well->samples, sampleId);
        return s ? coreShiftedDepth(*well, depth, s->getType()) : depth;
    };
    intervals_->rewind();
    while (auto* item = static_cast<IGDBase*>(intervals_->next())) {
        auto* env = dynamic_cast<Environment*>(item);
        if (!env)
            continue;
        const float top = std::max(corrected(env->getTop(negate), env->getTopSampleId()), topM);
        const float base = std::min(corrected(env->getBase(negate), env->getBaseSampleId()), baseM);
        const float y1 = depthToChartY(y, headerHeight, topM, scale, 'M', top);
        const float y2 = depthToChartY(y, headerHeight, topM, scale, 'M', base);
        hitObjects.addSorted(new gfxObject(x, y1, columnWidth, y2 - y1, item));
    }
}

// ---------------------------------------------------------------- stored text

void EnvironmentPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = environmentField;
    StoredTextWriter out(text);
    out.put(f::columnWidth, columnWidth);
    out.put(f::reserved, reservedOption);
    out.put(f::scheme, schemeId);
    out.put(f::well, wellId);
    out.put(f::usedColumnsOnly, usedColumnsOnly);
    out.put(f::depthMode, depthMode);
    out.put(f::version, versionId);
    out.put(f::singleColumn, singleColumnOnly);
    out.put(f::curveOn, curveOn);
    out.put(f::curveUnits, curveUnits);
    // The mapping rewrites the string it is given, so it works on a copy; curveFile must keep the
    // path that reload() reads from.
    std::string path = curveFile;
    mapLogFilePath(LogPathStoring, path);
    out.put(f::curveFile, path);
    out.put(f::plotSamples, plotSamples);
    out.put(f::plotIntervals, plotIntervals);
    out.put(f::sampleLineWidth, sampleLineWidth);
}

// Rebuilds a panel from its stored fields. The settings are applied in dependency order: version
// and scheme choose the intervals, the column flags must be in place before the width is fitted,
// and the curve's switch and unit before its file is read.
std::unique_ptr<PanelBase> EnvironmentPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = environmentField;
    const float width = fields.get(f::columnWidth);
    const int reserved = fields.get(f::reserved);
    const int scheme = fields.get(f::scheme);
    const int well = context.wellFrom(fields, f::well);
    auto panel = std::make_unique<EnvironmentPanel>(context.top, context.base, context.units, context.scale, well, scheme,
                                       context.y);
    // The constructor takes no version, so its intervals were loaded without the stored one.
    // Passing through well 0 makes setWell load them again for the version just set.
    if (fields.present(f::version) && fields.get(f::version) != 0) {
        panel->versionId = fields.get(f::version);
        panel->setWell(0);
        panel->setWell(well);
    }
    panel->setScheme(scheme);
    panel->setPlotUsedColumnsOnly(fields.get(f::usedColumnsOnly));
    panel->setSpareFlag(reserved);
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    if (fields.present(f::depthMode)) {
        context.depthMode(fields, f::depthMode, *panel);
        panel->setUnits(panel->units);
    }
    panel->singleColumnOnly = fields.get(f::singleColumn);
    // Comes after the scheme, the used-only flag and the single-column flag, because the fitted
    // width depends on all three.
    panel->setColumnWidth(width);
    panel->curveOn = fields.get(f::curveOn);
    // Only an 'F' selects that unit; any other stored letter falls back to 'M'.
    panel->curveUnits = fields.get(f::curveUnits) == 'F' ? 'F' : 'M';
    std::string path = fields.get(f::curveFile);
    // Without useStored, the path is kept exactly as stored and no file is opened, so the curve
    // has no points until a later read.
    if (context.useStored) {
        if (!path.empty())
            mapLogFilePath(LogPathLoading, path);
        panel->readCurveFile(path);
    } else {
        panel->curveFile = path;
    }
    panel->setPlotSamples(fields.get(f::plotSamples));
    panel->plotIntervals = fields.get(f::plotIntervals);
    panel->sampleLineWidth = fields.get(f::sampleLineWidth);
    return panel;
}

// ---------------------------------------------------------------- drawing

EnvironmentPanel::Columns EnvironmentPanel::layOutColumns(const env_scheme& scheme, bool usedOnly) const
{
    Columns c;
    // The column arrays have maxTerms entries, and the scheme's term count must stay within that.
    c.n = scheme.termCount();
    if (usedOnly) {
        markUsedTerms(c.n, c.used);
        // Used columns are packed side by side but keep their term's index. With x at 100, a width
        // of 15 and only terms 1 and 4 used, column 0 runs from 100 to 115 and column 3 from 115
        // to 130.
        float edge = x;
        for (int i = 0; i < c.n; ++i)
            if (c.used[i]) {
                c.left[i] = edge;
                c.right[i] = edge + columnWidth;
                edge += columnWidth;
            }
    } else {
        for (int i = 0; i < c.n; ++i) {
            c.used[i] = true;
            c.left[i] = x + static_cast<float>(i) * columnWidth;
            c.right[i] = c.left[i] + columnWidth;
        }
    }
    return c;
}

namespace {

// The piece of the quadrilateral between the column's edges and within the
// data area; empty when nothing of it lies there.
std::vector<Point> cutToColumn(const Point (&q)[4], float left, float right, float yt, float yb, float y0, float y1)
{
    std::vector<Point> out;
    // A data area turned over (a damaged range) holds nothing.
    if (y1 < y0)
        return out;
    // The interval fills the whole column over the whole data area, so the answer is a plain
    // rectangle and no edge needs clipping.
    if (q[0].x <= left && q[3].x <= left && q[1].x >= right && q[2].x >= right && yt <= y0 && yb >= y1)
        return {{left, y0}, {right, y0}, {right, y1}, {left, y1}};
    // The corners are numbered top left, top right, bottom right, bottom left. Walking left side,
    // top, right side, bottom yields the clipped points in outline order, which the polygon fill
    // and cutToBand both rely on.
    const int order[4][2] = {{3, 0}, {0, 1}, {1, 2}, {2, 3}};
    for (const auto& edge : order) {
        float x1 = q[edge[0]].x, ya = q[edge[0]].y, x2 = q[edge[1]].x, yb2 = q[edge[1]].y;
        int visible = 0;
        clipLine(x1, ya, x2, yb2, left, yt, right, yb, visible);
        if (!visible)
            continue;
        out.push_back({x1, ya});
        // An edge that only touches the column clips to a single point; adding its other end would
        // merely repeat that point.
        if (std::fabs(x2 - x1) > tiny || std::fabs(yb2 - ya) > tiny)
            out.push_back({x2, yb2});
    }
    // The edges were clipped to the interval's own top and base, which may lie beyond the data
    // area. Such points move vertically onto its edge: y 80 with a data area starting at 100
    // becomes 100, with x unchanged.
    for (Point& p : out)
        p.y = std::clamp(p.y, y0, y1);
    return out;
}

// The part of the polygon between two page y values.
std::vector<Point> cutToBand(const std::vector<Point>& polygon, float top, float bottom)
{
    // One pass cuts the polygon along one horizontal line, keeping the larger y values when below
    // is true. Each corner on the kept side is copied, and a new point is added wherever an edge
    // crosses the line. An empty polygon stays empty.
    auto keep = [](const std::vector<Point>& in, float limit, bool below) {
        std::vector<Point> out;
        auto inside = [&](const Point& p) { return below ? p.y >= limit : p.y <= limit; };
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Point& a = in[i];
            const Point& b = in[(i + 1) % in.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(b)) {
                // The two ends lie on opposite sides of the limit, so their y values differ and
                // the division cannot be by zero. From y 10 to 30 with the limit at 15, t is 0.25.
                const float t = (limit - a.y) / (b.y - a.y);
                out.push_back({a.x + t * (b.x - a.x), limit});
            }
        }
        return out;
    };
    return keep(keep(polygon, top, true), bottom, false);
}

void fillPolygon(zDisplay* display, const std::vector<Point>& points, zColor colour)
{
    // Fewer than three points enclose no area, as when an interval only touches a column's edge.
    if (points.size() < 3)
        return;
    std::vector<float> xs, ys;
    for (const Point& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    ScopedBrush brush(display, colour);
    drawPolygon(display, xs.data(), ys.data(), static_cast<int>(points.size()));
}

} // namespace

void EnvironmentPanel::shownColumnFlags(const Columns& c, int (&flags)[headerColumnSlots]) const
{
    // The header takes a fixed number of slots whatever the scheme's size. Slots past the last
    // term are set to 0, and testing i < c.n first keeps the read of used[] among the scheme's
    // terms.
    for (int i = 0; i < headerColumnSlots; ++i)
        flags[i] = i < c.n && c.used[i] ? 1 : 0;
}

// True when the curve is shown without the intervals. The header then gets an empty string in
// place of the scheme's name; registerKeys and draw both ask here so that their headers agree.
bool EnvironmentPanel::numberedHeader() const
{
    return curveOn && !plotIntervals;
}

// Follows the same three cases as the header part of draw(): no scheme, a single column, several
// columns. The texts and flags passed must stay in step with those used there.
void EnvironmentPanel::registerKeys(zDisplay* display)
{
    env_scheme* scheme = layoutScheme();
    if (!scheme) {
        registerPanelHeaderKeys(display, width, headerHeight, title);
        return;
    }
    const bool single = singleColumnOnly != 0;
    const Columns c = layOutColumns(*scheme, usedColumnsOnly && !single);
    if (single) {
        registerPanelHeaderColumnsKeys(display, width, headerHeight, scheme->getName(), title, std::string(), 0);
        return;
    }
    int flags[headerColumnSlots] = {};
    shownColumnFlags(c, flags);
    const bool numbered = numberedHeader();
    registerPanelHeaderMultiKeys(display, columnWidth, title, numbered ? std::string() : scheme->getName(), flags,
                                 numbered ? 1 : 0);
}

// Paints the header first, so that a panel without a well still shows its columns, then the layers
// from back to front: age gaps, intervals, curve, samples. Later layers cover earlier ones, so the
// order of the blocks matters.
void EnvironmentPanel::draw(zDisplay* display, const zRect* visible)
{
    if (panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    env_scheme* scheme = layoutScheme();
    if (!scheme) {
        drawPanelHeader(display, x, y, width, height, headerHeight, title);
        // Schemes that could not be read were said when they were asked for.
        // A database without schemes is said once for the schemes read.
        EnvSchemeList* schemes = heldEnvironmentSchemes();
        if (schemes && !schemes->noneSaid) {
            schemes->noneSaid = true;
            setPendingMessage("The database holds no palaeoenvironment scheme: the palaeoenvironment panel shows "
                              "no columns");
        }
        return;
    }
    const bool single = singleColumnOnly != 0;
    const Columns c = layOutColumns(*scheme, usedColumnsOnly && !single);
    const int n = c.n;

    if (single) {
        drawPanelHeaderColumns(display, x, y, width, height, headerHeight, 1, scheme->getName(), title, std::string(),
                               0);
    } else {
        std::string names[headerColumnSlots];
        int flags[headerColumnSlots] = {};
        for (int i = 0; i < headerColumnSlots; ++i)
            names[i] = scheme->termName(i);
        shownColumnFlags(c, flags);
        const bool numbered = numberedHeader();
        drawPanelHeaderMulti(display, x, y, columnWidth, height, headerHeight, title,
                             numbered ? std::string() : scheme->getName(), names, flags, numbered ? 1 : 0);
    }

    Well* well = boundWell();
    if (!well) {
        // Drawing happens again and again, so the flag limits this message to once per panel.
        if (!wellMissingSaid_) {
            wellMissingSaid_ = true;
            setPendingMessage("Check well in env panel");
        }
        return;
    }
    const int negate = well->type == 'O';
    const ColumnArea area = panelColumnArea(*this, x, width);
    const ColumnFrame frame(*well, area);
    const float y0 = area.originY;
    const float y1 = frame.pageY(frame.scaledBase);
    auto pageY = [&](float metres, const std::string& type) { return frame.pageY(frame.scaled(metres, type, 1)); };
    auto sampleType = [&](int id) {
        const Sample* s = findSampleById(&well->samples, id);
        return s ? s->getType() : std::string();
    };
    // The age gaps go beneath the intervals, the curve and the samples.
    const PageIntervals gaps = frame.hiatuses();
    if (!gaps.empty())
        blankIntervals(display, x, x + width, gaps, y0);

    if (plotIntervals && intervals_) {
        intervals_->rewind();
        while (auto* item = static_cast<IGDBase*>(intervals_->next())) {
            auto* env = dynamic_cast<Environment*>(item);
            if (!env)
                continue;
            const std::string topType = sampleType(env->getTopSampleId());
            const std::string baseType = sampleType(env->getBaseSampleId());
            const float top = coreShiftedDepth(*well, env->getTop(negate), topType);
            const float base = coreShiftedDepth(*well, env->getBase(negate), baseType);
            if (!intervalsOverlap(top, base, frame.topMetres, frame.baseMetres))
                continue;
            float yt = pageY(top, topType), yb = pageY(base, baseType);
            // An interval across an age gap stops at its top and starts
            // again at its foot; a thin one keeps its mark whole.
            PageIntervals spans = outsideGaps(gaps, yt, yb);
            // Half the line width is added at each end. With a line width of 0.4, a span from
            // 100.0 to 100.1 becomes 99.8 to 100.3.
            for (PageInterval& span : spans)
                if (span.bottom - span.top < sampleLineWidth) {
                    span.top -= 0.5f * sampleLineWidth;
                    span.bottom += 0.5f * sampleLineWidth;
                }
            // The whole interval is widened like its spans, because its shape is built from yt and
            // yb while the spans only cut bands from it.
            if (yb - yt < sampleLineWidth) {
                yt -= 0.5f * sampleLineWidth;
                yb += 0.5f * sampleLineWidth;
            }
            const int up = env->getUp(), ud = env->getUd(), lp = env->getLp(), ld = env->getLd();
            if (single) {
                ScopedBrush brush(display, scheme->termColour(up - 1));
                for (const PageInterval& span : spans)
                    drawRectangle(display, x, std::max(span.top, y0), x + width, std::min(span.bottom, y1));
                continue;
            }
            // A corner beyond the scheme's terms has no column: the interval
            // has no shape to draw.
            const int lowest = std::min({up, ud, lp, ld}), highest = std::max({up, ud, lp, ld});
            // This test must come before the corners are built, since the terms index the column
            // arrays there.
            if (lowest < 1 || highest > n)
                continue;
            // up and ud bound the top edge, lp and ld the base, each pair in either order. With x
            // at 100, all columns shown 15 wide and terms 2, 3, 4, 5, the top runs from 115 to 145
            // and the base from 145 to 175.
            const Point q[4] = {{c.left[std::min(up, ud) - 1], yt},
                                {c.right[std::max(up, ud) - 1], yt},
                                {c.right[std::max(lp, ld) - 1], yb},
                                {c.left[std::min(lp, ld) - 1], yb}};
            const int qualifier = env->getQualifier();
            for (const PageInterval& span : spans) {
                bool filled = false;
                // The shape is filled column by column because each term has its own colour. A
                // term between the corners may be hidden in the used-only layout, where it has no
                // edges to cut to.
                for (int i = lowest - 1; i <= highest - 1; ++i) {
                    if (!c.used[i])
                        continue;
                    std::vector<Point> piece = cutToColumn(q, c.left[i], c.right[i], yt, yb, y0, y1);
                    // Without age gaps the piece already lies between yt and yb, so no further cut
                    // is needed.
                    if (!gaps.empty())
                        piece = cutToBand(piece, span.top, span.bottom);
                    if (piece.empty())
                        continue;
                    fillPolygon(display, piece, scheme->termColour(i));
                    filled = true;
                }
                // The qualifier's mark takes the middle half of its column, from 118.75 to 126.25
                // in a column from 115 to 130. It is drawn only if some part of the interval
                // showed in this span, and its column may lie outside the interval's own terms.
                if (filled && qualifier >= 1 && qualifier <= n && c.used[qualifier - 1]) {
                    ScopedBrush brush(display, scheme->termColour(qualifier - 1));
                    drawRectangle(display, c.left[qualifier - 1] + 0.25f * columnWidth,
                                  std::max({span.top, yt, y0}), c.right[qualifier - 1] - 0.25f * columnWidth,
                                  std::min({span.bottom, yb, y1}));
                }
            }
        }
    }

    if (curveOn) {
        bool hasPrevious = false;
        Point previous{0.0f, 0.0f};
        for (const TRVBathy& p : curve) {
            const float depth = negate ? -p.depth : p.depth;
            // A point outside the range, or one that breaks the curve, is skipped and also ends
            // the line, so the points on either side of it are not joined.
            if (!(frame.topMetres < depth && depth < frame.baseMetres) || breaksCurve(p)) {
                hasPrevious = false;
                continue;
            }
            const float py = pageY(depth, std::string());
            const float xa = c.positionX(p.second), xb = c.positionX(p.curve), xm = c.positionX(static_cast<float>(p.marker));
            {
                ScopedPen pen(display, green, 0.3f);
                ScopedBrush brush(display, green);
                drawCircle(display, xa, py);
            }
            {
                ScopedPen pen(display, cyan, 0.3f);
                ScopedBrush brush(display, cyan);
                drawCircle(display, xb, py);
            }
            {
                ScopedBrush brush(display, black);
                drawCircle(display, xm, py);
            }
            {
                ScopedPen pen(display, green, 0.3f);
                drawLine(display, xa, py, xb, py, DASH_SOLID);
            }
            if (hasPrevious) {
                ScopedPen pen(display, cyan, 0.3f);
                if (const auto gap = gapBreak(gaps, previous.y, py)) {
                    // The curve stops at the gap and starts again below it.
                    const float xg = previous.x + (xb - previous.x) * gap->share;
                    // Both pieces meet the gap at the same x, found by the share of the way down
                    // from the previous point: from x 100 to 140 with a share of 0.25, that is
                    // 110.
                    drawLine(display, previous.x, previous.y, xg, gap->stop, DASH_SOLID);
                    drawLine(display, xg, gap->restart, xb, py, DASH_SOLID);
                } else {
                    drawLine(display, previous.x, previous.y, xb, py, DASH_SOLID);
                }
            }
            previous = {xb, py};
            hasPrevious = true;
            // A score below none is held at none: the tick stays in the panel.
            const bool full = p.score >= fullScore;
            const int missingPoints = full ? 0 : fullScore - std::max(p.score, 0);
            // Each missing point moves the tick an eighth of a column left from the panel's right
            // edge. With columns 15 wide, a score of 5 misses 3 and moves it by 5.625; a score of
            // 0 moves it by a full column.
            const float xr = x + width - static_cast<float>(missingPoints) * columnWidth * 0.125f;
            ScopedPen pen(display, full ? green : red, full ? 0.3f : 0.2f);
            ScopedBrush brush(display, full ? green : red);
            drawRectangle(display, xr - 0.125f * columnWidth, py - 0.3f, xr, py + 0.3f);
        }
    }

    if (plotSamples) {
        ScopedPen pen(display, blue, sampleLineWidth);
        for (Sample* s : well->samples.samples()) {
            float d = coreShiftedDepth(*well, static_cast<float>(s->getDepth('M', 0, 0)), s->getType());
            if (negate)
                d = -d;
            if (!(frame.topMetres < d && d < frame.baseMetres))
                continue;
            int proximal = 0, distal = 0;
            s->getEnvironmentRange(proximal, distal);
            // A sample without an environment range has nothing to draw.
            if (proximal <= 0)
                continue;
            const float py = pageY(d, s->getType());
            // The range includes both end terms, which count from 1, so it runs from the left edge
            // of the first to the right edge of the last. With x at 100 and all columns shown 15
            // wide, terms 2 to 4 give a line from 115 to 160.
            drawLine(display, c.positionX(static_cast<float>(proximal - 1)), py, c.positionX(static_cast<float>(distal)),
                     py, DASH_SOLID);
        }
    }
}
