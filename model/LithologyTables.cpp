/*
 * Runs two small queries on the lithology tables: one counts the patterns with ids above 999, the
 * other lists the schemes.
 */
#include "model/LithologyTables.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

int storedPatternCount()
{
    SqlQuery q("SELECT COUNT(lith_id) FROM " + qualifyTableName("LITHDESC") + " WHERE lith_id > 999");
    if (q.failed()) {
        q.reportFailure();
        return 0;
    }
    // Starts at 0 so that a result without a row also counts as none.
    int count = 0;
    while (q.next())
        count = q.integer(1);
    return count;
}

std::vector<std::pair<int, std::string>> lithologySchemes()
{
    std::vector<std::pair<int, std::string>> schemes;
    SqlQuery q("SELECT lthsch_id, descr FROM " + qualifyTableName("VXLTHSCH") + " ORDER BY lthsch_id");
    while (q.next())
        schemes.emplace_back(q.integer(1), q.text(2));
    return schemes;
}
