#include "model/igdDict.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/IGDBase.h"
#include "model/LoadScope.h"
#include "db/SqlText.h"

igdDict::igdDict(int termId) : created_(RWDate::today())
{
    std::string sql = "SELECT sch_id, igd_type, hier, name, abr, u_age, l_age, red, green, blue, created, creator FROM " +
                      qualifyTableName("IGD_DICT") + " WHERE igd_id=" + longToText(termId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        termId_ = termId;
        schemeId_ = query.integer(1);
        igdType_ = query.integer(2);
        hierarchy_ = query.integer(3);
        if (hierarchy_ < 1)
            hierarchy_ = 1;
        name_ = limitText(query.text(4), nameWidth);
        abbreviation_ = limitText(query.text(5), abbreviationWidth);
        upperAge_ = static_cast<float>(query.number(6));
        lowerAge_ = static_cast<float>(query.number(7));
        zColor c(query.integer(8), query.integer(9), query.integer(10));
        colour_ = c == zColor(0, 0, 0) ? zColor(255, 255, 255) : c;
        created_ = parseDate(query.text(11));
        creator_ = limitText(query.text(12), creatorWidth);
    }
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
