#include "chart/PanelHeaders.h"

#include "chart/ChartKeyList.h"
#include "drawing/DrawingScope.h"
#include "chart/ZoneDrawing.h"
#include "model/ChartSettings.h"

#include <optional>

namespace {

const zColor black(0, 0, 0);
const zColor grey(128, 128, 128);

const char* face()
{
    return chartFontFace.c_str();
}

std::string keyMarker(const std::string& text)
{
    return "*" + std::to_string(chartKeyList.addKey(text));
}

} // namespace

void drawPanelHeader(zDisplay* d, float x, float y, float width, float height, float headerHeight,
                     const std::string& title)
{
    {
        ScopedPen pen(d, black, outlineWidth());
        drawFrame(d, x, y, x + width, y + height, DASH_SOLID);
        drawLine(d, x, y + headerHeight, x + width, y + headerHeight, DASH_SOLID);
    }
    if (drawHeaderTitle(d, x, y, width, headerHeight, title, 0))
        return;
    ScopedFont font(d, face(), 3.0f * CHRTTIMUL, 700);
    const std::string marker = keyMarker(title);
    float tw = 0, th = 0;
    getTextExtent(d, marker.c_str(), tw, th);
    drawText(d, x + width / 2 - tw / 2, y + headerHeight / 2 + th / 2, marker.c_str());
}

void drawPanelHeaderColumns(zDisplay* d, float x, float y, float width, float height, float headerHeight,
                            int columnCount, const std::string& frameTitle, const std::string& bandText,
                            const std::string& alternativeText, int lowerBand)
{
    drawPanelHeader(d, x, y, width, height, headerHeight, frameTitle);
    const float depth = lowerBand ? headerHeight - 30.0f * CHRTTIMUL : 4.0f;
    {
        ScopedPen pen(d, black, outlineWidth());
        drawLine(d, x, y + depth, x + width, y + depth, DASH_SOLID);
        if (columnCount > 1) {
            const float columnWidth = width / float(columnCount);
            for (int i = 1; i < columnCount; ++i)
                drawLine(d, x + float(i) * columnWidth, y + depth, x + float(i) * columnWidth, y + height,
                         DASH_SOLID);
        }
    }
    if (lowerBand && drawHeaderTitle(d, x, y, width, depth, bandText, 0))
        return;

    const bool upward = width < depth;
    const float firstHeight = upward ? (lowerBand ? 5.0f : 3.0f) * CHRTTIMUL : (lowerBand ? 5.0f : 3.0f);
    const float smallHeight = upward ? 1.5f * CHRTTIMUL : 1.5f;
    const int angle = upward ? 90 : 0;
    const float limit = upward ? depth : width;
    std::optional<ScopedFont> first, small;
    first.emplace(d, face(), firstHeight, 700, angle);
    float tw = 0, th = 0;
    auto fits = [&](const std::string& text) {
        getTextExtent(d, text.c_str(), tw, th);
        return tw <= limit;
    };
    std::string shown = bandText;
    // An empty alternative is no alternative: the key number shows instead.
    const bool alternative = !alternativeText.empty();
    if (!fits(shown)) {
        shown = alternativeText;
        if (!alternative || !fits(shown)) {
            small.emplace(d, face(), smallHeight, 700, angle);
            if (!alternative || !fits(shown)) {
                small.reset();
                shown = keyMarker(bandText);
                fits(shown);
            }
        }
    }
    if (upward)
        drawText(d, x + width / 2 - th / 2, y + (depth + tw) / 2, shown.c_str());
    else
        drawText(d, x + width / 2 - tw / 2, y + (depth - th) / 2, shown.c_str());
}

void drawPanelHeaderMulti(zDisplay* d, float x, float y, float columnWidth, float height, float headerHeight,
                          const std::string& title, const std::string& subtitle,
                          const std::string (&columnTitles)[headerColumnSlots],
                          const int (&columnFlags)[headerColumnSlots], int numbered)
{
    int n = 0;
    for (int flag : columnFlags)
        n += flag != 0;
    const float W = n > 0 ? float(n) * columnWidth : columnWidth;
    {
        ScopedPen pen(d, black, outlineWidth());
        drawFrame(d, x, y, x + W, y + height, DASH_SOLID);
        drawLine(d, x, y + headerHeight, x + W, y + headerHeight, DASH_SOLID);
    }
    {
        ScopedPen band(d, black, 0.1f);
        drawLine(d, x, y + 4.0f, x + W, y + 4.0f, DASH_SOLID);
        if (!numbered)
            drawLine(d, x, y + 8.0f, x + W, y + 8.0f, DASH_SOLID);
        if (n > 1) {
            ScopedPen separator(d, grey, 0.1f);
            const float from = y + (numbered ? 4.0f : 8.0f);
            for (int i = 1; i < n; ++i)
                drawLine(d, x + float(i) * columnWidth, from, x + float(i) * columnWidth, y + height, DASH_SOLID);
        }
    }
    {
        ScopedFont font(d, face(), 3.0f, 700);
        auto bandTitle = [&](const std::string& text, float bandTop) {
            float tw = 0, th = 0;
            getTextExtent(d, text.c_str(), tw, th);
            if (tw < W)
                drawText(d, x + W / 2 - tw / 2, bandTop + (4.0f - th) / 2, text.c_str());
            else
                drawFootnoteMarker(d, x, bandTop, W, bandTop + 4.0f, chartKeyList.addKey(text));
        };
        bandTitle(title, y);
        if (!numbered)
            bandTitle(subtitle, y + 4.0f);
    }
    const bool wide = columnWidth > 3.0f;
    const float fontHeight = numbered ? (wide ? 2.5f * CHRTTIMUL : 1.5f) : (wide ? 3.0f * CHRTTIMUL : 1.5f);
    ScopedFont font(d, face(), fontHeight, 700, numbered ? 0 : 90);
    float tw = 0, th = 0;
    if (n == 0) {
        getTextExtent(d, "No Data", tw, th);
        drawText(d, x + columnWidth / 2 - th / 2, y + headerHeight - 3.0f, "No Data");
        return;
    }
    int place = 0;
    for (int i = 0; i < headerColumnSlots; ++i) {
        if (!columnFlags[i])
            continue;
        const float cx = x + float(place++) * columnWidth;
        const std::string text = numbered ? std::to_string(i + 1) : columnTitles[i];
        getTextExtent(d, text.c_str(), tw, th);
        if (numbered)
            drawText(d, cx + columnWidth - tw, y + headerHeight - 3.0f, text.c_str());
        else
            drawText(d, cx + columnWidth / 2 - th / 2, y + headerHeight - 3.0f, text.c_str());
    }
}
