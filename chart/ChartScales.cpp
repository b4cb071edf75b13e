#include "chart/ChartScales.h"

#include "db/Database.h"
#include "platform/zapp/zComboBox.h"

#include <string>

std::vector<int> chartScales;

void loadChartScales()
{
    chartScales.clear();
    std::string sql = "SELECT scale FROM " + qualifyTableName("VXSCALES") + " WHERE scale > 0 ORDER BY scale";
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return;
    }
    while (fetchRow(slot) == 0)
        chartScales.push_back(getColumnInt(slot, 1));
    closeStatement(slot);
}

void fillScaleCombo(zComboBoxBase& combo)
{
    for (int scale : chartScales)
        combo.add(std::to_string(scale));
}
