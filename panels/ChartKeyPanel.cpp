/*
 * Lays out and draws the chart key: lithologies, boundary types, sampling, taxon occurrence,
 * correlation lines, abundance schemes and finally the numbered text keys. The sections follow one
 * another from a shared position, cx and cy, inside the panel's rectangle. drawKey serves both
 * painting and keyEntriesListed, which runs it on a display that only measures, so the numbers
 * reported come from the same layout. Text entries that find no room are left out, and the choice
 * is remembered in textKeyChoice_ until the room or the list changes. Abundance schemes come from
 * a function installed with setAbundanceSchemeSource.
 */
#include "panels/ChartKeyPanel.h"

#include "chart/ChartKeyList.h"
#include "chart/ChartKeySections.h"
#include "chart/ChartLabels.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "drawing/InklessDisplay.h"
#include "chart/PanelFields.h"
#include "chart/PanelHeaders.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/ZoneDrawing.h"
#include "model/AbundanceScheme.h"
#include "model/ChartSettings.h"
#include "panels/BandLayout.h"
#include "platform/zapp/zDisplay.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float defaultWidth = 30.0f;
constexpr float keyHeaderHeight = 70.0f;
constexpr float keyTextIndent = 5.0f;

AbundanceSchemesOfPanel& abundanceSource()
{
    // A local static is built on the first call, so the source can be installed even while other
    // static objects are being initialised. Until then it is empty and drawKey leaves the
    // abundance section out.
    static AbundanceSchemesOfPanel source;
    return source;
}

// Draws nothing and measures text as the display it stands for does, in
// its own font, so that the key can be laid out for that display.
class MeasuringDisplay : public InklessDisplay {
public:
    explicit MeasuringDisplay(zDisplay* measuring) : InklessDisplay(measuring->kind()), measuring_(measuring) {}
    zDimension sizeMm() const override { return measuring_->sizeMm(); }
    zDimension sizeDevice() const override { return measuring_->sizeDevice(); }
    zDimension getTextDim(const char* text, int length) override
    {
        // Fonts chosen during the layout are set on this display, not on the measured one, so the
        // current font is lent to it for the one measurement. The pop must match the push, or the
        // real display would be left with the wrong font.
        zFont* current = font();
        if (current)
            measuring_->pushFont(current);
        const zDimension d = measuring_->getTextDim(text, length);
        if (current)
            measuring_->popFont();
        return d;
    }
    // Passing this on gives the measuring run the same TextKeyRoom as a paint on the real display,
    // so both share one remembered choice.
    const void* textMeasuring() const override { return measuring_->textMeasuring(); }

private:
    // Borrowed, not owned: the display must outlive this object.
    zDisplay* measuring_;
};

float measured(zDisplay* d, const std::string& text)
{
    float w = 0, h = 0;
    getTextExtent(d, text.c_str(), w, h);
    return w;
}

// The text in lines no wider than the room, broken at blanks, and a word too
// wide for a line of its own between its characters: no entry of the key runs
// into the column beside it.
std::vector<std::string> keyTextLines(zDisplay* d, const std::string& text, float room)
{
    std::vector<std::string> lines;
    std::string line;
    auto add = [&](const std::string& piece) {
        const std::string joined = line.empty() ? piece : line + " " + piece;
        // An empty line takes the piece whatever its width, so a line can be too wide only when it
        // holds a single word. The loop after add relies on that.
        if (line.empty() || measured(d, joined) <= room) {
            line = joined;
            return;
        }
        lines.push_back(line);
        line = piece;
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        // Blanks in a row give empty words, which are dropped, so a line is joined with single
        // blanks.
        if (word.empty())
            continue;
        add(word);
        // A word wider than a line: its characters, as many as a line holds.
        while (measured(d, line) > room) {
            std::size_t cut = line.size(), fits = 0;
            // Cuts are tried only where a character begins: in UTF-8 the bytes that continue one
            // have 10 as their top two bits. Cutting before such a byte would split the character.
            for (std::size_t i = 1; i < line.size(); ++i)
                if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 && measured(d, line.substr(0, i)) <= room)
                    fits = i;
            cut = fits > 0 ? fits : cut;
            // When not even the first character fits, the line stays whole and too wide. Without
            // this way out the loop would never end.
            if (cut >= line.size())
                break;
            lines.push_back(line.substr(0, cut));
            // The rest of the word stays in the line, so the next word may still join it.
            line.erase(0, cut);
        }
    }
    // An empty text still gives one empty line, so its entry takes up a row for its number.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

void setAbundanceSchemeSource(AbundanceSchemesOfPanel source)
{
    abundanceSource() = std::move(source);
}

ChartKeyPanel::ChartKeyPanel(int isVertical, int border, int atTop, float newHeight)
    : PanelBase(PANEL_CHART_KEY, 0.0f, 0.0f, defaultWidth, newHeight, chartLabel("Chart Key").c_str()),
      vertical(isVertical),
      plotAtTop(atTop),
      drawBorder(border)
{
    // drawKey starts the content of a vertical key below this height; a horizontal key ignores it
    // and starts at the top of the panel.
    headerHeight = keyHeaderHeight;
}

bool ChartKeyPanel::showsLithologies() const
{
    // One of the four lithology sections is enough.
    return baseLithKey || qualifierKey || accessoryKey || stringerKey;
}

int ChartKeyPanel::layoutOption(PanelLayoutOption option) const
{
    return bandLayoutOption(option, vertical, plotAtTop, PanelBase::layoutOption(option));
}

void ChartKeyPanel::writeAttributes(std::string& text)
{
    PanelBase::writeAttributes(text);
    namespace f = chartKeyField;
    StoredTextWriter out(text);
    out.put(f::vertical, vertical);
    out.put(f::height, height);
    out.put(f::plotAtTop, plotAtTop);
    out.put(f::baseLithology, baseLithKey);
    out.put(f::boundaries, boundaryKey);
    out.put(f::texts, textKey);
    out.put(f::qualifiers, qualifierKey);
    out.put(f::accessories, accessoryKey);
    out.put(f::stringers, stringerKey);
    out.put(f::abundance, abundanceKey);
    out.put(f::sampling, samplingKey);
    out.put(f::border, drawBorder);
    out.put(f::correlationLines, correlationLinesKey);
    out.put(f::taxonOccurrence, taxonOccurrenceKey);
}

std::unique_ptr<PanelBase> ChartKeyPanel::read(const PanelFields& fields, PanelReadContext& context)
{
    namespace f = chartKeyField;
    auto panel = std::make_unique<ChartKeyPanel>(fields.get(f::vertical), fields.get(f::border),
                                                 fields.get(f::plotAtTop), fields.get(f::height));
    panel->setBaseLithKey(fields.get(f::baseLithology));
    panel->setBoundaryKey(fields.get(f::boundaries));
    panel->setTextKey(fields.get(f::texts));
    panel->setQualifierKey(fields.get(f::qualifiers));
    panel->setAccessoryKey(fields.get(f::accessories));
    panel->setStringerKey(fields.get(f::stringers));
    panel->setAbundanceKey(fields.get(f::abundance));
    panel->setTitle(context.title.c_str());
    panel->samplingKey = fields.get(f::sampling);
    panel->correlationLinesKey = fields.get(f::correlationLines);
    panel->taxonOccurrenceKey = fields.get(f::taxonOccurrence);
    // Only a vertical key takes its stored width; a horizontal one keeps the constructor's 30
    // here.
    if (panel->getVertical())
        panel->setWidth(fields.get(commonField::width));
    return panel;
}

void ChartKeyPanel::draw(zDisplay* display, const zRect*)
{
    drawKey(display);
}

std::vector<int> ChartKeyPanel::keyEntriesListed(zDisplay* display)
{
    // The run draws nothing, but it may fill textKeyChoice_, which a later paint in the same room
    // then reuses.
    MeasuringDisplay measuring(display);
    return drawKey(&measuring);
}

std::vector<int> ChartKeyPanel::drawKey(zDisplay* display)
{
    std::vector<int> listed;
    const char* face = chartFontFace.c_str();
    ScopedLock lock(display);
    {
        ScopedFont keyFont(display, face, 2.5f, 400);
        float sampleWidth = 0, lineHeight = 0;
        // The sample gives the line height for the text keys, which are written in a smaller font
        // but keep this spacing. Its width is not used.
        getTextExtent(display, "Well Hello There", sampleWidth, lineHeight);

        const float keyTop = vertical ? y + headerHeight : y;
        if (!vertical && drawBorder) {
            ScopedPen pen(display, zColor(0, 0, 0), outlineWidth());
            ::drawFrame(display, x, y, x + width, y + height, DASH_SOLID);
        }
        KeyArea area;
        area.left = x;
        area.top = keyTop;
        area.right = x + width;
        area.bottom = y + height;
        float cx = x, cy = keyTop;
        // Starts at 1 so that the text keys can appear even when no other section is switched on.
        int fitted = 1;

        struct LithologySection {
            int shown;
            long lowest, highest;
            const char* label;
        };
        // Each section covers its own range of a thousand numbers, both ends included, so no
        // lithology falls into two sections.
        const LithologySection lithologies[] = {
            {baseLithKey, 1000, 1999, "Base Lithology"},
            {qualifierKey, 2000, 2999, "Lithology Qualifiers"},
            {accessoryKey, 3000, 3999, "Lithology Accessories"},
            {stringerKey, 4000, 4999, "Lithology Stringers"},
        };
        for (const LithologySection& s : lithologies)
            if (s.shown)
                fitted = drawKeyLithologies(display, area, s.lowest, s.highest, chartLabel(s.label), cx, cy);

        // The other sections draw their items in a smaller font.
        auto section = [&](int shown, auto drawSection) {
            if (!shown)
                return;
            // The font lasts only for this section, so the larger key font is back when it ends.
            ScopedFont itemFont(display, face, 2.0f, 400);
            fitted = drawSection();
        };
        section(boundaryKey, [&] { return drawKeyBoundaryTypes(display, area, chartLabel("IGD Boundary Key"), cx, cy); });
        section(samplingKey, [&] { return drawKeySampling(display, area, chartLabel("Sampling"), cx, cy); });
        section(taxonOccurrenceKey, [&] { return drawKeyReworkedCaved(display, area, "Taxon Occurrence", cx, cy); });
        section(correlationLinesKey,
                [&] { return drawKeyLineItem(display, area, chartLabel("Correlation lines"), cx, cy); });
        if (abundanceKey && chartDocument && abundanceSource()) {
            std::vector<int> drawn;
            for (PanelBase* panel : chartDocument->panels()) {
                if (panel->typeCode != PANEL_TAXON)
                    continue;
                for (const std::unique_ptr<Abns>& scheme : abundanceSource()(*panel)) {
                    // Panels may share a scheme, so each id is drawn once: panels with schemes 5,
                    // 7 and 5 give two sections. Null schemes are passed over, and no more than
                    // maxAbundanceSchemes are drawn.
                    if (!scheme || std::find(drawn.begin(), drawn.end(), scheme->schemeId()) != drawn.end())
                        continue;
                    if (int(drawn.size()) >= maxAbundanceSchemes)
                        continue;
                    drawn.push_back(scheme->schemeId());
                    section(1, [&] { return drawKeyAbundances(display, area, *scheme, cx, cy); });
                }
            }
        }

        const auto& entries = chartKeyList.entries();
        if (fitted && textKey && !entries.empty()) {
            ScopedFont textFont(display, face, 2.0f, 400);
            const float columnTop = vertical ? y + headerHeight : y;
            const float bottom = y + height;
            auto nextColumnWhenPast = [&](float needed) {
                // A block that would pass the bottom moves whole to the next column: with the
                // bottom at 100, three lines of height 1 starting at 98 do not fit, while at 97
                // they just do.
                if (cy + needed > bottom) {
                    cx += keyColumnWidth;
                    cy = columnTop + 1.0f;
                }
            };
            // Asks for three lines, so the heading is not left alone at the foot of a column.
            nextColumnWhenPast(3.0f * lineHeight);
            {
                ScopedFont heading(display, face, 2.5f, 700);
                drawText(display, cx + 1.0f, cy, "Text Keys");
            }
            cy += lineHeight;
            std::vector<std::vector<std::string>> lines;
            // The lines are broken once, in the font they are drawn in, because standIn needs
            // their count again and again. The room is the column less the indent for the number
            // and a margin of 1 at the right.
            for (const ChartKeyList::Entry& entry : entries)
                lines.push_back(keyTextLines(display, entry.text, keyColumnWidth - keyTextIndent - 1.0f));
            // Lays the entries chosen out in number order, writing them when
            // asked: false where one would pass the key's right edge.
            const float startX = cx, startY = cy;
            auto standIn = [&](const std::vector<bool>& chosen, bool write = false) {
                // Every trial starts again from the place below the heading, so trials do not
                // affect each other.
                cx = startX;
                cy = startY;
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (!chosen[i])
                        continue;
                    nextColumnWhenPast(float(lines[i].size()) * lineHeight);
                    // Columns only move to the right, so once one passes the key's edge no later
                    // entry can fit either.
                    if (cx + keyColumnWidth > x + width)
                        return false;
                    if (write) {
                        drawText(display, cx + 1.0f, cy, ("*" + std::to_string(entries[i].number)).c_str());
                        for (std::size_t k = 0; k < lines[i].size(); ++k)
                            drawText(display, cx + keyTextIndent, cy + float(k) * lineHeight, lines[i][k].c_str());
                        // Only entries actually written are listed; the trial runs leave the list
                        // alone.
                        listed.push_back(entries[i].number);
                    }
                    cy += float(lines[i].size()) * lineHeight;
                }
                return true;
            };
            // The room goes first to the texts that nothing else on the chart
            // shows, then to those their place writes shortened without it.
            // The choice holds for every paint of the same key in the same room.
            const auto shortenable = std::count_if(entries.begin(), entries.end(),
                                                   [](const ChartKeyList::Entry& e) { return e.shortenable; });
            // Holds what the layout depends on: the list and its generation, how many texts can be
            // shortened, the measuring of text, the start, the edges and the line height. Anything
            // new that affects the layout must be added here, or an outdated choice would be
            // reused.
            const TextKeyRoom room{chartKeyList.generation(), entries.size(), std::size_t(shortenable),
                                   display->textMeasuring(), startX, startY, x + width, bottom, lineHeight};
            if (!(textKeyChoice_.room == room)) {
                std::vector<bool> chosen(entries.size(), false);
                for (const bool shortenable : {false, true})
                    for (std::size_t i = 0; i < entries.size(); ++i) {
                        // With entry 1 shortenable and entry 2 not, entry 2 is tried first; entry
                        // 1 then joins only if both fit, although it is laid out ahead of entry 2.
                        if (entries[i].shortenable != shortenable)
                            continue;
                        chosen[i] = true;
                        // The whole choice is laid out again, since an added entry pushes later
                        // ones down or into another column. One that fails is taken out, and
                        // shorter ones after it may still fit.
                        if (!standIn(chosen))
                            chosen[i] = false;
                    }
                textKeyChoice_ = {room, std::move(chosen)};
            }
            const std::vector<bool>& chosen = textKeyChoice_.chosen;
            // Writes the choice by the same steps that tested it, so each entry lands where the
            // trial placed it.
            standIn(chosen, true);
            // A single entry left out brings up the "more..." mark, a box 8 wide and 3 high in the
            // bottom right corner. lineTo carries on from the end of the line before it, so the
            // two calls must stay in this order.
            if (std::find(chosen.begin(), chosen.end(), false) != chosen.end()) {
                const float right = x + width;
                drawLine(display, right, bottom - 3.0f, right - 8.0f, bottom - 3.0f, DASH_SOLID);
                lineTo(display, right - 8.0f, bottom, DASH_SOLID);
                drawText(display, right - 8.0f, bottom - 3.0f, "more...");
            }
        }
    }
    // Drawn after the inner block has released the key's fonts, but still under the lock.
    if (vertical)
        drawPanelHeader(display, x, y, width, height, headerHeight, title);
    return listed;
}

void ChartKeyPanel::registerKeys(zDisplay* display)
{
    // Matches drawKey, where only a vertical key gets a header.
    if (vertical)
        registerPanelHeaderKeys(display, width, headerHeight, title);
}
