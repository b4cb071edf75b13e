#include "db/Transaction.h"

#include "db/Database.h"

bool commitOrRollBack()
{
    // Nothing written and the session gone: nothing is lost, so nothing is said.
    if (!writesPending() && connectionLost())
        return true;
    if (commitTransaction())
        return true;
    const std::string why = getDbErrorText();
    rollbackTransaction();
    reportDbError(why);
    return false;
}

bool writeAllOrNothing(const std::vector<std::string>& statements)
{
    for (const std::string& sql : statements) {
        const int slot = executeSql(sql);
        if (slot == 0) {
            const std::string why = getDbErrorText();
            rollbackTransaction();
            reportDbError(sql);
            reportDbError(why);
            return false;
        }
        closeStatement(slot);
    }
    return commitOrRollBack();
}
