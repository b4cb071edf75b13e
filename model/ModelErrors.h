#pragma once
// The data classes' way of reporting a statement that could not run: the SQL
// text (with its lead-in), then the driver's text; a fatal failure sets the
// flag first, so that the second report ends the program.
#include "db/Database.h"

#include <string>
#include <type_traits>

inline void reportSqlFailure(const std::string& sqlText, bool fatal = false)
{
    reportDbError(sqlText);
    if (fatal)
        fatalDbError = true;
    reportDbError(getDbErrorText());
}

// Runs a statement that returns no rows and closes it; a failure is reported
// as above and answers false.
inline bool runReportedStatement(const std::string& sql)
{
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return false;
    }
    closeStatement(slot);
    return true;
}

// Runs a query and hands the slot of each row to the reader, which may answer
// false to stop early; the statement is closed. False after a failure
// reported as above.
template <typename Reader>
bool readReportedRows(const std::string& sql, Reader read)
{
    int slot = executeSql(sql);
    if (slot == 0) {
        reportSqlFailure(sql);
        return false;
    }
    while (fetchRow(slot) == 0) {
        if constexpr (std::is_same_v<decltype(read(slot)), bool>) {
            if (!read(slot))
                break;
        } else {
            read(slot);
        }
    }
    closeStatement(slot);
    return true;
}
