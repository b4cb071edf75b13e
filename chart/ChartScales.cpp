/*
 * Reads the scales from the database into one shared list that later fills combo boxes, so a combo
 * filled before loading gets no rows.
 */
#include "chart/ChartScales.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "platform/zapp/zComboBox.h"

#include <string>

std::vector<int> chartScales;

void loadChartScales()
{
    chartScales.clear();
    std::string sql = "SELECT scale FROM " + qualifyTableName("VXSCALES") + " WHERE scale > 0 ORDER BY scale";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    // Rows gather here first because a fetch can fail after some have arrived.
    std::vector<int> scales;
    while (query.next())
        scales.push_back(query.integer(1));
    query.close();
    // A list read in part is not offered.
    if (query.fetchFailed()) {
        query.reportFailure();
        return;
    }
    chartScales = std::move(scales);
}

void fillScaleCombo(zComboBoxBase& combo)
{
    // Duplicates are not dropped here or in the query.
    for (int scale : chartScales)
        combo.add(std::to_string(scale));
}
