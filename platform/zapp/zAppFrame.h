#pragma once
// The application frame: a top-level window with a menu bar, tool bars docked
// at the top, a status line at the bottom and one client window that takes
// the rest. Commands from the menu, the accelerators and the tool buttons all
// arrive at `command`.
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zWindow.h"

#include <memory>
#include <string>

class zStatusLineEZ;
class zToolbar;

class zAppFrame : public zWindow {
public:
    zAppFrame(zWindow* parent, const std::string& caption);
    ~zAppFrame() override;

    // The frame owns its menu; a menu it already had is deleted first.
    void setMenu(zMenu* menu);
    zMenu* menu() const { return menu_.get(); }

    void setIcon(int iconId);
    // Lays the client area out from a dialog template (its pane controls mark
    // where the client windows go).
    void layoutFromTemplate(int resourceId);
    void addToolbar(zToolbar* toolbar);
    void setStatusLine(zStatusLineEZ* statusLine);
    zStatusLineEZ* statusLine() const { return statusLine_; }
    // The window that fills the rest of the client area.
    void setClient(zWindow* client);

    void showMaximized();
    bool isMaximized() const;

    // Sends a command id to the frame, as the menu item of that id would.
    // -1 when the command is not bound or its item is grayed.
    int command(int id);
    // The same from an accelerator key.
    int acceleratorCommand(int id);
    // Installs an accelerator table of the resources on the frame.
    void loadAccelerators(int tableId);
    // The command id of the accelerator for the key and flags, 0 when none.
    int acceleratorFor(int key, int flags) const;

    // Asks the frame to close: runs `kill`; closes the frame when it allows.
    // True when the frame closed.
    bool close();
    bool isClosed() const { return closed_; }

    // Close notification: 1 keeps the window open, 0 lets it close.
    virtual int kill() { return 0; }
    // Resize notification.
    virtual int size() { return 0; }

    // The status line's help text for a command id under the mouse.
    void showCommandHelp(int id);

private:
    friend struct zAppFrameAccess;
    std::unique_ptr<zMenu> menu_;
    zStatusLineEZ* statusLine_ = nullptr;
    bool closed_ = false;
};

// The status line: the help text of the command under the mouse, or any text.
class zStatusLineEZ : public zWindow {
public:
    explicit zStatusLineEZ(zAppFrame* frame);
    // Shows the string resource of the id; blank when it has none.
    void showCommandHelp(int id);
    // Shows the text (empty: nothing) until the next text or command help.
    void showText(const std::string& text);
    // What the line shows now.
    std::string shownText() const;
};
