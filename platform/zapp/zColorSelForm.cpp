/*
 * Passes the colour choice to a replaceable service; the form's constructor runs the whole choice,
 * so its result is ready once it is built.
 */
#include "platform/zapp/zColorSelForm.h"

namespace {

// Without a window toolkit nothing can be chosen.
class NoChooser final : public zColorChooserService {
public:
    bool choose(zWindow*, zColor, zColor&) override { return false; }
};

NoChooser none;
zColorChooserService* current = &none;

} // namespace

zColorChooserService* setColorChooserService(zColorChooserService* service)
{
    // Null stands for the built-in chooser, so passing the result back restores the previous
    // state.
    zColorChooserService* previous = current == &none ? nullptr : current;
    current = service ? service : &none;
    return previous;
}

zColorSelForm::zColorSelForm(zWindow* parent, zColor initial) : colour_(initial)
{
    zColor chosen = initial;
    if (current->choose(parent, initial, chosen)) {
        ok_ = true;
        colour_ = chosen;
    }
}
