/*
 * Runs a statement on construction and keeps its slot number, through which rows are fetched and
 * columns read until the slot is closed. A slot of 0 stands for a statement that failed, and also
 * for one already closed, so failed() has to be asked before close().
 */
#include "db/SqlQuery.h"

#include "db/Database.h"

// The slot's initialiser reads sql_, so sql_ must stay declared before slot_ in the class.
SqlQuery::SqlQuery(std::string sql) : sql_(std::move(sql)), slot_(executeSql(sql_)) {}

SqlQuery::~SqlQuery()
{
    close();
    // A caller that took the rows read for the whole is told here at least.
    if (fetchFailure_ != 0 && unreadFailure() == fetchFailure_)
        reportFailure();
}

bool SqlQuery::next()
{
    if (slot_ == 0 || fetchFailure_ != 0)
        return false;
    const int fetched = fetchRow(slot_);
    // Only -2 marks a failed fetch; its number is kept so the destructor can tell whether that
    // same failure is still unread.
    if (fetched == -2)
        fetchFailure_ = unreadFailure();
    return fetched == 0;
}

int SqlQuery::integer(int column) const { return getColumnInt(slot_, column); }

double SqlQuery::number(int column) const { return getColumnDouble(slot_, column); }

double SqlQuery::numberOrNull(int column, int* isNull) const { return getColumnDoubleOrNull(slot_, column, isNull); }

std::string SqlQuery::text(int column) const { return getColumnText(slot_, column); }

std::string SqlQuery::exactText(int column) const { return getColumnTextExact(slot_, column); }

char SqlQuery::character(int column) const { return getColumnChar(slot_, column); }

int SqlQuery::close()
{
    if (slot_ == 0)
        return 0;
    int slot = slot_;
    // Cleared before the close, so a second call, or the destructor, does not close the slot
    // again.
    slot_ = 0;
    return closeStatement(slot);
}

void SqlQuery::reportFailure(bool fatal, const std::string& leadIn, const std::string& driverLeadIn) const
{
    reportSqlFailure(leadIn + sql_, fatal, driverLeadIn);
}

void SqlQuery::reportDriverFailure() const { reportDbError(getDbErrorText()); }

bool runStatement(const std::string& sql, bool fatal, const std::string& leadIn)
{
    SqlQuery statement(sql);
    if (statement.failed()) {
        statement.reportFailure(fatal, leadIn);
        return false;
    }
    return true;
}
