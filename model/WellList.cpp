#include "model/WellList.h"

#include "db/Database.h"
#include "db/DepthText.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>
#include <utility>

WellList wellList;

namespace {

// Function-local, so that the chart layer may register during static initialisation.
CorrelationRequests& correlationRequests()
{
    static CorrelationRequests source;
    return source;
}

WellSearchRunner& wellSearchRunner()
{
    static WellSearchRunner runner;
    return runner;
}

Well* cachedWell(WellList& list, int wellId)
{
    list.rewind();
    while (Well* well = list.next())
        if (well->well_id == wellId)
            return well;
    return nullptr;
}

// The cached well of the id, made when absent; the first time the cache hands
// it out (a well made for a panel's length has its header only) it gets its
// samples and core shifts: then `loaded` is set.
Well* cacheWell(WellList& list, int wellId, bool* loaded)
{
    Well* well = findWell(list, wellId, 1);
    *loaded = !well->cacheLoaded;
    if (*loaded) {
        well->cacheLoaded = 1;
        well->loadSamples(0);
        if (CH_CORECR || CH_OTHERCR)
            well->applyCoreShifts(CH_CORECR, CH_OTHERCR);
    }
    return well;
}

} // namespace

std::vector<Well*> WellList::wells()
{
    std::vector<Well*> out;
    rewind();
    while (Well* well = next())
        out.push_back(well);
    return out;
}

void WellList::deleteWells()
{
    while (Well* well = pop())
        delete well;
}

void insertWellByName(WellList& list, Well* well)
{
    list.rewind();
    while (Well* held = list.next()) {
        if (held->well_name.compare(well->well_name) > 0) {
            list.insert(held, well);
            return;
        }
    }
    list.push(well);
}

Well* findWell(WellList& list, int wellId, int create)
{
    if (Well* well = cachedWell(list, wellId))
        return well;
    if (!create)
        return nullptr;
    auto* well = new Well(wellId);
    insertWellByName(list, well);
    return well;
}

Well* findOrLoadWell(int wellId)
{
    bool loaded = false;
    Well* well = cacheWell(wellList, wellId, &loaded);
    // A well that joins the chart after its lines were read learns where they cross it.
    if (loaded && correlationRequests())
        for (ClinePoint request : correlationRequests()()) {
            request.bnd = 3;
            well->locateCorrelationItem(request);
        }
    return well;
}

void ensureWellLoaded(int wellId)
{
    bool loaded = false;
    cacheWell(wellList, wellId, &loaded);
}

void setCorrelationRequests(CorrelationRequests source) { correlationRequests() = std::move(source); }

WellSearchRunner setWellSearchRunner(WellSearchRunner runner)
{
    WellSearchRunner old = std::move(wellSearchRunner());
    wellSearchRunner() = std::move(runner);
    return old;
}

int selectWellDialog(zWindow* parent)
{
    int chosen = 0;
    if (!wellSearchRunner() || !wellSearchRunner()(parent, &chosen))
        return -1;
    return chosen;
}

bool askWellDepthRange(zWindow* parent, int wellId, std::string* top, std::string* base, WellList& cache)
{
    if (wellId <= 0)
        return false;
    const long failuresBefore = failureCount();
    bool loaded = false;
    // The chart's wells learn where its lines cross them; a caller's own do not.
    Well* well = &cache == &wellList ? findOrLoadWell(wellId) : cacheWell(cache, wellId, &loaded);
    well->loadSamples(0);
    // A range from rows read in part would be offered as if it were the well's.
    if (failureCount() != failuresBefore)
        return false;
    const char unit = CH_UNITS;
    double shallowest = 99999, deepest = -99999;
    const std::vector<Sample*> samples = well->samples.samples();
    for (const Sample* s : samples) {
        double d = s->getDepth(unit);
        shallowest = std::min(shallowest, d);
        deepest = std::max(deepest, d);
    }
    if (samples.empty()) {
        // The header's depths are metres, as all well data, whatever the
        // well's unit letter: offered in the chart's unit.
        const double factor = unit == 'F' ? feetPerMetre : 1.0;
        shallowest = (well->type == 'O' ? well->kicko : 0.0) * factor;
        deepest = well->td * factor;
        if (well->type == 'O') {
            shallowest = -shallowest;
            deepest = -deepest;
        }
    } else if (well->type != 'O') {
        if (shallowest - 20 > 0)
            shallowest -= 20;
        if (shallowest - 79 < 0)
            shallowest = 0;
        deepest += 20;
    } else {
        // An elevation well's samples are stored as elevations, and a panel
        // dialog shows elevations for it, highest first: negated, the range
        // would put the panel where none of the samples lie.
        std::swap(shallowest, deepest);
    }
    std::string topText = formatFloat(shallowest, 2);
    std::string baseText = formatFloat(deepest, 2);
    std::string question = "Set panel depth range to " + topText + " - " + baseText;
    if (unit)
        question += unit;
    if (!zMessage(parent, question, "VXChart", MB_YESNO | MB_ICONQUESTION).isYes())
        return false;
    *top = topText;
    *base = baseText;
    return true;
}
