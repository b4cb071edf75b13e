// Painting the whole chart on one display. Every panel registers its key
// entries before the first draws, so that the chart key panels and the "*"
// numbers agree whatever stretch of the chart the display shows.
#include "chart/ChartPainting.h"

#include "chart/BackgroundBands.h"
#include "chart/ChartKeyList.h"
#include "chart/ChartLabels.h"
#include "chart/ClineDrawing.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/PendingMessage.h"
#include "lithology/LithPatList.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

float chartWidth = 0.0f;
float chartHeight = 0.0f;

float chartExtentHeight()
{
    return chartHeight + (chartDocument ? chartDocument->stackedFootnoteHeight() : 0.0f);
}

float chartExtentHeight(zDisplay* display)
{
    return chartHeight + (chartDocument ? chartDocument->footnoteHeight(display) : 0.0f);
}

PageTiles chartPrintTiles(zDisplay* page, bool fit)
{
    const zDimension mm = page->sizeMm();
    return printTiles(fit, chartWidth, chartExtentHeight(page), mm.width, mm.height);
}

PageWindow chartPrintWindow(zDisplay* page, bool fit, int index)
{
    const zDimension mm = page->sizeMm();
    return printPageWindow(fit, index, chartWidth, chartExtentHeight(page), mm.width, mm.height);
}

void mapPrintPage(zDisplay* page, const PageWindow& window)
{
    const zDimension device = page->sizeDevice();
    ScopedLock lock(page);
    page->setMapMode(MM_ISOTROPIC);
    page->setWindowOrg(window.originX, window.originY);
    page->setWindowExt(window.extentX, window.extentY);
    page->setViewportExt(device.width, -device.height);
    page->setBackMode(TRANSPARENT);
}

int scaleDiffers = 0;
int rangeDiffers = 0;
int hideCorrelationLines = 0;
int drawingSuspended = 0;

ChartPaintServices& chartPaintServices()
{
    static ChartPaintServices services;
    return services;
}

bool isPaperDisplay(const zDisplay* display)
{
    return display->kind() == zDisplayPrinter || display->kind() == zDisplayMetafile;
}

namespace {

// The chart labels of the header's annotation.
constexpr int projectLabel = 21;
constexpr int chartLabel = 22;

constexpr float headerAnnotationMinimumWidth = 90.0f;
// The footnote block's frame and texts reach this far beyond it, mm.
constexpr float footnoteReach = 1.0f;

PanelRole role(const PanelBase* panel)
{
    return panel->kind().role;
}

// Whether anything the panel draws on the display shows in the area (null: all shows).
bool reaches(PanelBase* panel, zDisplay* display, const zRect* shown)
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    panel->inkBounds(display, left, top, right, bottom);
    return inkReaches(shown, left, top, right, bottom);
}

float textWidth(zDisplay* display, const std::string& text)
{
    float width = 0.0f, height = 0.0f;
    getTextExtent(display, text.c_str(), width, height);
    return width;
}

// The chart's project and name in the header's lower right corner.
void annotateHeader(zDisplay* display, PanelBase& header, const std::string& project, const std::string& name)
{
    ScopedFont font(display, chartFontFace.c_str(), 1.5f, 400);
    float w = std::max(textWidth(display, project), textWidth(display, name));
    float p = textWidth(display, chartLabels[projectLabel]);
    float tx = header.x + header.getWidth() - (w + p) - 1.0f;
    float ty = header.y + header.height - 4.0f;
    drawText(display, tx, ty, chartLabels[projectLabel].c_str());
    drawText(display, tx, ty + 2.0f, chartLabels[chartLabel].c_str());
    drawText(display, tx + p, ty, (" : " + project).c_str());
    drawText(display, tx + p, ty + 2.0f, (" : " + name).c_str());
}

// The panels whose texts lost characters on the display (a metafile holds
// no character set for some), named once after the paint.
class UnwrittenText {
public:
    explicit UnwrittenText(zDisplay* display) : display_(display) {}
    // Notes the panel when what it drew lost characters.
    template <class Draw>
    void draw(PanelBase* panel, Draw draw)
    {
        const long before = display_->unwrittenCharacters();
        draw();
        if (display_->unwrittenCharacters() == before)
            return;
        std::string name = panel->title;
        if (name.empty())
            if (const PanelKind* kind = findPanelKind(panel->typeCode))
                name = kind->name;
        if (std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(name);
    }
    void say() const
    {
        if (names_.empty())
            return;
        std::string list;
        for (std::size_t i = 0; i < names_.size(); ++i)
            list += (i == 0 ? "'" : i + 1 == names_.size() ? " and '" : ", '") + names_[i] + "'";
        setPendingMessage("The metafile has no character set for some characters of the " + list +
                          (names_.size() == 1 ? " panel" : " panels") + ": they are written as \"?\".");
    }

private:
    zDisplay* display_;
    std::vector<std::string> names_;
};

void drawBorder(zDisplay* display, float bottom)
{
    ScopedPen pen(display, zColor(0, 0, 0), 0.4f);
    moveTo(display, CH_LMARGIN, CH_TMARGIN);
    lineTo(display, chartWidth, CH_TMARGIN, DASH_SOLID);
    lineTo(display, chartWidth, bottom, DASH_SOLID);
    lineTo(display, CH_LMARGIN, bottom, DASH_SOLID);
    lineTo(display, CH_LMARGIN, CH_TMARGIN, DASH_SOLID);
}

} // namespace

void PanelList::holdKeys(bool hold)
{
    keysHeld_ = hold;
    keysRegistered_ = false;
    if (!hold)
        chartKeyList.clear();
}

void PanelList::paint(zDisplay* display)
{
    const ChartPaintServices& services = chartPaintServices();
    const zRect visible = displayAreaMm(display);
    zRect shownBox;
    const zRect* shown = shownArea(display, shownBox);
    const bool bands = backgroundBandSettings.enabled != 0;

    std::vector<PanelBase*> list = panels();
    // Every panel registers its key entries (texts, the lithologies it fills)
    // and gives its bands before any draws, whether it shows or not: a tile,
    // a scrolled window and the whole chart then share one key and one set of
    // bands, whatever was painted before. A paint that draws nothing needs
    // neither, and the paints after one that registered keep what it found
    // until the chart changes.
    bool registered = keysRegistered_ && (keysHeld_ || (keysKind_ == display->kind() &&
                                                        keysMeasuring_ == display->textMeasuring()));
    auto registerKeys = [&] {
        if (registered)
            return;
        registered = true;
        keysRegistered_ = true;
        keysKind_ = display->kind();
        keysMeasuring_ = display->textMeasuring();
        chartKeyList.clear();
        if (bands)
            backgroundBands.clear();
        lithPatList.clearUsed();
        for (PanelBase* panel : list) {
            panel->registerKeys(display);
            if (bands)
                panel->addBackgroundBands();
        }
        // A number is written only where the chart's key lists its text.
        std::vector<int> listed;
        for (PanelBase* panel : list)
            for (int number : panel->keyEntriesListed(display))
                listed.push_back(number);
        chartKeyList.setListed(listed);
        chartKeyList.close();
    };

    // What a blank panel's bands reach is known from the zones they join,
    // which the registration gives.
    if (bands && std::any_of(list.begin(), list.end(), [](PanelBase* p) { return role(p) == PanelRole::Spacer; }))
        registerKeys();

    // Columns and the header.
    bool anyDrawn = false;
    UnwrittenText unwritten(display);
    for (PanelBase* panel : list) {
        PanelRole r = role(panel);
        if (r == PanelRole::WellNames || r == PanelRole::ChartKey || !reaches(panel, display, shown))
            continue;
        anyDrawn = true;
        registerKeys();
        unwritten.draw(panel, [&] {
            if (r != PanelRole::Spacer)
                panel->draw(display, &visible);
            if (r == PanelRole::Header && (!state_.project.empty() || !state_.chartName.empty()) &&
                panel->getWidth() > headerAnnotationMinimumWidth && panel->layoutOption(LAYOUT_SHOW_PROJECT))
                annotateHeader(display, *panel, state_.project, state_.chartName);
        });
    }
    // Well names, then the chart keys, which show what the columns registered.
    // The lithology patterns that a key shows are loaded before painting (the
    // loading opens a window, which must not happen inside a paint).
    for (PanelRole band : {PanelRole::WellNames, PanelRole::ChartKey})
        for (PanelBase* panel : list)
            if (role(panel) == band && reaches(panel, display, shown)) {
                registerKeys();
                unwritten.draw(panel, [&] { panel->draw(display, nullptr); });
            }

    // Blank panels with their background bands, and the strip-log footnotes
    // stacked below the chart as this display lays them out.
    const FootnoteStack& footnotes = footnotesFor(display);
    auto block = footnotes.blocks.begin();
    for (PanelBase* panel : list)
        unwritten.draw(panel, [&] {
            if (role(panel) == PanelRole::Spacer && bands && reaches(panel, display, shown)) {
                registerKeys();
                panel->draw(display, &visible);
            }
            if (block == footnotes.blocks.end() || block->panel != panel)
                return;
            const float top = chartHeight + block->top;
            if (inkReaches(shown, CH_LMARGIN - footnoteReach, top - footnoteReach, chartWidth + footnoteReach,
                           top + block->height + footnoteReach)) {
                registerKeys();
                panel->drawFootnotes(display, CH_LMARGIN, top, chartWidth - CH_LMARGIN, &visible);
            }
            ++block;
        });
    unwritten.say();

    if (!hideCorrelationLines)
        drawCorrelationLines(display);

    if (!isPaperDisplay(display)) {
        for (PanelBase* panel : list)
            if (panel->selected)
                panel->toggleSelectFrame(display);
        if (services.hitObjectsPresent && services.hitObjectsPresent() && services.drawHitSelection)
            services.drawHitSelection(display);
    }
    if (CH_BORDER && anyDrawn)
        drawBorder(display, chartHeight + footnotes.height);
}
