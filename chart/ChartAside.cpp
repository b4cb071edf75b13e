#include "chart/ChartAside.h"

#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "lithology/LithPatList.h"
#include "model/ChartSettings.h"
#include "model/Txgroup.h"
#include "model/TxgroupList.h"
#include "model/Well.h"
#include "model/WellList.h"

#include <algorithm>
#include <string>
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

} // namespace

struct ChartAside::Kept {
    std::vector<std::unique_ptr<PanelBase>> panels;
    std::vector<Cline*> lines;
    std::vector<Well*> wells;
    std::vector<Txgroup*> groups;

    // The document's identity and state.
    std::string templateName, chartName, project, owner;
    int publicFlag = 0, templateId = -1, chartId = -1, modified = 0;
    int storedCreator = 0;
    long storedCreated = 0;
    float footnoteHeight = 0.0f;

    // The chart's settings that opening a chart or a template sets.
    double top = CH_TDEPTH, base = CH_BDEPTH;
    char units = CH_UNITS;
    double scale = CH_SCALE;
    int well = CH_WELL, scaleType = CH_SCALET;
    float headerHeight = CH_HHEIGHT;
    int monochrome = CH_MONOLTH, synonyms = SYN_SCH, secondSynonyms = ASYN_SCH, interpretation = INTERP_ID;
    int depthMode = chartDepthMode;

    void restoreSettings() const
    {
        CH_TDEPTH = top;
        CH_BDEPTH = base;
        CH_UNITS = units;
        CH_SCALE = scale;
        CH_WELL = well;
        CH_SCALET = scaleType;
        CH_HHEIGHT = headerHeight;
        CH_MONOLTH = monochrome;
        SYN_SCH = synonyms;
        ASYN_SCH = secondSynonyms;
        INTERP_ID = interpretation;
        chartDepthMode = depthMode;
    }
};

ChartAside::ChartAside(PanelList& document, bool caches) : document_(document), kept_(std::make_unique<Kept>())
{
    Kept& k = *kept_;
    std::vector<std::unique_ptr<PanelBase>> panels;
    while (std::unique_ptr<PanelBase> panel = document.pop())
        panels.push_back(std::move(panel));
    std::reverse(panels.begin(), panels.end());
    k.panels = std::move(panels);
    exchangeLines(k.lines);
    caches_ = caches;
    if (caches) {
        k.wells = takeAll<WellList, Well>(wellList);
        k.groups = takeAll<TxgroupList, Txgroup>(groupList);
    }
    k.templateName = document.templateName_;
    k.chartName = document.chartName_;
    k.project = document.project_;
    k.owner = document.owner_;
    k.publicFlag = document.public_;
    k.templateId = document.templateId_;
    k.chartId = document.chartId_;
    k.modified = document.modified_;
    k.storedCreator = document.storedCreator_;
    k.storedCreated = document.storedCreated_;
    k.footnoteHeight = document.footnoteHeight_;
}

ChartAside::~ChartAside()
{
    if (!kept_)
        return;
    // The chart that was replaced goes, with what was read for it.
    kept_->panels.clear();
    for (Cline* line : kept_->lines)
        delete line;
    for (Well* well : kept_->wells)
        delete well;
    for (Txgroup* group : kept_->groups)
        delete group;
    lithPatList.clearUsed();
}

void ChartAside::putBack()
{
    if (!kept_)
        return;
    Kept& k = *kept_;
    document_.clear();
    clearLines();
    if (caches_) {
        wellList.deleteWells();
        deleteGroups();
    }
    for (std::unique_ptr<PanelBase>& panel : k.panels)
        document_.push(std::move(panel));
    exchangeLines(k.lines);
    for (Well* well : k.wells)
        wellList.push(well);
    for (Txgroup* group : k.groups)
        groupList.push(group);
    document_.templateName_ = k.templateName;
    document_.chartName_ = k.chartName;
    document_.project_ = k.project;
    document_.owner_ = k.owner;
    document_.public_ = k.publicFlag;
    document_.templateId_ = k.templateId;
    document_.chartId_ = k.chartId;
    document_.modified_ = k.modified;
    document_.storedCreator_ = k.storedCreator;
    document_.storedCreated_ = k.storedCreated;
    document_.footnoteHeight_ = k.footnoteHeight;
    document_.layoutHeld_ = false;
    document_.keysRegistered_ = false;
    k.restoreSettings();
    kept_.reset();
}
