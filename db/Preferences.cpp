#include "db/Preferences.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <type_traits>

namespace {

const char* const selectTooLong = "Attempt to select value from PREF_USER over 10 chars: ";
const char* const putTooLong = "Attempt to put value into PREF_USER over 10 chars: ";

void checkKey(const std::string& key, const char* message)
{
    if (key.size() > maxUserPrefKey)
        reportDbError(message + key);
}

// Reads the first row's value of a one-column select; 1 row read, 0 none,
// -1 the statement or its fetch failed (already reported).
int selectValue(const std::string& sql, const char* failure, std::string& value)
{
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "", failure);
        return -1;
    }
    if (!query.next()) {
        // Rows cut short are no answer: a write must not take them for none.
        if (!query.fetchFailed())
            return 0;
        query.close();
        query.reportFailure(false, "", failure);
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
    return selectValue(sql, "Error selecting from PREF_SYSTEM table: ", value) == 1 ? 1 : 0;
}

// 1 row read, 0 none, -1 the select failed (reported).
int readUserPref(int userId, const std::string& key, std::string& value)
{
    checkKey(key, selectTooLong);
    std::string sql = "SELECT pref_value FROM " + qualifyTableName("PREF_USER") + " WHERE pref_key=" + quoteText(key) +
                      " AND user_id=" + intToText(userId);
    return selectValue(sql, "Error selecting from PREF_USER table: ", value);
}

int getUserPref(int userId, const std::string& key, std::string& value)
{
    if (fatalDbError)
        return 0;
    return readUserPref(userId, key, value) == 1 ? 1 : 0;
}

namespace {

template <typename T>
int getUserPrefNumber(int userId, const std::string& key, T& value)
{
    if (fatalDbError)
        return 0;
    checkKey(key, selectTooLong);
    std::string text;
    if (!getUserPref(userId, key, text) || text.empty())
        return 0;
    return readPreferenceNumber(text, value) ? 1 : 0;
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

// Writes the value unless the row holds a text that `same` takes for it.
int writeUserPref(int userId, const std::string& key, const std::string& value,
                  const std::function<bool(const std::string& stored)>& same)
{
    if (fatalDbError)
        return 0;
    checkKey(key, putTooLong);
    std::string old;
    std::string sql;
    const char* failure;
    // A lookup that failed was reported; writing blind would only fail again.
    int found = readUserPref(userId, key, old);
    if (found < 0)
        return 0;
    if (found == 1 && same && same(old))
        return 1;
    if (found == 0) {
        sql = "INSERT INTO " + qualifyTableName("PREF_USER") + " (user_id, pref_key, pref_value ) VALUES (" +
              intToText(userId) + "," + quoteText(key) + "," + quoteText(value) + ")";
        failure = "Error inserting into PREF_USER table: ";
    } else {
        sql = "UPDATE " + qualifyTableName("PREF_USER") + " SET pref_value=" + quoteText(value) +
              " WHERE pref_key=" + quoteText(key) + " AND user_id=" + intToText(userId);
        failure = "Error updating PREF_USER table: ";
    }
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "", failure);
        return 0;
    }
    return 1;
}

} // namespace

int putUserPref(int userId, const std::string& key, const std::string& value)
{
    return writeUserPref(userId, key, value, nullptr);
}

int putUserPrefInt(int userId, const std::string& key, int value)
{
    if (fatalDbError)
        return 0;
    checkKey(key, putTooLong);
    return putUserPref(userId, key, prefIntText(value));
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

int getUserPrefText(int userId, const std::string& windowsKey, const std::string&, std::string& value)
{
    return getUserPref(userId, windowsKey, value);
}

int putUserPrefText(int userId, const std::string& windowsKey, const std::string&, const std::string& value)
{
    return putUserPref(userId, windowsKey, value);
}
