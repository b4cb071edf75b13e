#pragma once
// The well cache: one Well per well id for all panels of the open chart, in
// well-name order, created and loaded on first use. The cache owns the wells;
// the list itself frees only its nodes, and deleteWells() (clearing the chart,
// closing the main window) deletes them.
//
// Building a well may commit (the WELLS_MASTER synchronisation), so no
// statement may be open while the cache loads one: read the rows that name the
// wells first, close the statement, then ask the cache.
#include "model/ClinePoint.h"
#include "model/OwningList.h"

#include <functional>
#include <string>
#include <vector>

class Well;
class zWindow;

class WellList : public TypedList<Well> {
public:
    WellList() = default;
    ~WellList() = default;   // the nodes only
    WellList(const WellList&) = delete;
    WellList& operator=(const WellList&) = delete;

    std::vector<Well*> wells();
    // Takes every well out of the list and deletes it.
    void deleteWells();
};

extern WellList wellList;

// The cached well of the id; a well not yet cached is created, inserted by
// name, given its samples and (with either option CH_CORECR, CH_OTHERCR set)
// its core shifts, and every correlation line of the chart is located in it.
// So is a well that findWell made (for a panel's length) the first time it is
// asked for here.
Well* findOrLoadWell(int wellId);
// The same without locating the correlation lines.
void ensureWellLoaded(int wellId);
// The well of the id in the list; with create set, a well not in the list is
// made (identity and header only) and inserted by name; else null.
Well* findWell(WellList& list, int wellId, int create);
// Before the first well whose name sorts after the new one's (byte-wise), or at the end.
void insertWellByName(WellList& list, Well* well);

// The chart's correlation lines as requests to locate in a well (item, interpretation
// and kind set); the chart layer, which holds the lines, provides them.
using CorrelationRequests = std::function<std::vector<ClinePoint>()>;
void setCorrelationRequests(CorrelationRequests source);

// The well search dialog (template 606) is the application's: it registers a
// runner that shows it modally with the parent and answers whether it was
// closed with OK, with the well id it holds (0 when no row was selected).
using WellSearchRunner = std::function<bool(zWindow* parent, int* chosenWellId)>;
WellSearchRunner setWellSearchRunner(WellSearchRunner runner);
// The chosen well id on OK, -1 when cancelled (or when there is no dialog).
int selectWellDialog(zWindow* parent);

// The depth range (in the chart's unit, as edit-line texts with 2 decimals)
// that covers the well's samples, with a margin for an ordinary well (an
// elevation well's as elevations, highest first), after
// the user agreed to "Set panel depth range to ..."; false when the user said
// No, the well gives nothing or its read failed (then nothing is asked). The
// well is read into `cache` (the chart's unless a caller keeps its own). The
// dialogs' edit lines are filled by offerWellDepthRange (app/wells/WellDepthOffer.h).
bool askWellDepthRange(zWindow* parent, int wellId, std::string* top, std::string* base,
                       WellList& cache = wellList);
