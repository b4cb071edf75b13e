/*
 * Draws an events panel: a list of a well's events beside a graph that sets them against a
 * composite standard, with the well's line of correlation over it. Setters and setWell() only mark
 * the layout stale; layoutLabels() then groups, wraps and places the names once, and draw(),
 * inkBounds() and registerKeys() work from what it stored. The standard is read on demand by
 * loadStandard() and may be thinned to the well's own events, so a change of well or filter drops
 * it. Edits to the line change the bound well's segments in memory and raise locModified_, which
 * saveEdits() tests.
 */
#include "panels/EventsPanel.h"

#include "chart/ColumnFrame.h"
#include "chart/DrawingSupport.h"
#include "chart/PageGeometry.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "model/CompositeStandard.h"
#include "model/EventDictionary.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float eventsHeaderHeight = 70.0f;
// Stands for zero in three tests: a csuPerMm too small to divide by, a segment whose two depths
// are the same, and an error bar without a far end.
constexpr float tiny = 0.0001f;
constexpr float rangeSlack = 0.01f;
constexpr float pickTolerance = 3.0f;   // mm on the page
constexpr const char* missingWell = "Attempt to add LOC to non-existant well";

const zColor black(0, 0, 0);
const zColor red(255, 0, 0);

// A well's depths as the panel holds them: an elevation well stores
// elevations, its panels hold them negated.
float heldDepth(const Well& well, float stored) { return well.type == 'O' ? -stored : stored; }

// Takes the limits in either order, so a range whose held top is the larger number works too. The
// slack keeps an event lying on a limit from being lost to rounding: for 1000 to 1200, a depth of
// 999.995 is still inside.
bool withinRange(float d, float top, float base)
{
    return d >= std::min(top, base) - rangeSlack && d <= std::max(top, base) + rangeSlack;
}

// The event's sample depth on the well's mapped axis, as the panel holds it.
float mappedSampleDepth(const Sample& sample, Well& well, const ColumnFrame& frame)
{
    // The conditional applies to the whole of the ||, so either flag alone passes 1. The list and
    // the graph both take their depths from here and must go on doing so, or a mark would stand at
    // another depth than its name.
    const float depth = static_cast<float>(sample.getDepth('M', 0, CH_CORECR || CH_OTHERCR ? 1 : 0));
    return frame.scaled(heldDepth(well, depth), sample.getType(), 1);
}

// The plain distance between two points. hitTest() uses it on page millimetres, for both the
// segment's length and the way from the click to each end.
float distance(float x1, float y1, float x2, float y2) { return std::hypot(x2 - x1, y2 - y1); }

// The header: its heading band, the axis texts' size, where the standard's
// names start above the foot and how far they keep from the units line.
constexpr float headerBand = 4.0f;
// Used both when fitStandardNames() works out the room left under the units line and when
// drawStandardAxis() writes that line. The two must agree, or names could run into it.
constexpr float axisFontSize = 1.5f;
// The ticks that lead to the names end 8 mm above the header's foot, so starting the names at 9 mm
// leaves 1 mm between them.
constexpr float standardNameDrop = 9.0f;
constexpr float nameGap = 0.5f;
constexpr float smallestName = 0.1f;

// The one source of a standard event's text. Fitting measures it and drawing writes it, so a
// change made in only one of those places would break the fit.
std::string standardNameText(const compStdEvt& event)
{
    std::string name;
    event.formatName(name);
    return formatFloatTrimmed(event.csu, 4) + " " + name;
}

std::string unitsText(const compStd& standard) { return "Units : " + standard.units; }

// A handle is a box of whole millimetres reaching 1 mm each way, and the conversion to int cuts
// the fraction off: a centre of 10.6 gives the edges 9 and 11.
LocHandle handleAround(float cx, float cy)
{
    return {int(cx - 1.0f), int(cy - 1.0f), int(cx + 1.0f), int(cy + 1.0f)};
}

} // namespace

// The well passed in serves only to work out the height here. wellId stays 0 until setWell() is
// called, because setWell() returns at once when the id is unchanged and would then never load the
// well's events and line.
EventsPanel::EventsPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : PanelBase(PANEL_EVENTS, 0.0f, py, defaultColumnWidth, 0.0f, "")
{
    topDepth = top;
    baseDepth = base;
    units = unitsLetter;
    scale = newScale;
    headerHeight = eventsHeaderHeight;
    depthMode = 0;
    zonePanel = 1;
    wellId = 0;
    // Reads the header height, range, scale, units and depth mode from the members, so it has to
    // come after they are set.
    height = panelLengthForDepthRange(headerHeight, topDepth, baseDepth, scale, units, newWellId, depthMode);
    setTitle("Events");
    setEventColumnWidth(defaultColumnWidth);
}

EventsPanel::~EventsPanel() = default;

// Looks the well up by its id on each call, and gives null when no well is bound or none is found.
// Callers test for null before they touch events or segments.
Well* EventsPanel::boundWell() const
{
    return wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
}

// Has to run after a change to any value passed below, since height is stored and not worked out
// when asked for. The labels' places depend on the same values, so the layout goes stale with it.
void EventsPanel::recomputeHeight()
{
    height = panelLengthForDepthRange(headerHeight, topDepth, baseDepth, scale, units, wellId, depthMode);
    layoutNeeded_ = true;
}

void EventsPanel::setTopDepth(float depth)
{
    topDepth = depth;
    recomputeHeight();
}

void EventsPanel::setBaseDepth(float depth)
{
    baseDepth = depth;
    recomputeHeight();
}

void EventsPanel::setScale(float newScale)
{
    scale = keptScale(newScale);
    recomputeHeight();
}

void EventsPanel::setDepthRange(float top, float base, float newScale, char unitsLetter)
{
    topDepth = top;
    baseDepth = base;
    scale = keptScale(newScale);
    units = unitsLetter;
    recomputeHeight();
    locModified_ = 0;
}

void EventsPanel::setEventColumnWidth(float mm)
{
    eventColumnWidth = mm;
    applyWidthRule();
    layoutNeeded_ = true;
}

// The panel is as wide as the parts it shows. With a 50 mm list and a graph from 0 to 200 at 4 per
// mm, the width is 50 + 50 = 100 mm. A csuPerMm near zero is replaced by 1 first, because the
// graph's width is a division by it.
void EventsPanel::applyWidthRule()
{
    if (plotGraph && csuPerMm < tiny)
        csuPerMm = 1.0f;
    width = (plotList ? eventColumnWidth : 0.0f) + (plotGraph ? std::fabs(csuMaximum - csuMinimum) / csuPerMm : 0.0f);
}

// Gives the graph's share of the width, which is also how far the list starts from the panel's
// left edge. Unlike applyWidthRule() it changes nothing, so a zero csuPerMm gives a width of 0
// here.
float EventsPanel::graphWidth() const
{
    if (!plotGraph || csuPerMm == 0.0f)
        return 0.0f;
    return std::fabs(csuMaximum - csuMinimum) / csuPerMm;
}

void EventsPanel::setFilterEvents(int flag)
{
    // Filtering erases events from standard_ itself, so turning it off cannot bring them back.
    // Dropping the standard makes the next loadStandard() read it whole.
    if (filterEvents && !flag) {
        standard_.reset();
        layoutNeeded_ = true;
    }
    filterEvents = flag;
    // Cleared whatever the flag is, so that a later layout filters again if filtering is on.
    standardFiltered = 0;
}

// ---------------------------------------------------------------- binding

void EventsPanel::setWell(int newWellId)
{
    // Setting the same well again does nothing at all; reload() goes through 0 to get past this
    // test.
    if (newWellId == wellId)
        return;
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    layoutNeeded_ = true;
    // An id that is not found leaves the panel unbound, just as 0 does. It still draws its header,
    // but no list and no graph.
    if (!well) {
        wellId = 0;
        well_ = nullptr;
        return;
    }
    wellId = newWellId;
    well_ = well;
    elevation = well->type == 'O' ? 1 : 0;
    // The events are named with the prefixes the database holds now.
    readEventPrefixes();
    // Depends on versionId, so read() sets that field before it calls setWell(). A version set
    // afterwards would not have its events added here.
    if (versionId >= 0)
        well->addVersionEvents(versionId, eventDictionary);
    else
        well->removeVersionEvents(versionId);
    // The standard may have been thinned to the events of the well before, so it is read afresh
    // for this one.
    standard_.reset();
    standardFiltered = 0;
    // The line is read again as stored: edits made on it are gone.
    well->loadLoc();
    locModified_ = 0;
}

int EventsPanel::getWell()
{
    return wellId;
}

// Unbinding first is what makes setWell() do its work again for the same id: events, standard and
// line are all fetched anew, and unsaved edits to the line are lost. If the well can no longer be
// found, the panel stays unbound.
void EventsPanel::reload()
{
    const int previous = wellId;
    setWell(0);
    setWell(previous);
}

// ---------------------------------------------------------------- stored text

void EventsPanel::writeAttributes(std::string& text)
{
    // The base class writes its part first, then this panel's fields follow. Each field written
    // below is taken back in read() under the same eventsField name, so a field added here needs
    // its counterpart there.
    PanelBase::writeAttributes(text);
    namespace f = eventsField;
    StoredTextWriter out(text);
    out.put(f::columnWidth, eventColumnWidth);
    out.put(f::well, wellId);
    out.put(f::depthMode, depthMode);
    out.put(f::version, versionId);
    out.put(f::standard, standardId);
    out.put(f::filterEvents, filterEvents);
    out.put(f::plotGraph, plotGraph);
    out.put(f::showDepths, showDepths);
    out.put(f::fontSize, fontSize);
    out.put(f::csuMinimum, csuMinimum);
    out.put(f::csuMaximum, csuMaximum);
    out.put(f::csuPerMm, csuPerMm);
    out.put(f::indicatorLines, indicatorLines);
    out.put(f::plotLocs, plotLocs);
    out.put(f::highlight, highlightInStandard);
    out.put(f::errorBars, errorBars);
    out.put(f::eventNames, plotEventNames);
    out.put(f::plotList, plotList);
}

// Builds a panel from its stored fields in an order that matters. The constructor needs the well
// for the height, setWell() needs the version already set, and the column width comes last because
// its setter works out the total width from plotList, plotGraph and the csu limits.
std::unique_ptr<PanelBase> EventsPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = eventsField;
    const int well = context.wellFrom(fields, f::well);
    auto panel = std::make_unique<EventsPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    context.depthMode(fields, f::depthMode, *panel, false);
    panel->setFilterEvents(fields.get(f::filterEvents));
    panel->plotGraph = fields.get(f::plotGraph);
    panel->showDepths = fields.get(f::showDepths);
    panel->standardId = fields.get(f::standard);
    panel->versionId = fields.get(f::version);
    panel->fontSize = fields.get(f::fontSize);
    panel->csuMinimum = fields.get(f::csuMinimum);
    panel->csuMaximum = fields.get(f::csuMaximum);
    panel->csuPerMm = fields.get(f::csuPerMm);
    // Older texts end sooner: what they lack stays on.
    if (fields.present(f::indicatorLines)) {
        // Both fields hang on the presence of the first, so a text without indicatorLines leaves
        // plotLocs at its default as well.
        panel->indicatorLines = fields.get(f::indicatorLines);
        panel->plotLocs = fields.get(f::plotLocs);
    }
    panel->highlightInStandard = fields.get(f::highlight);
    panel->errorBars = fields.get(f::errorBars);
    panel->plotEventNames = fields.get(f::eventNames);
    panel->plotList = fields.get(f::plotList);
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    panel->setWell(well);
    panel->setEventColumnWidth(fields.get(f::columnWidth));
    return panel;
}

// ---------------------------------------------------------------- layout

void EventsPanel::loadStandard()
{
    // A standard kept from another id is dropped first, so changing standardId is enough to get
    // the new one at the next call.
    if (standard_ && standard_->std_id != standardId)
        standard_.reset();
    if (standardId != 0 && !standard_) {
        readEventPrefixes();
        standard_ = std::make_unique<compStd>(standardId, eventDictionary);
        standardFiltered = 0;
        // A standard read in part is not drawn.
        if (standard_->readFailed())
            standard_.reset();
    }
}

void EventsPanel::readForPaint()
{
    PanelBase::readForPaint();
    loadStandard();
}

// Besides answering, this marks the standard's event as found, which is what makes
// drawStandardEvents() write its name in red. Only the first event with the same id and kind is
// marked, and none when highlighting is off.
int EventsPanel::markIfInStandard(int evId, char kind)
{
    if (!highlightInStandard || !standard_)
        return 0;
    for (auto& e : standard_->events)
        if (e->ev_id == evId && e->kind == kind) {
            e->foundInWell = 1;
            return 1;
        }
    return 0;
}

// Erases from the loaded standard the events that the well does not hold, matching on id and kind
// together: a well with only the 'F' of a taxon loses the standard's 'L' of it. This walks
// well.events with the list's own cursor, so it must not be called from inside another walk over
// that list.
void EventsPanel::filterStandard(Well& well)
{
    auto held = [&well](const compStdEvt& s) {
        well.events.rewind();
        while (void* item = well.events.next()) {
            const auto* e = static_cast<EVt*>(item);
            if (e->ev_id == s.ev_id && e->kind == s.kind)
                return true;
        }
        return false;
    };
    auto& events = standard_->events;
    events.erase(std::remove_if(events.begin(), events.end(), [&](const auto& s) { return !held(*s); }),
                 events.end());
    standardFiltered = 1;
}

// Works in passes that build on each other: collect the events of this version within the range,
// group them into labels, wrap and shift the texts, spread them down the page, and note the space
// they take. Only then are the standard's names placed along the graph. Returns at once while the
// stored layout still holds.
void EventsPanel::layoutLabels(zDisplay* display)
{
    if (!layoutNeeded_)
        return;
    labels_.clear();
    standardLabelX_.clear();
    listInk_ = {};
    // The header height and text measuring used here are remembered, because layOutWhenNeeded()
    // compares them later to find out that the layout no longer fits.
    laidOutHeader_ = headerHeight;
    laidOutMeasuring_ = display->textMeasuring();
    loadStandard();
    // Red marks what the well holds inside the range shown now.
    if (standard_)
        for (auto& e : standard_->events)
            e->foundInWell = 0;
    Well* well = boundWell();
    if (!well) {
        // With no well the emptied lists are the finished layout, so it counts as done until
        // something marks it stale.
        layoutNeeded_ = false;
        return;
    }
    const ColumnArea area = panelColumnArea(*this, x, width);
    const ColumnFrame frame(*well, area);
    const float top = frame.scaledTop, base = frame.scaledBase;

    std::vector<ListedEvent> listed;
    int widestDecimals = 0;
    well->events.rewind();
    while (void* item = well->events.next()) {
        const auto* e = static_cast<EVt*>(item);
        if (e->interp_id != versionId)
            continue;
        if (!e->sample) {
            reportDbError("Error: null sample reference in Events panel");
            continue;
        }
        // The range test is made on the mapped depth against the frame's mapped limits. Comparing
        // a raw sample depth with them would mix two axes.
        const float d = mappedSampleDepth(*e->sample, *well, frame);
        if (!withinRange(d, top, base))
            continue;
        ListedEvent l;
        l.depth = d;
        l.y = frame.pageY(d);
        l.kind = e->kind;
        l.decimals = e->sample->getTypeGroup();
        l.inStandard = markIfInStandard(e->ev_id, e->kind) != 0;
        std::string name;
        e->formatName(name);
        l.text = e->qualifier.empty() ? name : e->qualifier + " " + name;
        widestDecimals = std::max(widestDecimals, l.decimals);
        listed.push_back(std::move(l));
    }
    labels_ = groupEventLabels(listed);
    // Shifted samples may change places, and an elevation well lists its
    // events from the deepest up: the labels are spread down the page.
    if (CH_CORECR || CH_OTHERCR || well->type == 'O')
        sortLabelGroups(labels_);

    {
        ScopedFont font(display, chartFontFace.c_str(), fontSize, 400);
        auto measure = [display](const std::string& text) {
            float w = 0.0f, h = 0.0f;
            getTextExtent(display, text.c_str(), w, h);
            return w;
        };
        depthColumnWidth_ = 0.0f;
        if (showDepths) {
            std::string widest = formatDepth(baseDepth, units, widestDecimals, false);
            // Drops the last character of the formatted depth, as depthText() does, so that the
            // column is measured on the same form of text that is written. The widest number of
            // decimals among the listed events is used, to leave room for the longest.
            widest.pop_back();
            depthColumnWidth_ = measure(widest) + 1.0f;
        }
        // What remains for names after the marker, the depths and a 4 mm margin. Wrapping sets
        // label.lines, from which the shifts below are worked out.
        const float available = eventColumnWidth - markerWidth - depthColumnWidth_ - 4.0f;
        for (EventLabel& label : labels_) {
            label.text = wrapEventLabel(label.text, available, measure, label.lines);
            // Keeps the event's own place before the name is shifted, so that the depth text does
            // not take on the shift meant for the name.
            label.depthY = label.y;
            const float block = static_cast<float>(label.lines) * fontSize;
            // A last occurrence ends at its depth, a first one starts there, and other kinds are
            // centred on it. Two lines at a font size of 2.5 make a block of 5 mm: 'L' moves up 5,
            // 'F' stays, and the rest move up 2.5.
            if (label.kind == 'L')
                label.y -= block;
            else if (label.kind != 'F')
                label.y -= block * 0.5f;
        }
    }

    // Each depth is written once: a top and a base of one sample share it.
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i].depthWritten = showDepths && (i == 0 || depthText(labels_[i]) != depthText(labels_[i - 1]) ||
                                                 std::fabs(labels_[i].depthY - labels_[i - 1].depthY) > 0.01f);
    placeEventLabels(labels_, fontSize, area.originY, frame.pageY(base));
    noteListInk(display);

    layoutNeeded_ = false;
    if (standardId == 0 || !standard_)
        return;
    if (csuPerMm < tiny)
        csuPerMm = 1.0f;
    const float g = std::fabs(csuMaximum - csuMinimum) / csuPerMm;
    // Runs before the places below are collected, because those are counted over the events that
    // remain. The flag keeps it to one pass for each time the standard is read or the filter set.
    if (filterEvents && !standardFiltered)
        filterStandard(*well);
    const float lo = std::min(csuMinimum, csuMaximum), hi = std::max(csuMinimum, csuMaximum);
    std::vector<float> q;
    // The graph runs from csuMaximum at its left edge downwards: with a maximum of 100 and 2 per
    // mm, an event at 40 stands 30 mm from the left.
    for (const auto& s : standard_->events)
        if (s->csu >= lo && s->csu <= hi)
            q.push_back(std::fabs(csuMaximum - s->csu) / csuPerMm);
    std::reverse(q.begin(), q.end());
    fitStandardNames(display, g);
    spreadStandardNames(q, standardNameWidth_, g);
    // The list was turned round for the spreading and is turned back here, so that entry k belongs
    // to the k-th event in range, as drawStandardEvents() counts them.
    standardLabelX_.assign(q.rbegin(), q.rend());
}

// Measures how far the list's texts reach without drawing them, for inkBounds(). Right is counted
// from the list's left edge, and top and bottom from the depth origin. The offsets repeat those of
// drawList(), so a change to the spacing there has to be made here too.
void EventsPanel::noteListInk(zDisplay* display)
{
    ScopedFont font(display, chartFontFace.c_str(), fontSize, 400);
    auto take = [this](float right, float top, float bottom) {
        // The first text sets the limits outright and later ones widen them. Without the flag, the
        // zeros the limits start from would count as ink.
        listInk_.right = listInk_.any ? std::max(listInk_.right, right) : right;
        listInk_.top = listInk_.any ? std::min(listInk_.top, top) : top;
        listInk_.bottom = listInk_.any ? std::max(listInk_.bottom, bottom) : bottom;
        listInk_.any = true;
    };
    // As the list draws them: a depth at its event's place, the name's lines
    // one font size apart, each line's highlighted parts side by side.
    const float depthLeft = markerWidth * 0.25f + 0.5f;
    const float nameLeft = (showDepths ? depthColumnWidth_ : 0.0f) + 0.5f + markerWidth;
    for (const EventLabel& label : labels_) {
        float w = 0.0f, h = 0.0f;
        if (showDepths && label.depthWritten) {
            getTextExtent(display, depthText(label).c_str(), w, h);
            take(depthLeft + w, label.depthY - fontSize * 0.5f, label.depthY - fontSize * 0.5f + h);
        }
        float lineTop = label.y;
        std::size_t start = 0;
        while (start <= label.text.size()) {
            std::size_t end = label.text.find('\n', start);
            if (end == std::string::npos)
                end = label.text.size();
            float lineWidth = 0.0f, lineHeight = 0.0f;
            std::size_t from = start;
            while (from <= end) {
                // The '\' marks switch colour and are not written, so the parts between them are
                // measured one by one and added, just as drawList() places them.
                std::size_t mark = label.text.find('\\', from);
                if (mark == std::string::npos || mark > end)
                    mark = end;
                if (mark > from) {
                    getTextExtent(display, label.text.substr(from, mark - from).c_str(), w, h);
                    lineWidth += w;
                    lineHeight = std::max(lineHeight, h);
                }
                from = mark + 1;
            }
            take(nameLeft + lineWidth, lineTop, lineTop + lineHeight);
            lineTop += fontSize;
            // Steps past the line break. At the last line this goes beyond the text's length and
            // ends the loop; an empty text still passes once, as a line of no width.
            start = end + 1;
        }
    }
}

// Widens the base class's bounds by the list's texts, which may reach past the panel's frame. The
// left edge needs no widening because the list's texts start to the right of it. The layout must
// be current before listInk_ is read.
void EventsPanel::inkBounds(zDisplay* display, float& left, float& top, float& right, float& bottom)
{
    PanelBase::inkBounds(display, left, top, right, bottom);
    if (!plotList || !display || !boundWell())
        return;
    layOutWhenNeeded(display);
    if (!listInk_.any)
        return;
    const float origin = depthOriginY(y, headerHeight);
    right = std::max(right, x + graphWidth() + listInk_.right + penReach);
    top = std::min(top, origin + listInk_.top - penReach);
    bottom = std::max(bottom, origin + listInk_.bottom + penReach);
}

// Turns a held depth back into what the reader expects to see. In depth mode 3 it is a tenth of
// the value with two decimals, so 1250 reads "125.00", and neither unit nor sign is touched.
// Otherwise metres become feet where the panel uses them, and an elevation well's negated depth
// gets its sign back, so -150 is shown as 150.
std::string EventsPanel::depthText(const EventLabel& label) const
{
    const float d = label.depth;
    if (depthMode == 3) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.2f", d / 10.0f);
        return buffer;
    }
    float shown = units == 'F' ? static_cast<float>(d * feetPerMetre) : d;
    if (elevation)
        shown = -shown;
    std::string text = formatDepth(shown, units, label.decimals, false);
    trimLeft(text);
    if (!text.empty())
        text.pop_back();
    return text;
}

// The names stand side by side along the graph, each as wide as its text is
// high, and reach up from above their ticks to below the units line: where
// they do not fit at the font size, all are written smaller, so that none is
// written over another or over the header's own texts.
void EventsPanel::fitStandardNames(zDisplay* display, float g)
{
    const float lo = std::min(csuMinimum, csuMaximum), hi = std::max(csuMinimum, csuMaximum);
    std::vector<std::string> names;
    for (const auto& s : standard_->events)
        if (s->csu >= lo && s->csu <= hi)
            names.push_back(standardNameText(*s));
    // With a 70 mm header this is 70 - 9 - 4 - 0.5 = 56.5 mm for the longest name, less the height
    // of the units line where there is one.
    float room = headerHeight - standardNameDrop - headerBand - nameGap;
    if (!standard_->units.empty()) {
        ScopedFont font(display, chartFontFace.c_str(), axisFontSize, 400);
        float tw = 0.0f, th = 0.0f;
        getTextExtent(display, unitsText(*standard_).c_str(), tw, th);
        room -= th;
    }
    const float count = static_cast<float>(names.size());
    struct Extent {
        float high;      // across the graph
        float longest;   // up the header
    };
    // Measures with the font turned by 90 degrees, as the names are drawn: a text's height is what
    // it takes across the graph and its width is how far it reaches up the header.
    auto measure = [&](float size) {
        ScopedFont font(display, chartFontFace.c_str(), size, 400, 90);
        Extent e{size, 0.0f};
        for (const std::string& name : names) {
            float tw = 0.0f, th = 0.0f;
            getTextExtent(display, name.c_str(), tw, th);
            e.longest = std::max(e.longest, tw);
            e.high = th;
        }
        return e;
    };
    auto fits = [&](const Extent& e) { return count * e.high <= g && e.longest <= room; };
    standardNameSize_ = fontSize;
    Extent e = measure(fontSize);
    if (!names.empty() && !fits(e)) {
        // Text shrinks with its font: start near the size that fits, in whole
        // logical units, and step down from there.
        const float share = std::min(g / (count * e.high), room > 0.0f && e.longest > 0.0f ? room / e.longest : 0.0f);
        // Rounds down to a tenth. With 40 names each 2 mm high on a 60 mm graph, 80 mm are wanted,
        // the share is 0.75, and a font size of 2 starts at 1.5.
        float size = std::max(std::floor(fontSize * std::clamp(share, 0.0f, 1.0f) * 10.0f) / 10.0f, smallestName);
        // Measures again after every step, so that e belongs to the size finally kept; its height
        // becomes standardNameWidth_. At the smallest size the loop stops whether the names fit or
        // not.
        for (e = measure(size); size > smallestName && !fits(e); e = measure(size))
            size = std::max(size - 0.1f, smallestName);
        standardNameSize_ = size;
    }
    standardNameWidth_ = e.high;
}

// ---------------------------------------------------------------- drawing

float EventsPanel::pageYOf(float mapped, float top) const
{
    return depthOriginY(y, headerHeight) + depthSpanToChartMm(mapped - top, scale, 'M');
}

void EventsPanel::draw(zDisplay* display, const zRect* visible)
{
    // A panel out of view is left before any layout is made, so its labels stay stale until it is
    // first needed.
    if (panelOutside(*this, display, visible))
        return;
    layOutWhenNeeded(display);
    ScopedLock lock(display);
    Well* well = boundWell();
    if (!well) {
        drawPanelHeader(display, x, y, width, height, headerHeight, title);
        return;
    }
    const ColumnArea area = panelColumnArea(*this, x, width);
    const ColumnFrame frame(*well, area);
    const float top = frame.scaledTop, base = frame.scaledBase;
    ScopedPen thin(display, black, 0.1f);
    const float g = graphWidth();

    // The graph's header and axis come first and the list next; the marks and the line of
    // correlation are drawn last and lie on top. The graph takes the left g millimetres and the
    // list the rest.
    if (plotGraph) {
        drawPanelHeaderColumns(display, x, y, g, height, headerHeight, 0, "", graphHeading(), "", 0);
        drawStandardAxis(display, x, g);
        if (plotEventNames) {
            drawStandardEvents(display);
            if (highlightInStandard && plotList) {
                ScopedFont note(display, chartFontFace.c_str(), 2.0f, 400, 90);
                drawText(display, x + g + 1.0f, y + headerHeight - 1.0f, "highlighted taxa occur in Composite Standard");
            }
        } else if (plotLocs) {
            ScopedFont big(display, chartFontFace.c_str(), 5.0f, 700);
            float tw = 0.0f, th = 0.0f;
            getTextExtent(display, "LOC", tw, th);
            drawText(display, x + g * 0.5f - tw * 0.5f, y + headerHeight - 10.0f, "LOC");
        }
    }
    if (plotList)
        drawList(display, top);
    if (plotGraph) {
        ScopedFont font(display, chartFontFace.c_str(), fontSize, 400);
        if (plotEventNames)
            drawGraphEvents(display, *well, top, base);
        if (plotLocs)
            drawLOCs(display, *well, area.originY, top, base);
    }
}

// Used for both drawing the heading and registering its keys, so that the two agree on the text.
// Without a standard only the opening words are left.
std::string EventsPanel::graphHeading() const
{
    return "Composite Standard : " + (standard_ ? standard_->name : std::string());
}

void EventsPanel::layOutWhenNeeded(zDisplay* display)
{
    // The names of the standard are fitted to the header's height.
    if (laidOutHeader_ != headerHeight || laidOutMeasuring_ != display->textMeasuring())
        layoutNeeded_ = true;
    if (layoutNeeded_)
        layoutLabels(display);
}

// Registers the header texts with the same widths and titles that draw() uses, and follows the
// same choice of parts. The layout comes first because it loads the standard, whose name is part
// of the graph's heading.
void EventsPanel::registerKeys(zDisplay* display)
{
    layOutWhenNeeded(display);
    if (!boundWell()) {
        registerPanelHeaderKeys(display, width, headerHeight, title);
        return;
    }
    const float g = graphWidth();
    if (plotGraph)
        registerPanelHeaderColumnsKeys(display, g, headerHeight, "", graphHeading(), "", 0);
    if (plotList)
        registerPanelHeaderKeys(display, width - g, headerHeight, title);
}

void EventsPanel::drawList(zDisplay* display, float top)
{
    const float g = graphWidth();
    const float m = markerWidth;
    const float f = fontSize;
    drawPanelHeader(display, x + g, y, width - g, height, headerHeight, title);
    ScopedFont font(display, chartFontFace.c_str(), f, 400);
    ScopedBrush fill(display, black);
    const float yTop = depthOriginY(y, headerHeight);
    for (const EventLabel& label : labels_) {
        const float d = label.depth;
        // yD is the event's true place on the page, while yL is where its name ended up after the
        // spreading. The lines drawn below lead from one to the other.
        float yD = pageYOf(d, top);
        const float yL = label.y + yTop;
        float xx = x + g;
        if (showDepths) {
            // The tick slants from the event to its depth, which stands with its name.
            if (label.depthWritten) {
                const float yT = label.depthY + yTop;
                drawLine(display, xx, yD, xx + m * 0.25f, yT, DASH_SOLID);
                drawText(display, xx + m * 0.25f + 0.5f, yT - f * 0.5f, depthText(label).c_str());
            }
            xx += depthColumnWidth_;
        }
        xx += 0.5f;
        const float xb = xx + m - m * 0.125f;
        const float lines = static_cast<float>(label.lines);
        float b = 0.0f, yE = 0.0f;
        float px[3], py[3];
        // Each kind sets a triangle for the marker and a bar beside the name. For 'F' with two
        // lines at 2.5 mm, b is 4.5: the bar starts 0.25 mm below the name's top and ends 0.25 mm
        // above its foot.
        if (label.kind == 'F') {
            yD += 0.25f;
            b = lines * f - 0.5f;
            px[0] = xx, py[0] = yD, px[1] = xx + m * 0.25f, py[1] = yD + 0.5f, px[2] = xx + m * 0.25f, py[2] = yD;
            yE = yL + 0.25f;
        } else if (label.kind == 'L') {
            yD -= 0.25f;
            // Negative, since this bar runs upwards from near the name's foot. Two lines at 2.5 mm
            // give -4.5.
            b = -(lines * f) + 0.5f;
            px[0] = xx, py[0] = yD, px[1] = xx + m * 0.25f, py[1] = yD - 0.5f, px[2] = xx + m * 0.25f, py[2] = yD;
            yE = yL + lines * f - 0.25f;
        } else {
            b = -(f * 0.5f) - 0.25f;
            px[0] = xx, py[0] = yD, px[1] = xx + m * 0.25f, py[1] = yD - 0.5f, px[2] = xx + m * 0.25f,
            py[2] = yD + 0.5f;
            // The bar stands by the name's middle, so that a moved name is led to as well.
            yE = yL + lines * f * 0.5f;
            // Draws the lower half of the bar; the line shared by all kinds further down adds the
            // upper half, because b is negative here.
            drawLine(display, xb, yE, xb, yE - b, DASH_SOLID);
        }
        drawPolygon(display, px, py, 3);
        const float stub = xx + m * 1.5f * 0.25f;
        drawLine(display, xx, yD, stub, yD, DASH_SOLID);
        drawLine(display, stub, yD, xb, yE, DASH_SOLID);
        drawLine(display, xb, yE, xb, yE + b, DASH_SOLID);

        // '\' toggles red, only where the graph says what red means.
        display->setTextColor(black);
        // Declared outside the loop over lines, so a highlighted name that was wrapped goes on in
        // red on its next line.
        bool highlighted = false;
        float yT = yL;
        std::size_t start = 0;
        while (start <= label.text.size()) {
            std::size_t end = label.text.find('\n', start);
            if (end == std::string::npos)
                end = label.text.size();
            std::string line = label.text.substr(start, end - start);
            start = end + 1;
            float offset = 0.0f;
            for (std::size_t mark; (mark = line.find('\\')) != std::string::npos;) {
                const std::string part = line.substr(0, mark);
                if (!part.empty()) {
                    drawText(display, xx + m + offset, yT, part.c_str());
                    float tw = 0.0f, th = 0.0f;
                    getTextExtent(display, part.c_str(), tw, th);
                    offset += tw;
                }
                // Without the graph the marks are still cut out of the text, but the colour stays
                // black.
                if (plotGraph) {
                    highlighted = !highlighted;
                    display->setTextColor(highlighted ? red : black);
                }
                line.erase(0, mark + 1);
            }
            if (!line.empty())
                drawText(display, xx + m + offset, yT, line.c_str());
            yT += f;
        }
        display->setTextColor(black);
    }
}

// Writes the largest value at the left and the smallest at the right, then the ticks along the
// header's foot. Positions are measured down from the maximum, the same way events and segments
// are placed.
void EventsPanel::drawStandardAxis(zDisplay* display, float gx, float g)
{
    const float bottom = y + headerHeight;
    {
        ScopedFont font(display, chartFontFace.c_str(), axisFontSize, 400);
        float tw = 0.0f, th = 0.0f;
        const std::string maximum = formatFloatTrimmed(csuMaximum, 4);
        getTextExtent(display, maximum.c_str(), tw, th);
        drawText(display, gx, bottom - th, maximum.c_str());
        const std::string minimum = formatFloatTrimmed(csuMinimum, 4);
        getTextExtent(display, minimum.c_str(), tw, th);
        drawText(display, gx + g - tw, bottom - th, minimum.c_str());
        if (standard_ && !standard_->units.empty())
            drawText(display, gx + 1.0f, y + headerBand, unitsText(*standard_).c_str());
    }
    if (csuPerMm == 0.0f)
        return;
    const float lo = std::min(csuMinimum, csuMaximum), hi = std::max(csuMinimum, csuMaximum);
    float first = 0.0f, labelStep = 0.0f, tickStep = 0.0f;
    int decimals = 0;
    // The axis borrows the depth scale's tick steps by treating csu as metres: 0.5 per mm is
    // passed as a scale of 500, at which 1 mm on the page is half a metre. The negated comparison
    // also turns away a step that is not a number, which would never end a loop by itself.
    if (!computeDepthTicks(lo, csuPerMm * 1000.0f, 'M', first, labelStep, tickStep, decimals) || !(tickStep > 0.0f))
        return;
    const float minor = tickStep * 0.5f;
    // A page holds no more ticks than this; a scale gone wild draws none.
    constexpr int tickLimit = 5000;
    float v = first;
    for (int n = 0; v > lo && n < tickLimit; ++n, v -= minor)
        drawLine(display, gx + std::fabs(hi - v) / csuPerMm, bottom, gx + std::fabs(hi - v) / csuPerMm,
                 bottom - 0.75f, DASH_SOLID);
    for (int n = 0; v < hi && n < tickLimit; ++n, v += minor)
        drawLine(display, gx + std::fabs(hi - v) / csuPerMm, bottom, gx + std::fabs(hi - v) / csuPerMm,
                 bottom - 0.75f, DASH_SOLID);
    v = first;
    for (int n = 0; v < csuMaximum && n < tickLimit; ++n, v += labelStep)
        drawLine(display, gx + std::fabs(csuMaximum - v) / csuPerMm, bottom, gx + std::fabs(csuMaximum - v) / csuPerMm,
                 bottom - 1.5f, DASH_SOLID);
}

void EventsPanel::drawStandardEvents(zDisplay* display)
{
    if (!standard_ || !boundWell() || csuPerMm == 0.0f)
        return;
    ScopedFont font(display, chartFontFace.c_str(), standardNameSize_, 400, 90);
    const float yb = y + headerHeight;
    const float lo = std::min(csuMinimum, csuMaximum), hi = std::max(csuMinimum, csuMaximum);
    std::size_t k = 0;
    for (const auto& s : standard_->events) {
        // Has to skip exactly the events that layoutLabels() skipped, limits included, since k
        // counts only those within range. A different test here would give names the places of
        // their neighbours.
        if (s->csu < lo || s->csu > hi)
            continue;
        const float xe = x + std::fabs(csuMaximum - s->csu) / csuPerMm;
        // Falls back to the event's own place when no spread place is stored for it.
        const float xs = x + (k < standardLabelX_.size() ? standardLabelX_[k] : xe - x);
        ++k;
        // Three strokes lead from the event's true place to its name: straight up from 2 to 4 mm,
        // slanting to the spread place from 4 to 6, and straight again to 8.
        drawLine(display, xe, yb - 2.0f, xe, yb - 4.0f, DASH_SOLID);
        drawLine(display, xe, yb - 4.0f, xs, yb - 6.0f, DASH_SOLID);
        drawLine(display, xs, yb - 6.0f, xs, yb - 8.0f, DASH_SOLID);
        display->setTextColor(s->foundInWell ? red : black);
        // Moves the turned text back by half its height, so that it stands centred over its tick.
        drawText(display, xs - standardNameWidth_ * 0.5f, yb - standardNameDrop, standardNameText(*s).c_str());
    }
    display->setTextColor(black);
}

void EventsPanel::drawGraphEvents(zDisplay* display, Well& well, float top, float base)
{
    const ColumnArea area = panelColumnArea(*this, x, width);
    const ColumnFrame frame(well, area);
    const float g = graphWidth();
    well.events.rewind();
    while (void* item = well.events.next()) {
        const auto* e = static_cast<EVt*>(item);
        if (e->interp_id != versionId || !e->sample)
            continue;
        const float d = mappedSampleDepth(*e->sample, well, frame);
        if (!withinRange(d, top, base))
            continue;
        const float yE = pageYOf(d, top);
        // The error bar runs to the nearest sample on the side where the event might really lie:
        // the one before for a first occurrence, the one after for a last. Other kinds have no
        // bar.
        Sample* neighbour = e->kind == 'F'   ? well.samples.sampleBefore(e->sample)
                            : e->kind == 'L' ? well.samples.sampleAfter(e->sample)
                                             : nullptr;
        float y2 = 0.0f;
        if (neighbour) {
            // Held within the panel's range, so that a neighbour beyond the top or base gives a
            // bar ending at that limit.
            const float d2 = std::clamp(mappedSampleDepth(*neighbour, well, frame), std::min(top, base),
                                        std::max(top, base));
            y2 = pageYOf(d2, top);
        }
        drawGraphEvent(display, yE, y2, g, e->ev_id, e->kind, e->qualifier);
    }
}

// Marks one event where its depth meets its place in the standard. Nothing is drawn for an event
// the standard lacks. A cross stands for 'F', a circle for 'L' and a square for the rest.
void EventsPanel::drawGraphEvent(zDisplay* display, float yE, float y2, float g, int evId, char kind,
                                 const std::string& qualifier)
{
    if (csuPerMm == 0.0f || !standard_)
        return;
    const compStdEvt* match = nullptr;
    for (const auto& s : standard_->events)
        if (s->ev_id == evId && (kind == ' ' || s->kind == kind)) {
            match = s.get();
            break;
        }
    const float lo = std::min(csuMinimum, csuMaximum), hi = std::max(csuMinimum, csuMaximum);
    // The limits themselves are left out here, so an event exactly at csuMinimum or csuMaximum has
    // its name in the header but no mark on the graph's edge.
    if (!match || !(match->csu > lo && match->csu < hi))
        return;
    const float xe = x + std::fabs(csuMaximum - match->csu) / csuPerMm;
    // The caller passes a y2 of 0 when there is no neighbouring sample, so this test also means
    // "has a far end".
    const bool bar = y2 > tiny && errorBars;
    if (kind == 'F') {
        {
            ScopedPen pen(display, zColor(0, 128, 128), 0.4f);
            drawLine(display, xe, yE - 1.0f, xe, yE + 1.0f, DASH_SOLID);
            drawLine(display, xe - 1.0f, yE, xe + 1.0f, yE, DASH_SOLID);
        }
        if (bar) {
            ScopedPen pen(display, zColor(0, 180, 180), 0.275f);
            drawLine(display, xe, yE - 1.0f, xe, y2, DASH_SOLID);
            drawLine(display, xe + 0.5f, y2, xe - 0.5f, y2, DASH_SOLID);
        }
    } else if (kind == 'L') {
        {
            ScopedPen pen(display, zColor(200, 20, 20), 0.4f);
            drawEllipse(display, xe - 1.0f, yE - 1.0f, xe + 1.0f, yE + 1.0f);
        }
        if (bar) {
            ScopedPen pen(display, red, 0.275f);
            drawLine(display, xe, yE + 1.0f, xe, y2, DASH_SOLID);
            drawLine(display, xe + 0.5f, y2, xe - 0.5f, y2, DASH_SOLID);
        }
    } else {
        ScopedPen pen(display, black, 0.4f);
        ::drawFrame(display, xe - 1.0f, yE - 1.0f, xe + 1.0f, yE + 1.0f, DASH_SOLID);
    }
    if (indicatorLines) {
        ScopedPen pen(display, black, 0.1f);
        drawLine(display, xe, yE, x + g, yE, DASH_SHORT);
        drawLine(display, xe, yE, xe, y + headerHeight, DASH_SHORT);
    }
    if (!qualifier.empty()) {
        float tw = 0.0f, th = 0.0f;
        getTextExtent(display, qualifier.c_str(), tw, th);
        // Beside its mark, on the side that keeps it off the list's depths.
        const float at = xe + 1.0f + tw > x + g ? xe - 1.0f - tw : xe + 1.0f;
        drawText(display, at, yE - th, qualifier.c_str());
    }
}

void EventsPanel::drawLOCs(zDisplay* display, Well& well, float y0, float top, float base)
{
    if (csuPerMm == 0.0f)
        return;
    const float left = x, right = x + width - (plotList ? eventColumnWidth : 0.0f);
    const float bottom = pageYOf(base, top);
    for (const auto& seg : well.locs) {
        if (seg->interp_id != versionId)
            continue;
        float x1 = x + (csuMaximum - seg->csu1) / csuPerMm;
        float x2 = x + (csuMaximum - seg->csu2) / csuPerMm;
        const bool flat = std::fabs(seg->depth1 - seg->depth2) < tiny;
        float v1 = 0.0f, v2 = 0.0f;
        // In this mode the vertical axis is csu times ten, the counterpart of the division by ten
        // in depthText(), so the stored depths are not used: a csu of 125 is placed at 1250.
        if (depthMode == 3) {
            v1 = 10.0f * seg->csu1;
            v2 = 10.0f * seg->csu2;
        } else {
            v1 = well.scaleDepth(depthMode, heldDepth(well, seg->depth1), 'M', std::string(), flat ? 0 : 1);
            v2 = well.scaleDepth(depthMode, heldDepth(well, seg->depth2), 'M', std::string(), flat ? 1 : 0);
        }
        float y1 = pageYOf(v1, top), y2 = pageYOf(v2, top);
        int visible = 0;
        // Clips to the graph and not to the panel, so that a segment running past the csu limits
        // does not cross the list.
        clipLine(x1, y1, x2, y2, left, y0, right, bottom, visible);
        if (!visible)
            continue;
        const int dash = seg->bnd == 1 ? DASH_SHORT : seg->bnd == 2 ? DASH_LONG : DASH_SOLID;
        ScopedPen pen(display, zColor(seg->red, seg->green, seg->blue), seg->lineWidth, dash);
        if (seg->bnd == 4 || seg->bnd == 5) {
            // The wavy line is handed its left end first, whichever way the segment was stored.
            if (x1 <= x2)
                drawWavyLine(display, x1, y1, x2, y2, seg->bnd == 5);
            else
                drawWavyLine(display, x2, y2, x1, y1, seg->bnd == 5);
        } else {
            drawLine(display, x1, y1, x2, y2, dash);
        }
    }
}

// ---------------------------------------------------------------- lines of correlation

void EventsPanel::columnExtent(float, float& left, float& right)
{
    left = x;
    right = x + width - (plotList ? eventColumnWidth : 0.0f);
}

int EventsPanel::isModified()
{
    return locModified_;
}

bool EventsPanel::saveEdits()
{
    if (!locModified_)
        return true;
    // The edits stay in memory, and modified, until the lines are read again.
    return storeLOC();
}

// The inverse of the graph's horizontal mapping: with a maximum of 100 and 2 per mm, a point 10 mm
// from the left edge gives 80. The result is not held to the graph's limits, and is 0 when there
// is no graph.
float EventsPanel::xToCsu(float px) const
{
    if (!plotGraph)
        return 0.0f;
    return csuMaximum - (px - x) * csuPerMm;
}

// Finds the segment under a click and selects it, filling in its three handles. The depth comes in
// the panel's unit and is turned to metres first. The handles are emptied at the start, so after a
// miss they hold nothing from an earlier hit.
bool EventsPanel::hitTest(float depth, float csu, LocHandle& end1, LocHandle& middle, LocHandle& end2)
{
    Well* well = boundWell();
    if (!well)
        return false;
    const float top = well->scaleDepth(depthMode, feetToMetres(topDepth, units), 'M', std::string(), 1);
    const float clicked = feetToMetres(depth, units);
    const float y0 = depthOriginY(y, headerHeight);
    const float perMm = csuPerMm != 0.0f ? csuPerMm : 1.0f;
    const float px = x + (csuMaximum - csu) / perMm;
    const float py = y0 + depthSpanToChartMm(clicked - top, scale, 'M');
    // The pick tolerance of 3 mm on the page turned into metres of depth: at a scale of 1000 it is
    // 3 m.
    const float depthTolerance = 0.003f * scale;
    const float csuTolerance = pickTolerance * perMm;
    end1 = middle = end2 = LocHandle{};
    LOC* picked = nullptr;
    for (const auto& seg : well->locs) {
        // Clears every segment's mark, which is why the loop goes on after a hit instead of
        // stopping. At most one segment is selected afterwards, the first that matched.
        seg->selected = 0;
        if (picked)
            continue;
        const float d1 = heldDepth(*well, seg->depth1), d2 = heldDepth(*well, seg->depth2);
        // The box compares whole numbers: a click just outside it is no hit however near.
        const bool inDepth = int(clicked) >= int(std::min(d1, d2) - depthTolerance) &&
                             int(clicked) <= int(std::max(d1, d2) + depthTolerance);
        const bool inCsu = int(csu) >= int(std::min(seg->csu1, seg->csu2) - csuTolerance) &&
                           int(csu) <= int(std::max(seg->csu1, seg->csu2) + csuTolerance);
        if (!inDepth || !inCsu)
            continue;
        const float x1 = x + (csuMaximum - seg->csu1) / perMm, x2 = x + (csuMaximum - seg->csu2) / perMm;
        const float y1 = y0 + depthSpanToChartMm(well->scaleDepth(depthMode, d1, 'M', std::string(), 1) - top, scale, 'M');
        const float y2 = y0 + depthSpanToChartMm(well->scaleDepth(depthMode, d2, 'M', std::string(), 1) - top, scale, 'M');
        const float length = distance(x1, y1, x2, y2);
        // Compares the way from one end to the other through the click with the straight length,
        // which gives an area widest at the middle. On a 40 mm segment, a click 5 mm off the
        // middle adds about 1.2 mm and hits, while 8 mm off adds about 3.1 and misses.
        if (std::fabs(distance(px, py, x1, y1) + distance(px, py, x2, y2) - length) >= pickTolerance)
            continue;
        seg->selected = 1;
        end1 = handleAround(x1, y1);
        end2 = handleAround(x2, y2);
        middle = handleAround((x1 + x2) * 0.5f, (y1 + y2) * 0.5f);
        picked = seg.get();
    }
    return picked != nullptr;
}

// The segment still belongs to the well; the pointer is good only until that segment is deleted or
// the line is read again.
LOC* EventsPanel::firstSelectedSegment()
{
    Well* well = boundWell();
    if (!well)
        return nullptr;
    for (const auto& seg : well->locs)
        if (seg->selected)
            return seg.get();
    return nullptr;
}

void EventsPanel::deleteSelectedSegment()
{
    Well* well = boundWell();
    if (!well)
        return;
    auto selected = std::find_if(well->locs.begin(), well->locs.end(), [](const auto& seg) { return seg->selected; });
    // Nothing selected, nothing deleted: the line is as the database holds it.
    if (selected == well->locs.end())
        return;
    // Erasing destroys the segment, so a pointer obtained from firstSelectedSegment() must not be
    // used after this.
    well->locs.erase(selected);
    locModified_ = 1;
}

// Takes ownership of the segment and adds it at the end of the well's line. When there is no well
// the failure is reported and the segment is destroyed with the argument, so the caller cannot try
// again with it.
bool EventsPanel::addLOCPoint(std::unique_ptr<LOC> segment)
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well) {
        reportDbError(missingWell);
        return false;
    }
    locModified_ = 1;
    well->locs.push_back(std::move(segment));
    return true;
}

bool EventsPanel::storeLOC()
{
    Well* well = wellId > 0 ? findWell(wellList, wellId, 0) : nullptr;
    if (!well) {
        reportDbError(missingWell);
        return false;
    }
    well->editLoc();
    return false;
}

// From the panel's unit and sign to those of the database: on an elevation well in a panel in
// feet, 100 becomes 30.48 m and is stored as -30.48. fromStoredDepth() undoes exactly this, so the
// two must change together.
float EventsPanel::toStoredDepth(float panelDepth) const
{
    const float metres = feetToMetres(panelDepth, units);
    return elevation ? -metres : metres;
}

float EventsPanel::fromStoredDepth(float storedMetres) const
{
    const float held = elevation ? -storedMetres : storedMetres;
    return metresToFeet(held, units);
}

// Gives the stretch across the list, kept a little inside its edges: a 60 mm graph and a 50 mm
// list at x = 0 give 61.5 to 107. Without a list, both ends fall on the panel's right edge and the
// stretch has no length.
void EventsPanel::correlationSpan(float& left, float& right)
{
    if (plotList) {
        left = x + graphWidth() + 1.5f;
        right = x + width - 3.0f;
    } else {
        left = right = x + width;
    }
}

int EventsPanel::panelLineSpan(int itemId, char kind, LineSpan& span, int selection)
{
    // The base class decides whether there is a span at all, and span is only added to when it
    // says so.
    if (!PanelBase::panelLineSpan(itemId, kind, span, selection))
        return 0;
    span.split = 1;
    correlationSpan(span.innerLeft, span.innerRight);
    return 1;
}
