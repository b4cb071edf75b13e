#pragma once
// The base of every window of the kit: frames, panes, dialogs and their
// controls. A window knows its parent and the controls bound to it; the
// toolkit's side of it is hidden behind `native()`.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zGeometry.h"

#include <memory>
#include <string>
#include <vector>

struct zWindowNative;   // the toolkit's side of a window (kit-internal)
class zControl;
class zRadioGroup;

enum class zCursor { Arrow, Cross, Wait, UpArrow, IBeam };

// The font of a window or control: face, size in tenths of a point, weight.
struct zControlFont {
    std::string face = "MS Sans Serif";
    int size = 80;
    int weight = 400;
};

class zWindow {
public:
    // A plain child window of the parent (a top-level one without parent).
    // A child window belongs to its parent, which deletes it with itself.
    explicit zWindow(zWindow* parent);
    virtual ~zWindow();
    zWindow(const zWindow&) = delete;
    zWindow& operator=(const zWindow&) = delete;

    zWindow* parent() const { return parent_; }

    void show();
    void hide();
    bool isVisible() const;
    void enable(bool on = true);
    void disable() { enable(false); }
    bool isEnabled() const;

    // The caption of a top-level window, the text of a control.
    void setText(const std::string& text);
    std::string text() const;

    void setFont(const zControlFont& font);
    void setBackgroundColor(zColor colour);
    zColor backgroundColor() const;
    void setTextColor(zColor colour);

    void setCursor(zCursor cursor);
    zCursor cursor() const;

    // Asks for a repaint at the next paint; `paintNow` paints at once.
    void invalidate();
    void paintNow();
    void setFocus();

    // Position and size in pixels, relative to the parent.
    zRect geometry() const;
    void setGeometry(const zRect& rect);

    // The control of that id among this window's children ("c" + id in the
    // template), nullptr when none is bound.
    zControl* control(int id) const;
    const std::vector<zControl*>& controls() const { return controls_; }

    // Copies every bound control into its member; false when a control's
    // text cannot be converted (the others are stored all the same).
    bool storeData();
    // Copies every bound member into its control.
    void refreshData();

    zWindowNative* native() const { return native_.get(); }

protected:
    // For the kit's window classes, which make their native part themselves
    // (`setNative`). A window not owned by its parent (a dialog, a frame) is
    // deleted by whoever made it.
    struct NoNative {};
    zWindow(zWindow* parent, bool ownedByParent, NoNative);
    void setNative(std::unique_ptr<zWindowNative> native);

private:
    friend class zControl;
    friend class zRadioGroup;

    zWindow* parent_ = nullptr;
    bool ownedByParent_ = false;
    bool destroying_ = false;
    std::unique_ptr<zWindowNative> native_;
    std::vector<zWindow*> children_;
    std::vector<zControl*> controls_;
    std::vector<zRadioGroup*> groups_;
    zCursor cursor_ = zCursor::Arrow;
};

// A wait cursor over the whole program while it lives.
class zWaitCursor {
public:
    zWaitCursor();
    ~zWaitCursor();
    zWaitCursor(const zWaitCursor&) = delete;
    zWaitCursor& operator=(const zWaitCursor&) = delete;
};
