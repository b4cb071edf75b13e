/*
 * Finds the item under a page point and draws or removes the frame that marks the picked one.
 * Rectangles enter through addSorted, and the hit test relies on their order to stop early, so a
 * listed rectangle must not be given a y that breaks it. The walks step through the list's own
 * position with rewind and next, so one walk must not start inside another.
 */
#include "chart/HitRectangles.h"

#include "drawing/DrawPrimitives.h"
#include "model/IGDBase.h"
#include "model/TextLimit.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zPushed.h"

#include <utility>

gfxObjectList hitObjects;

namespace {

constexpr float frameGap = 1.0f;
// Half the smallest height a zone is drawn with.
constexpr float hitMargin = 2.0f;

} // namespace

gfxObject::gfxObject(float px, float py, float w, float h, IGDBase* item)
    : x(px), width(w), y(py), height(h), item_(item)
{
}

void gfxObject::setName(const std::string& text)
{
    name_ = limitText(text, nameWidth);
}

int gfxObject::itemType() const
{
    return item_ ? item_->getType() : 0;
}

float gfxObject::setX(float value) { return std::exchange(x, value); }
float gfxObject::setY(float value) { return std::exchange(y, value); }
float gfxObject::setWidth(float value) { return std::exchange(width, value); }
float gfxObject::setHeight(float value) { return std::exchange(height, value); }
int gfxObject::setSelected(int flag) { return std::exchange(selected_, flag); }

void gfxObject::drawSelection(zDisplay* display)
{
    const float left = x - frameGap, top = y - frameGap;
    const float right = x + width + frameGap, bottom = y + height + frameGap;
    // R2_NOT inverts what is on the screen whatever the pen's colour, so a second identical pass
    // restores it. The inner block ends the pushed pen before the mode goes back.
    display->setDrawMode(R2_NOT);
    {
        zPushedPen pen(display, createPen(zColor(255, 0, 0), 0, 0.0f, 1));
        ::moveTo(display, left, top);
        ::lineTo(display, right, top, DASH_SHORT);
        ::lineTo(display, right, bottom, DASH_SHORT);
        ::lineTo(display, left, bottom, DASH_SHORT);
        ::lineTo(display, left, top, DASH_SHORT);
    }
    display->setDrawMode(R2_COPYPEN);
    // Stays 1 even when this pass took the frame off; setSelected(0) clears it.
    selected_ = 1;
}

gfxObjectList::~gfxObjectList()
{
    clear();
}

void gfxObjectList::clear()
{
    while (auto* object = static_cast<gfxObject*>(pop()))
        delete object;
    count_ = 0;
}

void gfxObjectList::addSorted(gfxObject* object)
{
    gfxObject* before = nullptr;
    rewind();
    // The strict comparison puts a new top of 8 into 5, 8, 12 behind the 8 already there and
    // before the 12.
    while (auto* o = static_cast<gfxObject*>(next()))
        if (o->y > object->y) {
            before = o;
            break;
        }
    insert(before, object);
    ++count_;
}

gfxObject* gfxObjectList::findSelected()
{
    rewind();
    while (auto* o = static_cast<gfxObject*>(next()))
        if (o->isSelected())
            return o;
    return nullptr;
}

void gfxObjectList::drawSelection(zDisplay* display)
{
    if (gfxObject* selected = findSelected())
        selected->drawSelection(display);
}

gfxObject* findHitObjectAt(float px, float py)
{
    // An exact hit wins over a near one. A rectangle at y 10 with height 0 misses a point at 11.5
    // in the first pass, but takes it in the second, where it reaches from 8 to 12. Nothing is
    // added sideways.
    for (float margin : {0.0f, hitMargin}) {
        gfxObject* found = nullptr;
        hitObjects.rewind();
        while (auto* o = static_cast<gfxObject*>(hitObjects.next())) {
            if (o->y - margin > py)
                break;
            if (py <= o->y + o->height + margin && o->x <= px && px <= o->x + o->width)
                found = o;
        }
        if (found)
            return found;
    }
    return nullptr;
}
