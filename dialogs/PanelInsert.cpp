/*
 * Writes dialog choices to the current user's preferences, with one commit for each batch.
 */
#include "dialogs/PanelInsert.h"

#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"

void storeNewPanelSettings(std::initializer_list<std::pair<const char*, float>> settings)
{
    for (const auto& [key, value] : settings)
        putUserPrefFloat(currentUser.user_id, key, value);
    commitWork();
}

void storeChosenFolder(const char* key, const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // A bare file name has no folder, so the preference keeps its value.
    if (slash == std::string::npos)
        return;
    putUserPref(currentUser.user_id, key, path.substr(0, slash));
    commitWork();
}
