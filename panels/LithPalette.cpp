/*
 * Keeps the state behind the lithology palette. The shown lithotype decides which patterns of
 * lithPatList become swatches, and the selection is an index into those swatches, so a change of
 * lithotype rebuilds them and goes back to the first. The stringer size is likewise an index into
 * a fixed table of side and percentage. The setters end in notify(), which lets a listener refresh
 * itself, and the canvas pushes its depths in as ready-made texts.
 */
#include "panels/LithPalette.h"

#include "chart/PanelEditor.h"
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"

#include <algorithm>
#include <cmath>

LithPalette* lithPalette = nullptr;
void (*openLithPalette)() = nullptr;

namespace {

struct SizeChoice {
    char side;
    float percent;
};
// The order is fixed: showStringer computes an index as 1 or 4 plus 0 to 2, so the left sizes must
// stay at 1 to 3, the right ones at 4 to 6, and the full width at 0.
constexpr SizeChoice sizeChoices[] = {{'L', 100}, {'L', 25}, {'L', 50}, {'L', 75}, {'R', 25}, {'R', 50}, {'R', 75}};

} // namespace

LithPalette::LithPalette()
{
    setLithotype(LITHOTYPE_MAIN);
}

char LithPalette::patternKind(int lithotype)
{
    // Differs from the codes of lithotypeCode at index 1, where patterns carry 'Y' and not 'Q'.
    static const char kinds[] = {'N', 'Y', 'A', 'S'};
    return lithotype >= 0 && lithotype <= 3 ? kinds[lithotype] : 'N';
}

char LithPalette::lithotypeCode() const
{
    static const char codes[] = {'N', 'Q', 'A', 'S'};
    // Needs no range check, since setLithotype clamps the value to 0 to 3.
    return codes[lithotype_];
}

void LithPalette::setLithotype(int value)
{
    // Must be stored before rebuildSwatches, which filters by it. The texts are blanked as well,
    // so a caller that wants to show depths has to switch first.
    lithotype_ = std::clamp(value, 0, 3);
    selected_ = 0;
    rebuildSwatches();
    topText = baseText = depthText = percentText = " ";
    notify();
}

// Leaves the selected index as it is and does not notify; setLithotype takes care of both.
void LithPalette::rebuildSwatches()
{
    swatches_.clear();
    const char kind = patternKind(lithotype_);
    for (LithPatBase* pattern : lithPatList.patterns()) {
        if (static_cast<int>(swatches_.size()) >= maxSwatches)
            break;
        if (pattern->kind == kind && pattern->inScheme)
            swatches_.push_back(pattern->lithId);
    }
}

int LithPalette::swatchAt(float x, float y, int columns) const
{
    // Without the right-hand limit, a point beyond the last column would count as a cell of the
    // next row.
    if (x < 0.0f || y < 0.0f || columns < 1 || x >= cellWidth * float(columns))
        return -1;
    // With 3 columns, the point (30, 10) lies in column 2 of row 1, which is index 2 + 3 * 1 = 5.
    const int index = static_cast<int>(x / cellWidth) + columns * static_cast<int>(y / cellHeight);
    return index < static_cast<int>(swatches_.size()) ? index : -1;
}

void LithPalette::swatchOrigin(int index, int columns, float xOffset, float yOffset, float& x, float& y)
{
    columns = std::max(1, columns);
    x = float(index % columns) * cellWidth - xOffset;
    y = float(index / columns) * cellHeight - yOffset;
}

float LithPalette::gridWidth(int columns) const
{
    // Fewer swatches than columns make the grid narrower: 2 swatches in 5 columns take 27 mm.
    return swatches_.empty() ? 0.0f : cellWidth * float(std::min<std::size_t>(std::max(1, columns), swatches_.size()));
}

float LithPalette::gridHeight(int columns) const
{
    const std::size_t perRow = std::size_t(std::max(1, columns));
    // Rounds up to whole rows: 7 swatches in 3 columns give (7 + 2) / 3 = 3 rows, or 24 mm, and no
    // swatches give 0.
    return cellHeight * float((swatches_.size() + perRow - 1) / perRow);
}

int LithPalette::scrollLimit(float extent, float shown)
{
    // An extent of 45 mm in 20 mm shown leaves 25 mm hidden, which takes 3 steps of 10 mm.
    return extent > shown ? int(std::ceil((extent - shown) / scrollStep)) : 0;
}

void LithPalette::selectSwatch(int index)
{
    if (index >= 0 && index < static_cast<int>(swatches_.size()))
        selected_ = index;
    notify();
}

long LithPalette::selectedLithId() const
{
    return selected_ >= 0 && selected_ < static_cast<int>(swatches_.size()) ? swatches_[std::size_t(selected_)] : -1;
}

void LithPalette::selectLith(long lithId)
{
    LithPatBase* pattern = lithPatList.find(lithId);
    if (!pattern)
        return;
    // The four kinds differ, so at most one switch happens; a pattern of another kind leaves the
    // lithotype alone.
    for (int t = 0; t <= 3; ++t)
        if (patternKind(t) == pattern->kind && t != lithotype_)
            setLithotype(t);
    // A pattern outside the active scheme, or past the swatch limit, is not found and the
    // selection stays, at 0 after a switch.
    auto at = std::find(swatches_.begin(), swatches_.end(), lithId);
    if (at != swatches_.end())
        selected_ = static_cast<int>(at - swatches_.begin());
    notify();
}

std::string LithPalette::description() const
{
    LithPatBase* pattern = lithPatList.find(selectedLithId());
    return pattern ? pattern->descr : std::string();
}

void LithPalette::setSizeChoice(int index)
{
    if (index >= 0 && index < static_cast<int>(std::size(sizeChoices)))
        sizeChoice_ = index;
    notify();
}

void LithPalette::getColumnSide(char& side, float& percent) const
{
    side = sizeChoices[sizeChoice_].side;
    percent = sizeChoices[sizeChoice_].percent;
}

void LithPalette::showInterval(float top, float base, char units)
{
    // Comes before the texts are set, because setLithotype blanks them.
    if (lithotype_ != LITHOTYPE_MAIN)
        setLithotype(LITHOTYPE_MAIN);
    topText = depthReadout(top, units);
    baseText = depthReadout(base, units);
    notify();
}

void LithPalette::clearInterval()
{
    topText = baseText = " ";
    notify();
}

void LithPalette::showDepth(float depth, float percent, char units)
{
    depthText = depthReadout(depth, units);
    // The cast drops the fraction, so 33.7 reads "33%".
    percentText = std::to_string(static_cast<int>(percent)) + "%";
    notify();
}

void LithPalette::showStringer(float depth, char side, float percent, char units)
{
    showDepth(depth, percent, units);
    if (percent > 99.0f) {
        sizeChoice_ = 0;
    } else {
        // Sides other than 'R' count as left. For 'R' and 50.4, k = 1 matches the range 49 to 51
        // and gives choice 5; a percentage near none of the three sizes keeps the former choice.
        const int first = side == 'R' ? 4 : 1;
        for (int k = 0; k < 3; ++k) {
            const float centre = 25.0f * float(k + 1);
            if (percent > centre - 1.0f && percent < centre + 1.0f)
                sizeChoice_ = first + k;
        }
    }
    notify();
}

void LithPalette::clearDepths()
{
    depthText = percentText = " ";
    notify();
}
