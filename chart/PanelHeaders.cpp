/*
 * Draws the frame and header box of a panel and finds which header texts must go to the chart key.
 * Each drawing function rules its lines first, then measures its texts in the font they would
 * take, and puts a key marker where a text is too long. The register functions run the same fit
 * tests in the same order without drawing, so a change to a test, a font height or the order here
 * has to reach both sides, or the key and the markers drawn disagree. Both sides share the band
 * geometry, the caption choice and the column count through the helpers at the top, and the chart
 * key list is the state they both write to.
 */
#include "chart/PanelHeaders.h"

#include "chart/ChartKeyList.h"
#include "drawing/DrawingScope.h"
#include "chart/ZoneDrawing.h"
#include "model/ChartSettings.h"


namespace {

const zColor black(0, 0, 0);
const zColor grey(128, 128, 128);

const char* face()
{
    // The pointer belongs to the global string and dies when that string changes, so it is fetched
    // afresh for each font and not kept.
    return chartFontFace.c_str();
}

std::string keyMarker(const std::string& text)
{
    // Entering the text in the key is a side effect of asking for its marker, so call this only
    // once the text is known not to fit.
    return chartKeyList.mark(chartKeyList.addKey(text));
}

// Where the band of a column header stands and the fonts it may take.
struct HeaderBand {
    // With a header height of 60, a multiplier of 1 and lowerBand set, depth is 60 - 30 = 30. A
    // width of 20 is less than that, so the text runs upward at 90 degrees in height 5 and may be
    // 30 long. Without lowerBand depth is 4, the same width keeps the text level in height 3, and
    // the limit is the width, 20.
    HeaderBand(float width, float headerHeight, int lowerBand)
        : depth(lowerBand ? headerHeight - 30.0f * CHRTTIMUL : 4.0f), upward(width < depth),
          firstHeight(upward ? (lowerBand ? 5.0f : 3.0f) * CHRTTIMUL : (lowerBand ? 5.0f : 3.0f)),
          smallHeight(upward ? 1.5f * CHRTTIMUL : 1.5f), angle(upward ? 90 : 0), limit(upward ? depth : width)
    {
    }
    // The members are initialised in the order they are declared: upward reads depth, and the four
    // after it read upward. Moving a declaration would make one of them read a value not yet set.
    float depth;
    bool upward;
    float firstHeight;
    float smallHeight;
    int angle;
    float limit;
};

// What the band shows: the band text, else the alternative (when there is
// one), else that in the small font; else the band text goes to the key.
struct BandCaption {
    std::string text;
    bool small = false;
    bool keyed = false;
};

// Chooses the caption without touching the chart key, so that the drawing and the registering can
// both ask and get the same answer. When keyed is set, the text is still the full band text and
// the caller turns it into a marker.
BandCaption bandCaption(zDisplay* d, const HeaderBand& band, const std::string& bandText,
                        const std::string& alternativeText)
{
    auto fits = [&](float height, const std::string& text) {
        ScopedFont font(d, face(), height, 700, band.angle);
        float tw = 0, th = 0;
        getTextExtent(d, text.c_str(), tw, th);
        // The length along the text is what counts, whichever way it runs; a text exactly as long
        // as the limit still fits.
        return tw <= band.limit;
    };
    if (fits(band.firstHeight, bandText))
        return {bandText};
    // An empty alternative is no alternative: the key number shows instead.
    if (!alternativeText.empty()) {
        if (fits(band.firstHeight, alternativeText))
            return {alternativeText};
        if (fits(band.smallHeight, alternativeText))
            return {alternativeText, true};
    }
    return {bandText, false, true};
}

// The band's title of a multi-column header: written when narrower than the panel.
bool multiBandTitleFits(zDisplay* d, float width, const std::string& text)
{
    ScopedFont font(d, face(), 3.0f, 700);
    float tw = 0, th = 0;
    getTextExtent(d, text.c_str(), tw, th);
    // Unlike the band caption, a title exactly as wide as the panel does not fit here.
    return tw < width;
}

int shownColumns(const int (&columnFlags)[headerColumnSlots])
{
    int n = 0;
    // A flag of any nonzero value counts as one column, so the flags need not be 0 or 1.
    for (int flag : columnFlags)
        n += flag != 0;
    return n;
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
    // A nonzero result means the title is written; otherwise its key marker is centred in the
    // header below.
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
    const HeaderBand band(width, headerHeight, lowerBand);
    const float depth = band.depth;
    {
        ScopedPen pen(d, black, outlineWidth());
        drawLine(d, x, y + depth, x + width, y + depth, DASH_SOLID);
        if (columnCount > 1) {
            // The frame already has the outer edges, so only the inner lines are drawn: a width of
            // 20 with 4 columns gives lines at 5, 10 and 15 from x.
            const float columnWidth = width / float(columnCount);
            for (int i = 1; i < columnCount; ++i)
                drawLine(d, x + float(i) * columnWidth, y + depth, x + float(i) * columnWidth, y + height,
                         DASH_SOLID);
        }
    }
    // With lowerBand the full band text is first tried as a header title, and the alternative text
    // is considered only when that fails.
    if (lowerBand && drawHeaderTitle(d, x, y, width, depth, bandText, 0))
        return;

    const BandCaption caption = bandCaption(d, band, bandText, alternativeText);
    const std::string shown = caption.keyed ? keyMarker(bandText) : caption.text;
    // A keyed caption is never small, so its marker is measured and drawn in the first height.
    ScopedFont font(d, face(), caption.small ? band.smallHeight : band.firstHeight, 700, band.angle);
    float tw = 0, th = 0;
    getTextExtent(d, shown.c_str(), tw, th);
    // Upward text starts at its lower end and is centred by its height across the panel. With
    // depth 30 and length 20 it starts 25 below y and ends 5 below it.
    if (band.upward)
        drawText(d, x + width / 2 - th / 2, y + (depth + tw) / 2, shown.c_str());
    else
        drawText(d, x + width / 2 - tw / 2, y + (depth - th) / 2, shown.c_str());
}

void drawPanelHeaderMulti(zDisplay* d, float x, float y, float columnWidth, float height, float headerHeight,
                          const std::string& title, const std::string& subtitle,
                          const std::string (&columnTitles)[headerColumnSlots],
                          const int (&columnFlags)[headerColumnSlots], int numbered)
{
    const int n = shownColumns(columnFlags);
    // With no flagged column the panel keeps the width of one, which leaves room for the "No Data"
    // text.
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
            // The separators start under the last title band: 4 below y when numbered, where there
            // is no subtitle band, else 8.
            const float from = y + (numbered ? 4.0f : 8.0f);
            for (int i = 1; i < n; ++i)
                drawLine(d, x + float(i) * columnWidth, from, x + float(i) * columnWidth, y + height, DASH_SOLID);
        }
    }
    {
        ScopedFont font(d, face(), 3.0f, 700);
        // Writes one text centred in a band 4 high, or a marker with its key number there. The
        // title goes before the subtitle, which sets the order of their key entries.
        auto bandTitle = [&](const std::string& text, float bandTop) {
            if (!multiBandTitleFits(d, W, text)) {
                drawFootnoteMarker(d, x, bandTop, W, bandTop + 4.0f, chartKeyList.addKey(text));
                return;
            }
            float tw = 0, th = 0;
            getTextExtent(d, text.c_str(), tw, th);
            drawText(d, x + W / 2 - tw / 2, bandTop + (4.0f - th) / 2, text.c_str());
        };
        bandTitle(title, y);
        if (!numbered)
            bandTitle(subtitle, y + 4.0f);
    }
    // A column of exactly 3 counts as narrow and takes the fixed height 1.5, which the title
    // multiplier does not scale.
    const bool wide = columnWidth > 3.0f;
    const float fontHeight = numbered ? (wide ? 2.5f * CHRTTIMUL : 1.5f) : (wide ? 3.0f * CHRTTIMUL : 1.5f);
    ScopedFont font(d, face(), fontHeight, 700, numbered ? 0 : 90);
    float tw = 0, th = 0;
    if (n == 0) {
        getTextExtent(d, "No Data", tw, th);
        drawText(d, x + columnWidth / 2 - th / 2, y + headerHeight - 3.0f, "No Data");
        return;
    }
    // Counts the columns drawn, while i is the slot. With columnWidth 4 and slots 2 and 5 flagged,
    // the columns stand at x and x + 4 but are numbered 3 and 6.
    int place = 0;
    for (int i = 0; i < headerColumnSlots; ++i) {
        if (!columnFlags[i])
            continue;
        const float cx = x + float(place++) * columnWidth;
        const std::string text = numbered ? std::to_string(i + 1) : columnTitles[i];
        getTextExtent(d, text.c_str(), tw, th);
        // Level numbers end at the column's right edge; titles turned by 90 degrees are centred by
        // their height instead.
        if (numbered)
            drawText(d, cx + columnWidth - tw, y + headerHeight - 3.0f, text.c_str());
        else
            drawText(d, cx + columnWidth / 2 - th / 2, y + headerHeight - 3.0f, text.c_str());
    }
}

void registerPanelHeaderKeys(zDisplay* d, float width, float headerHeight, const std::string& title)
{
    if (!headerTitleFits(d, width, headerHeight, title, 0))
        chartKeyList.addKey(title);
}

void registerPanelHeaderColumnsKeys(zDisplay* d, float width, float headerHeight, const std::string& frameTitle,
                                    const std::string& bandText, const std::string& alternativeText, int lowerBand)
{
    registerPanelHeaderKeys(d, width, headerHeight, frameTitle);
    const HeaderBand band(width, headerHeight, lowerBand);
    // Mirrors the early return of drawPanelHeaderColumns: a band text that fits as a header title
    // needs no key entry.
    if (lowerBand && headerTitleFits(d, width, band.depth, bandText, 0))
        return;
    if (bandCaption(d, band, bandText, alternativeText).keyed)
        chartKeyList.addKey(bandText);
}

void registerPanelHeaderMultiKeys(zDisplay* d, float columnWidth, const std::string& title,
                                  const std::string& subtitle, const int (&columnFlags)[headerColumnSlots],
                                  int numbered)
{
    const int n = shownColumns(columnFlags);
    const float W = n > 0 ? float(n) * columnWidth : columnWidth;
    // The null pointer stands for the subtitle of a numbered header, which is not drawn and so
    // must not enter the key.
    for (const std::string* text : {&title, numbered ? nullptr : &subtitle})
        if (text && !multiBandTitleFits(d, W, *text))
            chartKeyList.addKey(*text);
}
