// Storing the open chart's panels as a template (VXTEMPLT, VXPANELS and, when
// the table exists, VXLOGTPL) and putting a template's panels into the chart.
// As with charts, a save prepares everything before its first write and rolls
// back on any failure, and a load reads its rows before it changes anything.
#include "chart/ChartAside.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "chart/StoredPanels.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "model/ChartCaches.h"
#include "model/LoadScope.h"
#include "model/StartupPreferences.h"
#include "model/StoredNames.h"

namespace {

constexpr int largestTemplateId = 9999;

std::string table(const char* name)
{
    return qualifyTableName(name);
}

std::string upper(std::string text)
{
    strToUpper(text);
    return text;
}

std::string deleteRows(const char* name, const char* key, int templateId)
{
    return "DELETE FROM " + table(name) + " WHERE " + key + " = " + longToText(templateId);
}

} // namespace

int PanelList::saveTemplate(int templateId, const std::string& owner, int publicFlag, const std::string& name)
{
    // The name as the row will hold it: a name cut to its column is the
    // name of a stored template when its cut form is.
    const std::string storedName = storedNameForm(name);
    const std::string upperName = upper(storedName);
    const std::string upperOwner = upper(storedOwnerForm(owner));
    const bool isNew = templateId < 0;
    // A statement refused by the database refuses the save.
    FailureSaysAlso notStored("The template is not stored.");

    // Only its owner overwrites a template.
    if (!isNew) {
        switch (storage::storedOwner("VXTEMPLT", "temp_id", templateId, owner)) {
        case storage::Owner::ReadFailed:
            return 0;
        case storage::Owner::Other: {
            FailureSaysAlso ownWords("");
            reportDbError("Cannot save this template because you are not the owner.");
            return 0;
        }
        case storage::Owner::Same:
            break;
        }
    }

    auto otherWithName = [&]() {
        int other = 0;
        if (!forEachRow("SELECT temp_id FROM " + table("VXTEMPLT") + " WHERE " + upperSql(" name ") + " = " +
                            upperSql(" " + quoteText(upperName) + " ") + " AND UPPER( owner ) = UPPER( " + quoteText(upperOwner) +
                            " )",
                        [&](const SqlQuery& query) {
                            const int id = query.integer(1);
                            if (other == 0 && id != templateId)
                                other = id;
                        }))
            return -1;
        return other;
    };
    const int duplicate = otherWithName();
    if (duplicate < 0)
        return 0;
    if (duplicate > 0)
        return -1;

    const std::vector<PanelBase*> list = panels();
    std::vector<std::string> texts;
    {
        FailureSaysAlso ownWords("");
        if (!storage::panelTexts(list, "template", texts))
            return 0;
    }

    int id = templateId;
    auto templateInsert = [&](int newId) {
        return "INSERT INTO " + table("VXTEMPLT") + " (temp_id, owner, global, name ) VALUES(" + longToText(newId) +
               ", " + quoteText(upperOwner) + ", " + (publicFlag ? "'Y'" : "'N'") + ", " +
               quoteText(storedName) + ")";
    };
    const int answer = storage::retriedOnConflict([&]() -> int {
        if (isNew) {
            // Claimed by the template row first, as a new chart's id is.
            switch (storage::claimNewId("VXTEMPLT", "temp_id", largestTemplateId, templateInsert, otherWithName, id)) {
            case storage::Claim::Claimed:
                break;
            case storage::Claim::NameTaken:
                return -1;
            case storage::Claim::TooLarge: {
                FailureSaysAlso ownWords("");
                reportDbError("Template ID too large in database. Please check CONTROL table or VXTEMPLT");
                return 0;
            }
            case storage::Claim::ReadFailed:
            case storage::Claim::WriteFailed:
                return 0;
            }
            if (!storage::write(deleteRows("VXPANELS", "temp_id", id)) ||
                (logTemplateTraces && !storage::write(deleteRows("VXLOGTPL", "temp_id", id))))
                return 0;
        } else {
            if (!storage::endReading() || !storage::write(deleteRows("VXPANELS", "temp_id", id)) ||
                (logTemplateTraces && !storage::write(deleteRows("VXLOGTPL", "temp_id", id))) ||
                !storage::write(deleteRows("VXTEMPLT", "temp_id", id)))
                return 0;
            int other = 0;
            switch (storage::insertOwnRow(templateInsert(id), otherWithName, other)) {
            case storage::Claim::Claimed:
                break;
            case storage::Claim::NameTaken:
                return -1;
            default:
                return 0;
            }
        }

        for (std::size_t n = 0; n < list.size(); ++n) {
            const int number = static_cast<int>(n);
            if (!list[n]->saveTraceAttributes(id, number, 1) ||
                !storage::write("INSERT INTO " + table("VXPANELS") + " (temp_id, panel_no, attributes) VALUES(" +
                                longToText(id) + ", " + intToText(number) + "," + quoteText(texts[n]) + ")"))
                return 0;
        }
        return storage::commitSave("template") ? 1 : 0;
    });
    if (answer != 1)
        return answer;
    setTemplateName(name);
    state_.templateId = id;
    return 1;
}

int PanelList::loadTemplate(int templateId, int insertAt, LoadProgress* progress)
{
    // As a chart's open: a read that fails refuses the template whole.
    LoadScope load(LoadScope::WholeOrNothing);
    std::string name;
    bool found = false;
    if (!forEachRow("SELECT owner, name FROM " + table("VXTEMPLT") + " WHERE temp_id = " + longToText(templateId),
                    [&](const SqlQuery& query) {
                        found = true;
                        name = query.text(2);
                    }))
        return 0;
    if (!found) {
        reportDbError("Cannot locate this template.");
        return 0;
    }
    int count = 0;
    std::vector<storage::StoredPanel> rows;
    if (!storage::readPanels("VXPANELS", "temp_id", templateId, logTemplateTraces ? "VXLOGTPL" : "", count, rows))
        return 0;

    // What was there before the template, for a refusal to go back to. A
    // template that replaces the panels finds its well cached already.
    ChartAside aside(*this, insertAt == -1 ? ChartAside::Keep::CachesInPlace : ChartAside::Keep::PanelsInPlace);
    setTemplateName(name);
    state_.templateId = templateId;
    const int offset = insertAt == -1 ? 0 : insertAt;
    // An insert draws from what the chart holds; a chart begun anew reads it.
    if (!chartCaches::readForOpen()) {
        aside.putBack();
        return 0;
    }
    // A refused panel leaves no gap: the panels after it close up.
    int refused = 0;
    storage::LoadNotes notes;
    for (const auto& row : rows) {
        const int n = row.number - refused;
        storage::showProgress(progress, n, count);
        if (!createStoredPanel(0, row, n + offset, 0, templateId, offset, currentUser.abbreviation, notes))
            ++refused;
        if (load.failed())
            break;
    }
    if (!load.failed())
        readForPaint();
    if (load.failed()) {
        aside.putBack();
        return 0;
    }
    notes.report();
    return 1;
}
