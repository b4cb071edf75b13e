/*
 * Carries out the database side of storing and loading panel rows. A save's statements go through
 * write, insertOwnRow or claimNewId, which record each successful SQL text in saveWrites, and
 * commitSave searches the database for those texts when the commit's answer is lost. A failed
 * statement is rolled back and, inside retriedOnConflict, a deadlock becomes a silent new attempt
 * instead of a report. These functions share file-wide state, so two saves must not overlap. The
 * reading functions fill plain row structures and leave the document alone.
 */
#include "chart/StoredPanels.h"

#include "chart/KeptPanel.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "db/WrittenRows.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "platform/zapp/zMessage.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace storage {

namespace {

// Each failed claim means another program stored a row: enough for many
// programs saving at once. A failure beyond them is reported as it is.
constexpr int claimAttempts = 100;

// While a save's transaction may be done again: a deadlock then ends it
// unreported, and the save begins anew.
bool conflictRetried = false;
// Set when a deadlock ended the current attempt. It is how retriedOnConflict learns of it, since
// the attempt's own answer looks like any other failure.
bool conflicted = false;

// The writes of the save's transaction so far, as sent: what its commit
// stores, to be looked for when the commit's answer is lost.
std::vector<std::string> saveWrites;

// After a failed statement of a save, its text read: rolled back; true, and
// not to be reported, when the save is to begin anew.
bool takenBackForAnotherAttempt()
{
    // Asked before the rollback, which is itself a database call and may replace the failure that
    // is being judged.
    const bool conflict = failureWasConflict();
    rollbackTransaction();
    saveWrites.clear();
    if (conflict && conflictRetried) {
        conflicted = true;
        return true;
    }
    return false;
}

// A failed query also answers false, so claimNewId then stops with the insert's error instead of
// trying another id.
bool idStored(const std::string& table, const std::string& idColumn, int id)
{
    bool found = false;
    forEachRow("SELECT " + idColumn + " FROM " + qualifyTableName(table) + " WHERE " + idColumn + " = " +
                   longToText(id),
               [&](const SqlQuery&) { found = true; });
    return found;
}

// False (reported) when the query failed.
bool largestId(const std::string& table, const std::string& idColumn, int& id)
{
    // An aggregate query returns one row even for an empty table, with a NULL maximum, so the
    // first id then depends on what integer() gives for NULL.
    id = 0;
    return forEachRow("SELECT max(" + idColumn + ") as conval FROM " + qualifyTableName(table),
                      [&](const SqlQuery& query) { id = query.integer(1); });
}

} // namespace

bool write(const std::string& sql)
{
    SqlQuery statement(sql);
    if (!statement.failed()) {
        saveWrites.push_back(sql);
        return true;
    }
    // The driver's text is fetched first because the rollback in the next call may overwrite it.
    // False covers both a reported failure and a silent one that will be retried; either way the
    // caller must stop, as its earlier writes are gone.
    std::string why = getDbErrorText();
    if (!takenBackForAnotherAttempt())
        reportDbError(sql + "\n" + why);
    return false;
}

bool commit()
{
    // Whatever was written before this commit no longer belongs to the next transaction, so a
    // later commitSave looks for the writes made after it.
    saveWrites.clear();
    if (commitTransaction())
        return true;
    std::string why = getDbErrorText();
    if (!takenBackForAnotherAttempt())
        reportDbError(why);
    return false;
}

bool commitSave(const std::string& what)
{
    // Its boxes say whether the save is stored.
    FailureSaysAlso ownWords("");
    // Taken out of saveWrites before anything else, because takenBackForAnotherAttempt empties
    // that list and writesHeld still needs the texts.
    std::vector<std::string> written;
    written.swap(saveWrites);
    if (commitTransaction())
        return true;
    const std::string why = getDbErrorText();
    // Like the error text, this is asked before the rollback can disturb the connection's state.
    const bool lost = commitAnswerLost();
    if (takenBackForAnotherAttempt())
        return false;
    if (!lost) {
        reportDbError(why + "\nThe " + what + " is not stored.");
        return false;
    }
    // The commit may have been stored before the connection went: the new
    // session tells.
    const std::string said = "The connection to the database was lost as the " + what + " was saved:\n" + why;
    std::string unasked;
    switch (writesHeld(written, &unasked)) {
    case WritesHeld::Held: {
        // "Save " is five characters long, so index 5 is the first letter of what is saved:
        // "chart" gives "Save Chart". The cast to unsigned char is needed because toupper is
        // undefined for negative values.
        std::string caption = "Save " + what;
        caption[5] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[5])));
        zMessage(nullptr, said + "\nThe " + what + " is stored.", caption, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    case WritesHeld::NotHeld:
        reportDbError(said + "\nThe " + what + " is not stored.");
        return false;
    case WritesHeld::Unknown:
        break;
    }
    reportDbError(said + "\nWhether the " + what + " is stored cannot be told now: " + unasked);
    return false;
}

// Attempts 1 to 99 run with retrying on. The 100th runs with it off, so its deadlock is reported,
// conflicted stays false and the loop ends with that attempt's answer. The attempt must be able to
// run from its beginning several times, including whatever it changes in memory.
int retriedOnConflict(const std::function<int()>& attempt)
{
    for (int n = 1;; ++n) {
        conflictRetried = n < claimAttempts;
        conflicted = false;
        saveWrites.clear();
        const int answer = attempt();
        // Copied before both flags are reset, so that a write outside this loop reports its
        // deadlock instead of swallowing it.
        const bool again = conflicted;
        conflictRetried = conflicted = false;
        if (!again)
            return answer;
    }
}

// Both names are upper-cased before comparing, so "Anna" and "ANNA" are the same owner. The query
// opens a read that the caller still has to end before its first write.
Owner storedOwner(const std::string& table, const std::string& idColumn, int id, const std::string& owner)
{
    std::string stored;
    bool found = false;
    if (!forEachRow("SELECT owner FROM " + qualifyTableName(table) + " WHERE " + idColumn + " = " + longToText(id),
                    [&](const SqlQuery& query) {
                        found = true;
                        stored = query.text(1);
                    }))
        return Owner::ReadFailed;
    std::string wanted = owner;
    strToUpper(stored);
    strToUpper(wanted);
    return found && stored != wanted ? Owner::Other : Owner::Same;
}

// Since commit also empties saveWrites, this has to come before the first write of a save; a later
// call would store half of it.
bool endReading()
{
    return commit();
}

namespace {

// After a failed insert of a save's own row (rolled back, the driver's text
// in `why`): NameTaken when a row of that name is stored now, ReadFailed when
// that could not be asked, else WriteFailed, not yet reported.
Claim afterFailedInsert(const NameCheck& sameName, int& other)
{
    // Asked after the rollback, outside the failed transaction. A positive answer is the other
    // row's id, 0 means no such row and a negative one a failed query.
    other = sameName();
    if (other > 0)
        return Claim::NameTaken;
    return other < 0 ? Claim::ReadFailed : Claim::WriteFailed;
}

} // namespace

// A deadlock that will be retried also answers WriteFailed, with nothing reported;
// retriedOnConflict discards that answer.
Claim insertOwnRow(const std::string& sql, const NameCheck& sameName, int& other)
{
    other = 0;
    SqlQuery insert(sql);
    if (!insert.failed()) {
        saveWrites.push_back(sql);
        return Claim::Claimed;
    }
    const std::string why = getDbErrorText();
    if (takenBackForAnotherAttempt())
        return Claim::WriteFailed;
    Claim answer = afterFailedInsert(sameName, other);
    if (answer == Claim::WriteFailed)
        reportDbError(sql + "\n" + why);
    return answer;
}

// With a largest id of 41 the insert tries 42. If another program has stored 42 meanwhile, the
// insert fails, idStored finds the row, and the next round reads 42 and tries 43.
Claim claimNewId(const std::string& table, const std::string& idColumn, int largestAllowed,
                 const std::function<std::string(int id)>& insertSql, const NameCheck& sameName, int& id)
{
    for (int attempt = 1;; ++attempt) {
        int largest = 0;
        // endReading commits, so a save must claim its id before writing any other row.
        if (!largestId(table, idColumn, largest) || !endReading())
            return Claim::ReadFailed;
        // Widened before adding, because a largest id at the top of the int range would overflow.
        if (static_cast<long long>(largest) + 1 > largestAllowed)
            return Claim::TooLarge;
        id = largest + 1;
        const std::string sql = insertSql(id);
        SqlQuery insert(sql);
        if (!insert.failed()) {
            saveWrites.push_back(sql);
            return Claim::Claimed;
        }
        // Kept now, since the name check and idStored run further queries before this text is
        // reported.
        const std::string why = getDbErrorText();
        if (takenBackForAnotherAttempt())
            return Claim::WriteFailed;
        int other = 0;
        Claim answer = afterFailedInsert(sameName, other);
        if (answer == Claim::NameTaken) {
            id = other;
            return answer;
        }
        if (answer == Claim::ReadFailed)
            return answer;
        // Another program took the id: the next one is tried.
        if (attempt < claimAttempts && idStored(table, idColumn, id))
            continue;
        // Reached when the id was not found stored, so a taken id does not explain the failure, or
        // when the last attempt is used up.
        reportDbError(sql);
        reportDbError(why);
        return Claim::WriteFailed;
    }
}

bool panelTexts(const std::vector<PanelBase*>& panels, const std::string& what, std::vector<std::string>& texts)
{
    texts.clear();
    for (PanelBase* panel : panels) {
        std::string text;
        try {
            StoredDigits digits(panel->storedAttributes);
            panel->writeAttributes(text);
        } catch (const StoredTextRefused& why) {
            reportDbError("The properties of the '" + panel->title + "' panel cannot be stored: " + why.what() +
                          ". This " + what + " will not be saved.");
            return false;
        }
        // Counted in characters, not bytes. Exactly 255 passes; 260 is refused and the message
        // asks for a title 5 characters shorter.
        std::size_t length = characterCount(text);
        // A kept panel's text goes back as it came from the table.
        if (length > attributesLimit && !dynamic_cast<KeptPanel*>(panel)) {
            reportDbError("The length of the properties for '" + panel->title + "' panel is too long. This " + what +
                          " will not be saved. Reduce the panel title length by " +
                          std::to_string(length - attributesLimit) + " characters");
            return false;
        }
        texts.push_back(std::move(text));
    }
    return true;
}

bool storedForms(const std::vector<PanelBase*>& panels, const std::string& what, std::vector<StoredPanel>& rows)
{
    std::vector<std::string> texts;
    if (!panelTexts(panels, what, texts))
        return false;
    // Cleared after every text has been accepted, so a refusal leaves the caller's rows as they
    // were.
    rows.clear();
    for (std::size_t n = 0; n < panels.size(); ++n)
        rows.push_back({static_cast<int>(n), std::move(texts[n]), panels[n]->traceRows()});
    return true;
}

// The count comes from its own query and is not compared with the rows read. After a false answer,
// rows may be partly filled.
bool readPanels(const std::string& table, const std::string& keyColumn, int id, const std::string& traceTable,
                int& count, std::vector<StoredPanel>& rows)
{
    const std::string from = " FROM " + qualifyTableName(table) + " WHERE " + keyColumn + " = " + longToText(id);
    count = 0;
    rows.clear();
    if (!forEachRow("SELECT count(*)" + from, [&](const SqlQuery& query) { count = query.integer(1); }))
        return false;
    if (!forEachRow("SELECT panel_no, attributes" + from + " ORDER BY panel_no", [&](const SqlQuery& query) {
            rows.push_back({query.integer(1), query.text(2), {}});
        }))
        return false;
    if (traceTable.empty())
        return true;
    return forEachRow("SELECT panel_no, trace_no, attributes FROM " + qualifyTableName(traceTable) + " WHERE " +
                          keyColumn + " = " + longToText(id) + " ORDER BY panel_no, trace_no",
                      [&](const SqlQuery& query) {
                          const int panel = query.integer(1);
                          // A trace whose panel number matches no panel row is dropped. The
                          // query's order keeps each panel's traces in trace_no order.
                          for (StoredPanel& row : rows)
                              if (row.number == panel)
                                  row.traces.push_back({query.integer(2), query.text(3)});
                      });
}

bool readTraces(const std::string& traceTable, const std::string& keyColumn, int id, int panelNumber,
                std::vector<StoredTrace>& traces)
{
    traces.clear();
    return forEachRow("SELECT trace_no, attributes FROM " + qualifyTableName(traceTable) + " WHERE " + keyColumn +
                          " = " + longToText(id) + " AND panel_no = " + longToText(panelNumber) + " ORDER BY trace_no",
                      [&](const SqlQuery& query) { traces.push_back({query.integer(1), query.text(2)}); });
}

void LoadNotes::report() const
{
    std::string text;
    // An empty list adds no heading, and the blank line goes in only when an earlier section has
    // written something.
    auto section = [&text](const std::vector<std::string>& lines, const char* heading) {
        if (lines.empty())
            return;
        if (!text.empty())
            text += "\n\n";
        text += heading;
        for (const std::string& line : lines)
            text += "\n" + line;
    };
    section(kept, "These panels cannot be shown by this program and are kept as they were stored:");
    section(mended, "Stored values of these panels were missing or out of range and have been corrected:");
    section(leftOutAges,
            "These strontium ages would run the age scale backwards down the well and are left out of it:");
    if (!text.empty())
        reportDbError(text);
}

void noteLeftOutAges(PanelList& document, LoadNotes& notes)
{
    std::set<int> named;
    for (PanelBase* panel : document.panels()) {
        // The insert stands last in the condition, so only a panel that passes the other tests
        // marks its well as named. A well shown by two such panels is listed once.
        if (panel->depthMode != 3 || panel->wellId <= 0 || !named.insert(panel->wellId).second)
            continue;
        Well* well = findWell(wellList, panel->wellId, 0);
        if (!well || well->scaleMode != 3)
            continue;
        for (const Well::LeftOutAge& age : well->leftOutAges)
            notes.leftOutAges.push_back("'" + well->well_name + "' " + age.depth + ", " +
                                        formatFloatTrimmed(age.age, 3) + " Ma");
    }
}

void showProgress(LoadProgress* progress, int number, int count)
{
    if (!progress)
        return;
    char text[40];
    std::snprintf(text, sizeof text, "Loading panel no: %d", number);
    // Panel 3 of 8 is 37.5 percent and is passed on as 37; a count of 0 gives 0 instead of a
    // division by zero.
    progress->progress(text, count > 0 ? static_cast<int>(number * 100.0 / count) : 0);
}

void deletePanels(PanelList& document)
{
    document.clear();
}

} // namespace storage
