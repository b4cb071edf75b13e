/*
 * Fills dictionary terms from database rows and answers short questions about a term by its id.
 * Both constructors end in read, one on a query of its own, the other on a row its caller is
 * stepping through. The free functions build no igdDict; they ask lookUpIgdTerm and leave the
 * caller's outputs untouched when it finds nothing.
 */
#include "model/igdDict.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/IGDBase.h"
#include "model/LoadScope.h"
#include "db/SqlText.h"

igdDict::igdDict(int termId) : created_(RWDate::today())
{
    std::string sql = "SELECT " + std::string(columns) + " FROM " + qualifyTableName("IGD_DICT") +
                      " WHERE igd_id=" + longToText(termId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next())
        read(termId, query, 1);
}

igdDict::igdDict(int termId, const SqlQuery& row, int first) : created_(RWDate::today()) { read(termId, row, first); }

// The offsets follow the order of `columns`: with first = 2, sch_id is column 2 and creator column
// 13.
void igdDict::read(int termId, const SqlQuery& query, int first)
{
    termId_ = termId;
    schemeId_ = query.integer(first);
    igdType_ = query.integer(first + 1);
    hierarchy_ = query.integer(first + 2);
    // igd_sch indexes its level lists with hierarchy - 1, so a level below 1 must not get through.
    if (hierarchy_ < 1)
        hierarchy_ = 1;
    name_ = limitText(query.text(first + 3), nameWidth);
    abbreviation_ = limitText(query.text(first + 4), abbreviationWidth);
    upperAge_ = static_cast<float>(query.number(first + 5));
    lowerAge_ = static_cast<float>(query.number(first + 6));
    zColor c(query.integer(first + 7), query.integer(first + 8), query.integer(first + 9));
    colour_ = c == zColor(0, 0, 0) ? zColor(255, 255, 255) : c;
    created_ = parseDate(query.text(first + 10));
    creator_ = limitText(query.text(first + 11), creatorWidth);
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
    // Only a capital 'B' picks the lower age.
    return static_cast<float>(endLetter == 'B' ? term.l_age : term.u_age);
}
