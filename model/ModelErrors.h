#pragma once
// The data classes' way of reporting a statement that could not run: the SQL
// text (with its lead-in), then the driver's text; a fatal failure sets the
// flag first, so that the second report ends the program.
#include "db/Database.h"

#include <string>

inline void reportSqlFailure(const std::string& sqlText, bool fatal = false)
{
    reportDbError(sqlText);
    if (fatal)
        fatalDbError = true;
    reportDbError(getDbErrorText());
}
