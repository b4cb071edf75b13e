#pragma once
// One statement in a slot of its own, closed when the object goes out of
// scope, whichever way that happens: no path can leave a slot open (an open
// slot refuses every commit and, on SQLite, keeps other writers out).
#include <string>
#include <type_traits>

class SqlQuery {
public:
    // Runs the statement at once; a failure is not reported (see failed()).
    explicit SqlQuery(std::string sql);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    bool failed() const { return slot_ == 0; }
    int slot() const { return slot_; }
    const std::string& sql() const { return sql_; }

    // The next row; false at the end, after a failed fetch and for a failed statement.
    bool next();
    // A fetch failed: the rows read stop short of the statement's end. A
    // failure nobody reported is reported when the query goes out of scope.
    bool fetchFailed() const { return fetchFailure_ != 0; }
    // The statement did not run, or its rows stopped short: what it gave is not the whole.
    bool readFailed() const { return failed() || fetchFailed(); }

    int integer(int column) const;
    double number(int column) const;
    // The number, with *isNull set to 1 for a NULL (0 is returned then) and to 0 otherwise.
    double numberOrNull(int column, int* isNull) const;
    std::string text(int column) const;
    // The text as stored, trailing blanks and line ends included.
    std::string exactText(int column) const;
    char character(int column) const;

    // Closes the slot before scope end; 0, or -1 when the drop failed (reported).
    // A failed fetch stays recorded for the report.
    int close();
    // reportSqlFailure of the SQL text (with its lead-in) and the driver's text.
    void reportFailure(bool fatal = false, const std::string& leadIn = "", const std::string& driverLeadIn = "") const;
    // The driver's text alone, as a close of a failed statement says it.
    void reportDriverFailure() const;

private:
    std::string sql_;
    int slot_ = 0;
    long fetchFailure_ = 0;   // the failure recorded by a failed fetch
};

// Runs a statement that gives no rows and closes it; a failure is reported
// as reportFailure says it. False then.
bool runStatement(const std::string& sql, bool fatal = false, const std::string& leadIn = "");

// Runs the query and hands it to the reader once per row; a reader that
// answers false stops early. False after the failure (of the statement or of
// a fetch, when the reader has had only some of the rows) was reported.
template <typename Reader>
bool forEachRow(const std::string& sql, Reader read)
{
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    while (query.next()) {
        if constexpr (std::is_same_v<decltype(read(query)), bool>) {
            if (!read(query))
                return true;
        } else {
            read(query);
        }
    }
    if (query.fetchFailed()) {
        // Said once no slot is open, so that no lock is held meanwhile.
        query.close();
        query.reportFailure();
        return false;
    }
    return true;
}
