#include "db/Transaction.h"

#include "db/Database.h"
#include "db/Preferences.h"

bool commitOrRollBack()
{
    // Nothing written and the session gone (before the commit or with it):
    // nothing is lost, so nothing is said.
    const bool wrote = writesPending();
    if (!wrote && connectionLost())
        return true;
    const long transaction = transactionCount();
    const long writes = writesInTransaction();
    if (commitTransaction())
        return true;
    const std::string why = getDbErrorText();
    const bool answerLost = commitAnswerLost();
    rollbackTransaction();
    if (!wrote && answerLost)
        return true;
    // Preferences the user set are named, and whether they are stored.
    if (const std::optional<bool> stored = sayPreferencesOfFailedCommit(transaction, writes, answerLost, why))
        return *stored;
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
