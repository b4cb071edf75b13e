// The depth-range offer writes into a dialog's edit lines; apart from the rest
// of the cache so that only programs with the window kit link it.
#include "model/WellList.h"
#include "platform/zapp/zWindow.h"

void offerWellDepthRange(zWindow* parent, int wellId, zWindow* topEdit, zWindow* baseEdit)
{
    std::string top, base;
    if (!askWellDepthRange(parent, wellId, &top, &base))
        return;
    if (topEdit)
        topEdit->setText(top);
    if (baseEdit)
        baseEdit->setText(base);
}
