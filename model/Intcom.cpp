#include "model/Intcom.h"

#include "db/Database.h"
#include "model/IGDTypes.h"
#include "model/Well.h"

Intcom::Intcom(float top, float base, const std::string& comments)
    : IGDBase(IGD_INTERVAL_COMMENT, top, base), comments(comments)
{
}

void loadIntervalComments(IntcomList& list, Well* well, int interpId)
{
    if (!well)
        return;
    std::string sql = "SELECT top_depth, base_depth, comments FROM " + qualifyTableName("INTCMMNTS") +
                      " WHERE well_id=" + longToText(well->well_id) + " AND interp_id=" + longToText(interpId);
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    list.clear();
    while (fetchRow(slot) == 0) {
        list.insertByKey(new Intcom(static_cast<float>(getColumnDouble(slot, 1)),
                                    static_cast<float>(getColumnDouble(slot, 2)), getColumnText(slot, 3)),
                         [](Intcom* c) { return c->getTop(); });
    }
    closeStatement(slot);
}
