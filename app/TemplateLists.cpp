#include "app/TemplateLists.h"

#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/ModelErrors.h"

bool listVisibleTemplates(const std::string& user, std::vector<ListedTemplate>& list)
{
    list.clear();
    std::string owner = user;
    strToUpper(owner);
    const std::string sql = "SELECT temp_id, owner, name FROM " + qualifyTableName("VXTEMPLT") +
                            " WHERE owner = " + quoteText(owner) + " OR global = 'Y' ORDER BY name";
    return readReportedRows(sql, [&](int slot) {
        ListedTemplate t;
        t.id = getColumnLong(slot, 1);
        t.owner = getColumnText(slot, 2);
        t.name = getColumnTextExact(slot, 3);
        list.push_back(t);
    });
}

bool templateOwner(int templateId, std::string& owner)
{
    const std::string sql = "SELECT owner FROM " + qualifyTableName("VXTEMPLT") + " WHERE temp_id = " +
                            longToText(templateId);
    bool found = false;
    return readReportedRows(sql, [&](int slot) {
               owner = getColumnText(slot, 1);
               found = true;
               return false;
           }) &&
           found;
}
