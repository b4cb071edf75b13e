/*
 * Reads the template table for the template dialogs, passing rows one by one to a callback.
 */
#include "app/TemplateLists.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"

bool listVisibleTemplates(const std::string& user, std::vector<ListedTemplate>& list)
{
    list.clear();
    std::string owner = user;
    // The name is compared in capitals, so the stored owners must be in capitals to match.
    strToUpper(owner);
    const std::string sql = "SELECT temp_id, owner, name FROM " + qualifyTableName("VXTEMPLT") +
                            " WHERE owner = " + quoteText(owner) + " OR global = 'Y' ORDER BY name";
    return forEachRow(sql, [&](const SqlQuery& row) {
        ListedTemplate t;
        t.id = row.integer(1);
        t.owner = row.text(2);
        t.name = getColumnTextExact(row.slot(), 3);
        list.push_back(t);
    });
}

bool templateOwner(int templateId, std::string& owner)
{
    const std::string sql = "SELECT owner FROM " + qualifyTableName("VXTEMPLT") + " WHERE temp_id = " +
                            longToText(templateId);
    // A query that succeeds without rows leaves this false, which separates a missing template
    // from one that was read. It is tested after forEachRow has run, as && evaluates from left to
    // right.
    bool found = false;
    return forEachRow(sql, [&](const SqlQuery& row) {
               owner = row.text(1);
               found = true;
               return false;
           }) &&
           found;
}
