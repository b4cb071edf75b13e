/*
 * Turns presses, drags, menu commands, palette changes and drops on a lithology column into edits
 * of its intervals, qualifiers and grain-size profile. A press decides between dragging an
 * interval and sketching a profile, the moves collect the points, and release() hands the result
 * to the panel or one of its lists. The methods that edit answer with an EditAnswer, which carries
 * messages, questions and what to redraw. The lithology palette may be closed, so its pointer is
 * tested before use. Drag depths stay in the panel's unit and become metres only when stored.
 */
#include "panels/IntLithEditor.h"

#include "chart/HitRectangles.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "db/DepthText.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "model/ChartSettings.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "panels/IntLithPanel.h"
#include "panels/LithPalette.h"
#include "panels/LithologyColumn.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <charconv>

namespace {

// Sets only the text and the caption, so a redraw the caller has already asked for still stands.
void inform(EditAnswer& a, const std::string& text)
{
    a.message = text;
    a.caption = "VXChart";
}

// The whole number a dropped text holds; false for any other text.
bool wholeNumber(const std::string& text, long& value)
{
    // std::from_chars skips no leading blanks, so the text is trimmed first: " 42 " gives 42.
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be consumed: 3.5 and 12a stop early and fail, as does a number too large
    // for a long.
    return ec == std::errc() && ptr == end;
}

constexpr const char* noLithology = "Select a lithology in the Lithology Palette first.";

// The palette shows an interval the panel holds as the chart shows it: the
// top first, an elevation well's as elevations.
void showInPalette(const PanelBase& p, float a, float b)
{
    if (lithPalette)
        lithPalette->showInterval(displayedDepth(p, std::min(a, b)), displayedDepth(p, std::max(a, b)), p.units);
}

} // namespace

IntLithEditor::IntLithEditor(IntLithPanel& panel)
    : ZoneEditor(panel, IDR_LITHOLOGY_POPUP, IDM_LITH_DELETE_GRAIN_SIZE_PROFILE)
{
}

IntLithPanel& IntLithEditor::lith() const
{
    return static_cast<IntLithPanel&>(panel_);
}

bool IntLithEditor::beginPress(const EditEvent& e, EditAnswer& a)
{
    IntLithPanel& p = lith();
    if (p.coreDepths && CH_CORECR) {
        inform(a, "You can't use data mode while displaying core corrected data");
        return false;
    }
    // A sketch can start only while the profile is shown. With the panel at 10 and a width of 20,
    // a press at 15 drags an interval and sets the hover range to 30 to 50; a press at 35 sketches
    // and sets it to 10 to 30.
    if (p.getShowGrainSize()) {
        // The first width is the column, the second the profile.
        const float w = p.getLithWidth();
        if (e.x > p.x && e.x < p.x + w) {
            hoverLeft_ = p.x + w;
            hoverRight_ = p.x + 2.0f * w;
        } else {
            sketching_ = true;
            hoverLeft_ = p.x;
            hoverRight_ = p.x + w;
        }
    }
    return true;
}

// Loads the picked item into the palette, but only if the palette shows the item's own lithotype;
// otherwise the palette keeps what it has.
void IntLithEditor::itemPicked(EditAnswer&)
{
    gfxObject* hit = hitObjects.findSelected();
    if (!hit || !lithPalette || !hit->item())
        return;
    IGDBase* item = hit->item();
    const char units = panel_.units;
    const float top = metresToFeet(item->getTop(), units);
    if (auto* zone = dynamic_cast<IntLithZone*>(item)) {
        if (lithPalette->lithotype() != LITHOTYPE_MAIN)
            return;
        showInPalette(panel_, top, metresToFeet(zone->getBase(), units));
        lithPalette->selectLith(zone->getLithId());
    } else if (auto* q = dynamic_cast<LithQualifier*>(item)) {
        if (q->getType() != lithPalette->lithotypeCode())
            return;
        const float shown = displayedDepth(panel_, top);
        if (q->getType() == 'S')
            lithPalette->showStringer(shown, q->getAlignment(), q->getPlotPosition(), units);
        else
            lithPalette->showDepth(shown, q->getPlotPosition(), units);
        lithPalette->selectLith(q->getLithId());
    }
}

void IntLithEditor::intervalShown(EditAnswer&)
{
    showInPalette(panel_, pressDepth_, currentDepth_);
}

void IntLithEditor::startSketch()
{
    sketch_.depths.clear();
    sketch_.sizes.clear();
}

void IntLithEditor::sketchTo(float x, float y, EditAnswer& a)
{
    IntLithPanel& p = lith();
    const float size = grainSizeAt(x, p.grainAxisX(), p.getLithWidth());
    // Recorded as the read-out shows it: unsnapped, to two decimals.
    const float depth = depthAsShown(panelYToDepth(p, y));
    // The read-out follows every move, even one that adds no point below.
    a.readout = depthReadout(p, depth) + grainSizeReadout(size);
    // Downwards only, and inside the column.
    if (!(y > lastY_ && x > columnLeft_ && x < columnRight_))
        return;
    showInPalette(p, pressDepth_, depth);
    // lastX_ and lastY_ advance only with an accepted point, so after a refused move the next mark
    // starts at the last accepted one. Accepting downward moves only also matters to
    // mergeGrainSizeSketch(), which inserts the points unsorted.
    marks_.push_back({lastX_, lastY_, x, y});
    lastX_ = x;
    lastY_ = y;
    sketch_.depths.push_back(depth);
    sketch_.sizes.push_back(recordedGrainSize(size));
}

EditAnswer IntLithEditor::release(const EditEvent&)
{
    if (!moved_)
        return {};
    IntLithPanel& p = lith();
    if (sketching_) {
        // The sketch was gathered in the panel's unit, while the profile holds metres. The sizes
        // are millimetres and need no conversion.
        GrainProfile metres;
        for (std::size_t i = 0; i < sketch_.depths.size() && i < sketch_.sizes.size(); ++i) {
            metres.depths.push_back(feetToMetres(sketch_.depths[i], p.units));
            metres.sizes.push_back(sketch_.sizes[i]);
        }
        p.mergeGrainSize(metres);
        sketching_ = false;
        EditAnswer a;
        a.modified = true;
        a.redraw = EditAnswer::Redraw::Panel;
        return a;
    }
    currentDepth_ = dragDepthAt(currentY_);
    // A palette that was closed during the drag has not seen the interval, so it is opened and
    // shown it now. addInterval() still tests the pointer, since there may be no function to open
    // it with.
    if (!lithPalette && openLithPalette) {
        openLithPalette();
        showInPalette(p, pressDepth_, currentDepth_);
    }
    return addInterval();
}

EditAnswer IntLithEditor::addInterval()
{
    IntLithPanel& p = lith();
    EditAnswer a;
    a.redraw = EditAnswer::Redraw::Panel;
    const float top = std::min(pressDepth_, currentDepth_);
    const float base = std::max(pressDepth_, currentDepth_);
    // A drag that ends at its starting depth has no thickness; it is dropped with a redraw but no
    // message.
    if (nearlyEqual(top, base))
        return a;
    const float snap = snapDistance();
    // The tolerance lets an interval of exactly one snap distance pass despite float rounding:
    // with a snap of 0.5, 0.4 is refused and 0.499995 accepted. A snap of 0 or less turns the test
    // off.
    if (snap > 0.0f && base - top < snap - 0.00001f) {
        inform(a, "You cannot add intervals less than the snap distance.\nwhich is currently set to :" +
                      depthReadout(snap, p.units));
        return a;
    }
    // 0 counts as a valid id; a negative one means no palette or no selection.
    const long lithId = lithPalette ? lithPalette->selectedLithId() : -1;
    LithPatBase* pattern = lithId >= 0 ? lithPatList.find(lithId) : nullptr;
    IGDList* list = p.itemListAt(lastX_);
    if (lithId < 0) {
        inform(a, noLithology);
    } else if (!pattern) {
        inform(a, "The selected lithology has no pattern.");
    } else if (!list) {
        inform(a, "The panel has no lithology to add the interval to.");
    } else {
        // The depths become metres here, after the thickness test in the panel's unit. The
        // palette's interval is cleared only after this insert, so the refusals above leave it
        // showing.
        list->insertSorted(new IntLithZone(feetToMetres(top, p.units), feetToMetres(base, p.units), int(lithId),
                                           pattern->descr, pattern->abr),
                           0);
        a.modified = true;
        if (lithPalette)
            lithPalette->clearInterval();
    }
    return a;
}

EditAnswer IntLithEditor::command(int commandId)
{
    EditAnswer a;
    IntLithPanel& p = lith();
    switch (commandId) {
    case IDM_LITH_DELETE_GRAIN_SIZE_PROFILE:
    case IDM_INTERVAL_DELETE_GRAIN_SIZE_PROFILE:
        // A picked item is deleted at once, without a question; the whole profile comes into it
        // only when nothing is picked. The picks are dropped and remade because they refer to
        // items, one of which may now be gone.
        if (gfxObject* picked = hitObjects.findSelected()) {
            if (IGDBase* item = picked->item())
                a.modified = p.deleteItem(item);
            a.dropPicks = true;
            a.remakePicks = true;
            a.redraw = EditAnswer::Redraw::Chart;
        } else if (p.getShowGrainSize()) {
            // Nothing is deleted yet: questionCommand carries the id that confirmed() acts on.
            a.question = "Delete grain size profile?";
            a.questionCaption = "Vxchart";
            a.questionCommand = commandId;
        }
        return a;
    case IDM_LITH_FILL_BACKGROUND:
        if (!lithPalette && openLithPalette)
            openLithPalette();
        a.question = "Fill background lithology with currently selected pattern?";
        a.questionCaption = "Lithology";
        a.questionCommand = commandId;
        return a;
    default:
        return EditAnswer::notHandled();
    }
}

EditAnswer IntLithEditor::confirmed(int commandId)
{
    switch (commandId) {
    case IDM_LITH_DELETE_GRAIN_SIZE_PROFILE:
    case IDM_INTERVAL_DELETE_GRAIN_SIZE_PROFILE: {
        lith().deleteGrainSizeProfile();
        EditAnswer a;
        a.modified = true;
        a.redraw = EditAnswer::Redraw::Chart;
        return a;
    }
    case IDM_LITH_FILL_BACKGROUND:
        return fillBackground();
    default:
        return EditAnswer::notHandled();
    }
}

// Fills with the palette's selection at the time of the answer, not of the question. If the panel
// reports nothing filled, the chart is neither marked modified nor redrawn.
EditAnswer IntLithEditor::fillBackground()
{
    EditAnswer a;
    const long lithId = lithPalette ? lithPalette->selectedLithId() : -1;
    if (lithId < 0) {
        inform(a, noLithology);
    } else if (lith().fillBackground(int(lithId)) > 0) {
        a.modified = true;
        a.redraw = EditAnswer::Redraw::Chart;
    }
    return a;
}

// Feedback goes to the palette alone: the answer is empty on every path and nothing is stored.
EditAnswer IntLithEditor::dragOver(float x, float y)
{
    IntLithPanel& p = lith();
    if (!lithPalette)
        return {};
    float depth = 0.0f;
    // Outside the data area or the column: no depth (an elevation well's
    // depths, held negated, are depths all the same).
    if (!p.yToDepth(x, y, depth) || y < depthOriginY(p.y, p.headerHeight) || x < p.columnLeft() ||
        x > p.columnRight()) {
        lithPalette->clearDepths();
        return {};
    }
    // The position is a percentage of the column width: 5 mm into a 20 mm column gives 25.
    lithPalette->showDepth(displayedDepth(p, snapAsShown(depth)), (x - p.columnLeft()) * 100.0f / p.getLithWidth(),
                           p.units);
    return {};
}

// Adds a qualifier at the drop point. The text must be the whole-number id of a known pattern
// whose kind is not 'N'; any other drop is ignored without a message.
EditAnswer IntLithEditor::drop(const std::string& text, float x, float y)
{
    IntLithPanel& p = lith();
    if (!p.qualifierList())
        return {};
    const float left = p.columnLeft(), right = p.columnRight();
    // Only where the column shows depths: a symbol dropped on the header
    // would be stored at a depth the panel never shows.
    if (x < left || x > right || y < depthOriginY(p.y, p.headerHeight) || y > p.y + p.height)
        return {};
    long lithId = 0;
    if (!wholeNumber(text, lithId))
        return {};
    LithPatBase* pattern = lithPatList.find(lithId);
    if (!pattern || pattern->kind == 'N')
        return {};
    const char type = pattern->kind == 'A' ? 'A' : pattern->kind == 'S' ? 'S' : 'Q';
    // Snapping works on the panel's depth, as in dragOver(), so it has to come before the
    // conversion to metres.
    const float depth = feetToMetres(snapAsShown(panelYToDepth(p, y)), p.units);
    char side = 'L';
    // Types 'A' and 'Q' keep the position of the drop. A stringer takes its side and percentage
    // from the palette instead, or left and 100 without one.
    float percent = (x - left) * 100.0f / p.getLithWidth();
    if (type == 'S' && lithPalette)
        lithPalette->getColumnSide(side, percent);
    else if (type == 'S')
        percent = 100.0f;
    // Shown as the list shows it once read back: accessories by their
    // abbreviation, the others by their description.
    const std::string& shown = type == 'A' ? pattern->abr : pattern->descr;
    // Top and base get the same depth: a dropped qualifier marks a point, not an interval.
    auto* q = new LithQualifier(depth, depth, type, percent, int(lithId), shown, pattern->abr);
    q->setAlignment(side);
    q->setStoredText(pattern->abr);
    p.qualifierList()->insertSorted(q, 0);
    if (lithPalette)
        lithPalette->clearDepths();

    EditAnswer a;
    a.dropPicks = true;
    a.remakePicks = true;
    a.modified = true;
    a.redraw = EditAnswer::Redraw::Panel;
    return a;
}

// Applies a palette change to the picked item in place. Nothing is inserted or removed, so each
// branch marks the item's list as modified itself.
EditAnswer IntLithEditor::toolChanged(ToolChange what)
{
    gfxObject* picked = hitObjects.findSelected();
    if (!lithPalette || !picked || !picked->item())
        return {};
    IntLithPanel& p = lith();
    IGDBase* item = picked->item();
    EditAnswer a;
    if (what == ToolChange::Option) {
        // A picked stringer takes the size chosen.
        auto* q = dynamic_cast<LithQualifier*>(item);
        if (!q || q->getType() != 'S')
            return {};
        char side = 'L';
        float percent = 100.0f;
        lithPalette->getColumnSide(side, percent);
        q->setAlignment(side);
        q->setPlotPosition(percent);
        p.qualifierList()->setModified(1);
        const StringerBox box = stringerBox(p.x, p.getLithWidth(), side, percent);
        // The pick box is moved with the stringer here, because this answer does not ask for the
        // picks to be remade.
        picked->x = box.left;
        picked->width = box.width;
    } else {
        // A picked interval or qualifier of the lithotype shown takes the lithology.
        LithPatBase* pattern = lithPatList.find(lithPalette->selectedLithId());
        if (!pattern)
            return {};
        if (auto* zone = dynamic_cast<IntLithZone*>(item)) {
            // While the palette shows another lithotype, its selection is not meant for an
            // interval, which then stays as it is.
            if (lithPalette->lithotype() != LITHOTYPE_MAIN)
                return {};
            zone->setLithId(int(pattern->lithId));
            zone->setDescription(pattern->descr);
            p.intervalList()->setModified(1);
        } else if (auto* q = dynamic_cast<LithQualifier*>(item)) {
            if (q->getType() != lithPalette->lithotypeCode())
                return {};
            q->setLithId(int(pattern->lithId));
            // The same choice of text as in drop(), so a changed qualifier reads like a newly
            // dropped one.
            q->setText(q->getType() == 'A' ? pattern->abr : pattern->descr);
            p.qualifierList()->setModified(1);
        } else {
            return {};
        }
    }
    a.modified = true;
    a.redraw = EditAnswer::Redraw::ChartNow;
    return a;
}
