/*
 * Reads interpretation versions from the INTERP table, one by id or all into an item list, and
 * keeps the display name of version 0. That name is read by the first call that finds it empty, or
 * put in place by the setter; later calls answer from it without a query.
 */
#include "model/Interpretation.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartCaches.h"
#include "model/IGDBase.h"
#include "model/ItemList.h"
#include "db/SqlText.h"

namespace {

constexpr std::size_t interpretationNameWidth = 101;
// Read when first asked for after an open: another client may rename it.
ChartKept<std::string> keptName;
std::string& currentName = *keptName;

} // namespace

Interp::Interp(int interpId) : created(RWDate::today())
{
    std::string sql = "SELECT descrip, creator, created FROM " + qualifyTableName("INTERP") +
                      " WHERE interp_id=" + longToText(interpId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    // Without a row, created keeps today's date from the initializer and interp_id stays 0, which
    // is also the id of the default version.
    if (query.next()) {
        interp_id = interpId;
        descrip = query.text(1);
        creator = query.text(2);
        created = parseDate(query.text(3));
    }
}

void loadInterpList(ItemList& list)
{
    std::string sql = "SELECT interp_id, descrip FROM " + qualifyTableName("INTERP") + " ORDER BY interp_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        int id = query.integer(1);
        std::string text = query.text(2);
        if (id == 0)
            text += " (Default)";
        list.add(id, text);
    }
}

std::string currentInterpretationName()
{
    // Empty means not read yet, so after a failed read or a missing row the next call queries
    // again.
    if (!currentName.empty())
        return currentName;
    std::string sql = "SELECT descrip FROM " + qualifyTableName("INTERP") + " WHERE interp_id=0";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return std::string();
    }
    if (query.next()) {
        std::string text = query.text(1);
        // The suffix is added before the limit and counts towards the width. "Base" becomes "Base
        // (Default)".
        currentName = limitText(text == "Default Version" ? text : text + " (Default)", interpretationNameWidth);
    }
    return currentName;
}

void setCurrentInterpretationName(const std::string& name)
{
    currentName = limitText(name, interpretationNameWidth);
}
