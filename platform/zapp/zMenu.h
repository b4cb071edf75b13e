#pragma once
// Menus built from menu resources. Every item reaches its frame as a command
// id; a command is bound to one handler. Items are checked, enabled and
// grayed by id.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class zAppFrame;
class zWindow;
struct zMenuNative;

struct zCommandEvt {
    int id = 0;
};
using zCommandHandler = std::function<int(zCommandEvt*)>;

class zMenu {
public:
    // The menu bar of the frame from menu resource `resourceId`.
    zMenu(zAppFrame* frame, int resourceId);
    ~zMenu();
    zMenu(const zMenu&) = delete;
    zMenu& operator=(const zMenu&) = delete;

    int resourceId() const { return resourceId_; }

    void setCommand(int id, zCommandHandler handler);
    bool isBound(int id) const;
    // Runs the handler bound to the id (as a click on the item would); -1
    // when none is bound or the item is grayed.
    int command(int id);

    bool hasItem(int id) const;
    std::string itemText(int id) const;
    // The pop-up path of the item ("Panel > Insert"), without '&'.
    std::string itemPath(int id) const;
    // The command ids of the items, in menu order.
    std::vector<int> commandIds() const;
    // The texts of the menu bar's pop-ups in order.
    std::vector<std::string> barTexts() const;

    void checkItem(int id, bool on = true);
    void uncheckItem(int id) { checkItem(id, false); }
    bool isChecked(int id) const;
    void enableItem(int id);
    void grayItem(int id);
    bool isEnabled(int id) const;

    zMenuNative* native() const { return native_.get(); }

private:
    // The frame's tool buttons follow the state of its menu's commands.
    void followedByButtons();

    int resourceId_;
    zAppFrame* frame_;
    std::unique_ptr<zMenuNative> native_;
};

// A pop-up menu of a pane from one pop-up of a menu resource.
class zPopupMenu {
public:
    // `popupIndex`: which pop-up of the menu resource (0 for the first).
    zPopupMenu(zWindow* owner, int resourceId, int popupIndex = 0);
    ~zPopupMenu();
    zPopupMenu(const zPopupMenu&) = delete;
    zPopupMenu& operator=(const zPopupMenu&) = delete;

    bool hasItem(int id) const;
    void checkItem(int id, bool on = true);
    bool isChecked(int id) const;
    void enableItem(int id);
    void grayItem(int id);
    bool isEnabled(int id) const;
    // Shows the menu at the point of the owner (pixels) and gives the chosen
    // command id, 0 when none was chosen.
    int track(int x, int y);

private:
    zWindow* owner_;
    std::unique_ptr<zMenuNative> native_;
};
