#pragma once
// The room a column's texts take. Each text a column writes (and each mark a
// line of correlation writes across it) joins one list where it stands; the
// next text is placed only where it covers none of them. Page millimetres.
#include <vector>

struct PageBox {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// The box of a text of extent tw by th written at (x, y): across from its top
// left, or upward from its bottom left.
PageBox textBox(float x, float y, float tw, float th, bool upward = false);
// The boxes share more than an edge.
bool boxesCover(const PageBox& a, const PageBox& b);

class TakenRoom {
public:
    // Covers no box taken.
    bool clear(const PageBox& box) const;
    void take(const PageBox& box) { boxes_.push_back(box); }
    const std::vector<PageBox>& boxes() const { return boxes_; }
    // A taken box widened along its row towards the width (never narrowed),
    // about its middle, as far as the room between left and right and the
    // other boxes taken beside it allow; it takes the wider room.
    PageBox widen(const PageBox& box, float width, float left, float right);

private:
    std::vector<PageBox> boxes_;
};
