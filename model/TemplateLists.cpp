/*
 * Lists, checks and changes the stored chart templates through SQL built as text. Queries go
 * through forEachRow, which hands each row to a lambda that fills the caller's result. Changes go
 * as a list of statements to writeAllOrNothing. A new name passes through storedNameForm both in
 * otherTemplateNamed and in renameStoredTemplate, so the form that is checked is the form that
 * gets stored.
 */
#include "model/TemplateLists.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "db/Transaction.h"
#include "model/StoredNames.h"

namespace {

std::string upper(std::string text)
{
    strToUpper(text);
    return text;
}

std::string templateTable() { return qualifyTableName("VXTEMPLT"); }

} // namespace

bool listVisibleTemplates(const std::string& user, std::vector<ListedTemplate>& list)
{
    list.clear();
    std::string owner = user;
    strToUpper(owner);
    const std::string sql = "SELECT temp_id, owner, name FROM " + templateTable() +
                            " WHERE owner = " + quoteText(owner) + " OR global = 'Y' ORDER BY name";
    return forEachRow(sql, [&](const SqlQuery& row) {
        // The query does not read the public flag, so global keeps its default 'N' here, even for
        // a public template.
        ListedTemplate t;
        t.id = row.integer(1);
        t.owner = row.text(2);
        t.name = row.exactText(3);
        list.push_back(t);
    });
}

bool templateOwner(int templateId, std::string& owner, bool& found)
{
    const std::string sql = "SELECT owner FROM " + templateTable() + " WHERE temp_id = " +
                            longToText(templateId);
    // Cleared before the query, so that a template that does not exist gives success with found
    // false and owner untouched.
    found = false;
    return forEachRow(sql, [&](const SqlQuery& row) {
        owner = row.text(1);
        found = true;
        return false;
    });
}

bool listOwnedTemplates(const std::string& user, bool everyone, std::vector<ListedTemplate>& list)
{
    std::string sql = "SELECT temp_id, global, owner, name FROM " + templateTable();
    if (!everyone)
        sql += " WHERE UPPER(owner) = " + quoteText(upper(user));
    sql += " ORDER BY name";
    // Rows gather in a local list that replaces the caller's only after the whole query succeeded.
    std::vector<ListedTemplate> read;
    if (!forEachRow(sql, [&](const SqlQuery& row) {
            ListedTemplate t;
            t.id = row.integer(1);
            t.global = row.character(2);
            t.owner = row.text(3);
            t.name = row.exactText(4);
            read.push_back(t);
        }))
        return false;
    list = std::move(read);
    return true;
}

bool otherTemplateNamed(int templateId, const std::string& owner, const std::string& name, bool& taken)
{
    taken = false;
    // Both sides through the database, as its key on the name compares them.
    const std::string sql = "SELECT temp_id FROM " + templateTable() + " WHERE " + upperSql(" name ") + " = " +
                            upperSql(quoteText(storedNameForm(name))) + " AND UPPER( owner ) = " +
                            quoteText(upper(storedOwnerForm(owner)));
    // A template does not clash with itself: template 7 may take its own name in another letter
    // case, while the same name on template 8 sets taken.
    return forEachRow(sql, [&](const SqlQuery& row) { taken = taken || row.integer(1) != templateId; });
}

bool renameStoredTemplate(int templateId, const std::string& name)
{
    return writeAllOrNothing(
        {"UPDATE " + templateTable() + " SET name=" + quoteText(storedNameForm(name)) + " WHERE temp_id = " +
         longToText(templateId)});
}

bool setStoredTemplatePublic(int templateId, bool isPublic)
{
    return writeAllOrNothing({"UPDATE " + templateTable() + " SET global = " + (isPublic ? "'Y'" : "'N'") +
                              " WHERE temp_id = " + longToText(templateId)});
}

bool deleteStoredTemplate(int templateId, bool withLogTraces)
{
    std::vector<std::string> statements;
    // The template's own row goes last, after the rows that refer to it by temp_id. All the
    // deletes form one unit, so a failure leaves no template without its panels.
    for (const char* table : {"VXLOGTPL", "VXPANELS", "VXTEMPLT"}) {
        // Without the optional trace table there are no traces to delete.
        if (std::string(table) == "VXLOGTPL" && !withLogTraces)
            continue;
        statements.push_back("DELETE FROM " + qualifyTableName(table) + " WHERE temp_id = " + longToText(templateId));
    }
    return writeAllOrNothing(statements);
}
