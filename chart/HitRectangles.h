#pragma once
// The rectangles of the pickable items of the panel last clicked in data
// mode: one per zone or record, kept in order of their top edge in one
// program-wide list. A picked rectangle is shown by an inverting dashed frame
// 1 mm outside it, so that drawing the frame again takes it off the screen.
#include "model/GList.h"

#include <string>

class IGDBase;
class zDisplay;

class gfxObject {
public:
    static constexpr std::size_t nameWidth = 79;

    // The item belongs to the panel's data list, never to the rectangle.
    gfxObject(float x, float y, float width, float height, IGDBase* item);

    void setName(const std::string& text);
    const std::string& name() const { return name_; }
    IGDBase* item() const { return item_; }
    // The IGD type of the item; 0 without one.
    int itemType() const;
    // Each returns the old value.
    float setX(float value);
    float setY(float value);
    float setWidth(float value);
    float setHeight(float value);
    int setSelected(int flag);
    int isSelected() const { return selected_; }
    // Inverts the frame on the display; the rectangle counts as selected from then on.
    void drawSelection(zDisplay* display);

    float x;
    float width;
    float y;
    float height;

private:
    std::string name_;
    int selected_ = 0;
    IGDBase* item_;
};

// Owns its rectangles; clearing or destroying it deletes them.
class gfxObjectList : public GList {
public:
    gfxObjectList() = default;
    ~gfxObjectList();

    void clear();
    // Before the first rectangle lower than it: equal tops keep their order.
    void addSorted(gfxObject* object);
    gfxObject* findSelected();
    // The frame of the first selected rectangle drawn again (which takes it
    // off or puts it back); nothing when none is selected.
    void drawSelection(zDisplay* display);
    void redrawSelection(zDisplay* display) { drawSelection(display); }
    int count() const { return count_; }

private:
    int count_ = 0;
};

// The one list of the program.
extern gfxObjectList hitObjects;

// The rectangle under a page point: the last in top order that holds it, or,
// when none does, the last that does once every rectangle reaches 2 mm
// further up and down; null when neither finds one.
gfxObject* findHitObjectAt(float x, float y);
