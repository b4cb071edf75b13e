#pragma once
// What the chart and the template storage share: statements that end a save's
// transaction when they fail, the claim of a new id that two programs may want
// at once, the panels' attributes texts, and the panel rows read back. A load
// reads every row it needs before it changes the document, so that a query
// that fails leaves the open chart as it was.
#include <functional>
#include <string>
#include <vector>

class LoadProgress;
class PanelBase;
class PanelList;

namespace storage {

// The longest attributes text that the chart and template tables hold, in characters.
constexpr std::size_t attributesLimit = 255;

// Runs a statement of a save. On failure the transaction is rolled back
// before the SQL text and the driver's text are reported (no lock is held
// while the user reads them); false.
bool write(const std::string& sql);

// Commits; a refused commit is rolled back and reported.
bool commit();

// Commits a save's writes (those of write, insertOwnRow and claimNewId since
// its reading ended); false when they are not stored, which is said with the
// database's words and that the chart or template (`what`) is not stored.
// When the connection is lost before the commit's answer came, the session
// made anew is asked whether the database holds the writes, and the user is
// told that it is stored (true) or that it is not.
bool commitSave(const std::string& what);

// Runs the writing part of a save (`attempt`, which answers as the save
// does) and, each time the database ends its transaction to break a deadlock
// with another program's, runs it again from the start: nothing of the ended
// attempt is stored, and the next one meets the other program's rows as
// committed. Only a conflict that persists through many attempts is reported,
// as any failed write is.
int retriedOnConflict(const std::function<int()>& attempt);

// Ends the transaction of a save's reading queries before its first write,
// so that no read lock is held while the save waits for another program's
// writes (on SQLite such a lock would keep that program from committing).
// False when the database refused (reported).
bool endReading();

enum class Owner {
    Same,       // the stored row is the owner's, or there is none
    Other,      // another user owns it
    ReadFailed, // reported
};

// Whose row of the table the id names, letter case ignored. A row deleted
// meanwhile has no owner to ask: the save stores it again.
Owner storedOwner(const std::string& table, const std::string& idColumn, int id, const std::string& owner);

enum class Claim {
    Claimed,     // the row is inserted under the new id, not yet committed
    ReadFailed,  // reported; nothing written
    WriteFailed, // reported and rolled back
    TooLarge,    // the next id would pass the largest allowed; nothing written
    NameTaken,   // another row of the name was stored meanwhile; rolled back, not reported
};

// The id of another stored row of the save's name: 0 for none, -1 when the
// query failed (reported).
using NameCheck = std::function<int()>;

// Inserts the row of a save under its own id (the id's other rows are
// deleted first). When the insert fails because another program stored a row
// of the same name meanwhile, `other` is that row and the answer NameTaken.
Claim insertOwnRow(const std::string& sql, const NameCheck& sameName, int& other);

// A new row takes the largest id of the table plus one (1 in an empty table)
// and claims it by being inserted first, before any other row of the save.
// When another program stored a row under that id in the meantime the insert
// fails; the id is then read again and the next one tried. A row of the same
// name stored meanwhile ends the claim with NameTaken and its id in `id`.
// The reading ends (endReading) before the insert.
Claim claimNewId(const std::string& table, const std::string& idColumn, int largestAllowed,
                 const std::function<std::string(int id)>& insertSql, const NameCheck& sameName, int& id);

// The attributes text of every panel in display order. A text longer than
// the tables hold, or one its writer refuses, gives the message that names
// the panel and what will not be saved ("chart", "template"), and false.
bool panelTexts(const std::vector<PanelBase*>& panels, const std::string& what, std::vector<std::string>& texts);

// A row of the trace tables (VXLOGTRC, VXLOGTPL) stored beside a panel.
struct StoredTrace {
    int number = 0;
    std::string attributes;
};

struct StoredPanel {
    int number = 0;
    std::string attributes;
    std::vector<StoredTrace> traces;
};

// Every panel as a save stores it, in display order and numbered from 0: its
// attributes text and its trace rows. False as panelTexts.
bool storedForms(const std::vector<PanelBase*>& panels, const std::string& what, std::vector<StoredPanel>& rows);

// The panel count and the panel rows of one chart or template, in panel
// number order, each with its rows of the trace table (none when the table
// name is empty); false when a query failed (reported).
bool readPanels(const std::string& table, const std::string& keyColumn, int id, const std::string& traceTable,
                int& count, std::vector<StoredPanel>& rows);

// The trace rows of one stored panel; false when the query failed (reported).
bool readTraces(const std::string& traceTable, const std::string& keyColumn, int id, int panelNumber,
                std::vector<StoredTrace>& traces);

// What one load found in the stored texts: the panels kept as stored because
// this program cannot draw them, and those whose damaged values were mended.
// Shown together in one message at the end of the load.
struct LoadNotes {
    std::vector<std::string> kept;
    std::vector<std::string> mended;
    // Strontium ages an age panel's mapping leaves out: well, depth and age.
    std::vector<std::string> leftOutAges;
    // One message when there is anything to say.
    void report() const;
};

// Names in the notes the strontium ages that the age mapping of each well
// shown by an age panel leaves out.
void noteLeftOutAges(PanelList& document, LoadNotes& notes);

// "Loading panel no: " and the number, at number / count of the way; nothing
// without a progress display.
void showProgress(LoadProgress* progress, int number, int count);

// Deletes every panel of the document, the last first.
void deletePanels(PanelList& document);

} // namespace storage
