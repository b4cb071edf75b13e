/*
 * Draws a well's interval comments as text boxes down the page, and moves a comment that does not
 * fit its box to the chart key behind a footnote marker. setWell loads the comments, placeComments
 * turns them into sorted boxes with a minimum height, and draw paints those boxes. registerKeys
 * runs the same placement and the same fitting sizes without painting, so that the key gets the
 * footnotes the drawing refers to.
 */
#include "panels/IntcomPanel.h"

#include "chart/ChartKeyList.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/HitRectangles.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/ZoneDrawing.h"
#include "db/Database.h"
#include "model/TextLimit.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t longestComment = 1023;
constexpr std::size_t longestFootnote = 70;
// Passed both to the drawing and to the fit test; different limits would make them disagree on
// which comments become footnotes.
constexpr int maxLines = 30;
constexpr float labelledBoxHeight = 3.0f;
constexpr float tiny = 0.0001f;
const zColor black(0, 0, 0);

// One comment as drawn: its box on the page and what ends it.
struct CommentBox {
    // Depths after the frame's mapping and before any clipping. They decide the order of the boxes
    // and whether the panel cuts an end.
    float scaledTop;
    float scaledBase;
    float topValue;       // the depth labels, as the interval maps
    float baseValue;
    float trueTop;        // page y of the interval's ends
    float trueBottom;
    bool topLine;         // not drawn where the panel cuts the interval
    bool baseLine;
    std::string text;
    float shownTop;       // after the minimum height
    float shownBottom;
};

// A comment too long for its box stands in the chart key by its first 70 characters.
std::string commentFootnote(const std::string& text)
{
    // A shorter result shows that text was cut, and the dots are added just then: 70 characters
    // stay as they are, 71 become the first 70 and "...".
    std::string footnote = limitCharacters(text, longestFootnote);
    if (footnote.size() < text.size())
        footnote += "...";
    return footnote;
}

// The comment wrapped at the font size or 1 mm smaller; else its footnote.
void drawComment(zDisplay* display, float x, float top, float width, float bottom, const std::string& text,
                 float fontSize)
{
    // The first size that fits ends the search. A font size of 1 or less leaves no positive second
    // size, so that try is skipped.
    for (float size : {fontSize, fontSize - 1.0f})
        if (size > 0.0f && drawWrappedText(display, size, x, top, width, bottom, text, "", "", 0, maxLines))
            return;
    drawFootnoteMarker(display, x, top, width, bottom, chartKeyList.addKey(commentFootnote(text)));
}

void registerComment(zDisplay* display, float top, float width, float bottom, const std::string& text, float fontSize)
{
    // Must keep the same sizes, order and line limit as drawComment, or the key and the markers on
    // the page would part ways.
    for (float size : {fontSize, fontSize - 1.0f})
        if (size > 0.0f && wrappedTextFits(display, size, top, width, bottom, text, maxLines))
            return;
    chartKeyList.addKey(commentFootnote(text));
}

// The comments in the panel, down the page, each box at least the minimum
// zone height: an elevation well's comments come highest elevation last.
std::vector<CommentBox> placeComments(IntcomList& comments, Well& well, const ColumnFrame& frame, bool mapped)
{
    const int negate = well.type == 'O';
    std::vector<CommentBox> boxes;
    comments.rewind();
    while (const Intcom* comment = comments.next()) {
        // An elevation well's comments are held as stored and drawn negated.
        float top = comment->getTop(negate), base = comment->getBase(negate);
        // Negating can turn the ends round: 450 to 500 becomes -450 to -500, and the swap makes it
        // -500 to -450, so the top is again the smaller value.
        if (base < top)
            std::swap(top, base);
        if (!frame.overlaps(top, base))
            continue;
        CommentBox box;
        box.scaledTop = frame.scaled(top, std::string(), 1);
        box.scaledBase = frame.scaled(base, std::string(), 0);
        // The labels show the mapped depth in the mapped modes, and the comment's own depth
        // otherwise.
        box.topValue = mapped ? box.scaledTop : top;
        box.baseValue = mapped ? box.scaledBase : base;
        // An end outside the panel gets no line, and its box stops at the panel's edge: in a panel
        // 100-200, a comment 90-120 fills 100-120 with a line at 120 alone.
        box.topLine = box.scaledTop >= frame.scaledTop;
        box.baseLine = box.scaledBase <= frame.scaledBase;
        box.trueTop = frame.pageY(box.topLine ? box.scaledTop : frame.scaledTop);
        box.trueBottom = frame.pageY(box.baseLine ? box.scaledBase : frame.scaledBase);
        // The shown ends start at the true ones and may then move for the minimum height; the true
        // ends stay, because the boundary lines are drawn from both.
        box.shownTop = box.trueTop;
        box.shownBottom = box.trueBottom;
        box.text = limitCharacters(comment->comments, longestComment);
        boxes.push_back(std::move(box));
    }
    // draw compares each box with the one after it, so the boxes must run down the page. The
    // stable sort keeps the list's order for comments with the same top.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const CommentBox& a, const CommentBox& b) { return a.scaledTop < b.scaledTop; });
    enforceMinZoneHeight(boxes, &CommentBox::shownTop, &CommentBox::shownBottom);
    return boxes;
}

} // namespace

IntcomPanel::IntcomPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py)
    : WellDataPanel(PANEL_INTERVAL_COMMENTS, "Comments", top, base, unitsLetter, newScale, py, 60.0f, 0)
{
    zonePanel = 0;
    // The comments are loaded with the version the panel has at this moment; read loads them again
    // if the text names another.
    setWell(newWellId);
    height = depthRangeLength();
}

void IntcomPanel::setWidth(float newWidth)
{
    setPanelWidth(newWidth);
}

void IntcomPanel::setWell(int newWellId)
{
    if (newWellId == wellId)
        return;
    // Set even when the well is not found; draw and registerKeys then stop at their own check for
    // a well.
    wellId = newWellId;
    // -1 is no well: asking the cache for it would make a placeholder.
    Well* well = newWellId > 0 ? findWell(wellList, newWellId, 0) : nullptr;
    elevation = well && well->type == 'O' ? 1 : 0;
    if (well)
        loadIntervalComments(comments_, well, versionId);
}

void IntcomPanel::reload()
{
    const int previous = wellId;
    // setWell ignores an unchanged id, so going through 0 is what makes it load again.
    setWell(0);
    setWell(previous);
}

void IntcomPanel::makeHitObjects()
{
    // Nothing is added after the clearing, so the comments have no rectangles to be hit by.
    hitObjects.clear();
}

// ---------------------------------------------------------------- stored text

void IntcomPanel::writeAttributes(std::string& text)
{
    if (wellId == 0)
        reportDbError("WELL_ID = 0 in CommentPanel");
    PanelBase::writeAttributes(text);
    namespace f = intcomField;
    StoredTextWriter out(text);
    out.put(f::width, panelWidth);
    out.put(f::boundaryDepths, plotBoundaryDepths);
    out.put(f::well, wellId);
    out.put(f::fontSize, fontSize);
    out.put(f::depthMode, depthMode);
    out.put(f::version, versionId);
}

std::unique_ptr<PanelBase> IntcomPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    const int well = wellToRead(fields, context);
    auto panel = std::make_unique<IntcomPanel>(context.top, context.base, context.units, context.scale, well, context.y);
    namespace f = intcomField;
    panel->setPanelWidth(fields.get(f::width));
    panel->setTitle(context.title.c_str());
    panel->setPlotBoundaryDepths(fields.get(f::boundaryDepths));
    // A text without a font size leaves the panel's own default in place.
    panel->fontSize = fields.get(f::fontSize, panel->fontSize);
    context.depthMode(fields, f::depthMode, *panel);
    const int version = fields.get(f::version, 0);
    // The constructor has already loaded the comments, so a stored version takes effect through a
    // second load, after setVersion.
    if (version != 0) {
        panel->setVersion(version);
        panel->reload();
    }
    return panel;
}

// ---------------------------------------------------------------- drawing

void IntcomPanel::draw(zDisplay* display, const zRect* visible)
{
    Well* well = boundWell();
    if (!well || panelOutside(*this, visible))
        return;
    ScopedLock lock(display);
    const ColumnArea area = dataArea();
    const ColumnFrame frame(*well, area);
    const float left = x, right = x + panelWidth;
    // These two depth modes label the boxes with mapped depths.
    const bool mapped = area.depthMode == 1 || area.depthMode == 3;

    const std::vector<CommentBox> boxes = placeComments(comments_, *well, frame, mapped);

    const float labelSize = fontSize * 0.5f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CommentBox& box = boxes[i];
        // Tested on the height after enlargement, and strictly: a box exactly 3 high gets no depth
        // labels.
        const bool labelled = plotBoundaryDepths && box.shownBottom - box.shownTop > labelledBoxHeight;
        drawComment(display, left, box.shownTop, panelWidth, box.shownBottom, box.text, fontSize);
        if (box.topLine)
            drawZoneBoundary(display, left, right, box.shownTop, box.trueTop, 3, fontSize, black);
        if (labelled)
            drawDepthValueLabel(display, well->type, 1, left, right, box.shownTop, box.topValue, 4, area.unit,
                                area.depthMode, std::string(), labelSize);
        if (box.baseLine)
            drawZoneBoundary(display, left, right, box.shownBottom, box.trueBottom, 3, fontSize, black);
        // A base that touches the next comment's top is written once, as that top.
        const bool lastOrApart = i + 1 == boxes.size() || boxes[i + 1].topValue > box.baseValue + tiny;
        // A comment with no true height, such as 50-50, would print the same depth twice, so its
        // base label is dropped even if its box was enlarged. Between neighbours, a base of 20 is
        // written when the next top is 25, but not when it is 20.
        if (labelled && lastOrApart && box.trueBottom > box.trueTop + tiny)
            drawDepthValueLabel(display, well->type, 2, left, right, box.shownBottom, box.baseValue, 4, area.unit,
                                area.depthMode, std::string(), labelSize);
    }

    display->setTextColor(black);
    drawPanelHeader(display, x, y, width, height, headerHeight, title);
}

void IntcomPanel::registerKeys(zDisplay* display)
{
    Well* well = boundWell();
    if (!well)
        return;
    const ColumnArea area = dataArea();
    const ColumnFrame frame(*well, area);
    // The fit is judged on the enlarged boxes, as in draw; the true heights would send too many
    // comments to the key.
    for (const CommentBox& box : placeComments(comments_, *well, frame, area.depthMode == 1 || area.depthMode == 3))
        registerComment(display, box.shownTop, panelWidth, box.shownBottom, box.text, fontSize);
    // Registered after the comments, matching the order in which draw paints them.
    registerPanelHeaderKeys(display, width, headerHeight, title);
}
