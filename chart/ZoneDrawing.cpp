/*
 * Draws the parts of a chart's zone columns: header titles, boundary lines with their letters,
 * labels, footnote markers, hatched gaps and blanked hiatuses. Titles and labels each have one
 * layout routine that either paints or only answers whether the text fits, so measuring and
 * drawing follow the same decisions. A label is tried in smaller sizes and around hiatuses; when
 * nothing fits, its text goes to the chart's key and a marker is drawn instead. Labels have to be
 * registered before drawing for the key to be numbered in advance. Boundary lines and gap hatching
 * share one wave shape, so that hatching can end on a wavy line.
 */
#include "chart/ZoneDrawing.h"

#include "chart/ChartKeyList.h"
#include "drawing/DrawingScope.h"
#include "chart/ReservedColours.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zTextExtentCache.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace {

constexpr float kPi = 3.14159f;
constexpr float titleLinePitch = 5.0f;
// Horizontal length of the slanted piece at each end of a boundary line. hatchInterval has the
// same inset written as 1 and 2, so a change here must be made there too.
constexpr float connector = 1.0f;
constexpr float waveAmplitude = 0.5f;
constexpr float labelInset = 0.25f;
constexpr int labelLinesPerPiece = 4;
const zColor black(0, 0, 0);
const zColor white(255, 255, 255);

const char* face()
{
    return chartFontFace.c_str();
}

float textWidth(zDisplay* d, const std::string& text)
{
    float w = 0, h = 0;
    getTextExtent(d, text.c_str(), w, h);
    return w;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        v.push_back(w);
    return v;
}

// Wraps the words into lines no wider than `room`; false when a word alone is
// wider or more than maxLines lines would be needed.
bool wrapWords(zDisplay* d, const std::string& text, float room, int maxLines, std::vector<std::string>& lines)
{
    lines.clear();
    std::string line;
    for (const std::string& word : words(text)) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (textWidth(d, candidate) <= room) {
            line = candidate;
            continue;
        }
        // The line being built counts as well: with maxLines 4 and three lines stored, a word that
        // does not fit on the fourth ends the attempt. An empty line here means that the first
        // word alone is too wide.
        if (line.empty() || int(lines.size()) + 1 >= maxLines)
            return false;
        lines.push_back(line);
        line = word;
        // The word that opens a new line has not been measured alone until now.
        if (textWidth(d, word) > room)
            return false;
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

} // namespace

// The letter written into a boundary line, or null for types up to 4 and for negative ones, which
// have none. Callers use the null to skip both measuring and drawing.
const char* boundaryLetterOf(int type)
{
    switch (type) {
    case 5:
        return "?";
    case 6:
        return "f";
    case 7:
        return "?f";
    case 8:
        return "rf";
    default:
        return type >= 9 ? "?" : nullptr;
    }
}

namespace {

int boundaryDash(int type)
{
    return type == 1 ? DASH_SHORT : type == 2 ? DASH_LONG : DASH_SOLID;
}

} // namespace

float titleFontHeight()
{
    return 4.0f * CHRTTIMUL;
}

// The white pens that erase column edges take this same width, so they cover the full thickness of
// an outline drawn with it.
float outlineWidth()
{
    return CH_THFR ? 0.3f : 0.2f;
}

namespace {

// The title placed as drawHeaderTitle places it, drawn only with paint.
int placeHeaderTitle(zDisplay* d, bool paint, float x, float y, float width, float height,
                     const std::string& fullTitle, int vertical)
{
    // The cut to 255 characters comes before the split, so title, caret and subtitle share that
    // length.
    std::string title = fullTitle.substr(0, 255);
    std::string subtitle;
    if (std::size_t caret = title.find('^'); caret != std::string::npos) {
        subtitle = title.substr(caret + 1);
        title.resize(caret);
    }
    const float titleHeight = titleFontHeight();
    const float subtitleHeight = titleHeight - 1.5f;
    ScopedFont titleFont(d, face(), titleHeight, 700);
    float tw = 0, th = 0;
    getTextExtent(d, title.c_str(), tw, th);

    // Across is the first choice and needs more than 3 to spare: a title 36 wide goes across a
    // width of 40, but not one of 39. A nonzero vertical skips this attempt.
    if (!vertical && width - tw > 3.0f) {
        if (!paint)
            return 1;
        drawText(d, x + width / 2 - tw / 2, y + height / 2 - th / 2, title.c_str());
        ScopedFont font(d, face(), subtitleHeight, 700);
        float sw = textWidth(d, subtitle);
        // A subtitle that is too wide is left out without changing the answer, which speaks for
        // the title alone.
        if (!subtitle.empty() && width - sw > 1.0f)
            drawText(d, x + width / 2 - sw / 2, y + height / 2 + th, subtitle.c_str());
        return 1;
    }
    // Upward text starts 3 above the bottom edge, and more than 6 must be spare, which leaves more
    // than 3 at the far end too.
    if (height - tw > 6.0f) {
        if (!paint)
            return 1;
        {
            ScopedFont upward(d, face(), titleHeight, 700, 90);
            drawText(d, x + width / 2 - th / 2, y + height - 3.0f, title.c_str());
        }
        ScopedFont font(d, face(), subtitleHeight, 700, 90);
        float sw = textWidth(d, subtitle);
        if (!subtitle.empty() && height - sw > 1.0f)
            drawText(d, x + width / 2 + th, y + height - 3.0f, subtitle.c_str());
        return 1;
    }

    // Wrapped, without the subtitle.
    const bool upward = width < height || vertical;
    const float room = upward ? height : width;
    // Held in an optional so that the upward font, when chosen, stays selected for both the
    // measuring and the drawing below; otherwise titleFont remains in force.
    std::optional<ScopedFont> upwardFont;
    if (upward)
        upwardFont.emplace(d, face(), titleHeight, 700, 90);
    // Lines are counted before any is drawn, because the block is centred by its total size and a
    // title that does not fit must leave nothing on the page.
    int lineCount = 0;
    std::string line;
    for (const std::string& word : words(title)) {
        // Words are never split, so one that is longer than the room refuses the whole title.
        if (textWidth(d, word) > room)
            return 0;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(d, candidate) > room) {
            ++lineCount;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty())
        ++lineCount;
    const float block = float(lineCount) * titleLinePitch;
    // The stacked lines must fit both ways: three lines make a block of 15, which is refused if
    // either width or height is less.
    if (block > width || block > height)
        return 0;
    if (!paint)
        return 1;

    int i = 0;
    auto drawLineOfTitle = [&](const std::string& text) {
        float lw = textWidth(d, text);
        // Upward lines stack from left to right. Each starts half its length below the middle, as
        // upward text is written from its bottom end.
        if (upward)
            drawText(d, x + width / 2 - block / 2 + titleLinePitch * float(i), y + height / 2 + lw / 2, text.c_str());
        else
            drawText(d, x + width / 2 - lw / 2, y + height / 2 - block / 2 + titleLinePitch * float(i), text.c_str());
        ++i;
    };
    line.clear();
    for (const std::string& word : words(title)) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(d, candidate) >= room) {
            drawLineOfTitle(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty())
        drawLineOfTitle(line);
    return 1;
}

} // namespace

int drawHeaderTitle(zDisplay* d, float x, float y, float width, float height, const std::string& title, int vertical)
{
    return placeHeaderTitle(d, true, x, y, width, height, title, vertical);
}

// Runs the same layout without painting. The position can be zero because only width and height
// enter into the decision.
bool headerTitleFits(zDisplay* d, float width, float height, const std::string& title, int vertical)
{
    return placeHeaderTitle(d, false, 0.0f, 0.0f, width, height, title, vertical) != 0;
}

// Height of the wave at a distance along a boundary: nine half-waves over the length. With a
// length of 90 each half-wave is 10 long, so the offset is about 0.5 at distance 5 and -0.5 at 15.
// Callers subtract it from y. A length of zero or less gives 0 and avoids the division.
float boundaryWaveOffset(float distance, float length)
{
    if (!(length > 0.0f))
        return 0.0f;
    return waveAmplitude * std::sin(kPi * distance / (length / 9.0f));
}

// The line leaves both column edges at trueY and runs between them at lineY, joined by a short
// slanted piece at each end. This lets a boundary be moved on the page while its ends still point
// to its real place. breakAt matters only from type 6 on, where the line opens for a letter.
void drawBoundaryLine(zDisplay* d, float left, float right, float lineY, float trueY, int type, zColor colour,
                      float breakAt)
{
    if (type < 0)
        return;
    const float xa = left + connector, xb = right - connector;
    {
        ScopedPen pen(d, colour, 0.1f);
        drawLine(d, left, trueY, xa, lineY, DASH_SOLID);
    }
    {
        ScopedPen pen(d, colour, 0.1f);
        // A wavy type falls back to a straight line when the connectors leave no width. Without
        // this test the step below would be zero or negative and its loop would not end.
        if (type <= 3 || (type <= 5 && !(xb > xa))) {
            drawLine(d, xa, lineY, xb, lineY, boundaryDash(type));
        } else if (type <= 5) {
            // p is one half-wave and s an eighth of it: a width of 18 gives p = 2 and s = 0.25, so
            // 72 short lines. This is the curve of boundaryWaveOffset over the length between the
            // connectors.
            const float p = (xb - xa) / 9.0f, s = p / 8.0f;
            moveTo(d, xa, lineY);
            for (int i = 0; xa + s * float(i) <= xb; ++i) {
                float px = xa + s * float(i);
                lineTo(d, px, lineY - waveAmplitude * std::sin((px - xa) * kPi / p), DASH_SOLID);
            }
        } else {
            // The opening is 2 wide and kept between the connectors: with left 10 and right 40 the
            // line runs from 11 to 39, and a breakAt of 5 becomes 12, opening 11 to 13. The inner
            // max keeps the upper limit from falling below the lower one, which std::clamp
            // requires.
            const float middle = std::clamp(breakAt, xa + 1.0f, std::max(xa + 1.0f, xb - 1.0f));
            drawLine(d, xa, lineY, middle - 1.0f, lineY, DASH_SOLID);
            drawLine(d, middle + 1.0f, lineY, xb, lineY, DASH_SOLID);
        }
    }
    {
        ScopedPen pen(d, colour, 0.1f);
        drawLine(d, xb, lineY, right, trueY, DASH_SOLID);
    }
}

void drawBoundaryLetter(zDisplay* d, int type, float fontSize, float x, float y)
{
    if (const char* letter = boundaryLetterOf(type)) {
        ScopedFont font(d, face(), fontSize, 700);
        drawText(d, x, y, letter);
    }
}

void drawZoneBoundary(zDisplay* d, float left, float right, float lineY, float trueY, int type, float fontSize,
                      zColor colour)
{
    if (type < 0)
        return;
    const float middle = (left + right) / 2;
    // The break is put at the same middle on which the letter is then centred.
    drawBoundaryLine(d, left, right, lineY, trueY, type, colour, middle);
    if (const char* letter = boundaryLetterOf(type)) {
        ScopedFont font(d, face(), fontSize, 700);
        float tw = 0, th = 0;
        getTextExtent(d, letter, tw, th);
        drawText(d, middle - tw / 2, lineY - th / 2, letter);
    }
}

namespace {

// The extent of a boundary type's bold letter; nothing without one.
bool boundaryLetterExtent(zDisplay* d, int type, float fontSize, float& width, float& height)
{
    const char* letter = type >= 0 ? boundaryLetterOf(type) : nullptr;
    width = height = 0.0f;
    if (!letter)
        return false;
    ScopedFont font(d, face(), fontSize, 700);
    getTextExtent(d, letter, width, height);
    return true;
}

} // namespace

// How far the letter extends above and below its line, which is half its height because
// drawZoneBoundary centres it there. Zero for a type without a letter.
float boundaryLetterReach(zDisplay* d, int type, float fontSize)
{
    float tw = 0, th = 0;
    boundaryLetterExtent(d, type, fontSize, tw, th);
    return th / 2;
}

float boundaryLetterWidth(zDisplay* d, int type, float fontSize)
{
    float tw = 0, th = 0;
    boundaryLetterExtent(d, type, fontSize, tw, th);
    return tw;
}

namespace {

// The boxes of a placed label's lines.
using Spans = std::vector<PageBox>;

// A label placed as drawWrappedText places it, drawn only with paint; its
// lines' spans go to spans when given.
int placeWrappedText(zDisplay* d, bool paint, float fontSize, float x, float top, float width, float bottom,
                     const std::string& text, const std::string& second, const std::string& separator,
                     int rotateFirst, int maxLines, Spans* spans = nullptr)
{
    const float left = x + labelInset, right = x + width - labelInset;
    const float upper = top + labelInset, lower = bottom - labelInset;
    const float cx = (left + right) / 2, cy = (upper + lower) / 2;
    const float W = right - left, H = lower - upper;
    const std::string combined = second.empty() ? text : text + separator + second;
    // Only the one-line upward text names the second text first.
    const std::string upwardLine = second.empty() ? text : second + separator + text;
    std::vector<std::string> lines;
    // Both attempts write through this, so the recorded boxes use the very positions that are
    // drawn. It measures with the font the calling attempt has selected and must run while that
    // font is in scope.
    auto write = [&](float tx, float ty, const std::string& line, bool upward) {
        if (paint)
            drawText(d, tx, ty, line.c_str());
        if (spans) {
            float tw = 0, th = 0;
            getTextExtent(d, line.c_str(), tw, th);
            spans->push_back(textBox(tx, ty, tw, th, upward));
        }
    };

    auto upwardAttempt = [&]() -> int {
        ScopedFont font(d, face(), fontSize, 400, 90);
        float tw = 0, th = 0;
        getTextExtent(d, upwardLine.c_str(), tw, th);
        // One line upward is accepted when its length fits the height.
        if (tw <= H) {
            write(cx - th / 2, cy + tw / 2, upwardLine, true);
            return 1;
        }
        // Wrapping upward is tried only where the space is taller than it is wide.
        if (H <= W || !wrapWords(d, combined, H, maxLines, lines))
            return 0;
        const float n = float(lines.size());
        // The positions need measuring line by line, so the loop is skipped when only the fit is
        // asked.
        for (std::size_t i = 0; (paint || spans) && i < lines.size(); ++i)
            write(cx - n * fontSize / 2 + float(i) * fontSize, cy + textWidth(d, lines[i]) / 2, lines[i], true);
        return 1;
    };
    auto acrossAttempt = [&]() -> int {
        ScopedFont font(d, face(), fontSize, 400);
        float tw = 0, th = 0;
        getTextExtent(d, combined.c_str(), tw, th);
        if (tw <= W) {
            write(cx - tw / 2, cy - th / 2, combined, false);
            return 1;
        }
        // Wrapped lines are one font size apart and must stay below the height: three lines at
        // size 2.5 take 7.5 and are refused in a height of 7.5.
        if (!wrapWords(d, combined, W, maxLines, lines) || !(float(lines.size()) * fontSize < H))
            return 0;
        const float n = float(lines.size());
        for (std::size_t i = 0; (paint || spans) && i < lines.size(); ++i)
            write(cx - textWidth(d, lines[i]) / 2, cy - n * fontSize / 2 + float(i) * fontSize, lines[i], false);
        return 1;
    };
    // The second attempt runs only when the first returned 0. An attempt writes nothing before it
    // is sure to succeed, so a failed one leaves neither text nor boxes behind.
    if (rotateFirst)
        return upwardAttempt() || acrossAttempt();
    return acrossAttempt() || upwardAttempt();
}

// Places the whole label once in each piece of the zone that the hiatuses leave. A zone from 10 to
// 50 with a hiatus from 20 to 25 gets it in 10 to 20 and again in 25 to 50. The answer is nonzero
// as soon as one piece could take it. The walk expects the hiatuses in order of their tops.
int placeLabelAroundHiatuses(zDisplay* d, bool paint, float fontSize, float x, float top, float width, float bottom,
                             const std::string& text, const std::string& second, const std::string& separator,
                             const PageIntervals& hiatuses, int rotateFirst, Spans* spans = nullptr)
{
    int drawn = 0;
    float from = top;
    for (const PageInterval& h : hiatuses) {
        // A hiatus that starts at or above the zone's top, or at or below its bottom, does not cut
        // the label. zoneLabelFits filters with the same test and must be kept in step.
        if (!(h.top > top && h.top < bottom))
            continue;
        if (h.top > from)
            drawn |= placeWrappedText(d, paint, fontSize, x, from, width, h.top, text, second, separator, rotateFirst,
                                      labelLinesPerPiece, spans);
        // The maximum keeps a hiatus lying inside an earlier one from moving the start back up.
        from = std::max(from, h.bottom);
    }
    if (from < bottom)
        drawn |= placeWrappedText(d, paint, fontSize, x, from, width, bottom, text, second, separator, rotateFirst,
                                  labelLinesPerPiece, spans);
    return drawn;
}

// The zone label in the first of its three sizes that fits; false when none does.
bool placeZoneLabel(zDisplay* d, bool paint, float x, float top, float width, float bottom, const std::string& text,
                    const std::string& second, const std::string& separator, const PageIntervals& hiatuses,
                    int rotateFirst, float fontSize, Spans* spans = nullptr)
{
    // A size of 3 is followed by 2.5 and 2. The search ends at the first size that fits any piece,
    // so pieces too small for that size stay without a label. Sizes that drop to zero or below are
    // passed over.
    for (float size : {fontSize, fontSize - 0.5f, fontSize - 1.0f})
        if (size > 0.0f &&
            placeLabelAroundHiatuses(d, paint, size, x, top, width, bottom, text, second, separator, hiatuses,
                                     rotateFirst, spans))
            return true;
    return false;
}

} // namespace

// Registering and drawing both build the key text here, so a label that does not fit is entered
// under the same words each time.
std::string zoneLabelKeyText(const std::string& text, const std::string& second, const std::string& separator)
{
    return second.empty() ? text : text + separator + second;
}

int drawWrappedText(zDisplay* d, float fontSize, float x, float top, float width, float bottom,
                    const std::string& text, const std::string& second, const std::string& separator,
                    int rotateFirst, int maxLines)
{
    return placeWrappedText(d, true, fontSize, x, top, width, bottom, text, second, separator, rotateFirst, maxLines);
}

// Gives the boxes the lines would take, without drawing. The old contents of boxes are dropped
// first, so it is empty when the answer is false.
bool wrappedTextBoxes(zDisplay* d, float fontSize, float x, float top, float width, float bottom,
                      const std::string& text, const std::string& second, const std::string& separator,
                      int rotateFirst, std::vector<PageBox>& boxes)
{
    boxes.clear();
    return placeWrappedText(d, false, fontSize, x, top, width, bottom, text, second, separator, rotateFirst,
                            labelLinesPerPiece, &boxes) != 0;
}

// Asks for a single text that prefers to run across. The x of 0 has no bearing on the answer.
bool wrappedTextFits(zDisplay* d, float fontSize, float top, float width, float bottom, const std::string& text,
                     int maxLines)
{
    return placeWrappedText(d, false, fontSize, 0.0f, top, width, bottom, text, std::string(), std::string(), 0,
                            maxLines) != 0;
}

int drawLabelAroundHiatuses(zDisplay* d, float fontSize, float x, float top, float width, float bottom,
                            const std::string& text, const std::string& second, const std::string& separator,
                            const PageIntervals& hiatuses, int rotateFirst)
{
    return placeLabelAroundHiatuses(d, true, fontSize, x, top, width, bottom, text, second, separator, hiatuses,
                                    rotateFirst);
}

void drawZoneLabel(zDisplay* d, float x, float top, float width, float bottom, const std::string& text,
                   const std::string& second, const std::string& separator, const PageIntervals& hiatuses,
                   int rotateFirst, float fontSize)
{
    // The fallback calls addKey with the text and uses the number it returns, so the marker and
    // the key entry belong together.
    if (!placeZoneLabel(d, true, x, top, width, bottom, text, second, separator, hiatuses, rotateFirst, fontSize))
        drawFootnoteMarker(d, x, top, width, bottom, chartKeyList.addKey(zoneLabelKeyText(text, second, separator)));
}

namespace {

// Every paint asks of every zone label of the chart whether it fits, to number
// the key before anything is drawn; laying each out again would cost a window
// below everything more than its drawing. The answer rests on no more than this.
struct LabelFit {
    // Compared as a bare address and not followed here; it keeps answers from different text
    // measurings apart.
    const void* measuring;
    std::string face;
    float fontSize, top, width, bottom;
    int rotateFirst;
    std::string text, second, separator;
    std::vector<float> hiatuses; // those that cut the label, top and bottom
    // Compares all the fields, so labels whose hashes collide are still told apart. Anything new
    // that the layout comes to depend on must become a field, or old answers would be given for
    // changed input.
    bool operator==(const LabelFit&) const = default;
};

// Mixes in the same fields that equality compares. Equal keys must hash alike, so nothing outside
// that comparison may be added.
struct LabelFitHash {
    std::size_t operator()(const LabelFit& k) const
    {
        std::size_t h = std::hash<const void*>()(k.measuring);
        for (const std::string* t : {&k.face, &k.text, &k.second, &k.separator})
            hashMix(h, std::hash<std::string>()(*t));
        for (float f : {k.fontSize, k.top, k.width, k.bottom})
            hashMix(h, std::hash<float>()(f));
        hashMix(h, std::size_t(k.rotateFirst));
        for (float f : k.hiatuses)
            hashMix(h, std::hash<float>()(f));
        return h;
    }
};

bool zoneLabelFits(zDisplay* d, float top, float width, float bottom, const std::string& text,
                   const std::string& second, const std::string& separator, const PageIntervals& hiatuses,
                   int rotateFirst, float fontSize)
{
    // Each thread has its own map, so no lock is needed, and it lasts from one paint to the next.
    thread_local std::unordered_map<LabelFit, bool, LabelFitHash> fits;
    // There is no x in the key, since the fit is worked out at x = 0.
    LabelFit key{d->textMeasuring(), face(), fontSize, top, width, bottom, rotateFirst, text, second, separator, {}};
    for (const PageInterval& h : hiatuses)
        if (h.top > top && h.top < bottom) {
            // Only hiatuses that cut the label enter the key, so a change to one elsewhere in the
            // column still finds the stored answer.
            key.hiatuses.push_back(h.top);
            key.hiatuses.push_back(h.bottom);
        }
    if (auto it = fits.find(key); it != fits.end())
        return it->second;
    const bool fit =
        placeZoneLabel(d, false, 0.0f, top, width, bottom, text, second, separator, hiatuses, rotateFirst, fontSize);
    // At 65536 entries the map is emptied whole, which bounds its memory; later calls work their
    // answers out afresh.
    if (fits.size() >= (1u << 16))
        fits.clear();
    fits.emplace(std::move(key), fit);
    return fit;
}

} // namespace

// Enters the label in the key when it would not fit. It must be given the same sizes, texts and
// hiatuses as the later drawZoneLabel call, or key and markers would disagree.
void registerZoneLabel(zDisplay* d, float top, float width, float bottom, const std::string& text,
                       const std::string& second, const std::string& separator, const PageIntervals& hiatuses,
                       int rotateFirst, float fontSize)
{
    if (!zoneLabelFits(d, top, width, bottom, text, second, separator, hiatuses, rotateFirst, fontSize))
        chartKeyList.addKey(zoneLabelKeyText(text, second, separator));
}

// Measures a sample marker in the font that drawFootnoteMarker uses; the two font settings must
// stay equal for the height to hold.
float footnoteMarkerHeight(zDisplay* d)
{
    ScopedFont font(d, face(), 2.0f, 400);
    float tw = 0, th = 0;
    getTextExtent(d, "*0", tw, th);
    return th;
}

void drawFootnoteMarker(zDisplay* d, float x, float top, float width, float bottom, int keyNumber)
{
    // A number the chart's key does not list would name nothing.
    const std::string marker = chartKeyList.mark(keyNumber);
    if (marker.empty())
        return;
    ScopedFont font(d, face(), 2.0f, 400);
    float tw = 0, th = 0;
    getTextExtent(d, marker.c_str(), tw, th);
    drawText(d, x + (width - tw) / 2, top + ((bottom - top) - th) / 2, marker.c_str());
}

// Grows a zone that is too thin evenly about its middle, then trims its neighbours where they
// would overlap it. With a minimum of 2, a zone from 10 to 11 becomes 9.5 to 11.5, and a next zone
// starting at 11 starts at 11.5. Entries beyond the shorter list are left alone.
void enforceMinZoneHeight(std::vector<float>& tops, std::vector<float>& bottoms)
{
    const std::size_t n = std::min(tops.size(), bottoms.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Taken before either edge moves, so both are shifted by the same half.
        float h = bottoms[i] - tops[i];
        if (!(h < minimumZoneHeight))
            continue;
        tops[i] -= (minimumZoneHeight - h) / 2;
        bottoms[i] += (minimumZoneHeight - h) / 2;
        if (i > 0 && bottoms[i - 1] > tops[i])
            bottoms[i - 1] = tops[i];
        if (i + 1 < n && tops[i + 1] < bottoms[i])
            tops[i + 1] = bottoms[i];
    }
}

void hatchInterval(zDisplay* d, float width, float x1, float y1, float x2, float y2, zBrush* gapBrush, int topWavy,
                   int topType, int bottomWavy, int bottomType)
{
    if (gapBrush) {
        fillRectangle(d, x1, y1, x2, y2, gapBrush);
        return;
    }
    for (int i = 1; x1 + float(i) < x2; ++i) {
        const float x = x1 + float(i);
        float ya = y1, yb = y2;
        // The wave starts 1 inside the left side and is 2 shorter than the width, as in
        // drawBoundaryLine, so the lines end on the curve drawn for types 4 and 5.
        if (topWavy && topType > 3)
            ya -= boundaryWaveOffset(x - (x1 + 1), width - 2);
        if (bottomWavy && bottomType > 3)
            yb -= boundaryWaveOffset(x - (x1 + 1), width - 2);
        drawLine(d, x, ya, x, yb, DASH_SOLID);
    }
}

namespace {

// One end of a gap: where it lies and the wavy boundary it may follow.
struct GapEnd {
    float y;
    // Zero makes the end straight whatever the type, as for an end at a hiatus or at the column's
    // edge.
    int wavy;
    int type;
};

struct GapHatcher {
    zDisplay* d;
    float x, width;
    zBrush* brush;
    // A reference, so the hatcher must not outlive the intervals it was given.
    const PageIntervals& hiatuses;

    void hatch(GapEnd a, GapEnd b) const
    {
        hatchInterval(d, width, x, a.y, x + width, b.y, brush, a.wavy, a.type, b.wavy, b.type);
    }

    // A gap above or between zones: up to the first hiatus that starts in it,
    // and on again after the last hiatus that also ends in it.
    void hatchAround(GapEnd a, GapEnd b) const
    {
        std::size_t k = 0;
        // Finds the first hiatus that starts strictly inside the gap; without one the gap is
        // hatched in one piece.
        while (k < hiatuses.size() && !(hiatuses[k].top > a.y && hiatuses[k].top < b.y))
            ++k;
        if (k == hiatuses.size()) {
            hatch(a, b);
            return;
        }
        // In a gap from 10 to 50 with hiatuses 20 to 25 and 30 to 35, this hatches 10 to 20 and
        // the last step 35 to 50; the stretch from 25 to 30 stays empty. The hiatuses must be in
        // order down the page.
        hatch(a, {hiatuses[k].top, 0, 0});
        while (k + 1 < hiatuses.size() && hiatuses[k + 1].bottom < b.y)
            ++k;
        // A hiatus that runs to the gap's end or past it leaves nothing to hatch after it.
        if (hiatuses[k].bottom < b.y)
            hatch({hiatuses[k].bottom, 0, 0}, b);
    }

    // The gap below the last zone: from after the hiatuses across its start
    // down to the first hiatus that starts in it.
    void hatchBelow(GapEnd a, GapEnd b) const
    {
        for (const PageInterval& h : hiatuses) {
            // The start can move more than once, when the next hiatus begins at or above the new
            // start. From 40 to 80 with hiatuses 38 to 45 and 60 to 65, the hatching runs from 45
            // to 60.
            if (h.top <= a.y && h.bottom > a.y && h.bottom < b.y)
                a = {h.bottom, 0, 0};
            else if (h.top > a.y && h.top < b.y) {
                b = {h.top, 0, 0};
                break;
            }
        }
        if (a.y < b.y)
            hatch(a, b);
    }
};

} // namespace

// Hatches the column where no zone lies: above the first, between neighbours and below the last.
// The zones must come from top to bottom, as only adjacent ones are compared. Without zones
// nothing is hatched.
void drawZoneGaps(zDisplay* d, float x, float top, float width, float height, const std::vector<ZoneEnds>& zones,
                  const PageIntervals& hiatuses, zBrush* gapBrush)
{
    if (zones.empty())
        return;
    // Stays selected until the function returns, because the hatcher's lines are drawn with
    // whichever pen is current.
    ScopedPen pen(d, gapBrush ? createPen(zoneGapColour, 5, 0.0f, 1) : createPen(zoneGapColour, 0, 0.0f, 0));
    const float bottom = top + height;
    const GapHatcher g{d, x, width, gapBrush, hiatuses};
    // An end beyond the column's top or bottom stops there, straight.
    auto clamp = [&](GapEnd e) -> GapEnd {
        // The wave is dropped along with the old position, as the column's edge does not follow
        // the boundary.
        if (e.y < top)
            return {top, 0, 0};
        if (e.y > bottom)
            return {bottom, 0, 0};
        return e;
    };

    const ZoneEnds& first = zones.front();
    if (first.top > top) {
        GapEnd end{first.top + 0.1f, 1, first.topType};
        if (end.y > bottom)
            end = {bottom - 0.1f, 0, 0};
        g.hatchAround({top, 0, 0}, end);
    }
    for (std::size_t i = 0; i + 1 < zones.size(); ++i) {
        const ZoneEnds& upper = zones[i];
        const ZoneEnds& lower = zones[i + 1];
        // noGap is read from the lower zone and concerns only the space directly above it.
        if (upper.bottom < lower.top && !lower.noGap)
            g.hatchAround(clamp({upper.bottom, 1, upper.baseType}), clamp({lower.top, 1, lower.topType}));
    }
    const ZoneEnds& last = zones.back();
    if (last.bottom < bottom)
        g.hatchBelow({last.bottom, 1, last.baseType}, {bottom, 0, 0});
}

namespace {

// The intervals that reach below topY, cut at it.
PageIntervals belowTop(const PageIntervals& intervals, float topY)
{
    PageIntervals v;
    // With topY at 10, an interval from 5 to 12 becomes 10 to 12, and one from 5 to 10 is dropped.
    for (PageInterval h : intervals)
        if (h.top > topY || h.bottom > topY)
            v.push_back({std::max(h.top, topY), h.bottom});
    return v;
}

} // namespace

// Paints the intervals white, edges included, over whatever is there, so it has to come after the
// drawing it is meant to hide.
void blankIntervals(zDisplay* d, float left, float right, const PageIntervals& intervals, float topY)
{
    ScopedPen pen(d, white, outlineWidth());
    ScopedBrush brush(d, white);
    for (PageInterval h : belowTop(intervals, topY)) {
        drawLine(d, left, h.top, left, h.bottom, DASH_SOLID);
        drawLine(d, right, h.top, right, h.bottom, DASH_SOLID);
        drawRectangle(d, left, h.top, right, h.bottom);
    }
}

// Erases only the two side lines along the intervals and leaves what lies between them, unlike
// blankIntervals. The edges must already be drawn.
void breakColumnEdges(zDisplay* d, float left, float right, const PageIntervals& intervals, float topY)
{
    ScopedPen pen(d, white, outlineWidth());
    for (PageInterval h : belowTop(intervals, topY)) {
        drawLine(d, left, h.top, left, h.bottom, DASH_SOLID);
        drawLine(d, right, h.top, right, h.bottom, DASH_SOLID);
    }
}
