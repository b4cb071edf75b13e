#include "model/igdDict.h"

#include "db/Database.h"
#include "model/IGDBase.h"
#include "model/LoadScope.h"
#include "db/SqlText.h"

igdDict::igdDict(int termId) : created_(RWDate::today())
{
    std::string sql = "SELECT sch_id, igd_type, hier, name, abr, u_age, l_age, red, green, blue, created, creator FROM " +
                      qualifyTableName("IGD_DICT") + " WHERE igd_id=" + longToText(termId);
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    if (fetchRow(slot) == 0) {
        termId_ = termId;
        schemeId_ = getColumnLong(slot, 1);
        igdType_ = getColumnInt(slot, 2);
        hierarchy_ = getColumnInt(slot, 3);
        if (hierarchy_ < 1)
            hierarchy_ = 1;
        name_ = limitText(getColumnText(slot, 4), nameWidth);
        abbreviation_ = limitText(getColumnText(slot, 5), abbreviationWidth);
        upperAge_ = static_cast<float>(getColumnDouble(slot, 6));
        lowerAge_ = static_cast<float>(getColumnDouble(slot, 7));
        zColor c(getColumnInt(slot, 8), getColumnInt(slot, 9), getColumnInt(slot, 10));
        colour_ = c == zColor(0, 0, 0) ? zColor(255, 255, 255) : c;
        created_ = parseDate(getColumnText(slot, 11));
        creator_ = limitText(getColumnText(slot, 12), creatorWidth);
    }
    closeStatement(slot);
}

int getIgdTermNameAndHier(int termId, std::string* name, int* level)
{
    IgdTerm term;
    if (!lookUpIgdTerm(termId, term, true))
        return 0;
    if (name)
        *name = term.name;
    if (level)
        *level = term.hier;
    return termId;
}

float getIgdTermAge(int termId, char endLetter, int* schemeId)
{
    IgdTerm term;
    if (!lookUpIgdTerm(termId, term, true))
        return 0.0f;
    if (schemeId)
        *schemeId = term.sch_id;
    return static_cast<float>(endLetter == 'B' ? term.l_age : term.u_age);
}
