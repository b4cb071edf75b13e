// The one road by which stored charts and templates become panels: the common
// fields are read here, the kind's own fields by its registered reader.
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/ChartSettings.h"

#include <memory>

namespace {

constexpr float minimumWidth = 0.5f;

} // namespace

int PanelList::createPanel(int chartId, int panelNumber, const std::string& attributes, int useStored,
                           int templateId, int offset, const std::string& owner)
{
    const PanelFields fields(attributes);
    const int typeCode = fields.integer(0);
    const float storedHeader = fields.real(1);
    const float width = fields.real(4);
    const std::string& title = fields.text(11);

    if (width < minimumWidth) {
        reportDbError("Chart contains zero width panel: '" + title + "' which is not loaded");
        return 0;
    }

    PanelReadContext context;
    context.chartId = chartId;
    context.templateId = templateId;
    context.panelNumber = panelNumber;
    context.offset = offset;
    context.useStored = useStored;
    context.owner = owner;
    context.y = CH_TMARGIN;
    if (useStored) {
        context.top = fields.real(6);
        context.base = fields.real(7);
        context.scale = fields.real(8);
        context.units = fields.letter(9, 'M');
        context.wellId = 0;
    } else {
        context.top = CH_TDEPTH;
        context.base = CH_BDEPTH;
        context.scale = CH_SCALE;
        context.units = CH_UNITS;
        context.wellId = CH_WELL;
    }

    const PanelKind* kind = findPanelKind(typeCode);
    if (!kind || !kind->read) {
        reportDbError("Cannot insert panel: Unknown panel type");
        return 0;
    }
    std::unique_ptr<PanelBase> panel(kind->read(fields, context));
    if (!panel)
        return 0;
    // A kind without a depth range still writes its unit back as it was read.
    if (!kind->hasDepthRange)
        panel->units = context.units;

    panel->panelNumber = panelNumber;
    if (offset == 0 && storedHeader >= minimumPanelHeader && storedHeader <= maximumPanelHeader)
        CH_PANELHD = storedHeader;
    panel->setHeaderHeight(CH_PANELHD);
    if (!insertPanel(panel.get()))
        return 0;
    panel.release();
    if (!layoutHeld_)
        arrangePanels(CH_LMARGIN, CH_TMARGIN);
    return 1;
}
