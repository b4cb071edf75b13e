#include "chart/ChartAside.h"

#include "chart/BackgroundBands.h"
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "lithology/LithPatList.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"

#include <algorithm>
#include <vector>

namespace {

// Every item of a list, in its order; the list is left empty.
template <typename List, typename Item>
std::vector<Item*> takeAll(List& list)
{
    std::vector<Item*> items;
    while (Item* item = static_cast<Item*>(list.pop()))
        items.push_back(item);
    std::reverse(items.begin(), items.end());
    return items;
}

void deleteGroups()
{
    while (auto* group = static_cast<Txgroup*>(groupList.pop()))
        delete group;
}

template <typename Item>
bool among(const std::vector<Item*>& items, const Item* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace

struct ChartAside::Kept {
    ChartSettings settings = chartSettings;
    BackgroundBandSettings bands = backgroundBandSettings;
    PanelList::State state;

    // Taken out (all but PanelsInPlace) and owned here until put back.
    std::vector<std::unique_ptr<PanelBase>> panels;
    std::vector<Cline*> lines;
    std::vector<Well*> wells;
    std::vector<Txgroup*> groups;

    // Left in place (PanelsInPlace): what was there, so that what came after goes.
    std::vector<PanelBase*> panelsInPlace;
    std::vector<Well*> wellsInPlace;
};

ChartAside::ChartAside(PanelList& document, Keep keep)
    : document_(document), keep_(keep), kept_(std::make_unique<Kept>())
{
    Kept& k = *kept_;
    k.state = document.state_;
    if (keep == Keep::PanelsInPlace) {
        k.panelsInPlace = document.panels();
        k.wellsInPlace = wellList.wells();
        return;
    }
    while (std::unique_ptr<PanelBase> panel = document.pop())
        k.panels.push_back(std::move(panel));
    std::reverse(k.panels.begin(), k.panels.end());
    if (keep != Keep::LinesInPlace)
        exchangeLines(k.lines);
    // Only blank panels set these: a chart without them starts from nothing.
    resetBackgroundBandSettings();
    if (keep != Keep::CachesInPlace) {
        k.wells = takeAll<WellList, Well>(wellList);
        k.groups = takeAll<TxgroupList, Txgroup>(groupList);
        chartCaches::setAside();
    }
}

ChartAside::~ChartAside()
{
    if (!kept_ || keep_ == Keep::PanelsInPlace)
        return;
    // The chart that was replaced goes, with what was read for it.
    kept_->panels.clear();
    for (Cline* line : kept_->lines)
        delete line;
    for (Well* well : kept_->wells)
        delete well;
    for (Txgroup* group : kept_->groups)
        delete group;
    if (keep_ != Keep::CachesInPlace)
        chartCaches::drop();
    lithPatList.clearUsed();
}

void ChartAside::putBack()
{
    if (!kept_)
        return;
    Kept& k = *kept_;
    if (keep_ == Keep::PanelsInPlace) {
        // What the insert added goes, and the wells read for it alone.
        document_.rewind();
        while (PanelBase* panel = document_.next())
            if (!among(k.panelsInPlace, panel))
                document_.removeCurrent();
        wellList.rewind();
        while (Well* well = wellList.next())
            if (!among(k.wellsInPlace, well)) {
                wellList.removeCurrent();
                delete well;
            }
        document_.renumber();
    } else {
        document_.clear();
        if (keep_ != Keep::LinesInPlace)
            clearLines();
        if (keep_ != Keep::CachesInPlace) {
            wellList.deleteWells();
            deleteGroups();
            chartCaches::putBack();
        }
        for (std::unique_ptr<PanelBase>& panel : k.panels)
            document_.push(std::move(panel));
        if (keep_ != Keep::LinesInPlace)
            exchangeLines(k.lines);
        for (Well* well : k.wells)
            wellList.push(well);
        for (Txgroup* group : k.groups)
            groupList.push(group);
    }
    chartSettings = k.settings;
    backgroundBandSettings = k.bands;
    document_.state_ = k.state;
    document_.layoutHeld_ = false;
    if (keep_ == Keep::PanelsInPlace) {
        // Laid out with the settings put back; the layout marks the chart modified.
        document_.chartChanged(ChartChange::Layout);
        document_.state_.modified = k.state.modified;
    } else {
        document_.chartChanged(ChartChange::Drawing);
    }
    kept_.reset();
}
