#pragma once
// The font chooser: a modal form that starts with a colour and, optionally, a
// font; when the user confirms, `isOk` is true and `font` the font chosen.
#include "platform/zapp/zColor.h"
#include "platform/zapp/zWindow.h"

#include <string>
#include <vector>

class zFontSelForm {
public:
    zFontSelForm(zWindow* parent, zColor initialColour = zColor(), const zControlFont* initialFont = nullptr);
    bool isOk() const { return ok_; }
    const zControlFont& font() const { return font_; }
    const std::string& faceName() const { return font_.face; }
    zColor color() const { return colour_; }

private:
    bool ok_ = false;
    zControlFont font_;
    zColor colour_;
};

// Who answers the chooser: the toolkit's font dialog in the program, a script
// in tests. Returns true and sets the font when one was chosen.
class zFontChooserService {
public:
    virtual ~zFontChooserService() = default;
    virtual bool choose(zWindow* parent, const zControlFont* initial, zControlFont& chosen) = 0;
};
// Replaces the chooser (nullptr restores the toolkit's); returns the previous one.
zFontChooserService* setFontChooserService(zFontChooserService* service);

// The faces the toolkit's font dialog lists (the system's) and its sizes, in
// tenths of a point.
std::vector<std::string> fontChooserFaces();
std::vector<int> fontChooserSizes();
