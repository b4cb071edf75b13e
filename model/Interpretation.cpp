#include "model/Interpretation.h"

#include "db/Database.h"
#include "model/IGDBase.h"
#include "model/ItemList.h"
#include "db/SqlText.h"

namespace {

constexpr std::size_t interpretationNameWidth = 101;
std::string currentName;

} // namespace

Interp::Interp(int interpId) : created(RWDate::today())
{
    std::string sql = "SELECT descrip, creator, created FROM " + qualifyTableName("INTERP") +
                      " WHERE interp_id=" + longToText(interpId);
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    if (fetchRow(slot) == 0) {
        interp_id = interpId;
        descrip = getColumnText(slot, 1);
        creator = getColumnText(slot, 2);
        created = parseDate(getColumnText(slot, 3));
    }
    closeStatement(slot);
}

void loadInterpList(ItemList& list)
{
    std::string sql = "SELECT interp_id, descrip FROM " + qualifyTableName("INTERP") + " ORDER BY interp_id";
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    while (fetchRow(slot) == 0) {
        int id = getColumnLong(slot, 1);
        std::string text = getColumnText(slot, 2);
        if (id == 0)
            text += " (Default)";
        list.add(id, text);
    }
    closeStatement(slot);
}

std::string currentInterpretationName()
{
    if (!currentName.empty())
        return currentName;
    std::string sql = "SELECT descrip FROM " + qualifyTableName("INTERP") + " WHERE interp_id=0";
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return std::string();
    }
    if (fetchRow(slot) == 0) {
        std::string text = getColumnText(slot, 1);
        currentName = limitText(text == "Default Version" ? text : text + " (Default)", interpretationNameWidth);
    }
    closeStatement(slot);
    return currentName;
}

void setCurrentInterpretationName(const std::string& name)
{
    currentName = limitText(name, interpretationNameWidth);
}
