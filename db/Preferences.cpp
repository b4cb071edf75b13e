#include "db/Preferences.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

const char* const selectTooLong = "Attempt to select value from PREF_USER over 10 chars: ";
const char* const putTooLong = "Attempt to put value into PREF_USER over 10 chars: ";

void checkKey(const std::string& key, const char* message)
{
    if (key.size() > maxUserPrefKey)
        reportDbError(message + key);
}

// Reads the first row's value of a one-column select; 1 row read, 0 none,
// -1 the statement or its fetch failed (`failed` is told, the driver's words unread).
int selectValue(const std::string& sql, std::string& value, const std::function<void()>& failed)
{
    SqlQuery query(sql);
    if (query.failed()) {
        failed();
        return -1;
    }
    if (!query.next()) {
        // Rows cut short are no answer: a write must not take them for none.
        if (!query.fetchFailed())
            return 0;
        query.close();
        failed();
        return -1;
    }
    value = query.text(1);
    return 1;
}

const char* skipSpace(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-')
        ++p;
    return p;
}

std::string prefIntText(int value) { return std::to_string(value); }

std::string prefFloatText(float value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return "0.000000";
    return std::string(buf, r.ptr);
}

} // namespace

namespace {

// The number after leading blanks; a float must be finite.
template <typename T>
bool readPreferenceNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const char* p = skipSpace(text.data(), end);
    T v = 0;
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v))
            return false;
    }
    value = v;
    return true;
}

} // namespace

bool readPreferenceInt(const std::string& text, int& value) { return readPreferenceNumber(text, value); }

bool readPreferenceFloat(const std::string& text, float& value) { return readPreferenceNumber(text, value); }

int getSystemPref(const std::string& key, std::string& value)
{
    if (fatalDbError)
        return 0;
    std::string sql = "SELECT pref_value FROM " + qualifyTableName("PREF_SYSTEM") + " WHERE pref_key=" + quoteText(key);
    const auto said = [&] { reportSqlFailure(sql, false, "Error selecting from PREF_SYSTEM table: "); };
    return selectValue(sql, value, said) == 1 ? 1 : 0;
}

namespace {

// ---------------------------------------------------------------- failures

struct Failure {
    enum Kind { NotRead, NotStored, KeptByAnother };
    std::string key;
    Kind kind;
    std::string said;    // the statement, then the database's answer; empty for KeptByAnother
};

// Kept back for the end of the user action.
std::vector<Failure> keptBack;
int actions = 0;

void addKey(std::vector<std::string>& keys, const std::string& key)
{
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
}

std::string joined(const std::vector<std::string>& keys)
{
    std::string text;
    for (const std::string& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}

std::string notStoredLine();

// Where the failures of the innermost step of its own begin.
std::size_t stepFrom = 0;

// What a box says of the values another program stored after this one read
// them; "" when none.
std::string keptByAnotherText(const std::vector<std::string>& keys)
{
    if (keys.empty())
        return std::string();
    const bool one = keys.size() == 1;
    return "Another program stored " + joined(keys) + " after this one read " + (one ? "it" : "them") + ": " +
           (one ? "its value is" : "their values are") + " kept.";
}

// The text of one box for the failures from `from` on, which are then no
// longer kept: the preferences not stored and those not read, then why:
// those another program stored since, and the first failure of a store
// (else of a read).
std::string failuresText(std::size_t from)
{
    if (from >= keptBack.size())
        return std::string();
    std::vector<std::string> notStored, notRead, byAnother;
    const Failure* first = nullptr;
    for (std::size_t n = from; n < keptBack.size(); ++n) {
        const Failure& f = keptBack[n];
        addKey(f.kind == Failure::NotRead ? notRead : notStored, f.key);
        if (f.kind == Failure::KeptByAnother) {
            addKey(byAnother, f.key);
            continue;
        }
        if (!first || (f.kind == Failure::NotStored && first->kind == Failure::NotRead))
            first = &f;
    }
    std::string text;
    if (!notStored.empty())
        text += "Preferences not stored: " + joined(notStored) + "\n";
    if (!notRead.empty())
        text += "Preferences not read, their defaults used: " + joined(notRead) + "\n";
    text += "\n" + keptByAnotherText(byAnother);
    if (first)
        text += (byAnother.empty() ? "" : "\n") + first->said;
    keptBack.resize(from);
    return text;
}

void sayFailures(std::size_t from)
{
    // Apart from the work's failures: one the work said already stays its action's one box.
    if (const std::string text = failuresText(from); !text.empty())
        reportDbError(text);
}

// A statement of the key's read or store that failed; its words are read at
// once. A row not added with the value in effect loses nothing: not said.
void failed(const std::string& key, bool store, const std::string& sql, const char* leadIn, bool lost = true)
{
    std::string said = sql + "\n" + leadIn + getDbErrorText();
    if (!lost)
        return;
    if (actions == 0) {
        reportFailureText(said);
        return;
    }
    // Without a connection the action's own work fails too: said as its
    // failure, once, with every value it leaves unstored (the writes of its
    // transaction before went with the session).
    if (connectionLost()) {
        reportFailureText(store ? notStoredLine() + "\n" + said : said);
        return;
    }
    keptBack.push_back({key, store ? Failure::NotStored : Failure::NotRead, std::move(said)});
}

// A value the user set that is not written again: another program stored the
// key after this one read it, and the later value stays.
void keptByAnother(const std::string& key)
{
    if (actions == 0) {
        reportDbError("Preferences not stored: " + key + "\n\n" + keptByAnotherText({key}));
        return;
    }
    keptBack.push_back({key, Failure::KeptByAnother, std::string()});
}

// ---------------------------------------------------------------- what was read

// What was last read of a preference, or stored.
struct Known {
    bool missing = false;   // the read found no row
    std::string inEffect;   // what the row holds, or the default taken in its place
    long written = -1;      // stored: known while no work is taken back since (takenBackCount)
};

// Each user's preferences by key, of the database connected now: what was
// known of one database is not known of the next.
template <typename Value>
std::map<std::pair<int, std::string>, Value>& ofThisDatabase()
{
    static std::map<std::pair<int, std::string>, Value> values;
    static long of = -1;
    if (of != connectionsNamed()) {
        values.clear();
        of = connectionsNamed();
    }
    return values;
}

std::map<std::pair<int, std::string>, Known>& knownPreferences() { return ofThisDatabase<Known>(); }

void remember(int userId, const std::string& key, bool missing, const std::string& inEffect, long written = -1)
{
    knownPreferences()[{userId, key}] = Known{missing, inEffect, written};
}

const Known* known(int userId, const std::string& key)
{
    const auto& all = knownPreferences();
    const auto it = all.find({userId, key});
    if (it == all.end() || (it->second.written >= 0 && it->second.written != takenBackCount()))
        return nullptr;
    return &it->second;
}

// ---------------------------------------------------------------- what the row held

// The user's row of a key as this run last read it, or as a commit of its own
// left it.
struct SeenRow {
    bool missing = false;
    std::string text;
    bool operator==(const SeenRow&) const = default;
};

std::map<std::pair<int, std::string>, SeenRow>& seenRows() { return ofThisDatabase<SeenRow>(); }

std::optional<SeenRow> seenRow(int userId, const std::string& key)
{
    const auto& all = seenRows();
    const auto it = all.find({userId, key});
    return it == all.end() ? std::nullopt : std::optional<SeenRow>(it->second);
}

// ---------------------------------------------------------------- what is not stored

using Holds = std::function<bool(const std::string& stored)>;

// A value written, or to be written, that the database is not known to hold:
// its write failed, or the transaction that wrote it has not ended in a commit.
struct Unstored {
    std::string value;
    Holds holds;
    long transaction = -1;    // written in that transaction; -1 not written
    bool userSet = true;      // the user's value, kept until stored; else a
                              // missing row added with its default, which loses nothing
    std::optional<SeenRow> before;   // the row as this run knew it when the value was set
};

std::map<std::pair<int, std::string>, Unstored>& unstoredPreferences() { return ofThisDatabase<Unstored>(); }

// The statements sent by the writes of preferences in a transaction: its number, then their count.
std::pair<long, long> writesSent{-1, 0};

// What a commit of this run left in the row.
void committed(const std::pair<int, std::string>& which, const std::string& value)
{
    seenRows()[which] = SeenRow{false, value};
}

// A write's transaction that has ended settles its value: stored, or (the
// user's) to be written again.
void settle()
{
    auto& unstored = unstoredPreferences();
    for (auto it = unstored.begin(); it != unstored.end();) {
        Unstored& u = it->second;
        const TransactionEnd end = u.transaction < 0 ? TransactionEnd::TakenBack : transactionEnd(u.transaction);
        if (end == TransactionEnd::Committed)
            committed(it->first, u.value);
        if (end == TransactionEnd::Committed || (end == TransactionEnd::TakenBack && !u.userSet)) {
            it = unstored.erase(it);
            continue;
        }
        if (end == TransactionEnd::TakenBack)
            u.transaction = -1;
        ++it;
    }
}

// The keys of the values the user set that are not stored.
std::vector<std::string> notStoredKeys()
{
    settle();
    std::vector<std::string> keys;
    for (const auto& [key, u] : unstoredPreferences())
        if (u.userSet && u.transaction < 0)
            addKey(keys, key.second);
    return keys;
}

// "Preferences not stored: …" for the values the user set that are not stored; "" when none.
std::string notStoredLine()
{
    const std::vector<std::string> keys = notStoredKeys();
    return keys.empty() ? std::string() : "Preferences not stored: " + joined(keys) + "\n";
}

const char* const selectFailure = "Error selecting from PREF_USER table: ";

// The statement that reads the user's row of a key.
std::string userValueSql(int userId, const std::string& key)
{
    return "SELECT pref_value FROM " + qualifyTableName("PREF_USER") + " WHERE pref_key=" + quoteText(key) +
           " AND user_id=" + intToText(userId);
}

// The value of the user's row: 1 read, 0 no row, -1 the statement or its
// fetch failed (kept back as a failure of a read or, for `store`, of a store).
int selectUserValue(int userId, const std::string& key, std::string& value, bool store, bool lost = true)
{
    checkKey(key, selectTooLong);
    FailuresApart apart;
    const std::string sql = userValueSql(userId, key);
    const int found = selectValue(sql, value, [&] { failed(key, store, sql, selectFailure, lost); });
    // A row that holds this run's own write, not yet committed, is not what the database holds.
    const auto& unstored = unstoredPreferences();
    const auto mine = unstored.find({userId, key});
    const bool ownWrite = mine != unstored.end() && mine->second.transaction >= 0 &&
                          transactionEnd(mine->second.transaction) == TransactionEnd::Open;
    if (found >= 0 && !ownWrite)
        seenRows()[{userId, key}] = SeenRow{found == 0, found == 1 ? value : std::string()};
    return found;
}

template <typename T>
std::string numberText(T value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

} // namespace

int getUserPref(int userId, const std::string& key, std::string& value)
{
    if (fatalDbError)
        return 0;
    const std::string taken = value;
    const int found = selectUserValue(userId, key, value, false);
    remember(userId, key, found == 0, found == 1 ? value : taken);
    return found == 1 ? 1 : 0;
}

namespace {

template <typename T>
int getUserPrefNumber(int userId, const std::string& key, T& value)
{
    if (fatalDbError)
        return 0;
    checkKey(key, selectTooLong);
    std::string text;
    const int found = getUserPref(userId, key, text);
    if (found && !text.empty() && readPreferenceNumber(text, value))
        return 1;
    // A row that holds no number gives the default, which is then in effect.
    const Known* k = known(userId, key);
    remember(userId, key, !found && k && k->missing, numberText(value));
    return 0;
}

} // namespace

int getUserPrefInt(int userId, const std::string& key, int& value) { return getUserPrefNumber(userId, key, value); }

int getUserPrefIntTo(int userId, const std::string& key, int& value)
{
    value = 0;
    return getUserPrefInt(userId, key, value);
}

int getUserPrefFloat(int userId, const std::string& key, float& value) { return getUserPrefNumber(userId, key, value); }

int getUserPrefDouble(int userId, const std::string& key, double& value)
{
    return getUserPrefNumber(userId, key, value);
}

namespace {

// Stores the value unless a text that `holds` takes for it (the same text,
// when none) is in effect since this run read the key, or is stored. What the
// user set last replaces what was left unstored of the key. A value left
// unstored, written again, goes only over the row as this run knew it when
// the value was set: where another program stored the key since, its value
// stays.
int writeUserPref(int userId, const std::string& key, const std::string& value, const Holds& holds)
{
    if (fatalDbError)
        return 0;
    checkKey(key, putTooLong);
    auto held = [&](const std::string& text) { return holds ? holds(text) : text == value; };
    settle();
    auto& unstored = unstoredPreferences();
    const std::pair<int, std::string> which{userId, key};
    const auto before = unstored.find(which);
    // A write of this run that its open transaction holds, not yet committed.
    const long wroteIn = before != unstored.end() ? before->second.transaction : -1;
    const bool again = before != unstored.end() && before->second.userSet && wroteIn < 0 && held(before->second.value);
    std::optional<SeenRow> rowBefore = again ? before->second.before : seenRow(userId, key);
    const bool userSetBefore = before != unstored.end() && before->second.userSet;
    // The row holds the value: stored, or stored once its transaction commits.
    auto holdsIt = [&] {
        if (wroteIn >= 0)
            unstored[which] = Unstored{value, holds, wroteIn, userSetBefore, rowBefore};
        else
            unstored.erase(which);
        return 1;
    };
    const Known* k = known(userId, key);
    if (k && !k->missing && held(k->inEffect))
        return holdsIt();
    // A missing row is added with the value in effect: no loss when it cannot be.
    const bool lost = !(k && k->missing && held(k->inEffect));
    unstored[which] = Unstored{value, holds, -1, lost, rowBefore};
    std::string old;
    // A lookup that failed was kept back; writing blind would only fail again.
    const int found = selectUserValue(userId, key, old, true, lost);
    if (found < 0)
        return 0;
    if (found == 1 && held(old))
        return holdsIt();
    const SeenRow now{found == 0, found == 1 ? old : std::string()};
    if (again && rowBefore && !(*rowBefore == now)) {
        unstored.erase(which);
        if (found == 1)
            remember(userId, key, false, old);
        keptByAnother(key);
        return 0;
    }
    if (!again)
        unstored[which].before = now;
    std::string sql;
    const char* failure;
    if (found == 0) {
        sql = "INSERT INTO " + qualifyTableName("PREF_USER") + " (user_id, pref_key, pref_value ) VALUES (" +
              intToText(userId) + "," + quoteText(key) + "," + quoteText(value) + ")";
        failure = "Error inserting into PREF_USER table: ";
    } else {
        sql = "UPDATE " + qualifyTableName("PREF_USER") + " SET pref_value=" + quoteText(value) +
              " WHERE pref_key=" + quoteText(key) + " AND user_id=" + intToText(userId);
        failure = "Error updating PREF_USER table: ";
    }
    FailuresApart apart;
    SqlQuery query(sql);
    if (query.failed()) {
        failed(key, true, sql, failure, lost);
        return 0;
    }
    remember(userId, key, false, value, takenBackCount());
    unstored[which].transaction = transactionCount();
    if (writesSent.first != transactionCount())
        writesSent = {transactionCount(), 0};
    ++writesSent.second;
    return 1;
}

} // namespace

int putUserPref(int userId, const std::string& key, const std::string& value)
{
    return writeUserPref(userId, key, value, nullptr);
}

int putUserPrefHeld(int userId, const std::string& key, const std::string& value, const Holds& holds)
{
    return writeUserPref(userId, key, value, holds);
}

int putUserPrefInt(int userId, const std::string& key, int value)
{
    if (fatalDbError)
        return 0;
    checkKey(key, putTooLong);
    return writeUserPref(userId, key, prefIntText(value), [value](const std::string& stored) {
        int was = 0;
        return readPreferenceInt(stored, was) && was == value;
    });
}

int putUserPrefFloat(int userId, const std::string& key, float value)
{
    if (fatalDbError)
        return 0;
    checkKey(key, putTooLong);
    // A stored text that already reads as the value keeps its own digits.
    return writeUserPref(userId, key, prefFloatText(value), [value](const std::string& stored) {
        float was = 0.0f;
        return readPreferenceFloat(stored, was) && was == value;
    });
}

int putUserPrefDouble(int userId, const std::string& key, double value)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    std::string text = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0.000000");
    double read = 0.0;
    if (!readPreferenceNumber(text, read) || read != value) {
        r = std::to_chars(buf, buf + sizeof buf, value);
        if (r.ec == std::errc())
            text.assign(buf, r.ptr);
    }
    return writeUserPref(userId, key, text, [value](const std::string& stored) {
        double was = 0.0;
        return readPreferenceNumber(stored, was) && was == value;
    });
}

bool userPrefNotStored(int userId, const std::string& key)
{
    settle();
    const auto& unstored = unstoredPreferences();
    const auto it = unstored.find({userId, key});
    return it != unstored.end() && it->second.userSet && it->second.transaction < 0;
}

int storeUserPrefsNotStored(int userId)
{
    settle();
    std::vector<std::pair<std::string, Unstored>> pending;
    for (const auto& [key, u] : unstoredPreferences())
        if (key.first == userId && u.userSet && u.transaction < 0)
            pending.emplace_back(key.second, u);
    int stored = 1;
    for (const auto& [key, u] : pending)
        stored = writeUserPref(userId, key, u.value, u.holds) && stored;
    return stored;
}

std::optional<bool> sayPreferencesOfFailedCommit(long transaction, long writes, bool answerLost,
                                                 const std::string& why)
{
    std::vector<std::pair<std::pair<int, std::string>, Unstored>> written;
    std::vector<std::string> keys;
    for (const auto& [which, u] : unstoredPreferences())
        if (u.userSet && u.transaction == transaction) {
            written.emplace_back(which, u);
            addKey(keys, which.second);
        }
    if (written.empty()) {
        if (writes > 0 && writesSent.first == transaction && writesSent.second == writes)
            return true;
        return std::nullopt;
    }
    if (!answerLost) {
        reportDbError("Preferences not stored: " + joined(keys) + "\n\n" + why);
        return false;
    }
    // The commit may have reached the database before the connection went: a
    // new session tells, once the lost one's transaction has ended.
    const std::string said = "The connection to the database was lost as the preferences were stored:\n" + why;
    std::size_t holding = 0;
    std::string unasked;
    {
        FailuresApart apart;
        for (const auto& [which, u] : written) {
            SqlQuery query(lockingRead(userValueSql(which.first, which.second)));
            const bool row = !query.failed() && query.next();
            if (query.failed() || query.fetchFailed()) {
                query.close();
                unasked = getDbErrorText();
                break;
            }
            const bool holds = row && (u.holds ? u.holds(query.text(1)) : query.text(1) == u.value);
            holding += holds ? 1 : 0;
        }
    }
    if (unasked.empty() && holding == written.size()) {
        for (const auto& [which, u] : written) {
            committed(which, u.value);
            remember(which.first, which.second, false, u.value);
            unstoredPreferences().erase(which);
        }
        zMessage(nullptr, said + "\nPreferences stored: " + joined(keys), "Preferences", MB_OK | MB_ICONINFORMATION);
        return true;
    }
    if (unasked.empty() && holding == 0) {
        reportDbError("Preferences not stored: " + joined(keys) + "\n\n" + said);
        return false;
    }
    if (unasked.empty())
        unasked = "the database holds some of them as set and others not, as when another program stored them since.";
    reportDbError("Whether the preferences " + joined(keys) + " are stored cannot be told now: " + unasked + "\n\n" +
                  said);
    return false;
}

int getUserPrefText(int userId, const std::string& windowsKey, const std::string&, std::string& value)
{
    return getUserPref(userId, windowsKey, value);
}

int putUserPrefText(int userId, const std::string& windowsKey, const std::string&, const std::string& value)
{
    return putUserPref(userId, windowsKey, value);
}

OnePreferenceMessage::OnePreferenceMessage(Scope scope)
    : ownStep_(scope == StepOfItsOwn), outerFailures_(keptBack.size()), outerStep_(stepFrom)
{
    if (ownStep_ || actions == 0)
        stepFrom = keptBack.size();
    if (actions == 0)
        userActionBegins();
    ++actions;
}

OnePreferenceMessage::~OnePreferenceMessage()
{
    --actions;
    stepFrom = outerStep_;
    if (ownStep_ || actions == 0)
        sayFailures(ownStep_ ? outerFailures_ : 0);
}

std::string preferenceFailuresToSay()
{
    return actions == 0 ? std::string() : failuresText(stepFrom);
}
