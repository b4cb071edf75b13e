/*
 * Gets both texts before touching either edit, so a false answer cannot leave the pair half
 * changed.
 */
#include "app/wells/WellDepthOffer.h"

#include "model/WellList.h"
#include "platform/zapp/zWindow.h"

#include <string>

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
