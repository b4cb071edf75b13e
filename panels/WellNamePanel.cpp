/*
 * Builds and paints the names of the wells behind a chart's columns, either as a band of bracketed
 * labels or as a vertical list. Both forms start from the same filtered panel list and look wells
 * up in the cache by id, so a column without a cached well adds no text. Layout calls fitToPanels,
 * which counts the lines that draw later paints, so the two must agree on filter, font and line
 * height. The settings travel through writeAttributes and read by way of shared field constants.
 */
#include "panels/WellNamePanel.h"

#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/BandLayout.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zTextMeasurer.h"

#include <cstring>
#include <memory>

namespace {

constexpr float defaultWidth = 30.0f;
constexpr float storedWidth = 40.0f;
constexpr float listHeaderHeight = 70.0f;
constexpr float listFontSize = 3.0f;
// Measured by both fitToPanels and draw, so that the height reserved for a line and the step
// between painted lines come from the same text.
constexpr const char* sampleLine = "Well Name Test";
constexpr int titleColumns = 20;
constexpr float armGap = 1.0f;
constexpr float tickLength = 1.5f;

// The panel's well when it has one that the cache holds; nothing is loaded.
Well* cachedWellOf(PanelBase* panel)
{
    const int id = panel->getWell();
    return id > 0 ? findWell(wellList, id, 0) : nullptr;
}

std::vector<PanelBase*> documentPanels()
{
    return chartDocument ? namedPanels(chartDocument->panels()) : std::vector<PanelBase*>();
}

} // namespace

// Keeps the incoming order, which draw depends on: it joins neighbouring panels into runs, so a
// reordered list would split or merge labels.
std::vector<PanelBase*> namedPanels(const std::vector<PanelBase*>& panels)
{
    std::vector<PanelBase*> out;
    for (PanelBase* panel : panels)
        if (panel->typeCode != PANEL_WELL_NAME && panel->typeCode != PANEL_HEADER &&
            panel->typeCode != PANEL_CHART_KEY)
            out.push_back(panel);
    return out;
}

WellNamePanel::WellNamePanel(int isVertical, int atTop, int border, float newHeight)
    : PanelBase(PANEL_WELL_NAME, 0.0f, 0.0f, defaultWidth, newHeight, "Well Name Panel"),
      vertical(isVertical),
      plotAtTop(atTop),
      drawBorder(border)
{
    headerHeight = listHeaderHeight;
}

int WellNamePanel::layoutOption(PanelLayoutOption option) const
{
    return bandLayoutOption(option, vertical, plotAtTop, PanelBase::layoutOption(option));
}

std::string WellNamePanel::label(const Well& well) const
{
    return useWellCode ? well.well_code : well.name();
}

std::string WellNamePanel::listLine(const PanelBase& panel, const Well& well) const
{
    // Cut or padded by characters, never inside one.
    std::string line;
    // Counts UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character and is
    // copied without being counted. A 25-character title stops at the lead byte of the 21st
    // character, so the 20th is copied whole.
    int characters = 0;
    for (std::size_t i = 0; i < panel.title.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(panel.title[i]);
        if ((c & 0xC0) != 0x80 && characters++ == titleColumns)
            break;
        line += char(c);
    }
    // The test that ends the loop also increments, so a cut title leaves the count at 21. Without
    // this clamp the padding below would be -1 converted to a huge unsigned size.
    if (characters > titleColumns)
        characters = titleColumns;
    line.append(std::size_t(titleColumns - characters), ' ');
    return line + label(well);
}

void WellNamePanel::fitToPanels(const std::vector<PanelBase*>& panels)
{
    // A horizontal band keeps the height it was given or read with; only the list depends on how
    // many wells there are.
    if (!vertical)
        return;
    int lines = 0;
    for (PanelBase* panel : namedPanels(panels))
        if (cachedWellOf(panel))
            ++lines;
    std::unique_ptr<vxFont> font(createFont(chartFontFace.c_str(), 0.0f, listFontSize, 400, 0, 0));
    const float h = 0.1f * float(textMeasurer()->textDim(font.get(), sampleLine, int(std::strlen(sampleLine))).height);
    // The two extra lines cover the offset of the first line, which draw puts one line below the
    // header, and one line of room at the end. With 3 cached wells and h = 4 the height is 5 * 4 +
    // 70 = 90, and the lines start at 74, 78 and 82 below the panel's top.
    height = float(lines + 2) * h + headerHeight;
}

void WellNamePanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = wellNameField;
    StoredTextWriter out(text);
    out.put(f::vertical, vertical);
    out.put(f::plotAtTop, plotAtTop);
    out.put(f::height, height);
    out.put(f::border, drawBorder);
    out.put(f::wellCode, useWellCode);
    out.put(f::fontSize, fontSize);
}

std::unique_ptr<PanelBase> WellNamePanel::read(const PanelFields& fields, PanelReadContext& context)
{
    // The constructor arguments are only starting values: the orientation, position, border and
    // height are all replaced from the stored fields below.
    auto panel = std::make_unique<WellNamePanel>(0, 1, 1, 10.0f);
    panel->setWidth(storedWidth);
    // The title its dialog gave it, which a vertical list shows.
    if (!context.title.empty())
        panel->setTitle(context.title.c_str());
    namespace f = wellNameField;
    panel->setVertical(fields.get(f::vertical));
    panel->setPlotAtTop(fields.get(f::plotAtTop));
    panel->height = fields.get(f::height);
    panel->setDrawBorder(fields.get(f::border));
    panel->setUseWellCode(fields.get(f::wellCode, 0));
    panel->fontSize = fields.get(f::fontSize);
    return panel;
}

void WellNamePanel::draw(zDisplay* display, const zRect*)
{
    ScopedLock lock(display);
    if (!vertical && drawBorder) {
        ScopedPen pen(display, zColor(0, 0, 0), 0.2f);
        ::drawFrame(display, x, y, x + width, y + height, DASH_SOLID);
    }
    {
        // The font lives only in this block, so it is released before the panel header is drawn.
        // For the list, size and weight must stay those used in fitToPanels.
        ScopedFont font(display, chartFontFace.c_str(), vertical ? listFontSize : fontSize, vertical ? 400 : 700);
        float sampleWidth = 0, h = 0;
        getTextExtent(display, sampleLine, sampleWidth, h);
        const std::vector<PanelBase*> panels = documentPanels();

        if (vertical) {
            // Only panels that yield a line advance n, so skipped panels leave no gaps and the
            // count matches the one made at layout.
            int n = 1;
            for (PanelBase* panel : panels)
                if (Well* well = cachedWellOf(panel)) {
                    drawText(display, x + 1.0f, y + headerHeight + float(n) * h, listLine(*panel, *well).c_str());
                    ++n;
                }
        } else {
            const float ty = y + (height - h) / 2.0f;
            const float ym = ty + h / 2.0f;
            // Labels one run of columns from xL to xR; a run without a cached well stays blank.
            auto span = [&](int id, float xL, float xR) {
                if (id <= 0)
                    return;
                Well* well = findWell(wellList, id, 0);
                if (!well)
                    return;
                const std::string text = label(*well);
                float w = 0, th = 0;
                getTextExtent(display, text.c_str(), w, th);
                const float mid = (xL + xR) / 2.0f;
                drawText(display, mid - w / 2.0f, ty, text.c_str());
                // Each arm is (xR - xL - w) / 2 - 2 long, so at w + 4 it would shrink to nothing
                // and below that turn backwards. For a text 20 wide in a run from 0 to 30, the
                // arms go from 1 to 4 and from 26 to 29.
                if (xR - xL <= w + 4.0f)
                    return;
                drawLine(display, xL + armGap, ym, mid - w / 2.0f - armGap, ym, DASH_SOLID);
                drawLine(display, xL + armGap, ym, xL + armGap, ym + tickLength, DASH_SOLID);
                drawLine(display, mid + w / 2.0f + armGap, ym, xR - armGap, ym, DASH_SOLID);
                drawLine(display, xR - armGap, ym, xR - armGap, ym + tickLength, DASH_SOLID);
            };
            bool open = false;
            int spanWell = 0;
            float spanLeft = 0, spanRight = 0;
            for (PanelBase* panel : panels) {
                const int id = panel->getWell();
                // Only direct neighbours with the same id share a label. Wells 5, 5, 0, 5 give two
                // labels for well 5, because the column without a well closes the first run.
                if (open && id == spanWell) {
                    spanRight = panel->x + panel->getWidth();
                    continue;
                }
                if (open)
                    span(spanWell, spanLeft, spanRight);
                open = true;
                spanWell = id;
                spanLeft = panel->x;
                spanRight = panel->x + panel->getWidth();
            }
            // A run is painted when the next one begins, so the last one has to be closed here.
            if (open)
                span(spanWell, spanLeft, spanRight);
        }
    }
    if (vertical)
        drawPanelHeader(display, x, y, width, height, headerHeight, title);
}

void WellNamePanel::registerKeys(zDisplay* display)
{
    // Uses the same condition as the header call in draw, so the band, which has no header,
    // registers no header keys.
    if (vertical)
        registerPanelHeaderKeys(display, width, headerHeight, title);
}
