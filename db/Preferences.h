#pragma once
// Settings kept in the database: system-wide values in PREF_SYSTEM (read only)
// and per-user values in PREF_USER, as text, integers and floats. Numbers are
// written and read with '.' whatever the locale. Results are 1 or 0; every
// operation answers 0 at once while fatalDbError is set. Nothing here commits.
//
// Defaults are the caller's: it puts the default into the out value and calls
// the getter, which overwrites it only when the preference was read.
//
// A user's preference is a convenience. One that cannot be read gives the
// default; one that cannot be stored stays as it was. Neither refuses the work
// around it: their failures are apart from it (FailuresApart), and within a
// user action (OnePreferenceMessage) they are said once, at its end.
//
// What this run read of each preference, or stored, is kept here: a write of
// the value in effect since then (the stored value, or the default taken for a
// row that could not be read or held no usable value) sends nothing. So the
// program writes back no stored value the user did not change, and never a
// default over a row it could not read. A row found missing is added.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// User preference keys have at most this many characters; a longer key is
// reported and still used.
constexpr std::size_t maxUserPrefKey = 10;

int getSystemPref(const std::string& key, std::string& value);

// 1 with the value (empty for NULL) when the user has a row of that key.
int getUserPref(int userId, const std::string& key, std::string& value);
// 1 when the row holds a number; an empty or non-numeric value answers 0 and
// leaves the out value as it was.
int getUserPrefInt(int userId, const std::string& key, int& value);
// As getUserPrefInt, but the out value is set to 0 first.
int getUserPrefIntTo(int userId, const std::string& key, int& value);
int getUserPrefFloat(int userId, const std::string& key, float& value);
int getUserPrefDouble(int userId, const std::string& key, double& value);

// A preference's text read as a number the way "%d" and "%f" read it:
// leading white space, then the number; false when there is none.
bool readPreferenceInt(const std::string& text, int& value);
bool readPreferenceFloat(const std::string& text, float& value);

// Updates the user's row of that key, or inserts one; an empty value is NULL.
int putUserPref(int userId, const std::string& key, const std::string& value);
// As putUserPref, for a value that more than one text holds (a record read
// over its defaults): `holds` tells whether a stored text gives the value.
int putUserPrefHeld(int userId, const std::string& key, const std::string& value,
                    const std::function<bool(const std::string& stored)>& holds);
int putUserPrefInt(int userId, const std::string& key, int value);
// Written with six decimals ("2.500000").
int putUserPrefFloat(int userId, const std::string& key, float value);
// Written with six decimals where they hold it, else with every digit it needs.
int putUserPrefDouble(int userId, const std::string& key, double value);

// A value the user set is stored as soon as it can be: until a commit holds
// it, it is kept here, every box of a preference's failure names it, and
// the next write of its key, or storeUserPrefsNotStored, writes it again.
// Whether the user's value of the key is not stored (its write failed, or
// its transaction ended without a commit).
bool userPrefNotStored(int userId, const std::string& key);
// Writes again every value of the user that is not stored; 0 when one fails.
int storeUserPrefsNotStored(int userId);

// After the commit of the transaction of that number, which wrote `writes`
// statements, failed with the database's words: the box that names the
// values the user set in it and says whether they are stored, asked on a new
// session when the commit's answer was lost with the connection. True
// without a box when its writes were all rows added with their defaults,
// which loses nothing. Nothing (nullopt) when it wrote other work and set
// no value of the user's; else whether they are stored.
std::optional<bool> sayPreferencesOfFailedCommit(long transaction, long writes, bool answerLost,
                                                 const std::string& why);

// Folder and file settings named by a Windows and a Unix key: only the
// Windows key is read and written.
int getUserPrefText(int userId, const std::string& windowsKey, const std::string& unixKey, std::string& value);
int putUserPrefText(int userId, const std::string& windowsKey, const std::string& unixKey, const std::string& value);

// One user action: a command, the start, the exit, a choice made in a dialog.
// While one lives, the user's preferences that cannot be read or stored are
// kept back, and when the outermost ends (or a step of its own) one box names
// them, with the first statement that failed and the database's answer.
// Outside any, each failure is said at once.
class OnePreferenceMessage {
public:
    enum Scope { PartOfTheAction, StepOfItsOwn };
    explicit OnePreferenceMessage(Scope scope = PartOfTheAction);
    ~OnePreferenceMessage();
    OnePreferenceMessage(const OnePreferenceMessage&) = delete;
    OnePreferenceMessage& operator=(const OnePreferenceMessage&) = delete;

private:
    bool ownStep_;
    std::size_t outerFailures_;
    std::size_t outerStep_;
};

// The text of the failures the innermost step (or action) has kept back so
// far, for a box of its own that is to say them: they are then not said at
// its end. Empty when there are none.
std::string preferenceFailuresToSay();
