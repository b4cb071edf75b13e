#pragma once
// The tool bar: a strip docked under the menu that holds picture buttons and
// controls laid out from a dialog template, with tool tips.
#include "platform/zapp/zControls.h"
#include "platform/zapp/zWindow.h"

#include <string>
#include <utility>
#include <vector>

class zAppFrame;

class zToolbar : public zWindow {
public:
    // A tool bar docked at the top of the frame, `height` pixels high.
    zToolbar(zAppFrame* frame, int height);
    ~zToolbar() override;

    zAppFrame* frame() const { return frame_; }
    // Places the template's controls on the tool bar (they are bound later by id).
    void layoutFromTemplate(int resourceId);

private:
    zAppFrame* frame_;
};

// A picture button; a click sends its command id to the frame.
class zToolButton : public zWindow {
public:
    // `rect` in pixels on the tool bar; the picture is bitmap resource `bitmapId`.
    zToolButton(zToolbar* toolbar, const zRect& rect, int bitmapId, int commandId);
    int commandId() const { return commandId_; }
    int bitmapId() const { return bitmapId_; }
    // As if the user clicked it.
    void press();
    std::string toolTip() const;

private:
    zToolbar* toolbar_;
    int bitmapId_;
    int commandId_;
};

// The tool tips of the buttons, looked up by command id.
class zToolTipCtrl {
public:
    explicit zToolTipCtrl(std::vector<std::pair<int, std::string>> tips);
    void addTool(zToolButton* button);
    // "" when the table has no text for the id.
    std::string tipFor(int commandId) const;

private:
    std::vector<std::pair<int, std::string>> tips_;
};
