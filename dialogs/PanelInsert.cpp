#include "dialogs/PanelInsert.h"

#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"

void storeNewPanelSettings(std::initializer_list<std::pair<const char*, float>> settings)
{
    for (const auto& [key, value] : settings)
        if (!putUserPrefFloat(currentUser.user_id, key, value)) {
            rollbackTransaction();
            reportDbError(getDbErrorText());
            return;
        }
    if (!commitTransaction()) {
        rollbackTransaction();
        reportDbError(getDbErrorText());
    }
}
