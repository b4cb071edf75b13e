/*
 * Draws the sections of a chart key as rows that run down a column and then on into the next. Each
 * section wraps the caller's x and y in a KeyFlow, asks row() for space before it draws, and moves
 * down past what it drew, so sections called in turn with the same x and y follow one another.
 * keyLayoutNextRow picks the column and tells whether it lies within the key. Fonts and colours
 * set here are put back, since item texts rely on the caller's. loadKeyLithologies has to run
 * before the lithology section draws.
 */
#include "chart/ChartKeySections.h"

#include "chart/Cline.h"
#include "drawing/DrawingScope.h"
#include "chart/DrawingSupport.h"
#include "chart/ReservedColours.h"
#include "chart/ZoneDrawing.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/AbundanceScheme.h"
#include "model/ChartSettings.h"
#include "model/CoredInt.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

const zColor black(0, 0, 0);
constexpr float headingHeight = 2.5f;

// The cursor of one section: rows are laid out on it, and the caller's
// cursor follows when the section commits (after each placed row, or once
// at its end).
class KeyFlow {
public:
    // In the initialisers x and y name the parameters, so outX_ and outY_ refer to the caller's
    // variables while the members x and y are working copies. The area is held by reference too
    // and must outlive the flow.
    KeyFlow(zDisplay* d, const KeyArea& area, float& x, float& y, float xShift = 0.0f)
        : x(x + xShift), y(y), d_(d), area_(area), outX_(x), outY_(y)
    {
    }

    // The layout step of a row that needs `space` below the cursor; when the
    // key is full, the "more..." mark instead.
    bool row(float space)
    {
        // A failed step may already have moved x and y to a column outside the key. They are not
        // committed here, so a section that returns at once leaves the caller's cursor after its
        // last placed row.
        last = keyLayoutNextRow(x, y, keyColumnWidth, space, area_.top, area_.left, area_.width(), area_.bottom);
        if (!last)
            overflowMark();
        return last != 0;
    }
    // Moves down past a placed row and hands the cursor back.
    void advance(float by)
    {
        y += by;
        commit();
    }
    void commit()
    {
        outX_ = x;
        outY_ = y;
    }
    void heading(const std::string& text, float px, float py, float height)
    {
        ScopedFont font(d_, chartFontFace.c_str(), height, 700);
        drawText(d_, px, py, text.c_str());
    }

    float x, y;
    int last = 1;

private:
    void overflowMark()
    {
        drawLine(d_, area_.right, area_.bottom - 3.0f, area_.right - 8.0f, area_.bottom - 3.0f, DASH_SOLID);
        lineTo(d_, area_.right - 8.0f, area_.bottom, DASH_SOLID);
        drawText(d_, area_.right - 8.0f, area_.bottom - 3.0f, "more...");
    }

    zDisplay* d_;
    const KeyArea& area_;
    float& outX_;
    float& outY_;
};

// A section's heading: 9 mm free below the cursor, 3 mm taken.
bool sectionHeading(KeyFlow& f, const std::string& text, float xOffset)
{
    if (!f.row(9.0f))
        return false;
    f.heading(text, f.x + xOffset, f.y, headingHeight);
    f.advance(3.0f);
    return true;
}

// The colour is put back by hand, so that the word beside a coloured mark keeps the colour the
// caller had set.
void textWithColour(zDisplay* d, float x, float y, const char* text, zColor colour)
{
    const zColor previous = d->textColor();
    d->setTextColor(colour);
    drawText(d, x, y, text);
    d->setTextColor(previous);
}

// "%s : %.2f - %.2f%c " and the corrected depths, or "(no data)".
std::string coreCorrectionText(Well& well, const CoredInt& core)
{
    const double factor = well.units == 'F' ? feetPerMetre : 1.0;
    const char unitChar = well.units == 'F' ? '`' : 'm';
    std::string text = core.corenum + " : " + formatFloat(core.top * factor, 2) + " - " +
                       formatFloat(core.base * factor, 2) + unitChar + " ";
    const float top = well.shiftedDepth(core.top);
    // The base is looked up 0.011 m above itself and the same amount is added back, so it takes
    // the shift that applies just inside the core: a base of 110 m is looked up as 109.989.
    const float base = well.shiftedDepth(core.base - 0.011f) + 0.011f;
    const bool topMoved = std::fabs(top - core.top) > 0.0001f, baseMoved = std::fabs(base - core.base) > 0.0001f;
    auto signedText = [&](float v) {
        std::string s = formatFloat(v * factor, 2);
        return s[0] == '-' ? s : "+" + s;
    };
    if (!topMoved && !baseMoved)
        return text + "(no data)";
    // The corrected top is written even when only the base moved, so a single depth in the
    // brackets is a top whose base stayed.
    text += "(" + signedText(top);
    if (baseMoved)
        text += "-" + signedText(base);
    return text + ")";
}

} // namespace

// Only the width is tested after a move, so spaceNeeded must not exceed what a fresh column
// offers. With left 0, a key width of 100 and columns of 48, x may be 0 or 48 (48 + 48 = 96),
// while x = 96 would reach 144 and gives 0.
int keyLayoutNextRow(float& x, float& y, float columnWidth, float spaceNeeded, float top, float left, float keyWidth,
                     float bottom)
{
    if (y + spaceNeeded > bottom) {
        x += columnWidth;
        y = top + 1.0f;
    }
    return x + columnWidth <= left + keyWidth ? 1 : 0;
}

void loadKeyLithologies()
{
    if (!lithPatList.isLoaded())
        lithPatList.loadAll();
}

int drawKeyLithologies(zDisplay* d, const KeyArea& area, long lowest, long highest, const std::string& heading,
                       float& x, float& y)
{
    KeyFlow f(d, area, x, y);
    // The 18 mm are the heading's 6 and two rows of 6, so a heading never stands at the foot of a
    // column without room for two patterns.
    if (!f.row(18.0f))
        return 0;
    f.heading(heading, f.x + 1.0f, f.y + 2.0f, headingHeight * CHRTTIMUL);
    f.advance(6.0f);
    for (LithPatBase* p : lithPatList.patterns()) {
        if (p->lithId < lowest || p->lithId > highest || !p->used)
            continue;
        if (!f.row(6.0f))
            return 0;
        const float px = f.x, py = f.y;
        // The calls take different anchors for the same 5 mm square: its top left corner, its
        // centre, or the middle of its left side. With px 10 and py 20 the square runs from 11 to
        // 16 and from 20 to 25, with its centre at 13.5, 22.5. A kind not listed gets an empty
        // frame.
        switch (p->kind) {
        case 'N':
            p->fillRect(d, px + 1.0f, py, 5.0f, 5.0f, CH_MONOLTH, 0);
            break;
        case 'A':
        case 'Y':
            p->drawSwatch(d, px + 3.5f, py + 2.5f, CH_MONOLTH, 0);
            break;
        case 'S':
            p->drawFramedSwatch(d, px + 1.0f, py + 2.5f, 5.0f, CH_MONOLTH, 0);
            break;
        default:
            break;
        }
        drawFrame(d, px + 1.0f, py, px + 6.0f, py + 5.0f, DASH_SOLID);
        drawText(d, px + 7.5f, py + 1.0f, p->descr.c_str());
        f.advance(6.0f);
    }
    return 1;
}

int drawKeyBoundaryTypes(zDisplay* d, const KeyArea& area, const std::string& heading, float& x, float& y)
{
    static const char* const names[] = {"Possible",       "Probable", "Confident", "Unconformable",
                                        "?Unconformable", "Fault",    "?Fault"};
    KeyFlow f(d, area, x, y);
    if (!sectionHeading(f, heading, 1.0f))
        return 0;
    // Type codes start at 1 and the names at 0, so code 4 is labelled names[3], "Unconformable";
    // the names must stay in the order of the codes. A row asks for 7 mm but takes 3, which leaves
    // at least 4 mm clear below it.
    for (int type = 1; type <= 7; ++type) {
        if (!f.row(7.0f))
            return 0;
        drawZoneBoundary(d, f.x + 1.0f, f.x + 9.0f, f.y + 1.5f, f.y + 1.5f, type, 4.0f, black);
        drawText(d, f.x + 10.5f, f.y, names[type - 1]);
        f.advance(3.0f);
    }
    return 1;
}

int drawKeyReworkedCaved(zDisplay* d, const KeyArea& area, const std::string& heading, float& x, float& y)
{
    KeyFlow f(d, area, x, y);
    if (!sectionHeading(f, heading, 1.0f))
        return 0;
    const struct {
        const char* mark;
        const char* word;
        zColor colour;
    } rows[] = {{"R", "Reworked", reworkedColour}, {"C", "Caved", cavedColour}};
    for (const auto& r : rows) {
        if (!f.row(7.0f))
            return 0;
        textWithColour(d, f.x + 1.0f, f.y, r.mark, r.colour);
        drawText(d, f.x + 7.5f, f.y, r.word);
        f.advance(3.0f);
    }
    return 1;
}

int drawKeySampling(zDisplay* d, const KeyArea& area, const std::string& heading, float& x, float& y)
{
    KeyFlow f(d, area, x, y);
    if (!sectionHeading(f, heading, 1.0f))
        return 0;
    float cw = 0, ch = 0;
    getTextExtent(d, "Cuttings", cw, ch);
    // Either switch brings the corrected core symbol and the list of corrections; the corrected
    // cutting needs CH_OTHERCR.
    const bool corrections = CH_CORECR || CH_OTHERCR;
    enum Symbol { Cutting, Core, Sidewall, CorrectedCore, CorrectedCutting };
    std::vector<std::pair<Symbol, const char*>> rows = {
        {Cutting, "Cutting"}, {Core, "Core"}, {Sidewall, "Sidewall core"}};
    if (corrections)
        rows.push_back({CorrectedCore, "Corrected core"});
    if (CH_OTHERCR)
        rows.push_back({CorrectedCutting, "Corrected Cutting"});
    for (auto [symbol, label] : rows) {
        if (!f.row(7.0f))
            break;
        const float sx = f.x, yc = f.y + ch / 2;
        if (symbol == Cutting || symbol == CorrectedCutting) {
            drawLine(d, sx + 1.0f, yc, sx + 6.0f, yc, DASH_SOLID);
        } else if (symbol == Core || symbol == CorrectedCore) {
            drawLine(d, sx + 1.0f, yc, sx + 4.5f, yc, DASH_SOLID);
            ScopedBrush brush(d, black);
            drawEllipse(d, sx + 4.5f, yc - 0.75f, sx + 6.0f, yc + 0.75f);
        } else {
            ScopedBrush brush(d, black);
            const float tx[3] = {sx + 1.0f, sx + 6.0f, sx + 6.0f};
            const float ty[3] = {yc, yc - 0.5f, yc + 0.5f};
            drawPolygon(d, tx, ty, 3);
        }
        if (symbol == CorrectedCore || symbol == CorrectedCutting)
            drawLine(d, sx + 2.0f, yc - 0.5f, sx + 2.0f, yc + 0.5f, DASH_SOLID);
        drawText(d, sx + 7.5f, f.y, label);
        f.y += 3.0f;
    }
    if (corrections) {
        f.heading("Core corrections", f.x + 1.0f, f.y, headingHeight);
        f.y += 3.0f;
        // Here a full key does not end the list: every further row gets the mark.
        auto listRow = [&](const std::string& text) {
            if (!f.row(7.0f))
                return;
            drawText(d, f.x + 2.0f, f.y, text.c_str());
            f.y += 3.0f;
        };
        for (Well* well : wellList.wells()) {
            if (well->well_id <= 0)
                continue;
            // A well's name is listed even when none of its cores was recovered.
            listRow(well->name());
            for (const auto& core : well->cores)
                if (core->recovered == 'Y')
                    listRow(coreCorrectionText(*well, *core));
        }
    }
    f.commit();
    // The result of the latest row() can stand for the whole section because x never moves back:
    // after one failed row the later ones fail too, and last stays 0.
    return f.last;
}

int drawKeyLineItem(zDisplay* d, const KeyArea& area, const std::string& heading, float& x, float& y)
{
    KeyFlow f(d, area, x, y, 1.0f);
    if (!sectionHeading(f, heading, 0.0f))
        return 0;
    for (const Cline* line : clineList) {
        // A copy drawn across an age gap is the line it copies.
        if (line->origin == 'B')
            continue;
        if (!f.row(7.0f))
            return 0;
        const float lx = f.x, ly = f.y + 1.0f;
        {
            // Pen and small font end with this block, so the label below is measured and drawn in
            // the caller's font. A style without a case of its own, such as 3, is drawn solid.
            ScopedPen pen(d, line->colour, line->width);
            switch (line->style) {
            case 1:
                drawLine(d, lx, ly, lx + 5.0f, ly, DASH_SHORT);
                break;
            case 2:
                drawLine(d, lx, ly, lx + 5.0f, ly, DASH_LONG);
                break;
            case 4:
                drawWavyLine(d, lx, ly, lx + 5.0f, ly, 0);
                break;
            case 5: {
                ScopedFont font(d, chartFontFace.c_str(), 2.0f, 400);
                drawWavyLine(d, lx, ly, lx + 5.0f, ly, 1);
                break;
            }
            default:
                drawLine(d, lx, ly, lx + 5.0f, ly, DASH_SOLID);
                break;
            }
        }
        float tw = 0, th = 0;
        getTextExtent(d, line->label.c_str(), tw, th);
        drawText(d, lx + 6.0f, ly - th / 2, line->label.c_str());
        f.advance(3.0f);
    }
    return 1;
}

int drawKeyAbundances(zDisplay* d, const KeyArea& area, const Abns& scheme, float& x, float& y)
{
    KeyFlow f(d, area, x, y);
    if (!sectionHeading(f, scheme.name(), 0.0f))
        return 0;
    const int n = scheme.getLevelCount();
    for (int i = 1; i <= n; ++i) {
        if (!f.row(7.0f))
            return 0;
        const float px = f.x, py = f.y;
        std::string label = scheme.getEntryName(i - 1) + " ";
        if (scheme.getAbbreviation(i - 1) == "+") {
            float tw = 0, th = 0;
            getTextExtent(d, "+", tw, th);
            drawText(d, px + 3.5f - tw / 2, py, "+");
        } else {
            // The bar widens evenly with the level up to 2.5 mm, centred at px + 3.5: level 2 of 5
            // gives 2.5 * 2 / 5 = 1 mm, from px + 3 to px + 4.
            const float w = 2.5f * float(i) / float(n);
            ScopedBrush brush(d, black);
            drawRectangle(d, px + 3.5f - w / 2, py, px + 3.5f + w / 2, py + 2.5f);
            // The cast drops the fraction of the minimum, and the last level ends in a plus: 50.7
            // gives "( 50 + )" there.
            label += "( " + std::to_string(short(scheme.getMinimum(i - 1))) + " " + (i == n ? "+ )" : " )");
        }
        drawText(d, px + 7.5f, py, label.c_str());
        f.advance(3.0f);
    }
    return 1;
}
