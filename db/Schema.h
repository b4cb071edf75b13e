#pragma once
// The program's database schema (db/schema/schema.sql, compiled in): creating
// it in the connected database, and the list of its tables.
//
// Schema creation runs outside data transactions (MariaDB commits every DDL
// statement at once): call it with nothing uncommitted. It commits at its end.
#include <string>
#include <vector>

enum class SchemaResult {
    Created,   // every table was created
    Exists,    // every table was there already; nothing was run
    Partial,   // some of the tables are there, some not; nothing was run
    Failed,    // a statement failed; the tables made by this run were dropped again
};

// The statements of the script in order, comments removed, without the ';'.
const std::vector<std::string>& schemaStatements();

// The tables that the script creates, upper case, in script order.
const std::vector<std::string>& schemaTables();

// The tables of the schema that the connected database holds (probed with
// tableExists, so through the table prefix).
std::vector<std::string> existingSchemaTables();

// Creates the schema unless any of its tables exists already, in the
// connection's own database (the table prefix must be empty). Tables of other
// names in the database do not matter. The message says what was done or what
// went wrong (for Failed: the statement that failed and the driver's text).
SchemaResult createSchema(std::string* message = nullptr);

// Drops every table of the schema that exists (and with them their indexes);
// returns false with the first failure in the message.
bool dropSchemaTables(std::string* message = nullptr);
