/*
 * Keeps one record per panel type code in a fixed table and answers lookups by code, by name and
 * by menu command. Kinds are registered first and their dialogs are then added to the existing
 * records. The lookups hand out pointers into the table, which end when a kind is replaced or the
 * table is cleared. The read context's methods at the end serve a kind's reader while it builds a
 * panel from stored fields.
 */
#include "chart/PanelKind.h"

#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace {

constexpr int codeLimit = 64;

std::array<std::unique_ptr<PanelKind>, codeLimit>& registry()
{
    // Built on the first call, so registration does not depend on the order in which globals are
    // initialised.
    static std::array<std::unique_ptr<PanelKind>, codeLimit> kinds;
    return kinds;
}

bool validCode(int code)
{
    return code >= 0 && code < codeLimit;
}

} // namespace

void registerPanelKind(PanelKind kind)
{
    if (!validCode(kind.typeCode))
        return;
    const int code = kind.typeCode;
    // Replacing a kind drops the dialog functions set on the old record, so dialogs have to be
    // registered after it.
    registry()[static_cast<std::size_t>(code)] = std::make_unique<PanelKind>(std::move(kind));
}

void registerPanelDialog(int typeCode, PanelKind::EditDialog edit, PanelKind::InsertDialog insert,
                         zTemplateSpec dialogTemplate)
{
    // A dialog for a code out of range or not yet registered is ignored without a message.
    if (!validCode(typeCode) || !registry()[static_cast<std::size_t>(typeCode)])
        return;
    PanelKind& kind = *registry()[static_cast<std::size_t>(typeCode)];
    kind.edit = std::move(edit);
    kind.insert = std::move(insert);
    kind.dialogTemplate = std::move(dialogTemplate);
}

const PanelKind* findPanelKind(int typeCode)
{
    return validCode(typeCode) ? registry()[static_cast<std::size_t>(typeCode)].get() : nullptr;
}

std::string storedKindName(int typeCode)
{
    // A registered kind's own name wins over the table below, and a code found in neither, say 70,
    // gives "type 70".
    if (const PanelKind* kind = findPanelKind(typeCode))
        return kind->name;
    static const std::pair<int, const char*> unbuilt[] = {
        {PANEL_SEQUENCE, "Sequence"},
        {PANEL_PALAEOENVIRONMENT, "Palaeoenvironment"},
        {PANEL_TAXON, "Taxon distribution"},
        {PANEL_COMMENTS, "Biostratigraphic comments"},
        {PANEL_WIRELINE_LOG, "Wireline logs"},
        {PANEL_SAMPLES, "Samples"},
        {PANEL_EVENTS, "Events"},
        {PANEL_STRIPLOG, "Striplog"},
    };
    for (const auto& [code, name] : unbuilt)
        if (code == typeCode)
            return std::string(name) + " (type " + std::to_string(typeCode) + ")";
    return "type " + std::to_string(typeCode);
}

std::vector<const PanelKind*> panelKinds()
{
    std::vector<const PanelKind*> out;
    for (const auto& kind : registry())
        if (kind)
            out.push_back(kind.get());
    return out;
}

const PanelKind* panelKindForCommand(int commandId)
{
    // Goes through the codes upward, so if two kinds list the same command the lower code gets it.
    for (const auto& kind : registry())
        if (kind && std::find(kind->insertCommands.begin(), kind->insertCommands.end(), commandId) !=
                        kind->insertCommands.end())
            return kind.get();
    return nullptr;
}

void clearPanelKinds()
{
    for (auto& kind : registry())
        kind.reset();
}

int PanelReadContext::wellFrom(const PanelFields& fields, const IntField& well)
{
    // For a template the stored well field is not read and the chart's well stays in hand.
    if (useStored) {
        wellId = fields.get(well);
        ensureWellLoaded(wellId);
    }
    return wellId;
}

void PanelReadContext::depthMode(const PanelFields& fields, const IntField& mode, PanelBase& panel, bool optional)
{
    // An absent optional mode leaves both the chart's and the panel's as they are; a present one
    // also overwrites the chart-wide value.
    if (optional && !fields.present(mode))
        return;
    CH_SCALET = fields.get(mode);
    panel.depthMode = CH_SCALET;
}
