/*
 * Builds the About box from one binding list, which serves both the template spec and the
 * constructor, so a control added there reaches both. The constructor binds first, then styles the
 * product line and fills in the version text.
 */
#include "app/window/DAbout.h"

#include "model/DexProlog.h"
#include "resources/ResourceIds.h"

namespace {

std::vector<zBinding> aboutBindings()
{
    using K = zControlKind;
    return {bindControl(IDC_ABOUT_PICTURE, K::Pane), bindControl(IDC_ABOUT_PRODUCT, K::StaticText),
            bindControl(IDC_ABOUT_VERSION, K::StaticText), bindControl(IDC_OK, K::PushButton)};
}

} // namespace

zTemplateSpec aboutTemplateSpec() { return templateSpec(IDD_ABOUT, aboutBindings()); }

DAbout::DAbout(zWindow* parent) : zFormDialog(parent, IDD_ABOUT)
{
    zBoundControls(this, aboutBindings());
    if (zControl* product = control(IDC_ABOUT_PRODUCT)) {
        product->setFont(zControlFont{"Arial", 100, 700});
        product->setTextColor(zColor(128, 0, 64));
    }
    // The version text is set at run time, so it follows the build and not the template.
    if (zControl* version = control(IDC_ABOUT_VERSION))
        version->setText(buildVersionText());
    centreOnParent();
}
