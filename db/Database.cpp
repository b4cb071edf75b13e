#include "db/Database.h"

#include "db/TextUtils.h"
#include "platform/zapp/zMessage.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

DbmsKind dbmsKind = DbmsUnknown;
std::string tablePrefix;
bool fatalDbError = false;

namespace {

constexpr int slotCount = 10;
const char* const defaultErrorText = "A database error has occurred.";

struct Slot {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    bool inUse = false;
};

SQLHENV env = SQL_NULL_HENV;
SQLHDBC dbc = SQL_NULL_HDBC;
bool connected = false;
std::string connectString;
bool noScan = true;
std::array<Slot, slotCount> slots;

// The statement that failed last, kept until its diagnostics have been read.
SQLHSTMT failedHandle = SQL_NULL_HSTMT;
bool failureRecorded = false;
// A failure found before any statement reached the driver (text too long, ...).
std::string failureText;

bool ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

void forgetFailure()
{
    if (failedHandle != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, failedHandle);
    failedHandle = SQL_NULL_HSTMT;
    failureRecorded = false;
    failureText.clear();
}

void recordFailure(SQLHSTMT handle)
{
    forgetFailure();
    failedHandle = handle;
    failureRecorded = true;
}

void recordFailureText(const std::string& text)
{
    forgetFailure();
    failureText = text;
    failureRecorded = true;
}

bool diagnostic(SQLSMALLINT type, SQLHANDLE handle, std::string& out)
{
    if (handle == SQL_NULL_HANDLE)
        return false;
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[256] = {};
    SQLSMALLINT len = 0;
    if (!ok(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &len)))
        return false;
    out.assign(reinterpret_cast<char*>(text), std::min<std::size_t>(len, sizeof text - 1));
    return !out.empty();
}

std::string upperCopy(std::string s)
{
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string connectionInfo(SQLUSMALLINT what)
{
    SQLCHAR buf[256] = {};
    SQLSMALLINT len = 0;
    if (dbc == SQL_NULL_HDBC || !ok(SQLGetInfo(dbc, what, buf, sizeof buf, &len)))
        return {};
    return std::string(reinterpret_cast<char*>(buf));
}

DbmsKind kindOfName(const std::string& reported)
{
    // A reported name that is the beginning of a known one matches it too.
    auto matches = [&](const char* known) {
        std::string a = upperCopy(reported), b = upperCopy(known);
        return !a.empty() && b.compare(0, a.size(), a) == 0;
    };
    if (matches("Microsoft SQL Server"))
        return SqlServer;
    if (matches("ORACLE"))
        return Oracle;
    if (matches("MySQL") || matches("MariaDB"))
        return MySql;
    if (matches("SQLite"))
        return SQLite;
    if (matches("PostgreSQL"))
        return PostgreSQL;
    return Other;
}

// A backslash must never end a literal: MySQL-family sessions read it as data.
void setUpServerSession()
{
    if (kindOfName(connectionInfo(SQL_DBMS_NAME)) != MySql)
        return;
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
        return;
    const char* sql = "SET SESSION sql_mode=CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')";
    SQLExecDirect(h, (SQLCHAR*)sql, SQL_NTS);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
}

void releaseSlots()
{
    for (auto& s : slots) {
        if (s.handle != SQL_NULL_HSTMT && connected)
            SQLFreeHandle(SQL_HANDLE_STMT, s.handle);
        s = Slot{};
    }
}

bool validSlot(int slot) { return slot >= 1 && slot < slotCount && slots[slot].handle != SQL_NULL_HSTMT; }

void replaceCall(std::string& sql, const char* word, const std::string& with)
{
    std::size_t len = std::strlen(word);
    for (std::size_t at = sql.find(word); at != std::string::npos; at = sql.find(word, at + len))
        sql.replace(at, 5, with.substr(0, 5));
}

bool runWithParameters(SQLHSTMT h, std::string& sql)
{
    std::string values[maxPipeLiterals];
    int count = extractParameterLiterals(sql, values, maxPipeLiterals);
    if (count < 0)
        return false;
    if (!ok(SQLPrepare(h, (SQLCHAR*)sql.c_str(), SQL_NTS)))
        return false;
    std::vector<SQLLEN> lengths(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lengths[i] = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(values[i].size()));
        SQLULEN size = values[i].empty() ? 1 : values[i].size();
        if (!ok(SQLBindParameter(h, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                 SQL_VARCHAR, size, 0, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(i)),
                                 0, &lengths[i])))
            return false;
    }
    SQLRETURN rc = SQLExecute(h);
    if (rc == SQL_NEED_DATA) {
        SQLPOINTER token = nullptr;
        rc = SQLParamData(h, &token);
        while (rc == SQL_NEED_DATA) {
            auto& v = values[reinterpret_cast<intptr_t>(token)];
            if (!ok(SQLPutData(h, (SQLPOINTER)v.data(), static_cast<SQLLEN>(v.size()))))
                return false;
            rc = SQLParamData(h, &token);
        }
    }
    return ok(rc) || rc == SQL_NO_DATA;
}

} // namespace

int openConnection(const char* text)
{
    forgetFailure();
    if (text && std::strlen(text) > maxConnectString) {
        recordFailureText("The connect string is longer than 399 characters.");
        return 0;
    }
    if (connected)
        disconnectDatabase();
    if (env == SQL_NULL_HENV) {
        if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            return 0;
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    }
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        dbc = SQL_NULL_HDBC;
        return 0;
    }
    if (text)
        connectString = text;
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    SQLRETURN rc = SQLDriverConnect(dbc, nullptr, (SQLCHAR*)connectString.c_str(), SQL_NTS, out,
                                    sizeof out, &outLen, SQL_DRIVER_NOPROMPT);
    if (!ok(rc)) {
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        dbc = SQL_NULL_HDBC;
        return 0;
    }
    connected = true;
    for (auto& s : slots)
        s = Slot{};
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_OFF, 0);
    std::string driver = connectionInfo(SQL_DRIVER_NAME);
    if (driver.empty()) {
        disconnectDatabase();
        return 0;
    }
    if (driver == "msorcl32.dll")
        noScan = false;
    setUpServerSession();
    return 1;
}

bool isConnected() { return connected; }

int detectDbmsKind()
{
    std::string name = connectionInfo(SQL_DBMS_NAME);
    if (name.empty())
        return 0;
    dbmsKind = kindOfName(name);
    return 1;
}

int disconnectDatabase()
{
    if (dbc != SQL_NULL_HDBC) {
        forgetFailure();
        releaseSlots();
        if (!connectionInfo(SQL_DATA_SOURCE_NAME).empty() || connected) {
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
            SQLDisconnect(dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        dbc = SQL_NULL_HDBC;
    }
    connected = false;
    if (env != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        env = SQL_NULL_HENV;
    }
    return 1;
}

std::string rewriteSqlForKind(const std::string& text, DbmsKind kind)
{
    std::string sql = text;
    if (kind != Other)
        return sql;
    for (const char* w : {"UPPER(", "UPPER (", "upper(", "upper ("})
        replaceCall(sql, w, "UCASE");
    for (const char* w : {"LOWER(", "LOWER (", "lower(", "lower ("})
        replaceCall(sql, w, "LCASE");
    std::size_t where = sql.find("where");
    if (where == std::string::npos)
        where = sql.find("WHERE");
    if (where != std::string::npos)
        std::replace(sql.begin() + static_cast<std::ptrdiff_t>(where), sql.end(), '%', '*');
    return sql;
}

int extractParameterLiterals(std::string& sql, std::string values[], int maxValues)
{
    int count = 0;
    for (std::size_t bar = sql.find('|'); bar != std::string::npos; bar = sql.find('|')) {
        std::size_t close = sql.find('\'', bar);
        std::size_t open = sql.rfind('\'', bar);
        if (close == std::string::npos || open == std::string::npos || count >= maxValues)
            return -1;
        values[count++] = sql.substr(open + 1, close - open - 1);
        sql.replace(open, close - open + 1, "?");
    }
    return count;
}

int executeSql(const std::string& text)
{
    if (!connected) {
        recordFailureText("There is no connection to the database.");
        return 0;
    }
    if (text.size() > maxSqlLength) {
        recordFailureText("SQL text longer than 511 characters was not run.");
        return 0;
    }
    std::string sql = rewriteSqlForKind(text, dbmsKind);

    int slot = 0;
    for (int i = 1; i < slotCount; ++i) {
        if (!slots[i].inUse) {
            slot = i;
            break;
        }
    }
    if (slot == 0)
        return 0;
    Slot& s = slots[slot];
    if (s.handle != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, s.handle);
        s.handle = SQL_NULL_HSTMT;
    }
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &s.handle))) {
        s.handle = SQL_NULL_HSTMT;
        return 0;
    }
    s.inUse = true;

    bool done;
    if (sql.find('|') != std::string::npos && dbmsKind != Oracle) {
        done = runWithParameters(s.handle, sql);
        if (!done && std::count(sql.begin(), sql.end(), '|') > 0) {
            // The literals could not be taken apart: nothing reached the driver.
            SQLFreeHandle(SQL_HANDLE_STMT, s.handle);
            s = Slot{};
            recordFailureText("Too many or unquoted '|' values in an SQL text.");
            return 0;
        }
    } else {
        if (noScan)
            SQLSetStmtAttr(s.handle, SQL_ATTR_NOSCAN, (SQLPOINTER)SQL_NOSCAN_ON, 0);
        SQLRETURN rc = SQLExecDirect(s.handle, (SQLCHAR*)sql.c_str(), SQL_NTS);
        done = ok(rc) || rc == SQL_NO_DATA;
    }
    if (!done) {
        recordFailure(s.handle);
        s = Slot{};
        return 0;
    }
    return slot;
}

int fetchRow(int slot)
{
    if (!validSlot(slot))
        return -1;
    return ok(SQLFetch(slots[slot].handle)) ? 0 : -1;
}

int getColumnInt(int slot, int column)
{
    if (!validSlot(slot))
        return 0;
    SQLINTEGER v = 0;
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(slots[slot].handle, static_cast<SQLUSMALLINT>(column), SQL_C_SLONG, &v, 0, &ind);
    if (!ok(rc) || ind == SQL_NULL_DATA)
        return 0;
    return v;
}

int getColumnLong(int slot, int column) { return getColumnInt(slot, column); }

double getColumnDoubleOrNull(int slot, int column, int* isNull)
{
    if (isNull)
        *isNull = 1;
    if (!validSlot(slot))
        return 0.0;
    double v = 0.0;
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(slots[slot].handle, static_cast<SQLUSMALLINT>(column), SQL_C_DOUBLE, &v, 0, &ind);
    if (!ok(rc) || ind == SQL_NULL_DATA)
        return 0.0;
    if (isNull)
        *isNull = 0;
    return v;
}

double getColumnDouble(int slot, int column) { return getColumnDoubleOrNull(slot, column, nullptr); }

namespace {

bool readText(int slot, int column, std::string& out)
{
    out.clear();
    if (!validSlot(slot))
        return false;
    char buf[maxColumnText + 1];
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(slots[slot].handle, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buf, sizeof buf, &ind);
    if (!ok(rc) || ind == SQL_NULL_DATA)
        return false;
    std::size_t n = (ind == SQL_NO_TOTAL || ind < 0 || static_cast<std::size_t>(ind) > maxColumnText)
                        ? std::strlen(buf)
                        : static_cast<std::size_t>(ind);
    n = std::min(n, maxColumnText);
    if (rc == SQL_SUCCESS_WITH_INFO && n == maxColumnText) {
        // A cut value must not end in the middle of a UTF-8 character.
        std::size_t back = n;
        while (back > 0 && (static_cast<unsigned char>(buf[back - 1]) & 0xC0) == 0x80)
            --back;
        if (back > 0 && (static_cast<unsigned char>(buf[back - 1]) & 0x80)) {
            unsigned char lead = static_cast<unsigned char>(buf[back - 1]);
            std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (n - (back - 1) < need)
                n = back - 1;
        }
    }
    out.assign(buf, n);
    return true;
}

} // namespace

std::string getColumnText(int slot, int column)
{
    std::string out;
    readText(slot, column, out);
    trimRight(out);
    return out;
}

std::string getColumnTextExact(int slot, int column)
{
    std::string out;
    readText(slot, column, out);
    return out;
}

char getColumnChar(int slot, int column)
{
    std::string out;
    if (!readText(slot, column, out) || out.empty())
        return 0;
    return out[0];
}

int closeStatement(int slot)
{
    if (slot >= 1 && slot < slotCount && slots[slot].handle != SQL_NULL_HSTMT &&
        ok(SQLFreeHandle(SQL_HANDLE_STMT, slots[slot].handle))) {
        slots[slot] = Slot{};
        return 0;
    }
    reportDbError(getDbErrorText());
    return -1;
}

bool commitTransaction()
{
    for (int i = 1; i < slotCount; ++i) {
        if (slots[i].inUse) {
            if (slots[i].handle != SQL_NULL_HSTMT)
                SQLFreeHandle(SQL_HANDLE_STMT, slots[i].handle);
            slots[i] = Slot{};
            reportDbError("Attempt to commit while cursor open");
            return false;
        }
    }
    if (!connected)
        return false;
    if (ok(SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT)))
        return true;
    std::string why;
    recordFailureText(diagnostic(SQL_HANDLE_DBC, dbc, why) ? why : std::string(defaultErrorText));
    return false;
}

void rollbackTransaction()
{
    if (connected)
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
}

bool executeSchemaStatement(const std::string& sql, std::string* error)
{
    if (!connected) {
        if (error)
            *error = "There is no connection to the database.";
        return false;
    }
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
        return false;
    SQLRETURN rc = SQLExecDirect(h, (SQLCHAR*)sql.c_str(), SQL_NTS);
    bool done = ok(rc) || rc == SQL_NO_DATA;
    if (!done && error) {
        if (!diagnostic(SQL_HANDLE_STMT, h, *error))
            *error = defaultErrorText;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return done;
}

namespace {

// Prepares "SELECT * ... WHERE 1=0" and hands the described result to a visitor.
template <typename Visit>
bool probe(const std::string& table, Visit visit)
{
    if (!connected)
        return false;
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
        return false;
    std::string sql = "SELECT * FROM " + qualifyTableName(table) + " WHERE 1=0";
    bool answer = false;
    SQLSMALLINT cols = 0;
    // Some drivers only notice a missing table when the result is described.
    if (ok(SQLPrepare(h, (SQLCHAR*)sql.c_str(), SQL_NTS)) && ok(SQLNumResultCols(h, &cols)) && cols > 0)
        answer = visit(h, cols);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    // A failed prepare leaves no transaction state worth keeping on strict servers.
    if (!answer && (dbmsKind == PostgreSQL))
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    return answer;
}

} // namespace

bool tableExists(const std::string& table)
{
    return probe(table, [](SQLHSTMT, SQLSMALLINT) { return true; });
}

bool columnExists(const std::string& table, const std::string& column)
{
    std::string wanted = upperCopy(column);
    return probe(table, [&](SQLHSTMT h, SQLSMALLINT cols) {
        for (SQLSMALLINT i = 1; i <= cols; ++i) {
            SQLCHAR name[50] = {};
            SQLSMALLINT len = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            if (ok(SQLDescribeCol(h, static_cast<SQLUSMALLINT>(i), name, sizeof name, &len, &type, &size,
                                  &digits, &nullable)) &&
                upperCopy(reinterpret_cast<char*>(name)) == wanted)
                return true;
        }
        return false;
    });
}

std::string quoteText(const std::string& text)
{
    if (text.empty())
        return "NULL";
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += '`';
        else if (c != '\0')
            out += c;
    }
    out += '\'';
    return out;
}

std::string quoteChar(char c)
{
    if (c == 0)
        return "NULL";
    if (c == '\'')
        c = '`';
    return std::string("'") + c + "'";
}

std::string longToText(int value) { return std::to_string(value); }

std::string intToText(int value) { return std::to_string(value); }

std::string doubleToText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return "0";
    // Shortest digits that read back as the same double, and the point's place.
    char sci[64];
    auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    std::string s(sci, res.ptr);
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    std::size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int point = exponent + 1;   // digits in front of the point
    int kept = std::max(static_cast<int>(digits.size()), point);
    int decimals = kept - std::min(point, 6);
    if (decimals < 0)
        decimals = 0;
    char out[400];
    auto r = std::to_chars(out, out + sizeof out, negative ? -value : value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return "0";
    return (negative ? "-" : "") + std::string(out, r.ptr);
}

std::string qualifyTableName(const std::string& table)
{
    std::string name = table;
    strToUpper(name);
    return tablePrefix + name;
}

std::string getDbErrorText()
{
    std::string text = defaultErrorText;
    if (failureRecorded) {
        std::string why;
        if (!failureText.empty())
            text = failureText;
        else if (diagnostic(SQL_HANDLE_STMT, failedHandle, why) || diagnostic(SQL_HANDLE_DBC, dbc, why) ||
                 diagnostic(SQL_HANDLE_ENV, env, why))
            text = why;
    }
    forgetFailure();
    return text;
}

void reportDbError(const std::string& text)
{
    zMessage(nullptr, text, "Vantorix Error", MB_OK | MB_ICONSTOP);
    if (text.find("ORA-03113") != std::string::npos) {
        zMessage(nullptr, "Press OK to attempt to reconnect and continue...", "Vantorix Error",
                 MB_OK | MB_ICONSTOP);
        openConnection(nullptr);
        fatalDbError = false;
        if (dbmsKind == Oracle) {
            int slot = executeSql("ALTER SESSION SET NLS_DATE_FORMAT='ddmmyyyy' ");
            if (slot == 0)
                fatalDbError = true;
            closeStatement(slot);
        }
    }
    if (fatalDbError) {
        disconnectDatabase();
        std::exit(1);
    }
}
