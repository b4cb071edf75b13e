#pragma once
// The colour chooser: a modal form that starts with a colour; when the user
// confirms, `isOk` is true and `color` the colour chosen.
#include "platform/zapp/zColor.h"

#include <vector>

class zWindow;

class zColorSelForm {
public:
    zColorSelForm(zWindow* parent, zColor initial);
    bool isOk() const { return ok_; }
    zColor color() const { return colour_; }

private:
    bool ok_ = false;
    zColor colour_;
};

// Who answers the chooser: the toolkit's colour dialog in the program, a
// script in tests. Returns true and sets the colour when one was chosen.
class zColorChooserService {
public:
    virtual ~zColorChooserService() = default;
    virtual bool choose(zWindow* parent, zColor initial, zColor& chosen) = 0;
};
zColorChooserService* setColorChooserService(zColorChooserService* service);

// The basic colours the toolkit's colour dialog offers at a click.
std::vector<zColor> colorChooserBasicColours();
