/*
 * Loads the lithology patterns once per run behind a progress window, then measures their labels
 * if a canvas exists and applies the chosen scheme. Later calls return at once.
 */
#include "app/LithologyLoading.h"

#include "app/DWaitForm.h"
#include "app/MainPane1.h"
#include "db/Database.h"
#include "model/StartupPreferences.h"
#include "lithology/LithPatList.h"

namespace {

// How many patterns there are to load (0 when the count cannot be read).
int patternCount()
{
    const std::string sql = "SELECT COUNT(lith_id) FROM " + qualifyTableName("LITHDESC") + " WHERE lith_id > 999";
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return 0;
    }
    int count = 0;
    while (fetchRow(slot) == 0)
        count = getColumnInt(slot, 1);
    closeStatement(slot);
    return count;
}

} // namespace

void loadLithologyPatterns()
{
    if (lithPatList.isLoaded())
        return;
    DWaitForm wait(nullptr);
    wait.progress("Loading lithology. Please wait...", 0);
    // A count of 0, from an empty table or a failed query, just leaves the progress at 0; the test
    // in the callback also prevents a division by zero. With 200 patterns, the 50th shows 25
    // percent.
    const int count = patternCount();
    lithPatList.loadAll([&wait, count](int added) {
        if (count > 0)
            wait.progress("Loading lithology. Please wait...", added * 100 / count);
    });
    if (chartCanvas)
        lithPatList.measureLabels(chartCanvas->display());
    lithPatList.setLoaded(1);
    lithPatList.loadScheme(CH_LITHSCH);
    wait.shutdown();
}
