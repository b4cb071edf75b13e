// The one road by which stored charts and templates become panels: the common
// fields are read here, the kind's own fields by its registered reader.
//
// A stored text comes from a table that other programs (a newer one, an older
// one, a damaged row) write too: a kind this program does not know, or a text
// it cannot make a sound panel of, is kept as stored (KeptPanel) so that the
// next save writes it back unchanged; numbers beyond the page are brought
// within it, and missing common fields take the chart's and the kind's values.
#include "chart/KeptPanel.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "chart/StoredPanels.h"
#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"

#include <cmath>
#include <memory>

namespace {

constexpr float minimumWidth = 0.5f;
// Beyond any number a stored text holds: a width the program can store (a
// band as wide as its chart, a column as wide as its dialog takes) is within it.
constexpr float widestPanel = PanelFields::numberLimit;

std::string panelLabel(const PanelFields& fields, int panelNumber, const std::string& kindName)
{
    const std::string& title = fields.get(commonField::title);
    return (title.empty() ? "panel " + std::to_string(panelNumber) : "'" + title + "'") + ", " + kindName;
}

// A text whose first field is no whole number has no kind at all.
bool hasTypeCode(const PanelFields& fields)
{
    const std::string& code = fields.text(commonField::type.position);
    const std::size_t digit = !code.empty() && (code[0] == '-' || code[0] == '+') ? 1 : 0;
    return digit < code.size() && code[digit] >= '0' && code[digit] <= '9';
}

bool soundWidth(float width)
{
    return std::isfinite(width) && width >= minimumWidth && width <= widestPanel;
}

} // namespace

int PanelList::createPanel(int chartId, int panelNumber, const std::string& attributes, int useStored,
                           int templateId, int offset, const std::string& owner)
{
    storage::StoredPanel row{panelNumber - offset, attributes, {}};
    const int id = useStored ? chartId : templateId;
    if (id > 0 && (useStored || logTemplateTraces) &&
        !storage::readTraces(useStored ? "VXLOGTRC" : "VXLOGTPL", useStored ? "CHART_ID" : "TEMP_ID", id,
                             row.number, row.traces))
        return 0;
    storage::LoadNotes notes;
    const int result = createStoredPanel(chartId, row, panelNumber, useStored, templateId, offset, owner, notes);
    notes.report();
    return result;
}

int PanelList::createStoredPanel(int chartId, const storage::StoredPanel& row, int panelNumber, int useStored,
                                 int templateId, int offset, const std::string& owner, storage::LoadNotes& notes)
{
    PanelFields fields(row.attributes);
    const int typeCode = fields.get(commonField::type);
    const bool typed = hasTypeCode(fields);
    const PanelKind* kind = typed ? findPanelKind(typeCode) : nullptr;

    // Kept as stored: a framed note in the chart, written back unchanged.
    auto keep = [&](const std::string& why) {
        const std::string kindName = typed ? storedKindName(typeCode) : "unreadable text";
        notes.kept.push_back(panelLabel(fields, panelNumber, kindName) + ": " + why);
        const float storedWidth = fields.get(commonField::width);
        auto panel = std::make_unique<KeptPanel>(kindName, row.attributes, row.traces, fields.get(commonField::title),
                                                 soundWidth(storedWidth) ? storedWidth : PanelKind().defaultWidth);
        panel->y = CH_TMARGIN;
        panel->panelNumber = panelNumber;
        panel->setDepthRange(CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_UNITS);
        panel->setHeaderHeight(CH_PANELHD);
        if (!insertPanel(panel.get()))
            return 0;
        panel.release();
        return 1;
    };

    if (!kind || !kind->read)
        return keep(typed ? "Cannot insert panel: Unknown panel type" : "the stored text cannot be read");

    const bool completed = PanelBase::completeCommonFields(fields, kind->defaultWidth);
    const float storedHeader = fields.get(commonField::header);
    const float width = fields.get(commonField::width);
    const std::string title = fields.get(commonField::title);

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
    context.title = title;
    context.traces = &row.traces;
    if (useStored) {
        context.top = fields.get(commonField::top);
        context.base = fields.get(commonField::base);
        context.scale = fields.get(commonField::scale);
        context.units = fields.get(commonField::units);
        context.wellId = 0;
        // A kind that draws a depth range takes the chart's scale for one it
        // cannot draw at; the furniture's scale is never used.
        if (kind->hasDepthRange && !drawableScale(context.scale)) {
            if (!drawableScale(CH_SCALE))
                return keep("neither its stored scale nor the chart's can be drawn at");
            context.scale = CH_SCALE;
            fields.noteMended();
        }
    } else {
        context.top = CH_TDEPTH;
        context.base = CH_BDEPTH;
        context.scale = CH_SCALE;
        context.units = CH_UNITS;
        context.wellId = CH_WELL;
    }

    std::unique_ptr<PanelBase> panel = kind->read(fields, context);
    if (!panel)
        return 0;
    // A kind without a depth range still writes its unit back as it was read.
    if (!kind->hasDepthRange)
        panel->units = context.units;

    panel->storedAttributes = row.attributes;
    panel->panelNumber = panelNumber;
    if (offset == 0 && storedHeader >= minimumPanelHeader && storedHeader <= maximumPanelHeader)
        CH_PANELHD = storedHeader;
    panel->setHeaderHeight(CH_PANELHD);

    // A text that lacks the kind's own fields can give a panel that the next
    // load would refuse (no width), and a damaged one a panel wider than any
    // page: either is kept as it was stored.
    if (!soundWidth(panel->getWidth()) || !std::isfinite(panel->height))
        return keep(panel->getWidth() > widestPanel ? "its stored widths are wider than any page"
                                                    : "its stored text lacks fields that the panel needs");

    if (!insertPanel(panel.get()))
        return 0;
    panel.release();
    if (completed || fields.mended())
        notes.mended.push_back(panelLabel(fields, panelNumber, kind->name));
    return 1;
}
