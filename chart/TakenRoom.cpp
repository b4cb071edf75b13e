#include "chart/TakenRoom.h"

#include <algorithm>

PageBox textBox(float x, float y, float tw, float th, bool upward)
{
    return upward ? PageBox{x, y - tw, x + th, y} : PageBox{x, y, x + tw, y + th};
}

bool boxesCover(const PageBox& a, const PageBox& b)
{
    // What rounding to the display's units may bring together is no cover.
    constexpr float touch = 0.01f;
    return a.left < b.right - touch && b.left < a.right - touch && a.top < b.bottom - touch &&
           b.top < a.bottom - touch;
}

bool TakenRoom::clear(const PageBox& box) const
{
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const PageBox& b) { return boxesCover(box, b); });
}
