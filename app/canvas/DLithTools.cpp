/*
 * Shows a LithPalette model as a modeless tool window with a scrolling pane of swatches and
 * controls that suit the chosen lithotype. What the user picks goes into the model first,
 * refreshControls copies the model's state back to the controls, and the canvas is told of a new
 * swatch or size so that the panel editor can respond. The global lithPalette points at the model
 * while the window is open, and a null there is what lets openLithTools make a new window. In data
 * mode a pressed swatch can also be dragged off as text holding its lithology id.
 */
#include "app/canvas/DLithTools.h"

#include "app/startup/LithologyLoading.h"
#include "app/canvas/MainPane1.h"
#include "chart/HitRectangles.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zResources.h"
#include "resources/ResourceIds.h"

#include <memory>
#include <string>

namespace {

// Closed windows are deleted when the next one opens; the last one goes
// with the main window's widgets at exit.
DLithTools*& theWindow()
{
    static DLithTools* window = nullptr;
    return window;
}

constexpr float margin = 1.0f;
// One pixel is thus 0.3 mm, and 100 pixels are 30 mm. Drawing, hit testing, the column count and
// the scroll ranges share this value and must stay in step.
constexpr int unitsPerPixel = 3;   // logical units of 0.1 mm

} // namespace

// The window returned may already be closed, because closing does not delete it. Whether it is
// open is told by lithPalette.
DLithTools* lithToolsWindow()
{
    return theWindow();
}

void openLithTools(zWindow* parent)
{
    if (lithPalette)
        return;
    if (!lithPatList.isLoaded())
        loadLithologyPatterns();
    delete theWindow();
    theWindow() = new DLithTools(parent);
}

// ---------------------------------------------------------------- pane

LithToolsLToolsPane::LithToolsLToolsPane(DLithTools* dialog, int paneId) : zPane(dialog, paneId), dialog_(dialog)
{
    setBackgroundColor(zColor(255, 255, 255));
    setScrollBars(true, true);
    scroller_ = new myScroller(this);
    for (zOrientation o : {zOrientation::Horizontal, zOrientation::Vertical}) {
        scroller_->setLineMove(o, 60);
        scroller_->setPageMove(o, 240);
    }
    show();
}

LithToolsLToolsPane::~LithToolsLToolsPane()
{
    delete scroller_;
}

// A column takes 135 units, or 13.5 mm. A pane 400 pixels wide has 1200 units and so 8 whole
// columns; one narrower than a column still gets 1, which keeps the grid layout valid.
int LithToolsLToolsPane::columns()
{
    const zDimension client = clientSize();
    return std::max(1, int(client.width * unitsPerPixel / 135));
}

float LithToolsLToolsPane::xOffset() const
{
    return LithPalette::scrollStep * float(scrollPos(zOrientation::Horizontal));
}

float LithToolsLToolsPane::yOffset() const
{
    return LithPalette::scrollStep * float(scrollPos(zOrientation::Vertical));
}

// Pixels are turned into millimetres to compare with the grid: 400 pixels show 120 mm. The grid's
// size depends on the column count, so a change of width can alter the vertical range as well.
void LithToolsLToolsPane::updateScrollRanges()
{
    const zDimension client = clientSize();
    const float shownWidth = float(client.width * unitsPerPixel) * 0.1f;
    const float shownHeight = float(client.height * unitsPerPixel) * 0.1f;
    const LithPalette& model = dialog_->model();
    const int n = columns();
    setScrollRange(zOrientation::Horizontal, 0, LithPalette::scrollLimit(model.gridWidth(n), shownWidth));
    setScrollRange(zOrientation::Vertical, 0, LithPalette::scrollLimit(model.gridHeight(n), shownHeight));
}

int LithToolsLToolsPane::size(zSizeEvt* e)
{
    invalidate();
    const int handled = zPane::size(e);
    updateScrollRanges();
    return handled;
}

int LithToolsLToolsPane::draw(zDrawEvt*)
{
    zDisplay* d = display();
    ScopedLock lock(d);
    // Three window units to one viewport unit give the scale that unitsPerPixel describes. In this
    // mapping mode the window extent has to be set before the viewport extent.
    d->setMapMode(MM_ISOTROPIC);
    d->setWindowExt(unitsPerPixel, unitsPerPixel);
    d->setViewportExt(1, 1);
    LithPalette& model = dialog_->model();
    // The swatches must be current before the scroll ranges are worked out, since the grid's size
    // follows from them.
    model.rebuildSwatches();
    updateScrollRanges();
    const int n = columns();
    const float dx = xOffset(), dy = yOffset();
    const int kind = model.lithotype();
    ScopedPen pen(d, zColor(0, 0, 0), 0.0f);
    ScopedFont font(d, "Arial", 3.0f, 700);
    const auto& swatches = model.swatches();
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        LithPatBase* pattern = lithPatList.find(swatches[i]);
        // An id without a pattern leaves its cell empty. The swatches after it keep their index
        // and place, so they still match the hit test.
        if (!pattern)
            continue;
        float cx = 0.0f, cy = 0.0f;
        LithPalette::swatchOrigin(int(i), n, dx, dy, cx, cy);
        cx += margin;
        cy += margin;
        const float w = LithPalette::cellWidth - 2 * margin, h = LithPalette::cellHeight - 2 * margin;
        if (kind == LITHOTYPE_MAIN)
            pattern->fillRect(d, cx, cy, w, h, CH_MONOLTH, 0);
        else if (kind == LITHOTYPE_STRINGERS)
            pattern->drawFramedSwatch(d, cx, cy + h / 2, w, CH_MONOLTH, 0);
        else
            pattern->drawSwatch(d, cx + w / 2, cy + h / 2, CH_MONOLTH, 0);
        drawFrame(d, cx, cy, cx + w, cy + h, DASH_SOLID);
    }
    if (!swatches.empty()) {
        // The selected swatch gets a second frame around its full cell, one margin outside the
        // frame drawn above.
        float cx = 0.0f, cy = 0.0f;
        LithPalette::swatchOrigin(model.selectedIndex(), n, dx, dy, cx, cy);
        drawFrame(d, cx, cy, cx + LithPalette::cellWidth, cy + LithPalette::cellHeight, DASH_SOLID);
    }
    return 1;
}

int LithToolsLToolsPane::mouseButtonDown(zMouseEvt* e)
{
    if (e->button != 1)
        return 0;
    // The scroll offset is added to get a place in the grid: pixel 100 with an offset of 12 mm is
    // at 30 + 12 = 42 mm.
    const float x = float(e->x * unitsPerPixel) * 0.1f + xOffset(), y = float(e->y * unitsPerPixel) * 0.1f + yOffset();
    const bool dataMode = chartCanvas && chartCanvas->dataMode;
    // The order matters: the swatch is selected on any left press that hits one, in data mode or
    // not. The picks are tested afterwards because telling the editor of the new swatch may have
    // cleared them.
    if (dialog_->pressSwatch(x, y, dataMode) && dataMode && !hitObjects.findSelected())
        startTextDrag(std::to_string(dialog_->model().selectedLithId()));
    return 0;
}

// ---------------------------------------------------------------- dialog

DLithTools::DLithTools(zWindow* parent) : zFormDialog(parent, IDD_LITH_TOOLS, Modeless)
{
    pane_ = new LithToolsLToolsPane(this, IDC_LITH_SWATCHES);
    description_ = new zStaticText(this, IDC_LITH_DESCRIPTION);
    lithotype_ = new zComboBox(this, IDC_LITHOTYPE);
    for (const std::string& text : loadStringList(IDL_LITHOTYPES))
        lithotype_->add(text);
    size_ = new zComboBox(this, IDC_STRINGER_SIZE);
    for (const std::string& text : loadStringList(IDL_STRINGER_SIZES))
        size_->add(text);
    const int edits[] = {IDC_LITH_TOP, IDC_LITH_BASE, IDC_LITH_DEPTH, IDC_LITH_PERCENT};
    for (int i = 0; i < 4; ++i)
        texts_[i] = new zEditLine(this, edits[i]);
    lithotype_->setNotifySelChange([this] {
        onLithotypeChanged();
        return 1;
    });
    size_->setNotifySelChange([this] {
        onSizeChanged();
        return 1;
    });
    // The lithotype is set before the change callback is attached, so the model cannot call
    // refreshControls until the constructor has its controls ready.
    model_.setLithotype(LITHOTYPE_MAIN);
    model_.changed = [this] { refreshControls(); };
    lithPalette = &model_;
    refreshControls();
    centreOnParent();
    show();
}

DLithTools::~DLithTools()
{
    if (lithPalette == &model_)
        lithPalette = nullptr;
}

// Closing withdraws the model from lithPalette but leaves the object alive; openLithTools deletes
// it when the next window is opened.
int DLithTools::cancel()
{
    if (lithPalette == &model_)
        lithPalette = nullptr;
    return 1;
}

void DLithTools::refreshControls()
{
    if (lithotype_->selection() != model_.lithotype())
        lithotype_->selection(model_.lithotype());
    if (size_->selection() != model_.sizeChoice())
        size_->selection(model_.sizeChoice());
    description_->setText(model_.description());
    const std::string* texts[] = {&model_.topText, &model_.baseText, &model_.depthText, &model_.percentText};
    for (int i = 0; i < 4; ++i)
        texts_[i]->setText(*texts[i]);
    const int type = model_.lithotype();
    const bool main = type == LITHOTYPE_MAIN, stringers = type == LITHOTYPE_STRINGERS;
    // The labels have no entry in lithToolsTemplateSpec, so a control may be missing and is then
    // passed over.
    auto shown = [this](int id, bool on) {
        if (zWindow* c = control(id))
            on ? c->show() : c->hide();
    };
    // Main lithologies show top and base, stringers show depth and size, and the remaining types
    // show depth and percentage.
    for (int id : {IDC_LITH_TOP, IDC_LITH_TOP_LABEL, IDC_LITH_BASE, IDC_LITH_BASE_LABEL})
        shown(id, main);
    for (int id : {IDC_LITH_DEPTH, IDC_LITH_DEPTH_LABEL})
        shown(id, !main);
    for (int id : {IDC_LITH_PERCENT, IDC_LITH_PERCENT_LABEL})
        shown(id, !main && !stringers);
    for (int id : {IDC_STRINGER_SIZE, IDC_STRINGER_SIZE_LABEL})
        shown(id, stringers);
    pane_->invalidate();
}

void DLithTools::onLithotypeChanged()
{
    // A negative selection means that the combo box has no choice; the model then keeps its type
    // and the refresh puts that back in the box.
    if (lithotype_->selection() >= 0 && lithotype_->selection() != model_.lithotype())
        model_.setLithotype(lithotype_->selection());
    refreshControls();
}

void DLithTools::onSizeChanged()
{
    model_.setSizeChoice(size_->selection());
    if (chartCanvas)
        chartCanvas->editorToolChanged(ToolChange::Option);
}

// The model takes the new swatch before the canvas is told, so an editor that reads lithPalette in
// response finds the new choice. A press outside the swatches changes nothing and returns false.
bool DLithTools::pressSwatch(float x, float y, bool)
{
    const int index = model_.swatchAt(x, y, pane_->columns());
    if (index < 0)
        return false;
    model_.selectSwatch(index);
    refreshControls();
    if (chartCanvas)
        chartCanvas->editorToolChanged(ToolChange::Item);
    return true;
}

// The ids and kinds here have to match the controls that the DLithTools constructor attaches to.
zTemplateSpec lithToolsTemplateSpec()
{
    using K = zControlKind;
    return {IDD_LITH_TOOLS,
            {{IDC_LITH_SWATCHES, K::Pane},
             {IDC_LITH_DESCRIPTION, K::StaticText},
             {IDC_LITHOTYPE, K::ComboBox},
             {IDC_LITH_TOP, K::EditLine},
             {IDC_LITH_BASE, K::EditLine},
             {IDC_LITH_DEPTH, K::EditLine},
             {IDC_LITH_PERCENT, K::EditLine},
             {IDC_STRINGER_SIZE, K::ComboBox}}};
}
