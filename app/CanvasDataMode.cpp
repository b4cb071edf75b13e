// What the mouse does on the canvas in data mode: a press picks an item or
// starts an edit of the panel under it, a drag draws a new lithology interval
// (snapped to the grid, clamped to the zone or gap it started in) or sketches
// the grain-size profile, the release makes the edit; lithologies dropped from
// the palette become qualifiers. Read-outs go to the tool bar.
#include "app/MainPane1.h"
#include "app/WMain.h"
#include "chart/ChartPainting.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelList.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/StartupPreferences.h"
#include "panels/GrainSize.h"
#include "panels/TaxonPanel.h"
#include "panels/IntLithPanel.h"
#include "panels/LithPalette.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Leading blanks are trimmed so that the text can stand alone in the tool bar or be joined into a
// pair such as "12.50 - 13.00".
std::string depthReadout(float depth, char units)
{
    std::string text = formatDepth(depth, units, 2, false);
    trimLeft(text);
    return text;
}

// Null stands for both no panel and a panel of another type, so callers need a single test. The
// static_cast rests wholly on typeCode being right.
IntLithPanel* asLithology(PanelBase* panel)
{
    return panel && panel->typeCode == PANEL_INTERPRETED_LITHOLOGY ? static_cast<IntLithPanel*>(panel) : nullptr;
}

// The comparisons are strict: a point exactly on an edge is outside, so two panels that share an
// edge cannot both claim it.
bool contains(PanelBase* p, float x, float y)
{
    return x > p->x && x < p->x + p->getWidth() && y > p->y && y < p->y + p->height;
}

void inform(zWindow* owner, const std::string& text, const char* caption)
{
    zMessage(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

// The whole number a dropped text holds; false for any other text.
bool wholeNumber(const std::string& text, long& value)
{
    // std::from_chars does not skip leading blanks, so they are cut off first.
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: ec refuses text without digits and numbers too large for a long, ptr
    // refuses trailing characters. " 1005 " gives 1005, while "10 05" and "1005x" fail.
    return ec == std::errc() && ptr == end;
}

// The snapped depth under a drag at y; at a clamp, the clamp's own depth, so
// that an interval drawn up to its neighbour ends exactly where that one does.
float dragDepthAt(const PanelBase& panel, const CanvasDataEdit& e, float y)
{
    // dataModeMove clamps y first, so a drag held at a limit arrives here exactly equal to it. The
    // stored depth then avoids the rounding of a trip through the page coordinate, and is snapped
    // like the others.
    if (y <= e.clampTop)
        return snapToGrid(e.clampTopDepth);
    if (y >= e.clampBottom)
        return snapToGrid(e.clampBottomDepth);
    return snapToGrid(panelYToDepth(panel, y));
}

} // namespace

// The 0 for snap level 0 also switches off the minimum-length tests in dataModeMove and
// dataModeRelease, as no length is below it.
float snapDistance()
{
    return CH_SNAPPNG == 0 ? 0.0f : snapStepForIndex(CH_SNAPPNG);
}

// A single blank is the code for "nothing to show" and becomes clearReadout. The text is
// remembered in dataEdit even when the parent is not a WMain.
void MainPane1::showReadoutText(const std::string& text)
{
    dataEdit.readout = text;
    if (auto* main = dynamic_cast<WMain*>(parent())) {
        if (text == " ")
            main->clearReadout();
        else
            main->showReadout(text);
    }
}

void MainPane1::redrawPanel(PanelBase* panel)
{
    // The marks cross the panel: off before it repaints, or they come back there.
    eraseDragMarks();
    zDisplay* d = display();
    d->lock();
    panel->erase(d);
    panel->draw(d, nullptr);
    d->unlock();
    afterPaint();
}

// Works in stages, each of which may end the press: drop the old selection, find the panel, set
// the hover area and clamps, look for an item, then act on the button. Button 1 picks an item or
// starts a drag; button 2 just records where the popup belongs.
void MainPane1::dataModePress(float x, float y, int button)
{
    CanvasDataEdit& e = dataEdit;
    e.lastX = x;
    e.lastY = y;
    zDisplay* d = display();
    chartDocument->drawSelectionOutline(d);
    // The old selection must be drawn over before clear(), because afterwards there is no selected
    // object left to draw.
    if (hitObjects.findSelected())
        hitObjects.drawSelection(d);
    hitObjects.clear();
    e.grainSizeMode = 0;

    PanelBase* panel = nullptr;
    for (PanelBase* p : chartDocument->panels())
        if (contains(p, x, y)) {
            panel = p;
            break;
        }
    e.pressed = panel;
    if (!panel)
        return;
    // This comes before the zone-panel test, so a panel without zones can still be selected
    // although no edit starts in it.
    panel->toggleSelectFrame(d);
    if (!panel->isZonePanel())
        return;
    panel->makeHitObjects();
    e.hoverLeft = panel->x;
    e.hoverRight = panel->x + panel->getWidth();
    if (IntLithPanel* lith = asLithology(panel)) {
        if (lith->coreDepths && CH_CORECR) {
            inform(this, "You can't use data mode while displaying core corrected data", "VXChart");
            return;
        }
        // With the grain size shown, the x of the press chooses the edit. For a panel at x 50 with
        // a lithology width of 20, a press at 60 works on intervals and one at 75 starts a
        // grain-size sketch.
        if (lith->getShowGrainSize()) {
            const float w = lith->getLithWidth();
            if (x > panel->x && x < panel->x + w) {
                e.hoverLeft = panel->x + w;
                e.hoverRight = panel->x + 2.0f * w;
            } else {
                e.grainSizeMode = 1;
                e.hoverLeft = panel->x;
                e.hoverRight = panel->x + w;
            }
        }
    }
    // Hover area and clamps start out alike, covering the panel below its header. For a drag the
    // clamps are narrowed further down, while the hover limits stay with the panel.
    e.hoverTop = e.clampTop = panel->y + panel->headerHeight + 1.5f;
    e.hoverBottom = e.clampBottom = panel->y + panel->height;
    if (y < e.clampTop || y > e.clampBottom)
        return;

    bool itemHit = false;
    const bool events = panel->typeCode == PANEL_EVENTS;
    // An events panel gets neither a press depth nor an item search here. In grain-size mode the
    // search is skipped too, so a sketch can begin on top of an existing item.
    if (!events) {
        e.pressDepth = panelYToDepth(*panel, y);
        if (!e.grainSizeMode)
            if (gfxObject* hit = findHitObjectAt(x, y)) {
                hit->drawSelection(d);
                e.dragging = 0;
                e.moved = 0;
                itemHit = true;
            }
    }
    if (button == 1) {
        e.units = panel->units;
        if (events) {
            // The line-of-correlation edit takes the press.
        } else if (!itemHit) {
            e.dragging = 1;
            e.moved = 0;
            // The whole depth range of the panel is the starting point and stays in force for a
            // sketch. For an interval, findIntervalAtDepth supplies the limits of the zone or gap
            // under the press, and the column's sides.
            float top = panel->topDepth, base = panel->baseDepth;
            if (!e.grainSizeMode) {
                findIntervalAtDepth(*panel, x, y, top, base, e.columnLeft, e.columnRight);
                // This replaces the unsnapped depth taken above. Both ends start equal, so the new
                // interval has no length until the mouse moves.
                e.pressDepth = e.currentDepth = snapToGrid(panelYToDepth(*panel, y));
                e.pressY = e.currentY = y;
                e.startLineDrawn = 0;
            } else {
                panel->columnExtent(x, e.columnLeft, e.columnRight);
                // The points of an earlier sketch must go, or the release would merge them again
                // with the new ones.
                e.grainDepths.clear();
                e.grainSizes.clear();
            }
            showDepthReadout(panel, y);
            // Page positions and depths of the clamps are set together from the same top and base;
            // dragDepthAt compares with the first pair and answers with the second.
            e.clampTop = panelDepthToY(*panel, top);
            e.clampBottom = panelDepthToY(*panel, base);
            e.clampTopDepth = top;
            e.clampBottomDepth = base;
        } else {
            showReadoutText(" ");
            e.dragging = 0;
            e.moved = 0;
            showSelectedItem();
        }
        // Erase only: the old guide line goes now, and the next move draws a new one.
        drawXorGuide(x, y, 1);
    } else if (button == 2) {
        e.popupX = x;
        e.popupY = y;
    }
}

// Without a drag this just updates the read-out and the guide line. During a drag it also keeps
// currentY and currentDepth, or the sketch points, from which dataModeRelease makes the edit.
void MainPane1::dataModeMove(float x, float y)
{
    CanvasDataEdit& e = dataEdit;
    PanelBase* s = chartDocument->selectedPanel();
    if (!e.dragging) {
        if (s) {
            if (y < e.hoverTop || y > e.hoverBottom || x < e.hoverLeft || x > e.hoverRight)
                showReadoutText(" ");
            else if (auto* taxa = dynamic_cast<TaxonPanel*>(s))
                showReadoutText(taxa->describeOccurrence(x, y));
            else
                showDepthReadout(s, y);
        }
        // The drag branch below stops for states 2 and 4 upwards, so the guide line is left alone
        // in those states whether or not a drag is on.
        if (lineEditState == 0 || lineEditState == 1 || lineEditState == 3)
            drawXorGuide(x, y, 0);
        return;
    }
    if (!s)
        return;
    // Set first and taken back below when the interval is still too short, so dragging out and
    // back again ends as no edit.
    e.moved = 1;
    // std::clamp is undefined when its lower bound exceeds the upper one, so the press must leave
    // both the clamps and the column sides in order.
    y = std::clamp(y, e.clampTop, e.clampBottom);
    x = std::clamp(x, e.columnLeft, e.columnRight);
    if (lineEditState == 2 || lineEditState >= 4)
        return;
    if (!e.grainSizeMode) {
        e.currentY = y;
        e.currentDepth = dragDepthAt(*s, e, y);
        // A drag shorter than one snap step is no drag (an interval of exactly
        // one step counts, whatever the step).
        if (std::fabs(e.currentDepth - e.pressDepth) < snapDistance() - 0.00001f)
            e.moved = 0;
        // The read-out follows even when the drag is still too short to count.
        showIntervalReadout();
    } else {
        showSizeReadout(x, y);
    }
    drawXorGuide(x, y, 0);
}

// The mouse position is ignored: the edit uses what the last move stored, which is already
// clamped. Without a counted move, or outside a lithology panel, nothing happens.
void MainPane1::dataModeRelease(float, float)
{
    CanvasDataEdit& e = dataEdit;
    if (!e.moved)
        return;
    IntLithPanel* lith = asLithology(chartDocument->selectedPanel());
    if (!lith)
        return;
    if (e.grainSizeMode) {
        // The sketch was recorded in the panel's unit, but the profile is merged in metres. The
        // loop stops at the shorter list, so a depth is never paired with a missing size.
        GrainProfile sketch;
        for (std::size_t i = 0; i < e.grainDepths.size() && i < e.grainSizes.size(); ++i) {
            sketch.depths.push_back(feetToMetres(e.grainDepths[i], lith->units));
            sketch.sizes.push_back(e.grainSizes[i]);
        }
        lith->mergeGrainSize(sketch);
        e.grainSizeMode = 0;
        redrawPanel(lith);
        return;
    }
    e.currentDepth = dragDepthAt(*lith, e, e.currentY);
    // The palette is opened on demand through a callback that may be unset. It can still be
    // missing afterwards, which is why it is tested again below.
    if (!lithPalette && openLithPalette) {
        openLithPalette();
        if (lithPalette)
            lithPalette->showInterval(e.pressDepth, e.currentDepth, lith->units);
    }
    // A drag may run upwards, in which case the press depth is the base.
    const float top = std::min(e.pressDepth, e.currentDepth);
    const float base = std::max(e.pressDepth, e.currentDepth);
    // Without snapping the move handler does not reject short drags, so an interval of no length
    // has to be caught here.
    if (nearlyEqual(top, base)) {
        redrawPanel(lith);
        return;
    }
    // The small tolerance absorbs float rounding. With a step of 0.5, a drag from 10.0 to 10.5
    // passes, while 10.0 to 10.25 is refused.
    const float snap = snapDistance();
    if (snap > 0.0f && base - top < snap - 0.00001f) {
        inform(this,
               "You cannot add intervals less than the snap distance.\nwhich is currently set to :" +
                   depthReadout(snap, lith->units),
               "VXChart");
        redrawPanel(lith);
        return;
    }
    const long lithId = lithPalette ? lithPalette->selectedLithId() : -1;
    LithPatBase* pattern = lithId >= 0 ? lithPatList.find(lithId) : nullptr;
    // lastX is still the x of the press, since interval drags do not change it, so the interval
    // goes to the column in which the drag began.
    IGDList* list = lith->itemListAt(e.lastX);
    if (lithId < 0)
        inform(this, "Select a lithology in the Lithology Palette first.", "VXChart");
    else if (!pattern)
        inform(this, "The selected lithology has no pattern.", "VXChart");
    else if (!list)
        inform(this, "The panel has no lithology to add the interval to.", "VXChart");
    else {
        list->insertSorted(new IntLithZone(feetToMetres(top, lith->units), feetToMetres(base, lith->units),
                                           int(lithId), pattern->descr, pattern->abr),
                           0);
        if (lithPalette)
            lithPalette->showInterval(-1.0f, -1.0f, lith->units);
    }
    // Reached after a refusal as well, because the redraw is what removes the drag marks.
    redrawPanel(lith);
}

// R2_NOT inverts the pixels under the line, so drawing the same line again restores them. With the
// guide at 120 and the mouse at 125, the line at 120 is inverted back, one is drawn at 125 and
// guideY becomes 125. A guideY of 0 means that no line is on the screen.
void MainPane1::drawXorGuide(float, float y, int eraseOnly)
{
    CanvasDataEdit& e = dataEdit;
    zDisplay* d = display();
    d->lock();
    const int mode = d->drawMode();
    d->setDrawMode(R2_NOT);
    if (e.guideY > 0.0001f) {
        ScopedPen pen(d, zColor(255, 255, 255), 0.1f);
        drawLine(d, CH_LMARGIN, e.guideY, chartWidth, e.guideY, DASH_SOLID);
    }
    e.guideY = 0.0f;
    if (!eraseOnly) {
        ScopedPen pen(d, zColor(0, 0, 0), 0.1f);
        drawLine(d, CH_LMARGIN, y, chartWidth, y, DASH_SOLID);
        e.guideY = y;
    }
    // The display's former mode is put back, or later drawing would invert instead of paint.
    d->setDrawMode(mode);
    d->unlock();
}

// The start line is inverted only if the flag says it is there; inverting a line that is not on
// the screen would draw it.
void MainPane1::eraseDragMarks()
{
    CanvasDataEdit& e = dataEdit;
    drawXorGuide(0.0f, 0.0f, 1);
    if (!e.startLineDrawn)
        return;
    invertStartLine();
    e.startLineDrawn = 0;
}

// Clears the records without drawing, for when the marks have already vanished from the screen.
// Inverting them then would bring them back.
void MainPane1::forgetDragMarks()
{
    dataEdit.guideY = 0.0f;
    dataEdit.startLineDrawn = 0;
}

// Drawing and erasing are the same call, so pressY and the column sides must not change between
// the two.
void MainPane1::invertStartLine()
{
    const CanvasDataEdit& e = dataEdit;
    zDisplay* d = display();
    d->lock();
    const int mode = d->drawMode();
    d->setDrawMode(R2_NOT);
    drawLine(d, e.columnLeft, e.pressY, e.columnRight, e.pressY, DASH_SOLID);
    d->setDrawMode(mode);
    d->unlock();
}

// Clamped and snapped like a drag, so the depth shown is the one that a press at this point would
// take.
void MainPane1::showDepthReadout(PanelBase* panel, float y)
{
    y = std::clamp(y, dataEdit.clampTop, dataEdit.clampBottom);
    showReadoutText(depthReadout(snapToGrid(panelYToDepth(*panel, y)), panel->units));
}

void MainPane1::showIntervalReadout()
{
    CanvasDataEdit& e = dataEdit;
    showReadoutText(depthReadout(e.pressDepth, e.units) + " - " + depthReadout(e.currentDepth, e.units));
    if (asLithology(chartDocument->selectedPanel()) && lithPalette)
        lithPalette->showInterval(e.pressDepth, e.currentDepth, e.units);
    // The start line is inverted once per drag; a second call would wipe it out.
    if (!e.startLineDrawn) {
        invertStartLine();
        e.startLineDrawn = 1;
    }
}

// Shows the size under the mouse and extends the sketch by one point if the mouse has moved
// further down.
void MainPane1::showSizeReadout(float x, float y)
{
    CanvasDataEdit& e = dataEdit;
    IntLithPanel* lith = asLithology(chartDocument->selectedPanel());
    if (!lith)
        return;
    const float size = grainSizeAt(x, lith->grainAxisX(), lith->getLithWidth());
    const float depth = panelYToDepth(*lith, y);
    showReadoutText(depthReadout(depth, e.units) + grainSizeReadout(size));
    // Points must run strictly downwards, so the recorded depths follow the page order. After a
    // point at y 200, one at 205 is added and a later one at 203 is skipped. dataModeMove clamps x
    // to the column, so a mouse beyond its side sits on the limit and adds nothing.
    if (!(y > e.lastY && x > e.columnLeft && x < e.columnRight))
        return;
    if (lithPalette)
        lithPalette->showInterval(e.pressDepth, depth, e.units);
    zDisplay* d = display();
    d->lock();
    const int mode = d->drawMode();
    d->setDrawMode(R2_NOT);
    // These inverted segments are not tracked as drag marks; the panel's redraw on release clears
    // them.
    drawLine(d, e.lastX, e.lastY, x, y, DASH_SOLID);
    d->setDrawMode(mode);
    d->unlock();
    e.lastX = x;
    e.lastY = y;
    e.grainDepths.push_back(depth);
    e.grainSizes.push_back(recordedGrainSize(size));
}

// Copies the picked item into the palette, but just when the palette is set to the same kind of
// lithology; otherwise its own selection stays. Item depths are converted from metres to the
// panel's unit.
void MainPane1::showSelectedItem()
{
    gfxObject* hit = hitObjects.findSelected();
    PanelBase* panel = chartDocument->selectedPanel();
    if (!hit || !lithPalette || !panel || !hit->item())
        return;
    IGDBase* item = hit->item();
    const float top = metresToFeet(item->getTop(), panel->units);
    if (auto* zone = dynamic_cast<IntLithZone*>(item)) {
        if (lithPalette->lithotype() != LITHOTYPE_MAIN)
            return;
        lithPalette->showInterval(top, metresToFeet(zone->getBase(), panel->units), panel->units);
        lithPalette->selectLith(zone->getLithId());
    } else if (auto* q = dynamic_cast<LithQualifier*>(item)) {
        if (q->getType() != lithPalette->lithotypeCode())
            return;
        if (q->getType() == 'S')
            lithPalette->showStringer(top, q->getAlignment(), q->getPlotPosition(), panel->units);
        else
            lithPalette->showDepth(top, q->getPlotPosition(), panel->units);
        lithPalette->selectLith(q->getLithId());
    }
}

// Previews a drop by showing depth and position in the palette. A depth of -1 is passed whenever
// the mouse is outside the column or above its depths. With the column's left side at 40 and a
// width of 20, x 45 gives 25 percent.
void MainPane1::dragOverLithology(float x, float y)
{
    IntLithPanel* lith = asLithology(chartDocument->selectedPanel());
    if (!lith || !lithPalette)
        return;
    float depth = 0.0f;
    if (!lith->yToDepth(x, y, depth) || depth <= 0.0f || y < lith->y + lith->headerHeight) {
        lithPalette->showDepth(-1.0f, 0.0f, lith->units);
        return;
    }
    depth = snapToGrid(depth);
    if (x < lith->columnLeft() || x > lith->columnRight())
        lithPalette->showDepth(-1.0f, 0.0f, lith->units);
    else
        lithPalette->showDepth(depth, (x - lith->columnLeft()) * 100.0f / lith->getLithWidth(), lith->units);
}

// Returns 1 once the qualifier is stored and 0 when the drop is refused, in which case nothing has
// been changed.
int MainPane1::dropLithology(const std::string& text, float x, float y)
{
    IntLithPanel* lith = asLithology(chartDocument->selectedPanel());
    if (!lith || !lith->qualifierList())
        return 0;
    const float left = lith->columnLeft(), right = lith->columnRight();
    // Only where the column shows depths: a symbol dropped on the header
    // would be stored at a depth the panel never shows.
    if (x < left || x > right || y < depthOriginY(lith->y, lith->headerHeight) || y > lith->y + lith->height)
        return 0;
    long lithId = 0;
    if (!wholeNumber(text, lithId))
        return 0;
    LithPatBase* pattern = lithPatList.find(lithId);
    if (!pattern || pattern->kind == 'N')
        return 0;
    // Kinds other than 'A' and 'S' are stored as plain 'Q' qualifiers; 'N' was refused above.
    const char type = pattern->kind == 'A' ? 'A' : pattern->kind == 'S' ? 'S' : 'Q';
    // Snapping comes before the conversion because the grid is in the panel's unit; the list holds
    // metres.
    const float depth = feetToMetres(snapToGrid(panelYToDepth(*lith, y)), lith->units);
    char side = 'L';
    float percent = (x - left) * 100.0f / lith->getLithWidth();
    // For type 'S' the palette decides side and percentage in place of the drop position. Without
    // a palette it becomes side 'L' at 100 percent.
    if (type == 'S' && lithPalette)
        lithPalette->getColumnSide(side, percent);
    else if (type == 'S')
        percent = 100.0f;
    // Shown as the list shows it once read back: accessories by their
    // abbreviation, the others by their description.
    const std::string& shown = type == 'A' ? pattern->abr : pattern->descr;
    // Top and base are the same depth, as a qualifier marks a point and not an interval.
    auto* q = new LithQualifier(depth, depth, type, percent, int(lithId), shown, pattern->abr);
    q->setAlignment(side);
    q->setStoredText(pattern->abr);
    lith->qualifierList()->insertSorted(q, 0);

    zDisplay* d = display();
    if (hitObjects.findSelected())
        hitObjects.drawSelection(d);
    hitObjects.clear();
    redrawPanel(lith);
    // Hit objects were cleared above and are rebuilt after the insertion, so the new symbol can be
    // picked at once.
    lith->makeHitObjects();
    if (lithPalette)
        lithPalette->clearDepths();
    return 1;
}
