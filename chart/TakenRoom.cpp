#include "chart/TakenRoom.h"

#include <algorithm>

PageBox textBox(float x, float y, float tw, float th, bool upward)
{
    return upward ? PageBox{x, y - tw, x + th, y} : PageBox{x, y, x + tw, y + th};
}

namespace {

// What rounding to the display's units may bring together is no cover.
constexpr float touch = 0.01f;

} // namespace

bool boxesCover(const PageBox& a, const PageBox& b)
{
    return a.left < b.right - touch && b.left < a.right - touch && a.top < b.bottom - touch &&
           b.top < a.bottom - touch;
}

bool TakenRoom::clear(const PageBox& box) const
{
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const PageBox& b) { return boxesCover(box, b); });
}

PageBox TakenRoom::widen(const PageBox& box, float width, float left, float right)
{
    const auto own = std::find_if(boxes_.begin(), boxes_.end(), [&](const PageBox& b) {
        return b.left == box.left && b.top == box.top && b.right == box.right && b.bottom == box.bottom;
    });
    float from = std::min(left, box.left), to = std::max(right, box.right);
    for (auto b = boxes_.begin(); b != boxes_.end(); ++b) {
        if (b == own || !(b->top < box.bottom - touch && box.top < b->bottom - touch))
            continue;
        // A neighbour touching the box within the allowance may reach into it:
        // the room never shrinks below the box itself.
        if (!(b->right > box.left + touch))
            from = std::max(from, std::min(b->right, box.left));
        else if (!(b->left < box.right - touch))
            to = std::min(to, std::max(b->left, box.right));
    }
    const float w = std::max(box.right - box.left, std::min(width, to - from));
    // to - w may round below from where the box fills its room.
    const float l = std::clamp((box.left + box.right - w) / 2, from, std::max(from, to - w));
    const PageBox wide{l, box.top, l + w, box.bottom};
    if (own != boxes_.end())
        *own = wide;
    else
        boxes_.push_back(wide);
    return wide;
}
